import { useCallback, useEffect, useRef } from 'react';
import { FIND_END_TIME, needsEnd, reportedDuration, seekTime } from './probeTiming';

export interface VideoProbeProps {
  assetId: string;
  src: string;
  onDone: () => void;
}

// A video that neither plays nor fails within this time is given up, so that it
// cannot hold up the videos after it.
const GIVE_UP_MS = 20000;

type Phase = 'load' | 'end' | 'seek' | 'report' | 'done';

// The current frame as PNG data; null when the frame cannot be read back.
function grabFrame(video: HTMLVideoElement): string | null {
  try {
    const canvas = document.createElement('canvas');
    // A video without a picture still gets an image that loads.
    canvas.width = Math.max(1, video.videoWidth);
    canvas.height = Math.max(1, video.videoHeight);
    const g = canvas.getContext('2d');
    if (!g) return null;
    g.drawImage(video, 0, 0, canvas.width, canvas.height);
    return canvas.toDataURL('image/png');
  } catch {
    return null;
  }
}

// Measures one video in a hidden player: its size and duration, and a frame as its
// thumbnail, reported to the library. onDone runs once, whatever the outcome.
export function VideoProbe({ assetId, src, onDone }: VideoProbeProps) {
  const phase = useRef<Phase>('load');
  const latestDone = useRef(onDone);
  latestDone.current = onDone;
  const finish = useCallback(() => {
    if (phase.current === 'done') return;
    phase.current = 'done';
    latestDone.current();
  }, []);

  useEffect(() => {
    const timer = setTimeout(() => {
      if (phase.current !== 'report') finish();
    }, GIVE_UP_MS);
    return () => clearTimeout(timer);
  }, [finish]);

  const seekToFrame = (v: HTMLVideoElement) => {
    phase.current = 'seek';
    v.currentTime = seekTime(v.duration);
  };

  const report = (v: HTMLVideoElement) => {
    phase.current = 'report';
    const frame = grabFrame(v);
    if (frame === null) return finish();
    const input = {
      id: assetId,
      width: v.videoWidth,
      height: v.videoHeight,
      durationS: reportedDuration(v.duration),
      thumbnailPngDataUrl: frame,
    };
    Promise.resolve()
      .then(() => window.api.reportVideoMetadata(input))
      .then(finish, finish);
  };

  return (
    <video
      className="media-probe"
      aria-hidden
      muted
      preload="auto"
      crossOrigin="anonymous"
      src={src}
      onLoadedMetadata={(e) => {
        const v = e.currentTarget;
        if (phase.current !== 'load') return;
        if (!needsEnd(v.duration)) return seekToFrame(v);
        phase.current = 'end';
        v.currentTime = FIND_END_TIME;
      }}
      onDurationChange={(e) => {
        if (phase.current === 'end' && Number.isFinite(e.currentTarget.duration)) seekToFrame(e.currentTarget);
      }}
      onSeeked={(e) => {
        if (phase.current === 'end') seekToFrame(e.currentTarget);
        else if (phase.current === 'seek') report(e.currentTarget);
      }}
      onError={() => {
        if (phase.current !== 'report') finish();
      }}
    />
  );
}
