import { Logo } from '../../shared/output/OutputView';
import { outputModel } from '../../shared/output/outputModel';
import { ClockOverlay } from '../../shared/render/ClockOverlay';
import { CountdownView } from '../../shared/render/CountdownView';
import { SlideBackground } from '../../shared/render/SlideBackground';
import { SlideText } from '../../shared/render/SlideText';
import { Transition } from '../../shared/render/Transition';
import type { LiveState, Slide } from '../../shared/types';

const box = { position: 'absolute', inset: 0 } as const;

// A 16:9 copy of the projector: the output's layers, its sound always off.
export function LiveMirror({ state, shown }: { state: LiveState | null; shown: Slide | null }) {
  const m = outputModel(state);
  const { theme } = m;
  let content;
  if (m.content === 'black') content = <div style={{ ...box, background: '#000' }} />;
  else if (m.content === 'logo') content = <Logo url={state?.logoUrl ?? null} />;
  else if (m.content === 'clear') content = null;
  else if (m.content === 'countdown') content = <CountdownView countdown={state!.countdown!} />;
  else content = <SlideText slide={shown} theme={theme} scale={9} />;
  return (
    <div className="lv-mirror" data-cr-mirror={m.contentKey}>
      <div className="cr-output-stage">
        <div className="cr-output-canvas">
          <Transition contentKey={m.backgroundKey} type={theme.transitionType} ms={theme.transitionMs}>
            <SlideBackground theme={theme} muted nativeGestures />
          </Transition>
          <Transition contentKey={m.contentKey} type={theme.transitionType} ms={theme.transitionMs}>
            {content}
          </Transition>
          <ClockOverlay clock={state?.clock} liveSlide={shown} />
        </div>
      </div>
    </div>
  );
}
