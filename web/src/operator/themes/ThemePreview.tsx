import { RotateCcw } from 'lucide-react';
import { SlideBackground } from '../../shared/render/SlideBackground';
import { SlideText } from '../../shared/render/SlideText';
import { Transition } from '../../shared/render/Transition';
import { previewLines } from './editorChoices';
import { backgroundKey, toRenderTheme, type ThemeDraft } from './themeDraft';

export interface ThemePreviewProps {
  draft: ThemeDraft;
  counter: number;
  onReplay: () => void;
}

// Drawn as the projector draws it: the background and the text each in a transition
// of their own, so a text change does not restart the background.
export function ThemePreview({ draft, counter, onReplay }: ThemePreviewProps) {
  const theme = toRenderTheme({ ...draft, id: draft.id ?? '_draft' });
  const slide = { id: 'preview', lines: previewLines(counter), reference: 'John 3:16' };
  return (
    <div className="op-th-preview-column">
      <div className="op-th-preview" data-cr-preview="">
        <Transition contentKey={backgroundKey(theme)} type={theme.transitionType} ms={theme.transitionMs}>
          <SlideBackground theme={theme} nativeGestures />
        </Transition>
        <Transition contentKey={String(counter)} type={theme.transitionType} ms={theme.transitionMs}>
          <SlideText slide={slide} theme={theme} />
        </Transition>
      </div>
      <div className="op-th-preview-bar">
        <span className="op-th-note">Live preview — same renderer as the projector.</span>
        <button type="button" className="op-plain-button" title="Replay the transition" onClick={onReplay}>
          <RotateCcw size={14} aria-hidden /> Preview
        </button>
      </div>
    </div>
  );
}
