import { describe, expect, it } from 'vitest';
import { renderToStaticMarkup } from 'react-dom/server';
import { createFallbackFacade, type Api } from './facade';
import { ApiProvider, useApi } from './useApi';

function Probe({ seen }: { seen: Api[] }) {
  seen.push(useApi());
  return null;
}

describe('useApi', () => {
  it('gives the provider\'s facade, and window.api without a provider', () => {
    const mine = createFallbackFacade();
    const global = createFallbackFacade();
    const holder = globalThis as { window?: { api: Api } };
    const before = holder.window;
    holder.window = { api: global };
    try {
      const seen: Api[] = [];
      renderToStaticMarkup(
        <>
          <ApiProvider api={mine}>
            <Probe seen={seen} />
          </ApiProvider>
          <Probe seen={seen} />
        </>,
      );
      expect(seen[0]).toBe(mine);
      expect(seen[1]).toBe(global);
    } finally {
      holder.window = before;
    }
  });
});
