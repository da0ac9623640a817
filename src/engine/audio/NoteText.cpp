#include "engine/audio/NoteText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/audio/RecipeError.h"

namespace snack {

namespace {

// Beats are summed as doubles, so twelve steps of 1/3 need not come to exactly 4; the bar checks
// accept this much drift.
constexpr double kBeatTolerance = 1e-6;

std::vector<std::string_view> SplitTokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

std::string FormatBeats(double beats) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", beats);
  return buf;
}

// The whole text has to be a number: from_chars stops at the first character it can't use, so "2x"
// is caught by the end check. It also reads "inf" and "nan", which isfinite turns away.
std::optional<double> ParsePlainNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "2", "1.5" or a fraction such as "1/3", for triplets.
std::optional<double> ParseBeats(std::string_view text) {
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) return ParsePlainNumber(text);
  auto top = ParsePlainNumber(text.substr(0, slash));
  auto bottom = ParsePlainNumber(text.substr(slash + 1));
  // Only a zero divisor is refused here; sign and size are left to the callers, which want more
  // than 0 and at most 1024 beats.
  if (!top || !bottom || *bottom == 0) return std::nullopt;
  return *top / *bottom;
}

std::optional<int> PitchClass(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return std::nullopt;
  }
}

// Reads a root letter and an optional sharp or flat from the front of `text`.
std::optional<int> ReadRoot(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  auto pc = PitchClass(text[0]);
  if (!pc) return std::nullopt;
  int value = *pc;
  text.remove_prefix(1);
  if (!text.empty() && text[0] == '#') {
    ++value;
    text.remove_prefix(1);
  } else if (!text.empty() && text[0] == 'b') {
    --value;
    text.remove_prefix(1);
  }
  // Not wrapped to 0..11: "Cb" gives -1 and "B#" gives 12, so KeyFromName can carry them into the
  // neighbouring octave while ParseChords wraps them itself.
  return value;
}

struct ChordQuality {
  std::string_view suffix;
  std::vector<int> intervals;
};

const std::vector<ChordQuality>& ChordQualities() {
  static const std::vector<ChordQuality> qualities = {
      {"", {0, 4, 7}},       {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}}, {"6", {0, 4, 7, 9}}, {"m6", {0, 3, 7, 9}}, {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},  {"aug", {0, 4, 8}},   {"add9", {0, 4, 7, 14}},
  };
  return qualities;
}

std::string TokenPlace(const std::string& place, size_t index, std::string_view token) {
  return place + ", token " + std::to_string(index + 1) + " '" + std::string(token) + "'";
}

// Checks that a line with bar lines has full bars. `bars` holds the length
// of each segment between bar lines, in order.
void CheckBars(const std::vector<double>& bars, double beatsPerBar, const std::string& place) {
  for (size_t i = 0; i < bars.size(); ++i) {
    // A bar line at either end of the text, or two in a row, leaves an empty segment, which is not
    // an error.
    if (bars[i] <= kBeatTolerance) continue;
    if (std::fabs(bars[i] - beatsPerBar) > kBeatTolerance)
      throw RecipeError(place + ", bar " + std::to_string(i + 1),
                        "holds " + FormatBeats(bars[i]) + " beats, a bar has " + FormatBeats(beatsPerBar));
  }
}

}  // namespace

// Octave -1 starts at key 0, so "A4" is 12 * 5 + 9 = 69 and "Cb4" is 60 - 1 = 59, the same key as
// "B3". The final range check catches names whose octave is valid but whose key is not, such as
// "Cb-1" or "A9".
std::optional<int> NoteText::KeyFromName(std::string_view name) {
  auto pc = ReadRoot(name);
  if (!pc || name.empty()) return std::nullopt;
  int octave = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), octave);
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (octave < -1 || octave > 9) return std::nullopt;
  int key = 12 * (octave + 1) + *pc;
  if (key < 0 || key > 127) return std::nullopt;
  return key;
}

double NoteText::KeyFrequency(double key) { return 440.0 * std::exp2((key - 69.0) / 12.0); }

// Each tone goes to the first key at or above `lowKey` with its pitch class, so the result spans
// lowKey to lowKey + 11 in rising order. For G major (root 7) from key 52, the classes 7, 11 and 2
// lie 3, 7 and 10 keys above it, giving 55, 59 and 62. Adding 12 before the last % keeps the
// distance from going negative.
std::vector<int> NoteText::VoiceChord(const ChordSpan& chord, int lowKey) {
  std::vector<int> keys;
  int lowClass = ((lowKey % 12) + 12) % 12;
  for (int interval : chord.intervals) {
    int pc = (chord.root + interval) % 12;
    keys.push_back(lowKey + ((pc - lowClass) % 12 + 12) % 12);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

NoteLine NoteText::Parse(std::string_view text, double step, double beatsPerBar, const std::string& place) {
  NoteLine line;
  std::vector<std::string_view> tokens = SplitTokens(text);
  bool hasBars = std::find(tokens.begin(), tokens.end(), "|") != tokens.end();
  std::vector<double> bars;
  double barStart = 0;
  double beat = 0;
  bool anything = false;
  bool lastWasRest = false;

  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string_view token = tokens[i];
    auto fail = [&](const std::string& problem) -> RecipeError {
      return RecipeError(TokenPlace(place, i, token), problem);
    };
    if (token == "|") {
      bars.push_back(beat - barStart);
      barStart = beat;
      continue;
    }

    std::string_view body = token;
    double beats = step;
    double velocity = 1;
    size_t at = body.find('@');
    if (at != std::string_view::npos) {
      auto v = ParsePlainNumber(body.substr(at + 1));
      if (!v || *v < 0 || *v > 1) throw fail("the velocity after '@' must be a number from 0 to 1");
      velocity = *v;
      body = body.substr(0, at);
    }
    size_t colon = body.find(':');
    if (colon != std::string_view::npos) {
      auto b = ParseBeats(body.substr(colon + 1));
      if (!b || *b <= 0 || *b > 1024)
        throw fail("the length after ':' must be a positive number of beats, like 2, 0.5 or 1/3");
      beats = *b;
      body = body.substr(0, colon);
    }

    if (body == "-") {
      if (!anything) throw fail("'-' holds the previous note, but there is none");
      // A hold stretches the last event in place instead of adding one; after a rest only time
      // moves on. With a step of 1, "C4 - . E4" gives C4 two beats long and E4 at beat 3. Since
      // `anything` is set and the last token was no rest, `events` can't be empty here.
      if (!lastWasRest) line.events.back().beats += beats;
      beat += beats;
      continue;
    }
    anything = true;
    if (body == ".") {
      lastWasRest = true;
      beat += beats;
      continue;
    }

    NoteEvent event;
    event.beat = beat;
    event.beats = beats;
    event.velocity = velocity;
    if (body == "x") {
      event.hit = true;
    } else {
      std::string_view rest = body;
      while (true) {
        size_t plus = rest.find('+');
        std::string_view name = rest.substr(0, plus);
        auto key = KeyFromName(name);
        if (!key)
          throw fail("'" + std::string(name) +
                     "' is not a note: write a letter A-G, an optional # or b, and an octave -1..9 (C4, F#3, Bb2), "
                     "or x, . or -");
        event.keys.push_back(*key);
        if (plus == std::string_view::npos) break;
        rest = rest.substr(plus + 1);
      }
    }
    line.events.push_back(std::move(event));
    lastWasRest = false;
    beat += beats;
  }
  if (hasBars) {
    // The last segment has no bar line to close it, so it is added here before the check.
    bars.push_back(beat - barStart);
    CheckBars(bars, beatsPerBar, place);
  }
  line.beats = beat;
  return line;
}

std::vector<ChordSpan> NoteText::ParseChords(std::string_view text, double beatsPerBar, const std::string& place) {
  std::vector<ChordSpan> chords;
  std::vector<std::string_view> tokens = SplitTokens(text);
  bool hasBars = std::find(tokens.begin(), tokens.end(), "|") != tokens.end();
  std::vector<double> bars;
  double barStart = 0;
  double beat = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string_view token = tokens[i];
    if (token == "|") {
      bars.push_back(beat - barStart);
      barStart = beat;
      continue;
    }
    std::string_view symbol = token;
    double beats = beatsPerBar;
    size_t colon = symbol.find(':');
    if (colon != std::string_view::npos) {
      auto b = ParseBeats(symbol.substr(colon + 1));
      if (!b || *b <= 0 || *b > 1024)
        throw RecipeError(TokenPlace(place, i, token), "the length after ':' must be a positive number of beats");
      beats = *b;
      symbol = symbol.substr(0, colon);
    }
    // ReadRoot takes the root off the front of `quality`, leaving the suffix to look up: "F#m7"
    // becomes "m7".
    std::string_view quality = symbol;
    auto root = ReadRoot(quality);
    const ChordQuality* found = nullptr;
    for (const auto& q : ChordQualities())
      if (q.suffix == quality) found = &q;
    if (!root || !found)
      throw RecipeError(TokenPlace(place, i, token),
                        "'" + std::string(symbol) +
                            "' is not a chord: write a root A-G with an optional # or b, then nothing (major) "
                            "or one of m 7 maj7 m7 6 m6 sus2 sus4 dim aug add9");
    ChordSpan chord;
    chord.beat = beat;
    chord.beats = beats;
    // Brings "Cb" (-1) to 11 and "B#" (12) to 0.
    chord.root = (*root + 12) % 12;
    chord.intervals = found->intervals;
    chords.push_back(std::move(chord));
    beat += beats;
  }
  if (hasBars) {
    bars.push_back(beat - barStart);
    CheckBars(bars, beatsPerBar, place);
  }
  return chords;
}

}  // namespace snack
