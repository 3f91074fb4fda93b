import { OverlayPlaceholder } from './Placeholder';

export interface CountdownDialogProps {
  active: boolean;
  onClose: () => void;
}

export function CountdownDialog(props: CountdownDialogProps) {
  return <OverlayPlaceholder name="Countdown" onClose={props.onClose} />;
}
