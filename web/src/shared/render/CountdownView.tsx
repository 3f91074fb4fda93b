import type { CSSProperties } from 'react';
import type { CountdownState } from '../types';
import { countdownParts } from './countdown';
import { useCountdownRemaining } from './useCountdownRemaining';

const SHADOW = '0 2px 12px rgba(0,0,0,0.6)';
const CIRCUMFERENCE = 2 * Math.PI * 46;

export function CountdownView({ countdown }: { countdown: CountdownState }) {
  const { config } = countdown;
  const remaining = useCountdownRemaining(countdown.targetAt);
  const { finished, text, progress } = countdownParts(remaining, config.durationSeconds);
  const column: CSSProperties = {
    position: 'absolute',
    inset: 0,
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'center',
    justifyContent: 'center',
    gap: '2cqh',
    color: config.textColor,
  };
  const block: CSSProperties = {
    display: 'grid',
    placeItems: 'center',
    animation: finished ? 'cr-countdown-pulse 1.4s ease-in-out infinite' : undefined,
  };
  const digits: CSSProperties = {
    gridArea: '1 / 1',
    fontWeight: 700,
    fontVariantNumeric: 'tabular-nums',
    fontSize: '16cqh',
    textShadow: '0 4px 24px rgba(0,0,0,0.7)',
    lineHeight: 1,
    display: 'flex',
  };
  return (
    <div style={column} data-cr-countdown="">
      {!finished && config.label && (
        <div style={{ fontSize: '3.4cqh', fontWeight: 500, opacity: 0.85, textShadow: SHADOW }}>{config.label}</div>
      )}
      <div style={block} data-cr-countdown-block="" data-finished={finished ? 'true' : 'false'}>
        {config.showProgressRing && (
          <svg
            viewBox="0 0 100 100"
            data-cr-ring=""
            style={{ gridArea: '1 / 1', width: '34cqh', height: '34cqh', transform: 'rotate(-90deg)' }}
          >
            <circle cx="50" cy="50" r="46" fill="none" stroke={config.textColor} strokeOpacity={0.2} strokeWidth={4} />
            <circle
              cx="50"
              cy="50"
              r="46"
              fill="none"
              stroke={config.textColor}
              strokeWidth={4}
              strokeLinecap="round"
              strokeDasharray={`${CIRCUMFERENCE} ${CIRCUMFERENCE}`}
              strokeDashoffset={CIRCUMFERENCE * (1 - progress)}
              style={{ transition: 'stroke-dashoffset 0.9s linear' }}
              data-cr-progress=""
            />
          </svg>
        )}
        <div style={digits} data-cr-digits={text}>
          {[...text].map((ch, i) => (
            <span
              key={`${i}:${ch}`}
              style={{ animation: 'cr-digit-in 0.25s ease-out', opacity: ch === ':' ? 0.7 : undefined }}
            >
              {ch}
            </span>
          ))}
        </div>
      </div>
      {finished && config.finishedMessage && (
        <div style={{ fontSize: '4cqh', fontWeight: 600, textShadow: SHADOW }}>{config.finishedMessage}</div>
      )}
    </div>
  );
}
