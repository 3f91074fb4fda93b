import { describe, expect, it } from 'vitest';
import { emptyText, importedText, logoAssetId, probeTarget, shownAssets, viewerWidth, type MediaAsset } from './mediaRules';
import { reportedDuration, seekTime } from './probeTiming';

const asset = (id: string, mediaType: string, width: number | null = null): MediaAsset => ({
  id, fileName: `${id}.x`, mediaType, durationS: null, width, height: width, sizeBytes: 1,
  hasThumbnail: width !== null, createdAt: '2026-03-01T09:00:00Z', isBundled: false,
});

const images = [asset('i1', 'image', 640), asset('i2', 'image', 800)];
const mixed = [asset('i1', 'image', 640), asset('v1', 'video', 320), asset('v2', 'video'), asset('v3', 'video')];

describe('media list rules', () => {
  it.each([
    ['http://127.0.0.1:4319/media/abc-1', 'abc-1'],
    ['http://127.0.0.1:4319/media/', ''],
    ['no-slash', 'no-slash'],
    [null, null],
  ])('logo %j names asset %j', (url, id) => expect(logoAssetId(url)).toBe(id));

  it.each([
    ['all', mixed, ['i1', 'v1', 'v2', 'v3']],
    ['image', mixed, ['i1']],
    ['video', mixed, ['v1', 'v2', 'v3']],
    ['video', images, []],
  ] as const)('filter %s', (filter, list, ids) => expect(shownAssets(list, filter).map((a) => a.id)).toEqual(ids));

  it.each([
    [[], 'all', 'No media yet — import an image or video below.'],
    [[], 'video', 'No media yet — import an image or video below.'],
    [images, 'video', 'No videos in the library.'],
    [[asset('v1', 'video')], 'image', 'No images in the library.'],
    [images, 'all', null],
    [images, 'image', null],
  ] as const)('empty text for %j with %s', (list, filter, text) => expect(emptyText(list, filter)).toBe(text));

  it('probes the first unmeasured video of the whole list, passing over tried ones', () => {
    expect(probeTarget(mixed, new Set())?.id).toBe('v2');
    expect(probeTarget(mixed, new Set(['v2']))?.id).toBe('v3');
    expect(probeTarget(mixed, new Set(['v2', 'v3']))).toBeNull();
    // An image without a size is the back end's business, not the probe's.
    expect(probeTarget([asset('i9', 'image'), asset('v1', 'video', 2)], new Set())).toBeNull();
  });

  it.each([
    [4, 7, 'Imported 3 files'],
    [0, 1, 'Imported 1 file'],
    [2, 4, 'Imported 2 files'],
    [3, 3, null],
    [3, 2, null],
  ])('import from %i to %i assets says %j', (before, after, text) => expect(importedText(before, after)).toBe(text));

  it.each([
    [1920, 1080, 'min(100%, 142.2222vh)'],
    [320, 180, 'min(100%, 142.2222vh)'],
    [600, 800, 'min(100%, 60vh)'],
    [0, 0, undefined],
    [null, 180, undefined],
  ])('the viewer shows %j x %j at width %j', (width, height, css) => expect(viewerWidth({ width, height })).toBe(css));
});

describe('video measuring', () => {
  it.each([
    [10, 1],
    [1.5, 0.75],
    [0.4, 0.2],
    [0, 1],
    [NaN, 1],
    [Infinity, 1],
  ])('a video of %f s is grabbed at %f s', (duration, at) => expect(seekTime(duration)).toBe(at));

  it.each([
    [12.5, 12.5],
    [0, 0],
    [Infinity, 0],
    [NaN, 0],
    [-1, 0],
  ])('duration %f is reported as %f', (duration, sent) => expect(reportedDuration(duration)).toBe(sent));
});
