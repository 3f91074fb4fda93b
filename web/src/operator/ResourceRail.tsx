import { useEffect, useRef, useState, type ReactNode } from 'react';
import { BookOpen, Film, Mic, Music, Palette } from 'lucide-react';
import { clampRailWidth, readRailWidth, writeRailWidth } from './railWidth';
import type { AppSettings } from './settings';
import type { ScripturePayload } from '../shared/records';
import type { FocusRequest } from './focusRequest';
import { SongsTab } from './song/SongsTab';
import { PanelBoundary } from './PanelBoundary';
import { lazyPanel } from './lazyPanel';

// The rail opens on the songs; the other tabs load after the first frame.
const ScripturePanel = lazyPanel(() => import('./scripture/ScripturePanel').then((m) => m.ScripturePanel));
const SermonsPanel = lazyPanel(() => import('./sermons/SermonsPanel').then((m) => m.SermonsPanel));
const MediaPanel = lazyPanel(() => import('./media/MediaPanel').then((m) => m.MediaPanel));
const ThemesPanel = lazyPanel(() => import('./themes/ThemesPanel').then((m) => m.ThemesPanel));

export interface ResourceRailProps {
  settings: AppSettings;
  logoUrl: string | null;
  onNewSong: () => void;
  onEditSong: (id: string) => void;
  onAddToSchedule: (songId: string) => Promise<boolean>;
  onAddScripture: (payload: ScripturePayload) => Promise<boolean>;
  onAddScriptureAndGoLive: (payload: ScripturePayload) => Promise<boolean>;
  onAddSermonToSchedule: (id: string) => Promise<boolean>;
  onAddMediaToSchedule: (id: string) => Promise<boolean>;
  onEditSermon: (presentationId: string | null, folderId: string | null) => void;
  // Ctrl/Cmd+K: taken by the scripture panel, now or when its tab opens next.
  scriptureFocus: FocusRequest;
  // The number of the window's latest editor opening.
  editorOpening: number;
}

type Tab = 'songs' | 'scripture' | 'sermons' | 'media' | 'themes';

const TABS: Array<{ tab: Tab; label: string; icon: ReactNode }> = [
  { tab: 'songs', label: 'Songs', icon: <Music size={18} aria-hidden /> },
  { tab: 'scripture', label: 'Scripture', icon: <BookOpen size={18} aria-hidden /> },
  { tab: 'sermons', label: 'Sermons', icon: <Mic size={18} aria-hidden /> },
  { tab: 'media', label: 'Media', icon: <Film size={18} aria-hidden /> },
  { tab: 'themes', label: 'Themes', icon: <Palette size={18} aria-hidden /> },
];

const storage = () => window.localStorage;

// Drags the rail's edge; only a finished drag stores the width.
function useRailWidth() {
  const [width, setWidth] = useState(() => readRailWidth(storage));
  const [dragging, setDragging] = useState(false);
  const current = useRef(width);
  current.current = width;
  useEffect(() => {
    if (!dragging) return;
    const body = document.body.style;
    const saved = { cursor: body.cursor, userSelect: body.userSelect };
    body.cursor = 'col-resize';
    body.userSelect = 'none';
    const onMove = (e: MouseEvent) => {
      current.current = clampRailWidth(e.clientX);
      setWidth(current.current);
    };
    const onUp = () => {
      writeRailWidth(storage, current.current);
      setDragging(false);
    };
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    return () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      body.cursor = saved.cursor;
      body.userSelect = saved.userSelect;
    };
  }, [dragging]);
  return { width, startDrag: () => setDragging(true) };
}

export function ResourceRail(props: ResourceRailProps) {
  const [tab, setTab] = useState<Tab>('songs');
  const { width, startDrag } = useRailWidth();
  const { settings } = props;
  const label = TABS.find((t) => t.tab === tab)!.label;
  return (
    <>
      <aside className="op-rail" style={{ width }}>
        <nav className="op-rail-tabs">
          {TABS.map((t) => (
            <button
              type="button"
              key={t.tab}
              className={`op-rail-tab${t.tab === tab ? ' op-active' : ''}`}
              title={t.label}
              aria-label={t.label}
              aria-pressed={t.tab === tab}
              onClick={() => setTab(t.tab)}
            >
              {t.icon}
            </button>
          ))}
        </nav>
        <section className="op-rail-content" data-cr-tab={tab}>
          <div className="op-rail-header">{label}</div>
          <div className="op-rail-body">
            <PanelBoundary key={tab} name={label}>
            {tab === 'songs' && (
              <SongsTab
                onNewSong={props.onNewSong}
                onEditSong={props.onEditSong}
                onAddToSchedule={props.onAddToSchedule}
              />
            )}
            {tab === 'scripture' && (
              <ScripturePanel
                onAddToSchedule={props.onAddScripture}
                onAddAndGoLive={props.onAddScriptureAndGoLive}
                focusRequest={props.scriptureFocus}
                defaultTranslationId={settings.defaultTranslationId}
                hiddenTranslationIds={settings.hiddenTranslationIds}
              />
            )}
            {tab === 'sermons' && (
              <SermonsPanel
                onAddToSchedule={props.onAddSermonToSchedule}
                onEditSermon={props.onEditSermon}
                editorOpening={props.editorOpening}
                confirmBeforeDelete={settings.confirmBeforeDelete}
              />
            )}
            {tab === 'media' && (
              <MediaPanel
                logoUrl={props.logoUrl}
                confirmBeforeDelete={settings.confirmBeforeDelete}
                onAddToSchedule={props.onAddMediaToSchedule}
              />
            )}
            {tab === 'themes' && (
              <ThemesPanel confirmBeforeDelete={settings.confirmBeforeDelete} />
            )}
            </PanelBoundary>
          </div>
        </section>
      </aside>
      <div
        className="op-rail-handle"
        title="Drag to resize"
        onMouseDown={(e) => {
          e.preventDefault();
          startDrag();
        }}
      />
    </>
  );
}
