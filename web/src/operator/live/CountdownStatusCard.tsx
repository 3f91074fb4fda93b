import { Timer } from 'lucide-react';
import { useRemainingMs } from '../../shared/render/useCountdownRemaining';
import type { CountdownState } from '../../shared/types';
import { useApi } from '../../shared/useApi';
import { failToast } from './failToast';
import { countdownLine } from './liveModel';

// The running countdown: its time left, and the way to show or stop it.
export function CountdownStatusCard({ countdown, onScreen }: { countdown: CountdownState; onScreen: boolean }) {
  const api = useApi();
  const remaining = useRemainingMs(countdown.targetAt);
  return (
    <div className="lv-line lv-countdown" data-cr-countdown-card="">
      <span className={`lv-dot${onScreen ? ' lv-dot-ok' : ''}`} aria-hidden />
      <Timer size={15} aria-hidden />
      <span className="lv-countdown-text">{countdownLine(remaining, onScreen)}</span>
      {!onScreen && (
        <button type="button" className="lv-small-button" onClick={() => api.resumeCountdown().catch(failToast('Could not bring the countdown back on screen'))}>
          Show
        </button>
      )}
      <button type="button" className="lv-small-button" onClick={() => api.stopCountdown().catch(failToast('Could not stop the countdown'))}>
        Stop
      </button>
    </div>
  );
}
