// A sermon's slides as the editor holds them, and the text mode's way of writing
// them: one text in which an empty (or blanks-only) line starts the next slide.
export interface SermonSlide {
  text: string;
  notes: string;
}

export function splitSermonText(text: string): SermonSlide[] {
  const pieces = text
    .split(/\n[ \t]*\n/)
    .map((p) => p.replace(/^\n+|\n+$/g, ''))
    .filter((p) => p.trim() !== '');
  if (pieces.length === 0) return [{ text: '', notes: '' }];
  return pieces.map((p) => ({ text: p, notes: '' }));
}

export function joinSermonSlides(slides: readonly SermonSlide[]): string {
  return slides.map((s) => s.text).join('\n\n');
}

export function hasSpeakerNotes(slides: readonly SermonSlide[]): boolean {
  return slides.some((s) => s.notes.trim() !== '');
}
