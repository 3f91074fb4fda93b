import { useMemo } from 'react';
import { useQuery } from '../../shared/query/useQuery';
import { readBackgroundFiles } from '../common/mediaFiles';
import { ThemeEditor, type ThemeEditorProps } from './ThemeEditor';

// Gives the editor the media list; until it is read, or when that fails, the
// background picker offers "None" only.
export function ThemeEditorHost(props: Omit<ThemeEditorProps, 'media'>) {
  const answer = useQuery('listMedia', []).data;
  const media = useMemo(() => readBackgroundFiles(answer), [answer]);
  return <ThemeEditor {...props} media={media} />;
}
