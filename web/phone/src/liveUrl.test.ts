import { describe, expect, it } from 'vitest';
import { liveUrl } from './liveUrl';

describe('liveUrl', () => {
  it.each([
    ['http:', '192.168.1.20:4319', 'ws://192.168.1.20:4319/ws'],
    ['https:', 'stage.example:8443', 'wss://stage.example:8443/ws'],
    ['http:', '[fe80::1]:4319', 'ws://[fe80::1]:4319/ws'],
    ['http:', 'church.local', 'ws://church.local/ws'],
  ])('%s//%s opens %s', (protocol, host, url) => {
    expect(liveUrl({ protocol, host })).toBe(url);
  });
});
