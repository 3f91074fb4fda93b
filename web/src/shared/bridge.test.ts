import { describe, expect, it } from 'vitest';
import { createWebKitBridge, encodeCall, labelFromPath, unwrapReply } from './bridge';

describe('bridge envelope', () => {
  it.each([
    ['{"ok":true,"value":[1,2]}', [1, 2]],
    ['{"ok":true,"value":null}', null],
    ['{"ok":true}', null],
    ['{"ok":true,"value":{"id":6019882447195252039}}', { id: 6019882447195252039n }],
  ])('unwraps %s', (reply, value) => {
    expect(unwrapReply(reply)).toEqual(value);
  });

  it.each([
    ['{"ok":false,"error":"Built-in themes cannot be deleted"}', 'Built-in themes cannot be deleted'],
    ['not json', 'Unreadable reply from the program: not json'],
    ['{"value":1}', 'Unreadable reply from the program: {"value":1}'],
  ])('rejects %s with the plain text', (reply, text) => {
    expect(() => unwrapReply(reply)).toThrow(text);
    try {
      unwrapReply(reply);
    } catch (e) {
      expect(e).toBe(text);
    }
  });

  it('sends large display identifiers as raw digits', () => {
    expect(encodeCall('settings:setDisplay', { displayId: 6019882447195252039n })).toBe(
      '{"cmd":"settings:setDisplay","args":{"displayId":6019882447195252039}}',
    );
  });

  it.each([
    ['/index.html', 'main'],
    ['/', 'main'],
    ['/output.html', 'output'],
    ['/stage.html', 'stage'],
  ])('labels %s as %s', (path, label) => {
    expect(labelFromPath(path)).toBe(label);
  });

  it('round-trips a call and dispatches events to listeners', async () => {
    const sent: string[] = [];
    const w = { location: { pathname: '/stage.html' } } as unknown as Window;
    const bridge = createWebKitBridge(w, {
      postMessage: async (m: string) => {
        sent.push(m);
        return '{"ok":true,"value":[{"id":-6019882447195252039,"label":"HDMI"}]}';
      },
    });
    await expect(bridge.call('displays:list', {})).resolves.toEqual([{ id: -6019882447195252039n, label: 'HDMI' }]);
    expect(sent).toEqual(['{"cmd":"displays:list","args":{}}']);
    const got: unknown[] = [];
    const stop = bridge.listen('stage:layout', (p) => got.push(p));
    const dispatch = (w as unknown as { __crDispatchEvent: (e: string, p: string) => void }).__crDispatchEvent;
    dispatch('stage:layout', 'false');
    dispatch('stage:open', 'true');
    dispatch('stage:layout', 'garbage');
    stop();
    dispatch('stage:layout', 'true');
    expect(got).toEqual([false]);
    expect(bridge.windowLabel()).toBe('stage');
  });
});
