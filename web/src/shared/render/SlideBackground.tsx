import { useState, type CSSProperties } from 'react';
import type { RenderTheme } from '../types';
import { BackgroundVideo } from './BackgroundVideo';
import { cssUrl } from './theme';

export interface SlideBackgroundProps {
  theme: RenderTheme;
  thumbnailBg?: boolean;
  muted?: boolean;
  className?: string;
  nativeGestures?: boolean;
}

const fill: CSSProperties = { position: 'absolute', inset: 0, width: '100%', height: '100%' };

function FittedImage({ url, fit, hideOnError }: { url: string; fit: string; hideOnError: boolean }) {
  const [failed, setFailed] = useState(false);
  return (
    <img
      src={url}
      alt=""
      draggable={false}
      onError={() => setFailed(true)}
      style={{ ...fill, objectFit: fit === 'contain' ? 'contain' : 'cover', visibility: failed && hideOnError ? 'hidden' : 'visible' }}
    />
  );
}

export function SlideBackground({ theme, thumbnailBg = false, muted = true, className, nativeGestures = false }: SlideBackgroundProps) {
  const type = theme.bgMediaType;
  const url = theme.bgMediaUrl;
  let media = null;
  if (thumbnailBg && type && (theme.bgThumbnailUrl || url)) {
    const src = theme.bgThumbnailUrl || url!;
    media = <FittedImage key={src} url={src} fit={theme.bgFill} hideOnError />;
  } else if (type === 'video' && url) {
    media = <BackgroundVideo theme={theme} muted={muted} nativeGestures={nativeGestures} />;
  } else if (type === 'image' && url && theme.bgFill === 'tile') {
    media = <div key={url} style={{ ...fill, backgroundImage: cssUrl(url), backgroundRepeat: 'repeat', backgroundPosition: 'left top' }} />;
  } else if (type === 'image' && url) {
    media = <FittedImage key={url} url={url} fit={theme.bgFill} hideOnError={false} />;
  }
  return (
    <div className={className} aria-hidden="true" data-cr-background="" style={{ ...fill, overflow: 'hidden', background: theme.bgColor }}>
      {media}
    </div>
  );
}
