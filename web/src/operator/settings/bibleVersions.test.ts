import { describe, expect, it } from 'vitest';
import { toggleHidden, visibleTranslations } from './bibleVersions';

const WEB = { id: 'WEB', name: 'World English Bible', language: 'English' };
const KJV = { id: 'KJV', name: 'King James Version', language: 'English' };
const RV = { id: 'RV1909', name: 'Reina-Valera 1909', language: 'Spanish' };

describe('bible versions', () => {
  it.each([
    ['hides a visible one, appended', [WEB, KJV, RV], ['ASV'], 'KJV', ['ASV', 'KJV']],
    ['shows a hidden one, taken out', [WEB, KJV, RV], ['KJV', 'ASV'], 'KJV', ['ASV']],
    ['shows a hidden one also when it is the only one', [WEB], ['WEB'], 'WEB', []],
    ['writes each stored id once', [WEB, KJV, RV], ['ASV', 'KJV', 'ASV', 'KJV'], 'KJV', ['ASV']],
    ['dedupes when hiding too', [WEB, KJV, RV], ['ASV', 'ASV'], 'RV1909', ['ASV', 'RV1909']],
    ['refuses the last visible one', [WEB, KJV], ['KJV'], 'WEB', null],
    ['ids of translations not installed do not count', [WEB, KJV], ['ASV', 'BSB', 'KJV'], 'WEB', null],
    ['two visible: hiding one works', [WEB, KJV], ['ASV'], 'WEB', ['ASV', 'WEB']],
    ['nothing installed: refused', [], [], 'WEB', null],
  ])('%s', (_name, all, hidden, id, want) => {
    expect(toggleHidden(all, hidden, id)).toEqual(want);
  });

  it('lists the shown translations in the order of the list', () => {
    expect(visibleTranslations([WEB, KJV, RV], ['KJV'])).toEqual([WEB, RV]);
  });
});
