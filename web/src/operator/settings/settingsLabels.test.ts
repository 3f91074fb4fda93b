import { describe, expect, it } from 'vitest';
import { optionLabel, percentText, platformName } from './settingsLabels';

describe('settings labels', () => {
  it.each([
    ['win32', 'Windows'],
    ['darwin', 'macOS'],
    ['linux', 'Linux'],
    ['freebsd', 'freebsd'],
    ['', ''],
  ])('platform %s is shown as %s', (p, want) => {
    expect(platformName(p)).toBe(want);
  });

  it.each([
    ['light', 'Light'],
    ['system', 'System'],
    ['top-left', 'Top Left'],
    ['bottom-right', 'Bottom Right'],
  ])('option %s reads %s', (v, want) => {
    expect(optionLabel(v)).toBe(want);
  });

  it.each([
    [1, '100%'],
    [1.15, '115%'],
    [0.85, '85%'],
    [1.3, '130%'],
    [1.1500000000000001, '115%'],
  ])('text size %s reads %s', (v, want) => {
    expect(percentText(v)).toBe(want);
  });
});
