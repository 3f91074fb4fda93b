import type { CSSProperties } from 'react';
import type { RenderTheme, Slide } from '../types';
import { cornerTextStyle, referenceStyle } from './placement';
import { useFitText } from './useFitText';

export interface SlideTextProps {
  slide: Pick<Slide, 'id' | 'lines'> & Partial<Slide> | null | undefined;
  theme: RenderTheme;
  scale?: number;
  fitText?: boolean;
  className?: string;
}

const place = (a: string) => (a === 'left' || a === 'top' ? 'flex-start' : a === 'right' || a === 'bottom' ? 'flex-end' : 'center');

export function SlideText({ slide, theme, scale = 9, fitText = true, className }: SlideTextProps) {
  const lines = slide?.lines ?? [];
  const subtitle = slide?.subtitle || '';
  const factor = (scale * theme.fontSizePercent) / 100;
  const fitRef = useFitText<HTMLDivElement>([...lines, subtitle], factor, fitText);
  const root: CSSProperties = {
    position: 'absolute',
    inset: 0,
    overflow: 'hidden',
    padding: `${theme.paddingPercent}%`,
    boxSizing: 'border-box',
    containerType: 'size',
    userSelect: 'none',
  };
  const flex: CSSProperties = {
    position: 'relative',
    zIndex: 10,
    display: 'flex',
    width: '100%',
    height: '100%',
    justifyContent: place(theme.hAlign),
    alignItems: place(theme.vAlign),
    textAlign: theme.hAlign as CSSProperties['textAlign'],
  };
  const text: CSSProperties = {
    whiteSpace: 'pre-wrap',
    overflowWrap: 'break-word',
    maxWidth: '100%',
    fontFamily: theme.fontFamily,
    fontWeight: theme.fontWeight as CSSProperties['fontWeight'],
    color: theme.textColor,
    textShadow: theme.textShadow ?? 'none',
    lineHeight: 1.35,
    fontSize: fitText ? '16px' : `${factor}cqh`,
  };
  return (
    <div className={className} style={root} data-cr-slide-text="">
      <div style={flex}>
        <div ref={fitRef} style={text} data-cr-fit="">
          {lines.join('\n')}
          {subtitle && (
            <span style={{ display: 'block', fontSize: '0.4em', fontWeight: 400, opacity: 0.75, marginTop: '0.3em', lineHeight: 1.3 }}>
              {subtitle}
            </span>
          )}
        </div>
      </div>
      {slide?.reference && (
        <div style={referenceStyle(theme)} data-cr-reference="">
          {slide.reference}
        </div>
      )}
      {slide?.bottomLeftText && <div style={cornerTextStyle(theme, 'left')}>{slide.bottomLeftText}</div>}
      {slide?.bottomRightText && <div style={cornerTextStyle(theme, 'right')}>{slide.bottomRightText}</div>}
    </div>
  );
}
