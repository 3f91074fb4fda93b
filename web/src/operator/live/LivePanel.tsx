import { Megaphone } from 'lucide-react';
import type { LiveState } from '../../shared/types';
import { CountdownStatusCard } from './CountdownStatusCard';
import { isSlideMode, liveStatus, shownSlides } from './liveModel';
import { LiveMirror } from './LiveMirror';
import { PhoneConnectCard } from './PhoneConnectCard';
import { StageSummaryCard } from './StageSummaryCard';
import './live.css';

export interface LivePanelProps {
  state: LiveState | null;
  stageLayout: boolean;
}

// The right-hand column: what the projector shows, what comes next, and the status cards.
export function LivePanel({ state, stageLayout }: LivePanelProps) {
  const { shown, next } = shownSlides(state);
  const banner = state?.banner ?? null;
  return (
    <section className="lv-live" data-cr-panel="live">
      <header className="lv-live-header">
        <span className={`lv-live-badge${isSlideMode(state) ? ' lv-on-air' : ''}`}>LIVE</span>
        <span className="lv-live-status">{liveStatus(state)}</span>
      </header>
      <div className="lv-live-body">
        <LiveMirror state={state} shown={shown} />
        {shown?.notes && (
          <div className="lv-notes" data-cr-notes="">
            <div className="lv-label">
              SPEAKER NOTES <span className="lv-label-aside">(never projected)</span>
            </div>
            <div className="lv-notes-text">{shown.notes}</div>
          </div>
        )}
        <div className="lv-next" data-cr-next="">
          <div className="lv-label">NEXT UP</div>
          {next ? <div className="lv-next-text">{next.lines.join('\n')}</div> : <div className="lv-dim">(last slide)</div>}
        </div>
        <div className="lv-grow" />
        <PhoneConnectCard />
        <StageSummaryCard state={state} stageLayout={stageLayout} />
        {banner && (
          <div className="lv-line" data-cr-banner-line="">
            <span className="lv-dot lv-dot-ok" aria-hidden />
            <Megaphone size={15} aria-hidden />
            <span>
              <b>{banner.title}</b>
              {` banner active (${banner.config?.position})`}
            </span>
          </div>
        )}
        {state?.countdown && <CountdownStatusCard countdown={state.countdown} onScreen={state.outputMode === 'countdown'} />}
        <div className="lv-keys">Space / → next · ← previous · L logo · B black · C or Esc clear</div>
      </div>
    </section>
  );
}
