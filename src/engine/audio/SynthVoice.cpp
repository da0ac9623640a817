#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/NoiseSource.h"
#include "engine/audio/NoteText.h"
#include "engine/audio/StateVariableFilter.h"

namespace snack {

namespace {

constexpr int kSineBits = 12;
constexpr int kSineSize = 1 << kSineBits;
constexpr int kBlock = 32;  // samples rendered together; pitch and cutoff sweeps step once a block

// The extra last entry closes the cycle, so interpolating from slot 4095 can read k + 1 without
// wrapping.
const std::array<float, kSineSize + 1>& SineTable() {
  static const std::array<float, kSineSize + 1> table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i)
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSineSize));
    return t;
  }();
  return table;
}

// The cast truncates toward zero, so a negative phase needs one more step down: -0.25 gives whole
// = -1 and returns 0.75. Frequency modulation relies on this, as it can push a phase below zero.
float Wrap(float p) {
  int whole = static_cast<int>(p);
  if (p < static_cast<float>(whole)) --whole;
  return p - static_cast<float>(whole);
}

// For a phase that has just been advanced by less than a cycle.
float WrapOnce(float p) { return p >= 1.0f ? p - 1.0f : p; }

// Sine of a phase in cycles, 0 <= phase < 1; the table with linear steps is
// exact to about -100 dB, far below what 16-bit output can show.
float Sine(float phase) {
  const auto& table = SineTable();
  float p = phase * kSineSize;
  int i = static_cast<int>(p);
  float frac = p - static_cast<float>(i);
  // Wrap can round a tiny negative phase up to exactly 1, which lands on slot 4096; the mask
  // brings it back to 0.
  size_t k = static_cast<size_t>(i) & (kSineSize - 1);
  return table[k] + (table[k + 1] - table[k]) * frac;
}

// Whole cycles are removed in double to keep precision. The cast can still round a value just
// under 1 up to 1, hence the second wrap.
float Sine(double phase) { return Sine(Wrap(static_cast<float>(phase - std::floor(phase)))); }

// Rounds off the corner of a step so saw and square waves do not alias.
float Blep(float t, float dt) {
  // Just after the step the correction runs from -1 at t = 0 up to 0 at t = dt; just before it,
  // from 0 up to 1. With dt = 0.01, phase 0.005 gives -0.25 and 0.995 gives 0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, and back down.
float Triangle(float phase) { return 1 - 4 * std::fabs(phase - 0.5f); }

float Saw(float phase, float dt) { return 2 * phase - 1 - Blep(phase, dt); }

float Square(float phase, float dt, float duty) {
  float v = phase < duty ? 1.0f : -1.0f;
  // The wave rises at phase 0 and falls at duty. Shifting by 1 - duty moves the falling edge to 0,
  // where Blep expects a step. In the centring below, a duty of 0.25 has a mean of -0.5, so the
  // levels become 1.5 and -0.5.
  v += Blep(phase, dt) - Blep(WrapOnce(phase + 1 - duty), dt);
  // A narrow pulse sits off zero; centring it keeps notes free of thumps.
  return v - (2 * duty - 1);
}

float Oscillator(SynthWave wave, float phase, float dt, float duty) {
  switch (wave) {
    case SynthWave::Sine:
      return Sine(phase);
    case SynthWave::Triangle:
      return Triangle(phase);
    case SynthWave::Saw:
      return Saw(phase, dt);
    case SynthWave::Square:
      return Square(phase, dt, duty);
    case SynthWave::Noise:
      return 0;
  }
  return 0;
}

// Where each wave crosses zero going up, so a note without an attack still
// starts without a click.
double StartPhase(SynthWave wave) {
  switch (wave) {
    case SynthWave::Triangle:
      return 0.25;
    case SynthWave::Saw:
      return 0.5;
    default:
      return 0;
  }
}

// Attack rises in a straight line; decay and release fall exponentially,
// reaching their target exactly at the end of their time.
class EnvelopeState {
 public:
  EnvelopeState(const SynthEnvelope& e, int sampleRate)
      : sustain_(static_cast<float>(e.sustain)),
        attackStep_(e.attack > 0 ? static_cast<float>(1.0 / (e.attack * sampleRate)) : 1.0f),
        decayFactor_(Factor(e.decay, sampleRate)),
        releaseFactor_(Factor(e.release, sampleRate)),
        level_(e.attack > 0 ? 0.0f : 1.0f),
        stage_(e.attack > 0 ? Stage::Attack : Stage::Decay) {}

  // True once nothing more will sound: released, or decayed to a sustain of
  // zero (a drum hit), which stays silent through its release.
  bool Silent() const { return stage_ == Stage::Done || (stage_ == Stage::Sustain && sustain_ == 0); }

  // Fills out[0 .. m) with levels; the note is held for the first `held` of them.
  void Fill(float* out, int m, int held) {
    // Each pass runs one stage until that stage or its share of the block ends, so one block can
    // cross several stages.
    int j = 0;
    while (j < m) {
      // Release falls from the level reached so far, so a note let go during its attack does not
      // jump.
      if (j >= held && stage_ != Stage::Release && stage_ != Stage::Done) {
        stage_ = Stage::Release;
        releaseFrom_ = level_;
        curve_ = 1;
      }
      // The stages of a held note stop at `held`, which lets the next pass switch to release on
      // the exact sample.
      const int limit = stage_ == Stage::Release || stage_ == Stage::Done ? m : std::min(m, held);
      switch (stage_) {
        case Stage::Attack:
          while (j < limit && level_ < 1) {
            out[j++] = level_;
            level_ += attackStep_;
          }
          if (level_ >= 1) {
            level_ = 1;
            stage_ = Stage::Decay;
            curve_ = 1;
          }
          break;
        case Stage::Decay:
          while (j < limit) {
            curve_ *= decayFactor_;
            // A decay time of zero has a factor of 0, so the curve drops below the floor at once
            // and sustain begins without a decay sample being written.
            if (curve_ <= kExpFloor) {
              level_ = sustain_;
              stage_ = Stage::Sustain;
              break;
            }
            level_ = sustain_ + (1 - sustain_) * Ease(curve_);
            out[j++] = level_;
          }
          break;
        case Stage::Sustain:
          while (j < limit) out[j++] = level_;
          break;
        case Stage::Release:
          while (j < limit) {
            curve_ *= releaseFactor_;
            if (curve_ <= kExpFloor) {
              level_ = 0;
              stage_ = Stage::Done;
              break;
            }
            level_ = releaseFrom_ * Ease(curve_);
            out[j++] = level_;
          }
          break;
        case Stage::Done:
          while (j < m) out[j++] = 0;
          break;
      }
    }
  }

 private:
  enum class Stage { Attack, Decay, Sustain, Release, Done };
  static constexpr float kExpFloor = 0.01f;

  // The per-sample factor that takes the curve from 1 down to kExpFloor in the given time; 0.1 s
  // at 44100 Hz spreads it over 4410 samples.
  static float Factor(double seconds, int sampleRate) {
    if (seconds <= 0) return 0;
    return static_cast<float>(std::pow(static_cast<double>(kExpFloor), 1.0 / (seconds * sampleRate)));
  }
  // Rescales the curve so that 1 stays 1 and the floor becomes 0; 0.505 gives 0.5. Without it a
  // stage would end with a jump of one percent.
  static float Ease(float curve) { return (curve - kExpFloor) * (1 / (1 - kExpFloor)); }

  float sustain_;
  float attackStep_;
  float decayFactor_;
  float releaseFactor_;
  float level_;
  float releaseFrom_ = 0;
  // Shared by decay and release, so it must be set back to 1 as either begins.
  float curve_ = 1;
  Stage stage_;
};

}  // namespace

SynthVoice::SynthVoice(const SynthInstrument& instrument, int key, double velocity, double gateSeconds, int sampleRate,
                       uint64_t seed)
    : instrument_(instrument),
      frequency_(NoteText::KeyFrequency(key)),
      velocity_(velocity),
      gateSamples_(std::max<int64_t>(1, std::llround(gateSeconds * sampleRate))),
      length_(gateSamples_ + static_cast<int64_t>(std::ceil(TailSeconds(instrument) * sampleRate))),
      sampleRate_(sampleRate),
      seed_(seed) {}

// A moving low-pass is measured at its lower cutoff, where it rings longer. The filters run in
// series, so their times add up, but together they count for at most half a second.
double SynthVoice::TailSeconds(const SynthInstrument& instrument) {
  double ring = 0;
  if (instrument.lowpass.Active())
    ring = StateVariableFilter::RingSeconds(std::min(instrument.lowpass.from, instrument.lowpass.to),
                                            instrument.resonance);
  if (instrument.highpass > 0) ring += StateVariableFilter::RingSeconds(instrument.highpass, 0);
  return instrument.envelope.release + std::min(ring, 0.5);
}

void SynthVoice::AddTo(float* out, int64_t count) const {
  const SynthInstrument& in = instrument_;
  const int64_t n = std::min(count, length_);
  const double invRate = 1.0 / sampleRate_;
  NoiseSource random(seed_);
  EnvelopeState envelope(in.envelope, sampleRate_);

  const int voices = in.wave == SynthWave::Noise ? 1 : in.voices;
  std::array<float, 8> phase{};
  std::array<float, 8> spread{};
  std::array<float, 8> modPhase{};
  for (int v = 0; v < voices; ++v) {
    double cents = voices > 1 ? in.detune * (static_cast<double>(v) / (voices - 1) - 0.5) : 0;
    spread[static_cast<size_t>(v)] = static_cast<float>(std::exp2(cents / 1200));
    // Unison voices start out of step, or they would sound as one at first.
    phase[static_cast<size_t>(v)] = voices > 1 ? random.Unit() : static_cast<float>(StartPhase(in.wave));
  }
  const float amplitude = static_cast<float>(in.gain * velocity_ / std::sqrt(static_cast<double>(voices)));
  const bool pitchMoves = in.sweep.Active() || in.vibrato.Active();
  const float duty = static_cast<float>(in.duty);
  const float fmRatio = static_cast<float>(in.fm.ratio);

  float fmLevel = static_cast<float>(in.fm.index / (2 * std::numbers::pi));
  const float fmFactor = in.fm.decay > 0 ? static_cast<float>(std::exp(-invRate / in.fm.decay)) : 1.0f;

  float crackle = 0;
  const float crackleFactor = static_cast<float>(std::exp(-invRate / in.crackle.length));
  const float crackleChance = static_cast<float>(in.crackle.rate * invRate);
  // Pops start only while they can die away inside the note.
  const int64_t crackleEnd = gateSamples_ - static_cast<int64_t>(6 * in.crackle.length * sampleRate_);

  StateVariableFilter lowpass, highpass;
  const bool hasLowpass = in.lowpass.Active();
  const bool hasHighpass = in.highpass > 0;
  const bool lowpassMoves = hasLowpass && in.lowpass.from != in.lowpass.to && in.lowpass.time > 0;
  if (hasLowpass) lowpass.Set(lowpassMoves ? in.lowpass.from : in.lowpass.to, in.resonance, sampleRate_);
  if (hasHighpass) highpass.Set(in.highpass, 0, sampleRate_);
  // Once the envelope is silent only the filters' ringing is left.
  const int64_t ringSamples =
      (hasLowpass || hasHighpass) ? length_ - gateSamples_ - std::llround(in.envelope.release * sampleRate_) : 0;
  int64_t silentUntil = -1;

  std::array<float, kBlock> signal{};
  std::array<float, kBlock> level{};
  for (int64_t begin = 0; begin < n; begin += kBlock) {
    const int m = static_cast<int>(std::min<int64_t>(kBlock, n - begin));
    const double t = static_cast<double>(begin) * invRate;

    bool silent = silentUntil >= 0;
    if (!silent) {
      int held = static_cast<int>(std::clamp<int64_t>(gateSamples_ - begin, 0, m));
      envelope.Fill(level.data(), m, held);
      if (envelope.Silent()) silentUntil = begin + m + ringSamples;
    } else {
      if (begin >= silentUntil) break;
      level.fill(0.0f);
    }

    signal.fill(0.0f);
    if (!silent) {
      double step = frequency_ * invRate;
      if (pitchMoves) {
        // Pitch moves in steps of a block (under a millisecond), too fine to hear.
        double mid = t + 0.5 * m * invRate;
        double semis = 0;
        if (in.sweep.Active()) {
          double f = in.sweep.time > 0 ? std::min(mid / in.sweep.time, 1.0) : 1.0;
          semis += in.sweep.from + (in.sweep.to - in.sweep.from) * f;
        }
        if (in.vibrato.Active() && mid > in.vibrato.delay) {
          double since = mid - in.vibrato.delay;
          semis += std::min(since / 0.15, 1.0) * in.vibrato.depth * Sine(in.vibrato.rate * since);
        }
        step *= std::exp2(semis / 12);
      }
      if (in.wave == SynthWave::Noise) {
        for (int j = 0; j < m; ++j) signal[static_cast<size_t>(j)] = random.Bipolar();
      } else {
        for (int v = 0; v < voices; ++v) {
          size_t u = static_cast<size_t>(v);
          const float dt = static_cast<float>(std::min(step * spread[u], 0.45));
          float p = phase[u];
          if (in.fm.Active()) {
            float mp = modPhase[u];
            float fm = fmLevel;
            for (int j = 0; j < m; ++j) {
              signal[static_cast<size_t>(j)] += Oscillator(in.wave, Wrap(p + fm * Sine(mp)), dt, duty);
              fm *= fmFactor;
              p = WrapOnce(p + dt);
              mp = WrapOnce(mp + dt * fmRatio);
            }
            modPhase[u] = mp;
          } else {
            switch (in.wave) {
              case SynthWave::Sine:
                for (int j = 0; j < m; ++j) {
                  signal[static_cast<size_t>(j)] += Sine(p);
                  p = WrapOnce(p + dt);
                }
                break;
              case SynthWave::Triangle:
                for (int j = 0; j < m; ++j) {
                  signal[static_cast<size_t>(j)] += Triangle(p);
                  p = WrapOnce(p + dt);
                }
                break;
              case SynthWave::Saw:
                for (int j = 0; j < m; ++j) {
                  signal[static_cast<size_t>(j)] += Saw(p, dt);
                  p = WrapOnce(p + dt);
                }
                break;
              case SynthWave::Square:
                for (int j = 0; j < m; ++j) {
                  signal[static_cast<size_t>(j)] += Square(p, dt, duty);
                  p = WrapOnce(p + dt);
                }
                break;
              case SynthWave::Noise:
                break;
            }
          }
          phase[u] = p;
        }
        if (in.fm.Active())
          for (int j = 0; j < m; ++j) fmLevel *= fmFactor;
      }

      if (in.crackle.Active()) {
        for (int j = 0; j < m; ++j) {
          if (begin + j < crackleEnd && random.Unit() < crackleChance) crackle += 0.4f + 0.6f * random.Unit();
          signal[static_cast<size_t>(j)] *= crackle;
          crackle *= crackleFactor;
        }
      }
      for (int j = 0; j < m; ++j) signal[static_cast<size_t>(j)] *= level[static_cast<size_t>(j)] * amplitude;
    }

    if (lowpassMoves) {
      double f = std::min(t / in.lowpass.time, 1.0);
      lowpass.Set(in.lowpass.from * std::pow(in.lowpass.to / in.lowpass.from, f), in.resonance, sampleRate_);
    }
    if (hasLowpass)
      for (int j = 0; j < m; ++j) signal[static_cast<size_t>(j)] = lowpass.Lowpass(signal[static_cast<size_t>(j)]);
    if (hasHighpass)
      for (int j = 0; j < m; ++j) signal[static_cast<size_t>(j)] = highpass.Highpass(signal[static_cast<size_t>(j)]);
    float* dst = out + begin;
    for (int j = 0; j < m; ++j) dst[j] += signal[static_cast<size_t>(j)];
  }
}

}  // namespace snack
