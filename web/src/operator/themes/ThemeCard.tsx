import { Check, X } from 'lucide-react';
import { SlideThumb16x9 } from '../../shared/render/SlideView';
import { chipTitle, DEFAULT_CHIPS, type DefaultType, type ThemeDefaults } from './defaultChips';
import { CARD_LINES } from './editorChoices';
import { toRenderTheme, type StoredTheme } from './themeDraft';
import './themes.css';

export interface ThemeCardProps {
  theme: StoredTheme;
  defaults: ThemeDefaults;
  onChip: (type: DefaultType) => void;
  onEdit: () => void;
  onDelete: () => void;
}

export function ThemeCard({ theme, defaults, onChip, onEdit, onDelete }: ThemeCardProps) {
  return (
    <div className="op-th-card" data-cr-theme={theme.id}>
      <SlideThumb16x9 className="op-th-thumb" slide={{ id: `t-${theme.id}`, lines: CARD_LINES }} theme={toRenderTheme(theme)} />
      <div className="op-th-name-row">
        <span className="op-th-name" title={theme.name}>
          {theme.name}
        </span>
        {theme.isBuiltin && <span className="op-th-badge">Built-in</span>}
      </div>
      <div className="op-th-chips">
        {DEFAULT_CHIPS.map(({ type, label }) => {
          const on = defaults[type] === theme.id;
          return (
            <button
              type="button"
              key={type}
              className={`op-th-chip${on ? ' op-th-chip-on' : ''}`}
              title={chipTitle(label)}
              aria-pressed={on}
              data-cr-chip={type}
              onClick={() => onChip(type)}
            >
              {on && <Check size={12} aria-hidden />}
              {label}
            </button>
          );
        })}
      </div>
      <div className="op-th-actions">
        <button type="button" className="op-plain-button" onClick={onEdit}>
          Edit
        </button>
        <button
          type="button"
          className="op-icon-button op-th-delete"
          title={theme.isBuiltin ? 'Built-in themes cannot be deleted' : 'Delete'}
          aria-label={theme.isBuiltin ? 'Built-in themes cannot be deleted' : 'Delete'}
          disabled={theme.isBuiltin}
          onClick={onDelete}
        >
          <X size={16} aria-hidden />
        </button>
      </div>
    </div>
  );
}
