// Cutting lyrics into stanzas and slides, and finding the stanzas that come back.
// The rule is the one the back end uses when it stores a song's slides.

export type Lines = string[];

// Unicode White_Space, the set the back end trims; JavaScript's own trim differs in two characters.
const WS = '\\t\\n\\v\\f\\r \\u0085\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000';
const EDGES = new RegExp(`^[${WS}]+|[${WS}]+$`, 'g');
const RUNS = new RegExp(`[${WS}]+`, 'g');
const trim = (s: string) => s.replace(EDGES, '');

function eachStanza(text: string, onStanza: (lines: Lines) => void): void {
  let open: Lines = [];
  for (const raw of text.split('\n')) {
    const line = trim(raw);
    if (line !== '') open.push(line);
    else if (open.length > 0) {
      onStanza(open);
      open = [];
    }
  }
  if (open.length > 0) onStanza(open);
}

const orOneEmptyLine = (list: Lines[]): Lines[] => (list.length > 0 ? list : [['']]);

// Stanzas are separated by blank lines; lines are trimmed.
export function stanzasOf(text: string): Lines[] {
  const stanzas: Lines[] = [];
  eachStanza(text, (s) => stanzas.push(s));
  return stanzas;
}

export function splitStanzas(text: string): Lines[] {
  return orOneEmptyLine(stanzasOf(text));
}

// Each stanza cut into slides of n lines; a slide never spans two stanzas.
export function splitRows(text: string, linesPerSlide = 4): Lines[] {
  const whole = Math.floor(linesPerSlide);
  const n = whole >= 1 ? whole : 1;
  const slides: Lines[] = [];
  eachStanza(text, (s) => {
    for (let i = 0; i < s.length; i += n) slides.push(s.slice(i, i + n));
  });
  return orOneEmptyLine(slides);
}

// Equal for stanzas that differ only in letter case, spacing or line breaking.
export function stanzaKey(stanza: Lines): string {
  return trim(stanza.join('\n').toLowerCase().replace(RUNS, ' '));
}

export interface GroupedStanzas {
  distinct: Lines[];
  sequence: number[];
}

export function groupRepeatedStanzas(stanzas: Lines[]): GroupedStanzas {
  const distinct: Lines[] = [];
  const sequence: number[] = [];
  const seen = new Map<string, number>();
  for (const stanza of stanzas) {
    const key = stanzaKey(stanza);
    let at = seen.get(key);
    if (at === undefined) {
      at = distinct.length;
      seen.set(key, at);
      distinct.push([...stanza]);
    }
    sequence.push(at);
  }
  return { distinct, sequence };
}
