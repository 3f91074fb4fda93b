import { useEffect, useState } from 'react';
import type { MediaFile } from './editorChoices';
import { ThemeEditor, type ThemeEditorProps } from './ThemeEditor';

// Gives the editor the media list, asked once each time it opens; until the answer
// comes, or when it fails, the background picker offers "None" only.
export function ThemeEditorHost(props: Omit<ThemeEditorProps, 'media'>) {
  const [media, setMedia] = useState<MediaFile[]>([]);
  useEffect(() => {
    let shown = true;
    window.api.listMedia().then(
      (list: unknown) => {
        if (shown && Array.isArray(list)) setMedia(list as MediaFile[]);
      },
      () => {},
    );
    return () => {
      shown = false;
    };
  }, []);
  return <ThemeEditor {...props} media={media} />;
}
