// Sample media for the media panel's page tests, made with GStreamer's test source:
// a PNG, a JPEG, a two-second WebM that states its duration, a thirty-second one written
// as a live stream, which states none, and one with sound and no picture.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export interface MediaSamples {
  dir: string;
  png: string;
  jpg: string;
  webm: string;
  streamedWebm: string;
  soundOnlyWebm: string;
  remove(): void;
}

function gst(pipeline: string) {
  execFileSync('gst-launch-1.0', ['-q', ...pipeline.split(' ')], { stdio: ['ignore', 'ignore', 'pipe'] });
}

// Synchronous, so that a file can make its samples before its fixtures start.
export function makeSamples(): MediaSamples {
  const dir = mkdtempSync(join(tmpdir(), 'cr-media-samples-'));
  const at = (name: string) => join(dir, name);
  const video = (name: string, frames: number, mux: string) =>
    gst(`videotestsrc num-buffers=${frames} pattern=ball ! video/x-raw,width=320,height=180,framerate=30/1 ! vp8enc deadline=1 ! ${mux} ! filesink location=${at(name)}`);
  gst(`videotestsrc num-buffers=1 pattern=smpte ! video/x-raw,width=800,height=450 ! pngenc ! filesink location=${at('Colour_bars.png')}`);
  gst(`videotestsrc num-buffers=1 pattern=pinwheel ! video/x-raw,width=640,height=480 ! jpegenc ! filesink location=${at('Pinwheel.jpg')}`);
  video('Bouncing_ball.webm', 60, 'webmmux');
  // Long enough that the player has not read its end when the first frame is wanted.
  video('Streamed.webm', 900, 'webmmux streamable=true');
  gst(`audiotestsrc num-buffers=90 ! audioconvert ! vorbisenc ! webmmux ! filesink location=${at('Sound.webm')}`);
  return {
    dir,
    png: at('Colour_bars.png'),
    jpg: at('Pinwheel.jpg'),
    webm: at('Bouncing_ball.webm'),
    streamedWebm: at('Streamed.webm'),
    soundOnlyWebm: at('Sound.webm'),
    remove: () => rmSync(dir, { recursive: true, force: true }),
  };
}
