import type { Modifier } from '@dnd-kit/core';
import type { PresentationSummary } from '../../shared/records';

export type { PresentationSummary };


// What a drop target files a sermon into: a folder, or the top level (null).
export interface DropTargetData {
  folderId: string | null;
}

export const crumbTargetId = (folderId: string | null) => `crumb:${folderId ?? ''}`;
export const rowTargetId = (folderId: string) => `folder:${folderId}`;

// The folder a released sermon moves to; null when the drop does nothing (outside
// every target, or onto the folder it is already in).
export function dropDestination(
  sermon: PresentationSummary | null,
  target: DropTargetData | null | undefined,
): { folderId: string | null } | null {
  if (!sermon || !target) return null;
  if ((sermon.folderId ?? null) === target.folderId) return null;
  return { folderId: target.folderId };
}

export const DRAG_START_PX = 6;
const CHIP_OFFSET_PX = 12;

// The row's place as the drag began, by the press that began it: the overlay stands
// on that place, while the row itself moves (and is measured anew) as the list
// scrolls under the drag.
const startRects = new WeakMap<Event, { left: number; top: number }>();

// Keeps the dragged chip just below and right of the pointer, wherever on the row
// the drag began.
export const chipAtPointer: Modifier = ({ activatorEvent, activeNodeRect, transform }) => {
  if (!activatorEvent || !('clientX' in activatorEvent)) return transform;
  let start = startRects.get(activatorEvent);
  if (!start && activeNodeRect) startRects.set(activatorEvent, (start = { left: activeNodeRect.left, top: activeNodeRect.top }));
  if (!start) return transform;
  const e = activatorEvent as PointerEvent;
  return {
    ...transform,
    x: transform.x + e.clientX - start.left + CHIP_OFFSET_PX,
    y: transform.y + e.clientY - start.top + CHIP_OFFSET_PX,
  };
};
