import { describe, expect, it } from 'vitest';
import {
  addSection,
  canSave,
  draftFromSong,
  duplicatePositions,
  moveEntry,
  newDraft,
  PRESETS,
  previewSlides,
  removeEntry,
  removeSection,
  setRepeats,
  songInput,
  splitIntoSections,
  type SectionDraft,
  type SongDetail,
  type SongDraft,
} from './songDraft';

const section = (label: string, text = '', kind = 'verse'): SectionDraft => ({ label, kind, text });
const draft = (extra: Partial<SongDraft> = {}): SongDraft => ({ ...newDraft(4), ...extra });

function stored(extra: Partial<SongDetail> = {}): SongDetail {
  return {
    title: 'Amazing Grace', author: null, copyright: null, ccliNumber: '22025', keySignature: null, tempoBpm: 72, notes: null,
    defaultThemeId: 't-1', linesPerSlide: null, slideMode: null,
    sections: [
      { label: 'Verse 1', kind: 'verse', slides: [{ lines: ['Amazing grace', 'how sweet'] }, { lines: ['that saved'] }] },
      { label: 'Chorus', kind: 'chorus', slides: [{ lines: [''] }] },
    ],
    arrangement: [0, 1],
    ...extra,
  };
}

describe('loading a stored song', () => {
  it('joins slides by a blank line, turns nulls into empty texts and 4 lines, carries key, tempo and notes', () => {
    expect(draftFromSong(stored())).toEqual({
      title: 'Amazing Grace', author: '', copyright: '', ccliNumber: '22025', keySignature: '', tempoBpm: 72, notes: '',
      defaultThemeId: 't-1', linesPerSlide: 4, slideMode: 'auto',
      sections: [
        { label: 'Verse 1', kind: 'verse', text: 'Amazing grace\nhow sweet\n\nthat saved' },
        { label: 'Chorus', kind: 'chorus', text: '' },
      ],
      arrangementIndices: [0, 1],
      useRepeats: false,
    });
  });

  it.each([
    ['a repeat', [0, 1, 0], [0, 1, 0], true],
    ['every section once in order', [0, 1], [0, 1], false],
    ['no arrangement plays every section', [], [0, 1], false],
    ['another order is kept', [1, 0], [1, 0], true],
    ['a section left out is kept out', [1], [1], true],
  ])('arrangement: %s', (_name, arrangement, indices, repeats) => {
    const d = draftFromSong(stored({ arrangement }));
    expect([d.arrangementIndices, d.useRepeats]).toEqual([indices, repeats]);
  });

  it('reopens a rows-mode song in rows mode; an unknown mode is auto', () => {
    expect(draftFromSong(stored({ slideMode: 'rows', linesPerSlide: 2 }))).toMatchObject({ slideMode: 'rows', linesPerSlide: 2 });
    expect(draftFromSong(stored({ slideMode: 'Rows' })).slideMode).toBe('auto');
  });
});

describe('the save input', () => {
  it('sends a new song without id, key, tempo, notes or arrangement', () => {
    expect(songInput(draft({ title: 'New', sections: [section('Verse 1', ' a ')] }), null)).toEqual({
      title: 'New', author: '', copyright: '', ccliNumber: '', defaultThemeId: null, linesPerSlide: 4, slideMode: 'auto',
      sections: [{ label: 'Verse 1', kind: 'verse', text: ' a ' }],
    });
  });

  it('sends a stored song with its id, carried fields and, with repeats on, its arrangement', () => {
    const d = draftFromSong(stored({ arrangement: [0, 1, 0] }));
    expect(songInput(d, 'song-9')).toMatchObject({ id: 'song-9', keySignature: '', tempoBpm: 72, notes: '', arrangement: [0, 1, 0] });
    expect(songInput(setRepeats(d, false), 'song-9')).not.toHaveProperty('arrangement');
  });

  it.each([
    [0, 4],
    [Number.NaN, 4],
    [2, 2],
    [2.7, 2],
    [-3, -3],
  ])('lines per slide %s is sent as %s', (typed, sent) => {
    expect(songInput(draft({ linesPerSlide: typed }), null).linesPerSlide).toBe(sent);
  });
});

describe('saving is allowed', () => {
  it.each([
    ['with a title and every section tagged', 'T', ['Verse 1'], true],
    ['not without a title', '  ', ['Verse 1'], false],
    ['not while a label is only blanks', 'T', ['Verse 1', '  '], false],
    ['with duplicate labels', 'T', ['Chorus', 'Chorus'], true],
  ])('%s', (_name, title, labels, allowed) => {
    expect(canSave(draft({ title, sections: labels.map((l) => section(l)) }))).toBe(allowed);
  });
});

describe('sections', () => {
  it('adds the first preset no section uses, in the preset order, then untagged "other" ones', () => {
    let d = draft();
    const added: string[] = [];
    for (let i = 0; i < 9; i++) {
      d = addSection(d);
      added.push(`${d.sections.at(-1)!.label}/${d.sections.at(-1)!.kind}`);
    }
    expect(added).toEqual([
      'Intro/other', 'Verse 2/verse', 'Verse 3/verse', 'Pre-Chorus/prechorus', 'Chorus/chorus', 'Bridge/bridge', 'Tag/tag', 'Outro/other', '/other',
    ]);
    expect(d.sections.map((s) => s.label).slice(0, 9).sort()).toEqual(PRESETS.map((p) => p.label).sort());
    expect(d.arrangementIndices).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
  });

  it.each([
    ['section 0 of [0, 1, 0]', 2, [0, 1, 0], 0, [0]],
    ['the first of three in [0, 1, 2, 1]', 3, [0, 1, 2, 1], 0, [0, 1, 0]],
    ['the last of three in [2, 0, 1, 2]', 3, [2, 0, 1, 2], 2, [0, 1]],
  ])('removing %s renumbers the arrangement', (_name, count, arrangement, at, after) => {
    const d = draft({ sections: Array.from({ length: count }, (_, i) => section(`S${i}`)), arrangementIndices: arrangement });
    const next = removeSection(d, at);
    expect(next.arrangementIndices).toEqual(after);
    expect(next.sections).toHaveLength(count - 1);
  });

  it('finds duplicates by exact label, ignoring untagged sections', () => {
    const labels = ['Chorus', 'chorus', 'Chorus', ' ', ' ', 'Chorus '];
    expect([...duplicatePositions(labels.map((l) => section(l)))]).toEqual([0, 2]);
  });
});

describe('split & tag', () => {
  it('makes untagged "other" sections, the sung order, and turns repeats on for a returning chorus', () => {
    const text = '\n\nVerse line\nsecond line\n\n\n\nChorus line\nchorus two\n\n  CHORUS LINE  chorus two\n';
    expect(splitIntoSections(draft(), text)).toMatchObject({
      sections: [
        { label: '', kind: 'other', text: 'Verse line\nsecond line' },
        { label: '', kind: 'other', text: 'Chorus line\nchorus two' },
      ],
      arrangementIndices: [0, 1, 1],
      useRepeats: true,
    });
  });

  it('leaves repeats as they were without a repeat, and gives nothing for blank text', () => {
    expect(splitIntoSections(draft(), 'a\n\nb')!.useRepeats).toBe(false);
    expect(splitIntoSections(draft({ useRepeats: true }), 'a\n\nb')!.useRepeats).toBe(true);
    expect(splitIntoSections(draft(), ' \n \n')).toBeNull();
  });
});

describe('the run of show', () => {
  const d = draft({ sections: [section('A'), section('B')], arrangementIndices: [0, 1, 0], useRepeats: true });
  it.each([
    ['up', moveEntry(d, 1, -1), [1, 0, 0]],
    ['down', moveEntry(d, 1, 1), [0, 0, 1]],
    ['not past the start', moveEntry(d, 0, -1), [0, 1, 0]],
    ['not past the end', moveEntry(d, 2, 1), [0, 1, 0]],
    ['remove', removeEntry(d, 0), [1, 0]],
    ['not the last entry', removeEntry(draft(), 0), [0]],
    ['repeats off resets to every section once', setRepeats(d, false), [0, 1]],
    ['repeats on keeps it', setRepeats({ ...d, useRepeats: false }, true), [0, 1, 0]],
  ])('%s', (_name, next, arrangement) => {
    expect(next.arrangementIndices).toEqual(arrangement);
  });
});

describe('the slide preview', () => {
  it('labels several slides of a section with their numbers; an empty section is one empty slide', () => {
    const d = draft({ sections: [section('Chorus', 'a\n\nb\n\nc', 'chorus'), section('Verse 1')] });
    expect(previewSlides(d)).toEqual([
      { label: 'Chorus (1)', kind: 'chorus', lines: ['a'] },
      { label: 'Chorus (2)', kind: 'chorus', lines: ['b'] },
      { label: 'Chorus (3)', kind: 'chorus', lines: ['c'] },
      { label: 'Verse 1', kind: 'verse', lines: [''] },
    ]);
  });

  it('cuts by rows in rows mode and ignores the arrangement', () => {
    const d = draft({ slideMode: 'rows', linesPerSlide: 2, sections: [section('V', '1\n2\n3\n4\n5')], arrangementIndices: [0, 0] });
    expect(previewSlides(d).map((s) => s.lines)).toEqual([['1', '2'], ['3', '4'], ['5']]);
  });
});
