import type { SermonDraft } from './sermonDraft';

const MODES: Array<[SermonDraft['mode'], string]> = [
  ['text', 'Text'],
  ['slides', 'Slides'],
];

// "Text" / "Slides": the active one on the accent colour.
export function SermonModeSwitch({ mode, onSwitch }: { mode: SermonDraft['mode']; onSwitch: (mode: SermonDraft['mode']) => void }) {
  return (
    <div className="sme-switch" role="group" aria-label="Editing mode">
      {MODES.map(([m, label]) => (
        <button key={m} type="button" className={m === mode ? 'sme-switch-on' : ''} aria-pressed={m === mode} onClick={() => onSwitch(m)}>
          {label}
        </button>
      ))}
    </div>
  );
}
