import { useCallback, useState } from 'react';
import { failureText } from '../../shared/errorText';
import { useQuery } from '../../shared/query/useQuery';

const failure = (what: string, e: unknown) => (e ? failureText(what, e) : null);

// The folder tree, the folder being shown, the search and the sermons they list. A
// folder's sermons show only once its own answer is in (never another folder's); the
// search keeps the previous words' hits until the new ones come, and only the newest
// answer is shown. Writes elsewhere invalidate these reads.
export function useSermonLibrary() {
  const [current, setCurrent] = useState<string | null>(null);
  const [search, setSearch] = useState('');
  const searching = search.trim() !== '';
  const folderList = useQuery('listSermonFolders', []);
  const inFolder = useQuery('listSermons', [current], { enabled: !searching });
  const found = useQuery('searchSermons', [search], { enabled: searching, keepPrevious: true });
  const shown = searching ? found : inFolder;

  const openFolder = useCallback((id: string | null) => {
    setCurrent(id);
    setSearch('');
  }, []);

  return {
    folders: folderList.data ?? [],
    current,
    openFolder,
    search,
    setSearch,
    sermons: shown.data ?? [],
    // No answer yet for what the list should show.
    loading: shown.data === undefined && shown.status === 'loading',
    error: failure('Could not load the folders', folderList.error) ?? failure('Could not load the sermons', shown.error),
  };
}
