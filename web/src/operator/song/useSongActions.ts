import { errorText } from '../../shared/errorText';
import { useInvalidate } from '../../shared/query/useQuery';
import type { Editor } from '../common/useEditor';
import { useConfirm } from '../confirm';
import { toast } from '../toast';
import type { LyricsHit } from './lyricsHit';
import { canSave, hasLyrics, songInput, splitIntoSections, type SongDraft } from './songDraft';

export interface SongActionsOptions {
  songId: string | null;
  editor: Editor<SongDraft>;
  confirmBeforeDelete: boolean;
  onSaved: () => void;
  onSplit: () => void;
}

const fillEmpty = (current: string, found: string) => (current.trim() === '' ? found : current);

// Save, delete, split & tag and picking a search hit. A save or a delete runs one at
// a time (the editor's submit), so a double click cannot store a new song twice.
export function useSongActions({ songId, editor, confirmBeforeDelete, onSaved, onSplit }: SongActionsOptions) {
  const confirm = useConfirm();
  const invalidate = useInvalidate();
  const { draft, setDraft, submit } = editor;

  const save = async () => {
    const done = await submit(async (copy) => {
      if (!canSave(copy)) return false;
      try {
        await window.api.saveSong(songInput(copy, songId));
      } catch (e) {
        toast.error(errorText(e, 'Could not save the song'));
        return false;
      }
      invalidate('listSongs');
      return true;
    });
    if (done) onSaved();
  };

  const remove = async () => {
    const done = await submit(async (copy) => {
      if (songId === null) return false;
      if (confirmBeforeDelete) {
        const name = copy.title.trim() === '' ? 'this song' : copy.title;
        const message = `Delete “${name}”? It will be removed from the library and any schedule. This cannot be undone.`;
        if (!(await confirm({ title: 'Delete song', message }))) return false;
      }
      try {
        await window.api.deleteSong(songId);
      } catch (e) {
        toast.error(errorText(e, 'Could not delete the song'));
        return false;
      }
      invalidate('listSongs');
      toast.success('Song deleted');
      return true;
    });
    if (done) onSaved();
  };

  const splitAndTag = async (text: string) => {
    if (splitIntoSections(draft, text) === null) return false;
    if (confirmBeforeDelete && hasLyrics(draft)) {
      const message = 'Replace the current sections with the split result? This cannot be undone.';
      if (!(await confirm({ title: 'Replace sections', message, confirmLabel: 'Replace' }))) return false;
    }
    setDraft((d) => splitIntoSections(d, text) ?? d);
    onSplit();
    return true;
  };

  const pick = (hit: LyricsHit) =>
    setDraft((d) => ({ ...d, title: fillEmpty(d.title, hit.trackName), author: fillEmpty(d.author, hit.artistName) }));

  return { save, remove, splitAndTag, pick };
}
