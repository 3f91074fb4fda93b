import { useCallback, useEffect, useLayoutEffect, useMemo, useState } from 'react';
import { createLiveStore, useLiveSocket, useLiveStore } from '../shared/globals';
import { waitForState } from '../shared/liveStore';
import { useFirstPaintReport } from '../shared/firstPaint';
import type { LiveState, ScheduleItemView } from '../shared/types';
import { applyAppearance } from './appearance';
import { initialSettings, type AppSettings } from './settings';
import { createShellActions } from './shellActions';
import { shortcutFor, toggledMode } from './shortcuts';
import { toast } from './toast';
import type { SongSummary, Theme } from './types';
import { TopBar } from './TopBar';
import { ResourceRail } from './ResourceRail';
import { ToastStack } from './ToastStack';
import { PanelBoundary } from './PanelBoundary';
import { SchedulePanel } from './panels/SchedulePanel';
import { SlidesGrid } from './panels/SlidesGrid';
import { LivePanel } from './panels/LivePanel';
import { SongEditor } from './panels/SongEditor';
import { SermonEditor } from './panels/SermonEditor';
import { SettingsDialog } from './panels/SettingsDialog';
import { CountdownDialog } from './panels/CountdownDialog';

const ignore = () => {};

function onToggle(state: LiveState | null, mode: string) {
  window.api.setOutputMode(toggledMode(state, mode)).catch(ignore);
}

const asList = <T,>(v: unknown): T[] => (Array.isArray(v) ? (v as T[]) : []);

export function OperatorApp() {
  const [store] = useState(createLiveStore);
  useLiveSocket(store, 'control');
  const state = useLiveStore(store, 'state');
  const connected = useLiveStore(store, 'connected');

  const [songs, setSongs] = useState<SongSummary[]>([]);
  useFirstPaintReport('operator', songs);
  const [themes, setThemes] = useState<Theme[]>([]);
  const [settings, setSettings] = useState<AppSettings>(initialSettings);
  const [songEditor, setSongEditor] = useState<{ songId: string | null } | null>(null);
  const [sermonEditor, setSermonEditor] = useState<{ presentationId: string | null; folderId: string | null } | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [countdownOpen, setCountdownOpen] = useState(false);
  const [scriptureFocusSignal, setScriptureFocusSignal] = useState(0);
  const [sermonRefreshSignal, setSermonRefreshSignal] = useState(0);

  const loadSongs = useCallback((q?: string) => {
    window.api.listSongs(q).then((l: unknown) => setSongs(asList<SongSummary>(l)), ignore);
  }, []);
  // The reloads answer whether they worked, so a dialog that changed something can
  // wait for them and report a failure.
  const reloadThemes = useCallback(async () => {
    setThemes(asList<Theme>(await window.api.listThemes()));
  }, []);
  const reloadSettings = useCallback(async () => {
    const s: unknown = await window.api.getSettings();
    if (s && typeof s === 'object') setSettings(s as AppSettings);
  }, []);

  useEffect(() => {
    loadSongs();
    reloadThemes().catch(ignore);
    reloadSettings().catch(ignore);
  }, [loadSongs, reloadThemes, reloadSettings]);

  useEffect(() => applyAppearance(settings), [settings]);

  // Re-registered at the commit of each live state, so a toggle decides from the latest one.
  useLayoutEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const shortcut = shortcutFor(e);
      if (!shortcut) return;
      if (shortcut.preventDefault) e.preventDefault();
      const a = shortcut.action;
      if (a.kind === 'scriptureFocus') setScriptureFocusSignal((n) => n + 1);
      else if (a.kind === 'next') window.api.nextSlide().catch(ignore);
      else if (a.kind === 'prev') window.api.prevSlide().catch(ignore);
      else if (a.kind === 'toggle') onToggle(state, a.mode);
      else window.api.setOutputMode('clear').catch(ignore);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [state]);

  const actions = useMemo(
    () => createShellActions(window.api, () => store.get().state, toast, (test, ms) => waitForState(store, test, ms)),
    [store],
  );

  const closeSongEditor = useCallback(() => setSongEditor(null), []);
  const songSaved = useCallback(() => {
    setSongEditor(null);
    loadSongs();
  }, [loadSongs]);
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
        onToggle={onToggle}
        stageEnabled={settings.stageEnabled}
        onOpenSettings={() => setSettingsOpen(true)}
        onOpenCountdown={() => setCountdownOpen(true)}
      />
      <div className="op-main">
        <ResourceRail
          songs={songs}
          themes={themes}
          settings={settings}
          logoUrl={state?.logoUrl ?? null}
          onSearch={loadSongs}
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
          onThemesChanged={reloadThemes}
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
          <SettingsDialog settings={settings} onSettingsChanged={reloadSettings} onClose={closeSettings} />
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
