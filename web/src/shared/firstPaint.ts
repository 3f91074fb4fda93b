// Reports once per page load, through the text log, when the page first painted and
// when it first painted with its data; the start-up benchmark reads that line.
import { useLayoutEffect } from 'react';
import { invokeLogged } from './api';
import { firstPaintLine, type PaintMarks } from './firstPaintLine';

const now = () => performance.timeOrigin + performance.now();
const marks: PaintMarks = { navigation: performance.timeOrigin, script: now() };
let reported = false;

// Calls back with the start of the next frame, which holds the DOM committed so far.
function nextFrame(done: (at: number) => void) {
  requestAnimationFrame(() => done(now()));
}

function report(page: string) {
  const nav = performance.getEntriesByType?.('navigation')[0] as PerformanceNavigationTiming | undefined;
  if (nav && nav.responseEnd > 0) marks.html = performance.timeOrigin + nav.responseEnd;
  invokeLogged('debug:log', { message: firstPaintLine(page, marks) }).catch(() => {});
}

// `data` is the state the page waits for and `before` its value until an answer
// replaces it; the first commit where they differ is the frame with data (possibly
// the first frame).
export function useFirstPaintReport(page: string, data: unknown, before: unknown): void {
  useLayoutEffect(() => {
    if (marks.paint === undefined) nextFrame((at) => (marks.paint ??= at));
    if (reported || data === before) return;
    reported = true;
    nextFrame((at) => {
      marks.data = at;
      setTimeout(() => report(page), 0);
    });
  });
}
