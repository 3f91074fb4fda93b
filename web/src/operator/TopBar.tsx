import { useEffect, useState } from 'react';
import { Monitor, Play, Settings, Timer } from 'lucide-react';
import type { LiveState } from '../shared/types';
import { errorText } from '../shared/errorText';
import { useApi } from '../shared/useApi';
import { AnnouncementButton } from './announcements/AnnouncementButton';
import { TopBarButton } from './TopBarButton';
import type { ToggleMode } from './shortcuts';
import { toast } from './toast';
import logoUrl from './logo.png';

export interface TopBarProps {
  state: LiveState | null;
  connected: boolean;
  onToggle: (state: LiveState | null, mode: ToggleMode) => void;
  stageEnabled: boolean;
  onOpenSettings: () => void;
  onOpenCountdown: () => void;
}

// Whether the stage window is open and whether a second display exists; null until known.
function useStageWindow() {
  const api = useApi();
  const [open, setOpen] = useState<boolean | null>(null);
  const [multipleDisplays, setMultipleDisplays] = useState<boolean | null>(null);
  useEffect(() => {
    let live = true;
    api.getStageWindowOpen().then(
      (v) => live && setOpen(v),
      () => {},
    );
    api.listDisplays().then(
      (list) => live && setMultipleDisplays(list.length > 1),
      () => {},
    );
    const stop = api.onStageWindowOpen(setOpen);
    return () => {
      live = false;
      stop();
    };
  }, [api]);
  return { open: open === true, multipleDisplays: multipleDisplays === true };
}

export function TopBar({ state, connected, onToggle, stageEnabled, onOpenSettings, onOpenCountdown }: TopBarProps) {
  const api = useApi();
  const stage = useStageWindow();
  const mode = state?.outputMode ?? 'clear';
  const toggle = (m: ToggleMode) => onToggle(state, m);
  const toggleStage = () => {
    api.toggleStageWindow().catch((e: unknown) => toast.error(errorText(e, 'Could not toggle the stage display')));
  };
  return (
    <header className="op-topbar">
      <img className="op-logo" src={logoUrl} alt="Cantoradiant" />
      <button
        type="button"
        className="op-go-live"
        title="Go Live (advance with Space)"
        onClick={() => api.nextSlide().catch(() => {})}
      >
        <Play size={16} aria-hidden />
        Go Live
      </button>
      <AnnouncementButton banner={state?.banner ?? null} />
      <TopBarButton active={mode === 'logo'} title="Logo (L / F1) — click again to go back to Live" onClick={() => toggle('logo')}>
        Logo
      </TopBarButton>
      <TopBarButton active={mode === 'blank'} title="Black (B / F2) — click again to go back to Live" onClick={() => toggle('blank')}>
        Black
      </TopBarButton>
      <TopBarButton active={mode === 'clear'} title="Clear (Esc) — click again to go back to Live" onClick={() => toggle('clear')}>
        Clear
      </TopBarButton>
      <TopBarButton
        icon={<Timer size={16} aria-hidden />}
        active={mode === 'countdown'}
        title="Countdown Timer — a big on-screen timer to keep the service on schedule"
        onClick={onOpenCountdown}
      >
        Countdown
      </TopBarButton>
      {stageEnabled && stage.multipleDisplays && (
        <TopBarButton
          icon={<Monitor size={16} aria-hidden />}
          active={stage.open}
          title="Stage display — the team's readout of what's live (click to open or close)"
          onClick={toggleStage}
        >
          Stage
        </TopBarButton>
      )}
      <div className="op-flex-gap" />
      <span className="op-item-count">{state?.schedule.length ?? 0} items</span>
      <span className={`op-connection ${connected ? 'op-online' : 'op-offline'}`}>
        <span className="op-dot" aria-hidden />
        {connected ? 'Live server' : 'Offline'}
      </span>
      <button type="button" className="op-icon-button" title="Settings" aria-label="Settings" onClick={onOpenSettings}>
        <Settings size={18} aria-hidden />
      </button>
    </header>
  );
}
