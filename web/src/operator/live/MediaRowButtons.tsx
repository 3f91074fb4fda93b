import { Volume2, VolumeX } from 'lucide-react';
import type { ScheduleItemView } from '../../shared/types';
import { useApi } from '../../shared/useApi';
import { failToast } from './failToast';
import { fillButton, muteTitle } from './liveModel';
import { RowButton } from './RowButton';

// The fill and sound buttons of a media row.
export function MediaRowButtons({ item }: { item: ScheduleItemView }) {
  const api = useApi();
  const fill = fillButton(item.mediaFill);
  const muted = item.mediaMuted === true;
  const setFill = () =>
    api.setMediaFill(item.id, fill.next).catch(failToast('Could not change the fill mode'));
  const setMuted = () =>
    api.setMediaMuted(item.id, !muted).catch(failToast('Could not change the mute setting'));
  return (
    <>
      <RowButton title={fill.title} className="lv-fill" label onClick={setFill}>
        {fill.label}
      </RowButton>
      <RowButton title={muteTitle(muted)} className={muted ? 'lv-muted' : 'lv-sound'} onClick={setMuted}>
        {muted ? <VolumeX size={15} aria-hidden /> : <Volume2 size={15} aria-hidden />}
      </RowButton>
    </>
  );
}
