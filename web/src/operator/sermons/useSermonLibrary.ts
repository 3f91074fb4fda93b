import { useCallback, useEffect, useState } from 'react';
import type { SermonFolder } from './folders';
import type { PresentationSummary } from './sermonDrag';

const ignore = () => {};

// The folder tree, the folder being shown, the search and the sermons they list.
// A failed load leaves what is shown; an answer to a request that a later one has
// replaced (a keystroke since) is dropped, so the list matches the search box.
export function useSermonLibrary(refreshSignal: number) {
  const [folders, setFolders] = useState<SermonFolder[]>([]);
  const [current, setCurrent] = useState<string | null>(null);
  const [search, setSearch] = useState('');
  const [sermons, setSermons] = useState<PresentationSummary[]>([]);
  const [reloads, setReloads] = useState(0);

  const reloadFolders = useCallback(() => {
    window.api.listSermonFolders().then((l: unknown) => {
      if (Array.isArray(l)) setFolders(l as SermonFolder[]);
    }, ignore);
  }, []);
  useEffect(reloadFolders, [reloadFolders]);

  useEffect(() => {
    let latest = true;
    const request = search.trim() !== '' ? window.api.searchSermons(search) : window.api.listSermons(current);
    request.then((l: unknown) => {
      if (latest && Array.isArray(l)) setSermons(l as PresentationSummary[]);
    }, ignore);
    return () => {
      latest = false;
    };
  }, [current, search, refreshSignal, reloads]);

  const openFolder = useCallback((id: string | null) => {
    setCurrent(id);
    setSearch('');
  }, []);
  const reloadSermons = useCallback(() => setReloads((n) => n + 1), []);

  return { folders, reloadFolders, current, openFolder, search, setSearch, sermons, reloadSermons };
}
