import { useCallback, useEffect, useRef, useState } from 'react';
import { errorText } from '../../shared/errorText';
import { toast } from '../toast';
import { importedText, readAssets, type MediaAsset } from './mediaRules';

// How long the check mark stays beside a newly set logo.
export const JUST_SET_MS = 2000;

// The media library as the panel shows it, and the commands that change it.
export function useMediaLibrary() {
  const [assets, setAssets] = useState<MediaAsset[]>([]);
  const [justSet, setJustSet] = useState<string | null>(null);
  const current = useRef(assets);
  current.current = assets;
  const mounted = useRef(true);
  const justSetTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const take = useCallback((answer: unknown) => {
    const list = readAssets(answer);
    if (list && mounted.current) setAssets(list);
    return list;
  }, []);

  // A failed reload is not shown: the list stays as it was.
  const reload = useCallback(() => {
    window.api.listMedia().then(take, () => {});
  }, [take]);

  useEffect(() => {
    mounted.current = true;
    reload();
    return () => {
      mounted.current = false;
      clearTimeout(justSetTimer.current);
    };
  }, [reload]);

  const importFiles = useCallback(async () => {
    const before = current.current.length;
    try {
      const list = take(await window.api.importMedia());
      const text = list && importedText(before, list.length);
      if (text) toast.success(text);
    } catch (e) {
      toast.error(errorText(e, 'Could not import the selected files'));
    }
  }, [take]);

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
    if (mounted.current) setJustSet(id);
    justSetTimer.current = setTimeout(() => setJustSet(null), JUST_SET_MS);
    toast.success('Set as logo — logo mode now shows it');
  }, []);

  return { assets, justSet, reload, importFiles, remove, setLogo };
}
