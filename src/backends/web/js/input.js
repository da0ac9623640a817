// The page's input: pointers (mouse, touch, pen) on the canvas, the keys of
// the key table and the game controllers of the Gamepad API, handed to the
// game (WebBackend), which queues them as the engine's own events; the
// browser's back button or gesture as the back key.

// The game's keys (WebBackend::Key has the same numbers).
export const kGameKeys = {
  back: 1, tab: 2, shiftTab: 3, left: 4, right: 5, up: 6, down: 7, enter: 8, space: 9, escape: 10, m: 11, minus: 12,
  plus: 13, f11: 14,
};

// Which key is which of the game's, as on the desktop. `key` is the
// KeyboardEvent's key (so the numpad's Enter, - and + are these too), and
// `repeat` lets a held key go on (the arrows, Tab and the volume keys); the
// others act once a press.
export const keyTable = [
  {key: 'Tab', game: 'tab', repeat: true},
  {key: 'ArrowLeft', game: 'left', repeat: true},
  {key: 'ArrowRight', game: 'right', repeat: true},
  {key: 'ArrowUp', game: 'up', repeat: true},
  {key: 'ArrowDown', game: 'down', repeat: true},
  {key: 'Enter', game: 'enter'},
  {key: ' ', game: 'space'},
  {key: 'Escape', game: 'escape'},
  {key: 'BrowserBack', game: 'back'},
  {key: 'GoBack', game: 'back'},
  {key: 'F11', game: 'f11'},
  {key: 'm', game: 'm'},
  {key: 'M', game: 'm'},
  {key: '-', game: 'minus', repeat: true},
  {key: '+', game: 'plus', repeat: true},
  {key: '=', game: 'plus', repeat: true},
];

// The game's key for a KeyboardEvent: a name of kGameKeys, 'held' for a key
// of the game held down that does not go on (the browser must not have it
// either), or null for a key that stays the browser's. Keys with Ctrl or the
// command key are the browser's shortcuts (zoom, tabs, history), and so are
// those with Alt but Alt+Enter, the other fullscreen key; Shift+Tab goes
// back.
export function keyOf(event) {
  if (event.isComposing || event.ctrlKey || event.metaKey) return null;
  const row = keyTable.find((r) => r.key === event.key);
  if (!row) return null;
  let game = row.game;
  if (event.altKey) {
    if (game !== 'enter') return null;
    game = 'f11';
  }
  if (game === 'tab' && event.shiftKey) game = 'shiftTab';
  if (event.repeat && !row.repeat) return 'held';
  return game;
}

// The standard layout's buttons the game answers, as the bits the game reads
// (WebBackend::PadState: bit N is the engine's PadButton N): A, B, Start,
// then the d-pad's left, right, up and down.
const kPadButtons = [[0, 0], [1, 1], [9, 2], [14, 3], [15, 4], [12, 5], [13, 6]];

// The game controllers, read on each animation frame from the browser's
// Gamepad API (`source`, navigator.getGamepads unless a test gives its own),
// told to the game as they stand; the game makes presses of what changed. A
// controller the browser shows, or stops showing, is plugged in or pulled
// out. Only controllers with the standard layout are read: another layout's
// button numbers say nothing certain.
export class PagePads {
  // `game`: {plugged(index, name), unplugged(index), pad(index, buttons, x, y)};
  // `onPress` hears every new press (the sound may start).
  constructor(game, onPress, source = () => (navigator.getGamepads ? navigator.getGamepads() : [])) {
    this.game = game;
    this.onPress = onPress;
    this.source = source;
    // By index: {id, buttons}.
    this.known = new Map();
  }

  attach() {
    window.addEventListener('gamepadconnected', () => this.poll());
    window.addEventListener('gamepaddisconnected', () => this.poll());
  }

  poll() {
    let pads = [];
    try {
      pads = Array.from(this.source() || []);
    } catch (e) {
      // A browser that keeps its controllers to itself (a policy, a frame).
    }
    const seen = new Set();
    for (const pad of pads) {
      if (!pad || pad.connected === false) continue;
      seen.add(pad.index);
      let known = this.known.get(pad.index);
      if (known && known.id !== pad.id) {
        this.game.unplugged(pad.index);
        known = null;
      }
      if (!known) {
        known = {id: pad.id, buttons: 0};
        this.known.set(pad.index, known);
        const read = pad.mapping === 'standard' ? '' : ' (not read: its buttons have no standard layout)';
        this.game.plugged(pad.index, `${pad.id}${read}`);
      }
      if (pad.mapping !== 'standard') continue;
      let buttons = 0;
      for (const [index, bit] of kPadButtons) if (pad.buttons[index]?.pressed) buttons |= 1 << bit;
      if (buttons & ~known.buttons) this.onPress();
      known.buttons = buttons;
      this.game.pad(pad.index, buttons, Number(pad.axes[0]) || 0, Number(pad.axes[1]) || 0);
    }
    for (const index of [...this.known.keys()]) {
      if (seen.has(index)) continue;
      this.known.delete(index);
      this.game.unplugged(index);
    }
  }
}

const kDevices = {mouse: 0, touch: 1, pen: 2};
const kDown = 0, kUp = 1, kMove = 2, kCancel = 3;

export class PageInput {
  // `game`: {pointer(kind, device, id, x, y), key(number) -> taken, running()};
  // `onFirst` hears every press and key (the sound waits for the first);
  // `fullscreen` is the page's PageFullscreen.
  constructor(canvas, game, onFirst, fullscreen) {
    this.canvas = canvas;
    this.game = game;
    this.onFirst = onFirst;
    this.fullscreen = fullscreen;
    this.backGuard = false;
    this.fullscreenButton = document.getElementById('fullscreen');
  }

  attach() {
    const c = this.canvas;
    const send = (kind) => (e) => {
      const device = kDevices[e.pointerType] ?? 0;
      if (kind === kDown && device !== 1 && e.button !== 0) return;
      if (kind === kDown) {
        this.activated();
        try {
          c.setPointerCapture(e.pointerId);
        } catch (err) {
          // A pointer that has already gone.
        }
        c.focus({preventScroll: true});
      }
      const box = c.getBoundingClientRect();
      const x = ((e.clientX - box.left) * c.width) / Math.max(1, box.width);
      const y = ((e.clientY - box.top) * c.height) / Math.max(1, box.height);
      this.game.pointer(kind, device, e.pointerId, x, y);
      // At the end of a tap, once the game has its place: a fullscreen wish
      // waiting for the player's first move is honoured now.
      if (kind === kUp) this.fullscreen.gesture();
      e.preventDefault();
    };
    c.addEventListener('pointerdown', send(kDown));
    c.addEventListener('pointerup', send(kUp));
    c.addEventListener('pointermove', send(kMove));
    c.addEventListener('pointercancel', send(kCancel));
    c.addEventListener('contextmenu', (e) => e.preventDefault());
    window.addEventListener('keydown', (e) => this.key(e));
    window.addEventListener('popstate', () => {
      // The browser's back: the game's back key, and the guard entry again.
      if (!this.backGuard) return;
      this.game.key(kGameKeys.back);
      history.pushState({snackshift: true}, '');
    });
    const button = this.fullscreenButton;
    if (button && document.fullscreenEnabled) {
      button.hidden = false;
      // The page's button is the F11 key: it changes the player's setting.
      button.addEventListener('click', () => {
        this.activated();
        this.press('f11');
        c.focus({preventScroll: true});
      });
    }
  }

  key(e) {
    // A key on one of the page's own buttons (a message's) is the button's.
    if (e.target instanceof HTMLButtonElement) return;
    const game = keyOf(e);
    if (!game) return;
    if (game === 'held') {
      if (this.game.running()) e.preventDefault();
      return;
    }
    if (!this.press(game)) return;
    // The game has it: Tab, the arrows and Space neither move the browser's
    // focus off the canvas nor scroll, F11 is not the browser's fullscreen.
    e.preventDefault();
    this.activated();
  }

  // One of the game's keys; false when the game did not take it (it is not
  // running).
  press(name) {
    // The first key of a visit whose stored setting is fullscreen: F11 gets
    // the player there, as the setting already says.
    if (name === 'f11' && this.fullscreen.gesture()) return true;
    if (!this.game.key(kGameKeys[name])) return false;
    this.fullscreen.gesture();
    return true;
  }

  // The player has pressed something: sound may start, and the browser's
  // back button now steps back in the game (an entry of our own to step
  // back from; browsers skip entries made before the player did anything).
  activated() {
    this.onFirst();
    if (this.backGuard) return;
    this.backGuard = true;
    history.pushState({snackshift: true}, '');
  }
}
