#include "engine/audio/Synth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "engine/audio/NoteText.h"
#include "engine/audio/RecipeError.h"

namespace snack {
namespace {

using ::testing::HasSubstr;
using namespace audiotest;

// One instrument playing `notes`, at tempo 60 so beats are seconds.
std::string Solo(const std::string& instrument, const std::string& notes, const std::string& extra = "",
                 const std::string& track = "") {
  return "{" + extra + R"( "instruments": { "i": )" + instrument + R"( },
             "tracks": [ { "instrument": "i", "notes": ")" +
         notes + "\"" + track + " } ] }";
}

TEST(SynthTest, SameRecipeGivesTheSameSamples) {
  const std::string recipe = R"({
    "level": -14, "reverb": { "size": 0.5 }, "delay": { "time": 0.1, "feedback": 0.4 },
    "instruments": {
      "fizz": { "wave": "noise", "pitch": "C4", "crackle": { "rate": 80 }, "lowpass": 5000 },
      "pad": { "wave": "saw", "voices": 3, "detune": 12, "envelope": { "attack": 0.1 } } },
    "tracks": [ { "instrument": "fizz", "notes": "x:0.5 x:0.5", "reverb": 0.3 },
                { "instrument": "pad", "notes": "C4+E4+G4:1", "delay": 0.5 } ] })";
  PcmClip a = Render(recipe);
  PcmClip b = Render(recipe);
  ASSERT_GT(a.samples.size(), 0u);
  EXPECT_EQ(a.samples, b.samples);

  // The seed is what makes the noise: another seed, other samples.
  std::string reseeded = recipe;
  // Position 1 is just after the opening brace, and the trailing comma joins the new field to
  // "level".
  reseeded.insert(1, R"("seed": 7,)");
  EXPECT_NE(Render(reseeded).samples, a.samples);
}

TEST(SynthTest, NotesSoundAtTheirPitch) {
  struct Case {
    const char* wave;
    const char* note;
  };
  for (const Case& c : {Case{"sine", "A4"}, Case{"sine", "C2"}, Case{"triangle", "E5"}, Case{"square", "G3"},
                        Case{"saw", "F#4"}, Case{"sine", "C7"}}) {
    std::string instrument = std::string(R"({ "wave": ")") + c.wave + "\" }";
    PcmClip clip = Render(Solo(instrument, std::string(c.note) + ":1", R"("level": -12,)"));
    double expected = NoteText::KeyFrequency(*NoteText::KeyFromName(c.note));
    // The window leaves out the first 4410 frames and the end of the note, so the attack and
    // release cannot disturb the measurement.
    double measured = MeasureFrequency(Channel(clip, 0, 4410, 39690), clip.sampleRate);
    // Comparing the ratio makes the tolerance relative: 0.2% is 0.88 Hz at A4. A neighbouring
    // semitone is about 6% away, so a wrong key cannot pass.
    EXPECT_NEAR(measured / expected, 1.0, 0.002) << c.wave << " " << c.note << " measured " << measured;
  }
}

TEST(SynthTest, ChordHoldsEveryNote) {
  PcmClip clip = Render(Solo(R"({ "wave": "sine" })", "C4+E4+G4:1", R"("level": -12,)"));
  std::vector<double> x = Channel(clip, 0, 4410, 39690);
  // F4 is not in the chord. Its power shows how much leaks between neighbouring pitches, and the
  // chord notes must stand far above that.
  double c4 = PowerAt(x, clip.sampleRate, 261.63), e4 = PowerAt(x, clip.sampleRate, 329.63);
  double g4 = PowerAt(x, clip.sampleRate, 392.0), f4 = PowerAt(x, clip.sampleRate, 349.23);
  EXPECT_GT(c4, 100 * f4);
  EXPECT_NEAR(e4 / c4, 1.0, 0.1);
  EXPECT_NEAR(g4 / c4, 1.0, 0.1);
}

TEST(SynthTest, SweepGlidesFromOnePitchToAnother) {
  PcmClip clip =
      Render(Solo(R"({ "wave": "sine", "sweep": { "from": 0, "to": 12, "time": 0.5 } })", "A3:1", R"("level": -12,)"));
  double start = MeasureFrequency(Channel(clip, 0, 0, 1300), clip.sampleRate);
  double end = MeasureFrequency(Channel(clip, 0, 26460, 39690), clip.sampleRate);
  EXPECT_NEAR(start, 220, 5);
  EXPECT_NEAR(end, 440, 1);
}

TEST(SynthTest, OneShotEndsWhenItsReleaseIsOver) {
  PcmClip clip =
      Render(Solo(R"({ "wave": "sine", "envelope": { "attack": 0.01, "decay": 0, "sustain": 1, "release": 0.2 } })",
                  "A4:0.5", R"("gain": 0.5,)"));
  EXPECT_FALSE(clip.loop);
  EXPECT_GT(clip.Seconds(), 0.6);
  EXPECT_LT(clip.Seconds(), 0.72);
  // The attack rises from silence instead of starting with a click.
  EXPECT_EQ(clip.samples[0], 0);
  EXPECT_LT(std::abs(clip.samples[2 * 5]), 100);
  EXPECT_EQ(clip.samples[clip.samples.size() - 1], 0);
}

TEST(SynthTest, LevelSetsLoudnessWhateverTheGains) {
  auto loudness = [](const std::string& gain) {
    return LoudnessDb(
        Render(Solo(R"({ "wave": "square", "gain": )" + gain + " }", "C4:0.5 E4:0.5", R"("level": -18,)")));
  };
  // The two gains differ by a factor of 40, yet both must land on the requested level.
  EXPECT_NEAR(loudness("0.05"), -18, 0.1);
  EXPECT_NEAR(loudness("2"), -18, 0.1);
}

TEST(SynthTest, LevelNeverPushesPeaksToFullScale) {
  // A single spike with a long quiet tail would need a huge gain to reach -3 dB RMS.
  PcmClip clip =
      Render(Solo(R"({ "wave": "noise", "pitch": "C4", "envelope": { "attack": 0, "decay": 0.5, "sustain": 0 } })",
                  "x:1", R"("level": -3,)"));
  EXPECT_LE(PeakSample(clip), static_cast<int>(0.9 * 32768));
}

TEST(SynthTest, MixThatWouldClipIsAnError) {
  try {
    // No "level" is given here, so the two gains of 4 are not evened out by loudness matching.
    Render(Solo(R"({ "wave": "square", "gain": 4 })", "C4+E4+G4:1", R"("gain": 4,)"));
    ADD_FAILURE() << "a clipping mix rendered";
  } catch (const RecipeError& e) {
    EXPECT_EQ(e.place, "gain");
    EXPECT_THAT(e.problem, HasSubstr("would clip"));
  }
  EXPECT_NO_THROW(Render(Solo(R"({ "wave": "square", "gain": 0.2 })", "C4+E4+G4:1")));
}

TEST(SynthTest, SilenceIsAnError) { EXPECT_THROW(Render(Solo(R"({ "wave": "sine" })", "C4@0")), RecipeError); }

TEST(SynthTest, PanPlacesATrack) {
  PcmClip left = Render(Solo(R"({ "wave": "sine" })", "A4:0.5", R"("level": -12,)", R"(, "pan": -1)"));
  std::vector<double> l = Channel(left, 0), r = Channel(left, 1);
  double el = 0, er = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    el += l[i] * l[i];
    er += r[i] * r[i];
  }
  EXPECT_GT(el, 0);
  // These are energies, so a factor of 1e-6 means the right channel is at least 60 dB below the
  // left.
  EXPECT_LT(er, el * 1e-6);
}

TEST(SynthTest, OutputHasNoDcOffset) {
  // A square wave between 1 and -1 that is high for 0.2 of each cycle averages 0.2 - 0.8 = -0.6.
  // That large offset has to be gone from the output.
  PcmClip clip = Render(Solo(R"({ "wave": "square", "duty": 0.2 })", "C3:1", R"("level": -12,)"));
  std::vector<double> x = Channel(clip, 0);
  double sum = 0, peak = 0;
  for (double v : x) {
    sum += v;
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LT(std::fabs(sum / static_cast<double>(x.size())), peak * 1e-3);
}

TEST(SynthTest, LoopIsExactlyItsLengthAndWrapsWithoutAStep) {
  // The held note and its echo ring on past the end of the loop, which is
  // where a careless loop would jump back to silence.
  PcmClip clip = Render(R"({
    "tempo": 120, "loop": true, "length": 4, "level": -14,
    "delay": { "time": 0.5, "feedback": 0.5 },
    "instruments": { "tone": { "wave": "triangle", "envelope": { "release": 0.5 } } },
    "tracks": [ { "instrument": "tone", "notes": ". . C4+G4:2", "delay": 0.5 } ] })");
  EXPECT_TRUE(clip.loop);
  // Four beats at tempo 120 last 2 s. The ringing tail must not make the clip longer.
  EXPECT_EQ(clip.Frames(), 2 * clip.sampleRate);
  // The notes open with rests, so sound in the first frame can only be the tail wrapped round from
  // the end.
  EXPECT_GT(std::abs(clip.samples[0]), 100) << "the tail should carry over the seam";
  EXPECT_LT(SeamJumpOverTypicalJump(clip), 1.5);
}

TEST(SynthTest, SustainedNoiseLoopHasNoSeam) {
  PcmClip clip = Render(R"({
    "loop": true, "level": -20,
    "instruments": { "hiss": { "wave": "noise", "pitch": "C4", "lowpass": 2000, "highpass": 300,
                               "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } },
    "tracks": [ { "instrument": "hiss", "notes": "x:2" } ] })");
  EXPECT_EQ(clip.Frames(), 2 * clip.sampleRate);
  EXPECT_LT(SeamJumpOverTypicalJump(clip), 1.5);
  // Loudness right at the seam matches the middle: no dip, no bump.
  auto rms = [&](int64_t from, int64_t count) {
    double e = 0;
    for (int64_t i = from; i < from + count; ++i) {
      // The modulo lets a window run past the last frame and carry on from the first, as a looping
      // player would.
      double v = clip.samples[static_cast<size_t>(2 * (i % clip.Frames()))] / 32768.0;
      e += v * v;
    }
    return std::sqrt(e / static_cast<double>(count));
  };
  // Both windows span 4410 frames, one centred on the seam and one on the middle of the clip.
  // Noise varies from window to window, so 15% is allowed.
  double seam = rms(clip.Frames() - 2205, 4410), middle = rms(clip.Frames() / 2 - 2205, 4410);
  EXPECT_NEAR(seam / middle, 1.0, 0.15);
}

}  // namespace
}  // namespace snack
