import type { ReactNode } from 'react';
import { DndContext, DragOverlay, PointerSensor, pointerWithin, useSensor, useSensors } from '@dnd-kit/core';
import { chipAtPointer, dropDestination, DRAG_START_PX, type DropTargetData, type PresentationSummary } from './sermonDrag';
import { SermonChip } from './SermonRow';

export interface SermonDragAreaProps {
  dragged: PresentationSummary | null;
  onDraggedChange: (sermon: PresentationSummary | null) => void;
  onMove: (sermon: PresentationSummary, folderId: string | null) => void;
  children: ReactNode;
}

// Filing by drag and drop: a press that moves past a few pixels picks the sermon up
// (a shorter one stays a click), a chip follows the pointer, and the release files
// it into the folder under the pointer.
export function SermonDragArea({ dragged, onDraggedChange, onMove, children }: SermonDragAreaProps) {
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: DRAG_START_PX } }));
  return (
    <DndContext
      sensors={sensors}
      collisionDetection={pointerWithin}
      onDragStart={(e) => onDraggedChange((e.active.data.current?.sermon as PresentationSummary | undefined) ?? null)}
      onDragCancel={() => onDraggedChange(null)}
      onDragEnd={(e) => {
        onDraggedChange(null);
        const sermon = (e.active.data.current?.sermon as PresentationSummary | undefined) ?? null;
        const to = dropDestination(sermon, e.over?.data.current as DropTargetData | undefined);
        if (sermon && to) onMove(sermon, to.folderId);
      }}
    >
      {children}
      <DragOverlay modifiers={[chipAtPointer]} dropAnimation={null}>
        {dragged && <SermonChip sermon={dragged} />}
      </DragOverlay>
    </DndContext>
  );
}
