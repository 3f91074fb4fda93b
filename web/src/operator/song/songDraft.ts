// The song editor's working copy and the changes the operator makes to it.
import type { SongDetail as StoredSong, SongInput, SongSectionDetail, SongSlideDetail } from '../../shared/records';
import { groupRepeatedStanzas, splitRows, splitStanzas, stanzasOf, type Lines } from './stanzas';

export const KINDS = ['verse', 'prechorus', 'chorus', 'bridge', 'tag', 'other'] as const;
export type SectionKind = (typeof KINDS)[number];

export const PRESETS: ReadonlyArray<{ label: string; kind: SectionKind }> = [
  { label: 'Intro', kind: 'other' },
  { label: 'Verse 1', kind: 'verse' },
  { label: 'Verse 2', kind: 'verse' },
  { label: 'Verse 3', kind: 'verse' },
  { label: 'Pre-Chorus', kind: 'prechorus' },
  { label: 'Chorus', kind: 'chorus' },
  { label: 'Bridge', kind: 'bridge' },
  { label: 'Tag', kind: 'tag' },
  { label: 'Outro', kind: 'other' },
];

export interface SectionDraft {
  label: string;
  kind: string;
  text: string;
}

export interface SongDraft {
  title: string;
  author: string;
  copyright: string;
  ccliNumber: string;
  keySignature?: string;
  tempoBpm?: number | null;
  notes?: string;
  defaultThemeId: string | null;
  linesPerSlide: number;
  slideMode: 'auto' | 'rows';
  sections: SectionDraft[];
  arrangementIndices: number[];
  useRepeats: boolean;
}

// "songs:get" as far as the editor reads it.
export type SongDetail = Pick<
  StoredSong,
  'title' | 'author' | 'copyright' | 'ccliNumber' | 'keySignature' | 'tempoBpm' | 'notes' | 'defaultThemeId' | 'linesPerSlide' | 'slideMode' | 'arrangement'
> & { sections: Array<Pick<SongSectionDetail, 'label' | 'kind'> & { slides: Array<Pick<SongSlideDetail, 'lines'>> }> };

// The colour of a kind; a kind the editor does not know takes the colour of "other".
export const kindColour = (kind: string) => `var(--cr-sec-${(KINDS as readonly string[]).includes(kind) ? kind : 'other'})`;

export function newDraft(defaultLinesPerSlide: number): SongDraft {
  return {
    title: '',
    author: '',
    copyright: '',
    ccliNumber: '',
    defaultThemeId: null,
    linesPerSlide: defaultLinesPerSlide,
    slideMode: 'auto',
    sections: [{ label: 'Verse 1', kind: 'verse', text: '' }],
    arrangementIndices: [0],
    useRepeats: false,
  };
}

const inOrder = (count: number) => Array.from({ length: count }, (_, i) => i);

// Every section once, top to bottom: what the back end stores without an arrangement.
const playsInOrder = (arrangement: number[], count: number) =>
  arrangement.length === count && arrangement.every((p, i) => p === i);

export function draftFromSong(song: SongDetail): SongDraft {
  const sections = song.sections.map((s) => ({
    label: s.label,
    kind: s.kind,
    text: s.slides.map((slide) => slide.lines.join('\n')).join('\n\n'),
  }));
  const arrangement = song.arrangement.length > 0 ? [...song.arrangement] : inOrder(sections.length);
  return {
    title: song.title,
    author: song.author ?? '',
    copyright: song.copyright ?? '',
    ccliNumber: song.ccliNumber ?? '',
    keySignature: song.keySignature ?? '',
    tempoBpm: song.tempoBpm,
    notes: song.notes ?? '',
    defaultThemeId: song.defaultThemeId,
    linesPerSlide: song.linesPerSlide ?? 4,
    slideMode: song.slideMode === 'rows' ? 'rows' : 'auto',
    sections,
    arrangementIndices: arrangement,
    // Any arrangement other than the plain order (a repeat, another order, a section
    // left out) stays on, so that saving the song again keeps it.
    useRepeats: !playsInOrder(arrangement, sections.length),
  };
}

// The "songs:save" input; `id` only for a stored song, `arrangement` only with repeats on.
export function songInput(draft: SongDraft, songId: string | null): SongInput {
  const { arrangementIndices, useRepeats, linesPerSlide, sections, ...fields } = draft;
  const lines = Math.floor(linesPerSlide);
  return {
    ...(songId !== null ? { id: songId } : {}),
    ...fields,
    // The back end refuses fractions; 0 and an emptied field store the usual 4.
    linesPerSlide: Number.isFinite(lines) && lines !== 0 ? lines : 4,
    sections: sections.map(({ label, kind, text }) => ({ label, kind, text })),
    ...(useRepeats ? { arrangement: [...arrangementIndices] } : {}),
  };
}

export const isUntagged = (s: SectionDraft) => s.label.trim() === '';

// Positions of the sections whose label another section carries too.
export function duplicatePositions(sections: SectionDraft[]): Set<number> {
  const byLabel = new Map<string, number[]>();
  sections.forEach((s, i) => {
    if (isUntagged(s)) return;
    byLabel.set(s.label, [...(byLabel.get(s.label) ?? []), i]);
  });
  return new Set([...byLabel.values()].filter((at) => at.length > 1).flat());
}

export const canSave = (d: SongDraft) => d.title.trim() !== '' && !d.sections.some(isUntagged);

export const hasLyrics = (d: SongDraft) => d.sections.some((s) => s.text.trim() !== '');

export function addSection(d: SongDraft): SongDraft {
  const preset = PRESETS.find((p) => !d.sections.some((s) => s.label === p.label));
  const section = preset ? { label: preset.label, kind: preset.kind, text: '' } : { label: '', kind: 'other', text: '' };
  return { ...d, sections: [...d.sections, section], arrangementIndices: [...d.arrangementIndices, d.sections.length] };
}

export function removeSection(d: SongDraft, at: number): SongDraft {
  return {
    ...d,
    sections: d.sections.filter((_, i) => i !== at),
    arrangementIndices: d.arrangementIndices.filter((p) => p !== at).map((p) => (p > at ? p - 1 : p)),
  };
}

export function updateSection(d: SongDraft, at: number, change: Partial<SectionDraft>): SongDraft {
  return { ...d, sections: d.sections.map((s, i) => (i === at ? { ...s, ...change } : s)) };
}

// The sections of pasted lyrics: one untagged section per distinct stanza, the
// arrangement in the order they are sung. Null for text without lyrics.
export function splitIntoSections(d: SongDraft, text: string): SongDraft | null {
  const stanzas = stanzasOf(text);
  if (stanzas.length === 0) return null;
  const { distinct, sequence } = groupRepeatedStanzas(stanzas);
  return {
    ...d,
    sections: distinct.map((lines) => ({ label: '', kind: 'other', text: lines.join('\n') })),
    arrangementIndices: sequence,
    useRepeats: d.useRepeats || new Set(sequence).size < sequence.length,
  };
}

export function setRepeats(d: SongDraft, on: boolean): SongDraft {
  return on ? { ...d, useRepeats: true } : { ...d, useRepeats: false, arrangementIndices: inOrder(d.sections.length) };
}

export const appendEntry = (d: SongDraft, position: number): SongDraft => ({
  ...d,
  arrangementIndices: [...d.arrangementIndices, position],
});

// Swaps an arrangement entry with its neighbour; nothing past either end.
export function moveEntry(d: SongDraft, at: number, by: -1 | 1): SongDraft {
  const to = at + by;
  if (to < 0 || to >= d.arrangementIndices.length) return d;
  const next = [...d.arrangementIndices];
  [next[at], next[to]] = [next[to], next[at]];
  return { ...d, arrangementIndices: next };
}

export function removeEntry(d: SongDraft, at: number): SongDraft {
  if (d.arrangementIndices.length <= 1) return d;
  return { ...d, arrangementIndices: d.arrangementIndices.filter((_, i) => i !== at) };
}

export interface PreviewSlide {
  label: string;
  kind: string;
  lines: Lines;
}

// The slides the song will give, section by section as saving cuts them.
export function previewSlides(d: SongDraft): PreviewSlide[] {
  return d.sections.flatMap((s) => {
    const slides = d.slideMode === 'rows' ? splitRows(s.text, d.linesPerSlide) : splitStanzas(s.text);
    return slides.map((lines, i) => ({
      label: slides.length > 1 ? `${s.label} (${i + 1})` : s.label,
      kind: s.kind,
      lines,
    }));
  });
}
