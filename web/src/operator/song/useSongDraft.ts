import { useEffect, useMemo, useState } from 'react';
import { draftFromSong, newDraft, type SongDetail, type SongDraft } from './songDraft';

// The working copy: fresh at every opening, replaced once by the stored song when it
// loads. It is dirty while it differs from what was opened.
export function useSongDraft(songId: string | null, defaultLinesPerSlide: number) {
  const [draft, setDraft] = useState(() => newDraft(defaultLinesPerSlide));
  const [opened, setOpened] = useState(draft);
  useEffect(() => {
    if (songId === null) return;
    let live = true;
    window.api.getSong(songId).then(
      (song: unknown) => {
        if (!live || !song || typeof song !== 'object') return;
        let loaded: SongDraft;
        try {
          loaded = draftFromSong(song as SongDetail);
        } catch {
          return;
        }
        setDraft(loaded);
        setOpened(loaded);
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, [songId]);
  const dirty = useMemo(() => JSON.stringify(draft) !== JSON.stringify(opened), [draft, opened]);
  return { draft, setDraft, dirty };
}
