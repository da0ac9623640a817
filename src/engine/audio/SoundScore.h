#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snack {

// The plain data a recipe turns into: instruments and timed notes. Times of
// notes are in beats, times inside an instrument in seconds, so one drum kit
// sounds the same at any tempo.

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };

struct SynthEnvelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.05;
};

// Pitch offset in semitones, moving from `from` to `to` over `time` seconds.
struct PitchSweep {
  double from = 0;
  double to = 0;
  double time = 0;
  bool Active() const { return from != 0 || to != 0; }
};

struct Vibrato {
  double rate = 0;   // Hz
  double depth = 0;  // semitones
  double delay = 0;  // seconds before it starts
  bool Active() const { return rate > 0 && depth > 0; }
};

// Phase modulation by a sine at `ratio` times the note frequency; the index
// fades with time constant `decay` (0 keeps it steady), which is what makes
// bells and electric pianos bright at the strike and mellow after.
struct FmSettings {
  double ratio = 1;
  double index = 0;
  double decay = 0;
  bool Active() const { return index > 0; }
};

// Cutoff in Hz gliding from `from` to `to` over `time` seconds.
struct FilterSweep {
  double from = 0;
  double to = 0;
  double time = 0;
  bool Active() const { return from > 0; }
};

// Random pops: `rate` bursts per second, each dying away over `length` s.
struct Crackle {
  double rate = 0;
  double length = 0.004;
  bool Active() const { return rate > 0; }
};

struct SynthInstrument {
  std::string name;
  SynthWave wave = SynthWave::Sine;
  double duty = 0.5;
  int voices = 1;
  double detune = 0;  // cents between the outermost unison voices
  FmSettings fm;
  SynthEnvelope envelope;
  PitchSweep sweep;
  Vibrato vibrato;
  FilterSweep lowpass;
  double resonance = 0;
  double highpass = 0;  // Hz, 0 = off
  Crackle crackle;
  double gain = 1;
  std::optional<int> pitch;  // the key an 'x' hit plays
};

struct SynthNote {
  double beat = 0;
  double beats = 1;
  int key = 60;  // MIDI numbering, A4 = 69
  double velocity = 1;
};

struct SynthTrack {
  int instrument = 0;  // index into SoundScore::instruments
  double gain = 1;
  double pan = 0;     // -1 left .. 1 right
  double reverb = 0;  // send levels
  double delay = 0;
  std::vector<SynthNote> notes;
};

struct ReverbSettings {
  double size = 0.5;
  double damp = 0.5;
};

struct DelaySettings {
  double beats = 0.75;
  double feedback = 0.3;
  double damp = 0.3;
};

struct SoundScore {
  double tempo = 60;  // at 60 a beat is a second, handy for effects
  double beatsPerBar = 4;
  bool loop = false;
  double lengthBeats = 0;  // where a loop wraps; one-shots end when they die away
  double gain = 1;
  std::optional<double> level;  // target loudness in dBFS
  uint32_t seed = 1;
  std::vector<SynthInstrument> instruments;
  std::vector<SynthTrack> tracks;
  std::optional<ReverbSettings> reverb;
  std::optional<DelaySettings> delay;

  double SecondsPerBeat() const { return 60.0 / tempo; }
};

}  // namespace snack
