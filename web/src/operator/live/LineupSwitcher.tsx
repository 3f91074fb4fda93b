import { useCallback, useRef, useState } from 'react';
import { ChevronDown, Plus } from 'lucide-react';
import { useInvalidate, useQuery } from '../../shared/query/useQuery';
import { useApi } from '../../shared/useApi';
import { useConfirm } from '../confirm';
import { failToast } from './failToast';
import { LineupEntry } from './LineupEntry';
import { deleteQuestion, filterLineups, type Lineup } from './lineupModel';
import { OnEscape } from './OnEscape';
import { useOutsidePress } from '../useOutsidePress';

const NO_LINEUPS: Lineup[] = [];

export interface LineupSwitcherProps {
  scheduleId: string | null;
  confirmBeforeDelete: boolean;
}

// The bar under the schedule header: which line-up is open, and a drop-down to
// switch, rename, delete and create line-ups.
export function LineupSwitcher({ scheduleId, confirmBeforeDelete }: LineupSwitcherProps) {
  const api = useApi();
  const confirm = useConfirm();
  const lineups = useQuery('listSchedules', []);
  const list = lineups.data ?? NO_LINEUPS;
  const invalidate = useInvalidate();
  const [open, setOpen] = useState(false);
  const [filter, setFilter] = useState('');
  const [renaming, setRenaming] = useState<{ id: string; name: string } | null>(null);
  const bar = useRef<HTMLDivElement>(null);

  const reload = () => invalidate('listSchedules');
  const close = useCallback(() => {
    setOpen(false);
    setFilter('');
    setRenaming(null);
  }, []);
  useOutsidePress(bar, open, close);

  const current = list.find((l) => l.id === scheduleId);
  const shown = filterLineups(list, filter);

  const switchTo = (l: Lineup) => {
    close();
    if (l.id !== scheduleId) api.switchSchedule(l.id).catch(failToast('Could not open the line-up'));
  };
  const saveName = () => {
    if (!renaming) return;
    setRenaming(null);
    api.renameSchedule(renaming.id, renaming.name).catch(failToast('Could not rename the line-up')).then(reload);
  };
  const remove = async (l: Lineup) => {
    if (confirmBeforeDelete && !(await confirm({ title: 'Delete line-up', message: deleteQuestion(l.name) }))) return;
    await api.deleteSchedule(l.id).catch(failToast('Could not delete the line-up'));
    await reload();
  };
  const create = async () => {
    let id: string;
    try {
      id = await api.createSchedule('Next Service');
    } catch (e) {
      failToast('Could not create the line-up')(e);
      return;
    }
    setFilter('');
    setRenaming({ id, name: 'Next Service' });
    await reload();
  };

  return (
    <div className="lv-lineups" ref={bar}>
      <button type="button" className="lv-lineup-toggle" title="Switch between saved line-ups" aria-expanded={open} onClick={() => (open ? close() : setOpen(true))}>
        <span className="lv-dim">Line-ups:</span>
        <span className="lv-lineup-current-name">{current?.name ?? 'none'}</span>
        <ChevronDown size={14} aria-hidden />
      </button>
      {open && (
        <div className="lv-lineup-menu" data-cr-lineup-menu="">
          {!renaming && <OnEscape run={close} />}
          <input className="op-search" autoFocus placeholder="Filter line-ups…" value={filter} onChange={(e) => setFilter(e.target.value)} />
          <div className="lv-lineup-list">
            {list.length === 0 && <div className="lv-empty">No saved line-ups yet.</div>}
            {list.length > 0 && shown.length === 0 && <div className="lv-empty">No line-ups match that search.</div>}
            {shown.map((l) => (
              <LineupEntry
                key={l.id}
                lineup={l}
                current={l.id === scheduleId}
                typed={renaming?.id === l.id ? renaming.name : null}
                onType={(name) => setRenaming({ id: l.id, name })}
                onOpen={() => switchTo(l)}
                onRename={() => setRenaming({ id: l.id, name: l.name })}
                onSaveName={saveName}
                onStopRenaming={() => setRenaming(null)}
                onDelete={() => void remove(l)}
              />
            ))}
          </div>
          <button type="button" className="lv-new-lineup" onClick={() => void create()}>
            <Plus size={14} aria-hidden />
            New line-up
          </button>
        </div>
      )}
    </div>
  );
}
