import { PanelPlaceholder } from './Placeholder';

export interface ScripturePanelProps {
  onAddToSchedule: (payload: unknown) => Promise<boolean>;
  onAddAndGoLive: (payload: unknown) => Promise<boolean>;
  focusSignal: number;
  defaultTranslationId: string | null;
  hiddenTranslationIds: string[];
}

export function ScripturePanel(_props: ScripturePanelProps) {
  return <PanelPlaceholder name="Scripture" />;
}
