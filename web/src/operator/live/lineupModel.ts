import type { Schedule } from '../../shared/records';

// The line-up switcher's rules: filtering, dates and the delete question.
export type Lineup = Pick<Schedule, 'id' | 'name' | 'updatedAt'>;

// The entries whose name holds the trimmed filter, in any letter case, in list order.
export function filterLineups(list: readonly Lineup[], filter: string): Lineup[] {
  const wanted = filter.trim().toLowerCase();
  return list.filter((l) => l.name.toLowerCase().includes(wanted));
}

// A short month and day in the page's locale; nothing for a text that is no date.
export function shortDate(iso: string, locale?: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return '';
  return date.toLocaleDateString(locale, { month: 'short', day: 'numeric' });
}

export const deleteQuestion = (name: string) =>
  `Delete "${name}"? Its whole line-up goes with it — this cannot be undone.`;
