import { SlideThumb16x9 } from '../../shared/render/SlideView';
import { CARD_LINES } from './editorChoices';
import { themeTemplates, type ThemeTemplate } from './templates';
import { ThemeDialog } from './ThemeDialog';
import { toRenderTheme } from './themeDraft';

export interface ThemeTemplatePickerProps {
  onClose: () => void;
  onPick: (template: ThemeTemplate) => void;
}

export function ThemeTemplatePicker({ onClose, onPick }: ThemeTemplatePickerProps) {
  return (
    <ThemeDialog title="Start from a template" className="op-th-picker" onClose={onClose}>
      <div className="op-th-template-grid">
        {themeTemplates.map((t) => (
          <button type="button" key={t.key} className="op-th-template" data-cr-template={t.key} onClick={() => onPick(t)}>
            <SlideThumb16x9 slide={{ id: `tpl-${t.key}`, lines: CARD_LINES }} theme={toRenderTheme({ ...t.values, id: `tpl-${t.key}` })} />
            <span className="op-th-template-label">{t.label}</span>
          </button>
        ))}
      </div>
    </ThemeDialog>
  );
}
