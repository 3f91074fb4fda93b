import { describe, expect, it } from 'vitest';
import { createInvokeLogged } from './invokeLogged';
import { errorText } from './errorText';

function harness(outcome: (command: string) => Promise<unknown>, elapsed: number) {
  const calls: Array<[string, Record<string, unknown>]> = [];
  let t = 1000;
  const invoke = createInvokeLogged(
    (command, args) => {
      calls.push([command, args]);
      if (command === 'debug:log') return Promise.reject('log refused');
      t += elapsed;
      return outcome(command);
    },
    () => t,
  );
  return { invoke, calls };
}

describe('invokeLogged', () => {
  it.each([
    [12.5, '13ms'],
    [12.49, '12ms'],
    [0, '0ms'],
    [1999.5, '2000ms'],
  ])('logs start and success of a call taking %s ms as %s', async (elapsed, ms) => {
    const { invoke, calls } = harness(async () => ['a'], elapsed);
    await expect(invoke('songs:list', { q: null })).resolves.toEqual(['a']);
    expect(calls).toEqual([
      ['debug:log', { message: 'ipc start songs:list' }],
      ['songs:list', { q: null }],
      ['debug:log', { message: `ipc ok songs:list ${ms}` }],
    ]);
  });

  it('logs a failure with the error text and rethrows the same value', async () => {
    const failure = 'Error: Built-in themes cannot be deleted';
    const { invoke, calls } = harness(() => Promise.reject(failure), 3.2);
    await expect(invoke('themes:delete', { id: 'x' })).rejects.toBe(failure);
    expect(calls.at(-1)).toEqual(['debug:log', { message: `ipc err themes:delete 3ms ${failure}` }]);
  });

  it('calls the logger itself once, without log lines', async () => {
    const { invoke, calls } = harness(async () => null, 1);
    await expect(invoke('debug:log', { message: 'hello' })).rejects.toBe('log refused');
    expect(calls).toEqual([['debug:log', { message: 'hello' }]]);
  });

  it('is not disturbed by a logger that throws at once', async () => {
    const invoke = createInvokeLogged((command) => {
      if (command === 'debug:log') throw new Error('no bridge');
      return Promise.resolve(7);
    });
    await expect(invoke('app:info', {})).resolves.toBe(7);
  });
});

describe('errorText', () => {
  it.each([
    ['Error: Error: Built-in themes cannot be deleted', 'Built-in themes cannot be deleted'],
    [new Error('Error: UNIQUE constraint failed: songs.id'), 'UNIQUE constraint failed: songs.id'],
    ['no marker at all', 'no marker at all'],
    ['  spaced  ', 'spaced'],
    ['Error: ', 'Fallback'],
    ['   ', 'Fallback'],
    ['', 'Fallback'],
    [{ message: 'Error: from object' }, 'from object'],
    [undefined, 'Fallback'],
    [42, '42'],
  ])('of %j is %j', (error, expected) => {
    expect(errorText(error, 'Fallback')).toBe(expected);
  });
});
