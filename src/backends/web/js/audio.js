// The game's sound through WebAudio. Each clip of the synthesised bank is
// made into an audio buffer from its 16-bit samples the first time it
// plays, and kept; voices (music, the fryer's loop) and one-shots play those
// buffers through the gain of their group (music or effects: the player's
// settings, mute and volumes together, as the engine reckons them).
//
// Browsers hold sound back until the player's first tap or key. Until then
// the game still plays (it keeps its own time, WebAudio.h), and what it
// started is remembered with the game's real time of its start: at the
// first tap or key each sound that would still be playing starts at the
// place it has reached, the music in its right place.

export class GameAudio {
  constructor(realTime) {
    // The game's real time in seconds, now.
    this.realTime = realTime;
    this.context = null;
    // By group (the engine's SoundGroup: 0 effects, 1 music).
    this.groups = [];
    this.gains = [1, 1];
    this.hidden = false;
    // By clip (the engine's id for it): {name, buffer}.
    this.clips = new Map();
    // By voice: {clip, loop, volume, startedAt, source}; one-shots apart.
    this.voices = new Map();
    this.oneShots = new Set();
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return;
    try {
      this.context = new Context();
    } catch (e) {
      console.warn(`Snack Shift: no sound (${e})`);
      return;
    }
    for (const gain of this.gains) {
      const node = this.context.createGain();
      node.gain.value = gain;
      node.connect(this.context.destination);
      this.groups.push(node);
    }
    // Running at last (the first tap or key, or a browser that allows sound
    // at once): what should be sounding starts.
    this.context.onstatechange = () => this.catchUp();
  }

  get running() {
    return this.context !== null && !this.hidden && this.context.state === 'running';
  }

  clip(id, name, samples, frames, channels, rate) {
    let clip = this.clips.get(id);
    if (clip) return clip;
    clip = {name: name(), buffer: null, seconds: frames / rate};
    if (this.context) {
      const buffer = this.context.createBuffer(channels, Math.max(1, frames), rate);
      for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) out[i] = samples[i * channels + c] / 32768;
      }
      clip.buffer = buffer;
    }
    this.clips.set(id, clip);
    return clip;
  }

  // `voice` -1: a one-shot. `samples` is only valid during the call.
  play(voice, id, name, samples, frames, channels, rate, loop, volume, group, realTime) {
    const clip = this.clip(id, name, samples, frames, channels, rate);
    if (voice >= 0) this.stop(voice);
    const sound = {clip, loop, volume, group: group === 1 ? 1 : 0, startedAt: realTime, source: null, voice};
    if (voice >= 0) {
      this.voices.set(voice, sound);
    } else {
      // Held back, a one-shot is only worth keeping while it would still sound.
      if (!this.running)
        for (const held of this.oneShots) if (held.startedAt + held.clip.seconds <= realTime) this.oneShots.delete(held);
      this.oneShots.add(sound);
    }
    if (this.running) this.start(sound, 0);
  }

  stop(voice) {
    const sound = this.voices.get(voice);
    if (!sound) return;
    this.voices.delete(voice);
    this.silence(sound);
  }

  setGain(group, gain) {
    const g = group === 1 ? 1 : 0;
    this.gains[g] = gain;
    if (this.groups[g]) this.groups[g].gain.value = gain;
  }

  silence(sound) {
    if (!sound.source) return;
    sound.source.onended = null;
    try {
      sound.source.stop();
    } catch (e) {
      // Already ended.
    }
    sound.source = null;
  }

  start(sound, offset) {
    if (!sound.clip.buffer) return;
    const source = this.context.createBufferSource();
    source.buffer = sound.clip.buffer;
    source.loop = sound.loop;
    const level = this.context.createGain();
    level.gain.value = sound.volume;
    source.connect(level).connect(this.groups[sound.group]);
    source.onended = () => {
      if (sound.voice < 0) this.oneShots.delete(sound);
      sound.source = null;
    };
    source.start(0, offset);
    sound.source = source;
    sound.offset = offset;
  }

  // Starts what should be sounding now and is not, each at its place.
  catchUp() {
    if (!this.running) return;
    const now = this.realTime();
    for (const sound of [...this.voices.values(), ...this.oneShots]) {
      if (sound.source) continue;
      let offset = Math.max(0, now - sound.startedAt);
      const length = sound.clip.seconds;
      if (sound.loop && length > 0) offset %= length;
      else if (offset >= length) {
        if (sound.voice < 0) this.oneShots.delete(sound);
        continue;
      }
      this.start(sound, offset);
    }
  }

  // The player's first tap or key (and each after it, which costs nothing).
  unlock() {
    if (this.context && !this.hidden && this.context.state === 'suspended') this.context.resume().catch(() => {});
  }

  // A hidden tab makes no sound and no work; the game's time stands still
  // with it, so the sounds go on from where they were.
  setHidden(hidden) {
    this.hidden = hidden;
    if (!this.context) return;
    (hidden ? this.context.suspend() : this.context.resume()).catch(() => {});
  }

  // Tests: the samples of each clip made so far, by name (channel 0 first).
  samples() {
    const out = {};
    for (const clip of this.clips.values()) {
      if (!clip.buffer) continue;
      const channels = [];
      for (let c = 0; c < clip.buffer.numberOfChannels; ++c) channels.push(clip.buffer.getChannelData(c));
      out[clip.name] = {rate: clip.buffer.sampleRate, channels};
    }
    return out;
  }
}
