import type { SermonSlideInput } from '../../shared/records';
import { readPayload, type Presentation } from './presentation';
import { hasSpeakerNotes, joinSermonSlides, splitSermonText, type SermonSlide } from './sermonText';

// The sermon editor's working copy: what it saves, and the text mode's content.
export interface SermonDraft {
  title: string;
  themeId: string | null;
  slides: SermonSlide[];
  mode: 'text' | 'slides';
  content: string;
}

export const newSermonDraft = (): SermonDraft => ({
  title: '',
  themeId: null,
  slides: [{ text: '', notes: '' }],
  mode: 'text',
  content: '',
});

export function draftFromPresentation(p: Presentation): SermonDraft {
  const payload = readPayload(p.payload);
  const stored = Array.isArray(payload.slides) ? payload.slides : [];
  let slides: SermonSlide[] = stored.map((s: unknown) => {
    const slide = s !== null && typeof s === 'object' ? (s as Record<string, unknown>) : {};
    return {
      text: Array.isArray(slide.lines) ? slide.lines.join('\n') : '',
      notes: typeof slide.notes === 'string' ? slide.notes : '',
    };
  });
  if (slides.length === 0) slides = [{ text: '', notes: '' }];
  return {
    title: typeof p.title === 'string' ? p.title : '',
    themeId: typeof p.themeId === 'string' ? p.themeId : null,
    slides,
    mode: hasSpeakerNotes(slides) ? 'slides' : 'text',
    content: joinSermonSlides(slides),
  };
}

// The slides a save stores: the text mode never keeps notes.
export function slidesToSave(d: SermonDraft): SermonSlideInput[] {
  const slides = d.mode === 'text' ? splitSermonText(d.content) : d.slides;
  return slides.map((s) => (s.notes.trim() === '' ? { lines: s.text.split('\n') } : { lines: s.text.split('\n'), notes: s.notes }));
}

// `id` once the sermon is stored; `folderId` only for a sermon opened as new: a
// stored one keeps its folder when the key is left out.
export function sermonInput(d: SermonDraft, target: { id: string | null; folderId?: string | null }) {
  return {
    ...(target.id === null ? {} : { id: target.id }),
    title: d.title,
    themeId: d.themeId,
    ...(target.folderId === undefined ? {} : { folderId: target.folderId }),
    slides: slidesToSave(d),
  };
}
