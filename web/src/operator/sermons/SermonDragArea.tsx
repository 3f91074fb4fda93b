import { useRef, type ReactNode } from 'react';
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
  // The sermon as picked up: the drop files that one, whatever rows are rendered by then.
  const picked = useRef<PresentationSummary | null>(null);
  const pick = (sermon: PresentationSummary | null) => {
    picked.current = sermon;
    onDraggedChange(sermon);
  };
  return (
    <DndContext
      sensors={sensors}
      collisionDetection={pointerWithin}
      onDragStart={(e) => pick((e.active.data.current?.sermon as PresentationSummary | undefined) ?? null)}
      onDragCancel={() => pick(null)}
      onDragEnd={(e) => {
        const sermon = picked.current;
        pick(null);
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
