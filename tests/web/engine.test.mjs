// The WebAssembly engine in Node: the same bits as the native render for every song of the bank
// and the busy fixtures, the library's random pick, the song facts, and hostile bytes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { Tarvolin, sampleRate } from '../../web/tarvolin.js';
import { busyModule, firstDifference, nativeRender, pageDir, root, run, tool } from './support.mjs';

const wasm = new WebAssembly.Module(readFileSync(join(pageDir, 'tarvolin.wasm')));

function renderSamples(engine, seconds) {
  const frames = Math.ceil(seconds * sampleRate);
  const out = new Int16Array(2 * frames);
  for (let at = 0; at < out.length; ) {
    const segment = engine.render();
    const n = Math.min(segment.length, out.length - at);
    out.set(segment.subarray(0, n), at);
    at += n;
  }
  return out;
}

describe('renders equal tarvolin render', () => {
  const seconds = 3;
  const bank = [];
  for (let selector = 1; selector <= 28; ++selector) bank.push(nativeRender(selector, seconds));

  test(`every selector of the song bank, ${seconds} s`, () => {
    const engine = Tarvolin.instantiate(wasm);
    for (let selector = 1; selector <= 28; ++selector) {
      assert.ok(engine.loadSelector(selector), `selector ${selector} loads`);
      const difference = firstDifference(renderSamples(engine, seconds), bank[selector - 1]);
      assert.equal(difference, null, `selector ${selector} differs at ${difference}`);
    }
  });

  for (const channels of [8, 32]) {
    test(`the busy module, ${channels} channels, 12 s, from its bytes`, () => {
      const path = busyModule(channels);
      const engine = Tarvolin.instantiate(wasm);
      assert.ok(engine.load(readFileSync(path)));
      assert.equal(firstDifference(renderSamples(engine, 12), nativeRender(path, 12)), null);
    });
  }
});

test('the random pick is the library play pick, second by second', () => {
  const engine = Tarvolin.instantiate(wasm);
  const now = Math.floor(Date.now() / 1000);
  const seconds = [0, 1, 2, 59, 86400, 1700000000, 2147483647, 4294967295];
  for (let i = 0; i < 12; ++i) seconds.push(now + i);
  const picked = new Set();
  for (const second of seconds) {
    const expected = Number(run(tool, ['bank', '--pick', String(second)]).trim());
    const pick = engine.pickSelector(second);
    assert.equal(pick, expected, `second ${second}`);
    picked.add(pick);
  }
  assert.ok(picked.size > 3, 'the picks vary with the second');
});

test('song facts match tarvolin bank for every selector', () => {
  const engine = Tarvolin.instantiate(wasm);
  const rows = run(tool, ['bank']).trim().split('\n').slice(1);
  assert.equal(rows.length, 28);
  for (const row of rows) {
    // selector, image, the title (which has spaces), the duration, then nine facts.
    const fields = row.trim().split(/\s+/);
    const [selector, image] = fields;
    const [bytes, channels, patterns, instruments, songLength, restart, speed, bpm, frequencies] =
      fields.slice(-9);
    const s = Number(selector);
    assert.equal(engine.imageForSelector(s), Number(image));
    assert.equal(engine.imageBytes(Number(image)).length, Number(bytes));
    assert.ok(engine.loadSelector(s));
    const facts = engine.facts();
    assert.deepEqual(
      [facts.channels, facts.patterns, facts.instruments, facts.songLength, facts.restart,
        facts.frequencies],
      [channels, patterns, instruments, songLength, restart, frequencies].map((v, i) =>
        i === 5 ? v : Number(v)),
      `selector ${s}`,
    );
    const p = engine.position();
    assert.deepEqual(
      [p.order, p.row, p.speed, p.bpm, p.frames],
      [0, 0, Number(speed), Number(bpm), 0],
    );
    assert.ok(facts.title.length > 0, `selector ${s} has a title`);
  }
});

test('the position follows the rendering', () => {
  const engine = Tarvolin.instantiate(wasm);
  assert.ok(engine.loadSelector(14));
  let rows = 0;
  let last = engine.position();
  for (let i = 0; i < 500; ++i) {
    engine.render();
    const p = engine.position();
    if (p.row !== last.row || p.order !== last.order) ++rows;
    last = p;
  }
  assert.equal(last.frames, 500 * engine.segmentFrames);
  assert.ok(rows > 20, `${rows} rows in 10 s`);
  engine.unload();
  assert.equal(engine.render(), null);
  assert.equal(engine.position(), null);
});

describe('hostile bytes are refused or played, never a trap', () => {
  const image = readFileSync(join(root, 'songbank/data/image13.xm'));
  const signature = Buffer.from('Extended Module: ');
  let seed = 12345;
  const random = (n) => {
    const b = Buffer.alloc(n);
    for (let i = 0; i < n; ++i) b[i] = (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24;
    return b;
  };
  const corrupt = (offset, bytes) => {
    const b = Buffer.from(image);
    Buffer.from(bytes).copy(b, offset);
    return b;
  };
  const cases = [
    ['empty', Buffer.alloc(0), false],
    ['text', Buffer.from('not a module at all\n'), false],
    ['the signature alone', signature, false],
    ['the signature and random bytes', Buffer.concat([signature, random(4000)]), null],
    ['random bytes', random(8192), false],
    ['the header cut short', image.subarray(0, 70), false],
    ['cut inside the patterns', image.subarray(0, 400), null],
    ['cut inside the samples', image.subarray(0, image.length - 1000), null],
    ['65535 channels', corrupt(68, [0xff, 0xff]), false],
    ['a header size of 4 GB', corrupt(60, [0xff, 0xff, 0xff, 0xff]), null],
    ['65535 patterns and instruments', corrupt(70, [0xff, 0xff, 0xff, 0xff]), false],
    ['a song length of 65535', corrupt(64, [0xff, 0xff]), null],
  ];
  test('every case in turn on one engine', () => {
    const engine = Tarvolin.instantiate(wasm);
    for (const [name, bytes, loads] of cases) {
      const loaded = engine.load(bytes);
      if (loads !== null) assert.equal(loaded, loads, name);
      if (loaded) for (let i = 0; i < 100; ++i) assert.ok(engine.render(), name);
    }
    // The engine still plays a good song after all of them.
    assert.ok(engine.loadSelector(7));
    assert.ok(renderSamples(engine, 1).some((v) => v !== 0));
  });
});
