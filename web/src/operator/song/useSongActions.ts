import { useRef, useState, type Dispatch, type SetStateAction } from 'react';
import { errorText } from '../../shared/errorText';
import { useConfirm } from '../confirm';
import { toast } from '../toast';
import type { LyricsHit } from './lyricsHit';
import { canSave, hasLyrics, songInput, splitIntoSections, type SongDraft } from './songDraft';

export interface SongActionsOptions {
  songId: string | null;
  draft: SongDraft;
  setDraft: Dispatch<SetStateAction<SongDraft>>;
  confirmBeforeDelete: boolean;
  onSaved: () => void;
  onSplit: () => void;
}

const fillEmpty = (current: string, found: string) => (current.trim() === '' ? found : current);

// Save, delete, split & tag and picking a search hit. While a save or a delete runs
// the buttons do nothing, so a double click cannot store a new song twice.
export function useSongActions({ songId, draft, setDraft, confirmBeforeDelete, onSaved, onSplit }: SongActionsOptions) {
  const confirm = useConfirm();
  const [busy, setBusy] = useState(false);
  const running = useRef(false);

  const run = async (work: () => Promise<boolean>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    let done = false;
    try {
      done = await work();
    } finally {
      if (!done) {
        running.current = false;
        setBusy(false);
      }
    }
    if (done) onSaved();
  };

  const save = () =>
    run(async () => {
      if (!canSave(draft)) return false;
      try {
        await window.api.saveSong(songInput(draft, songId));
        return true;
      } catch (e) {
        toast.error(errorText(e, 'Could not save the song'));
        return false;
      }
    });

  const remove = () =>
    run(async () => {
      if (songId === null) return false;
      if (confirmBeforeDelete) {
        const name = draft.title.trim() === '' ? 'this song' : draft.title;
        const message = `Delete “${name}”? It will be removed from the library and any schedule. This cannot be undone.`;
        if (!(await confirm({ title: 'Delete song', message }))) return false;
      }
      try {
        await window.api.deleteSong(songId);
      } catch (e) {
        toast.error(errorText(e, 'Could not delete the song'));
        return false;
      }
      toast.success('Song deleted');
      return true;
    });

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

  return { busy, save, remove, splitAndTag, pick };
}
