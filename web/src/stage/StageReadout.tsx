import type { CSSProperties } from 'react';
import { formatClock } from '../shared/render/ClockOverlay';
import { countdownParts } from '../shared/render/countdown';
import { useCountdownRemaining } from '../shared/render/useCountdownRemaining';
import { useFitText } from '../shared/render/useFitText';
import { useNow } from '../shared/render/useNow';
import { readout } from '../shared/readout';
import type { CountdownState, LiveState } from '../shared/types';

const TEXT = '#E7EAF2';
const white = (a: number) => `rgba(255,255,255,${a})`;

const card = (background: string, extra: CSSProperties = {}): CSSProperties => ({
  borderRadius: '0.75rem',
  border: `1px solid ${white(0.1)}`,
  background,
  padding: '1rem',
  ...extra,
});

const sectionLabel = (color = white(0.3)): CSSProperties => ({
  fontSize: 11,
  fontWeight: 700,
  textTransform: 'uppercase',
  letterSpacing: '0.25em',
  color,
  marginBottom: 8,
});

function CountdownChip({ countdown }: { countdown: CountdownState }) {
  const remaining = useCountdownRemaining(countdown.targetAt);
  const { finished, text } = countdownParts(remaining, countdown.config.durationSeconds);
  return (
    <span
      data-stage-countdown={finished ? 'done' : 'running'}
      style={{
        fontWeight: 700,
        fontVariantNumeric: 'tabular-nums',
        fontSize: '1.125rem',
        borderRadius: 8,
        padding: '2px 10px',
        background: finished ? 'rgba(248,113,113,0.15)' : 'rgba(52,211,153,0.12)',
        color: finished ? '#F87171' : '#34D399',
      }}
    >
      ⏱ {text}
    </span>
  );
}

function Clock() {
  const now = useNow(1000);
  return (
    <span data-stage-clock="" style={{ fontWeight: 600, fontVariantNumeric: 'tabular-nums', fontSize: '1.125rem', color: white(0.8) }}>
      {formatClock(now)}
    </span>
  );
}

function FullMessage({ title, sub }: { title: string; sub: string }) {
  return (
    <div data-stage-full="" style={{ flex: 1, display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center', gap: 8, padding: 32, textAlign: 'center' }}>
      <div style={{ fontSize: '2.25rem', fontWeight: 900, color: white(0.7) }}>{title}</div>
      <div style={{ fontSize: '1rem', color: white(0.35) }}>{sub}</div>
    </div>
  );
}

function SlideReadout({ label, text, position }: { label: string | null; text: string; position: string }) {
  const fitRef = useFitText<HTMLDivElement>([text], 42);
  return (
    <div style={{ flex: 1, minHeight: 0, display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 10 }}>
      {label && (
        <span
          data-stage-label=""
          style={{ borderRadius: 999, padding: '4px 14px', fontSize: '0.875rem', fontWeight: 700, textTransform: 'uppercase', letterSpacing: '0.1em', background: 'rgba(96,165,250,0.15)', color: '#93C5FD' }}
        >
          {label}
        </span>
      )}
      <div style={{ flex: 1, minHeight: 0, width: '100%', overflow: 'hidden', display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
        <div
          ref={fitRef}
          data-stage-lines=""
          style={{ whiteSpace: 'pre-wrap', overflowWrap: 'break-word', maxWidth: '100%', textAlign: 'center', fontWeight: 700, color: '#fff', lineHeight: 1.25, fontSize: 16 }}
        >
          {text}
        </div>
      </div>
      <div data-stage-position="" style={{ fontSize: '0.875rem', fontWeight: 500, color: white(0.3) }}>
        {position}
      </div>
    </div>
  );
}

export function StageReadout({ state }: { state: LiveState | null }) {
  const r = readout(state);
  const page: CSSProperties = { height: '100%', display: 'flex', flexDirection: 'column', background: '#0B0E14', color: TEXT, overflow: 'hidden' };
  if (r.kind === 'waiting') {
    return (
      <div className="stage-root" style={page}>
        <FullMessage title="Waiting to connect…" sub="Starting the WS hub on port 4319" />
      </div>
    );
  }
  if (r.kind === 'message') {
    return (
      <div className="stage-root" style={page}>
        <FullMessage title={r.message} sub="Message from the operator" />
      </div>
    );
  }
  return (
    <div className="stage-root" style={page}>
      <header style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', padding: '0.75rem 1rem', background: white(0.03), borderBottom: `1px solid ${white(0.1)}` }}>
        <div style={{ display: 'flex', alignItems: 'center', gap: 10 }}>
          <span style={{ fontSize: 13, fontWeight: 700, letterSpacing: '0.3em', color: white(0.5) }}>STAGE</span>
          <span title="Connected" data-stage-dot="on" style={{ width: '0.5rem', height: '0.5rem', borderRadius: '50%', background: '#34D399', boxShadow: '0 0 8px #34D399' }} />
        </div>
        <div style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
          {state?.countdown && <CountdownChip countdown={state.countdown} />}
          <Clock />
        </div>
      </header>
      <div style={{ flex: 1, minHeight: 0, display: 'flex', gap: '1rem', padding: '1rem' }}>
        <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: '1rem' }}>
          <section data-stage-card="now" style={card(white(0.04), { flex: 1, minHeight: 0, padding: '1.5rem', display: 'flex', flexDirection: 'column' })}>
            <div style={sectionLabel()}>ON SCREEN</div>
            {r.modeNote ? (
              <div style={{ flex: 1, display: 'flex', flexDirection: 'column', alignItems: 'center', justifyContent: 'center' }}>
                <div style={{ fontSize: '3rem', fontWeight: 900, letterSpacing: '0.04em', color: white(0.85) }}>{r.modeNote.title}</div>
                <div style={{ fontSize: '1rem', color: white(0.4), marginTop: 8 }}>{r.modeNote.sub}</div>
              </div>
            ) : r.slide ? (
              <SlideReadout {...r.slide} />
            ) : (
              <div style={{ flex: 1, display: 'flex', alignItems: 'center', justifyContent: 'center', fontSize: '1.5rem', fontWeight: 600, color: white(0.35) }}>Nothing live</div>
            )}
          </section>
          {r.next && (
            <section data-stage-card="next" style={card(white(0.02))}>
              <div style={sectionLabel()}>NEXT</div>
              <div
                data-stage-next=""
                style={{ fontSize: '1.5rem', fontWeight: r.next.end ? 400 : 600, color: white(r.next.end ? 0.35 : 0.7), whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}
              >
                {r.next.text}
              </div>
            </section>
          )}
          {r.notes && (
            <section data-stage-card="notes" style={card('rgba(251,191,36,0.07)', { borderColor: 'rgba(251,191,36,0.25)' })}>
              <div style={sectionLabel('#FCD34D')}>NOTES (never projected)</div>
              <div style={{ fontSize: '1.125rem', lineHeight: 1.375, color: 'rgba(254,243,199,0.9)', whiteSpace: 'pre-wrap', maxHeight: '18vh', overflowY: 'auto' }}>{r.notes}</div>
            </section>
          )}
        </div>
        <section data-stage-card="schedule" style={card(white(0.02), { width: 340, flexShrink: 0, overflowY: 'auto' })}>
          <div style={sectionLabel()}>SCHEDULE</div>
          {r.schedule.length === 0 ? (
            <div style={{ fontSize: 14, color: white(0.35) }}>The schedule is empty</div>
          ) : (
            <ol style={{ listStyle: 'none', margin: 0, padding: 0, display: 'flex', flexDirection: 'column', gap: 4 }}>
              {r.schedule.map((row) => (
                <li
                  key={row.number}
                  data-stage-row={row.live ? 'live' : ''}
                  style={{ display: 'flex', alignItems: 'center', gap: 10, fontSize: 15, borderRadius: 8, padding: '8px 10px', background: row.live ? 'rgba(52,211,153,0.12)' : 'transparent', color: row.live ? TEXT : 'rgba(231,234,242,0.55)' }}
                >
                  <span style={{ fontSize: '0.75rem', opacity: 0.6, width: 20, textAlign: 'center', fontVariantNumeric: 'tabular-nums' }}>{row.number}</span>
                  <span>{row.icon}</span>
                  <span style={{ flex: 1, minWidth: 0, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>{row.title}</span>
                  {row.live && <span style={{ fontSize: 11, fontWeight: 700, borderRadius: 6, padding: '2px 8px', background: '#34D399', color: '#06281C' }}>LIVE</span>}
                </li>
              ))}
            </ol>
          )}
        </section>
      </div>
    </div>
  );
}
