import { useCallback, useEffect, useRef, useState } from 'react';
import { errorText } from '../../shared/errorText';
import { useInvalidate, useQuery, useQueryStore } from '../../shared/query/useQuery';
import { toast } from '../toast';
import { importedText, type MediaAsset } from './mediaRules';

// How long the check mark stays beside a newly set logo.
export const JUST_SET_MS = 2000;

const NO_ASSETS: MediaAsset[] = [];

// The media library as the panel shows it, and the commands that change it. The list
// is asked again each time the panel shows (other dialogs import media too); of its
// reloads the newest wins, so a deleted asset does not come back with an answer sent
// before the delete, and an import's answer is not replaced by an older list.
export function useMediaLibrary() {
  const queries = useQueryStore();
  const invalidate = useInvalidate();
  const list = useQuery('listMedia', [], { refetchOnMount: true });
  const assets = list.data ?? NO_ASSETS;
  const [justSet, setJustSet] = useState<string | null>(null);
  const current = useRef(assets);
  current.current = assets;
  const justSetTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(justSetTimer.current), []);

  // A failed reload is not shown: the list stays as it was.
  const reload = useCallback(() => invalidate('listMedia'), [invalidate]);

  const importFiles = useCallback(async () => {
    const before = current.current.length;
    try {
      // The import answers the whole library.
      const imported = await window.api.importMedia();
      queries.setData('listMedia', [], imported);
      const text = importedText(before, imported.length);
      if (text) toast.success(text);
    } catch (e) {
      toast.error(errorText(e, 'Could not import the selected files'));
    }
  }, [queries]);

  const remove = useCallback(
    async (id: string) => {
      try {
        await window.api.deleteMedia(id);
        toast.success('Media deleted');
        reload();
      } catch (e) {
        toast.error(errorText(e, 'Could not delete this file'));
      }
    },
    [reload],
  );

  // The LOGO badge follows the live state the back end pushes; the check mark shows
  // at once, and only the newest one's timer takes it away.
  const setLogo = useCallback(async (id: string | null) => {
    try {
      await window.api.setLogo(id);
    } catch (e) {
      toast.error(errorText(e, 'Could not update the logo'));
      return;
    }
    if (id === null) {
      toast.success('Logo removed — logo mode falls back to the app name');
      return;
    }
    clearTimeout(justSetTimer.current);
    setJustSet(id);
    justSetTimer.current = setTimeout(() => setJustSet(null), JUST_SET_MS);
    toast.success('Set as logo — logo mode now shows it');
  }, []);

  return { assets, justSet, reload, importFiles, remove, setLogo };
}
