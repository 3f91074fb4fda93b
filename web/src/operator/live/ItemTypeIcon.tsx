import { BookOpen, FileText, Image, Megaphone, Mic, Music, type LucideIcon } from 'lucide-react';

const ICONS: Record<string, LucideIcon> = {
  song: Music,
  scripture: BookOpen,
  sermon: Mic,
  announcement: Megaphone,
  media: Image,
};

// One icon for each kind of schedule row, a generic one for any other.
export function ItemTypeIcon({ type, size = 16 }: { type: string; size?: number }) {
  const Icon = ICONS[type] ?? FileText;
  return (
    <span className="lv-type-icon" data-cr-type={ICONS[type] ? type : 'other'} aria-hidden>
      <Icon size={size} />
    </span>
  );
}
