// The audio thread's side of the page: one processor per song. It loads the song in its
// constructor and plays its first frame in the first render quantum after the page's 'start',
// which the page sends once the node is connected: a node may be processed before its connection
// reaches the audio thread, and the song's beginning would then go nowhere. Each 16-bit sample is
// handed to the browser as sample / 32768, which converts back to the same 16 bits exactly.
import { Tarvolin } from './tarvolin.js';

class TarvolinProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super(options);
    const { wasm, song } = options.processorOptions;
    this.engine = null;
    this.segment = null;
    this.offset = 0;
    this.waiting = true; // for the page's 'start'
    this.started = false;
    this.port.onmessage = (event) => {
      if (event.data.type === 'start') this.waiting = false;
      if (event.data.type === 'stop') this.end();
    };
    try {
      const engine = Tarvolin.instantiate(wasm);
      if (engine.load(song)) {
        this.engine = engine;
        this.segment = new Int16Array(2 * engine.segmentFrames);
        this.offset = engine.segmentFrames;
      } else {
        this.port.postMessage({ type: 'refused' });
      }
    } catch (error) {
      this.port.postMessage({ type: 'failed', message: String(error) });
    }
  }

  end() {
    if (this.engine) this.engine.unload();
    this.engine = null;
  }

  nextSegment() {
    this.segment.set(this.engine.render());
    this.offset = 0;
    const p = this.engine.position();
    this.port.postMessage({
      type: 'position',
      frame: currentFrame,
      order: p.order,
      pattern: p.pattern,
      row: p.row,
      speed: p.speed,
      bpm: p.bpm,
    });
  }

  process(inputs, outputs) {
    if (!this.engine) return false; // stopped or never loaded: the node goes silent for good
    if (this.waiting) return true; // silence
    try {
      return this.play(outputs[0]);
    } catch (error) {
      // The engine trapped: this song ends here, the page says so and stays usable.
      this.engine = null;
      this.port.postMessage({ type: 'failed', message: String(error) });
      return false;
    }
  }

  play([left, right]) {
    if (!this.started) {
      this.started = true;
      this.port.postMessage({ type: 'started', frame: currentFrame });
    }
    const frames = this.engine.segmentFrames;
    const s = this.segment;
    let i = 0;
    while (i < left.length) {
      if (this.offset === frames) this.nextSegment();
      const n = Math.min(left.length - i, frames - this.offset);
      for (let k = 0, j = 2 * this.offset; k < n; ++k, j += 2) {
        left[i + k] = s[j] / 32768;
        right[i + k] = s[j + 1] / 32768;
      }
      i += n;
      this.offset += n;
    }
    return true;
  }
}

registerProcessor('tarvolin', TarvolinProcessor);
