import { useEffect, useRef, useState } from 'react';
import { errorText } from '../../shared/errorText';
import { useInvalidate } from '../../shared/query/useQuery';
import { createClickSorter } from '../clickSorter';
import { useConfirm } from '../confirm';
import { toast } from '../toast';
import { VirtualRows } from '../common/VirtualRows';
import { breadcrumbChain, childFolders, folderDepth, maxFolderDepth } from './folders';
import type { PresentationSummary } from './sermonDrag';
import { FolderRow } from './FolderRow';
import { LibraryFooter } from './LibraryFooter';
import { SermonBreadcrumbs } from './SermonBreadcrumbs';
import { SermonDragArea } from './SermonDragArea';
import { SermonRow } from './SermonRow';
import { useFolderActions } from './useFolderActions';
import { useSermonLibrary } from './useSermonLibrary';
import './sermons.css';

export interface SermonsPanelProps {
  onAddToSchedule: (id: string) => Promise<boolean>;
  onEditSermon: (presentationId: string | null, folderId: string | null) => void;
  // The number of the window's latest editor opening: a click waiting to open a
  // sermon gives way to any opening after it.
  editorOpening: number;
  confirmBeforeDelete: boolean;
}

// The sermon library: folders up to three deep, a search over every sermon, and
// filing by dragging a sermon onto a folder.
export function SermonsPanel({ onAddToSchedule, onEditSermon, editorOpening, confirmBeforeDelete }: SermonsPanelProps) {
  const lib = useSermonLibrary();
  const folderActions = useFolderActions(lib.current, confirmBeforeDelete);
  const confirm = useConfirm();
  const invalidate = useInvalidate();
  const reloadSermons = () => invalidate('listSermons', 'searchSermons');
  const [dragged, setDragged] = useState<PresentationSummary | null>(null);
  const [renaming, setRenaming] = useState<{ id: string; text: string } | null>(null);
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);

  const handlers = useRef({ onEditSermon, onAddToSchedule, editorOpening });
  handlers.current = { onEditSermon, onAddToSchedule, editorOpening };
  const [clicks] = useState(() =>
    createClickSorter<{ id: string; after: number }>(
      ({ id, after }) => {
        if (handlers.current.editorOpening === after) handlers.current.onEditSermon(id, null);
      },
      ({ id }) => void handlers.current.onAddToSchedule(id),
    ),
  );
  const clicked = (id: string) => ({ id, after: handlers.current.editorOpening });
  useEffect(() => () => clicks.cancel(), [clicks]);

  const searching = lib.search.trim() !== '';
  const children = searching ? [] : childFolders(lib.folders, lib.current);

  const deleteSermon = async (s: PresentationSummary) => {
    const message = `Delete “${s.title}”? It will be removed from the library and any schedule. This cannot be undone.`;
    if (confirmBeforeDelete && !(await confirm({ title: 'Delete sermon', message }))) return;
    window.api.deleteSermon(s.id).then(
      () => {
        toast.success('Sermon deleted');
        reloadSermons();
      },
      (e: unknown) => toast.error(errorText(e, 'Could not delete the sermon')),
    );
  };

  const moveSermon = (s: PresentationSummary, folderId: string | null) => {
    window.api.moveSermonToFolder(s.id, folderId).then(
      () => {
        toast.success('Sermon moved');
        reloadSermons();
      },
      (e: unknown) => toast.error(errorText(e, 'Could not move the sermon')),
    );
  };

  const commitRename = () => {
    if (!renaming) return;
    setRenaming(null);
    folderActions.rename(renaming.id, renaming.text);
  };

  return (
    <div className="op-rail-panel sm-panel" data-cr-panel="Sermons">
      <input
        className="op-search"
        type="search"
        placeholder="Search all sermons…"
        aria-label="Search all sermons"
        value={lib.search}
        onChange={(e) => lib.setSearch(e.target.value)}
      />
      {folderActions.folderError !== null && <div className="sm-error">{folderActions.folderError}</div>}
      {lib.error !== null && (
        <div className="sm-error" role="alert">
          {lib.error}
        </div>
      )}
      <SermonDragArea dragged={dragged} onDraggedChange={setDragged} onMove={moveSermon}>
        {!searching && (
          <SermonBreadcrumbs chain={breadcrumbChain(lib.folders, lib.current)} current={lib.current} dragActive={dragged !== null} onOpen={lib.openFolder} />
        )}
        <div className="op-rail-list" ref={setScroller}>
          {children.map((f) => (
            <FolderRow
              key={f.id}
              folder={f}
              dragActive={dragged !== null}
              isRenaming={renaming?.id === f.id}
              renameValue={renaming?.text ?? ''}
              onRenameValueChange={(text) => setRenaming({ id: f.id, text })}
              onCommitRename={commitRename}
              onCancelRename={() => setRenaming(null)}
              onEnter={() => lib.openFolder(f.id)}
              onStartRename={() => setRenaming({ id: f.id, text: f.name })}
              onDelete={() => void folderActions.remove(f.id)}
            />
          ))}
          <VirtualRows
            count={lib.sermons.length}
            scroller={scroller}
            className="op-rows"
            renderRow={(i) => {
              const s = lib.sermons[i];
              return (
                <SermonRow
                  key={s.id}
                  sermon={s}
                  onClick={() => clicks.click(clicked(s.id))}
                  onDoubleClick={() => clicks.doubleClick(clicked(s.id))}
                  onDelete={() => void deleteSermon(s)}
                />
              );
            }}
          />
          {lib.loading && <div className="op-empty">Loading…</div>}
          {!lib.loading && !searching && children.length === 0 && lib.sermons.length === 0 && (
            <div className="op-empty">Empty — add a sermon or a folder below.</div>
          )}
          {!lib.loading && searching && lib.sermons.length === 0 && <div className="op-empty">No sermons match “{lib.search}”.</div>}
        </div>
      </SermonDragArea>
      <LibraryFooter
        canAddFolder={folderDepth(lib.folders, lib.current) < maxFolderDepth}
        onCreateFolder={folderActions.create}
        onNewSermon={() => onEditSermon(null, lib.current)}
      />
    </div>
  );
}
