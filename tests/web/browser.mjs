// Headless Chromium over the DevTools protocol on a pipe (no port is opened,
// nothing is downloaded): Debian's chromium, found on PATH or named by
// $SNACK_CHROMIUM. Used by the browser tests (tests/web/run.mjs) and the
// browser figures (bench/web/figures.mjs).
import {spawn, execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

export function findChromium() {
  const named = process.env.SNACK_CHROMIUM;
  if (named) return named;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch (e) {
      // Not this one.
    }
  }
  throw new Error('no chromium on PATH (install it with `bash scripts/setup web`, or set SNACK_CHROMIUM)');
}

// One open tab, reached through its session.
export class Tab {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  on(method, listener) {
    this.browser.on(method, listener, this.sessionId);
  }

  // The value of a JavaScript expression in the page (promises awaited).
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails) {
      const e = r.exceptionDetails;
      throw new Error(`in the page: ${e.exception?.description || e.text} (${expression.slice(0, 80)})`);
    }
    return r.result.value;
  }

  // Waits until `expression` is true in the page, or fails after `ms`.
  async waitFor(expression, ms = 30000, what = expression) {
    const until = Date.now() + ms;
    for (;;) {
      if (await this.eval(`Boolean(${expression})`)) return;
      if (Date.now() > until) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 25));
    }
  }

  async goto(url) {
    const loaded = new Promise((resolve) => this.once('Page.loadEventFired', resolve));
    await this.send('Page.navigate', {url});
    await loaded;
  }

  once(method, listener) {
    const wrapped = (params) => {
      this.browser.off(method, wrapped, this.sessionId);
      listener(params);
    };
    this.on(method, wrapped);
  }

  // The page's driver: one command, its answer parsed.
  async drive(line) {
    return JSON.parse(await this.eval(`window.snackDrive(${JSON.stringify(line)})`));
  }

  // Resolves once the tab is gone (its page unloaded, its locks let go).
  async close() {
    await this.browser.send('Target.closeTarget', {targetId: this.targetId});
    for (let i = 0; i < 200; ++i) {
      const {targetInfos} = await this.browser.send('Target.getTargets');
      if (!targetInfos.some((t) => t.targetId === this.targetId)) return;
      await new Promise((r) => setTimeout(r, 25));
    }
  }
}

export class Browser {
  // `profile`: a user-data folder to use (and keep) instead of a fresh one.
  static async launch({profile = null} = {}) {
    const dir = profile || mkdtempSync(path.join(tmpdir(), 'snackshift-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-default-apps', '--no-default-browser-check',
      // Sound waits for a tap or key on the page, as in a browser's usual rule.
      '--mute-audio', '--autoplay-policy=document-user-activation-required',
      // Containers give /dev/shm little room.
      '--disable-dev-shm-usage',
      '--remote-debugging-pipe', `--user-data-dir=${dir}`, '--window-size=1280,720', 'about:blank',
    ];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const child = spawn(findChromium(), args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const browser = new Browser(child, dir, profile === null);
    child.stderr.on('data', (d) => {
      browser.stderr += d;
      if (browser.stderr.length > 100000) browser.stderr = browser.stderr.slice(-50000);
    });
    await browser.send('Target.setDiscoverTargets', {discover: false});
    return browser;
  }

  constructor(child, dir, ownsDir) {
    this.child = child;
    this.dir = dir;
    this.ownsDir = ownsDir;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = new Map();
    this.stderr = '';
    this.buffer = '';
    this.exited = false;
    this.input = child.stdio[3];
    child.stdio[4].setEncoding('utf8');
    child.stdio[4].on('data', (chunk) => this.receive(chunk));
    child.on('exit', (code) => {
      this.exited = true;
      for (const {reject} of this.waiting.values()) reject(new Error(`chromium exited (${code}): ${this.stderr.slice(-2000)}`));
      this.waiting.clear();
    });
  }

  receive(chunk) {
    this.buffer += chunk;
    let end;
    while ((end = this.buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id !== undefined) {
        const waiter = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (!waiter) continue;
        if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
        else waiter.resolve(message.result);
      } else {
        const key = `${message.sessionId || ''}|${message.method}`;
        for (const listener of [...(this.listeners.get(key) || [])]) listener(message.params);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.exited) return Promise.reject(new Error('chromium has exited'));
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject, method});
      this.input.write(`${JSON.stringify(message)}\0`);
    });
  }

  on(method, listener, sessionId = '') {
    const key = `${sessionId}|${method}`;
    if (!this.listeners.has(key)) this.listeners.set(key, []);
    this.listeners.get(key).push(listener);
  }

  off(method, listener, sessionId = '') {
    const list = this.listeners.get(`${sessionId}|${method}`) || [];
    const i = list.indexOf(listener);
    if (i >= 0) list.splice(i, 1);
  }

  // A new tab of width x height CSS pixels at `scale` device pixels each.
  async newTab({width = 1280, height = 720, scale = 1} = {}) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const tab = new Tab(this, targetId, sessionId);
    await tab.send('Page.enable');
    await tab.send('Runtime.enable');
    tab.on('Runtime.consoleAPICalled', (e) => {
      tab.console.push(`${e.type}: ${e.args.map((a) => a.value ?? a.description ?? '').join(' ')}`);
      if (tab.console.length > 2000) tab.console.splice(0, 1000);
    });
    tab.on('Runtime.exceptionThrown', (e) => {
      tab.console.push(`exception: ${e.exceptionDetails.exception?.description || e.exceptionDetails.text}`);
    });
    await tab.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: scale, mobile: false});
    return tab;
  }

  // `keepProfile`: leave the user-data folder for another launch.
  async close({keepProfile = false} = {}) {
    if (!this.exited) {
      const gone = new Promise((resolve) => this.child.once('exit', resolve));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await gone;
      clearTimeout(timer);
    }
    if (this.ownsDir && !keepProfile) rmSync(this.dir, {recursive: true, force: true});
  }
}
