import { useEffect, useRef, useState } from 'react';
import { desktopBridge } from '../bridge';
import type { RenderTheme } from '../types';

export interface BackgroundVideoProps {
  theme: RenderTheme;
  muted: boolean;
  nativeGestures?: boolean;
}

// Asks the program for a user gesture on the video so that playback (with sound)
// is allowed, then plays it.
export function requestGesture(video: HTMLVideoElement, reason: string): void {
  const bridge = desktopBridge();
  if (!bridge) return;
  const r = video.getBoundingClientRect();
  const point = r.width > 0 && r.height > 0 ? { x: r.left + r.width / 2, y: r.top + r.height / 2 } : {};
  const message =
    `[video:${bridge.windowLabel()}] gesture(${reason}) paused=${video.paused} ended=${video.ended} ` +
    `ready=${video.readyState} t=${video.currentTime.toFixed(1)}`;
  bridge.call('debug:log', { message }).catch(() => {});
  bridge
    .call('window:requestGesture', point)
    .then(() => video.play())
    .catch(() => {});
}

export function BackgroundVideo({ theme, muted, nativeGestures = false }: BackgroundVideoProps) {
  const ref = useRef<HTMLVideoElement>(null);
  const [failed, setFailed] = useState(false);
  const url = theme.bgMediaUrl ?? '';

  useEffect(() => {
    if (ref.current) ref.current.muted = muted;
  }, [muted, url]);

  useEffect(() => setFailed(false), [url]);

  useEffect(() => {
    const video = ref.current;
    if (!nativeGestures || !video) return;
    const frame = requestAnimationFrame(() => requestGesture(video, 'mount'));
    const check = setInterval(() => {
      if (video.readyState >= 1 && video.paused) requestGesture(video, video.ended ? 'ended' : 'paused');
    }, 1000);
    return () => {
      cancelAnimationFrame(frame);
      clearInterval(check);
    };
  }, [nativeGestures, url]);

  return (
    <video
      key={url}
      ref={ref}
      src={url}
      autoPlay
      loop
      playsInline
      muted={muted}
      onEnded={(e) => e.currentTarget.play().catch(() => {})}
      onError={() => setFailed(true)}
      style={{
        position: 'absolute',
        inset: 0,
        width: '100%',
        height: '100%',
        objectFit: theme.bgFill === 'contain' ? 'contain' : 'cover',
        pointerEvents: 'none',
        visibility: failed ? 'hidden' : 'visible',
      }}
    />
  );
}
