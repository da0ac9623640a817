// The browser figures of the README, each beside the desktop game's from the
// same run:
//
//   taskset -c 0,1 node bench/web/figures.mjs SITE PROGRAM [--rounds N]
//
// (bash scripts/web bench runs it so). SITE is the built page
// (build-web/site), PROGRAM the desktop game (build/snackshift). Everything
// it starts (the page's server, headless Chromium, the desktop game and a
// private Xvfb for its window) inherits the cores it runs on. The rounds are
// interleaved, each measurement once a round, and medians are printed with
// the range. Writes only below a temporary folder it removes at the end.
import {spawn, spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {Browser} from '../../tests/web/browser.mjs';
import {start} from '../../tools/web/serve.mjs';

const args = process.argv.slice(2);
const [site, program] = args;
if (!site || !program) {
  console.error('usage: node bench/web/figures.mjs SITE PROGRAM [--rounds N]');
  process.exit(2);
}
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt >= 0 ? Number(args[roundsAt + 1]) : 5;
const work = mkdtempSync(path.join(tmpdir(), 'snackshift-web-figures-'));
const figures = new Map();

function note(key, value) {
  if (!figures.has(key)) figures.set(key, []);
  figures.get(key).push(value);
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const n = v.length;
  return n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

function percentile(values, p) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.floor((p / 100) * v.length))];
}

function shown(key, digits = 0, unit = '') {
  const v = figures.get(key) || [];
  if (!v.length) return 'n/a';
  const f = (x) => `${x.toFixed(digits)}${unit}`;
  return `${f(median(v))} (${f(Math.min(...v))} to ${f(Math.max(...v))})`;
}

// The desktop game.

function startDisplay() {
  for (let n = 170; n < 260; ++n) {
    if (existsSync(`/tmp/.X${n}-lock`) || existsSync(`/tmp/.X11-unix/X${n}`)) continue;
    const xvfb = spawn('Xvfb', [`:${n}`, '-screen', '0', '1280x720x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
    for (let i = 0; i < 100; ++i) {
      if (existsSync(`/tmp/.X11-unix/X${n}`)) return {xvfb, display: `:${n}`};
      spawnSync('sleep', ['0.05']);
    }
    xvfb.kill();
  }
  return null;
}

// Seconds from the desktop game's start to its first frame on screen (its
// own log line), with the caches in `cache`.
function desktopFirstFrame(display, cache) {
  const data = mkdtempSync(path.join(work, 'data-'));
  spawnSync(program, ['--quiet', '--frames', '1', '--data-dir', data, '--seed', '7'],
            {env: {...process.env, DISPLAY: display, XDG_CACHE_HOME: cache}, stdio: 'ignore'});
  const log = readFileSync(path.join(data, 'log.txt'), 'utf8');
  const m = /first frame shown ([0-9.]+) s after start/.exec(log);
  return m ? Number(m[1]) * 1000 : NaN;
}

// Milliseconds a frame of the desktop game's engine takes, headless, in an
// autoplayed shift: the run of `frames` frames less the run of none.
function desktopFrame(frames) {
  const run = (n) => {
    const data = mkdtempSync(path.join(work, 'data-'));
    const t0 = process.hrtime.bigint();
    spawnSync(program, ['--headless', '--quiet', '--autoplay', '--no-ads', '--scene', 'Game', '--seed', '1', '--frames',
                        String(n), '--data-dir', data], {env: {...process.env, XDG_CACHE_HOME: path.join(work, 'warm')},
                        stdio: 'ignore'});
    return Number(process.hrtime.bigint() - t0) / 1e6;
  };
  return (run(frames) - run(0)) / frames;
}

// The browser.

// Milliseconds from the page's navigation to its first frame painted.
async function pageFirstFrame(browser, address) {
  const tab = await browser.newTab();
  await tab.goto(address);
  await tab.waitFor('window.snackPage && snackPage.painter && snackPage.painter.firstPaintAt !== null', 120000,
                    'the first frame');
  const ms = await tab.eval('snackPage.painter.firstPaintAt');
  const steps = await tab.eval('snackPage.timings');
  await tab.close();
  return {ms, steps};
}

// The frames of an autoplayed shift in the browser: what each took (the
// game's frame and the painting of it), `seconds` of them.
async function pageShift(browser, address, seconds) {
  const tab = await browser.newTab();
  await tab.goto(`${address}?seed=1&scene=Game&no-ads&autoplay`);
  await tab.waitFor(`window.snackPage && snackPage.running && JSON.parse(snackDrive('state')).screen === 'GamePlayScene'`,
                    120000, 'the shift');
  await new Promise((r) => setTimeout(r, 3000));
  await tab.eval('snackPage.frameTimes.length = 0, snackPage.painter.paintMs = []');
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const result = await tab.eval(`({frames: snackPage.frameTimes.slice(), paints: snackPage.painter.paintMs.slice(),
                                   screen: JSON.parse(snackDrive('state')).screen})`);
  await tab.close();
  return result;
}

const {server, address} = await start(site, 0, {isolated: true});
const display = startDisplay();
if (!display) console.error('figures: no Xvfb: the desktop window figures are left out');
const warm = path.join(work, 'warm');
if (display) desktopFirstFrame(display.display, warm);
// The warm browser: the page loaded once, so its files are in the HTTP
// cache and its sounds in the browser's storage.
const warmBrowser = await Browser.launch();
await pageFirstFrame(warmBrowser, address);
try {
  for (let round = 0; round < rounds; ++round) {
    const cold = await Browser.launch();
    const first = await pageFirstFrame(cold, address);
    note('page cold', first.ms);
    note('cold started', first.steps.started);
    await cold.close();
    const again = await pageFirstFrame(warmBrowser, address);
    note('page warm', again.ms);
    for (const [step, at] of Object.entries(again.steps)) note(`warm ${step}`, at);
    if (display) {
      note('desktop warm', desktopFirstFrame(display.display, warm));
      const empty = mkdtempSync(path.join(work, 'cold-'));
      note('desktop cold', desktopFirstFrame(display.display, empty));
    }
    const shift = await pageShift(warmBrowser, address, 20);
    note('frame mean', shift.frames.reduce((a, b) => a + b, 0) / shift.frames.length);
    note('paint mean', shift.paints.reduce((a, b) => a + b, 0) / Math.max(1, shift.paints.length));
    note('frame median', median(shift.frames));
    note('frame p99', percentile(shift.frames, 99));
    note('frame max', Math.max(...shift.frames));
    note('frames over slot', shift.frames.filter((t) => t > 1000 / 60).length);
    note('frames', shift.frames.length);
    note('paint median', median(shift.paints));
    note('desktop frame', desktopFrame(3000));
  }
} finally {
  await warmBrowser.close();
  server.close();
  if (display) display.xvfb.kill();
  rmSync(work, {recursive: true, force: true});
}

const files = [];
const walk = (dir) => {
  for (const name of readdirSync(dir)) {
    const p = path.join(dir, name);
    if (statSync(p).isDirectory()) walk(p);
    else files.push(p);
  }
};
walk(site);
const size = (filter) => {
  const chosen = files.filter(filter);
  const raw = chosen.reduce((s, f) => s + statSync(f).size, 0);
  const gz = chosen.reduce((s, f) => s + gzipSync(readFileSync(f), {level: 9}).length, 0);
  return `${(raw / 1e6).toFixed(2)} MB (${(gz / 1e6).toFixed(2)} MB compressed)`;
};

console.log(`\n${rounds} rounds, medians (range)\n`);
console.log('| what | browser | desktop game | command |');
console.log('| --- | --- | --- | --- |');
console.log(`| page open to first frame, warm browser cache | ${shown('page warm', 0, ' ms')} | first frame in the window, warm caches: ${shown('desktop warm', 0, ' ms')} | navigation to the first paint |`);
console.log(`| page open to first frame, first visit | ${shown('page cold', 0, ' ms')} | empty caches: ${shown('desktop cold', 0, ' ms')} | the same, fresh profile |`);
console.log(`| the warm start's steps, from the navigation | loaded ${shown('warm loaded', 0, ' ms')}, storage read ${shown('warm restored', 0, ' ms')}, pictures decoded ${shown('warm decoded', 0, ' ms')}, game started ${shown('warm started', 0, ' ms')} | | (a first visit's game started at ${shown('cold started', 0, ' ms')}) |`);
console.log(`| a frame of an autoplayed shift (the game's frame and its painting), median | ${shown('frame median', 3, ' ms')}; mean ${shown('frame mean', 3, ' ms')}, of which painting ${shown('paint mean', 3, ' ms')} (${shown('paint median', 3, ' ms')} a frame painted) | a headless engine frame of the same shift: ${shown('desktop frame', 3, ' ms')} | ?seed=1&scene=Game&no-ads&autoplay, 20 s |`);
console.log(`| the same, 99th percentile / longest | ${shown('frame p99', 2, ' ms')} / ${shown('frame max', 2, ' ms')} | | |`);
console.log(`| frames over their 16.7 ms slot | ${shown('frames over slot')} of ${shown('frames')} | | |`);
console.log(`| download | wasm ${size((f) => f.endsWith('.wasm'))}, data ${size((f) => f.endsWith('.data'))}, scripts and page ${size((f) => /\.(js|html|svg)$/.test(f))}, fonts ${size((f) => f.endsWith('.ttf'))}; all ${size(() => true)} | | build-web/site |`);
