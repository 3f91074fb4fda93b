import { useCallback, useEffect, useLayoutEffect, useMemo, useState } from 'react';
import { useLiveStore, type LiveStore } from '../shared/globals';
import { waitForState } from '../shared/liveStore';
import { useFirstPaintReport } from '../shared/firstPaint';
import type { LiveState, ScheduleItemView } from '../shared/types';
import { applyAppearance } from './appearance';
import { initialSettings, type AppSettings } from './settings';
import { createShellActions } from './shellActions';
import { shortcutFor, toggledMode } from './shortcuts';
import type { StartupQueries } from './startupQueries';
import { toast } from './toast';
import type { SongSummary, Theme } from './types';
import { TopBar } from './TopBar';
import { ResourceRail } from './ResourceRail';
import { ToastStack } from './ToastStack';
import { PanelBoundary } from './PanelBoundary';
import { SchedulePanel } from './live/SchedulePanel';
import { SlidesGrid } from './live/SlidesGrid';
import { LivePanel } from './live/LivePanel';
import { lazyPanel, prefetchPanelsAfterFirstFrame } from './lazyPanel';

const SongEditor = lazyPanel(() => import('./song/SongEditor').then((m) => m.SongEditor));
const SermonEditor = lazyPanel(() => import('./sermons/SermonEditor').then((m) => m.SermonEditor));
const SettingsDialog = lazyPanel(() => import('./settings/SettingsDialog').then((m) => m.SettingsDialog));
const CountdownDialog = lazyPanel(() => import('./countdown/CountdownDialog').then((m) => m.CountdownDialog));

const ignore = () => {};

function onToggle(state: LiveState | null, mode: string) {
  window.api.setOutputMode(toggledMode(state, mode)).catch(ignore);
}

const asList = <T,>(v: unknown): T[] => (Array.isArray(v) ? (v as T[]) : []);
const asSettings = (v: unknown): AppSettings | null => (v && typeof v === 'object' ? (v as AppSettings) : null);

// The lists before their first answer (an answer is always another array).
const NO_SONGS: SongSummary[] = [];
const NO_THEMES: Theme[] = [];

// `store` is attached to the live channel; `startup` holds the first queries, sent
// before the first render (their answers, where they have arrived, are the first state).
export function OperatorApp({ store, startup }: { store: LiveStore; startup: StartupQueries }) {
  const state = useLiveStore(store, 'state');
  const connected = useLiveStore(store, 'connected');

  const early = startup.answers;
  const [songs, setSongs] = useState<SongSummary[]>(() => ('songs' in early ? asList(early.songs) : NO_SONGS));
  useFirstPaintReport('operator', songs, NO_SONGS);
  const [themes, setThemes] = useState<Theme[]>(() => ('themes' in early ? asList(early.themes) : NO_THEMES));
  const [settings, setSettings] = useState<AppSettings>(() => asSettings(early.settings) ?? initialSettings);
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
    const s = asSettings(await window.api.getSettings());
    if (s) setSettings(s);
  }, []);

  // Startup answers that arrived after the first render; a list or settings that a
  // later request has set already are kept.
  useEffect(() => {
    startup.songs.then((l) => setSongs((cur) => (cur === NO_SONGS ? asList<SongSummary>(l) : cur)), ignore);
    startup.themes.then((l) => setThemes((cur) => (cur === NO_THEMES ? asList<Theme>(l) : cur)), ignore);
    startup.settings.then((v) => setSettings((cur) => (cur === initialSettings ? asSettings(v) ?? cur : cur)), ignore);
  }, [startup]);

  useEffect(prefetchPanelsAfterFirstFrame, []);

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
