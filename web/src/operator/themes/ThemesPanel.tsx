import { useCallback, useEffect, useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import { errorText } from '../../shared/errorText';
import { useInvalidate } from '../../shared/query/useQuery';
import { useConfirm } from '../confirm';
import { PanelBoundary } from '../PanelBoundary';
import { toast } from '../toast';
import type { Theme } from '../types';
import { nextDefault, NO_DEFAULTS, readDefaults, type DefaultType, type ThemeDefaults } from './defaultChips';
import { templateDraft } from './templates';
import { ThemeCard } from './ThemeCard';
import { draftFromTheme, saveInput, type StoredTheme, type ThemeDraft } from './themeDraft';
import { ThemeEditorHost } from './ThemeEditorHost';
import { ThemeTemplatePicker } from './ThemeTemplatePicker';

export interface ThemesPanelProps {
  themes: Theme[];
  // Reloads the theme list; rejects when the reload fails.
  onThemesChanged: () => Promise<void>;
  confirmBeforeDelete: boolean;
}

const ignore = () => {};

// The defaults as last answered; an answer that comes after a newer question is dropped.
function useThemeDefaults() {
  const [defaults, setDefaults] = useState<ThemeDefaults>(NO_DEFAULTS);
  const asked = useRef(0);
  const reload = useCallback(() => {
    const n = ++asked.current;
    window.api.listThemeDefaults().then((answer: unknown) => {
      if (n === asked.current) setDefaults((known) => readDefaults(answer, known));
    }, ignore);
  }, []);
  useEffect(reload, [reload]);
  return { defaults, reload };
}

export function ThemesPanel({ themes, onThemesChanged, confirmBeforeDelete }: ThemesPanelProps) {
  const { defaults, reload } = useThemeDefaults();
  const [pickerOpen, setPickerOpen] = useState(false);
  const [editing, setEditing] = useState<ThemeDraft | null>(null);
  const confirm = useConfirm();
  const invalidate = useInvalidate();
  const changed = () => invalidate('listThemes', 'listThemeDefaults');
  const list = themes as unknown as StoredTheme[];

  const setDefault = async (type: DefaultType, theme: StoredTheme) => {
    try {
      await window.api.setDefaultTheme(type, nextDefault(defaults, type, theme.id));
    } catch (e) {
      toast.error(errorText(e, 'Could not change the default theme'));
    }
    changed();
    reload();
  };

  const remove = async (theme: StoredTheme) => {
    if (confirmBeforeDelete && !(await confirm({ title: 'Delete theme', message: `Delete theme “${theme.name}”?` }))) return;
    try {
      await window.api.deleteTheme(theme.id);
    } catch (e) {
      toast.error(errorText(e, 'Could not delete this theme'));
      return;
    }
    changed();
    toast.success(`Deleted “${theme.name}”`);
    // A failed reload of the list is not shown, as with every background load.
    await onThemesChanged().catch(ignore);
    reload();
  };

  const save = async (draft: ThemeDraft) => {
    try {
      await window.api.saveTheme(saveInput(draft));
    } catch (e) {
      toast.error(errorText(e, 'Could not save the theme'));
      return false;
    }
    changed();
    setEditing(null);
    toast.success('Theme saved');
    await onThemesChanged().catch(ignore);
    return true;
  };

  const closeEditor = useCallback(() => setEditing(null), []);
  return (
    <div className="op-rail-panel op-th-panel">
      <div className="op-rail-list op-th-list">
        {list.length === 0 && <div className="op-empty">No themes yet.</div>}
        {list.map((t) => (
          <ThemeCard
            key={t.id}
            theme={t}
            defaults={defaults}
            onChip={(type) => void setDefault(type, t)}
            onEdit={() => setEditing(draftFromTheme(t))}
            onDelete={() => void remove(t)}
          />
        ))}
      </div>
      <button type="button" className="op-plain-button op-rail-button" onClick={() => setPickerOpen(true)}>
        <Plus size={14} aria-hidden /> New theme
      </button>
      {pickerOpen && (
        <ThemeTemplatePicker
          onClose={() => setPickerOpen(false)}
          onPick={(t) => {
            setPickerOpen(false);
            setEditing(templateDraft(t));
          }}
        />
      )}
      {editing && (
        <PanelBoundary name="Theme editor" onClose={closeEditor}>
          <ThemeEditorHost draft={editing} onClose={closeEditor} onSaved={save} />
        </PanelBoundary>
      )}
    </div>
  );
}
