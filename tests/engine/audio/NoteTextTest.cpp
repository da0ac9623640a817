#include "engine/audio/NoteText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/RecipeError.h"

namespace snack {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A key is 12 * (octave + 1) plus the semitones above C, so A4 is 12 * 5 + 9 = 69. An accidental
// shifts the key without changing the octave number: Cb4 is 60 - 1 = 59, the same key as B3.
TEST(NoteTextTest, NamesMapToMidiKeys) {
  struct Case {
    const char* name;
    int key;
  };
  for (const Case& c : {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Db4", 61}, Case{"Bb2", 46},
                        Case{"B3", 59}, Case{"Cb4", 59}, Case{"E#4", 65}, Case{"C-1", 0}, Case{"G9", 127}}) {
    EXPECT_EQ(NoteText::KeyFromName(c.name), c.key) << c.name;
  }
}

// Some of these are well spelled but outside keys 0 to 127: G#9 would be 128 and C-2 would be -12.
// The rest break the spelling, such as a lower-case letter, a missing octave or a second flat.
TEST(NoteTextTest, RejectsWhatIsNotANote) {
  for (const char* name : {"H4", "C", "c4", "C10", "C-2", "A#", "G#9", "C4x", "", "#4", "Cbb4"})
    EXPECT_EQ(NoteText::KeyFromName(name), std::nullopt) << name;
}

// The frequency is 440 * 2^((key - 69) / 12): twelve keys double it, and the four keys from C4 to
// E4 multiply it by 2^(1/3), about 1.259921.
TEST(NoteTextTest, EqualTemperamentFromA440) {
  EXPECT_DOUBLE_EQ(NoteText::KeyFrequency(69), 440.0);
  EXPECT_DOUBLE_EQ(NoteText::KeyFrequency(81), 880.0);
  EXPECT_DOUBLE_EQ(NoteText::KeyFrequency(57), 220.0);
  EXPECT_NEAR(NoteText::KeyFrequency(60), 261.6256, 1e-4);
  EXPECT_NEAR(NoteText::KeyFrequency(64) / NoteText::KeyFrequency(60), 1.259921, 1e-6);
}

TEST(NoteTextTest, ReadsLengthsRestsHoldsChordsAndVelocities) {
  // The step of 0.5 is the length of any token without its own. C4 takes 0 to 0.5, E4 runs to 2.5,
  // the rest to 3, the chord and its hold to 4, the hit to 4.5, and F4 lasts a third of a beat
  // more.
  NoteLine line = NoteText::Parse("C4 E4:2 . G4+B4 - x@0.5 F4:1/3@0.25", 0.5, 4, "notes");
  ASSERT_EQ(line.events.size(), 5u);
  EXPECT_DOUBLE_EQ(line.events[0].beat, 0);
  EXPECT_DOUBLE_EQ(line.events[0].beats, 0.5);
  EXPECT_THAT(line.events[0].keys, ElementsAre(60));
  EXPECT_DOUBLE_EQ(line.events[1].beat, 0.5);
  EXPECT_DOUBLE_EQ(line.events[1].beats, 2);
  // The rest moves the next note on by a step; the hold lengthens the chord.
  EXPECT_DOUBLE_EQ(line.events[2].beat, 3);
  EXPECT_DOUBLE_EQ(line.events[2].beats, 1);
  EXPECT_THAT(line.events[2].keys, ElementsAre(67, 71));
  // A hit has no key of its own; the event only carries its time, length and velocity.
  EXPECT_TRUE(line.events[3].hit);
  EXPECT_TRUE(line.events[3].keys.empty());
  EXPECT_DOUBLE_EQ(line.events[3].beat, 4);
  EXPECT_DOUBLE_EQ(line.events[3].velocity, 0.5);
  EXPECT_DOUBLE_EQ(line.events[4].beats, 1.0 / 3);
  EXPECT_DOUBLE_EQ(line.events[4].velocity, 0.25);
  EXPECT_DOUBLE_EQ(line.beats, 4.5 + 1.0 / 3);
}

// The hold stretches the rest and not the C4 before it, so C4 keeps its one beat and D4 starts at
// 3.
TEST(NoteTextTest, HoldAfterRestStaysSilent) {
  NoteLine line = NoteText::Parse("C4 . - D4", 1, 4, "notes");
  ASSERT_EQ(line.events.size(), 2u);
  EXPECT_DOUBLE_EQ(line.events[0].beats, 1);
  EXPECT_DOUBLE_EQ(line.events[1].beat, 3);
}

TEST(NoteTextTest, FullBarsPassTheBarCheck) {
  // Holds count towards the bar: G4:2 and two holds make 2 + 1 + 1 = 4 beats but a single event,
  // hence six events in three bars.
  NoteLine line = NoteText::Parse("| C4 D4 E4 F4 | G4:2 - - | E4:4 |", 1, 4, "notes");
  EXPECT_EQ(line.events.size(), 6u);
  EXPECT_DOUBLE_EQ(line.beats, 12);
  // Without bar lines any length goes.
  EXPECT_NO_THROW(NoteText::Parse("C4 D4 E4", 1, 4, "notes"));
}

TEST(NoteTextTest, ErrorsNameTheTokenAndTheProblem) {
  struct Case {
    const char* text;
    const char* place;
    const char* problem;
  };
  // Tokens and bars are counted from 1. A bar of the wrong length is reported by bar, not by
  // token, and once a line has bar lines its last bar is checked even without a closing one.
  for (const Case& c : {
           Case{"C4 H4", "tune, token 2 'H4'", "not a note"},
           Case{"C4:0", "tune, token 1 'C4:0'", "positive number of beats"},
           Case{"C4:x", "tune, token 1 'C4:x'", "positive number of beats"},
           Case{"C4:1/0", "tune, token 1 'C4:1/0'", "positive number of beats"},
           Case{"C4@1.5", "tune, token 1 'C4@1.5'", "velocity"},
           Case{"- C4", "tune, token 1 '-'", "but there is none"},
           Case{"C4+Q2", "tune, token 1 'C4+Q2'", "'Q2' is not a note"},
           Case{"C4 D4 E4 | F4 G4 A4 B4 |", "tune, bar 1", "holds 3 beats, a bar has 4"},
           Case{"C4 D4 E4 F4 | G4", "tune, bar 2", "holds 1 beats"},
       }) {
    try {
      NoteText::Parse(c.text, 1, 4, "tune");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const RecipeError& e) {
      EXPECT_EQ(e.place, c.place) << c.text;
      EXPECT_THAT(e.problem, HasSubstr(c.problem)) << c.text;
    }
  }
}

TEST(NoteTextTest, ChordsLastABarUnlessTold) {
  // G has no length and fills the bar of 4 beats, so Em starts at 4, D7 at 6 and Cmaj7 at 8. Roots
  // are semitones above C without an octave, and intervals are semitones above the root.
  std::vector<ChordSpan> chords = NoteText::ParseChords("G | Em:2 D7:2 | Cmaj7 |", 4, "chords");
  ASSERT_EQ(chords.size(), 4u);
  EXPECT_EQ(chords[0].root, 7);
  EXPECT_THAT(chords[0].intervals, ElementsAre(0, 4, 7));
  EXPECT_DOUBLE_EQ(chords[1].beat, 4);
  EXPECT_DOUBLE_EQ(chords[1].beats, 2);
  EXPECT_THAT(chords[1].intervals, ElementsAre(0, 3, 7));
  EXPECT_EQ(chords[2].root, 2);
  EXPECT_THAT(chords[2].intervals, ElementsAre(0, 4, 7, 10));
  EXPECT_DOUBLE_EQ(chords[3].beat, 8);
  EXPECT_THAT(chords[3].intervals, ElementsAre(0, 4, 7, 11));
}

TEST(NoteTextTest, ChordsAreVoicedInTheOctaveAboveTheVoicingNote) {
  auto voiced = [](const char* symbol) {
    return NoteText::VoiceChord(NoteText::ParseChords(symbol, 4, "chords").at(0), 52);  // from E3
  };
  EXPECT_THAT(voiced("G"), ElementsAre(55, 59, 62));       // G3 B3 D4
  EXPECT_THAT(voiced("Em"), ElementsAre(52, 55, 59));      // E3 G3 B3
  EXPECT_THAT(voiced("C"), ElementsAre(52, 55, 60));       // E3 G3 C4
  EXPECT_THAT(voiced("F#m"), ElementsAre(54, 57, 61));     // F#3 A3 C#4
  EXPECT_THAT(voiced("Bb"), ElementsAre(53, 58, 62));      // F3 Bb3 D4
  EXPECT_THAT(voiced("D7"), ElementsAre(54, 57, 60, 62));  // F#3 A3 C4 D4
}

TEST(NoteTextTest, UnknownChordIsAnError) {
  // The last text has two good chords. Each lasts a full bar, so the bar line closes 8 beats where
  // 4 fit.
  for (const char* text : {"G Hm", "G Cmin", "G C:0", "G C |"}) {
    EXPECT_THROW(NoteText::ParseChords(text, 4, "chords"), RecipeError) << text;
  }
  // The loop above has already required this text to throw, so only the contents of the error are
  // checked here.
  try {
    NoteText::ParseChords("G Cmin", 4, "tracks[1].chords");
  } catch (const RecipeError& e) {
    EXPECT_EQ(e.place, "tracks[1].chords, token 2 'Cmin'");
    EXPECT_THAT(e.problem, HasSubstr("not a chord"));
  }
}

}  // namespace
}  // namespace snack
