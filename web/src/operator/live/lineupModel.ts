// The line-up switcher's rules: filtering, dates and the delete question.
export interface Lineup {
  id: string;
  name: string;
  updatedAt: string;
}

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

// The schedule list as the page keeps it: anything but a list of records counts as empty.
export function asLineups(value: unknown): Lineup[] {
  if (!Array.isArray(value)) return [];
  return value.filter((v): v is Lineup => !!v && typeof v === 'object' && typeof v.id === 'string' && typeof v.name === 'string');
}
