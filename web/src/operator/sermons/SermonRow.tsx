import { useDraggable } from '@dnd-kit/core';
import { Mic, Trash2 } from 'lucide-react';
import type { PresentationSummary } from './sermonDrag';

export interface SermonRowProps {
  sermon: PresentationSummary;
  onClick: () => void;
  onDoubleClick: () => void;
  onDelete: () => void;
}

// A sermon: click to edit, double-click to add to the schedule, drag to file it.
export function SermonRow({ sermon, onClick, onDoubleClick, onDelete }: SermonRowProps) {
  const { setNodeRef, listeners, isDragging } = useDraggable({ id: sermon.id, data: { sermon } });
  return (
    <div className={`sm-sermon${isDragging ? ' sm-dragging' : ''}`} data-cr-sermon={sermon.id}>
      <button
        type="button"
        ref={setNodeRef}
        className="sm-sermon-main"
        title="Drag onto a folder to file it · double-click to add to schedule · single-click to edit"
        onClick={onClick}
        onDoubleClick={onDoubleClick}
        {...listeners}
      >
        <Mic size={15} aria-hidden />
        <span className="sm-ellipsis">{sermon.title}</span>
      </button>
      <button type="button" className="sm-sermon-delete" title="Delete sermon" aria-label={`Delete ${sermon.title}`} onClick={onDelete}>
        <Trash2 size={14} aria-hidden />
      </button>
    </div>
  );
}

export function SermonChip({ sermon }: { sermon: PresentationSummary }) {
  return (
    <div className="sm-chip" data-cr-sermon-chip="">
      <Mic size={14} aria-hidden />
      <span className="sm-ellipsis">{sermon.title}</span>
    </div>
  );
}
