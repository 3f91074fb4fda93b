import { describe, expect, it } from 'vitest';
import { parseJsonExact, stringifyJsonExact } from './exactJson';

describe('parseJsonExact', () => {
  it.each([
    ['6019882447195252039', 6019882447195252039n],
    ['-9223372036854775808', -9223372036854775808n],
    ['9007199254740993', 9007199254740993n],
    ['9007199254740991', 9007199254740991],
    ['-12', -12],
    ['1.5', 1.5],
    ['1e300', 1e300],
    ['"caf\\u00e9 \\"x\\""', 'café "x"'],
    ['[true,false,null]', [true, false, null]],
  ])('reads %s', (text, expected) => {
    expect(parseJsonExact(text)).toEqual(expected);
  });

  it('keeps large ids exact inside records and reads everything else like JSON.parse', () => {
    const text = ' [{"id":6019882447195252039,"label":"HDMI-1","bounds":{"x":-1920,"y":0,"width":1920,"height":1080},"isPrimary":false}] ';
    const [d] = parseJsonExact(text) as Array<Record<string, unknown>>;
    expect(d.id).toBe(6019882447195252039n);
    expect(d.bounds).toEqual({ x: -1920, y: 0, width: 1920, height: 1080 });
    const plain = '{"a":[1,2.25,{"b":"\\n"}],"__proto__":{"x":1}}';
    expect(parseJsonExact(plain)).toEqual(JSON.parse(plain));
  });

  it('reads a large id exactly however the rest of the text looks, and digits in text as text', () => {
    const songs = Array.from({ length: 50 }, (_, i) => ({ id: `s-${i}`, title: `Song ${i}`, ccli: '12345678901234567890' }));
    const text = JSON.stringify({ songs, n: 7 }).replace('"n":7', '"n":9007199254740993');
    const read = parseJsonExact(text) as { songs: unknown[]; n: unknown };
    expect(read.n).toBe(9007199254740993n);
    expect(read.songs).toEqual(songs);
    expect(parseJsonExact('{"ccli":"12345678901234567890","n":1}')).toEqual({ ccli: '12345678901234567890', n: 1 });
  });

  it.each(['', '{', '[1,]', '{"a" 1}', '01', 'nul', '"a', '1 2', '{"a":1,}', '"\u0001"'])(
    'refuses %j',
    (text) => {
      expect(() => parseJsonExact(text)).toThrow(SyntaxError);
    },
  );
});

describe('stringifyJsonExact', () => {
  it('writes BigInt as raw digits so the value survives the trip', () => {
    const args = { displayId: 6019882447195252039n, other: null, skip: undefined, list: [1, undefined] };
    const text = stringifyJsonExact(args);
    expect(text).toBe('{"displayId":6019882447195252039,"other":null,"list":[1,null]}');
    expect(parseJsonExact(text)).toEqual({ displayId: 6019882447195252039n, other: null, list: [1, null] });
  });

  it('matches JSON.stringify for ordinary values', () => {
    const v = { s: 'a"b\n', n: -0.5, t: true, a: [{ x: 'é' }], nan: NaN };
    expect(stringifyJsonExact(v)).toBe(JSON.stringify(v));
  });
});
