// The page's fullscreen follows the player's setting ("Fullscreen": the
// settings panel's switch, F11, Alt+Enter and the page's button all change
// it in the game), through the browser's Fullscreen API.
//
// A browser goes fullscreen only right after the player pressed something.
// A setting that asks for fullscreen when the page opens waits for the
// player's first tap or key and is honoured then; a change the player makes
// is asked for at once (the game's frame comes within the press's grace).
// When the browser refuses, or the player leaves fullscreen with the
// browser's own Escape, the game is told (`changed`), so the setting, and
// the panel's switch, show the truth.
export class PageFullscreen {
  // `changed(on)`: the page is, or is no longer, fullscreen other than the
  // game asked.
  constructor(changed, doc = document) {
    this.changed = changed;
    this.doc = doc;
    this.wanted = false;
    // Until the player's first tap or key, a wish waits.
    this.mayAsk = false;
    this.asking = false;
    this.leaving = false;
    // Requests made, for tests.
    this.requests = 0;
    doc.addEventListener('fullscreenchange', () => this.pageChanged());
  }

  get enabled() {
    return Boolean(this.doc.fullscreenEnabled);
  }

  get on() {
    return Boolean(this.doc.fullscreenElement);
  }

  // A wish waits for the player's first move.
  get waiting() {
    return this.wanted && !this.on && !this.mayAsk;
  }

  // The game's setting, at its first frame and at every change.
  want(on) {
    this.wanted = on;
    this.follow();
  }

  // The player pressed something. True when a wish that waited for it is
  // honoured now.
  gesture() {
    if (this.mayAsk) return false;
    // A key the browser does not count as the player's (Escape) leaves it
    // waiting.
    if (navigator.userActivation && !navigator.userActivation.isActive) return false;
    const waited = this.waiting;
    this.mayAsk = true;
    this.follow();
    return waited;
  }

  follow() {
    if (this.wanted && !this.on) {
      if (!this.enabled) return this.refused('this page cannot go fullscreen');
      if (!this.mayAsk || this.asking) return undefined;
      this.asking = true;
      ++this.requests;
      this.doc.documentElement.requestFullscreen().then(() => {
        this.asking = false;
        this.follow();
      }, (e) => {
        this.asking = false;
        if (this.wanted && !this.on) this.refused(e);
      });
    } else if (!this.wanted && this.on && !this.leaving) {
      this.leaving = true;
      this.doc.exitFullscreen().catch(() => {}).finally(() => {
        this.leaving = false;
        this.follow();
      });
    }
    return undefined;
  }

  refused(why) {
    console.warn(`Snack Shift: no fullscreen (${why})`);
    this.wanted = false;
    this.changed(false);
  }

  pageChanged() {
    if (this.asking || this.leaving) return;
    if (this.wanted && !this.on) {
      // The browser's own way out (Escape, its menu).
      this.wanted = false;
      this.changed(false);
    } else {
      this.follow();
    }
  }
}
