// The player's devices for the browser tests: a keyboard through DevTools'
// own key events (the page sees real, trusted keys), and a game controller,
// which DevTools has none of, through the page's seam: its poller reads the
// controllers from `snackPage.pads.source`.

export const kAlt = 1, kCtrl = 2, kMeta = 4, kShift = 8;

// The keys as a keyboard makes them: key, code, the key code, the text.
const kKeys = {
  tab: ['Tab', 'Tab', 9],
  left: ['ArrowLeft', 'ArrowLeft', 37],
  up: ['ArrowUp', 'ArrowUp', 38],
  right: ['ArrowRight', 'ArrowRight', 39],
  down: ['ArrowDown', 'ArrowDown', 40],
  enter: ['Enter', 'Enter', 13, '\r'],
  space: [' ', 'Space', 32, ' '],
  escape: ['Escape', 'Escape', 27],
  m: ['m', 'KeyM', 77, 'm'],
  minus: ['-', 'Minus', 189, '-'],
  plus: ['+', 'Equal', 187, '+'],
  f11: ['F11', 'F11', 122],
};

// Presses and lets go of key `name` in `tab`; `repeats` more key-downs while
// it is held, as a keyboard's own repeat makes them.
export async function pressKey(tab, name, {modifiers = 0, repeats = 0} = {}) {
  const [key, code, keyCode, text] = kKeys[name];
  const base = {key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers};
  const typed = text !== undefined && !(modifiers & (kCtrl | kMeta | kAlt));
  for (let i = 0; i <= repeats; ++i) {
    await tab.send('Input.dispatchKeyEvent',
                   {type: typed ? 'keyDown' : 'rawKeyDown', ...(typed ? {text} : {}), autoRepeat: i > 0, ...base});
  }
  await tab.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
}

// Resolves after `n` of the page's animation frames (the controllers are
// read on each).
export const animationFrames = (n) =>
  `new Promise((resolve) => { let left = ${n}; const f = () => (--left > 0 ? requestAnimationFrame(f) : resolve()); ` +
  'requestAnimationFrame(f); })';

// The standard layout's button numbers.
const kPadButtons = {a: 0, b: 1, start: 9, dpad_up: 12, dpad_down: 13, dpad_left: 14, dpad_right: 15};

// A game controller of the standard layout, plugged into the page: `tab`'s
// poller sees it from its next animation frame on, as it would a real one.
export class FakePad {
  constructor(tab, {index = 0, id = 'Test pad (STANDARD GAMEPAD Vendor: 0000 Product: 0000)', mapping = 'standard'} = {}) {
    this.tab = tab;
    this.index = index;
    this.id = id;
    this.mapping = mapping;
  }

  async plug() {
    await this.tab.eval(`(() => {
      if (!window.testPads) {
        window.testPads = [];
        snackPage.pads.source = () => window.testPads;
      }
      window.testPads[${this.index}] = {
        id: ${JSON.stringify(this.id)}, index: ${this.index}, connected: true, mapping: ${JSON.stringify(this.mapping)},
        buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})), axes: [0, 0, 0, 0], timestamp: 0,
      };
    })()`);
    await this.tab.eval(animationFrames(2));
  }

  async pull() {
    await this.tab.eval(`window.testPads[${this.index}] = null`);
    await this.tab.eval(animationFrames(2));
  }

  // Holds (true) or lets go of button `name`, for two animation frames.
  async hold(name, down) {
    await this.tab.eval(`window.testPads[${this.index}].buttons[${kPadButtons[name]}] = ` +
                        `{pressed: ${down}, value: ${down ? 1 : 0}}`);
    await this.tab.eval(animationFrames(2));
  }

  async press(name) {
    await this.hold(name, true);
    await this.hold(name, false);
  }

  // The left stick at `x`, `y` (-1 to 1), for two animation frames.
  async stick(x, y) {
    await this.tab.eval(`window.testPads[${this.index}].axes = [${x}, ${y}, 0, 0]`);
    await this.tab.eval(animationFrames(2));
  }
}
