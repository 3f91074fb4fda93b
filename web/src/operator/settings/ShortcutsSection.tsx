import { SettingsSection } from './SettingsSection';

export const shortcutList: ReadonlyArray<readonly [keys: string, action: string]> = [
  ['Space / →', 'Next slide'],
  ['←', 'Previous slide'],
  ['L / F1', 'Toggle Logo'],
  ['B / F2', 'Toggle Black'],
  ['C / F3 / Esc', 'Clear (keep background)'],
  ['⌘K / Ctrl+K', 'Jump to scripture search'],
];

export function ShortcutsSection() {
  return (
    <SettingsSection title="Shortcuts">
      <div className="op-shortcuts">
        {shortcutList.map(([keys, action]) => (
          <div className="op-shortcut" key={keys}>
            <span className="op-shortcut-action">{action}</span>
            <kbd className="op-keycap">{keys}</kbd>
          </div>
        ))}
      </div>
    </SettingsSection>
  );
}
