// A search snippet marks each matched token with « and »; the pieces to draw, the
// markers themselves left out.
export interface SnippetPiece {
  text: string;
  hit: boolean;
}

export function splitSnippet(snippet: string): SnippetPiece[] {
  const pieces: SnippetPiece[] = [];
  let hit = false;
  let text = '';
  const flush = () => {
    if (text !== '') pieces.push({ text, hit });
    text = '';
  };
  for (const ch of snippet) {
    if (ch === '«' || ch === '»') {
      const opens = ch === '«';
      if (opens !== hit) {
        flush();
        hit = opens;
      }
    } else {
      text += ch;
    }
  }
  flush();
  return pieces;
}
