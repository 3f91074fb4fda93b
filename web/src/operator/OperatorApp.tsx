import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import type { LiveStore } from '../shared/globals';
import { useLiveSelect, waitForState } from '../shared/liveStore';
import { useQuery } from '../shared/query/useQuery';
import { useApi } from '../shared/useApi';
import type { ScheduleItemView } from '../shared/types';
import { applyAppearance } from './appearance';
import { initialSettings } from './settings';
import { createShellActions } from './shellActions';
import { actionForKey, type LiveContext } from './shortcuts';
import { createFocusRequest } from './focusRequest';
import { modalShown } from './common/modals';
import { toast } from './toast';
import type { Theme } from './types';
import { TopBar } from './TopBar';
import { ResourceRail } from './ResourceRail';
import { ToastStack } from './ToastStack';
import { PanelBoundary } from './PanelBoundary';
import { SchedulePanel } from './live/SchedulePanel';
import { SlidesGrid } from './live/SlidesGrid';
import { LivePanel } from './live/LivePanel';
import { WithLive } from './live/WithLive';
import { lazyDialog, prefetchPanelsAfterFirstFrame } from './lazyPanel';

// The rail and the editors draw only when their own inputs change, not with the shell.
const Rail = memo(ResourceRail);
const SongEditor = memo(lazyDialog(() => import('./song/SongEditor').then((m) => m.SongEditor)));
const SermonEditor = memo(lazyDialog(() => import('./sermons/SermonEditor').then((m) => m.SermonEditor)));
const SettingsDialog = memo(lazyDialog(() => import('./settings/SettingsDialog').then((m) => m.SettingsDialog)));
const CountdownDialog = memo(lazyDialog(() => import('./countdown/CountdownDialog').then((m) => m.CountdownDialog)));

const NO_THEMES: Theme[] = [];

// `store` is attached to the live channel; the page's first queries, sent before the
// first render, are in the query store where their answers have arrived. The shell
// reads only the two values of the live state that it passes on; the panels that
// show the live state subscribe to it themselves.
export function OperatorApp({ store }: { store: LiveStore }) {
  const api = useApi();
  const logoUrl = useLiveSelect(store, (s) => s.state?.logoUrl ?? null);
  const countdownActive = useLiveSelect(store, (s) => s.state?.outputMode === 'countdown');

  const themes = useQuery('listThemes', []).data ?? NO_THEMES;
  const settings = useQuery('getSettings', []).data ?? initialSettings;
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

  useEffect(prefetchPanelsAfterFirstFrame, []);

  // Before the frame is painted, so that no frame shows the previous appearance.
  useLayoutEffect(() => applyAppearance(settings), [settings]);

  // What the live actions of the keys and the top bar act with; a toggle decides from
  // the latest live state received.
  const live: LiveContext = useMemo(
    () => ({
      api,
      get state() {
        return store.get().state;
      },
      focusScripture: scriptureFocus.request,
    }),
    [api, store, scriptureFocus],
  );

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

  // The editor's save invalidates the songs list, which reloads with the search box's
  // text; the live state comes by the live channel.
  const closeSongEditor = useCallback(() => setSongEditor(null), []);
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
  const openSettings = useCallback(() => {
    nextOpening();
    setSettingsOpen(true);
  }, [nextOpening]);
  const openCountdown = useCallback(() => {
    nextOpening();
    setCountdownOpen(true);
  }, [nextOpening]);
  const newSong = useCallback(() => setSongEditor({ songId: null, opening: nextOpening() }), [nextOpening]);
  const editSong = useCallback((id: string) => setSongEditor({ songId: id, opening: nextOpening() }), [nextOpening]);

  return (
    <div className="op-app">
      <WithLive store={store}>
        {({ state, connected }) => (
          <TopBar
            state={state}
            live={live}
            connected={connected}
            stageEnabled={settings.stageEnabled}
            onOpenSettings={openSettings}
            onOpenCountdown={openCountdown}
          />
        )}
      </WithLive>
      <div className="op-main">
        <Rail
          settings={settings}
          logoUrl={logoUrl}
          onNewSong={newSong}
          onEditSong={editSong}
          onAddToSchedule={actions.onAddToSchedule}
          onAddScripture={actions.onAddScripture}
          onAddScriptureAndGoLive={actions.onAddScriptureAndGoLive}
          onAddSermonToSchedule={actions.onAddSermonToSchedule}
          onAddMediaToSchedule={actions.onAddMediaToSchedule}
          onEditSermon={openSermonEditor}
          scriptureFocus={scriptureFocus}
          editorOpening={editorOpening}
        />
        <div className="op-middle">
          <div className="op-schedule-area">
            <PanelBoundary name="Schedule">
              <WithLive store={store}>
                {({ state }) => <SchedulePanel state={state} confirmBeforeDelete={settings.confirmBeforeDelete} onEditPresentation={onEditPresentation} />}
              </WithLive>
            </PanelBoundary>
          </div>
          <div className="op-slides-area">
            <PanelBoundary name="Slides">
              <WithLive store={store}>{({ state }) => <SlidesGrid state={state} />}</WithLive>
            </PanelBoundary>
          </div>
        </div>
        <div className="op-live-area">
          <PanelBoundary name="Live panel">
            <WithLive store={store}>{({ state }) => <LivePanel state={state} stageLayout={settings.stageLayout} />}</WithLive>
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
          onSaved={closeSongEditor}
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
          <SettingsDialog settings={settings} onClose={closeSettings} />
        </PanelBoundary>
      )}
      {countdownOpen && (
        <PanelBoundary name="Countdown" onClose={closeCountdown}>
          <CountdownDialog active={countdownActive} onClose={closeCountdown} />
        </PanelBoundary>
      )}
      <ToastStack />
    </div>
  );
}
