import { useEffect } from 'react';
import { connectLive } from '../../src/shared/liveClient';
import { useLiveStore, type LiveStore } from '../../src/shared/liveStore';
import { readout } from '../../src/shared/readout';
import { formatClock } from '../../src/shared/render/ClockOverlay';
import { countdownParts } from '../../src/shared/render/countdown';
import { useCountdownRemaining } from '../../src/shared/render/useCountdownRemaining';
import { useFitText } from '../../src/shared/render/useFitText';
import { useNow } from '../../src/shared/render/useNow';
import type { CountdownState } from '../../src/shared/types';
import { FullscreenButton } from './FullscreenButton';
import { liveUrl } from './liveUrl';

function CountdownChip({ countdown }: { countdown: CountdownState }) {
  const remaining = useCountdownRemaining(countdown.targetAt);
  const { finished, text } = countdownParts(remaining, countdown.config.durationSeconds);
  return <span className={`cd ${finished ? 'cd-done' : 'cd-run'}`}>⏱ {text}</span>;
}

function Clock() {
  return <span className="clock">{formatClock(useNow(1000))}</span>;
}

function SlideLines({ label, text, position }: { label: string | null; text: string; position: string }) {
  const fitRef = useFitText<HTMLDivElement>([text], 46);
  return (
    <div className="slide">
      {label && <span className="slide-label">{label}</span>}
      <div className="slide-fit">
        <div ref={fitRef} className="slide-lines">
          {text}
        </div>
      </div>
      <div className="slide-count">{position}</div>
    </div>
  );
}

export function PhonePage({ store }: { store: LiveStore }) {
  useEffect(() => connectLive(store, 'stage', liveUrl(window.location)), [store]);
  const state = useLiveStore(store, 'state');
  const connected = useLiveStore(store, 'connected');
  const r = readout(state);

  const header = (
    <header className="hdr">
      <div className="hdr-left">
        <span className="hdr-title">STAGE</span>
        <span className={`dot ${connected ? 'dot-on' : 'dot-off'}`} title={connected ? 'Connected' : 'Connecting…'} />
      </div>
      <div className="hdr-right">
        {state?.countdown && <CountdownChip countdown={state.countdown} />}
        <Clock />
        <FullscreenButton />
      </div>
    </header>
  );

  if (r.kind !== 'live') {
    const [title, sub] = r.kind === 'waiting' ? ['Connecting…', 'Waiting for the live display'] : [r.message, 'Message from the operator'];
    return (
      <div className="phone">
        {header}
        <div className="full-msg">
          <div className="full-title">{title}</div>
          <div className="full-sub">{sub}</div>
        </div>
      </div>
    );
  }

  return (
    <div className="phone">
      {header}
      <main className="body">
        <div className="col-left">
          <section className="card now">
            <div className="sec-label">ON SCREEN</div>
            <div className="now-inner">
              {r.modeNote ? (
                <>
                  <div className="mode-title">{r.modeNote.title}</div>
                  <div className="mode-sub">{r.modeNote.sub}</div>
                </>
              ) : r.slide ? (
                <SlideLines {...r.slide} />
              ) : (
                <div className="nothing">Nothing live</div>
              )}
            </div>
          </section>
          {r.notes && (
            <section className="card notes">
              <div className="sec-label">NOTES (never projected)</div>
              <div className="notes-text">{r.notes}</div>
            </section>
          )}
        </div>
        <div className="col-right">
          {r.next && (
            <section className="card next">
              <div className="sec-label">NEXT</div>
              <div className={r.next.end ? 'next-end' : 'next-text'}>{r.next.text}</div>
            </section>
          )}
          <section className="card sched">
            <div className="sec-label">SCHEDULE</div>
            {r.schedule.length === 0 ? (
              <div className="sched-empty">The schedule is empty</div>
            ) : (
              <ul className="sched-list">
                {r.schedule.map((row) => (
                  <li key={row.number} className={row.live ? 'sched-item sched-live' : 'sched-item'}>
                    <span className="sched-num">{row.number}</span>
                    <span className="sched-icon">{row.icon}</span>
                    <span className="sched-title">{row.title}</span>
                    {row.live && <span className="sched-badge">LIVE</span>}
                  </li>
                ))}
              </ul>
            )}
          </section>
        </div>
      </main>
    </div>
  );
}
