// The page: play a random song of the bank (the pick the library's play makes), a chosen
// selector or a dropped XM file, through an AudioWorklet at 44100 Hz.
import { Tarvolin, sampleRate, selectorCount, songHeader } from './tarvolin.js';

const largestFile = 64 * 1024 * 1024;
const $ = (id) => document.getElementById(id);

// The page's state, also read by the tests.
const state = {
  ready: false,
  playing: false,
  source: '',     // what plays: "selector 14" or the file's name
  selector: 0,    // the song bank's selector, 0 for a file
  second: 0,      // the Unix second a random play picked at
  startFrame: -1, // the context frame of the song's first frame
  message: '',
};

let wasmModule = null; // the compiled engine, shared with the worklet
let engine = null;     // the page's own engine: song bank, picks, checks, facts
let context = null;
let master = null;
let analyser = null;
let node = null;
let positions = [];    // what the worklet rendered, by context frame, not yet heard

function say(text) {
  state.message = text;
  $('message').textContent = text;
}

// The page's engine is made anew after anything went wrong in it.
function freshEngine() {
  engine = Tarvolin.instantiate(wasmModule);
}

async function audio() {
  if (!context) {
    context = new AudioContext({ sampleRate, latencyHint: 'playback' });
    await context.audioWorklet.addModule('worklet.js');
    master = new GainNode(context);
    analyser = new AnalyserNode(context, { fftSize: 1024 });
    master.connect(context.destination);
    master.connect(analyser);
  }
  if (context.state !== 'running') await context.resume();
  return context;
}

function clearDisplay() {
  for (const id of ['order', 'pattern', 'row', 'tempo', 'channels']) $(id).textContent = '–';
  $('elapsed').textContent = '0:00';
  $('level').style.width = '0';
  const canvas = $('scope');
  canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
}

// Silence from the next render quantum: the node leaves the graph at once, then frees its song.
function stop() {
  if (node) {
    node.disconnect();
    node.port.postMessage({ type: 'stop' });
    node.port.onmessage = null;
    node = null;
  }
  positions = [];
  state.playing = false;
  state.startFrame = -1;
  $('title').textContent = 'Nothing is playing';
  $('source').textContent = '';
  clearDisplay();
}

// Checks the song on the page's engine, then hands its bytes to a new worklet node.
async function play(bytes, source, selector = 0) {
  let facts;
  try {
    if (!engine.load(bytes)) {
      say(`${source} is not an XM module that can be played.`);
      return false;
    }
    facts = engine.facts();
    engine.unload();
  } catch (error) {
    freshEngine();
    say(`${source} could not be read: ${error.message}`);
    return false;
  }
  await audio();
  stop();
  const song = new Uint8Array(bytes);
  node = new AudioWorkletNode(context, 'tarvolin', {
    numberOfInputs: 0,
    numberOfOutputs: 1,
    outputChannelCount: [2],
    processorOptions: { wasm: wasmModule, song },
  });
  const playing = node;
  node.port.onmessage = (event) => {
    if (node === playing) fromWorklet(event.data, source);
  };
  node.onprocessorerror = () => {
    if (node !== playing) return;
    stop();
    say(`${source} stopped the player.`);
  };
  node.connect(master);
  node.port.postMessage({ type: 'start' });
  state.playing = true;
  state.source = source;
  state.selector = selector;
  say('');
  $('title').textContent = facts.title || '(untitled)';
  $('source').textContent = selector
    ? `Song bank, selector ${selector} (image ${engine.imageForSelector(selector)})`
    : `${source}${facts.tracker ? ` · ${facts.tracker}` : ''}`;
  $('channels').textContent = String(facts.channels);
  return true;
}

function fromWorklet(message, source) {
  switch (message.type) {
    case 'started':
      state.startFrame = message.frame;
      break;
    case 'position':
      // About 50 a second; with the page hidden nothing is drawn and the oldest are dropped.
      if (positions.push(message) > 500) positions.shift();
      break;
    case 'refused':
    case 'failed':
      stop();
      say(`${source} stopped the player${message.message ? `: ${message.message}` : '.'}`);
      break;
  }
}

function playSelector(selector) {
  const bytes = engine.imageBytes(engine.imageForSelector(selector));
  return play(bytes, `selector ${selector}`, selector);
}

// The song the library's play would choose this second.
function playRandom() {
  state.second = Math.floor(Date.now() / 1000);
  return playSelector(engine.pickSelector(state.second));
}

async function playFile(file) {
  if (file.size > largestFile) {
    say(`${file.name} is too large to be an XM module (${Math.round(file.size / 1048576)} MB).`);
    return false;
  }
  let bytes;
  try {
    bytes = await file.arrayBuffer();
  } catch (error) {
    say(`${file.name} could not be read.`);
    return false;
  }
  return play(bytes, file.name);
}

function twoDigits(n) {
  return String(n).padStart(2, '0');
}

const scopeData = new Float32Array(1024);
let scopeScale = 0.1; // the scope's full height, following the peaks down slowly

function draw() {
  requestAnimationFrame(draw);
  if (!state.playing || state.startFrame < 0) return;
  const now = Math.round(context.currentTime * sampleRate);
  const seconds = Math.max(0, Math.floor((now - state.startFrame) / sampleRate));
  $('elapsed').textContent = `${Math.floor(seconds / 60)}:${twoDigits(seconds % 60)}`;
  let heard = null;
  while (positions.length && positions[0].frame <= now) heard = positions.shift();
  if (heard) {
    $('order').textContent = String(heard.order);
    $('pattern').textContent = String(heard.pattern);
    $('row').textContent = twoDigits(heard.row);
    $('tempo').textContent = `${heard.speed} / ${heard.bpm}`;
  }
  analyser.getFloatTimeDomainData(scopeData);
  const canvas = $('scope');
  const g = canvas.getContext('2d');
  g.clearRect(0, 0, canvas.width, canvas.height);
  g.strokeStyle = '#5fc48e';
  g.lineWidth = 1.5;
  g.beginPath();
  let peak = 0;
  for (const v of scopeData) peak = Math.max(peak, Math.abs(v));
  scopeScale = Math.max(0.1, peak, scopeScale * 0.98);
  for (let i = 0; i < scopeData.length; ++i) {
    const x = (i / (scopeData.length - 1)) * canvas.width;
    const y = (0.5 - (0.45 * scopeData[i]) / scopeScale) * canvas.height;
    if (i === 0) g.moveTo(x, y);
    else g.lineTo(x, y);
  }
  g.stroke();
  $('level').style.width = `${Math.min(100, peak * 100).toFixed(1)}%`;
}

function fillSelectors() {
  const select = $('selector');
  for (let s = 1; s <= selectorCount; ++s) {
    const image = engine.imageForSelector(s);
    const { title } = songHeader(engine.imageBytes(image));
    select.add(new Option(`${s} · ${title}`, String(s)));
  }
}

function wire() {
  $('play').addEventListener('click', () => playRandom());
  $('stop').addEventListener('click', () => stop());
  $('selector').addEventListener('change', (event) => {
    const selector = Number(event.target.value);
    if (selector) playSelector(selector);
  });
  $('file').addEventListener('change', (event) => {
    const [file] = event.target.files;
    if (file) playFile(file);
    event.target.value = '';
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const [file] = event.dataTransfer ? event.dataTransfer.files : [];
    if (file) playFile(file);
    else say('Only files can be dropped here.');
  });
}

async function start() {
  try {
    const response = await fetch('tarvolin.wasm');
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
    wasmModule = await Tarvolin.compile(await response.arrayBuffer());
    freshEngine();
  } catch (error) {
    say(`The player could not be loaded: ${error.message}`);
    return;
  }
  fillSelectors();
  wire();
  requestAnimationFrame(draw);
  state.ready = true;
}

window.tarvolinPage = {
  state,
  audio,
  get master() {
    return master;
  },
};

start();
