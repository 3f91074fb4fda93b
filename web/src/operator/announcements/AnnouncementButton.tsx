import { useCallback, useRef, useState } from 'react';
import { ChevronDown, Megaphone } from 'lucide-react';
import type { Banner } from '../../shared/types';
import { TopBarButton } from '../TopBarButton';
import { useOutsidePress } from '../useOutsidePress';
import { lazyPanel } from '../lazyPanel';

// The menu and the announcement editor in it load after the first frame.
const AnnouncementMenu = lazyPanel(() => import('./AnnouncementMenu').then((m) => m.AnnouncementMenu));

// The top bar's announcement button with its drop-down; a press outside both closes it.
export function AnnouncementButton({ banner }: { banner: Banner | null }) {
  const [open, setOpen] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useOutsidePress(area, open, close);
  return (
    <div className="op-announce" ref={area}>
      <TopBarButton
        icon={<Megaphone size={16} aria-hidden />}
        active={banner !== null}
        title={banner ? `${banner.title} is showing — click to manage` : 'Start an announcement overlay'}
        onClick={() => setOpen((o) => !o)}
      >
        {banner ? `Announcement — ${banner.title}` : 'Announcement'}
        <ChevronDown size={14} aria-hidden />
      </TopBarButton>
      {open && <AnnouncementMenu activeBannerId={banner?.id ?? null} onClose={close} />}
    </div>
  );
}
