import { useEffect, useRef } from 'react';
import { useDroppable } from '@dnd-kit/core';
import { Folder, Pencil, X } from 'lucide-react';
import type { SermonFolder } from './folders';
import { rowTargetId } from './sermonDrag';

export interface FolderRowProps {
  folder: SermonFolder;
  dragActive: boolean;
  isRenaming: boolean;
  renameValue: string;
  onRenameValueChange: (text: string) => void;
  onCommitRename: () => void;
  onCancelRename: () => void;
  onEnter: () => void;
  onStartRename: () => void;
  onDelete: () => void;
}

// A child folder: its name opens it, and while a sermon is dragged it takes it.
export function FolderRow(p: FolderRowProps) {
  const { setNodeRef, isOver } = useDroppable({ id: rowTargetId(p.folder.id), data: { folderId: p.folder.id } });
  const classes = ['sm-folder', p.dragActive && 'sm-folder-target', p.dragActive && isOver && 'sm-folder-over'];
  return (
    <div ref={setNodeRef} className={classes.filter(Boolean).join(' ')} data-cr-folder={p.folder.id}>
      {p.isRenaming ? (
        <RenameInput value={p.renameValue} onChange={p.onRenameValueChange} onCommit={p.onCommitRename} onCancel={p.onCancelRename} />
      ) : (
        <button type="button" className="sm-folder-name" onClick={p.onEnter}>
          <Folder size={15} aria-hidden />
          <span className="sm-ellipsis">{p.folder.name}</span>
        </button>
      )}
      <button type="button" className="op-icon-button" title="Rename" aria-label="Rename" onClick={p.onStartRename}>
        <Pencil size={14} aria-hidden />
      </button>
      <button type="button" className="op-icon-button" title="Delete" aria-label="Delete" onClick={p.onDelete}>
        <X size={14} aria-hidden />
      </button>
    </div>
  );
}

function RenameInput({ value, onChange, onCommit, onCancel }: { value: string; onChange: (t: string) => void; onCommit: () => void; onCancel: () => void }) {
  const input = useRef<HTMLInputElement>(null);
  // Enter and the blur that follows, or Escape and a blur, end the renaming once.
  const ended = useRef(false);
  const end = (action: () => void) => {
    if (ended.current) return;
    ended.current = true;
    action();
  };
  useEffect(() => input.current?.select(), []);
  return (
    <input
      ref={input}
      className="op-search sm-name-input"
      aria-label="Folder name"
      value={value}
      onChange={(e) => onChange(e.target.value)}
      onBlur={() => end(onCommit)}
      onKeyDown={(e) => {
        if (e.key === 'Enter') end(onCommit);
        else if (e.key === 'Escape') end(onCancel);
      }}
    />
  );
}
