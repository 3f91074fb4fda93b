import { useEffect, useState } from 'react';
import { Pencil, Plus } from 'lucide-react';
import { useInvalidate, useQuery } from '../../shared/query/useQuery';
import { AnnouncementEditor } from './AnnouncementEditor';
import { PanelBoundary } from '../PanelBoundary';

type Editing = { kind: 'none' } | { kind: 'new' } | { kind: 'existing'; id: string };

// After a save: a new announcement starts at once; the showing one is refreshed.
export function startsBannerAfterSave(wasNew: boolean, savedId: string, activeBannerId: string | null): boolean {
  return wasNew || savedId === activeBannerId;
}

export interface AnnouncementMenuProps {
  activeBannerId: string | null;
  // Closes the menu: once its editor has started an announcement there is nothing left to pick.
  onClose: () => void;
}

// Saved announcements to start or stop as the banner, and the way into their editor.
export function AnnouncementMenu({ activeBannerId, onClose }: AnnouncementMenuProps) {
  // Read afresh at each opening of the menu, and again after the editor's save.
  const list = useQuery('listAnnouncements', []).data ?? [];
  const invalidate = useInvalidate();
  useEffect(() => () => invalidate('listAnnouncements'), [invalidate]);
  const [editing, setEditing] = useState<Editing>({ kind: 'none' });

  const onSaved = async (id: string) => {
    const wasNew = editing.kind === 'new';
    setEditing({ kind: 'none' });
    if (!startsBannerAfterSave(wasNew, id, activeBannerId)) return;
    await window.api.setBanner(id);
    onClose();
  };

  return (
    <div className="op-announce-menu" data-cr-announce-menu="">
      {list.length === 0 && <div className="op-announce-empty">No saved announcements yet.</div>}
      {list.map((a) => (
        <div className="op-announce-row" key={a.id}>
          <span className="op-announce-title">{a.title}</span>
          {a.id === activeBannerId ? (
            <button type="button" className="op-announce-stop" onClick={() => window.api.setBanner(null).catch(() => {})}>
              Stop
            </button>
          ) : (
            <button type="button" className="op-announce-start" onClick={() => window.api.setBanner(a.id).catch(() => {})}>
              Start
            </button>
          )}
          <button
            type="button"
            className="op-icon-button"
            title="Edit"
            aria-label="Edit"
            onClick={() => setEditing({ kind: 'existing', id: a.id })}
          >
            <Pencil size={14} aria-hidden />
          </button>
        </div>
      ))}
      <div className="op-separator" />
      <button type="button" className="op-plain-button op-announce-new" onClick={() => setEditing({ kind: 'new' })}>
        <Plus size={14} aria-hidden />
        New announcement
      </button>
      {editing.kind !== 'none' && (
        <PanelBoundary name="Announcement editor" onClose={() => setEditing({ kind: 'none' })}>
          <AnnouncementEditor
            presentationId={editing.kind === 'existing' ? editing.id : null}
            onClose={() => setEditing({ kind: 'none' })}
            onSaved={onSaved}
          />
        </PanelBoundary>
      )}
    </div>
  );
}
