import { Fragment, type ReactNode } from 'react';
import { Folder } from 'lucide-react';
import type { SermonFolder } from './folders';
import { FolderCrumb } from './FolderCrumb';

export interface SermonBreadcrumbsProps {
  chain: SermonFolder[];
  current: string | null;
  dragActive: boolean;
  onOpen: (folderId: string | null) => void;
}

// "Sermons › …": the way back up the folder tree.
export function SermonBreadcrumbs({ chain, current, dragActive, onOpen }: SermonBreadcrumbsProps) {
  const crumb = (folderId: string | null, label: ReactNode) => (
    <FolderCrumb folderId={folderId} active={folderId !== current} isHere={folderId === current} dragActive={dragActive} onClick={() => onOpen(folderId)}>
      {label}
    </FolderCrumb>
  );
  return (
    <nav className="sm-crumbs" aria-label="Sermon folders">
      {crumb(
        null,
        <>
          <Folder size={13} aria-hidden /> Sermons
        </>,
      )}
      {chain.map((f) => (
        <Fragment key={f.id}>
          <span className="sm-crumb-sep" aria-hidden>
            ›
          </span>
          {crumb(f.id, f.name)}
        </Fragment>
      ))}
    </nav>
  );
}
