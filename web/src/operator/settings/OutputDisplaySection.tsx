import { Check, Monitor } from 'lucide-react';
import { autoDetail, displayDetail, monitorKey, sameChoice, type DisplayChoice, type DisplayEntry } from './displayChoice';
import { SettingsSection } from './SettingsSection';

export interface OutputDisplaySectionProps {
  // null while the list and the stored choice load.
  displays: DisplayEntry[] | null;
  choice: DisplayChoice;
  onChoose: (choice: DisplayChoice) => void;
}

function ChoiceButton(props: { selected: boolean; label: string; detail: string; onClick: () => void }) {
  return (
    <button type="button" className={`op-choice${props.selected ? ' op-selected' : ''}`} aria-pressed={props.selected} onClick={props.onClick}>
      <span className="op-choice-text">
        <span className="op-choice-label">{props.label}</span>
        <span className="op-choice-detail">{props.detail}</span>
      </span>
      {props.selected && <Check size={16} className="op-choice-check" aria-hidden />}
    </button>
  );
}

export function OutputDisplaySection({ displays, choice, onChoose }: OutputDisplaySectionProps) {
  return (
    <SettingsSection title="Output display" icon={<Monitor size={16} aria-hidden />}>
      <p className="op-settings-text">
        Where the projector output shows. Switches instantly — fullscreen when a second display is connected, a normal window otherwise.
      </p>
      {displays === null ? (
        <p className="op-settings-text">Loading displays…</p>
      ) : (
        <div className="op-choice-list">
          <ChoiceButton selected={choice === null} label="Auto" detail={autoDetail(displays)} onClick={() => onChoose(null)} />
          {displays.map((d) => (
            <ChoiceButton
              key={monitorKey(d.id)}
              selected={sameChoice(choice, d.id)}
              label={d.label}
              detail={displayDetail(d)}
              onClick={() => onChoose(d.id)}
            />
          ))}
        </div>
      )}
    </SettingsSection>
  );
}
