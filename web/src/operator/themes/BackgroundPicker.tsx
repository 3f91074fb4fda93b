import { MediaPicker } from '../common/MediaPicker';
import { ChoiceField } from './ChoiceField';
import { backgroundPatch, fillOptions, type MediaFile } from './editorChoices';
import type { ThemeControlsProps } from './ThemeTextControls';

// One background file per theme, then the fill list while a file is chosen.
export function BackgroundPicker({ draft, onChange, media }: ThemeControlsProps & { media: MediaFile[] }) {
  return (
    <div className="op-field">
      <span className="op-field-label">Background (one per theme — picking replaces)</span>
      <MediaPicker files={media} selectedId={draft.bgMediaId} onPick={(f) => onChange(backgroundPatch(draft, f))} />
      {draft.bgMediaId !== null && (
        <ChoiceField label="Background fill" value={draft.bgFill} options={fillOptions(draft.bgMediaType)} onChange={(bgFill) => onChange({ bgFill })} />
      )}
    </div>
  );
}
