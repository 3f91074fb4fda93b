import { describe, expect, it } from 'vitest';
import { createLiveStore, keepUnchanged } from './liveStore';
import type { LiveState } from './types';

const row = (id: string, title = id) => ({ id, title, slideCount: 2 });

describe('keepUnchanged', () => {
  it.each([
    ['equal values throughout', { a: [row('x')], b: { c: 1 } }, { a: [row('x')], b: { c: 1 } }],
    ['equal scalars and nulls', { a: 1, b: null, c: 'x', d: false }, { a: 1, b: null, c: 'x', d: false }],
    ['empty lists and records', { a: [], b: {} }, { a: [], b: {} }],
  ])('gives the previous value for %s', (_, prev, next) => {
    expect(keepUnchanged(prev, next)).toBe(prev);
  });

  it.each([
    ['a changed leaf', { a: [row('x'), row('y')], n: 1 }, { a: [row('x'), row('y')], n: 2 }, ['a']],
    ['a longer list', { a: [row('x')], b: { c: 1 } }, { a: [row('x'), row('y')], b: { c: 1 } }, ['b']],
    ['a shorter list', { a: [row('x'), row('y')], b: { c: 1 } }, { a: [row('x')], b: { c: 1 } }, ['b']],
    ['an added key', { a: [row('x')] }, { a: [row('x')], b: 1 }, ['a']],
    ['a removed key', { a: [row('x')], b: 1 }, { a: [row('x')] }, ['a']],
    ['a key turned null', { a: [row('x')], b: { c: 1 } }, { a: [row('x')], b: null }, ['a']],
    ['a list turned record', { a: [row('x')], b: [1] }, { a: [row('x')], b: { 0: 1 } }, ['a']],
  ])('gives a new value for %s, keeping the unchanged parts', (_, prev, next, kept) => {
    const out = keepUnchanged(prev, next) as Record<string, unknown>;
    expect(out).not.toBe(prev);
    expect(out).toEqual(next);
    for (const k of Object.keys(next)) {
      if (kept.includes(k)) expect(out[k], k).toBe((prev as Record<string, unknown>)[k]);
      else expect(out[k], k).not.toBe((prev as Record<string, unknown>)[k]);
    }
  });

  it('keeps the unchanged rows of a list whose other rows changed', () => {
    const prev = [row('x'), row('y'), row('z')];
    const out = keepUnchanged(prev, [row('x'), row('y', 'renamed'), row('z')]);
    expect(out).toEqual([row('x'), row('y', 'renamed'), row('z')]);
    expect(out[0]).toBe(prev[0]);
    expect(out[1]).not.toBe(prev[1]);
    expect(out[2]).toBe(prev[2]);
  });
});

describe('live store', () => {
  it('keeps the parts of the state that a new message leaves as they were', () => {
    const store = createLiveStore();
    const state = (rev: number, current: number) =>
      ({ rev, schedule: [row('it-1'), row('it-2')], currentSlideIndex: current, activeSlides: [{ id: 's1', lines: ['a'] }], banner: null }) as unknown as LiveState;
    store.apply(state(1, 0));
    const first = store.get().state!;
    store.apply(state(2, 1));
    const second = store.get().state!;
    expect(second).not.toBe(first);
    expect(second.currentSlideIndex).toBe(1);
    expect(second.schedule).toBe(first.schedule);
    expect(second.activeSlides).toBe(first.activeSlides);
  });
});
