// Shared by the web tests: where things are, the command-line tool's renders, WAV reading.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.TARVOLIN_PAGE_DIR ?? join(root, 'build/web/page');
export const nativeBuild = process.env.TARVOLIN_NATIVE_BUILD ?? join(root, 'build/linux');
export const tool = join(nativeBuild, 'bin/tarvolin');

export const scratch = mkdtempSync(join(tmpdir(), 'tarvolin-web-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

export function run(program, args) {
  return execFileSync(program, args, { encoding: 'utf8' });
}

// The 16-bit stereo samples of a PCM WAV file, interleaved.
export function readWav(path) {
  const b = readFileSync(path);
  if (b.toString('latin1', 0, 4) !== 'RIFF' || b.toString('latin1', 8, 12) !== 'WAVE')
    throw new Error(`${path} is not a WAV file`);
  let format = null;
  for (let at = 12; at + 8 <= b.length; ) {
    const id = b.toString('latin1', at, at + 4);
    const size = b.readUInt32LE(at + 4);
    if (id === 'fmt ')
      format = {
        channels: b.readUInt16LE(at + 10),
        rate: b.readUInt32LE(at + 12),
        bits: b.readUInt16LE(at + 22),
      };
    if (id === 'data') {
      if (!format || format.channels !== 2 || format.rate !== 44100 || format.bits !== 16)
        throw new Error(`${path} is not 16-bit stereo at 44100 Hz`);
      const data = b.subarray(at + 8, at + 8 + size);
      return new Int16Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.length));
    }
    at += 8 + size + (size & 1);
  }
  throw new Error(`${path} has no data`);
}

// `tarvolin render` of a file or of a song-bank selector, as samples.
export function nativeRender(source, seconds) {
  const out = join(scratch, `render-${process.hrtime.bigint()}.wav`);
  const input = typeof source === 'number' ? ['--bank', String(source)] : [source];
  run(tool, ['render', ...input, '-o', out, '--seconds', String(seconds)]);
  const samples = readWav(out);
  rmSync(out);
  return samples;
}

// The busy fixture module: every channel busy, looped, ping-pong and one-shot samples.
export function busyModule(channels) {
  const path = join(scratch, `busy${channels}.xm`);
  run(join(nativeBuild, 'tests/write_busy_module'), [String(channels), path]);
  return path;
}

// Where two sample streams first differ (as seconds), or null when `a` equals the start of `b`.
export function firstDifference(a, b) {
  if (a.length > b.length) return `${(b.length / 88200).toFixed(3)} s (the reference ends)`;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return `${(i / 88200).toFixed(4)} s`;
  return null;
}
