#include "engine/audio/RecipeReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecipeError.h"

namespace snack {
namespace {

using ::testing::HasSubstr;

SoundScore Read(const std::string& text) { return RecipeReader::Read(ParseJson(text)); }

// A recipe with one sine instrument and the given tracks and extra keys.
std::string Recipe(const std::string& tracks, const std::string& extra = "") {
  return "{" + extra + R"( "instruments": { "tone": { "wave": "sine" },
                                   "drum": { "wave": "noise", "pitch": "C2" } },
           "tracks": [)" +
         tracks + "] }";
}

TEST(RecipeReaderTest, ReadsInstrumentsAndTimesNotesInBeats) {
  SoundScore score = Read(R"({
    "tempo": 120, "level": -18,
    "instruments": { "lead": { "wave": "square", "duty": 0.25, "voices": 2, "detune": 10,
                               "envelope": { "attack": 0.01, "sustain": 0.5 },
                               "lowpass": { "from": 4000, "to": 800, "time": 0.2 } } },
    "tracks": [ { "instrument": "lead", "step": 0.5, "start": 2, "notes": "C4 E4:1 G4", "pan": -0.5 } ] })");
  // 60 seconds divided by 120 beats.
  EXPECT_DOUBLE_EQ(score.SecondsPerBeat(), 0.5);
  ASSERT_EQ(score.instruments.size(), 1u);
  const SynthInstrument& lead = score.instruments[0];
  EXPECT_EQ(lead.wave, SynthWave::Square);
  EXPECT_DOUBLE_EQ(lead.duty, 0.25);
  EXPECT_EQ(lead.voices, 2);
  EXPECT_DOUBLE_EQ(lead.envelope.attack, 0.01);
  EXPECT_DOUBLE_EQ(lead.envelope.sustain, 0.5);
  // A key left out of the recipe keeps the default of the struct, so this stays right if that
  // default changes.
  EXPECT_DOUBLE_EQ(lead.envelope.release, SynthEnvelope{}.release);
  EXPECT_DOUBLE_EQ(lead.lowpass.from, 4000);
  EXPECT_DOUBLE_EQ(lead.lowpass.to, 800);
  ASSERT_EQ(score.tracks.size(), 1u);
  const auto& notes = score.tracks[0].notes;
  ASSERT_EQ(notes.size(), 3u);
  // Note times include the start of the track: C4 at 2 for a step of 0.5, E4 at 2.5 for its own 1
  // beat, G4 at 3.5.
  EXPECT_DOUBLE_EQ(notes[0].beat, 2);
  EXPECT_EQ(notes[0].key, 60);
  EXPECT_DOUBLE_EQ(notes[1].beat, 2.5);
  EXPECT_DOUBLE_EQ(notes[1].beats, 1);
  EXPECT_DOUBLE_EQ(notes[2].beat, 3.5);
  EXPECT_EQ(notes[2].key, 67);
  EXPECT_DOUBLE_EQ(score.tracks[0].pan, -0.5);
  EXPECT_EQ(score.level, -18);
}

TEST(RecipeReaderTest, PlaysPatternsTransposedAndRepeated) {
  SoundScore score = Read(Recipe(R"({ "instrument": "tone", "play": ["riff", "riff+12*2", "riff-3"], "repeat": 2 })",
                                 R"("patterns": { "riff": "C4 . E4 ." },)"));
  const auto& notes = score.tracks[0].notes;
  ASSERT_EQ(notes.size(), 16u);
  std::vector<int> keys;
  for (size_t i = 0; i < 8; ++i) keys.push_back(notes[i].key);
  EXPECT_EQ(keys, (std::vector<int>{60, 64, 72, 76, 72, 76, 57, 61}));
  EXPECT_DOUBLE_EQ(notes[2].beat, 4);
  EXPECT_DOUBLE_EQ(notes[6].beat, 12);
  // The second time round starts after the whole list, rests included.
  EXPECT_DOUBLE_EQ(notes[8].beat, 16);
}

TEST(RecipeReaderTest, HitsPlayTheInstrumentPitch) {
  SoundScore score = Read(Recipe(R"({ "instrument": "drum", "notes": "x . x@0.5" })"));
  const auto& notes = score.tracks[0].notes;
  ASSERT_EQ(notes.size(), 2u);
  // The "x" takes the key from the pitch of the instrument: C2 is 36.
  EXPECT_EQ(notes[0].key, 36);
  EXPECT_DOUBLE_EQ(notes[1].beat, 2);
  EXPECT_DOUBLE_EQ(notes[1].velocity, 0.5);
}

TEST(RecipeReaderTest, ChordTrackRepeatsTheRhythmAndCutsAtChordChanges) {
  SoundScore score =
      Read(Recipe(R"({ "instrument": "tone", "chords": "C:2 G:2", "rhythm": "x:1.5 x:1.5", "voicing": "C4" })"));
  const auto& notes = score.tracks[0].notes;
  // Hits at 0 and 1.5 play C, the second cut short at the change to G on 2;
  // the rhythm starts again on 3, under G, and ends with the chord line.
  ASSERT_EQ(notes.size(), 9u);
  EXPECT_DOUBLE_EQ(notes[0].beat, 0);
  EXPECT_DOUBLE_EQ(notes[0].beats, 1.5);
  EXPECT_DOUBLE_EQ(notes[3].beat, 1.5);
  EXPECT_DOUBLE_EQ(notes[3].beats, 0.5);
  EXPECT_EQ(notes[3].key, 60);
  EXPECT_DOUBLE_EQ(notes[6].beat, 3);
  // The hit at 3 would last until 4.5 but is cut where the chord line ends at 4.
  EXPECT_DOUBLE_EQ(notes[6].beats, 1);
  EXPECT_EQ(notes[6].key, 62);  // G chord from C4: D4 G4 B4
  EXPECT_EQ(notes[7].key, 67);
  EXPECT_EQ(notes[8].key, 71);
}

// The off-beats at 0.5 and 1.5 move 0.25 later. The note before each one stretches to meet it, 0
// to 0.75, and the delayed note shrinks to 0.25, so it still ends on the beat and the total length
// is unchanged.
TEST(RecipeReaderTest, SwingDelaysOffBeatEighthsOnly) {
  SoundScore score =
      Read(Recipe(R"({ "instrument": "tone", "step": 0.5, "notes": "C4 D4 E4 F4" })", R"("swing": 0.5,)"));
  const auto& notes = score.tracks[0].notes;
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_DOUBLE_EQ(notes[0].beat, 0);
  EXPECT_DOUBLE_EQ(notes[0].beats, 0.75);
  EXPECT_DOUBLE_EQ(notes[1].beat, 0.75);
  EXPECT_DOUBLE_EQ(notes[1].beats, 0.25);
  EXPECT_DOUBLE_EQ(notes[2].beat, 1);
  EXPECT_DOUBLE_EQ(notes[3].beat, 1.75);
}

TEST(RecipeReaderTest, LoopLengthDefaultsToTheLongestTrackWithItsRests) {
  SoundScore score =
      Read(Recipe(R"({ "instrument": "tone", "notes": "C4 . . ." }, { "instrument": "tone", "notes": "E4 . . . . ." })",
                  R"("loop": true,)"));
  EXPECT_TRUE(score.loop);
  // Rests at the end count: the second track is one note and five rests, 6 beats, against 4 for
  // the first. Dropping them would bring the loop round too early.
  EXPECT_DOUBLE_EQ(score.lengthBeats, 6);
  SoundScore fixed = Read(Recipe(R"({ "instrument": "tone", "notes": "C4 . . ." })", R"("loop": true, "length": 8,)"));
  // A given length wins over the 4 beats the track fills.
  EXPECT_DOUBLE_EQ(fixed.lengthBeats, 8);
}

// The place must match in full, because it is what leads the writer of a recipe to the mistake;
// the problem only has to contain the given words. List positions in a place count from 0, as in
// tracks[0].notes[1], while tokens and bars count from 1.
TEST(RecipeReaderTest, ErrorsNameThePlaceAndTheProblem) {
  struct Case {
    std::string recipe;
    std::string place;
    std::string problem;
  };
  // A valid track for the cases whose mistake sits in the keys at the top of the recipe.
  const std::string tone = R"({ "instrument": "tone", "notes": "C4" })";
  // Several recipes have an empty track list, an error in itself, yet expect the complaint about
  // an instrument, so instruments have to be checked before tracks. The length cases rest on one
  // beat lasting one second when no tempo is given: 100 beats repeated 1000 times is reported as
  // 100000 s. The loop of 2 beats refuses a note at exactly beat 2, since that moment is already
  // the start of the next round.
  const std::vector<Case> cases = {
      {"[]", "the recipe", "must be an object"},
      {Recipe(tone, R"("tempoo": 120,)"), "tempoo", "unknown key"},
      {Recipe(tone, R"("tempo": -5,)"), "tempo", "must be from 20 to 400, got -5"},
      {Recipe(tone, R"("tempo": "fast",)"), "tempo", "must be a number, got the text \"fast\""},
      {Recipe(tone, R"("loop": 1,)"), "loop", "must be true or false"},
      {Recipe(tone, R"("level": -10, "gain": 2,)"), "level", "not both"},
      {Recipe(tone, R"("length": 4,)"), "length", "only a looping clip"},
      {R"({ "tracks": [] })", "instruments", "is missing"},
      {R"({ "instruments": { "a": { "wave": "sawtooth" } }, "tracks": [] })", "instruments.a.wave",
       "must be one of sine, square, triangle, saw, noise"},
      {R"({ "instruments": { "a": {} }, "tracks": [] })", "instruments.a.wave", "is missing"},
      {R"({ "instruments": { "a": { "wave": "sine", "envelope": { "atack": 1 } } }, "tracks": [] })",
       "instruments.a.envelope.atack", "unknown key"},
      {R"({ "instruments": { "a": { "wave": "sine", "voices": 2.5 } }, "tracks": [] })", "instruments.a.voices",
       "whole number"},
      {R"({ "instruments": { "a": { "wave": "sine", "pitch": "Q4" } }, "tracks": [] })", "instruments.a.pitch",
       "not a note name"},
      {R"({ "instruments": { "a": { "wave": "sine", "lowpass": { "to": 100 } } }, "tracks": [] })",
       "instruments.a.lowpass.from", "is missing"},
      {Recipe(""), "tracks", "non-empty list"},
      {Recipe(R"({ "instrument": "flute", "notes": "C4" })"), "tracks[0].instrument",
       "no instrument named 'flute'; this recipe has drum, tone"},
      {Recipe(R"({ "instrument": "tone" })"), "tracks[0]", "exactly one of"},
      {Recipe(R"({ "instrument": "tone", "notes": "C4", "play": ["a"] })"), "tracks[0]", "exactly one of"},
      {Recipe(R"({ "instrument": "tone", "notes": "C4 Z9" })"), "tracks[0].notes, token 2 'Z9'", "not a note"},
      {Recipe(R"({ "instrument": "tone", "notes": ["C4", 5] })"), "tracks[0].notes[1]", "must be a string"},
      {Recipe(R"({ "instrument": "tone", "notes": "x" })"), "tracks[0]", "has no \"pitch\""},
      {Recipe(R"({ "instrument": "tone", "notes": "C4", "pan": 2 })"), "tracks[0].pan", "must be from -1 to 1"},
      {Recipe(R"({ "instrument": "tone", "notes": "C4", "reverb": 0.5 })"), "tracks[0].reverb",
       "no \"reverb\" settings"},
      {Recipe(R"({ "instrument": "tone", "notes": "G9", "transpose": 12 })"), "tracks[0]", "outside the keys"},
      {Recipe(R"({ "instrument": "tone", "play": ["chorus"] })", R"("patterns": { "verse": "C4" },)"),
       "tracks[0].play[0]", "no pattern named 'chorus'"},
      {Recipe(R"({ "instrument": "tone", "play": ["verse*0"] })", R"("patterns": { "verse": "C4" },)"),
       "tracks[0].play[0] 'verse*0'", "count after '*'"},
      {Recipe(R"({ "instrument": "tone", "play": ["verse"] })", R"("patterns": { "verse": "C4 D4 | E4 F4 G4 A4" },)"),
       "patterns.verse, bar 1", "holds 2 beats"},
      {Recipe(R"({ "instrument": "tone", "chords": "G D" })"), "tracks[0].rhythm", "is missing"},
      {Recipe(R"({ "instrument": "tone", "notes": "C4", "rhythm": "x" })"), "tracks[0]", "belong to a track with"},
      {Recipe(R"({ "instrument": "tone", "notes": "C4 D4 E4" })", R"("loop": true, "length": 2,)"), "tracks[0]",
       "note at beat 2, after the loop wraps at beat 2"},
      // Runaway repeats are refused before they are spelled out.
      {Recipe(R"({ "instrument": "tone", "notes": "C4:100", "repeat": 1000 })"), "tracks[0]",
       "lasts 100000 s; a clip is at most 120 s long"},
      {Recipe(R"({ "instrument": "tone", "play": ["verse*1000", "verse*1000"] })", R"("patterns": { "verse": "C4" },)"),
       "tracks[0].play", "plays for more than 120 s"},
  };
  for (const Case& c : cases) {
    // Only a RecipeError is caught; an exception of another type leaves the loop and fails the
    // test.
    try {
      Read(c.recipe);
      ADD_FAILURE() << "no error for " << c.recipe;
    } catch (const RecipeError& e) {
      EXPECT_EQ(e.place, c.place) << c.recipe;
      EXPECT_THAT(e.problem, HasSubstr(c.problem)) << c.recipe;
    }
  }
}

}  // namespace
}  // namespace snack
