import { useCallback, useLayoutEffect, useMemo, useState } from 'react';
import { useLiveStore, type LiveStore } from '../shared/globals';
import { waitForState } from '../shared/liveStore';
import { useInvalidate, useQuery } from '../shared/query/useQuery';
import type { Api } from '../shared/facade';
import { useApi } from '../shared/useApi';
import type { LiveState, ScheduleItemView } from '../shared/types';
import { applyAppearance } from './appearance';
import { initialSettings } from './settings';
import { createShellActions } from './shellActions';
import { shortcutFor, toggledMode, type ToggleMode } from './shortcuts';
import { toast } from './toast';
import type { Theme } from './types';
import { TopBar } from './TopBar';
import { ResourceRail } from './ResourceRail';
import { ToastStack } from './ToastStack';
import { PanelBoundary } from './PanelBoundary';
import { SchedulePanel } from './live/SchedulePanel';
import { SlidesGrid } from './live/SlidesGrid';
import { LivePanel } from './live/LivePanel';
import { SongEditor } from './song/SongEditor';
import { SermonEditor } from './sermons/SermonEditor';
import { SettingsDialog } from './settings/SettingsDialog';
import { CountdownDialog } from './countdown/CountdownDialog';

const ignore = () => {};

function toggle(api: Api, state: LiveState | null, mode: ToggleMode) {
  api.setOutputMode(toggledMode(state, mode)).catch(ignore);
}

const NO_THEMES: Theme[] = [];

// `store` is attached to the live channel; the page's first queries, sent before the
// first render, are in the query store where their answers have arrived.
export function OperatorApp({ store }: { store: LiveStore }) {
  const api = useApi();
  const state = useLiveStore(store, 'state');
  const connected = useLiveStore(store, 'connected');
  const invalidate = useInvalidate();

  const themes = useQuery('listThemes', []).data ?? NO_THEMES;
  const settings = useQuery('getSettings', []).data ?? initialSettings;
  const [songEditor, setSongEditor] = useState<{ songId: string | null } | null>(null);
  const [sermonEditor, setSermonEditor] = useState<{ presentationId: string | null; folderId: string | null } | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [countdownOpen, setCountdownOpen] = useState(false);
  const [scriptureFocusSignal, setScriptureFocusSignal] = useState(0);
  const [sermonRefreshSignal, setSermonRefreshSignal] = useState(0);

  // Before the frame is painted, so that no frame shows the previous appearance.
  useLayoutEffect(() => applyAppearance(settings), [settings]);

  // Re-registered at the commit of each live state, so a toggle decides from the latest one.
  useLayoutEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const shortcut = shortcutFor(e);
      if (!shortcut) return;
      if (shortcut.preventDefault) e.preventDefault();
      const a = shortcut.action;
      if (a.kind === 'scriptureFocus') setScriptureFocusSignal((n) => n + 1);
      else if (a.kind === 'next') api.nextSlide().catch(ignore);
      else if (a.kind === 'prev') api.prevSlide().catch(ignore);
      else if (a.kind === 'toggle') toggle(api, state, a.mode);
      else api.setOutputMode('clear').catch(ignore);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [api, state]);

  const actions = useMemo(
    () => createShellActions(api, () => store.get().state, toast, (test, ms) => waitForState(store, test, ms)),
    [api, store],
  );

  const closeSongEditor = useCallback(() => setSongEditor(null), []);
  // The list reloads with the search box's text; the live state comes by the live channel.
  const songSaved = useCallback(() => {
    setSongEditor(null);
    invalidate('listSongs');
  }, [invalidate]);
  const closeSermonEditor = useCallback(() => setSermonEditor(null), []);
  const sermonSaved = useCallback(() => {
    setSermonEditor(null);
    setSermonRefreshSignal((n) => n + 1);
  }, []);
  const onEditPresentation = useCallback((item: ScheduleItemView) => {
    if (item.type === 'sermon') setSermonEditor({ presentationId: item.presentationId ?? null, folderId: null });
  }, []);
  const closeSettings = useCallback(() => setSettingsOpen(false), []);
  const closeCountdown = useCallback(() => setCountdownOpen(false), []);

  return (
    <div className="op-app">
      <TopBar
        state={state}
        connected={connected}
        onToggle={(s, mode) => toggle(api, s, mode)}
        stageEnabled={settings.stageEnabled}
        onOpenSettings={() => setSettingsOpen(true)}
        onOpenCountdown={() => setCountdownOpen(true)}
      />
      <div className="op-main">
        <ResourceRail
          settings={settings}
          logoUrl={state?.logoUrl ?? null}
          onNewSong={() => setSongEditor({ songId: null })}
          onEditSong={(id) => setSongEditor({ songId: id })}
          onAddToSchedule={actions.onAddToSchedule}
          onAddScripture={actions.onAddScripture}
          onAddScriptureAndGoLive={actions.onAddScriptureAndGoLive}
          onAddSermonToSchedule={actions.onAddSermonToSchedule}
          onAddMediaToSchedule={actions.onAddMediaToSchedule}
          onEditSermon={(presentationId, folderId) => setSermonEditor({ presentationId, folderId })}
          scriptureFocusSignal={scriptureFocusSignal}
          sermonRefreshSignal={sermonRefreshSignal}
        />
        <div className="op-middle">
          <div className="op-schedule-area">
            <PanelBoundary name="Schedule">
              <SchedulePanel state={state} confirmBeforeDelete={settings.confirmBeforeDelete} onEditPresentation={onEditPresentation} />
            </PanelBoundary>
          </div>
          <div className="op-slides-area">
            <PanelBoundary name="Slides">
              <SlidesGrid state={state} />
            </PanelBoundary>
          </div>
        </div>
        <div className="op-live-area">
          <PanelBoundary name="Live panel">
            <LivePanel state={state} stageLayout={settings.stageLayout} />
          </PanelBoundary>
        </div>
      </div>
      {songEditor && (
        <PanelBoundary name="Song editor" onClose={closeSongEditor}>
        <SongEditor
          songId={songEditor.songId}
          themes={themes}
          defaultLinesPerSlide={settings.defaultLinesPerSlide}
          confirmBeforeDelete={settings.confirmBeforeDelete}
          onClose={closeSongEditor}
          onSaved={songSaved}
        />
        </PanelBoundary>
      )}
      {sermonEditor && (
        <PanelBoundary name="Sermon editor" onClose={closeSermonEditor}>
        <SermonEditor
          presentationId={sermonEditor.presentationId}
          folderId={sermonEditor.folderId}
          themes={themes}
          onClose={closeSermonEditor}
          onSaved={sermonSaved}
        />
        </PanelBoundary>
      )}
      {settingsOpen && (
        <PanelBoundary name="Settings" onClose={closeSettings}>
          <SettingsDialog settings={settings} onClose={closeSettings} />
        </PanelBoundary>
      )}
      {countdownOpen && (
        <PanelBoundary name="Countdown" onClose={closeCountdown}>
          <CountdownDialog active={state?.outputMode === 'countdown'} onClose={closeCountdown} />
        </PanelBoundary>
      )}
      <ToastStack />
    </div>
  );
}
