import { describe, expect, it } from 'vitest';
import { firstPaintLine } from './firstPaintLine';

describe('firstPaintLine', () => {
  it.each([
    [
      'every mark, in start-up order whatever the object order',
      { data: 1700000000900, paint: 1700000000800.25, script: 1700000000500, html: 1700000000400, navigation: 1700000000123.456 },
      'page painted: operator navigation=1700000000123.5 html=1700000000400.0 script=1700000000500.0 paint=1700000000800.3 data=1700000000900.0',
    ],
    ['missing and unusable marks are left out', { navigation: 10, html: NaN, paint: Infinity, data: 12 }, 'page painted: operator navigation=10.0 data=12.0'],
    ['no marks', {}, 'page painted: operator'],
  ])('%s', (_name, marks, line) => {
    expect(firstPaintLine('operator', marks)).toBe(line);
  });
});
