import { useState } from 'react';
import { Smartphone } from 'lucide-react';
import type { RemoteInfo } from '../../shared/records';
import { useQuery } from '../../shared/query/useQuery';
import { toast } from '../toast';

interface PhoneInfo {
  url: string;
  qrSvg: string | null;
}

// The first phone address and its QR code; null until then or without one.
function readPhoneInfo(r: RemoteInfo | undefined): PhoneInfo | null {
  return r && r.urls.length > 0 ? { url: r.urls[0], qrSvg: r.qrSvg } : null;
}

function copy(text: string) {
  const clipboard = navigator.clipboard;
  if (!clipboard) return;
  clipboard.writeText(text).then(
    () => toast.success('Address copied'),
    () => toast.error('Could not copy the address'),
  );
}

// How a phone on the same network reaches the view-only page.
export function PhoneConnectCard() {
  const info = readPhoneInfo(useQuery('getRemoteInfo', []).data);
  const [expanded, setExpanded] = useState(false);
  if (!info) return null;
  return (
    <div className="lv-card" data-cr-phone-card="">
      <button type="button" className="lv-card-toggle" aria-expanded={expanded} onClick={() => setExpanded((e) => !e)}>
        <Smartphone size={15} aria-hidden />
        <span className="lv-card-title">Connect a phone</span>
        <span className="lv-card-action">{expanded ? 'Hide' : 'Show'}</span>
      </button>
      {expanded && (
        <div className="lv-phone-body">
          {/* The QR code is the server's own SVG drawing of the address; the one markup shown as such. */}
          {info.qrSvg !== null && <div className="qr-box lv-qr" dangerouslySetInnerHTML={{ __html: info.qrSvg }} />}
          <div className="lv-phone-text">
            <span>Scan on a phone on the same Wi-Fi, or type the address. View-only.</span>
            <button type="button" className="lv-address" title="Copy to clipboard" onClick={() => copy(info.url)}>
              {info.url}
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
