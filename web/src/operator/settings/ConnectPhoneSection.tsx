import { Smartphone } from 'lucide-react';
import { SettingsSection } from './SettingsSection';

export function ConnectPhoneSection() {
  return (
    <SettingsSection title="Connect a phone" icon={<Smartphone size={16} aria-hidden />}>
      <p className="op-settings-text">
        Open the live stage display on any phone or tablet on the same Wi-Fi — current and next slide, speaker notes, the schedule and any
        countdown. The QR code and address are on the main screen, just above the <strong>Stage view</strong> card on the right. Scan it or
        type the address into a browser. It's view-only, so anyone on the network can watch safely.
      </p>
    </SettingsSection>
  );
}
