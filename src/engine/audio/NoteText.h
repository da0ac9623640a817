#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snack {

// One token of a note line, placed in beats from the start of the line.
struct NoteEvent {
  double beat = 0;
  double beats = 0;
  std::vector<int> keys;  // empty for an 'x' hit, whose keys the track decides
  bool hit = false;
  double velocity = 1;
};

struct NoteLine {
  std::vector<NoteEvent> events;
  double beats = 0;  // length of the whole line, rests included
};

// A chord symbol held for `beats`, e.g. "Em" for a bar.
struct ChordSpan {
  double beat = 0;
  double beats = 0;
  int root = 0;  // pitch class, C = 0
  std::vector<int> intervals;
};

// Reads the note notation of the recipes.
//
// A line is tokens separated by spaces. Each token lasts one step unless it
// says otherwise with ':' and a length in beats, and may end in '@' and a
// velocity from 0 to 1:
//   C4  F#3  Bb2      a note (A4 = 440 Hz)
//   C4+E4+G4          several notes at once
//   x                 a hit (the drum's own pitch, or the track's chord)
//   .                 a rest
//   -                 holds the previous note (or rest) one step longer
//   |                 a bar line; when a line has them, every bar must be full
//   E4:1/2  G4:1.5@0.6
class NoteText {
 public:
  // Throws RecipeError, prefixing `place` to the token it is about.
  static NoteLine Parse(std::string_view text, double step, double beatsPerBar, const std::string& place);

  // A chord line: chord symbols ("G", "Em", "D7", "Cmaj7", "Asus4") each
  // lasting a bar unless they carry ':' and a length in beats, and '|'
  // bar lines, which are checked like those of note lines.
  static std::vector<ChordSpan> ParseChords(std::string_view text, double beatsPerBar, const std::string& place);

  // "A4" -> 69, nothing for a name that is not a note.
  static std::optional<int> KeyFromName(std::string_view name);
  // Equal temperament from A4 = 440 Hz.
  static double KeyFrequency(double key);
  // The chord's keys in close position: every tone is placed in the octave
  // starting at `lowKey`, which keeps changes between chords smooth.
  static std::vector<int> VoiceChord(const ChordSpan& chord, int lowKey);
};

}  // namespace snack
