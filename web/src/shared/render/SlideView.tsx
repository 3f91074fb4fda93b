import type { RenderTheme, Slide } from '../types';
import { SlideBackground } from './SlideBackground';
import { SlideText } from './SlideText';

export interface SlideViewProps {
  slide: Pick<Slide, 'id' | 'lines'> & Partial<Slide> | null | undefined;
  theme: RenderTheme;
  scale?: number;
  fitText?: boolean;
  thumbnailBg?: boolean;
  className?: string;
}

export function SlideView({ slide, theme, scale, fitText, thumbnailBg, className }: SlideViewProps) {
  return (
    <div className={className} style={{ position: 'relative', overflow: 'hidden', width: '100%', height: '100%' }}>
      <SlideBackground theme={theme} thumbnailBg={thumbnailBg} />
      <SlideText slide={slide} theme={theme} scale={scale} fitText={fitText} />
    </div>
  );
}

export function SlideThumb16x9({ className, ...props }: SlideViewProps) {
  return (
    <div className={className} style={{ width: '100%', aspectRatio: '16 / 9', overflow: 'hidden', position: 'relative' }}>
      <SlideView {...props} />
    </div>
  );
}
