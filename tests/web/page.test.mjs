// The page in Debian's headless Chromium: what its AudioWorklet hands the browser is tapped inside
// the audio graph and must equal `tarvolin render` of the same song after conversion back to 16
// bits; random play picks what the library's play picks; stop silences at once; hostile files
// give a message and leave the page working.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import puppeteer from 'puppeteer-core';

import { serve } from './server.mjs';
import { busyModule, firstDifference, nativeRender, root, run, tool } from './support.mjs';

const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const screenshot = process.env.WEB_SCREENSHOT ?? `${root}/build/web/page.png`;
const rate = 44100;

// Records every frame the page's master gain passes on, by context frame, as 16-bit samples.
const tapSource = `
class Tap extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunk = new Float32Array(2 * 128 * 32);
    this.used = 0;
    this.first = -1;
  }
  process(inputs) {
    const [left, right] = inputs[0];
    if (this.first < 0) this.first = currentFrame;
    for (let i = 0; i < 128; ++i) {
      this.chunk[this.used++] = left ? left[i] : 0;
      this.chunk[this.used++] = right ? right[i] : left ? left[i] : 0;
    }
    if (this.used === this.chunk.length) {
      this.port.postMessage({ frame: this.first, samples: this.chunk }, [this.chunk.buffer]);
      this.chunk = new Float32Array(2 * 128 * 32);
      this.used = 0;
      this.first = -1;
    }
    return true;
  }
}
registerProcessor('tap', Tap);
`;

let server;
let browser;
let page;
const pageErrors = [];

async function openPage() {
  page = await browser.newPage();
  await page.setViewport({ width: 760, height: 560 });
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  // What a drop of files (or of nothing) on the page dispatches.
  await page.evaluateOnNewDocument(() => {
    window.dropEvent = (dataTransfer) =>
      new DragEvent('drop', { dataTransfer, bubbles: true, cancelable: true });
  });
  page.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(message.text());
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.tarvolinPage?.state.ready, { timeout: 20000 });
  await page.evaluate(async (source) => {
    const context = await window.tarvolinPage.audio();
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    await context.audioWorklet.addModule(url);
    const tap = new AudioWorkletNode(context, 'tap', {
      numberOfInputs: 1,
      numberOfOutputs: 1,
      channelCount: 2,
      channelCountMode: 'explicit',
    });
    window.tapChunks = [];
    tap.port.onmessage = (event) => window.tapChunks.push(event.data);
    window.tarvolinPage.master.connect(tap);
    tap.connect(context.destination); // pulled with the rest; it outputs nothing
    window.tap = tap;
  }, tapSource);
}

// The tapped stream from `from` for `frames` frames, as 16-bit samples; each float must be a
// 16-bit sample divided by 32768 exactly.
async function tapped(from, frames) {
  await page.waitForFunction(
    (end) => {
      const last = window.tapChunks.at(-1);
      return last && last.frame + last.samples.length / 2 >= end;
    },
    { timeout: 30000, polling: 100 },
    from + frames,
  );
  const result = await page.evaluate(
    (from, frames) => {
      const out = new Int16Array(2 * frames);
      let inexact = -1;
      for (const { frame, samples } of window.tapChunks) {
        for (let i = 0; i < samples.length; ++i) {
          const at = 2 * (frame - from) + i;
          if (at < 0 || at >= out.length) continue;
          const v = samples[i] * 32768;
          if (!Number.isInteger(v) || v < -32768 || v > 32767) inexact = at;
          out[at] = v;
        }
      }
      const bytes = new Uint8Array(out.buffer);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { samples: btoa(text), inexact };
    },
    from,
    frames,
  );
  assert.equal(result.inexact, -1, 'every sample the worklet handed on is a 16-bit value');
  const b = Buffer.from(result.samples, 'base64');
  return new Int16Array(b.buffer, b.byteOffset, b.length / 2);
}

const state = () => page.evaluate(() => ({ ...window.tarvolinPage.state }));
const text = (selector) => page.$eval(selector, (e) => e.textContent);

// The state once the song from `source` (any, when null) has started.
async function started(source = null) {
  await page.waitForFunction(
    (source) => {
      const s = window.tarvolinPage.state;
      return s.startFrame >= 0 && (source === null || s.source === source);
    },
    { timeout: 10000 },
    source,
  );
  return state();
}

const messageSays = (w) =>
  page.waitForFunction((w) => document.querySelector('#message').textContent.includes(w), {}, w);

async function dropFile(name, base64, size = -1) {
  await page.evaluate(
    (name, base64, size) => {
      const bytes =
        size >= 0 ? new Uint8Array(size) : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const data = new DataTransfer();
      data.items.add(new File([bytes], name));
      document.body.dispatchEvent(dropEvent(data));
    },
    name,
    base64,
    size,
  );
}

// For a failure's message: where the stream's first sound lies in the render, if anywhere.
function describeMismatch(samples, reference) {
  let first = 0;
  while (first < samples.length && samples[first] === 0) ++first;
  const window = 512;
  for (let r = 0; r + window <= reference.length; r += 2) {
    let k = 0;
    while (k < window && samples[first + k] === reference[r + k]) ++k;
    if (k === window)
      return `the first sound (frame ${first / 2}) is frame ${r / 2} of the render`;
  }
  return `the first sound (frame ${first / 2}) is nowhere in the render`;
}

async function assertPlaysAsRendered(reference, seconds, what, source = what) {
  const s = await started(source);
  const samples = await tapped(s.startFrame, Math.round(seconds * rate));
  assert.ok(samples.some((v) => v !== 0), `${what}: sound came through`);
  const difference = firstDifference(samples, reference);
  if (difference !== null) console.log(`# ${what}: ${describeMismatch(samples, reference)}`);
  assert.equal(difference, null, `${what}: the stream equals the render`);
  return s;
}

before(async () => {
  server = await serve(process.env.TARVOLIN_PAGE_DIR ?? `${root}/build/web/page`);
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
  });
  await openPage();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the page loads and lists the 28 selectors with their titles', async () => {
  const options = await page.$$eval('#selector option', (list) => list.map((o) => o.value));
  assert.deepEqual(options, ['', ...Array.from({ length: 28 }, (_, i) => String(i + 1))]);
  assert.equal(await text('#selector option[value="14"]'), '14 · Late Night Café');
  assert.equal(await text('#title'), 'Nothing is playing');
  assert.deepEqual(pageErrors, []);
});

test('Play random plays the library pick, equal to tarvolin render --bank', async () => {
  await page.click('#play');
  const s = await started(null);
  assert.ok(s.playing);
  const pick = Number(run(tool, ['bank', '--pick', String(s.second)]).trim());
  assert.equal(s.selector, pick, `the pick at second ${s.second}`);
  await assertPlaysAsRendered(nativeRender(pick, 6), 4, `selector ${pick}`);
  assert.match(await text('#source'), new RegExp(`selector ${pick} `));
  assert.notEqual(await text('#title'), 'Nothing is playing');
  assert.match(await text('#elapsed'), /^0:0[3-9]$/);
  assert.match(await text('#row'), /^\d\d$/);
  assert.match(await text('#tempo'), /^\d+ \/ \d+$/);
});

test('choosing a selector plays it; the screenshot', async () => {
  await page.select('#selector', '14');
  await assertPlaysAsRendered(nativeRender(14, 4), 2.5, 'selector 14');
  assert.match(await text('#source'), /selector 14 \(image 13\)/);
  await page.screenshot({ path: screenshot });
});

test('stop silences the stream at once', async () => {
  const before = await state();
  assert.ok(before.playing);
  const { stopFrame } = await page.evaluate(() => {
    document.getElementById('stop').click();
    return { stopFrame: Math.round(window.tap.context.currentTime * 44100) };
  });
  const from = stopFrame - rate / 5;
  const samples = await tapped(from, Math.round(rate * 0.6));
  let lastSound = -1;
  for (let i = 0; i < samples.length; ++i) if (samples[i] !== 0) lastSound = i >> 1;
  assert.ok(lastSound >= 0, 'sound before stop');
  const after = lastSound + from - stopFrame;
  console.log(`# stop: the last sound is ${after} frames from the context time after the click`);
  // Disconnected from the next render quantum on: two quanta at most, 5.8 ms.
  assert.ok(after <= 256, `sound ${after} frames after stop`);
  const s = await state();
  assert.equal(s.playing, false);
  assert.equal(await text('#title'), 'Nothing is playing');
});

test('a dropped XM file plays, equal to tarvolin render of the file', async () => {
  const path = busyModule(8);
  await dropFile('busy.xm', readFileSync(path).toString('base64'));
  await assertPlaysAsRendered(nativeRender(path, 5), 3, 'busy.xm');
  assert.match(await text('#source'), /^busy\.xm/);
});

test('a file chosen with Open XM file plays, equal to tarvolin render of the file', async () => {
  const path = `${root}/songbank/data/image05.xm`;
  const input = await page.$('#file');
  await input.uploadFile(path);
  await assertPlaysAsRendered(nativeRender(path, 3), 1.5, 'image05.xm');
});

test('hostile files give a message, the song plays on and the page keeps working', async () => {
  const image = readFileSync(`${root}/songbank/data/image13.xm`);
  const cases = [
    ['empty.xm', Buffer.alloc(0)],
    ['notes.txt', Buffer.from('not a module\n')],
    ['signature.xm', Buffer.from('Extended Module: ')],
    ['header.xm', image.subarray(0, 70)],
    ['garbage.xm', Buffer.from(Array.from({ length: 5000 }, (_, i) => (i * 7919) & 255))],
  ];
  const playing = await state();
  for (const [name, bytes] of cases) {
    await dropFile(name, bytes.toString('base64'));
    await messageSays(name);
    const s = await state();
    assert.ok(s.playing && s.source === playing.source, `${name}: the song plays on`);
  }
  await dropFile('huge.xm', '', 65 * 1024 * 1024);
  await messageSays('too large');
  await page.evaluate(() => document.body.dispatchEvent(dropEvent(new DataTransfer())));
  await messageSays('Only files');
  // Still the same stream, still exact.
  const now = await page.evaluate(() => Math.round(window.tap.context.currentTime * 44100));
  const samples = await tapped(now, rate / 2);
  assert.ok(samples.some((v) => v !== 0), 'the song still sounds');
  await page.select('#selector', '3');
  const after = 'selector 3 after the hostile files';
  await assertPlaysAsRendered(nativeRender(3, 3), 1, after, 'selector 3');
  assert.equal(await text('#message'), '');
  assert.deepEqual(pageErrors, []);
});
