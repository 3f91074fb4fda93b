import { describe, expect, it } from 'vitest';
import { parseJsonExact } from '../../shared/exactJson';
import { autoDetail, displayDetail, sameChoice, type DisplayEntry } from './displayChoice';

const display = (id: number | bigint, label: string, isPrimary: boolean, width = 1920, height = 1080): DisplayEntry => ({
  id, label, isPrimary, bounds: { x: 0, y: 0, width, height },
});

describe('display choice', () => {
  it('compares 64-bit identifiers by all their digits', () => {
    // Both round to the same double; parsed exactly they stay apart.
    const [a, b] = parseJsonExact('[9223372036854775807,9223372036854775806]') as bigint[];
    expect(Number(a)).toBe(Number(b));
    expect(sameChoice(a, b)).toBe(false);
    expect(sameChoice(a, parseJsonExact('9223372036854775807') as bigint)).toBe(true);
    expect(sameChoice(-7046029254386353131n, -7046029254386353131n)).toBe(true);
    expect(sameChoice(42, 42n)).toBe(true);
    expect(sameChoice(null, null)).toBe(true);
    expect(sameChoice(null, 0)).toBe(false);
    expect(sameChoice(0, null)).toBe(false);
  });

  it.each([
    ['two displays: the one that is not primary', [display(1, 'Built-in', true, 1280, 800), display(2, 'Projector', false)], 'Currently: Projector (1920×1080)'],
    ['primary listed second', [display(2, 'Projector', false), display(1, 'Built-in', true)], 'Currently: Projector (1920×1080)'],
    ['one primary display', [display(1, 'Built-in', true, 1280, 800)], 'Currently: Built-in (1280×800)'],
    ['no display', [], 'Prefers an external display when one is connected'],
  ])('Auto names %s', (_name, list, want) => {
    expect(autoDetail(list)).toBe(want);
  });

  it('marks the primary display in its second line', () => {
    expect(displayDetail(display(1, 'A', true, 1280, 800))).toBe('1280×800 · Primary');
    expect(displayDetail(display(2, 'B', false))).toBe('1920×1080');
  });
});
