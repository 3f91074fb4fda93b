import type { LiveState } from '../../shared/types';
import { stageSummary } from './liveModel';

// What the stage page shows, in brief.
export function StageSummaryCard({ state, stageLayout }: { state: LiveState | null; stageLayout: boolean }) {
  if (!stageLayout) return <div className="lv-line lv-dim" data-cr-stage-card="">Stage view — mirroring the projector</div>;
  const s = stageSummary(state);
  return (
    <div className="lv-stage-card" data-cr-stage-card="">
      <div className="lv-stage-top">
        <span className="lv-stage-title">STAGE VIEW</span>
        {s.liveTitle !== null && <span className="lv-stage-badge">LIVE · {s.liveTitle}</span>}
      </div>
      <div className="lv-stage-headline">{s.headline}</div>
      {s.next !== null && <div className="lv-stage-next">Next: {s.next}</div>}
      {s.notes !== null && (
        <div className="lv-stage-notes" title={s.notes}>
          Notes: {s.notes}
        </div>
      )}
    </div>
  );
}
