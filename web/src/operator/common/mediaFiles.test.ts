import { describe, expect, it } from 'vitest';
import { readBackgroundFiles, thumbnailUrl } from './mediaFiles';

const file = (id: unknown, mediaType: unknown) => ({ id, mediaType, fileName: `${String(id)}.x`, hasThumbnail: false });

describe('readBackgroundFiles', () => {
  it.each([
    ['no list', { files: [] }, []],
    ['null', null, []],
    ['images and videos in order', [file('v', 'video'), file('i', 'image')], ['v', 'i']],
    ['other types, rows without a text id and holes left out', [file('a', 'audio'), null, file(7, 'image'), file('i', 'image'), 'x'], ['i']],
  ])('%s', (_name, answer, ids) => {
    expect(readBackgroundFiles(answer).map((f) => f.id)).toEqual(ids);
  });
});

it('puts the identifier into the thumbnail address encoded', () => {
  expect(thumbnailUrl('a b/c')).toBe('http://127.0.0.1:4319/media/thumbnails/a%20b%2Fc');
});
