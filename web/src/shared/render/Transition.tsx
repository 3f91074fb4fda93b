import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';

export interface TransitionProps {
  contentKey: string;
  type: string;
  ms: number;
  position?: 'absolute' | 'relative';
  className?: string;
  children?: ReactNode;
}

interface Layer {
  key: string;
  content: ReactNode;
}

export function inClass(type: string): string | undefined {
  if (type === 'none') return undefined;
  if (type === 'slide') return 'cr-t-slide-in';
  if (type === 'zoom') return 'cr-t-zoom-in';
  return 'cr-t-fade-in';
}

export function outClass(type: string): string | undefined {
  if (type === 'none') return undefined;
  if (type === 'slide') return 'cr-t-slide-out';
  if (type === 'zoom') return 'cr-t-zoom-out';
  return 'cr-t-fade-out';
}

const layerStyle = (ms: number): CSSProperties => ({ position: 'absolute', inset: 0, ['--cr-t-ms' as string]: `${ms}ms` });

// Keeps the previous content on screen under the new one for the transition time.
// Both layers are keyed siblings: the content that was incoming stays the same element
// when it becomes the outgoing layer, so a playing video is never restarted.
export function Transition({ contentKey, type, ms, position = 'absolute', className, children }: TransitionProps) {
  const lastDrawn = useRef<Layer>({ key: contentKey, content: children });
  const [seenKey, setSeenKey] = useState(contentKey);
  const [outgoing, setOutgoing] = useState<Layer | null>(null);

  if (seenKey !== contentKey) {
    setSeenKey(contentKey);
    setOutgoing(type === 'none' ? null : lastDrawn.current);
  }

  useLayoutEffect(() => {
    lastDrawn.current = { key: contentKey, content: children };
  });

  useEffect(() => {
    if (!outgoing) return;
    const timer = setTimeout(() => setOutgoing(null), ms);
    return () => clearTimeout(timer);
  }, [outgoing, ms]);

  const box: CSSProperties =
    position === 'absolute' ? { position: 'absolute', inset: 0, overflow: 'hidden' } : { position: 'relative', overflow: 'hidden' };
  return (
    <div className={className} style={box}>
      {outgoing && outgoing.key !== contentKey && (
        <div key={`k:${outgoing.key}`} className={outClass(type)} style={layerStyle(ms)} data-cr-layer="out">
          {outgoing.content}
        </div>
      )}
      <div key={`k:${contentKey}`} className={inClass(type)} style={layerStyle(ms)} data-cr-layer="in">
        {children}
      </div>
    </div>
  );
}
