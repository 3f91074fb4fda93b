import { describe, expect, it } from 'vitest';
import type { Presentation } from '../sermons/presentation';
import {
  announcementDefaults, announcementInput, announcementMessages, canSaveAnnouncement, formFromPresentation, secondsValue,
} from './announcementForm';

const stored = (payload: string): Presentation => ({
  id: 'a1', type: 'announcement', title: 'Notices', themeId: null, folderId: null, payload, createdAt: '', updatedAt: '',
});

describe('announcement messages', () => {
  it.each([
    [' hi \n\n there', ['hi', 'there']],
    ['\n  \n', []],
    ['one', ['one']],
    ['a\r\nb', ['a', 'b']],
  ])('%j', (text, messages) => {
    expect(announcementMessages(text)).toEqual(messages);
  });

  it.each([
    ['a name and a message', 'N', 'm', true],
    ['a name of blanks', '  ', 'm', false],
    ['messages of blank lines', 'N', ' \n ', false],
  ])('saving is possible with %s: %s', (_n, title, messagesText, ok) => {
    expect(canSaveAnnouncement({ ...announcementDefaults, title, messagesText })).toBe(ok);
  });
});

describe('opening a stored announcement', () => {
  it.each(['not json', 'null', '"text"', '[]'])('a payload %j keeps the title and every default', (payload) => {
    expect(formFromPresentation(stored(payload))).toEqual({ ...announcementDefaults, title: 'Notices' });
  });

  it('takes the stored values; position and mode only when exactly known; null keeps the default', () => {
    const payload = JSON.stringify({
      messages: ['a', 'b'], position: 'top', bgColor: '#000000', textColor: null, mode: 'marquee',
      intervalSeconds: 0, visibleSeconds: null, marqueeSeconds: 20,
    });
    expect(formFromPresentation(stored(payload))).toEqual({
      title: 'Notices', messagesText: 'a\nb', position: 'top', bgColor: '#000000', textColor: '#ffffff', mode: 'marquee',
      intervalSeconds: 0, visibleSeconds: 6, marqueeSeconds: 20,
    });
    expect(formFromPresentation(stored('{"position":"Top","mode":"MARQUEE"}'))).toMatchObject({ position: 'bottom', mode: 'interval' });
  });
});

describe('what a save sends', () => {
  it.each([
    ['emptied fields are raised', 0, 0, 0, [1, 1, 3]],
    ['a scroll of 2 becomes 3', 30, 6, 2, [30, 6, 3]],
    ['negatives are raised', -5, -1, -9, [1, 1, 3]],
    ['fractions go as they are', 2.5, 6, 14, [2.5, 6, 14]],
  ])('%s', (_n, intervalSeconds, visibleSeconds, marqueeSeconds, [i, v, m]) => {
    const input = announcementInput({ ...announcementDefaults, title: ' N ', messagesText: ' hi \n\n there', intervalSeconds, visibleSeconds, marqueeSeconds }, null);
    expect(input).toStrictEqual({
      title: ' N ', messages: ['hi', 'there'], position: 'bottom', bgColor: '#111622', textColor: '#ffffff', mode: 'interval',
      intervalSeconds: i, visibleSeconds: v, marqueeSeconds: m,
    });
  });

  it('names a stored announcement by its id', () => {
    expect(announcementInput({ ...announcementDefaults, mode: 'marquee' }, 'a1')).toMatchObject({ id: 'a1', mode: 'marquee', intervalSeconds: 30 });
  });

  it.each([
    ['', 0],
    ['7', 7],
    ['2.5', 2.5],
    ['-3', -3],
    ['e', 0],
  ])('the field text %j reads %d', (text, n) => {
    expect(secondsValue(text)).toBe(n);
  });
});
