import { Info } from 'lucide-react';
import { useQuery } from '../../shared/query/useQuery';
import logoUrl from '../logo.png';
import { platformName } from './settingsLabels';
import { SettingsSection } from './SettingsSection';

const SITE_URL = 'https://ovra.dev/cantoradiant';
const SITE_LABEL = 'ovra.dev/cantoradiant';

export function AboutSection() {
  const info = useQuery('appInfo', []).data;
  return (
    <SettingsSection title="About" icon={<Info size={16} aria-hidden />}>
      <div className="op-about">
        <img className="op-about-logo" src={logoUrl} alt="" />
        <div className="op-about-text">
          <div className="op-about-name">Cantoradiant {info ? `v${info.version}` : '…'}</div>
          <div className="op-settings-text">Church presentation software for macOS &amp; Windows</div>
          <div className="op-settings-text" data-cr-platform="">
            {info ? platformName(info.platform) : ''}
          </div>
          <a className="op-about-link" href={SITE_URL} target="_blank" rel="noreferrer">
            {SITE_LABEL}
          </a>
        </div>
      </div>
    </SettingsSection>
  );
}
