import { SlideThumb16x9 } from '../../shared/render/SlideView';
import { DialogFrame } from '../common/DialogFrame';
import { CARD_LINES } from './editorChoices';
import { themeTemplates, type ThemeTemplate } from './templates';
import { toRenderTheme } from './themeDraft';
import './themes.css';

export interface ThemeTemplatePickerProps {
  onClose: () => void;
  onPick: (template: ThemeTemplate) => void;
}

export function ThemeTemplatePicker({ onClose, onPick }: ThemeTemplatePickerProps) {
  return (
    <DialogFrame title="Start from a template" onClose={onClose} backdropCloses width={48}>
      <div className="op-th-template-grid">
        {themeTemplates.map((t) => (
          <button type="button" key={t.key} className="op-th-template" data-cr-template={t.key} onClick={() => onPick(t)}>
            <SlideThumb16x9 slide={{ id: `tpl-${t.key}`, lines: CARD_LINES }} theme={toRenderTheme({ ...t.values, id: `tpl-${t.key}` })} />
            <span className="op-th-template-label">{t.label}</span>
          </button>
        ))}
      </div>
    </DialogFrame>
  );
}
