// The text-log line of a page's first paint: each mark in wall-clock milliseconds
// since the epoch, so that it compares with the program's own start-up line.
export interface PaintMarks {
  navigation?: number; // the web process began loading the page
  html?: number; // the page's HTML arrived
  script?: number; // the page's script started running
  paint?: number; // the first frame
  data?: number; // the first frame with the page's data
}

const ORDER: (keyof PaintMarks)[] = ['navigation', 'html', 'script', 'paint', 'data'];

export function firstPaintLine(page: string, marks: PaintMarks): string {
  const parts = ORDER.filter((k) => Number.isFinite(marks[k])).map((k) => `${k}=${(marks[k] as number).toFixed(1)}`);
  return ['page painted:', page, ...parts].join(' ');
}
