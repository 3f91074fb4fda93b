import { describe, expect, it } from 'vitest';
import { parseJsonExact } from '../../shared/exactJson';
import { defaultCountdownConfig, optionalText, readLastConfig, shownMinutes, shownSeconds, withMinutes, withSeconds } from './countdownConfig';

describe('countdown duration fields', () => {
  it.each([
    ['minutes typed', 300, 'min', '7', 420],
    ['minutes keep the shown seconds', 75, 'min', '2', 135],
    ['minutes emptied', 135, 'min', '', 15],
    ['negative minutes count as 0', 135, 'min', '-3', 15],
    ['fractional minutes are not rounded', 10, 'min', '1.5', 100],
    ['seconds typed', 300, 'sec', '30', 330],
    ['seconds past 59 are kept to 59', 300, 'sec', '90', 359],
    ['negative seconds are kept to 0', 300, 'sec', '-5', 300],
    ['seconds emptied', 330, 'sec', '', 300],
    ['fractional seconds stay', 60, 'sec', '1.5', 61.5],
    ['0 min 0 sec', 30, 'sec', '0', 0],
  ])('%s', (_name, before, field, text, want) => {
    expect(field === 'min' ? withMinutes(before, text) : withSeconds(before, text)).toBe(want);
  });

  it('shows minutes rounded down and the rest as seconds', () => {
    expect([shownMinutes(300), shownSeconds(300)]).toEqual([5, 0]);
    expect([shownMinutes(359), shownSeconds(359)]).toEqual([5, 59]);
    expect([shownMinutes(91.5), shownSeconds(91.5)]).toEqual([1, 31.5]);
  });
});

describe('countdown config', () => {
  it('reads the last config whole, or nothing', () => {
    const last = { ...defaultCountdownConfig, label: 'Service begins in', durationSeconds: 120, bgMediaId: 'm1', bgMediaType: 'image' };
    expect(readLastConfig(JSON.parse(JSON.stringify(last)))).toEqual(last);
    expect(readLastConfig(null)).toBeNull();
    expect(readLastConfig([])).toBeNull();
    expect(readLastConfig('x')).toBeNull();
    const huge = readLastConfig(parseJsonExact('{"durationSeconds":9007199254740993}'));
    expect(typeof huge?.durationSeconds).toBe('number');
  });

  it('takes an emptied text as none', () => {
    expect(optionalText('')).toBeNull();
    expect(optionalText(' ')).toBe(' ');
  });
});
