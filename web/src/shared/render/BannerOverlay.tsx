import { useEffect, useState, type CSSProperties } from 'react';
import type { Banner, BannerConfig } from '../types';
import { bannerDelayMs } from './bannerTimers';

export const MARQUEE_SEPARATOR = '   •   ';

function strip(config: BannerConfig): CSSProperties {
  return {
    position: 'absolute',
    left: 0,
    right: 0,
    [config.position === 'top' ? 'top' : 'bottom']: 0,
    zIndex: 30,
    background: config.bgColor,
    color: config.textColor,
    fontSize: '2.6cqh',
    fontWeight: 500,
    paddingTop: '1.1cqh',
    paddingBottom: '1.1cqh',
  };
}

function Marquee({ config }: { config: BannerConfig }) {
  return (
    <div style={{ ...strip(config), overflow: 'hidden', whiteSpace: 'nowrap' }} data-cr-banner="marquee">
      <div
        data-cr-marquee=""
        style={{
          display: 'inline-block',
          whiteSpace: 'pre',
          paddingLeft: '100%',
          animation: `cr-marquee ${config.marqueeSeconds}s linear infinite`,
        }}
      >
        {config.messages.join(MARQUEE_SEPARATOR)}
      </div>
    </div>
  );
}

function Interval({ config }: { config: BannerConfig }) {
  const { messages, intervalSeconds, visibleSeconds } = config;
  const messagesKey = messages.join(' ');
  const [index, setIndex] = useState(0);
  const [shown, setShown] = useState(false);

  useEffect(() => {
    setIndex(0);
    if (messages.length === 0) {
      setShown(false);
      return;
    }
    setShown(true);
    const visibleMs = bannerDelayMs(visibleSeconds);
    let hide = setTimeout(() => setShown(false), visibleMs);
    const rotate = setInterval(() => {
      setIndex((i) => (i + 1) % messages.length);
      setShown(true);
      clearTimeout(hide);
      hide = setTimeout(() => setShown(false), visibleMs);
    }, bannerDelayMs(intervalSeconds));
    return () => {
      clearTimeout(hide);
      clearInterval(rotate);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [messagesKey, intervalSeconds, visibleSeconds]);

  const away = config.position === 'top' ? 'translateY(-100%)' : 'translateY(100%)';
  return (
    <div
      data-cr-banner="interval"
      data-shown={shown ? 'true' : 'false'}
      style={{
        ...strip(config),
        paddingLeft: '2.2cqh',
        paddingRight: '2.2cqh',
        textAlign: 'center',
        transition: 'all 300ms cubic-bezier(0.4, 0, 0.2, 1)',
        opacity: shown ? 1 : 0,
        transform: shown ? 'none' : away,
      }}
    >
      {messages[index % Math.max(1, messages.length)] ?? ''}
    </div>
  );
}

export function BannerOverlay({ banner }: { banner: Banner | null | undefined }) {
  if (!banner) return null;
  return banner.config.mode === 'marquee' ? <Marquee config={banner.config} /> : <Interval config={banner.config} />;
}
