import type { ReactNode } from 'react';
import { useDroppable } from '@dnd-kit/core';
import { crumbTargetId } from './sermonDrag';

export interface FolderCrumbProps {
  folderId: string | null;
  active: boolean;
  isHere: boolean;
  dragActive: boolean;
  onClick: () => void;
  children: ReactNode;
}

// One breadcrumb; while a sermon is dragged, a crumb other than the current folder
// takes it.
export function FolderCrumb({ folderId, active, isHere, dragActive, onClick, children }: FolderCrumbProps) {
  const { setNodeRef, isOver } = useDroppable({ id: crumbTargetId(folderId), data: { folderId }, disabled: isHere });
  const target = dragActive && !isHere;
  const classes = ['sm-crumb', active && 'sm-crumb-active', target && 'sm-crumb-target', target && isOver && 'sm-crumb-over'];
  return (
    <button
      type="button"
      ref={setNodeRef}
      className={classes.filter(Boolean).join(' ')}
      aria-current={isHere ? 'location' : undefined}
      data-cr-crumb={folderId ?? ''}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
