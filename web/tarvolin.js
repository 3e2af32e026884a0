// Tarvolin in JavaScript: the WebAssembly engine (tarvolin.wasm) around one song at a time. Works
// on a page, in an AudioWorklet and in Node: nothing here fetches or touches the DOM.
//
//   const engine = Tarvolin.instantiate(await Tarvolin.compile(wasmBytes));
//   engine.load(xmBytes) || engine.loadSelector(engine.pickSelector());
//   const frames = engine.render(); // Int16Array, segmentFrames stereo frames, left first

export const sampleRate = 44100;
export const selectorCount = 28;
export const imageCount = 27;

const factNames = [
  'channels', 'patterns', 'instruments', 'songLength', 'restart', 'linear',
  'speed', 'bpm', 'order', 'pattern', 'row', 'globalVolume',
];
const fact = Object.fromEntries(factNames.map((name, i) => [name, i]));

// A fixed-length text field of the XM header, without its padding: UTF-8 where the bytes are,
// Latin-1 otherwise; control characters show as '?'.
function headerText(bytes, offset, length) {
  const field = [];
  for (let i = offset; i < offset + length && i < bytes.length && bytes[i] !== 0; ++i)
    field.push(bytes[i]);
  let text;
  try {
    text = decodeURIComponent(field.map((b) => `%${b.toString(16).padStart(2, '0')}`).join(''));
  } catch {
    text = String.fromCharCode(...field);
  }
  return text.replace(/[\u0000-\u001f\u007f-\u009f]/g, '?').trimEnd();
}

// The title and tracker name an XM file's header gives (empty when it has none).
export function songHeader(bytes) {
  return { title: headerText(bytes, 17, 20), tracker: headerText(bytes, 38, 20) };
}

export class Tarvolin {
  // The engine's code, compiled once; instances of it are cheap.
  static compile(wasmBytes) {
    return WebAssembly.compile(wasmBytes);
  }

  // A new engine from a compiled module (or its bytes), synchronously: an AudioWorklet's
  // constructor can make one and render in its first process call.
  static instantiate(wasm) {
    const module = wasm instanceof WebAssembly.Module ? wasm : new WebAssembly.Module(wasm);
    const instance = new WebAssembly.Instance(module, {
      env: { emscripten_notify_memory_growth() {} },
    });
    return new Tarvolin(instance.exports);
  }

  constructor(exports) {
    this.wasm = exports;
    exports._initialize();
    this.segmentFrames = exports.tv_segment_frames();
    this.header = null;
  }

  // Views are made afresh: the memory may have grown since the last call.
  bytesAt(address, length) {
    return new Uint8Array(this.wasm.memory.buffer, address, length);
  }

  // Loads an XM module from its bytes (Uint8Array or ArrayBuffer) and readies it at its start.
  // False, with nothing loaded, for anything that is not an XM module this engine can play.
  load(bytes) {
    const source = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
    this.unload();
    if (source.length === 0 || source.length > 0x7fffffff) return false;
    const address = this.wasm.tv_allocate(source.length);
    if (!address) return false;
    this.bytesAt(address, source.length).set(source);
    if (!this.wasm.tv_load(address, source.length)) return false; // the engine freed the copy
    this.header = songHeader(source);
    return true;
  }

  loadSelector(selector) {
    return this.load(this.imageBytes(this.imageForSelector(selector)));
  }

  unload() {
    this.wasm.tv_unload();
    this.header = null;
  }

  get loaded() {
    return this.header !== null;
  }

  // The next segmentFrames frames of the song, 16-bit stereo interleaved. The view is valid until
  // the next call; null without a song.
  render() {
    const address = this.wasm.tv_render();
    if (!address) return null;
    return new Int16Array(this.wasm.memory.buffer, address, 2 * this.segmentFrames);
  }

  // What the song is: header text and the module's numbers.
  facts() {
    if (!this.loaded) return null;
    const f = (name) => this.wasm.tv_fact(fact[name]);
    return {
      ...this.header,
      channels: f('channels'),
      patterns: f('patterns'),
      instruments: f('instruments'),
      songLength: f('songLength'),
      restart: f('restart'),
      frequencies: f('linear') ? 'linear' : 'amiga',
    };
  }

  // Where the song is after the frames rendered so far.
  position() {
    if (!this.loaded) return null;
    const f = (name) => this.wasm.tv_fact(fact[name]);
    const frames = this.wasm.tv_frames_rendered();
    return {
      order: f('order'),
      pattern: f('pattern'),
      row: f('row'),
      speed: f('speed'),
      bpm: f('bpm'),
      frames,
      seconds: frames / sampleRate,
    };
  }

  // The song bank: selectors 1..28 name images 1..27 (two pairs of selectors share one).
  imageForSelector(selector) {
    return this.wasm.tv_image_for_selector(selector);
  }

  // A copy of image 1..27.
  imageBytes(image) {
    const length = this.wasm.tv_image_length(image);
    if (!length) return null;
    return this.bytesAt(this.wasm.tv_image_data(image), length).slice();
  }

  // The selector the library's play picks at this second of Unix time (by default, now).
  pickSelector(second = Math.floor(Date.now() / 1000)) {
    return this.wasm.tv_pick_selector(second);
  }
}
