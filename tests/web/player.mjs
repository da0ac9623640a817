// A driven play of the real game that the browser tests run twice, in the
// browser and in the desktop program (--drive), with the same seed: from a
// fresh store through the start-up screen (terms answered "no", the adverts
// closed as they come) to the main menu, the level selection and a donut
// shop level-1 shift played by a steady player to its pass panel. `run`
// sends one driver line and resolves with its answer; every line and every
// `digest` answer is kept, so the two runs can be held side by side.
//
// Its controls are tapped through the driver, or, with `hands` (FocusHands),
// pressed with the keyboard or a game controller through the focus.

export class DrivenPlay {
  constructor(run, hands = null) {
    this.send = run;
    this.hands = hands;
    this.lines = [];
    this.digests = [];
    this.errors = [];
    this.paths = new Map();
    this.lastTapped = '';
    this.root = 'Canvas/Root/DonutShop';
  }

  async run(line) {
    const answer = await this.send(line);
    this.lines.push(line);
    if (!answer.ok) this.errors.push(`${line} -> ${JSON.stringify(answer).slice(0, 300)}`);
    return answer;
  }

  // A checkpoint: the game's state digest, named.
  async digest(what) {
    const answer = await this.run('digest');
    this.digests.push({what, digest: answer.digest, frame: answer.frame});
    return answer;
  }

  async state() {
    return this.run('state');
  }

  // Taps the first control on screen whose click calls METHOD.
  async use(method) {
    const {controls = []} = await this.run('controls');
    const control = controls.find((c) => (c.calls || []).some((call) => call.endsWith(`.${method}`)));
    if (!control) throw new Error(`no control on screen calls ${method}`);
    await this.run(`tap ${JSON.stringify(control.path)}`);
  }

  // Closes each full-screen advert once its close control shows.
  async closeAdverts() {
    for (let i = 0; i < 120; ++i) {
      const s = await this.state();
      const showing = (s.ads && s.ads.showing) || [];
      if (!showing.some((format) => format !== 'Banner' && format !== 'MRec')) return;
      const {controls = []} = await this.run('controls');
      const close = controls.find((c) => (c.calls || []).includes('HouseAdView.Close'));
      if (close) await this.run(`tap ${JSON.stringify(close.path)}`);
      await this.run('advance 0.25');
    }
    throw new Error('an advert never offered its close control');
  }

  async path(name) {
    if (this.paths.has(name)) return this.paths.get(name);
    const {objects = []} = await this.run(`find ${name}`);
    let found = '';
    for (const o of objects)
      if (o.path.startsWith(`${this.root}/`) && (!found || o.path.length < found.length)) found = o.path;
    this.paths.set(name, found);
    return found;
  }

  async shown(path) {
    return (await this.run(`get ${path}`)).activeInHierarchy === true;
  }

  // Presses the control at `path`: a tap, or the hands' press.
  async press(path) {
    if (this.hands) await this.hands.press(path);
    else await this.run(`tap ${JSON.stringify(path)}`);
  }

  async tap(name) {
    const path = await this.path(name);
    if (!path) return;
    // A second tap on the selected item would only take its tick away.
    if (path === this.lastTapped && (await this.shown(`${path}/Tick`))) await this.press(path);
    await this.press(path);
    this.lastTapped = path;
  }

  // A stored figure that holds for the whole shift (the kitchen's places).
  async pref(key) {
    if (!this.prefs) this.prefs = (await this.run('prefs')).prefs;
    return this.prefs[key] ?? 0;
  }

  // The food code the side machine's product carries in the scene.
  async sideCode() {
    if (this.side === undefined) {
      const {components = []} = await this.run(`get ${await this.path('ChocoOne')}`);
      const recipe = components.find((c) => c.type === 'MyRecipe');
      this.side = recipe ? recipe.fields.myRecipe : '';
    }
    return this.side;
  }

  // What a player sees of the shift.
  view(s) {
    const v = {panels: s.panels || [], customers: [], burners: [], trays: []};
    for (const c of s.customers || []) {
      if (!c.engaged) continue;
      const wants = c.recipe.filter((code, i) => typeof code === 'string' && !(c.delivered[i] === true));
      if (wants.length) v.customers.push({window: c.window, wants, patience: c.patience ?? 1});
    }
    for (const b of s.burners || []) v.burners.push({slot: b.slot, state: b.state});
    for (const t of s.trays || []) v.trays.push({slot: t.slot, shown: t.shown, code: t.shown ? t.code : ''});
    v.shakes = s.shakes || [];
    v.sideProduct = s.sideProduct === true;
    return v;
  }

  // One move of a steady player: serve, save a customer about to leave,
  // top, move cooked donuts to the tray, fry what is still wanted.
  async act(v) {
    const wanted = new Map();
    for (const c of v.customers) for (const code of c.wants) wanted.set(code, (wanted.get(code) || 0) + 1);
    const wants = (code) => (wanted.get(code) || 0) > 0;
    for (let i = 0; i < v.shakes.length; ++i)
      if (v.shakes[i] && wants('Drink')) return this.tap(i === 0 ? 'IceCreamShakeOne' : 'IceCreamShakeTwo');
    if (v.sideProduct && wants(await this.sideCode())) return this.tap('ChocoOne');
    for (const t of v.trays)
      if (t.shown && t.code && (wanted.get(t.code) || 0) > 0) return this.tap(t.slot);
    for (const c of v.customers) {
      if (c.patience > 0.2) continue;
      const cookie = `${this.root}/${c.window}WindowRecipe/Cookie`;
      if (await this.shown(cookie)) {
        this.lastTapped = cookie;
        return this.press(cookie);
      }
    }
    const onTray = new Map();
    for (const t of v.trays) if (t.shown) onTray.set(t.code, (onTray.get(t.code) || 0) + 1);
    const take = (code, from) => {
      const n = Math.min(wanted.get(code) || 0, onTray.get(from) || 0);
      wanted.set(code, (wanted.get(code) || 0) - n);
      onTray.set(from, (onTray.get(from) || 0) - n);
      return n;
    };
    for (const code of ['D', 'DC', 'DS']) take(code, code);
    if (take('DC', 'D') > 0) return this.tap('ChocolateFlavour');
    if (take('DS', 'D') > 0) return this.tap('StrawberryFlavour');
    const trayPlaces = await this.pref('DonutsOnTray');
    const onTrays = v.trays.filter((t) => t.shown).length;
    for (const b of v.burners) if (b.state === 'cooked' && onTrays < trayPlaces) return this.tap(b.slot);
    let stillWanted = 0;
    for (const code of ['D', 'DC', 'DS']) stillWanted += wanted.get(code) || 0;
    const frying = v.burners.filter((b) => b.state === 'cooking' || b.state === 'cooked').length;
    const onBurners = frying + v.burners.filter((b) => b.state === 'burned').length;
    if (stillWanted > frying && onBurners < (await this.pref('DonutsOnBurner')) && onTrays + frying < trayPlaces)
      return this.tap('Donut');
    return undefined;
  }

  async play() {
    await this.run('advance 1');
    await this.digest('the terms panel');
    await this.use('OnClickNo');
    // The start-up's wait, with its app-open advert at 15 s; the game scene
    // at 18 s with its loading cover, and an interstitial behind it.
    for (let t = 0; t < 30; t += 0.5) {
      await this.closeAdverts();
      const s = await this.state();
      if (s.scene === 'Game' && s.screen === 'MainMenuScene' && t > 22) break;
      await this.run('advance 0.5');
    }
    await this.closeAdverts();
    await this.digest('the main menu');
    await this.use('Play');
    await this.run('advance 1');
    await this.digest('the level selection');
    await this.run('start donut 1');
    for (let i = 0; i < 4; ++i) {
      const {panels = []} = await this.state();
      if (panels.includes('tutorial')) await this.run(`press ${this.root}/Panels/tutorial/PlayButton`);
      else if (panels.includes('briefing')) await this.run(`press ${this.root}/Panels/briefing/PlayButton`);
      else break;
      await this.run('frames 2');
    }
    return this.playShift();
  }

  // From the main menu into the first donut shift the way a player goes,
  // every step a press: Play, the level's button, the tutorial's and the
  // briefing's Play; then the shift to its end.
  async playFromMenu() {
    await this.press('Canvas/Root/MainMenu/Play');
    await this.run('advance 1');
    await this.press('Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/DonutRow/DonutLevel1/1');
    for (let i = 0; i < 4; ++i) {
      await this.run('advance 1');
      const {panels = [], shop} = await this.state();
      if (panels.includes('tutorial')) await this.press(`${this.root}/Panels/tutorial/PlayButton`);
      else if (panels.includes('briefing')) await this.press(`${this.root}/Panels/briefing/PlayButton`);
      else if (shop === 'donut' && panels.length === 0) return this.playShift();
    }
    return 'stuck';
  }

  // The shift under way, played by a steady player to its end panel.
  async playShift() {
    await this.digest('the shift under way');
    for (let step = 0; step < 9000; ++step) {
      const s = await this.state();
      const v = this.view(s);
      if (v.panels.includes('levelPass')) {
        await this.run('advance 3');
        await this.digest('the pass panel');
        return 'pass';
      }
      if (v.panels.includes('levelFail') || v.panels.includes('levelFailExtraCustomerDialog')) {
        await this.digest('a fail panel');
        return 'fail';
      }
      await this.act(v);
      await this.run('advance 0.1');
      if (step % 100 === 0) await this.digest(`the shift, step ${step}`);
    }
    return 'stuck';
  }
}

// A player's hands on the keyboard or a game controller: a control is
// pressed by steering the focus onto it and pressing Enter (or A), as a
// player would: the arrow (or the d-pad's button) that points most nearly
// at it, another one from a place where that one led nowhere, and on a
// keyboard Tab once every way from a place was tried. `key(name)` presses
// one key ('tab', 'left', 'right', 'up', 'down', 'enter') or button
// ('dpad_left' ..., 'a') of the real device and runs a frame; `run` is the
// driver, to see where the focus stands.
export class FocusHands {
  constructor(run, key, {pad = false} = {}) {
    this.run = run;
    this.key = key;
    this.pad = pad;
    this.presses = 0;
    this.moves = 0;
  }

  async focus() {
    const {focus} = await this.run('state');
    return typeof focus === 'string' ? focus : null;
  }

  async centre(path) {
    const {screenRect: r} = await this.run(`get ${JSON.stringify(path)}`);
    return r && r.length === 4 ? {x: r[0] + r[2] / 2, y: r[1] + r[3] / 2} : null;
  }

  async move(name) {
    ++this.moves;
    await this.key(name);
  }

  async press(path) {
    if (!(await this.steer(path))) throw new Error(`the focus never reached ${path} (it is on ${await this.focus()})`);
    ++this.presses;
    await this.key(this.pad ? 'a' : 'enter');
  }

  async steer(path) {
    const ways = [['left', 'dpad_left', -1, 0], ['right', 'dpad_right', 1, 0], ['up', 'dpad_up', 0, -1],
                  ['down', 'dpad_down', 0, 1]];
    const tried = new Set();
    for (let step = 0; step < 120; ++step) {
      const at = await this.focus();
      if (at === null) {
        // Hidden, or nothing to stand on yet: the first key shows it.
        await this.move(this.pad ? 'dpad_down' : 'tab');
        continue;
      }
      if (at === path) return true;
      const [from, to] = [await this.centre(at), await this.centre(path)];
      if (!from || !to) return false;
      const dx = to.x - from.x, dy = to.y - from.y;
      const order = ways.map((w, i) => i).sort((a, b) => (ways[b][2] * dx + ways[b][3] * dy) -
                                                         (ways[a][2] * dx + ways[a][3] * dy));
      const way = order.find((w) => !tried.has(`${at}|${w}`));
      if (way === undefined) {
        if (this.pad) return false;
        await this.move('tab');
        continue;
      }
      tried.add(`${at}|${way}`);
      await this.move(ways[way][this.pad ? 1 : 0]);
    }
    return false;
  }
}
