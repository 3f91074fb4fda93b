import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { useLiveStore, type LiveStore } from '../shared/globals';
import { waitForState } from '../shared/liveStore';
import { useFirstPaintReport } from '../shared/firstPaint';
import { useApi } from '../shared/useApi';
import type { ScheduleItemView } from '../shared/types';
import { applyAppearance } from './appearance';
import { initialSettings, type AppSettings } from './settings';
import { createShellActions } from './shellActions';
import { actionForKey, type LiveContext } from './shortcuts';
import { createFocusRequest } from './focusRequest';
import { modalShown } from './common/modals';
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

// The lists before their first answer (an answer is always another array).
const NO_SONGS: SongSummary[] = [];
const NO_THEMES: Theme[] = [];

// `store` is attached to the live channel; `startup` holds the first queries, sent
// before the first render (their answers, where they have arrived, are the first state).
export function OperatorApp({ store, startup }: { store: LiveStore; startup: StartupQueries }) {
  const api = useApi();
  const state = useLiveStore(store, 'state');
  const connected = useLiveStore(store, 'connected');

  const early = startup.answers;
  const [songs, setSongs] = useState<SongSummary[]>(() => early.songs ?? NO_SONGS);
  useFirstPaintReport('operator', songs, NO_SONGS);
  const [themes, setThemes] = useState<Theme[]>(() => early.themes ?? NO_THEMES);
  const [settings, setSettings] = useState<AppSettings>(() => early.settings ?? initialSettings);
  // Each opening of an editor is numbered: the editor is mounted afresh for it (keyed
  // by the number), and a sermon click still waiting to open gives way to a later one.
  const openings = useRef(0);
  const [editorOpening, setEditorOpening] = useState(0);
  const nextOpening = useCallback(() => {
    setEditorOpening(++openings.current);
    return openings.current;
  }, []);
  const [songEditor, setSongEditor] = useState<{ songId: string | null; opening: number } | null>(null);
  const [sermonEditor, setSermonEditor] = useState<{ presentationId: string | null; folderId: string | null; opening: number } | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [countdownOpen, setCountdownOpen] = useState(false);
  const [scriptureFocus] = useState(createFocusRequest);

  const loadSongs = useCallback((q?: string) => {
    api.listSongs(q).then(setSongs, ignore);
  }, [api]);
  // The reloads answer whether they worked, so a dialog that changed something can
  // wait for them and report a failure.
  const reloadThemes = useCallback(async () => {
    setThemes(await api.listThemes());
  }, [api]);
  const reloadSettings = useCallback(async () => {
    setSettings(await api.getSettings());
  }, [api]);

  // Startup answers that arrived after the first render; a list or settings that a
  // later request has set already are kept.
  useEffect(() => {
    startup.songs.then((l) => setSongs((cur) => (cur === NO_SONGS ? l : cur)), ignore);
    startup.themes.then((l) => setThemes((cur) => (cur === NO_THEMES ? l : cur)), ignore);
    startup.settings.then((v) => setSettings((cur) => (cur === initialSettings ? v : cur)), ignore);
  }, [startup]);

  useEffect(prefetchPanelsAfterFirstFrame, []);

  // Before the frame is painted, so that no frame shows the previous appearance.
  useLayoutEffect(() => applyAppearance(settings), [settings]);

  // What the live actions of the keys and the top bar act with; a toggle decides from
  // the latest live state.
  const live: LiveContext = useMemo(() => ({ api, state, focusScripture: scriptureFocus.request }), [api, state, scriptureFocus]);

  // Re-registered at the commit of each live state, so a toggle decides from the latest one.
  useLayoutEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const action = actionForKey({ key: e.key, ctrlKey: e.ctrlKey, metaKey: e.metaKey, target: e.target, defaultPrevented: e.defaultPrevented, modalShown: modalShown() });
      if (!action) return;
      if (action.preventDefault) e.preventDefault();
      action.perform(live);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [live]);

  const actions = useMemo(
    () => createShellActions(api, () => store.get().state, toast, (test, ms) => waitForState(store, test, ms)),
    [api, store],
  );

  const closeSongEditor = useCallback(() => setSongEditor(null), []);
  const songSaved = useCallback(() => {
    setSongEditor(null);
    loadSongs();
  }, [loadSongs]);
  const closeSermonEditor = useCallback(() => setSermonEditor(null), []);
  const openSermonEditor = useCallback(
    (presentationId: string | null, folderId: string | null) => setSermonEditor({ presentationId, folderId, opening: nextOpening() }),
    [nextOpening],
  );
  const onEditPresentation = useCallback(
    (item: ScheduleItemView) => {
      if (item.type === 'sermon') openSermonEditor(item.presentationId ?? null, null);
    },
    [openSermonEditor],
  );
  const closeSettings = useCallback(() => setSettingsOpen(false), []);
  const closeCountdown = useCallback(() => setCountdownOpen(false), []);

  return (
    <div className="op-app">
      <TopBar
        state={state}
        live={live}
        connected={connected}
        stageEnabled={settings.stageEnabled}
        onOpenSettings={() => {
          nextOpening();
          setSettingsOpen(true);
        }}
        onOpenCountdown={() => {
          nextOpening();
          setCountdownOpen(true);
        }}
      />
      <div className="op-main">
        <ResourceRail
          songs={songs}
          themes={themes}
          settings={settings}
          logoUrl={state?.logoUrl ?? null}
          onSearch={loadSongs}
          onNewSong={() => setSongEditor({ songId: null, opening: nextOpening() })}
          onEditSong={(id) => setSongEditor({ songId: id, opening: nextOpening() })}
          onAddToSchedule={actions.onAddToSchedule}
          onAddScripture={actions.onAddScripture}
          onAddScriptureAndGoLive={actions.onAddScriptureAndGoLive}
          onAddSermonToSchedule={actions.onAddSermonToSchedule}
          onAddMediaToSchedule={actions.onAddMediaToSchedule}
          onEditSermon={openSermonEditor}
          scriptureFocus={scriptureFocus}
          editorOpening={editorOpening}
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
        <PanelBoundary key={songEditor.opening} name="Song editor" onClose={closeSongEditor}>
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
        <PanelBoundary key={sermonEditor.opening} name="Sermon editor" onClose={closeSermonEditor}>
        <SermonEditor
          presentationId={sermonEditor.presentationId}
          folderId={sermonEditor.folderId}
          themes={themes}
          onClose={closeSermonEditor}
          onSaved={closeSermonEditor}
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
