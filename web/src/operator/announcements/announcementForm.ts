import { readPayload, type Presentation } from '../sermons/presentation';

// The announcement editor's working copy.
export interface AnnouncementForm {
  title: string;
  messagesText: string;
  position: 'bottom' | 'top';
  bgColor: string;
  textColor: string;
  mode: 'interval' | 'marquee';
  intervalSeconds: number;
  visibleSeconds: number;
  marqueeSeconds: number;
}

export const announcementDefaults: AnnouncementForm = {
  title: '',
  messagesText: '',
  position: 'bottom',
  bgColor: '#111622',
  textColor: '#ffffff',
  mode: 'interval',
  intervalSeconds: 30,
  visibleSeconds: 6,
  marqueeSeconds: 14,
};

// One message a line, trimmed, empty lines dropped.
export function announcementMessages(messagesText: string): string[] {
  return messagesText
    .split('\n')
    .map((m) => m.trim())
    .filter((m) => m !== '');
}

export function formFromPresentation(p: Presentation): AnnouncementForm {
  const payload = readPayload(p.payload);
  const d = announcementDefaults;
  const text = (v: unknown, fallback: string) => (typeof v === 'string' ? v : fallback);
  const num = (v: unknown, fallback: number) => (typeof v === 'number' ? v : fallback);
  return {
    title: text(p.title, ''),
    messagesText: Array.isArray(payload.messages) ? payload.messages.join('\n') : '',
    position: payload.position === 'top' ? 'top' : 'bottom',
    bgColor: text(payload.bgColor, d.bgColor),
    textColor: text(payload.textColor, d.textColor),
    mode: payload.mode === 'marquee' ? 'marquee' : 'interval',
    intervalSeconds: num(payload.intervalSeconds, d.intervalSeconds),
    visibleSeconds: num(payload.visibleSeconds, d.visibleSeconds),
    marqueeSeconds: num(payload.marqueeSeconds, d.marqueeSeconds),
  };
}

export const canSaveAnnouncement = (f: AnnouncementForm) => f.title.trim() !== '' && announcementMessages(f.messagesText).length > 0;

// Every timing is sent whatever the mode, raised to its least value.
export function announcementInput(f: AnnouncementForm, id: string | null) {
  return {
    ...(id === null ? {} : { id }),
    title: f.title,
    messages: announcementMessages(f.messagesText),
    position: f.position,
    bgColor: f.bgColor,
    textColor: f.textColor,
    mode: f.mode,
    intervalSeconds: Math.max(1, f.intervalSeconds),
    visibleSeconds: Math.max(1, f.visibleSeconds),
    marqueeSeconds: Math.max(3, f.marqueeSeconds),
  };
}

// A number input's text as a number; emptied (or unreadable) reads 0.
export const secondsValue = (text: string) => Number(text) || 0;
