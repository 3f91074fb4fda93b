import { memo, type CSSProperties, type MouseEvent } from 'react';
import { useSortable } from '@dnd-kit/sortable';
import { ArrowDown, ArrowUp, GripVertical, X } from 'lucide-react';
import type { ScheduleItemView } from '../../shared/types';
import { useApi } from '../../shared/useApi';
import { ItemTypeIcon } from './ItemTypeIcon';
import { MediaRowButtons } from './MediaRowButtons';
import { RowButton } from './RowButton';

export type RowTint = 'live' | 'preview' | null;

export interface ScheduleRowProps {
  item: ScheduleItemView;
  index: number;
  last: boolean;
  tint: RowTint;
  onEditPresentation: (item: ScheduleItemView) => void;
}

// Failures of these calls show nothing; the next state tells what happened.
const ignore = () => {};

// One schedule row: a click previews it, a double click puts it live, the handle drags it.
// A row draws again only when its own inputs change (a state keeps unchanged rows).
export const ScheduleRow = memo(function ScheduleRow({ item, index, last, tint, onEditPresentation }: ScheduleRowProps) {
  const api = useApi();
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition, isDragging } = useSortable({ id: item.id });
  const style: CSSProperties = {
    transform: transform ? `translate3d(0, ${Math.round(transform.y)}px, 0)` : undefined,
    transition,
  };
  const move = (to: number) => api.moveScheduleItem(item.id, to).catch(ignore);
  return (
    <div
      ref={setNodeRef}
      style={style}
      className={`lv-row${tint ? ` lv-row-${tint}` : ''}${isDragging ? ' lv-row-dragging' : ''}`}
      data-cr-row={item.id}
      // The second click of a double click previews nothing: the first click's preview
      // is on its way, and the double click puts the row live.
      onClick={(e) => {
        if (e.detail < 2) api.selectPreview(index).catch(ignore);
      }}
      onDoubleClick={() => api.goLive(index, null).catch(ignore)}
    >
      <button
        type="button"
        ref={setActivatorNodeRef}
        className="lv-handle"
        data-cr-drag-handle=""
        {...attributes}
        {...listeners}
        title="Drag to reorder"
        aria-label="Drag to reorder"
        onClick={(e: MouseEvent) => e.stopPropagation()}
      >
        <GripVertical size={18} aria-hidden />
      </button>
      <span className="lv-position">{index + 1}</span>
      <ItemTypeIcon type={item.type} />
      {item.type === 'media' && <MediaRowButtons item={item} />}
      <span className="lv-row-title">
        <span className="lv-row-name">{item.title}</span>
        {tint === 'live' && (
          <span className="lv-live-mark">
            <span className="lv-live-dot" aria-hidden />
            LIVE
          </span>
        )}
      </span>
      <span className="lv-slide-count">{item.slideCount} slides</span>
      {item.type === 'sermon' && item.presentationId && (
        <RowButton title="Edit" label className="lv-edit" onClick={() => onEditPresentation(item)}>
          Edit
        </RowButton>
      )}
      <RowButton title="Move up" inactive={index === 0} onClick={() => move(index - 1)}>
        <ArrowUp size={15} aria-hidden />
      </RowButton>
      <RowButton title="Move down" inactive={last} onClick={() => move(index + 1)}>
        <ArrowDown size={15} aria-hidden />
      </RowButton>
      <RowButton title="Remove" className="lv-remove" onClick={() => api.removeScheduleItem(item.id).catch(ignore)}>
        <X size={15} aria-hidden />
      </RowButton>
    </div>
  );
});
