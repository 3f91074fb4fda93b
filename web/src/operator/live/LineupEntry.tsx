import { Check, Pencil, Trash2 } from 'lucide-react';
import { shortDate, type Lineup } from './lineupModel';

export interface LineupEntryProps {
  lineup: Lineup;
  current: boolean;
  // The name being typed while this entry is renamed; null otherwise.
  typed: string | null;
  onType: (name: string) => void;
  onOpen: () => void;
  onRename: () => void;
  onSaveName: () => void;
  onStopRenaming: () => void;
  onDelete: () => void;
}

// One saved line-up in the switcher: opens on a click, or is renamed in place.
export function LineupEntry(p: LineupEntryProps) {
  const cls = `lv-lineup${p.current ? ' lv-lineup-current' : ''}`;
  if (p.typed !== null) {
    return (
      <div className={cls} data-cr-lineup={p.lineup.id}>
        <input
          className="op-search lv-lineup-name-box"
          value={p.typed}
          autoFocus
          aria-label="Line-up name"
          onFocus={(e) => e.target.select()}
          onChange={(e) => p.onType(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') p.onSaveName();
            else if (e.key === 'Escape') p.onStopRenaming();
          }}
        />
        <button type="button" className="lv-icon-button" title="Save name" aria-label="Save name" onClick={p.onSaveName}>
          <Check size={14} aria-hidden />
        </button>
      </div>
    );
  }
  return (
    <div className={cls} data-cr-lineup={p.lineup.id}>
      <button type="button" className="lv-lineup-open" title="Open this line-up" onClick={p.onOpen}>
        <span className="lv-lineup-name">{p.lineup.name}</span>
        <span className="lv-lineup-date">{shortDate(p.lineup.updatedAt)}</span>
      </button>
      <button type="button" className="lv-icon-button" title="Rename" aria-label="Rename" onClick={p.onRename}>
        <Pencil size={14} aria-hidden />
      </button>
      <button type="button" className="lv-icon-button lv-danger" title="Delete this line-up" aria-label="Delete this line-up" onClick={p.onDelete}>
        <Trash2 size={14} aria-hidden />
      </button>
    </div>
  );
}
