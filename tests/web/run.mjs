// The browser tests (bash scripts/web test): the web build in headless
// Chromium, held against the desktop program.
//
//   node tests/web/run.mjs SITE PROGRAM [--only WORD] [--shots DIR]
//
// SITE is the built page (build-web/site), PROGRAM the desktop game
// (build/snackshift). Each check prints "ok" or "FAIL" with what went
// wrong and the page's last console lines; the exit status is 1 when any
// failed. The screenshots compared are left in DIR (default
// build-web/test-shots) to be looked at. Everything else lives in a
// temporary folder that goes at the end.
import {createHash} from 'node:crypto';
import {mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {start} from '../../tools/web/serve.mjs';
import {Browser} from './browser.mjs';
import {FakePad, kAlt, kCtrl, kMeta, kShift, pressKey} from './devices.mjs';
import {compare, pageFile} from './images.mjs';
import {NativeGame} from './native.mjs';
import {DrivenPlay, FocusHands} from './player.mjs';

const args = process.argv.slice(2);
const [site, program] = args;
if (!site || !program) {
  console.error('usage: node tests/web/run.mjs SITE PROGRAM [--only WORD] [--shots DIR]');
  process.exit(2);
}
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const only = option('--only', '');
const shots = path.resolve(option('--shots', 'build-web/test-shots'));
const work = mkdtempSync(path.join(tmpdir(), 'snackshift-web-tests-'));
const kSeed = 7;
const kMinPsnr = 30;
// Of one label's box alone, where the lettering is nearly all there is.
const kMinLabelPsnr = 22;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function nativeGame(name, options) {
  const dir = path.join(work, name);
  const game = new NativeGame(program, ['--data-dir', path.join(dir, 'data'), ...options],
                              {XDG_CACHE_HOME: path.join(dir, 'cache')});
  game.dir = dir;
  return game;
}

// The page's address with the options in `query`.
let address = '';
const url = (query) => `${address}?${query}`;

// A tab of the game, once it runs (or, `waiting`, once it waits for the
// lock); `fresh`: on an empty store, as a first visit; `languages`: what
// the browser asks for (navigator.languages), instead of its own English.
// Tabs still open when a check ends are closed.
let openTabs = [];
async function openGame(browser, query, {size, waiting = false, fresh = false, languages = null} = {}) {
  const tab = await browser.newTab(size);
  openTabs.push(tab);
  if (fresh) {
    await tab.send('Storage.clearDataForOrigin', {origin: new URL(address).origin, storageTypes: 'indexeddb'});
  }
  if (languages) {
    const {userAgent} = await browser.send('Browser.getVersion');
    await tab.send('Emulation.setUserAgentOverride', {userAgent, acceptLanguage: languages.join(',')});
  }
  await tab.goto(url(query));
  const ready = waiting ? 'snackPage.waitingForLock' : 'snackPage.running';
  await tab.waitFor(`window.snackPage && ${ready}`, 90000, waiting ? 'the tab to wait for the lock' : 'the game to start');
  return tab;
}

async function closeTab(tab) {
  openTabs = openTabs.filter((t) => t !== tab);
  await tab.close();
}

// The store written and kept now, as when the page is hidden.
function saveNow(tab) {
  return tab.eval('snackPage.module._snack_save(), snackPage.persist()');
}

// Every file the browser keeps, as path -> sha256 of its bytes.
function keptFiles(tab) {
  return tab.eval(`new Promise((resolve, reject) => {
    const open = indexedDB.open('snackshift', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = open.result.transaction('files').objectStore('files');
      const keys = files.getAllKeys(), values = files.getAll();
      values.onsuccess = async () => {
        const out = {};
        for (let i = 0; i < keys.result.length; ++i) {
          const digest = await crypto.subtle.digest('SHA-256', values.result[i]);
          out[keys.result[i]] = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
        }
        resolve(out);
      };
    };
  })`);
}

function prefsOf(answer) {
  check(answer.ok, `prefs: ${JSON.stringify(answer)}`);
  return JSON.stringify(answer.prefs);
}

// The browser's screenshot of the driven game in `tab` held against the
// desktop game's (`native`) in the same state: left in the shots folder as
// NAME-desktop.png and NAME-browser.png; the PSNR in dB.
async function compareShots(tab, native, name) {
  const {desktop, browser} = await takeShots(tab, native, name);
  const r = await compare(tab, desktop, browser);
  check(!r.error, r.error);
  const psnr = Number(r.psnr);
  check(psnr >= kMinPsnr, `${name}: ${psnr.toFixed(2)} dB against the desktop's (at least ${kMinPsnr} wanted)`);
  return psnr;
}

// The two screenshots of compareShots, left in the shots folder, as PNG bytes.
async function takeShots(tab, native, name) {
  mkdirSync(shots, {recursive: true});
  const desktopFile = path.join(shots, `${name}-desktop.png`);
  const shot = await native.run(`screenshot ${desktopFile}`);
  check(shot.ok, `desktop screenshot: ${JSON.stringify(shot)}`);
  const taken = await tab.drive(`screenshot /tmp/${name}.png`);
  check(taken.ok, `browser screenshot: ${JSON.stringify(taken)}`);
  const browserShot = await pageFile(tab, `/tmp/${name}.png`);
  writeFileSync(path.join(shots, `${name}-browser.png`), browserShot);
  return {desktop: readFileSync(desktopFile), browser: browserShot};
}

// A driven game's real key: pressed in the page, then the frame that takes it.
async function keyFrame(tab, name, options) {
  await pressKey(tab, name, options);
  return tab.drive('frames 1');
}

async function focusOf(tab) {
  return (await tab.drive('state')).focus;
}

// The text a Text component shows at `path`.
async function textOf(tab, path) {
  const {components = []} = await tab.drive(`get ${path}`);
  const text = components.find((c) => c.type === 'Text');
  return text ? text.fields.text : '(no text)';
}

// What one check leaves for the next; the profiles of browsers reopened.
const shared = {profiles: []};

// The labels on screen as the game shows them: where, the words, and
// whether they came from a catalogue.
const shownLabels = (answer) => answer.labels.map((l) => `${l.path}: "${l.shown}"${l.translated ? '' : ' (English)'}`);
const kAlign = {Left: 0, Center: 1, Right: 2, Top: 0, Middle: 1, Bottom: 2};

// How the page's painter sets each label on screen in `tab`: the size it
// chose in the label's box (down to its smallest size when the words do not
// fit at its own), and whether the words fit there.
async function paintedLabels(tab) {
  const out = [];
  for (const label of (await tab.drive('labels')).labels) {
    const {components = []} = await tab.drive(`get ${label.path}`);
    const text = components.find((c) => c.type === 'Text');
    check(text, `the driver finds no Text at ${label.path}`);
    const fields = text.fields;
    const minSize = fields.minFontSize * (label.fontSize / fields.fontSize);
    const t = {text: label.shown, bold: fields.bold, wrap: fields.wrap, halign: kAlign[fields.halign],
               valign: kAlign[fields.valign], boxW: label.rect[2], boxH: label.rect[3]};
    const [size, fits] = await tab.eval(`(() => {
      const m = snackPage.painter.text, t = ${JSON.stringify(t)};
      const size = m.fitSize(t, ${label.fontSize}, ${minSize});
      return [size, m.fits(t, size)];
    })()`);
    out.push({...label, size, fits});
  }
  return out;
}

const checks = [
  ['a driven play in the browser gives the desktop game\'s digests', async (browser) => {
    const native = nativeGame('digest', ['--seed', String(kSeed)]);
    const desktop = new DrivenPlay((line) => native.run(line));
    const desktopEnd = await desktop.play();
    shared.nativePrefs = prefsOf(await native.run('prefs'));
    await native.quit();
    shared.nativeSounds = path.join(native.dir, 'cache', 'snackshift', 'sound');
    check(desktopEnd === 'pass', `the desktop game's shift ended with "${desktopEnd}", not its pass panel`);
    check(desktop.errors.length === 0, `the desktop game refused: ${desktop.errors.slice(0, 3).join('; ')}`);

    const tab = await openGame(browser, `seed=${kSeed}&drive`, {fresh: true});
    openTabs = [];  // kept for the checks after it
    shared.drivenTab = tab;
    const page = new DrivenPlay((line) => tab.drive(line));
    const pageEnd = await page.play();
    check(pageEnd === desktopEnd, `the browser's shift ended with "${pageEnd}", the desktop's with "${desktopEnd}"`);
    const differ = desktop.digests.findIndex((d, i) => !page.digests[i] || page.digests[i].digest !== d.digest);
    check(differ < 0, `the digests first differ at ${desktop.digests[differ]?.what}: desktop ` +
                          `${JSON.stringify(desktop.digests[differ])}, browser ${JSON.stringify(page.digests[differ])}`);
    check(page.digests.length === desktop.digests.length && page.lines.length === desktop.lines.length,
          `the runs took different turns (${desktop.lines.length} and ${page.lines.length} lines)`);
    shared.pagePrefs = prefsOf(await tab.drive('prefs'));
    check(shared.pagePrefs === shared.nativePrefs, `the stores differ: desktop ${shared.nativePrefs}, browser ` +
                                                       `${shared.pagePrefs}`);
    check(JSON.parse(shared.pagePrefs).UNLOCKED_LEVELS === 2, 'level 2 is not unlocked after the pass');
    return `${page.digests.length} digests over ${page.lines.length} driver lines agree`;
  }],

  ['the sounds the browser plays are the desktop bank\'s samples', async () => {
    const tab = shared.drivenTab;
    check(tab, 'needs the driven play');
    // The clips the page made into audio buffers, as 16-bit samples hashed.
    const played = await tab.eval(`(async () => {
      const out = {};
      for (const [name, clip] of Object.entries(snackPage.audio.samples())) {
        const frames = clip.channels[0].length;
        const pcm = new Int16Array(frames * clip.channels.length);
        clip.channels.forEach((data, c) => { for (let i = 0; i < frames; ++i) pcm[i * clip.channels.length + c] = Math.round(data[i] * 32768); });
        const digest = await crypto.subtle.digest('SHA-256', pcm.buffer);
        out[name] = {rate: clip.rate, channels: clip.channels.length, frames,
                     sha: [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('')};
      }
      return out;
    })()`);
    const names = Object.keys(played);
    check(names.length >= 5, `the browser made only ${names.length} clips: ${names.join(', ')}`);
    check(names.includes('music_menu'), `no menu music among ${names.join(', ')}`);
    // The desktop's sound cache: a 40-byte header, then the samples.
    const files = readdirSync(shared.nativeSounds);
    for (const name of names) {
      const file = files.find((f) => f.startsWith(`${name}-`) && f.endsWith('.pcm'));
      check(file, `the desktop bank has no ${name}`);
      const bytes = readFileSync(path.join(shared.nativeSounds, file));
      const rate = bytes.readInt32LE(8), channels = bytes.readInt32LE(12);
      const samples = bytes.subarray(40);
      const sha = createHash('sha256').update(samples).digest('hex');
      const p = played[name];
      check(p.rate === rate && p.channels === channels && p.frames * channels * 2 === samples.length,
            `${name}: the browser plays ${p.frames} frames of ${p.channels} channels at ${p.rate} Hz, the desktop ` +
                `${samples.length / 2 / channels} of ${channels} at ${rate} Hz`);
      check(p.sha === sha, `${name}: the samples differ from the desktop's`);
    }
    return `${names.length} clips, sample for sample: ${names.join(', ')}`;
  }],

  ['a reload, and a closed and reopened browser, keep the progress', async (browser) => {
    const tab = shared.drivenTab;
    check(tab, 'needs the driven play');
    await tab.eval('snackPage.persisting');
    await tab.goto(url('drive'));
    await tab.waitFor('snackPage.running', 90000, 'the game to start again');
    const reloaded = prefsOf(await tab.drive('prefs'));
    check(reloaded === shared.pagePrefs, `after a reload the store is ${reloaded}, before it ${shared.pagePrefs}`);
    await closeTab(tab);
    shared.drivenTab = null;
    const profile = browser.dir;
    shared.profiles.push(profile);
    await browser.close({keepProfile: true});
    const again = await Browser.launch({profile});
    shared.browser = again;
    const tab2 = await openGame(again, 'drive');
    const reopened = prefsOf(await tab2.drive('prefs'));
    check(reopened === shared.pagePrefs, `after reopening the browser the store is ${reopened}`);
    return 'UNLOCKED_LEVELS, stars and coins are still there';
  }],

  ['the analytics of a player who agreed are kept in the desktop\'s lines', async (browser) => {
    const lines = ['advance 1', 'OnClickYes', 'advance 17'];
    const native = nativeGame('analytics', ['--seed', String(kSeed)]);
    const desktop = new DrivenPlay((line) => native.run(line));
    const tab = await openGame(browser, `seed=${kSeed}&drive`, {fresh: true});
    const page = new DrivenPlay((line) => tab.drive(line));
    for (const line of lines) {
      for (const play of [desktop, page]) {
        if (line.startsWith('On')) await play.use(line);
        else await play.run(line);
      }
    }
    await native.quit();
    await saveNow(tab);
    const kept = await tab.eval(`(() => {
      const bytes = snackPage.store.kept.get('/data/analytics.jsonl');
      return bytes ? new TextDecoder().decode(bytes) : '';
    })()`);
    // The same lines but for the moment each was written.
    const events = (text) => text.split('\n').filter(Boolean).map((l) => {
      const e = JSON.parse(l);
      delete e.time;
      return JSON.stringify(e);
    });
    const desktopLines = events(readFileSync(path.join(native.dir, 'data', 'analytics.jsonl'), 'utf8'));
    check(desktopLines.length >= 2, `the desktop game wrote ${desktopLines.length} analytics lines`);
    check(JSON.stringify(events(kept)) === JSON.stringify(desktopLines),
          `the browser kept ${JSON.stringify(events(kept))}, the desktop wrote ${JSON.stringify(desktopLines)}`);
    return `${desktopLines.length} lines (${[...new Set(desktopLines.map((l) => JSON.parse(l).event))].join(', ')})`;
  }],

  ['a second tab is told the game is open and writes nothing', async (browser) => {
    const first = await openGame(browser, 'drive');
    check(await first.eval('snackPage.running'), 'the first tab did not start');
    await first.drive('prefs set WebTabTest 1');
    await saveNow(first);
    const before = await keptFiles(first);
    const second = await openGame(browser, 'drive', {waiting: true});
    check(await second.eval('!snackPage.running'), 'the second tab started a game');
    const said = await second.eval('document.getElementById("message").textContent');
    check(/open in another tab/.test(said), `the second tab says "${said}"`);
    await new Promise((r) => setTimeout(r, 1500));
    const after = await keptFiles(first);
    check(JSON.stringify(after) === JSON.stringify(before), 'the storage changed while the second tab waited');
    // The first tab closes: the second takes over, with the progress.
    await closeTab(first);
    await second.waitFor('snackPage.running', 60000, 'the second tab to take over');
    const prefs = JSON.parse(prefsOf(await second.drive('prefs')));
    check(prefs.WebTabTest === 1, 'the second tab does not have the first one\'s store');
    return 'it waited without writing, then took over';
  }],

  ['a damaged store is set aside with a message', async (browser) => {
    const tab = await openGame(browser, 'drive');
    const garbage = 'snackshift-prefs 1\nTotalCoins\tnot a number\n';
    await tab.eval(`new Promise((resolve, reject) => {
      const open = indexedDB.open('snackshift', 1);
      open.onsuccess = () => {
        const t = open.result.transaction('files', 'readwrite');
        t.objectStore('files').put(new TextEncoder().encode(${JSON.stringify(garbage)}).buffer, '/data/prefs.txt');
        t.oncomplete = resolve;
        t.onerror = () => reject(t.error);
      };
    })`);
    await tab.goto(url('drive'));
    await tab.waitFor('snackPage.running', 90000, 'the game to start');
    const said = await tab.eval('document.getElementById("message").hidden ? "" : document.getElementById("message").textContent');
    check(/could not be read/.test(said) && /damaged/.test(said), `the page says "${said}"`);
    await tab.eval('snackPage.persisting');
    const kept = await keptFiles(tab);
    const aside = Object.keys(kept).filter((k) => k.startsWith('/data/prefs.txt.damaged-'));
    check(aside.length === 1, `the storage holds ${Object.keys(kept).join(', ')}`);
    const sha = createHash('sha256').update(garbage).digest('hex');
    check(kept[aside[0]] === sha, 'the damaged copy is not the damaged store');
    const state = await tab.drive('state');
    check(state.ok && state.scene === 'Startup', 'the game did not start afresh on the start-up screen');
    return `kept as ${aside[0]}`;
  }],

  ['real taps and keys press the menu in a page of another size', async (browser) => {
    const width = 1000, height = 640, scale = 2;
    const tab = await openGame(browser, `seed=${kSeed}&scene=Game&no-ads`, {size: {width, height, scale}});
    await tab.waitFor('snackPage.painter.framesPainted > 0', 10000, 'the first frame');
    const canvasSize = await tab.eval(`[document.getElementById('game').width, document.getElementById('game').height]`);
    check(canvasSize[0] === width * scale && canvasSize[1] === height * scale, `the canvas is ${canvasSize.join('x')}`);
    const play = 'Canvas/Root/MainMenu/Play';
    await tab.waitFor(`JSON.parse(snackDrive('controls')).controls.some((c) => c.path === '${play}')`, 30000,
                      'Play to be on screen');
    const [lx, ly, lw, lh] = (await tab.drive(`get ${play}`)).screenRect;
    const s = Math.min(width / 1280, height / 720);
    const x = (width - 1280 * s) / 2 + (lx + lw / 2) * s, y = (height - 720 * s) / 2 + (ly + lh / 2) * s;
    const screen = async () => (await tab.drive('state')).screen;
    // The browser holds sound back until the first press: the menu music
    // waits, remembered.
    await new Promise((r) => setTimeout(r, 1000));
    const music = `[...snackPage.audio.voices.values()].find((s) => s.clip.name === 'music_menu')`;
    check(await tab.eval(`Boolean(${music}) && !${music}.source && snackPage.audio.context.state !== 'running'`),
          'the music did not wait for the first press');
    const press = async (event) => {
      for (const type of ['mousePressed', 'mouseReleased'])
        await tab.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', buttons: 1, clickCount: 1, ...event});
    };
    await tab.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    await press({});
    await tab.waitFor(`JSON.parse(snackDrive('state')).screen === 'SelectionScene'`, 10000, 'the level selection');
    // The press let the sound start, the music where it would have been by now.
    await tab.waitFor(`${music} && ${music}.source`, 10000, 'the music to start');
    const placed = await tab.eval(`(() => { const m = ${music}; return {offset: m.offset, due: (snackPage.module._snack_real_time() - m.startedAt) % m.clip.seconds}; })()`);
    check(placed.offset > 1 && Math.abs(placed.offset - placed.due) < 0.5,
          `the music started ${placed.offset.toFixed(2)} s in, ${placed.due.toFixed(2)} s were due`);
    // Escape is the back key.
    for (const type of ['keyDown', 'keyUp'])
      await tab.send('Input.dispatchKeyEvent', {type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
    await tab.waitFor(`JSON.parse(snackDrive('state')).screen === 'MainMenuScene'`, 10000, 'the main menu again');
    await tab.waitFor(`JSON.parse(snackDrive('controls')).controls.some((c) => c.path === '${play}')`, 10000,
                      'Play to be back');
    await tab.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y, id: 1}]});
    await tab.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await tab.waitFor(`JSON.parse(snackDrive('state')).screen === 'SelectionScene'`, 10000,
                      'the level selection from a touch');
    // M mutes, and the store keeps it.
    for (const type of ['keyDown', 'keyUp'])
      await tab.send('Input.dispatchKeyEvent', {type, key: 'm', code: 'KeyM', text: type === 'keyDown' ? 'm' : undefined,
                                                windowsVirtualKeyCode: 77});
    await tab.waitFor(`JSON.parse(snackDrive('prefs')).prefs.SoundMuted === 1 && snackPage.audio.gains.every((g) => g === 0)`, 10000,
                      'M to mute');
    check((await screen()) === 'SelectionScene', 'the screen moved on its own');
    return `mouse, touch, Escape and M at ${width}x${height}, ${scale} device pixels a point; the music came in ` +
           `${placed.offset.toFixed(1)} s in`;
  }],

  ['real keys move the focus, press Play and stay out of the browser\'s way', async (browser) => {
    const tab = await openGame(browser, `seed=${kSeed}&scene=Game&no-ads&drive`, {fresh: true});
    const native = nativeGame('keys', ['--seed', String(kSeed), '--scene', 'Game', '--no-ads']);
    for (const run of [(l) => tab.drive(l), (l) => native.run(l)]) await run('advance 3');
    // What the browser was left to do with each key (a listener after the page's).
    await tab.eval(`window.keysSeen = [];
      window.addEventListener('keydown', (e) => keysSeen.push(e.key + (e.defaultPrevented ? ' kept' : ' left')))`);
    check((await focusOf(tab)) === null, 'the focus shows before any key');
    await keyFrame(tab, 'tab');
    const first = await focusOf(tab);
    check(first === 'Canvas/Root/MainMenu/Play', `the first key shows the focus on ${first}, not on Play`);
    // The ring as the desktop game draws it.
    await native.run('key tab');
    const psnr = await compareShots(tab, native, 'focus-main-menu');
    await native.quit();
    const moves = [];
    for (const [name, options] of [['tab'], ['tab', {modifiers: kShift}], ['down'], ['up'], ['right'], ['left']]) {
      await keyFrame(tab, name, options);
      moves.push(await focusOf(tab));
    }
    check(moves[0] !== first && moves[1] === first, `Tab went to ${moves[0]}, Shift+Tab back to ${moves[1]}`);
    check(moves.slice(2).every((m) => typeof m === 'string'), `the arrows lost the focus: ${moves.join(', ')}`);
    check(await tab.eval(`document.activeElement === document.getElementById('game')`),
          'the browser\'s focus left the canvas');
    // Browser shortcuts stay the browser's; a held volume key goes on, a held M
    // acts once.
    const settings = async () => (await tab.drive('state')).settings;
    await keyFrame(tab, 'minus', {modifiers: kCtrl});
    await keyFrame(tab, 'plus', {modifiers: kMeta});
    await keyFrame(tab, 'm', {modifiers: kAlt});
    let s = await settings();
    check(s.volume === 100 && !s.muted, `Ctrl+-, Meta++ or Alt+M reached the game: ${JSON.stringify(s)}`);
    await keyFrame(tab, 'minus', {repeats: 2});
    await keyFrame(tab, 'm', {repeats: 2});
    s = await settings();
    check(s.volume === 70 && s.muted, `a held - and a held M: ${JSON.stringify(s)} (70 and muted wanted)`);
    await keyFrame(tab, 'plus');
    check((await settings()).volume === 80, 'the + key did not step the volume up');
    const seen = await tab.eval('keysSeen');
    for (const want of ['Tab kept', 'ArrowDown kept', 'ArrowLeft kept', '- kept', '- left', '+ left', 'm left'])
      check(seen.includes(want), `the browser saw no "${want}" among ${seen.join(', ')}`);
    // Enter presses the focused Play; Escape is the back key.
    const hands = new FocusHands((line) => tab.drive(line), (name) => keyFrame(tab, name));
    await hands.press('Canvas/Root/MainMenu/Play');
    await tab.drive('advance 1');
    check((await tab.drive('state')).screen === 'SelectionScene', 'Enter on Play did not open the level selection');
    await keyFrame(tab, 'escape');
    await tab.drive('advance 1');
    check((await tab.drive('state')).screen === 'MainMenuScene', 'Escape did not go back to the main menu');
    return `Tab, Shift+Tab, the arrows, Enter, Escape, M, - and + as on the desktop; the ring ${psnr.toFixed(1)} dB ` +
           'from the desktop\'s';
  }],

  ['a donut level-1 shift is won with the keyboard alone', async (browser) => {
    const tab = await openGame(browser, `seed=${kSeed}&scene=Game&no-ads&drive`, {fresh: true});
    const hands = new FocusHands((line) => tab.drive(line), (name) => keyFrame(tab, name));
    const play = new DrivenPlay((line) => tab.drive(line), hands);
    await play.run('advance 2.5');
    const end = await play.playFromMenu();
    check(end === 'pass', `the shift ended with "${end}", not its pass panel`);
    check(play.errors.length === 0, `the driver refused: ${play.errors.slice(0, 3).join('; ')}`);
    const {prefs} = await tab.drive('prefs');
    check(prefs.UNLOCKED_LEVELS === 2, 'level 2 is not unlocked after the pass');
    mkdirSync(shots, {recursive: true});
    check((await tab.drive('screenshot /tmp/keys-pass.png')).ok, 'no screenshot');
    writeFileSync(path.join(shots, 'keys-pass-browser.png'), await pageFile(tab, '/tmp/keys-pass.png'));
    return `${hands.presses} presses of Enter and ${hands.moves} moves of the focus, no pointer`;
  }],

  ['a game controller moves the focus, presses and goes back, plugged in and pulled out', async (browser) => {
    const tab = await openGame(browser, `seed=${kSeed}&scene=Game&no-ads&drive`, {fresh: true});
    await tab.drive('advance 3');
    const logged = (text) => tab.console.some((line) => line.includes(text));
    const pad = new FakePad(tab);
    await pad.plug();
    check(logged(`game controller plugged in: ${pad.id}`), 'the controller was not seen plugged in');
    // Press a button of a controller with no standard layout: not read.
    const odd = new FakePad(tab, {index: 1, id: 'Odd pad', mapping: ''});
    await odd.plug();
    await odd.hold('a', true);
    await tab.drive('frames 1');
    check((await focusOf(tab)) === null && logged('Odd pad (not read'), 'a controller of no standard layout was read');
    await odd.pull();
    const hands = new FocusHands((line) => tab.drive(line), async (name) => {
      await pad.press(name);
      return tab.drive('frames 1');
    }, {pad: true});
    // The first d-pad press shows the focus, the next ones move it; held, a
    // button presses once.
    await hands.move('dpad_down');
    const shown = await focusOf(tab);
    check(shown !== null, 'the d-pad did not show the focus');
    await pad.hold('dpad_right', true);
    await tab.drive('frames 1');
    const moved = await focusOf(tab);
    await pad.hold('dpad_right', true);
    await tab.drive('frames 1');
    check(moved !== shown && (await focusOf(tab)) === moved, `d-pad right held: ${shown} -> ${moved} -> ...`);
    await pad.hold('dpad_right', false);
    // The left stick is the d-pad too.
    await pad.stick(-0.9, 0);
    await tab.drive('frames 1');
    check((await focusOf(tab)) === shown, 'the stick pushed left did not go back');
    await pad.stick(0, 0);
    await hands.press('Canvas/Root/MainMenu/Play');
    await tab.drive('advance 1');
    check((await tab.drive('state')).screen === 'SelectionScene', 'A on Play did not open the level selection');
    await pad.press('b');
    await tab.drive('advance 1');
    check((await tab.drive('state')).screen === 'MainMenuScene', 'B did not go back to the main menu');
    await pad.pull();
    check(logged('game controller pulled out'), 'the controller was not seen pulled out');
    return `A, B, the d-pad and the stick, with ${hands.moves} moves; plugged in and pulled out`;
  }],

  ['the settings panel in the browser: volumes, privacy and fullscreen through the setting', async (browser) => {
    const tab = await openGame(browser, `seed=${kSeed}&scene=Game&no-ads&drive`, {fresh: true});
    await tab.drive('advance 3');
    const hands = new FocusHands((line) => tab.drive(line), (name) => keyFrame(tab, name));
    await hands.press('Canvas/Root/MainMenu/SettingsButton');
    await tab.drive('advance 1');
    check((await tab.drive('state')).panels.includes('settings'), 'the settings panel did not open');
    const card = 'Canvas/Root/MainMenu/Settings/Card/';
    // The two volumes scale WebAudio's two groups (effects 0, music 1).
    await hands.press(`${card}MusicRow/Down`);
    await keyFrame(tab, 'enter');
    await hands.press(`${card}EffectsRow/Down`);
    const gains = await tab.eval('snackPage.audio.groups.map((g) => g.gain.value)');
    check(Math.abs(gains[1] - 0.8) < 1e-6 && Math.abs(gains[0] - 0.9) < 1e-6,
          `the groups play at ${gains.join(' and ')} (effects 0.9, music 0.8 wanted)`);
    await hands.press(`${card}PrivacyRow/Privacy`);
    check((await tab.drive('prefs')).prefs.userConsent === 1, 'the privacy row did not store the yes');
    // The Fullscreen switch asks the page for fullscreen.
    const page = async () => tab.eval(`[Boolean(document.fullscreenElement), snackPage.fullscreen.requests]`);
    const setting = async () => (await tab.drive('state')).settings.fullscreen;
    const switchWord = () => textOf(tab, `${card}FullscreenRow/Fullscreen/Word`);
    await hands.press(`${card}FullscreenRow/Fullscreen`);
    await tab.waitFor('document.fullscreenElement', 5000, 'the page to go fullscreen');
    check((await setting()) && (await page())[1] === 1, 'the switch did not ask the page once');
    // Leaving with the browser's own Escape brings the setting back in line.
    await tab.eval('document.exitFullscreen()');
    await tab.waitFor('!snackPage.fullscreen.wanted', 5000, 'the page to tell the game it left fullscreen');
    await tab.drive('frames 1');
    check(!(await setting()) && (await switchWord()) === 'Off', 'the switch does not show the browser left fullscreen');
    // F11 changes the setting, and the page follows it.
    await keyFrame(tab, 'f11');
    await tab.waitFor('document.fullscreenElement', 5000, 'F11 to make the page fullscreen');
    check((await setting()) && (await switchWord()) === 'On', 'F11 did not turn the setting on');
    // In fullscreen the browser may take F11 for its own way out: either
    // way the setting follows.
    await keyFrame(tab, 'f11');
    await tab.waitFor('!document.fullscreenElement && !snackPage.fullscreen.wanted', 5000, 'F11 to leave fullscreen');
    await tab.drive('frames 1');
    check(!(await setting()), 'F11 did not turn the setting off');
    // The page's own button changes the same setting.
    const [bx, by] = await tab.eval(`(() => { const r = document.getElementById('fullscreen').getBoundingClientRect();
                                        return [r.x + r.width / 2, r.y + r.height / 2]; })()`);
    for (const type of ['mousePressed', 'mouseReleased'])
      await tab.send('Input.dispatchMouseEvent', {type, x: bx, y: by, button: 'left', buttons: 1, clickCount: 1});
    await tab.drive('frames 1');
    await tab.waitFor('document.fullscreenElement', 5000, 'the page\'s button to make it fullscreen');
    check((await tab.drive('prefs')).prefs.Fullscreen === 1, 'the page\'s button did not store the setting');
    // Stored on, a new visit waits for the player's first key to go fullscreen.
    await saveNow(tab);
    await tab.goto(url(`seed=${kSeed}&scene=Game&no-ads&drive`));
    await tab.waitFor('snackPage.running', 90000, 'the game to start again');
    await tab.drive('advance 1');
    const [fullAtOpen, asked] = await page();
    check((await setting()) && !fullAtOpen && asked === 0 && (await tab.eval('snackPage.fullscreen.waiting')),
          'the stored fullscreen did not wait for the first key');
    await keyFrame(tab, 'tab');
    await tab.waitFor('document.fullscreenElement', 5000, 'the first key to make the page fullscreen');
    check(await setting(), 'the setting changed on the first key');
    return 'music 0.8 and effects 0.9 on WebAudio\'s groups; the switch, F11, the button and the browser\'s Escape ' +
           'keep the setting and the page in line; a stored fullscreen comes at the first key';
  }],

  ['the page speaks the browser\'s language, unless the address or the player\'s choice says otherwise',
   async (browser) => {
    const german = ['de-DE', 'de', 'en-US'];
    const query = `seed=${kSeed}&scene=Game&no-ads&drive`;
    const tab = await openGame(browser, query, {fresh: true, languages: german});
    const native = nativeGame('language', ['--seed', String(kSeed), '--scene', 'Game', '--no-ads', '--language', 'de']);
    for (const line of ['advance 3', 'press Canvas/Root/MainMenu/SettingsButton', 'advance 1']) {
      const [a, b] = [await native.run(line), await tab.drive(line)];
      check(a.ok && b.ok, `"${line}": desktop ${JSON.stringify(a)}, browser ${JSON.stringify(b)}`);
    }
    const [desktopLabels, pageLabels] = [shownLabels(await native.run('labels')), shownLabels(await tab.drive('labels'))];
    await native.quit();
    const state = await tab.drive('state');
    check(state.language === 'de', `a German browser gets the game in "${state.language}"`);
    check(JSON.stringify(pageLabels) === JSON.stringify(desktopLabels),
          `the main menu and settings show\n  ${pageLabels.join('\n  ')}\nin the browser, and in the desktop game's ` +
              `German\n  ${desktopLabels.join('\n  ')}`);
    const translated = pageLabels.filter((l) => !l.endsWith('(English)')).length;
    check(translated >= 8, `only ${translated} of ${pageLabels.length} labels come from the German catalogue`);
    check(await tab.eval(`document.documentElement.lang === 'de' && document.title === 'Snack Shift'`),
          `the page says it is in "${await tab.eval('document.documentElement.lang')}"`);
    // The settings' Language row changes it at once, and stores the choice.
    const row = 'Canvas/Root/MainMenu/Settings/Card/LanguageRow';
    for (const line of [`press ${row}/Next`, 'frames 1']) check((await tab.drive(line)).ok, `"${line}" was refused`);
    const changed = {language: (await tab.drive('state')).language, name: await textOf(tab, `${row}/Name`),
                     lang: await tab.eval('document.documentElement.lang'),
                     stored: (await tab.drive('prefs')).prefs.Language};
    check(changed.language === 'fr' && changed.name === 'Français' && changed.lang === 'fr' && changed.stored === 3,
          `the Language row's next one after Deutsch gives ${JSON.stringify(changed)}`);
    await saveNow(tab);
    // Started again with another address, and the frames it needs.
    const shown = async (extra) => {
      await tab.goto(url(`${query}${extra}`));
      await tab.waitFor('snackPage.running', 90000, 'the game to start again');
      await tab.drive('advance 3');
      const said = await tab.eval('document.getElementById("message").hidden ? "" : document.getElementById("message").textContent');
      return {language: (await tab.drive('state')).language, said};
    };
    // The choice wins over the browser's language after a reload, and the
    // address over both; a language the game does not speak is said, and
    // the game shown as without it.
    let s = await shown('');
    check(s.language === 'fr', `with French chosen the German browser gets the game in ${JSON.stringify(s)}`);
    s = await shown('&language=es');
    check(s.language === 'es' && s.said === '', `with French chosen, ?language=es shows ${JSON.stringify(s)}`);
    s = await shown('&language=tlh');
    check(s.language === 'fr' && /"tlh"/.test(s.said) && /Français/.test(s.said), `?language=tlh shows ${JSON.stringify(s)}`);
    await tab.drive('prefs set Language 0');
    await saveNow(tab);
    return `${translated} of ${pageLabels.length} labels of the main menu and settings from the German catalogue, as ` +
           'on the desktop; the Language row at once and after a reload, ?language=es over it, an unknown code said';
  }],

  ['translated screens in the browser match the desktop\'s, long labels set smaller as there', async (browser) => {
    const results = [];
    const screens = [
      ['fr', 'settings', ['advance 3', 'press Canvas/Root/MainMenu/SettingsButton', 'advance 1']],
      ['de', 'tutorial', ['advance 3', 'start donut 1', 'advance 1']],
      // The address's code written as a browser writes it.
      ['pt-br', 'settings', ['advance 3', 'press Canvas/Root/MainMenu/SettingsButton', 'advance 1']],
    ];
    for (const [code, screen, lines] of screens) {
      const name = `${screen}-${code}`;
      const tab = await openGame(browser, `seed=3&scene=Game&no-ads&drive&language=${code}`, {fresh: true});
      const native = nativeGame(name, ['--seed', '3', '--scene', 'Game', '--no-ads', '--language', code]);
      for (const line of lines) {
        const [a, b] = [await native.run(line), await tab.drive(line)];
        check(a.ok && b.ok, `"${line}": desktop ${JSON.stringify(a)}, browser ${JSON.stringify(b)}`);
      }
      const lang = await tab.eval('document.documentElement.lang');
      check(lang.toLowerCase() === code && lang === (await tab.drive('state')).language.replace('_', '-'),
            `${name}: the page says it is in "${lang}"`);
      const {desktop, browser: page} = await takeShots(tab, native, name);
      await native.quit();
      const whole = await compare(tab, desktop, page);
      check(!whole.error, whole.error);
      check(Number(whole.psnr) >= kMinPsnr, `${name}: ${Number(whole.psnr).toFixed(2)} dB against the desktop's`);
      const labels = await paintedLabels(tab);
      const over = labels.filter((l) => !l.fits);
      check(over.length === 0, `${name}: in the browser ${over.map((l) => `"${l.shown}" at ${l.size} px in ` +
                                                                         `${l.rect[2]}x${l.rect[3]}`).join(', ')} ` +
                                   'do not fit their boxes');
      const smaller = labels.filter((l) => l.size < l.fontSize);
      check(smaller.length > 0, `${name}: no label is set smaller than its size, so the shrinking is not seen`);
      // Each label set smaller is lettered as the desktop letters it: one
      // drawn at its own size instead would be cut at its box and come out
      // at 10 to 15 dB against the desktop's.
      const parts = [];
      for (const l of smaller) {
        const r = await compare(tab, desktop, page, l.rect);
        parts.push(`"${l.shown}" ${l.fontSize} -> ${l.size.toFixed(2)} px, ${Number(r.psnr).toFixed(1)} dB`);
        check(Number(r.psnr) >= kMinLabelPsnr, `${name}: ${parts[parts.length - 1]} against the desktop's lettering ` +
                                                   `(at least ${kMinLabelPsnr} wanted)`);
      }
      results.push(`${name} ${Number(whole.psnr).toFixed(1)} dB (${parts.join('; ')})`);
      await closeTab(tab);
    }
    return results.join(', ');
  }],

  ['a played shift repaints in parts, and the parts add up to a whole repaint', async (browser) => {
    const tab = await openGame(browser, `seed=${kSeed}&scene=Game&no-ads&autoplay`);
    await tab.waitFor(`JSON.parse(snackDrive('state')).screen === 'GamePlayScene'`, 60000, 'the autoplayer to start a shift');
    await tab.waitFor('snackPage.painter.partialPaints > 200', 60000, 'frames painted in parts');
    // Within one task no frame runs: the canvas as the parts left it, then
    // the same records painted whole.
    const same = await tab.eval(`(() => {
      const p = snackPage.painter, c = p.canvas;
      const parts = p.ctx.getImageData(0, 0, c.width, c.height).data;
      p.repaint();
      const whole = p.ctx.getImageData(0, 0, c.width, c.height).data;
      let differ = 0;
      for (let i = 0; i < parts.length; ++i) if (parts[i] !== whole[i]) ++differ;
      return {differ, frames: p.framesPainted, partial: p.partialPaints};
    })()`);
    check(same.differ === 0, `${same.differ} bytes of the canvas differ from a whole repaint`);
    return `${same.partial} of ${same.frames} frames painted in parts, pixel for pixel a whole repaint`;
  }],

  ['a hidden tab runs no frames and saves; shown again it goes on', async (browser) => {
    const tab = await openGame(browser, `seed=${kSeed}&scene=Game&no-ads`);
    await tab.waitFor(`JSON.parse(snackDrive('state')).frame > 30`, 30000, 'frames to run');
    await tab.drive('prefs set HiddenTabTest 1');
    const hide = (state) => tab.eval(`(() => {
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '${state}'});
      document.dispatchEvent(new Event('visibilitychange'));
    })()`);
    await hide('hidden');
    await tab.eval('snackPage.persisting');
    const frame = (await tab.drive('state')).frame;
    await new Promise((r) => setTimeout(r, 1000));
    check((await tab.drive('state')).frame === frame, 'frames ran while the tab was hidden');
    const kept = await keptFiles(tab);
    check(kept['/data/prefs.txt'], 'nothing was saved when the tab was hidden');
    const saved = await tab.eval(`new TextDecoder().decode(snackPage.store.kept.get('/data/prefs.txt'))`);
    check(saved.includes('HiddenTabTest\t1'), 'the store was not saved when the tab was hidden');
    await hide('visible');
    await tab.waitFor(`JSON.parse(snackDrive('state')).frame > ${frame + 30}`, 10000, 'frames to run again');
    return 'paused, saved and resumed';
  }],

  ['screenshots in the browser match the desktop\'s', async (browser) => {
    const tab = await openGame(browser, `seed=3&scene=Game&no-ads&drive`, {fresh: true});
    const native = nativeGame('shots', ['--seed', '3', '--scene', 'Game', '--no-ads']);
    // Each line goes to both games; both must take it.
    const both = async (line) => {
      const [a, b] = [await native.run(line), await tab.drive(line)];
      check(a.ok && b.ok, `"${line}": desktop ${JSON.stringify(a).slice(0, 200)}, browser ${JSON.stringify(b).slice(0, 200)}`);
      return a;
    };
    // Into a shift past its tutorial or briefing, 14 s in.
    const shift = (shop, level) => async () => {
      await both(`start ${shop} ${level}`);
      await both('advance 1');
      const root = `Canvas/Root/${shop === 'donut' ? 'DonutShop' : 'BurgerShop'}/Panels`;
      for (const panel of ['tutorial', 'briefing'])
        if ((await both('state')).panels.includes(panel)) await both(`press ${root}/${panel}/PlayButton`);
      await both('advance 14');
    };
    const states = [
      ['main-menu', async () => both('advance 3')],
      ['level-selection', async () => {
        // The level selection reads what is unlocked when it shows.
        await both('prefs set UNLOCKED_LEVELS 3');
        await both('prefs set UNLOCKED_LEVELS_BURGER 2');
        await both('press Canvas/Root/MainMenu/Play');
        await both('advance 1');
      }],
      ['donut-shift', shift('donut', 3)],
      // The focus ring in the kitchen: the desktop's key, the browser's real one.
      ['donut-shift-focus', async () => {
        check((await native.run('key tab')).ok, 'the desktop game refused its key');
        await keyFrame(tab, 'tab');
      }],
      ['burger-shift', shift('burger', 2)],
    ];
    const results = [];
    for (const [name, reach] of states) {
      await reach();
      results.push(`${name} ${(await compareShots(tab, native, name)).toFixed(1)} dB`);
    }
    await native.quit();
    return `${results.join(', ')} (in ${shots})`;
  }],
];

const {server, address: served} = await start(site);
address = served;
shared.browser = await Browser.launch();
let failed = 0;
try {
  for (const [name, run] of checks) {
    if (only && !name.includes(only)) continue;
    const started = Date.now();
    try {
      const note = await run(shared.browser);
      console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${note}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL  ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${e.message}`);
      for (const tab of openTabs) {
        const lines = tab.console.filter((l) => !l.startsWith('info')).slice(-12);
        if (lines.length) console.log(`      the page said:\n        ${lines.join('\n        ')}`);
      }
    } finally {
      for (const tab of openTabs) await tab.close().catch(() => {});
      openTabs = [];
    }
  }
} finally {
  await shared.browser.close();
  server.close();
  for (const dir of [work, ...shared.profiles]) rmSync(dir, {recursive: true, force: true});
}
console.log(failed ? `web tests: ${failed} failed` : 'web tests: all passed');
process.exit(failed ? 1 : 0);
