import { BannerOverlay } from '../render/BannerOverlay';
import { ClockOverlay } from '../render/ClockOverlay';
import { CountdownView } from '../render/CountdownView';
import { SlideBackground } from '../render/SlideBackground';
import { SlideText } from '../render/SlideText';
import { Transition } from '../render/Transition';
import type { LiveState } from '../types';
import { outputModel } from './outputModel';

const box = { position: 'absolute', inset: 0 } as const;

// The logo mode: the logo at most 60 % of either side on black, or the product name.
export function Logo({ url }: { url: string | null }) {
  return (
    <div style={{ ...box, background: '#000', display: 'flex', alignItems: 'center', justifyContent: 'center' }} data-cr-logo="">
      {url ? (
        <img src={url} alt="logo" style={{ maxWidth: '60%', maxHeight: '60%' }} />
      ) : (
        <div style={{ fontWeight: 700, color: '#fff', opacity: 0.4, fontSize: '2.25rem' }}>Cantoradiant</div>
      )}
    </div>
  );
}

// The whole output canvas: background and content each cross-fade on their own key,
// with the banner and the clock above them.
export function OutputView({ state }: { state: LiveState | null }) {
  const m = outputModel(state);
  const { theme } = m;
  let content;
  switch (m.content) {
    case 'black':
      content = <div style={{ ...box, background: '#000' }} data-cr-black="" />;
      break;
    case 'logo':
      content = <Logo url={state?.logoUrl ?? null} />;
      break;
    case 'clear':
      content = <div style={box} data-cr-clear="" />;
      break;
    case 'countdown':
      content = <CountdownView countdown={state!.countdown!} />;
      break;
    default:
      content = <SlideText slide={m.liveSlide} theme={theme} scale={9} />;
  }
  return (
    <div className="output-root">
      <div className="cr-output-stage">
        <div className="cr-output-canvas" data-content-key={m.contentKey} data-background-key={m.backgroundKey}>
          <Transition contentKey={m.backgroundKey} type={theme.transitionType} ms={theme.transitionMs} position="absolute" className="cr-bg-layers">
            <SlideBackground theme={theme} muted={m.muted} nativeGestures />
          </Transition>
          <Transition contentKey={m.contentKey} type={theme.transitionType} ms={theme.transitionMs} position="absolute" className="cr-content-layers">
            {content}
          </Transition>
          <BannerOverlay banner={state?.banner} />
          <ClockOverlay clock={state?.clock} liveSlide={m.liveSlide} />
        </div>
      </div>
    </div>
  );
}
