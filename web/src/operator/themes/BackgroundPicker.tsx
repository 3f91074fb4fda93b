import { Film, Image } from 'lucide-react';
import { ChoiceField } from './ChoiceField';
import { backgroundPatch, fillOptions, isBackgroundFile, type MediaFile } from './editorChoices';
import { thumbnailUrl } from './themeDraft';
import type { ThemeControlsProps } from './ThemeTextControls';

const fileFace = (file: MediaFile) =>
  file.hasThumbnail ? (
    <img src={thumbnailUrl(file.id)} alt="" draggable={false} />
  ) : file.mediaType === 'video' ? (
    <Film size={16} aria-hidden />
  ) : (
    <Image size={16} aria-hidden />
  );

// One background file per theme: a card grid with "None" first, then the fill list
// while a file is chosen.
export function BackgroundPicker({ draft, onChange, media }: ThemeControlsProps & { media: MediaFile[] }) {
  const files = media.filter(isBackgroundFile);
  const card = (chosen: boolean) => `cr-media-picker-card op-th-bg-card${chosen ? ' op-th-chosen' : ''}`;
  return (
    <div className="op-th-field">
      <span className="op-th-label">Background (one per theme — picking replaces)</span>
      <div className="cr-media-picker op-th-bg-grid" data-cr-bg-picker="">
        <button type="button" className={card(draft.bgMediaId === null)} aria-pressed={draft.bgMediaId === null} onClick={() => onChange(backgroundPatch(draft, null))}>
          None
        </button>
        {files.map((f) => (
          <button
            type="button"
            key={f.id}
            className={card(draft.bgMediaId === f.id)}
            title={f.fileName}
            aria-label={f.fileName}
            aria-pressed={draft.bgMediaId === f.id}
            data-cr-media={f.id}
            onClick={() => onChange(backgroundPatch(draft, f))}
          >
            {fileFace(f)}
          </button>
        ))}
      </div>
      {draft.bgMediaId !== null && (
        <ChoiceField label="Background fill" value={draft.bgFill} options={fillOptions(draft.bgMediaType)} onChange={(bgFill) => onChange({ bgFill })} />
      )}
    </div>
  );
}
