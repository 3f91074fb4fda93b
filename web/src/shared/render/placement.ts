// Styles of the texts placed in slide corners: reference badge, corner texts, clock.
import type { CSSProperties } from 'react';
import type { ClockConfig, RenderTheme, Slide } from '../types';
import { DEFAULT_RENDER_THEME } from './theme';

function splitPosition(position: string): { v: string; h: string } {
  const parts = position.split('-');
  return { v: parts[0], h: parts[parts.length - 1] };
}

export function referenceStyle(theme: RenderTheme): CSSProperties {
  const { v, h } = splitPosition(theme.refPosition);
  const style: CSSProperties = {
    position: 'absolute',
    zIndex: 20,
    whiteSpace: 'nowrap',
    fontSize: `${(3.2 * theme.refFontSizePercent) / 100}cqh`,
    fontFamily: theme.fontFamily,
    fontWeight: 500,
    color: theme.textColor,
    opacity: 0.72,
    textShadow: theme.textShadow ?? 'none',
  };
  const shift: string[] = [];
  if (h === 'left') style.left = '4.5%';
  else if (h === 'center') {
    style.left = '50%';
    shift.push('translateX(-50%)');
  } else style.right = '4.5%';
  if (v === 'top') style.top = '4.5%';
  else if (v === 'center') {
    style.top = '50%';
    shift.push('translateY(-50%)');
  } else style.bottom = '9%';
  if (shift.length) style.transform = shift.join(' ');
  return style;
}

export function cornerTextStyle(theme: RenderTheme, side: 'left' | 'right'): CSSProperties {
  return {
    position: 'absolute',
    zIndex: 20,
    whiteSpace: 'nowrap',
    fontSize: '2.2cqh',
    fontFamily: theme.fontFamily,
    fontWeight: 400,
    color: theme.textColor,
    opacity: 0.6,
    textShadow: theme.textShadow ?? 'none',
    bottom: '2%',
    [side]: '1.5%',
  };
}

// Whether the clock must move inward to keep clear of the live slide's own corner texts.
export function clockAvoids(clock: ClockConfig, liveSlide: Slide | null | undefined): boolean {
  if (!liveSlide) return false;
  const theme = liveSlide.theme ?? DEFAULT_RENDER_THEME;
  if (liveSlide.reference && theme.refPosition === clock.position) return true;
  if (clock.position === 'bottom-right' && liveSlide.bottomRightText) return true;
  if (clock.position === 'bottom-left' && liveSlide.bottomLeftText) return true;
  return false;
}

export function clockStyle(clock: ClockConfig, liveSlide: Slide | null | undefined): CSSProperties {
  const moved = clockAvoids(clock, liveSlide);
  const { v, h } = splitPosition(clock.position);
  const style: CSSProperties = {
    position: 'absolute',
    zIndex: 20,
    whiteSpace: 'nowrap',
    fontSize: '3.2cqh',
    fontFamily: 'Inter, system-ui, sans-serif',
    fontWeight: 500,
    color: '#FFFFFF',
    opacity: 0.72,
    textShadow: '0 2px 12px rgba(0,0,0,0.9)',
  };
  if (h === 'left') style.left = '4.5%';
  else style.right = '4.5%';
  if (v === 'top') style.top = moved ? '11%' : '4.5%';
  else style.bottom = moved ? '16%' : '9%';
  return style;
}
