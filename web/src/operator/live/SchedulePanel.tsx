import { closestCenter, DndContext, KeyboardSensor, PointerSensor, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { SortableContext, sortableKeyboardCoordinates, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { useMemo } from 'react';
import type { LiveState, ScheduleItemView } from '../../shared/types';
import { useApi } from '../../shared/useApi';
import { dropTarget } from './liveModel';
import { LineupSwitcher } from './LineupSwitcher';
import { ScheduleRow } from './ScheduleRow';
import { useDragKeyGuard } from './useDragKeyGuard';
import './live.css';

export interface SchedulePanelProps {
  state: LiveState | null;
  confirmBeforeDelete: boolean;
  onEditPresentation: (item: ScheduleItemView) => void;
}

// Fixed options: new ones on each draw would give the drag context new values, and
// every row would draw again.
const POINTER = { activationConstraint: { distance: 4 } };
const KEYBOARD = { coordinateGetter: sortableKeyboardCoordinates };

// The rows of the current line-up. A drop only asks for the move: the new order
// arrives with the next state.
export function SchedulePanel({ state, confirmBeforeDelete, onEditPresentation }: SchedulePanelProps) {
  const api = useApi();
  const rows = state?.schedule ?? [];
  const live = state?.activeItemIndex ?? -1;
  const preview = state?.previewItemIndex ?? -1;
  const sensors = useSensors(
    useSensor(PointerSensor, POINTER),
    useSensor(KeyboardSensor, KEYBOARD),
  );
  const keys = useDragKeyGuard();
  // The same list while the rows stay: the sortable rows then need not draw again.
  const ids = useMemo(() => rows.map((r) => r.id), [rows]);
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    keys.end();
    const to = dropTarget(rows, String(active.id), over ? String(over.id) : null);
    if (to !== null) api.moveScheduleItem(String(active.id), to).catch(() => {});
  };
  return (
    <section className="lv-panel" data-cr-panel="schedule">
      <header className="lv-header">
        <h2 className="lv-heading">Schedule</h2>
        <span className="lv-hint">drag the handle to reorder · dbl-click to go live</span>
      </header>
      <LineupSwitcher scheduleId={state?.scheduleId ?? null} confirmBeforeDelete={confirmBeforeDelete} />
      <div className="lv-rows">
        {rows.length === 0 && <div className="lv-empty">Empty — double-click a song in the left rail to add it here.</div>}
        <DndContext sensors={sensors} collisionDetection={closestCenter} onDragStart={keys.start} onDragEnd={onDragEnd} onDragCancel={keys.end}>
          <SortableContext items={ids} strategy={verticalListSortingStrategy}>
            {rows.map((item, i) => (
              <ScheduleRow
                key={item.id}
                item={item}
                index={i}
                last={i === rows.length - 1}
                tint={i === live ? 'live' : i === preview ? 'preview' : null}
                onEditPresentation={onEditPresentation}
              />
            ))}
          </SortableContext>
        </DndContext>
      </div>
    </section>
  );
}
