import { useEffect, useState } from 'react';
import { readBackgroundFiles } from '../common/mediaFiles';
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
        if (shown) setMedia(readBackgroundFiles(list));
      },
      () => {},
    );
    return () => {
      shown = false;
    };
  }, []);
  return <ThemeEditor {...props} media={media} />;
}
