import { describe, expect, it } from 'vitest';
import { groupRepeatedStanzas, splitRows, splitStanzas, stanzaKey } from './stanzas';

describe('splitStanzas', () => {
  it.each([
    ['one stanza, lines trimmed', '  a \n\tb\r\n', [['a', 'b']]],
    ['blank runs, leading and trailing blanks count as one break', '\n\n a\n\n\n\nb\n \n', [['a'], ['b']]],
    ['a line of only Unicode blanks breaks, inner spaces stay', 'a  b\n\u00a0\u2003\nc', [['a  b'], ['c']]],
    ['nothing gives one empty line', ' \n\n', [['']]],
    ['empty text', '', [['']]],
  ])('%s', (_name, text, stanzas) => {
    expect(splitStanzas(text)).toEqual(stanzas);
  });
});

describe('splitRows', () => {
  it.each([
    ['2 per slide cuts five lines into 2, 2, 1', '1\n2\n3\n4\n5', 2, [['1', '2'], ['3', '4'], ['5']]],
    ['slides never span stanzas', 'a\nb\nc\n\nd', 2, [['a', 'b'], ['c'], ['d']]],
    ['a fraction is rounded down', 'a\nb\nc', 2.9, [['a', 'b'], ['c']]],
    ['0 is taken as 1', 'a\nb', 0, [['a'], ['b']]],
    ['an emptied field (NaN) is taken as 1', 'a\nb', Number.NaN, [['a'], ['b']]],
    ['a negative count is taken as 1', 'a\nb', -3, [['a'], ['b']]],
    ['blank text gives one empty line', '\n  \n', 4, [['']]],
  ])('%s', (_name, text, n, slides) => {
    expect(splitRows(text, n)).toEqual(slides);
  });

  it('takes 4 lines per slide by default', () => {
    expect(splitRows('1\n2\n3\n4\n5')).toEqual([['1', '2', '3', '4'], ['5']]);
  });
});

describe('stanzaKey', () => {
  it.each([
    ['letter case', ['Amazing Grace', 'How sweet'], ['amazing grace', 'HOW SWEET'], true],
    ['line breaking and spacing', ['Amazing grace', 'how sweet the sound'], ['Amazing  grace how sweet', 'the   sound'], true],
    ['punctuation tells them apart', ['Amazing grace, how sweet'], ['Amazing grace how sweet'], false],
    ['other words', ['a b'], ['a c'], false],
  ])('%s', (_name, a, b, same) => {
    expect(stanzaKey(a) === stanzaKey(b)).toBe(same);
  });
});

describe('groupRepeatedStanzas', () => {
  it('gives two distinct stanzas and [0, 1, 0] when the third repeats the first; the first occurrence is kept', () => {
    const stanzas = splitStanzas('Glory, glory\nHallelujah\n\nHis truth is\nmarching on\n\nGLORY,  glory  hallelujah');
    expect(groupRepeatedStanzas(stanzas)).toEqual({
      distinct: [
        ['Glory, glory', 'Hallelujah'],
        ['His truth is', 'marching on'],
      ],
      sequence: [0, 1, 0],
    });
  });

  it('numbers distinct stanzas by first appearance and copies their lines', () => {
    const stanzas = [['b'], ['a'], ['B'], ['c'], ['a']];
    const grouped = groupRepeatedStanzas(stanzas);
    expect(grouped).toEqual({ distinct: [['b'], ['a'], ['c']], sequence: [0, 1, 0, 2, 1] });
    stanzas[0].push('changed');
    expect(grouped.distinct[0]).toEqual(['b']);
  });
});
