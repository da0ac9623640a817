// The page's input: pointers (mouse, touch, pen) on the canvas and the keys
// of the key table, handed to the game (WebBackend); the browser's back
// button or gesture as the back key; fullscreen from F11, Alt+Enter or the
// page's button.

// The game's own key actions (WebBackend::Key).
const kGameKeys = {back: 1, mute: 2, volumeDown: 3, volumeUp: 4};

// Which key does what. A key joins the game by a row here: `key` is the
// KeyboardEvent's key, `code` its code (either matches), `alt` asks for Alt
// held, `repeat` lets a held key act again, `plain` refuses Ctrl, Alt and
// Meta (they belong to the browser).
export const keyTable = [
  {key: 'Escape', action: 'back'},
  {key: 'BrowserBack', action: 'back'},
  {key: 'GoBack', action: 'back'},
  {key: 'F11', action: 'fullscreen'},
  {key: 'Enter', alt: true, action: 'fullscreen'},
  {key: 'm', plain: true, action: 'mute'},
  {key: 'M', plain: true, action: 'mute'},
  {key: '-', plain: true, repeat: true, action: 'volumeDown'},
  {code: 'NumpadSubtract', plain: true, repeat: true, action: 'volumeDown'},
  {key: '+', plain: true, repeat: true, action: 'volumeUp'},
  {key: '=', plain: true, repeat: true, action: 'volumeUp'},
  {code: 'NumpadAdd', plain: true, repeat: true, action: 'volumeUp'},
];

export function keyAction(event) {
  for (const row of keyTable) {
    if (row.key !== undefined && row.key !== event.key) continue;
    if (row.code !== undefined && row.code !== event.code) continue;
    if (row.alt && !event.altKey) continue;
    if (row.plain && (event.ctrlKey || event.altKey || event.metaKey)) continue;
    if (event.repeat && !row.repeat) return null;
    return row.action;
  }
  return null;
}

const kDevices = {mouse: 0, touch: 1, pen: 2};
const kDown = 0, kUp = 1, kMove = 2, kCancel = 3;

export class PageInput {
  // `game`: {pointer(kind, device, id, x, y), key(action)}; `onFirst`
  // hears every press and key (the sound waits for the first).
  constructor(canvas, game, onFirst) {
    this.canvas = canvas;
    this.game = game;
    this.onFirst = onFirst;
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
      button.addEventListener('click', () => {
        this.activated();
        this.toggleFullscreen();
        c.focus({preventScroll: true});
      });
    }
  }

  key(e) {
    const action = keyAction(e);
    if (!action) return;
    e.preventDefault();
    this.activated();
    if (action === 'fullscreen') this.toggleFullscreen();
    else this.game.key(kGameKeys[action]);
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

  toggleFullscreen() {
    if (!document.fullscreenEnabled) return;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch((e) => console.warn(`Snack Shift: no fullscreen (${e})`));
  }
}
