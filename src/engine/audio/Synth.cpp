#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/audio/Echo.h"
#include "engine/audio/NoiseSource.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/SynthVoice.h"

namespace snack {

namespace {

constexpr double kLongestClipSeconds = 120;
constexpr double kLongestTailSeconds = 6;
// The loudness of a clip is that of its loudest stretch this long, so a
// short click and a long fanfare can be set to sound alike.
constexpr double kLoudnessWindowSeconds = 0.3;
// When a recipe asks for a loudness, peaks are held below -1 dBFS.
constexpr double kPeakCeiling = 0.891;
constexpr double kFullScale = 32767.0 / 32768.0;
// One-shots are cut once they have fallen 60 dB below their peak.
constexpr double kSilenceBelowPeak = 1e-3;
constexpr double kEndFadeSeconds = 0.003;
constexpr size_t kMixBlock = 2048;
// Distinct notes are kept while the clip is mixed; this caps their memory
// at 256 MB for a recipe that would otherwise exhaust it.
constexpr size_t kMostRenderedSamples = 64u << 20;

std::string FormatDb(double amplitude) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f dBFS", 20 * std::log10(std::max(amplitude, 1e-9)));
  return buf;
}

// One channel of the mix while it is made, in pieces of a mebibyte: a piece
// goes back to the system as soon as the finished clip has taken its
// samples, so a long clip never holds its float mix and its 16-bit samples
// whole at the same time. A mix block (kMixBlock) never straddles two pieces.
class MixChannel {
 public:
  static constexpr int kPieceShift = 18;
  static constexpr size_t kPieceFrames = size_t{1} << kPieceShift;

  // The pieces are made as the mix reaches them (At), so the notes held
  // early in a tune do not add up with the whole length of the mix.
  explicit MixChannel(size_t frames) : size_(frames), pieces_((frames + kPieceFrames - 1) >> kPieceShift) {}
  size_t size() const { return size_; }
  float& operator[](size_t i) { return pieces_[i >> kPieceShift][i & (kPieceFrames - 1)]; }
  float operator[](size_t i) const { return pieces_[i >> kPieceShift][i & (kPieceFrames - 1)]; }
  // Where frame `i` lies, with the rest of its piece after it; the mix
  // reaches every piece in order before anything else reads it.
  float* At(size_t i) {
    std::vector<float>& piece = pieces_[i >> kPieceShift];
    if (piece.empty()) piece.assign(std::min(kPieceFrames, size_ - (i & ~(kPieceFrames - 1))), 0.0f);
    return piece.data() + (i & (kPieceFrames - 1));
  }
  size_t PieceCount() const { return pieces_.size(); }
  std::vector<float>& Piece(size_t k) { return pieces_[k]; }
  const std::vector<float>& Piece(size_t k) const { return pieces_[k]; }
  void Release(size_t k) { std::vector<float>().swap(pieces_[k]); }
  void Truncate(size_t frames) {
    if (frames >= size_) return;
    size_ = frames;
    pieces_.resize((frames + kPieceFrames - 1) >> kPieceShift);
    if (!pieces_.empty()) pieces_.back().resize(frames - ((pieces_.size() - 1) << kPieceShift));
  }

 private:
  size_t size_;
  std::vector<std::vector<float>> pieces_;
};

static_assert(MixChannel::kPieceFrames % kMixBlock == 0, "a mix block lies within one piece");

// A 10 Hz high-pass on the mix. Both channels go through one loop, so their
// two independent recurrences overlap.
void BlockDc(MixChannel& left, MixChannel& right, int sampleRate) {
  const float r = static_cast<float>(1 - 2 * std::numbers::pi * 10 / sampleRate);
  float inLeft = 0, outLeft = 0, inRight = 0, outRight = 0;
  for (size_t k = 0; k < left.PieceCount(); ++k) {
    float* pl = left.Piece(k).data();
    float* pr = right.Piece(k).data();
    const size_t n = left.Piece(k).size();
    for (size_t i = 0; i < n; ++i) {
      float l = pl[i], rr = pr[i];
      outLeft = l - inLeft + r * outLeft;
      outRight = rr - inRight + r * outRight;
      inLeft = l;
      inRight = rr;
      pl[i] = outLeft;
      pr[i] = outRight;
    }
  }
}

// Adds everything that rang past the loop end onto the loop start, which is
// what the listener hears on every pass after the first: the seam becomes
// continuous and the reverb tail of the last bar runs under the first.
void FoldLoop(MixChannel& samples, size_t loopFrames) {
  for (size_t i = loopFrames; i < samples.size(); ++i) samples[i % loopFrames] += samples[i];
  samples.Truncate(loopFrames);
}

double Peak(const MixChannel& left, const MixChannel& right) {
  float peak = 0;
  for (size_t k = 0; k < left.PieceCount(); ++k) {
    const std::vector<float>& pl = left.Piece(k);
    const std::vector<float>& pr = right.Piece(k);
    for (size_t i = 0; i < pl.size(); ++i) peak = std::max({peak, std::fabs(pl[i]), std::fabs(pr[i])});
  }
  return peak;
}

double LoudestWindowRms(const MixChannel& left, const MixChannel& right, int sampleRate) {
  size_t window = std::min(left.size(), static_cast<size_t>(kLoudnessWindowSeconds * sampleRate));
  if (window == 0) return 0;
  double sum = 0, best = 0;
  for (size_t i = 0; i < left.size(); ++i) {
    sum += 0.5 * (static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i]);
    if (i >= window)
      sum -= 0.5 * (static_cast<double>(left[i - window]) * left[i - window] +
                    static_cast<double>(right[i - window]) * right[i - window]);
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

// These two loops carry most of the mixing. Written four samples at a time
// so the compiler turns them into vector instructions.
void MixSamples(float* __restrict out, const float* __restrict in, float gain, size_t count) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    out[i] += in[i] * gain;
    out[i + 1] += in[i + 1] * gain;
    out[i + 2] += in[i + 2] * gain;
    out[i + 3] += in[i + 3] * gain;
  }
  for (; i < count; ++i) out[i] += in[i] * gain;
}

void AddSamples(float* __restrict out, const float* __restrict in, size_t count) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    out[i] += in[i];
    out[i + 1] += in[i + 1];
    out[i + 2] += in[i + 2];
    out[i + 3] += in[i + 3];
  }
  for (; i < count; ++i) out[i] += in[i];
}

// Cuts a one-shot where it has died away, easing the last few milliseconds
// to zero so the cut cannot click.
void TrimOneShot(MixChannel& left, MixChannel& right, int sampleRate) {
  double threshold = Peak(left, right) * kSilenceBelowPeak;
  size_t end = left.size();
  while (end > 0 && std::fabs(left[end - 1]) <= threshold && std::fabs(right[end - 1]) <= threshold) --end;
  left.Truncate(end);
  right.Truncate(end);
  size_t fade = std::min(end, static_cast<size_t>(kEndFadeSeconds * sampleRate));
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fade);
    left[end - 1 - i] *= g;
    right[end - 1 - i] *= g;
  }
}

// Decaying tails would otherwise end in denormal numbers, which some
// processors handle a hundred times slower than normal ones. Flushing them
// to zero changes nothing audible and is the same on every run.
class FlushDenormals {
 public:
  FlushDenormals() {
#if defined(__SSE__)
    saved_ = _mm_getcsr();
    _mm_setcsr(saved_ | 0x8040);
#endif
  }
  ~FlushDenormals() {
#if defined(__SSE__)
    _mm_setcsr(saved_);
#endif
  }
  FlushDenormals(const FlushDenormals&) = delete;
  FlushDenormals& operator=(const FlushDenormals&) = delete;

 private:
#if defined(__SSE__)
  unsigned saved_ = 0;
#endif
};

// Rounds to the nearest step, halves away from zero; the gain has already
// kept |x| below 1.
int16_t ToPcm(float x) {
  float scaled = x * 32767.0f;
  return static_cast<int16_t>(static_cast<int>(scaled + (scaled >= 0 ? 0.5f : -0.5f)));
}

}  // namespace

Synth::Synth(int sampleRate) : sampleRate_(sampleRate) {}

PcmClip Synth::Render(const Json& recipe, std::string name) const {
  return Render(RecipeReader::Read(recipe), std::move(name));
}

double Synth::Cost(const SoundScore& score) const {
  double cost = 0;
  for (const SynthTrack& track : score.tracks) {
    const SynthInstrument& in = score.instruments[static_cast<size_t>(track.instrument)];
    double perNote = SynthVoice::TailSeconds(in);
    for (const SynthNote& note : track.notes) cost += (note.beats * score.SecondsPerBeat() + perNote) * in.voices;
  }
  return cost * sampleRate_;
}

PcmClip Synth::Render(const SoundScore& score, std::string name) const {
  FlushDenormals flush;
  const double spb = score.SecondsPerBeat();
  const double rate = sampleRate_;

  double notesEnd = 0;
  for (const SynthTrack& track : score.tracks) {
    double tail = SynthVoice::TailSeconds(score.instruments[static_cast<size_t>(track.instrument)]);
    for (const SynthNote& note : track.notes) notesEnd = std::max(notesEnd, (note.beat + note.beats) * spb + tail);
  }
  std::optional<Reverb> reverb;
  std::optional<Echo> echo;
  double effectsTail = 0;
  if (score.reverb) {
    reverb.emplace(*score.reverb, sampleRate_);
    effectsTail = std::max(effectsTail, std::min(reverb->TailSeconds(), kLongestTailSeconds));
  }
  if (score.delay) {
    echo.emplace(score.delay->beats * spb, score.delay->feedback, score.delay->damp, sampleRate_);
    effectsTail = std::max(effectsTail, std::min(echo->TailSeconds(), kLongestTailSeconds));
  }
  const double loopSeconds = score.loop ? score.lengthBeats * spb : 0;
  const double seconds = std::max(notesEnd, loopSeconds) + effectsTail;
  if (seconds > kLongestClipSeconds + kLongestTailSeconds)
    throw RecipeError("", "the clip would last " + std::to_string(static_cast<int>(seconds)) + " s; " +
                              std::to_string(static_cast<int>(kLongestClipSeconds)) + " s is the most");
  const size_t frames = static_cast<size_t>(std::ceil(seconds * rate)) + 1;

  // Each track's notes, rendered once per distinct note: tunes repeat
  // themselves, and a note with the same key, velocity and length on the
  // same track renders to the same samples. A distinct note is rendered when
  // it first sounds and dropped after it last does, so only the notes of a
  // stretch of the tune are held at once.
  struct Note {
    std::optional<SynthVoice> voice;
    std::vector<float> samples;
    int uses = 0;  // placements not yet mixed to their end
  };
  struct Placed {
    size_t start;
    Note* note;
    size_t End() const { return start + static_cast<size_t>(note->voice->Length()); }
  };
  struct TrackMix {
    std::map<std::tuple<int, double, int64_t>, Note> notes;
    std::vector<Placed> placed;  // by start
    size_t next = 0;             // first note not yet sounding
    std::vector<Placed> sounding;
    float gainLeft = 0, gainRight = 0, reverbSend = 0, echoSend = 0;
  };
  std::vector<TrackMix> mixes(score.tracks.size());
  size_t renderedSamples = 0;
  for (size_t t = 0; t < score.tracks.size(); ++t) {
    const SynthTrack& track = score.tracks[t];
    const SynthInstrument& instrument = score.instruments[static_cast<size_t>(track.instrument)];
    TrackMix& mix = mixes[t];
    for (const SynthNote& note : track.notes) {
      size_t start = static_cast<size_t>(std::llround(note.beat * spb * rate));
      if (start >= frames) continue;
      int64_t gate = std::llround(note.beats * spb * rate);
      auto [it, fresh] = mix.notes.try_emplace({note.key, note.velocity, gate});
      if (fresh) {
        uint64_t seed = NoiseSource::Mix(score.seed) ^ NoiseSource::Mix(t) ^
                        NoiseSource::Mix((static_cast<uint64_t>(note.key) << 40) ^ static_cast<uint64_t>(gate) ^
                                         (static_cast<uint64_t>(note.velocity * 1e6) << 20));
        it->second.voice.emplace(instrument, note.key, note.velocity, static_cast<double>(gate) / rate, sampleRate_,
                                 seed);
        renderedSamples += static_cast<size_t>(it->second.voice->Length());
        if (renderedSamples > kMostRenderedSamples)
          throw RecipeError("tracks[" + std::to_string(t) + "]",
                            "the recipe holds too many different long notes to render");
      }
      ++it->second.uses;
      mix.placed.push_back({start, &it->second});
    }
    std::stable_sort(mix.placed.begin(), mix.placed.end(),
                     [](const Placed& a, const Placed& b) { return a.start < b.start; });
    // Equal-power panning keeps a track as loud in the middle as at the side.
    double angle = (track.pan + 1) * std::numbers::pi / 4;
    mix.gainLeft = static_cast<float>(track.gain * std::cos(angle) * std::numbers::sqrt2);
    mix.gainRight = static_cast<float>(track.gain * std::sin(angle) * std::numbers::sqrt2);
    mix.reverbSend = static_cast<float>(track.gain * track.reverb);
    mix.echoSend = static_cast<float>(track.gain * track.delay);
  }

  // Mixing runs block by block, so the working set of the tracks, the
  // effect sends and the effects stays in the cache.
  MixChannel left(frames), right(frames);
  std::array<float, kMixBlock> mono{}, reverbSend{}, echoSend{};
  for (size_t begin = 0; begin < frames; begin += kMixBlock) {
    const size_t count = std::min(kMixBlock, frames - begin);
    const size_t end = begin + count;
    reverbSend.fill(0.0f);
    echoSend.fill(0.0f);
    for (TrackMix& mix : mixes) {
      while (mix.next < mix.placed.size() && mix.placed[mix.next].start < end) {
        const Placed& p = mix.placed[mix.next++];
        if (p.note->samples.empty()) {
          p.note->samples.assign(static_cast<size_t>(p.note->voice->Length()), 0.0f);
          p.note->voice->AddTo(p.note->samples.data(), p.note->voice->Length());
        }
        mix.sounding.push_back(p);
      }
      if (mix.sounding.empty()) continue;
      mono.fill(0.0f);
      for (const Placed& p : mix.sounding) {
        size_t from = std::max(p.start, begin);
        size_t to = std::min(p.End(), end);
        if (to > from) AddSamples(mono.data() + (from - begin), p.note->samples.data() + (from - p.start), to - from);
      }
      std::erase_if(mix.sounding, [&](const Placed& p) {
        if (p.End() > end) return false;
        if (--p.note->uses == 0) std::vector<float>().swap(p.note->samples);
        return true;
      });
      MixSamples(left.At(begin), mono.data(), mix.gainLeft, count);
      MixSamples(right.At(begin), mono.data(), mix.gainRight, count);
      if (mix.reverbSend > 0) MixSamples(reverbSend.data(), mono.data(), mix.reverbSend, count);
      if (mix.echoSend > 0) MixSamples(echoSend.data(), mono.data(), mix.echoSend, count);
    }
    // Effect sends are mono; the reverb and the echo spread them in stereo.
    if (echo) echo->Process(echoSend.data(), left.At(begin), right.At(begin), count);
    if (reverb) reverb->Process(reverbSend.data(), left.At(begin), right.At(begin), count);
  }
  mixes.clear();

  BlockDc(left, right, sampleRate_);

  if (score.loop) {
    size_t loopFrames = std::max<size_t>(1, static_cast<size_t>(std::llround(loopSeconds * rate)));
    FoldLoop(left, loopFrames);
    FoldLoop(right, loopFrames);
  } else {
    TrimOneShot(left, right, sampleRate_);
  }

  double peak = Peak(left, right);
  if (peak <= 0) throw RecipeError("tracks", "the recipe renders nothing but silence");
  double gain = score.gain;
  if (score.level) {
    double rms = LoudestWindowRms(left, right, sampleRate_);
    gain = std::pow(10.0, *score.level / 20) / rms;
    gain = std::min(gain, kPeakCeiling / peak);
  } else if (peak * gain >= kFullScale) {
    throw RecipeError(
        "gain", "the mix peaks at " + FormatDb(peak * gain) + " and would clip; lower \"gain\" or set a \"level\"");
  }

  PcmClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate_;
  clip.channels = 2;
  clip.loop = score.loop;
  // Written as the pieces of the mix go, so the pages of the samples come
  // in as those of the mix leave.
  clip.samples.reserve(left.size() * 2);
  const float finalGain = static_cast<float>(gain);
  for (size_t k = 0; k < left.PieceCount(); ++k) {
    const std::vector<float>& l = left.Piece(k);
    const std::vector<float>& r = right.Piece(k);
    for (size_t i = 0; i < l.size(); ++i) {
      clip.samples.push_back(ToPcm(l[i] * finalGain));
      clip.samples.push_back(ToPcm(r[i] * finalGain));
    }
    left.Release(k);
    right.Release(k);
  }
  return clip;
}

}  // namespace snack
