// The web build's figures: the size of tarvolin.wasm (code, data, gzip) and of the page's scripts,
// and the render speed in Node on the busy fixture modules the native bench renders.
//   node bench/web.mjs [--seconds S] [--repeats R]
// Needs build/web (cmake --preset web) and build/linux's write_busy_module. Speed is seconds of
// audio per CPU second of the Node process (process.cpuUsage), best of the repeats, after a
// two-second warm-up that lets the engine's code reach its optimised tier.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { Tarvolin, sampleRate } from '../web/tarvolin.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const pageDir = join(root, 'build/web/page');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const seconds = option('--seconds', 60);
const repeats = option('--repeats', 3);

// Section sizes of a WebAssembly binary, by section id.
function sections(bytes) {
  const sizes = {};
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const b = bytes[at++];
      value += (b & 0x7f) * 2 ** shift;
      if (b < 0x80) return value;
    }
  };
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    sizes[id] = (sizes[id] ?? 0) + size;
    at += size;
  }
  return sizes;
}

console.log('| file | bytes | code | data (the 27 images) | gzip -9 |');
console.log('|---|---:|---:|---:|---:|');
for (const name of ['tarvolin.wasm', 'tarvolin.js', 'worklet.js', 'page.js']) {
  const bytes = readFileSync(join(pageDir, name));
  const s = name.endsWith('.wasm') ? sections(bytes) : {};
  const gzip = gzipSync(bytes, { level: 9 }).length;
  console.log(`| ${name} | ${bytes.length} | ${s[10] ?? '–'} | ${s[11] ?? '–'} | ${gzip} |`);
}

const scratch = mkdtempSync(join(tmpdir(), 'tarvolin-web-bench-'));
const wasm = new WebAssembly.Module(readFileSync(join(pageDir, 'tarvolin.wasm')));

function speed(bytes) {
  const engine = Tarvolin.instantiate(wasm);
  const segments = Math.ceil((seconds * sampleRate) / engine.segmentFrames);
  let best = 0;
  for (let r = 0; r < repeats; ++r) {
    engine.load(bytes);
    for (let i = 0; i < 100; ++i) engine.render();
    engine.load(bytes);
    const start = process.cpuUsage();
    for (let i = 0; i < segments; ++i) engine.render();
    const used = process.cpuUsage(start);
    const cpu = (used.user + used.system) / 1e6;
    best = Math.max(best, (segments * engine.segmentFrames) / sampleRate / cpu);
  }
  engine.unload();
  return best;
}

console.log();
console.log(`Node ${process.version}, ${seconds} s rendered, best of ${repeats}:`);
console.log('seconds of audio per CPU second');
console.log();
console.log('| module | tarvolin.wasm |');
console.log('|---|---:|');
for (const channels of [4, 8, 16, 32]) {
  const path = join(scratch, `busy${channels}.xm`);
  execFileSync(join(root, 'build/linux/tests/write_busy_module'), [String(channels), path]);
  const bytes = readFileSync(path);
  console.log(`| busy, ${channels} channels | ${speed(bytes).toFixed(0)} |`);
}
rmSync(scratch, { recursive: true, force: true });
