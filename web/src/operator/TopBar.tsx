import { memo, useEffect, useState } from 'react';
import { Monitor, Play, Settings, Timer } from 'lucide-react';
import type { LiveState } from '../shared/types';
import { errorText } from '../shared/errorText';
import { useApi } from '../shared/useApi';
import { AnnouncementButton } from './announcements/AnnouncementButton';
import { TopBarButton } from './TopBarButton';
import { LIVE_ACTIONS, type LiveAction, type LiveContext } from './shortcuts';
import { toast } from './toast';
import logoUrl from './logo.png';

export interface TopBarProps {
  state: LiveState | null;
  // What the live actions act with: the keys' actions are the buttons' too.
  live: LiveContext;
  connected: boolean;
  stageEnabled: boolean;
  onOpenSettings: () => void;
  onOpenCountdown: () => void;
}

// Whether the stage window is open and whether a second display exists; null until known.
function useStageWindow() {
  const [open, setOpen] = useState<boolean | null>(null);
  const [multipleDisplays, setMultipleDisplays] = useState<boolean | null>(null);
  const api = useApi();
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

// The announcement menu and its editor draw only when the banner changes.
const Announcement = memo(AnnouncementButton);

const TOGGLES: Array<[LiveAction, string]> = [
  [LIVE_ACTIONS.logo, 'Logo'],
  [LIVE_ACTIONS.blank, 'Black'],
  [LIVE_ACTIONS.clear, 'Clear'],
];

export function TopBar({ state, live, connected, stageEnabled, onOpenSettings, onOpenCountdown }: TopBarProps) {
  const api = useApi();
  const stage = useStageWindow();
  const mode = state?.outputMode ?? 'clear';
  const toggleStage = () => {
    api.toggleStageWindow().catch((e: unknown) => toast.error(errorText(e, 'Could not toggle the stage display')));
  };
  return (
    <header className="op-topbar">
      <img className="op-logo" src={logoUrl} alt="Cantoradiant" />
      <button
        type="button"
        className="op-go-live"
        title={LIVE_ACTIONS.next.title}
        onClick={() => LIVE_ACTIONS.next.perform(live)}
      >
        <Play size={16} aria-hidden />
        Go Live
      </button>
      <Announcement banner={state?.banner ?? null} />
      {TOGGLES.map(([action, label]) => (
        <TopBarButton key={label} active={mode === action.mode} title={action.title ?? label} onClick={() => action.perform(live)}>
          {label}
        </TopBarButton>
      ))}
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
