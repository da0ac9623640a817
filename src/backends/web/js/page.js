// The page that runs the game (scripts/web builds and serves it). It reads
// the options from its address, takes the game's lock (one tab at a time),
// brings the player's files from the browser's storage into the game's
// file system, decodes the pictures and loads the font, starts the game
// (src/app/web/WebMain.cpp) and then runs it: a frame for each animation
// frame that reaches the next slot of the 60 Hz grid, nothing while the tab
// is hidden, and the input (keys, pointers, game controllers), fullscreen,
// sound and storage of src/backends/web/js.
//
// window.snackDrive(line) runs one driver command (the commands of --drive)
// and returns its JSON answer; with ?drive frames run only when a command
// asks for them, so a driven run is exact (real input waits for them).

import {GameAudio} from './audio.js';
import {PageFullscreen} from './fullscreen.js';
import {PageInput, PagePads} from './input.js';
import {fontMetrics, kGameFont, Painter} from './painter.js';
import {Store, listFiles} from './store.js';

const kData = '/data';
const kCache = '/cache';
const kLock = 'snackshift-game';
const kSlotMs = 1000 / 60;
// A frame covers at most this many slots (the engine's longest frame, 0.1 s);
// a longer stall starts the grid afresh.
const kMostSlots = 6;

const message = document.getElementById('message');
const canvas = document.getElementById('game');

function say(text, button) {
  message.textContent = text;
  if (button) {
    const b = document.createElement('button');
    b.textContent = button.label;
    b.addEventListener('click', button.click);
    message.append(document.createElement('br'), b);
    // A keyboard's Enter or Space presses it (keys on a button are its own).
    b.focus({preventScroll: true});
  }
  message.hidden = false;
}

function quiet() {
  message.hidden = true;
  canvas.focus({preventScroll: true});
}

// The address's options as the game's command line: ?seed=N, ?scene=NAME,
// ?language=CODE, ?no-ads, ?autoplay, ?drive.
export function commandLine(search) {
  const params = new URLSearchParams(search);
  const args = ['--data-dir', kData, '--assets', '/assets', '--quiet'];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('scene')) args.push('--scene', params.get('scene'));
  if (params.get('language')) args.push('--language', params.get('language'));
  if (params.has('no-ads')) args.push('--no-ads');
  if (params.has('autoplay')) args.push('--autoplay');
  if (params.has('drive')) args.push('--drive');
  return {args, drive: params.has('drive')};
}

// Resolves once this tab holds the game's lock, which it keeps while it is
// open (a promise that never settles holds it). With another tab holding it
// the player is told (`onWaiting`), and this tab waits its turn, writing
// nothing.
function takeLock(onWaiting) {
  return new Promise((resolve) => {
    if (!navigator.locks) return resolve();
    const keep = () => {
      resolve();
      return new Promise(() => {});
    };
    navigator.locks
        .request(kLock, {ifAvailable: true}, (lock) => {
          if (lock) return keep();
          onWaiting();
          navigator.locks.request(kLock, keep);
          return undefined;
        })
        .catch(() => resolve());
  });
}

// Which files of the data folder are kept: not the log, the lock or a save
// half written.
function kept(path) {
  const name = path.slice(path.lastIndexOf('/') + 1);
  return name !== 'log.txt' && name !== 'snackshift.lock' && !name.includes('.tmp');
}

class PageGame {
  constructor() {
    this.module = null;
    this.painter = null;
    this.audio = null;
    this.store = null;
    this.fullscreen = null;
    this.pads = null;
    this.input = null;
    this.running = false;
    this.hidden = false;
    this.driven = false;
    this.waitingForLock = false;
    this.persisting = Promise.resolve();
    this.persistQueued = false;
    this.frameTimes = [];
    this.origin = null;
    this.slotsDone = 0;
    // When each step of the start was done, on the page's clock (the figures
    // read them): the program and assets loaded, the storage read, the
    // pictures and font decoded, the game started.
    this.timings = {};
    this.errors = [];
    // What the game asked to tell the player while it started.
    this.notes = [];
    // The language the game is shown in ("de", "pt_BR"; "en").
    this.language = '';
  }

  // What the game calls (js/library.js).
  defineSprite(index, file, width, height) {
    this.painter.defineSprite(index, file, width, height);
  }
  defineText(id, text) {
    this.painter.defineText(id, text);
  }
  forgetTexts() {
    this.painter.forgetTexts();
  }
  paint(frame) {
    this.painter.paint(frame);
  }
  screenshot(frame, file) {
    const FS = this.module.FS;
    try {
      const head = FS.readFile(file).subarray(0, 8);
      const png = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
      if (head.length < 8 || png.some((b, i) => head[i] !== b)) return `${file} exists and is not a PNG; not replacing it`;
    } catch (e) {
      // No such file: a new one.
    }
    try {
      FS.writeFile(file, this.painter.screenshot(frame));
    } catch (e) {
      return `cannot write ${file}: ${e}`;
    }
    return '';
  }
  play(voice, clip, name, samples, frames, channels, rate, loop, volume, group, realTime) {
    this.audio.play(voice, clip, name, samples, frames, channels, rate, loop, volume, group, realTime);
  }
  stop(voice) {
    this.audio.stop(voice);
  }
  setGain(group, gain) {
    this.audio.setGain(group, gain);
  }
  setFullscreen(on) {
    this.fullscreen.want(on);
  }
  saved() {
    this.persist();
  }
  openUrl(url) {
    if (!url.startsWith('https://')) return false;
    const opened = window.open(url, '_blank');
    if (!opened) return false;
    opened.opener = null;
    return true;
  }
  log(level, text) {
    const line = `Snack Shift: ${text}`;
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.info(line);
  }
  // The languages the browser asks for, most wanted first.
  languages() {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    return list.filter(Boolean);
  }
  note(text) {
    this.notes.push(text);
  }
  // The game's language: the page's title and its lang follow it.
  showLanguage(code, title) {
    this.language = code;
    document.title = title;
    document.documentElement.lang = code.replace('_', '-');
    canvas.setAttribute('aria-label', title);
  }
  stopped(status, text) {
    this.running = false;
    this.persist();
    if (status === 0) say('Thanks for playing Snack Shift. Your progress is saved.', {label: 'Play again', click: () => location.reload()});
    else say(`Snack Shift stopped: ${text}`, {label: 'Start again', click: () => location.reload()});
  }

  // The browser's storage.

  // Copies the data folder to the browser's storage, one copy at a time;
  // asked again while one runs, it runs once more after it.
  persist() {
    if (!this.store) return this.persisting;
    if (this.persistQueued) return this.persisting;
    this.persistQueued = true;
    this.persisting = this.persisting.then(async () => {
      this.persistQueued = false;
      try {
        await this.store.sync(this.module.FS, kData, kept);
      } catch (e) {
        console.error(`Snack Shift: cannot keep the progress in the browser's storage: ${e}`);
      }
    });
    return this.persisting;
  }

  // The rendered sounds, kept after the first start, so later starts skip
  // rendering them; the game has read them, so its copies go.
  async keepSounds() {
    if (!this.store) return;
    const FS = this.module.FS;
    try {
      await this.store.sync(FS, kCache, () => true);
    } catch (e) {
      console.warn(`Snack Shift: cannot keep the sounds in the browser's storage: ${e}`);
      return;
    }
    this.dropSounds();
  }

  // The game has read the rendered sounds: its file system's copies go, and
  // so does the page's memory of them (the storage keeps them).
  dropSounds() {
    for (const path of listFiles(this.module.FS, kCache)) this.module.FS.unlink(path);
    if (this.store) this.store.forget(kCache);
  }

  // Frames.
  resize() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    this.module._snack_resize(w, h);
  }

  // Every animation frame: the slots of the 60 Hz grid it has reached since
  // the last go to one game frame.
  tick(now) {
    if (!this.running) return;
    requestAnimationFrame((t) => this.tick(t));
    if (this.hidden) return;
    // The game controllers on every animation frame, a driven game's too.
    this.pads.poll();
    if (this.driven) return;
    if (this.origin === null) {
      this.origin = now - kSlotMs;
      this.slotsDone = 0;
    }
    let due = Math.floor((now - this.origin) / kSlotMs + 0.5);
    let slots = due - this.slotsDone;
    if (slots <= 0) return;
    if (slots > kMostSlots) {
      this.origin = now - kSlotMs;
      due = 1;
      slots = 1;
    }
    this.slotsDone = due;
    const t0 = performance.now();
    const ran = this.module._snack_frame(slots);
    if (ran) {
      this.frameTimes.push(performance.now() - t0);
      if (this.frameTimes.length > 36000) this.frameTimes.splice(0, 18000);
    }
  }

  setHidden(hidden) {
    if (!this.running || hidden === this.hidden) return;
    this.hidden = hidden;
    this.module._snack_pause(hidden ? 1 : 0);
    this.audio.setHidden(hidden);
    if (hidden) {
      this.module._snack_save();
      this.persist();
    } else {
      // Back again: the grid starts afresh rather than catching up.
      this.origin = null;
    }
  }

  // `fn` called with `text` in the program's memory, for the call only.
  withText(text, fn) {
    const M = this.module;
    const size = M.lengthBytesUTF8(text) + 1;
    const copy = M._malloc(size);
    M.stringToUTF8(text, copy, size);
    try {
      return fn(copy);
    } finally {
      M._free(copy);
    }
  }

  drive(line) {
    const M = this.module;
    if (!M) return JSON.stringify({ok: false, error: 'the game has not started yet'});
    return this.withText(line, (text) => M.UTF8ToString(M._snack_drive(text)));
  }

  async boot() {
    const {args, drive} = commandLine(location.search);
    this.driven = drive;
    // The program and its assets load while the lock and the storage are
    // asked for.
    const loading = SnackShiftModule({
      snackPage: this,
      noInitialRun: true,
      print: (text) => console.log(text),
      printErr: (text) => {
        this.errors.push(text);
        console.warn(text);
      },
      preRun: [(M) => {
        M.ENV.XDG_CACHE_HOME = kCache;
      }],
    });
    // The lettering: both weights of the game's font, and its metrics.
    const fonts = Promise.all([['Regular', '400'], ['Bold', '700']].map(async ([style, weight]) => {
      const response = await fetch(`fonts/Comfortaa-${style}.ttf`);
      if (!response.ok) throw new Error(`the font Comfortaa-${style}.ttf is missing (${response.status})`);
      const bytes = await response.arrayBuffer();
      document.fonts.add(await new FontFace(kGameFont, bytes, {weight}).load());
      return fontMetrics(bytes);
    }));
    await takeLock(() => {
      this.waitingForLock = true;
      say('Snack Shift is already open in another tab. Close it, and the game goes on here.');
    });
    this.waitingForLock = false;
    const [module, store] = await Promise.all([loading, Store.open()]);
    this.timings.loaded = performance.now();
    this.module = module;
    this.store = store;
    const FS = module.FS;
    FS.mkdirTree(kData);
    FS.mkdirTree(kCache);
    const before = new Set(store ? await store.restore(FS) : []);
    this.timings.restored = performance.now();
    this.painter = new Painter(canvas, FS);
    this.painter.onReady = () => this.painter.repaint();
    this.audio = new GameAudio(() => module._snack_real_time());
    const pictures = listFiles(FS, '/assets/art').filter((p) => p.endsWith('.svg'));
    // The first frame waits only for the pictures it shows, and the rest are
    // decoded after it; a driven game waits for them all, so that a
    // screenshot is whole at once.
    const decodeAll = () => this.painter.preload(pictures).then(() => {
      this.timings.decoded = performance.now();
    });
    const [metrics] = await Promise.all([fonts, drive ? decodeAll() : null]);
    if (!drive) this.painter.onFirstPaint = () => setTimeout(decodeAll, 0);
    if (metrics[0]) this.painter.fontMetrics = metrics[0];
    this.resize();
    // The game tells its fullscreen setting with its first frame.
    this.fullscreen = new PageFullscreen((on) => module._snack_fullscreen(on ? 1 : 0));
    const soundsBefore = listFiles(FS, kCache).length;
    const status = module.callMain(args);
    if (status !== 0 || !module._snack_running()) {
      say(`Snack Shift could not start: ${this.errors.join(' ') || `status ${status}`}`);
      return;
    }
    this.running = true;
    quiet();
    this.timings.started = performance.now();
    const notes = [...this.notes];
    if (!store) {
      notes.push('This browser gives the game no storage (a private window?): you can play, but your progress will ' +
                 'not be kept.');
    }
    const damaged = listFiles(FS, kData).filter((p) => p.includes('.damaged-') && !before.has(p));
    if (damaged.length > 0) {
      const name = damaged[0].slice(damaged[0].lastIndexOf('/') + 1);
      notes.push(`Your saved progress could not be read, so the game has started afresh. The damaged copy is kept ` +
                 `in this browser's storage as ${name}.`);
    }
    if (notes.length > 0) say(notes.join('\n\n'), {label: 'Play', click: quiet});
    this.persist();
    if (listFiles(FS, kCache).length !== soundsBefore) this.keepSounds();
    else this.dropSounds();

    // A driven game takes the page's input too: it waits for the next frame
    // a command runs.
    const unlock = () => this.audio.unlock();
    this.input = new PageInput(canvas, {
      pointer: (kind, device, id, x, y) => module._snack_pointer(kind, device, id, x, y),
      key: (key) => module._snack_key(key) !== 0,
      running: () => this.running,
    }, unlock, this.fullscreen);
    this.input.attach();
    this.pads = new PagePads({
      plugged: (index, name) => this.withText(name, (text) => module._snack_pad_plugged(index, text)),
      unplugged: (index) => module._snack_pad_plugged(index, 0),
      pad: (index, buttons, x, y) => module._snack_pad(index, buttons, x, y),
    }, () => {
      // Browsers count a controller's press read through getGamepads as the
      // player's, as a tap or key.
      unlock();
      this.fullscreen.gesture();
    });
    this.pads.attach();
    new ResizeObserver(() => this.resize()).observe(canvas);
    window.addEventListener('resize', () => this.resize());
    document.addEventListener('visibilitychange', () => this.setHidden(document.visibilityState === 'hidden'));
    window.addEventListener('pagehide', () => {
      if (!this.running) return;
      module._snack_save();
      this.persist();
    });
    requestAnimationFrame((t) => this.tick(t));
    canvas.focus({preventScroll: true});
  }
}

const page = new PageGame();
window.snackPage = page;
window.snackDrive = (line) => page.drive(String(line));
page.boot().catch((e) => {
  console.error(e);
  say(`Snack Shift could not start: ${e.message || e}`);
});
