import { useEffect, useState } from 'react';
import type { CountdownConfig } from '../../shared/types';
import { errorText } from '../../shared/errorText';
import { toast } from '../toast';
import { defaultCountdownConfig, optionalText, readLastConfig } from './countdownConfig';
import { DialogFrame } from '../common/DialogFrame';
import { readBackgroundFiles, type BackgroundFile } from '../common/mediaFiles';
import { MediaPicker } from '../common/MediaPicker';
import { useOneAtATime } from '../common/useOneAtATime';
import { DurationFields } from './DurationFields';
import './countdownDialog.css';

export interface CountdownDialogProps {
  // The output shows the countdown now.
  active: boolean;
  onClose: () => void;
}

export function CountdownDialog({ active, onClose }: CountdownDialogProps) {
  const [config, setConfig] = useState<CountdownConfig>(defaultCountdownConfig);
  const [files, setFiles] = useState<BackgroundFile[]>([]);
  const edit = (fields: Partial<CountdownConfig>) => setConfig((c) => ({ ...c, ...fields }));

  useEffect(() => {
    let live = true;
    window.api.listMedia().then(
      (v: unknown) => live && setFiles(readBackgroundFiles(v)),
      () => {},
    );
    // The last started config replaces whatever was edited before it arrived.
    window.api.getLastCountdownConfig().then(
      (v: unknown) => {
        const last = readLastConfig(v);
        if (live && last) setConfig(last);
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  const { busy, run } = useOneAtATime();
  const start = () =>
    run(() => window.api.startCountdown(config).then(onClose, (e: unknown) => toast.error(errorText(e, 'Could not start the countdown'))));
  const stop = () =>
    run(() => window.api.stopCountdown().then(onClose, (e: unknown) => toast.error(errorText(e, 'Could not stop the countdown'))));

  const footer = (
    <>
      {active && (
        <button type="button" className="op-dialog-button op-dialog-danger" disabled={busy} onClick={stop}>
          Stop
        </button>
      )}
      <button type="button" className="op-dialog-button" onClick={onClose}>
        Cancel
      </button>
      <button type="button" className="op-dialog-button op-dialog-primary" disabled={busy || !(config.durationSeconds > 0)} onClick={start}>
        {active ? 'Restart' : 'Start'}
      </button>
    </>
  );
  return (
    <DialogFrame title="Countdown Timer" name="Countdown" onClose={onClose} backdropCloses footer={footer}>
      <DurationFields durationSeconds={config.durationSeconds} onChange={(durationSeconds) => edit({ durationSeconds })} />
      <div className="op-field-pair">
        <label className="op-field">
          <span className="op-field-label">Label (optional)</span>
          <input
            className="op-field-input"
            placeholder="e.g. Service begins in"
            value={config.label ?? ''}
            onChange={(e) => edit({ label: optionalText(e.target.value) })}
          />
        </label>
        <label className="op-field">
          <span className="op-field-label">When finished (optional)</span>
          <input
            className="op-field-input"
            placeholder="e.g. Starting now!"
            value={config.finishedMessage ?? ''}
            onChange={(e) => edit({ finishedMessage: optionalText(e.target.value) })}
          />
        </label>
      </div>
      <div className="op-field-pair">
        <label className="op-field">
          <span className="op-field-label">Text color</span>
          <input className="op-color-input op-color-wide" type="color" value={config.textColor} onChange={(e) => edit({ textColor: e.target.value })} />
        </label>
        <label className="op-field">
          <span className="op-field-label">Backdrop color (behind the background)</span>
          <input className="op-color-input op-color-wide" type="color" value={config.bgColor} onChange={(e) => edit({ bgColor: e.target.value })} />
        </label>
      </div>
      <label className="op-check">
        <input type="checkbox" checked={config.showProgressRing} onChange={(e) => edit({ showProgressRing: e.target.checked })} />
        Show a progress ring around the digits
      </label>
      <div className="op-field">
        <span className="op-field-label">Background (from the media library — image or video)</span>
        <MediaPicker files={files} selectedId={config.bgMediaId} onPick={(f) => edit({ bgMediaId: f ? f.id : null, bgMediaType: f ? f.mediaType : null })} />
      </div>
    </DialogFrame>
  );
}
