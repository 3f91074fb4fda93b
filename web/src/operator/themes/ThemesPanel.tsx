import { useCallback, useState } from 'react';
import { Plus } from 'lucide-react';
import { errorText } from '../../shared/errorText';
import { useInvalidate, useQuery } from '../../shared/query/useQuery';
import { useConfirm } from '../confirm';
import { PanelBoundary } from '../PanelBoundary';
import { toast } from '../toast';
import { nextDefault, NO_DEFAULTS, type DefaultType } from './defaultChips';
import { templateDraft } from './templates';
import { ThemeCard } from './ThemeCard';
import { draftFromTheme, saveInput, type StoredTheme, type ThemeDraft } from './themeDraft';
import { ThemeEditorHost } from './ThemeEditorHost';
import { ThemeTemplatePicker } from './ThemeTemplatePicker';

export interface ThemesPanelProps {
  confirmBeforeDelete: boolean;
}

// A theme write changes the list and, for a deleted default, the defaults.
const NO_THEMES: StoredTheme[] = [];

const THEME_READS = ['listThemes', 'listThemeDefaults'] as const;

export function ThemesPanel({ confirmBeforeDelete }: ThemesPanelProps) {
  const themes = useQuery('listThemes', []);
  const defaultsQuery = useQuery('listThemeDefaults', []);
  const defaults = defaultsQuery.data ?? NO_DEFAULTS;
  const invalidate = useInvalidate();
  const [pickerOpen, setPickerOpen] = useState(false);
  const [editing, setEditing] = useState<ThemeDraft | null>(null);
  const confirm = useConfirm();
  const list = themes.data ?? NO_THEMES;

  const setDefault = async (type: DefaultType, theme: StoredTheme) => {
    try {
      await window.api.setDefaultTheme(type, nextDefault(defaults, type, theme.id));
    } catch (e) {
      toast.error(errorText(e, 'Could not change the default theme'));
    }
    invalidate('listThemeDefaults');
  };

  const remove = async (theme: StoredTheme) => {
    if (confirmBeforeDelete && !(await confirm({ title: 'Delete theme', message: `Delete theme “${theme.name}”?` }))) return;
    try {
      await window.api.deleteTheme(theme.id);
    } catch (e) {
      toast.error(errorText(e, 'Could not delete this theme'));
      return;
    }
    toast.success(`Deleted “${theme.name}”`);
    invalidate(...THEME_READS);
  };

  const save = async (draft: ThemeDraft) => {
    try {
      await window.api.saveTheme(saveInput(draft));
    } catch (e) {
      toast.error(errorText(e, 'Could not save the theme'));
      return false;
    }
    setEditing(null);
    toast.success('Theme saved');
    invalidate('listThemes');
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
