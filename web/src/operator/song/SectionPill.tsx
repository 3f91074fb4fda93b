import type { CSSProperties, ReactNode } from 'react';
import { kindColour } from './songDraft';

export interface SectionPillProps {
  kind: string;
  label: string;
  role?: string;
  before?: ReactNode;
  after?: ReactNode;
}

// A section in its kind's colour, or "Untagged" on the dim colour.
export function SectionPill({ kind, label, role, before, after }: SectionPillProps) {
  const tagged = label.trim() !== '';
  const style = { '--se-kind': kindColour(kind) } as CSSProperties;
  return (
    <span className={`se-pill${tagged ? '' : ' se-pill-untagged'}`} style={style} role={role}>
      {before}
      <span className="se-pill-label">{tagged ? label : 'Untagged'}</span>
      {after}
    </span>
  );
}
