#include "engine/audio/RecipeReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string_view>

#include "engine/audio/NoteText.h"
#include "engine/audio/RecipeError.h"

namespace snack {

namespace {

// Chord lines, play lists and repeated tracks are all held to this, since short recipe text can
// ask for a huge number of notes.
constexpr double kLongestTrackSeconds = 120;

std::string Join(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string Index(const std::string& place, size_t i) { return place + "[" + std::to_string(i) + "]"; }

std::string FormatNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string Describe(const Json& value) {
  switch (value.GetKind()) {
    case Json::Kind::Number:
      return FormatNumber(value.AsNumber());
    case Json::Kind::String:
      return "the text \"" + value.AsString() + "\"";
    default:
      return std::string("a ") + Json::KindName(value.GetKind());
  }
}

const Json& RequireObject(const Json& value, const std::string& place) {
  if (!value.IsObject()) throw RecipeError(place, "must be an object { ... }, got " + Describe(value));
  return value;
}

// Optional keys fall back to defaults when absent, so a misspelled one would otherwise be ignored
// in silence. The message lists the accepted keys to make the typo easy to spot.
void CheckKeys(const Json& object, const std::string& place, std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : object.AsObject()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    throw RecipeError(Join(place, key), "unknown key; the keys here are " + list);
  }
}

double ReadNumber(const Json& object, std::string_view key, const std::string& place, double fallback, double low,
                  double high) {
  const Json* value = object.Find(key);
  if (!value) return fallback;
  std::string where = Join(place, key);
  if (!value->IsNumber()) throw RecipeError(where, "must be a number, got " + Describe(*value));
  double v = value->AsNumber();
  if (!(v >= low && v <= high))
    throw RecipeError(where,
                      "must be from " + FormatNumber(low) + " to " + FormatNumber(high) + ", got " + FormatNumber(v));
  return v;
}

int ReadInteger(const Json& object, std::string_view key, const std::string& place, int fallback, int low, int high) {
  const Json* value = object.Find(key);
  if (!value) return fallback;
  double v = ReadNumber(object, key, place, fallback, low, high);
  if (!value->IsInteger()) throw RecipeError(Join(place, key), "must be a whole number, got " + FormatNumber(v));
  return static_cast<int>(v);
}

bool ReadBool(const Json& object, std::string_view key, const std::string& place, bool fallback) {
  const Json* value = object.Find(key);
  if (!value) return fallback;
  if (!value->IsBool()) throw RecipeError(Join(place, key), "must be true or false, got " + Describe(*value));
  return value->AsBool();
}

// Note lines may be one string or, to keep long tunes readable, an array of
// strings that is read as if joined with spaces.
std::string ReadText(const Json& value, const std::string& place) {
  if (value.IsString()) return value.AsString();
  if (value.IsArray()) {
    std::string text;
    for (size_t i = 0; i < value.AsArray().size(); ++i) {
      const Json& part = value.AsArray()[i];
      if (!part.IsString()) throw RecipeError(Index(place, i), "must be a string, got " + Describe(part));
      text += part.AsString();
      // Keeps the last token of one string apart from the first of the next; "C4" and "E4" would
      // otherwise run together as "C4E4".
      text += ' ';
    }
    return text;
  }
  throw RecipeError(place, "must be a string or an array of strings, got " + Describe(value));
}

int ReadKey(const Json& value, const std::string& place) {
  if (!value.IsString()) throw RecipeError(place, "must be a note name such as \"C4\", got " + Describe(value));
  auto key = NoteText::KeyFromName(value.AsString());
  if (!key) throw RecipeError(place, "'" + value.AsString() + "' is not a note name (C4, F#3, Bb2)");
  return *key;
}

SynthWave ReadWave(const Json& instrument, const std::string& place) {
  const Json* value = instrument.Find("wave");
  std::string where = Join(place, "wave");
  if (!value) throw RecipeError(where, "is missing; give one of sine, square, triangle, saw, noise");
  static const std::map<std::string, SynthWave, std::less<>> waves = {{"sine", SynthWave::Sine},
                                                                      {"square", SynthWave::Square},
                                                                      {"triangle", SynthWave::Triangle},
                                                                      {"saw", SynthWave::Saw},
                                                                      {"noise", SynthWave::Noise}};
  if (value->IsString()) {
    auto it = waves.find(value->AsString());
    if (it != waves.end()) return it->second;
  }
  throw RecipeError(where, "must be one of sine, square, triangle, saw, noise, got " + Describe(*value));
}

// Most fields pass their current value as the fallback, so a key left out keeps the default that
// SynthInstrument declares. The nested sections follow the same pattern, each with its own key
// check and its own path, such as "instruments.lead.envelope.attack" for an instrument called
// lead.
SynthInstrument ReadInstrument(const std::string& name, const Json& json, const std::string& place) {
  RequireObject(json, place);
  CheckKeys(json, place,
            {"wave", "duty", "voices", "detune", "fm", "envelope", "sweep", "vibrato", "lowpass", "resonance",
             "highpass", "crackle", "gain", "pitch"});
  SynthInstrument in;
  in.name = name;
  in.wave = ReadWave(json, place);
  in.duty = ReadNumber(json, "duty", place, in.duty, 0.05, 0.95);
  in.voices = ReadInteger(json, "voices", place, in.voices, 1, 8);
  in.detune = ReadNumber(json, "detune", place, in.detune, 0, 100);
  in.resonance = ReadNumber(json, "resonance", place, in.resonance, 0, 0.95);
  in.highpass = ReadNumber(json, "highpass", place, in.highpass, 10, 20000);
  in.gain = ReadNumber(json, "gain", place, in.gain, 0, 4);
  if (const Json* pitch = json.Find("pitch")) in.pitch = ReadKey(*pitch, Join(place, "pitch"));

  if (const Json* env = json.Find("envelope")) {
    std::string where = Join(place, "envelope");
    RequireObject(*env, where);
    CheckKeys(*env, where, {"attack", "decay", "sustain", "release"});
    in.envelope.attack = ReadNumber(*env, "attack", where, in.envelope.attack, 0, 10);
    in.envelope.decay = ReadNumber(*env, "decay", where, in.envelope.decay, 0, 10);
    in.envelope.sustain = ReadNumber(*env, "sustain", where, in.envelope.sustain, 0, 1);
    in.envelope.release = ReadNumber(*env, "release", where, in.envelope.release, 0, 10);
  }
  if (const Json* fm = json.Find("fm")) {
    std::string where = Join(place, "fm");
    RequireObject(*fm, where);
    CheckKeys(*fm, where, {"ratio", "index", "decay"});
    in.fm.ratio = ReadNumber(*fm, "ratio", where, in.fm.ratio, 0.01, 16);
    in.fm.index = ReadNumber(*fm, "index", where, in.fm.index, 0, 20);
    in.fm.decay = ReadNumber(*fm, "decay", where, in.fm.decay, 0, 10);
  }
  if (const Json* sweep = json.Find("sweep")) {
    std::string where = Join(place, "sweep");
    RequireObject(*sweep, where);
    CheckKeys(*sweep, where, {"from", "to", "time"});
    in.sweep.from = ReadNumber(*sweep, "from", where, 0, -96, 96);
    in.sweep.to = ReadNumber(*sweep, "to", where, 0, -96, 96);
    in.sweep.time = ReadNumber(*sweep, "time", where, 0.1, 0, 10);
  }
  // The fallbacks here are literals, unlike those of the envelope: an empty "vibrato" object gives
  // rate 5, depth 0.2 and no delay, while leaving the section out keeps whatever the struct starts
  // with. Sweep works this way too, as does the crackle rate.
  if (const Json* vib = json.Find("vibrato")) {
    std::string where = Join(place, "vibrato");
    RequireObject(*vib, where);
    CheckKeys(*vib, where, {"rate", "depth", "delay"});
    in.vibrato.rate = ReadNumber(*vib, "rate", where, 5, 0, 30);
    in.vibrato.depth = ReadNumber(*vib, "depth", where, 0.2, 0, 12);
    in.vibrato.delay = ReadNumber(*vib, "delay", where, 0, 0, 10);
  }
  if (const Json* crackle = json.Find("crackle")) {
    std::string where = Join(place, "crackle");
    RequireObject(*crackle, where);
    CheckKeys(*crackle, where, {"rate", "length"});
    in.crackle.rate = ReadNumber(*crackle, "rate", where, 30, 0, 2000);
    in.crackle.length = ReadNumber(*crackle, "length", where, in.crackle.length, 0.0005, 0.1);
  }
  if (const Json* lowpass = json.Find("lowpass")) {
    std::string where = Join(place, "lowpass");
    if (lowpass->IsNumber()) {
      // A plain number is a fixed cutoff: 800 is stored as from 800 to 800 in no time. It is read
      // again through the parent object to get the usual range check.
      double hz = ReadNumber(json, "lowpass", place, 0, 20, 20000);
      in.lowpass = {hz, hz, 0};
    } else if (lowpass->IsObject()) {
      CheckKeys(*lowpass, where, {"from", "to", "time"});
      // Checked by hand because ReadNumber would hand back its fallback of 0, which is outside the
      // allowed cutoffs.
      if (!lowpass->Find("from")) throw RecipeError(Join(where, "from"), "is missing; give the cutoff in Hz");
      in.lowpass.from = ReadNumber(*lowpass, "from", where, 0, 20, 20000);
      // Without "to" the cutoff stays at "from", so "from" has to be read first.
      in.lowpass.to = ReadNumber(*lowpass, "to", where, in.lowpass.from, 20, 20000);
      in.lowpass.time = ReadNumber(*lowpass, "time", where, 0.1, 0, 10);
    } else {
      throw RecipeError(where, "must be a cutoff in Hz or { \"from\", \"to\", \"time\" }, got " + Describe(*lowpass));
    }
  }
  return in;
}

// Keeps '*', '+' and '-' out of names, since ReadPlayItem splits its text at those characters.
bool IsIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// One entry of a track's "play" list: "verse", "verse*2", "bass-5",
// "bass+7*2" (a pattern, transposed by semitones, repeated).
struct PlayItem {
  std::string pattern;
  int transpose = 0;
  int count = 1;
};

PlayItem ReadPlayItem(const Json& value, const std::string& place) {
  if (!value.IsString())
    throw RecipeError(place, "must be a pattern name like \"verse\" or \"bass-5*2\", got " + Describe(value));
  std::string_view text = value.AsString();
  PlayItem item;
  auto fail = [&](const std::string& problem) { return RecipeError(place + " '" + std::string(text) + "'", problem); };
  size_t star = text.find('*');
  if (star != std::string_view::npos) {
    std::string_view count = text.substr(star + 1);
    int n = 0;
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (ec != std::errc() || end != count.data() + count.size() || n < 1 || n > 1000)
      throw fail("the count after '*' must be a whole number from 1 to 1000");
    item.count = n;
    text = text.substr(0, star);
  }
  size_t sign = text.find_first_of("+-");
  if (sign != std::string_view::npos) {
    std::string_view shift = text.substr(sign + 1);
    int n = 0;
    auto [end, ec] = std::from_chars(shift.data(), shift.data() + shift.size(), n);
    if (ec != std::errc() || end != shift.data() + shift.size() || n > 48)
      throw fail("the transposition after '+' or '-' must be a whole number of semitones up to 48");
    item.transpose = text[sign] == '-' ? -n : n;
    text = text.substr(0, sign);
  }
  if (!IsIdentifier(text)) throw fail("a pattern name is letters, digits and '_'");
  item.pattern = std::string(text);
  return item;
}

// Swing moves every off-beat eighth later by `swing` of an eighth, keeping
// the beats themselves in place; the space between stretches evenly.
double SwingBeat(double beat, double swing) {
  if (swing <= 0) return beat;
  double whole = std::floor(beat);
  double f = beat - whole;
  // `mid` is where the half beat lands. With a swing of 0.5 it is 0.75, so beat 2.5 moves to 2.75,
  // 2.25 to 2.375 and 2.75 to 2.875, while 2 and 3 stay put. Both halves are scaled to meet at
  // `mid`, so the order of notes is kept.
  double mid = 0.5 + swing * 0.5;
  double warped = f < 0.5 ? f * mid / 0.5 : mid + (f - 0.5) * (1 - mid) / 0.5;
  return whole + warped;
}

// `beats` is the full length with rests, not the end of the last event, and marks where the next
// line is appended.
struct Phrase {
  std::vector<NoteEvent> events;
  double beats = 0;
};

// Events are shifted by the length so far, which may grow only after the loop. Keys can leave
// 0..127 here; ReadTrack checks them once its own transposition has been added. Hits carry no
// keys, so the shift passes them by.
void Append(Phrase& phrase, const NoteLine& line, int transpose) {
  for (NoteEvent e : line.events) {
    e.beat += phrase.beats;
    for (int& k : e.keys) k += transpose;
    phrase.events.push_back(std::move(e));
  }
  phrase.beats += line.beats;
}

Phrase ReadChordTrack(const Json& track, const std::string& place, double step, const SoundScore& score) {
  const double beatsPerBar = score.beatsPerBar;
  std::string chordPlace = Join(place, "chords");
  std::vector<ChordSpan> chords =
      NoteText::ParseChords(ReadText(*track.Find("chords"), chordPlace), beatsPerBar, chordPlace);
  if (chords.empty()) throw RecipeError(chordPlace, "has no chords");
  const Json* rhythmJson = track.Find("rhythm");
  std::string rhythmPlace = Join(place, "rhythm");
  if (!rhythmJson) throw RecipeError(rhythmPlace, "is missing; a chord track needs a rhythm such as \"x - x .\"");
  NoteLine rhythm = NoteText::Parse(ReadText(*rhythmJson, rhythmPlace), step, beatsPerBar, rhythmPlace);
  if (rhythm.events.empty() || rhythm.beats <= 0) throw RecipeError(rhythmPlace, "has no hits");
  int lowKey = 52;  // E3
  if (const Json* voicing = track.Find("voicing")) lowKey = ReadKey(*voicing, Join(place, "voicing"));
  if (lowKey > 115) throw RecipeError(Join(place, "voicing"), "is too high for a chord");

  Phrase phrase;
  phrase.beats = chords.back().beat + chords.back().beats;
  if (phrase.beats * score.SecondsPerBeat() > kLongestTrackSeconds)
    throw RecipeError(chordPlace,
                      "plays for more than " + FormatNumber(kLongestTrackSeconds) + " s; a clip is at most that long");
  for (double cycle = 0; cycle < phrase.beats; cycle += rhythm.beats) {
    for (const NoteEvent& hit : rhythm.events) {
      double start = cycle + hit.beat;
      if (start >= phrase.beats - 1e-9) break;
      auto chord = std::find_if(chords.begin(), chords.end(),
                                [&](const ChordSpan& c) { return start < c.beat + c.beats - 1e-9; });
      NoteEvent e = hit;
      e.beat = start;
      // A hit never rings on into the next chord.
      e.beats = std::min(hit.beats, chord->beat + chord->beats - start);
      if (hit.hit) {
        e.keys = NoteText::VoiceChord(*chord, lowKey);
        e.hit = false;
      }
      phrase.events.push_back(std::move(e));
    }
  }
  return phrase;
}

SynthTrack ReadTrack(const Json& json, const std::string& place, const SoundScore& score,
                     const std::map<std::string, int, std::less<>>& instrumentIndex, const Json* patterns, double swing,
                     double& end) {
  RequireObject(json, place);
  CheckKeys(json, place,
            {"instrument", "notes", "play", "chords", "rhythm", "voicing", "step", "start", "repeat", "transpose",
             "gain", "pan", "reverb", "delay"});
  SynthTrack track;
  const Json* name = json.Find("instrument");
  if (!name) throw RecipeError(Join(place, "instrument"), "is missing; name one of the recipe's instruments");
  if (!name->IsString())
    throw RecipeError(Join(place, "instrument"), "must be an instrument name, got " + Describe(*name));
  auto found = instrumentIndex.find(name->AsString());
  if (found == instrumentIndex.end()) {
    std::string list;
    for (const auto& [n, i] : instrumentIndex) list += (list.empty() ? "" : ", ") + n;
    throw RecipeError(Join(place, "instrument"),
                      "no instrument named '" + name->AsString() + "'; this recipe has " + list);
  }
  track.instrument = found->second;
  const SynthInstrument& instrument = score.instruments[static_cast<size_t>(track.instrument)];

  double step = ReadNumber(json, "step", place, 1, 1.0 / 64, 64);
  double start = ReadNumber(json, "start", place, 0, 0, 100000);
  int repeat = ReadInteger(json, "repeat", place, 1, 1, 1000);
  int transpose = ReadInteger(json, "transpose", place, 0, -48, 48);
  track.gain = ReadNumber(json, "gain", place, 1, 0, 4);
  track.pan = ReadNumber(json, "pan", place, 0, -1, 1);
  track.reverb = ReadNumber(json, "reverb", place, 0, 0, 1);
  track.delay = ReadNumber(json, "delay", place, 0, 0, 1);
  if (track.reverb > 0 && !score.reverb)
    throw RecipeError(Join(place, "reverb"), "sends to the reverb, but the recipe has no \"reverb\" settings");
  if (track.delay > 0 && !score.delay)
    throw RecipeError(Join(place, "delay"), "sends to the delay, but the recipe has no \"delay\" settings");

  int sources = (json.Find("notes") ? 1 : 0) + (json.Find("play") ? 1 : 0) + (json.Find("chords") ? 1 : 0);
  if (sources != 1) throw RecipeError(place, "needs exactly one of \"notes\", \"play\" or \"chords\"");
  if (!json.Find("chords") && (json.Find("rhythm") || json.Find("voicing")))
    throw RecipeError(place, "\"rhythm\" and \"voicing\" belong to a track with \"chords\"");

  Phrase phrase;
  if (const Json* notes = json.Find("notes")) {
    std::string where = Join(place, "notes");
    Append(phrase, NoteText::Parse(ReadText(*notes, where), step, score.beatsPerBar, where), 0);
  } else if (const Json* play = json.Find("play")) {
    std::string where = Join(place, "play");
    if (!play->IsArray() || play->AsArray().empty())
      throw RecipeError(where, "must be a list of pattern names, like [\"verse\", \"verse\", \"chorus*2\"]");
    for (size_t i = 0; i < play->AsArray().size(); ++i) {
      PlayItem item = ReadPlayItem(play->AsArray()[i], Index(where, i));
      const Json* text = patterns ? patterns->Find(item.pattern) : nullptr;
      if (!text) throw RecipeError(Index(where, i), "no pattern named '" + item.pattern + "' in \"patterns\"");
      std::string patternPlace = "patterns." + item.pattern;
      NoteLine line = NoteText::Parse(ReadText(*text, patternPlace), step, score.beatsPerBar, patternPlace);
      for (int n = 0; n < item.count; ++n) Append(phrase, line, item.transpose);
      if (phrase.beats * score.SecondsPerBeat() > kLongestTrackSeconds)
        throw RecipeError(
            where, "plays for more than " + FormatNumber(kLongestTrackSeconds) + " s; a clip is at most that long");
    }
  } else {
    phrase = ReadChordTrack(json, place, step, score);
  }

  // Checked before the repeats are spelled out, so a runaway count fails
  // here instead of filling memory.
  double lastBeat = start + repeat * phrase.beats;
  if (lastBeat * score.SecondsPerBeat() > kLongestTrackSeconds)
    throw RecipeError(place, "lasts " + FormatNumber(lastBeat * score.SecondsPerBeat()) + " s; a clip is at most " +
                                 FormatNumber(kLongestTrackSeconds) + " s long");

  for (const NoteEvent& e : phrase.events)
    if (e.hit && !instrument.pitch)
      throw RecipeError(place,
                        "plays 'x' hits, but instrument '" + instrument.name + "' has no \"pitch\" to play them at");

  for (int r = 0; r < repeat; ++r) {
    double offset = start + r * phrase.beats;
    for (const NoteEvent& e : phrase.events) {
      std::vector<int> keys = e.hit ? std::vector<int>{*instrument.pitch} : e.keys;
      double begin = SwingBeat(offset + e.beat, swing);
      double finish = SwingBeat(offset + e.beat + e.beats, swing);
      for (int key : keys) {
        int k = key + transpose;
        if (k < 0 || k > 127) throw RecipeError(place, "transposing takes a note outside the keys C-1 .. G9");
        track.notes.push_back(SynthNote{begin, finish - begin, k, e.velocity});
      }
    }
  }
  // A track lasts to the end of its last step, rests included, so trailing
  // rests make room at the end of a loop.
  end = SwingBeat(start + repeat * phrase.beats, swing);
  return track;
}

}  // namespace

SoundScore RecipeReader::Read(const Json& recipe) {
  const std::string top;
  RequireObject(recipe, "the recipe");
  CheckKeys(recipe, top,
            {"tempo", "meter", "swing", "loop", "length", "gain", "level", "seed", "instruments", "patterns", "tracks",
             "reverb", "delay"});
  SoundScore score;
  score.tempo = ReadNumber(recipe, "tempo", top, score.tempo, 20, 400);
  score.beatsPerBar = ReadNumber(recipe, "meter", top, score.beatsPerBar, 1, 32);
  double swing = ReadNumber(recipe, "swing", top, 0, 0, 0.5);
  score.loop = ReadBool(recipe, "loop", top, false);
  score.gain = ReadNumber(recipe, "gain", top, 1, 0, 16);
  if (recipe.Find("level") && recipe.Find("gain"))
    throw RecipeError("level", "sets the loudness by itself; give \"level\" or \"gain\", not both");
  if (recipe.Find("level")) score.level = ReadNumber(recipe, "level", top, -18, -60, -1);
  score.seed = static_cast<uint32_t>(ReadNumber(recipe, "seed", top, 1, 0, 4294967295.0));
  if (recipe.Find("seed") && !recipe.Find("seed")->IsInteger()) throw RecipeError("seed", "must be a whole number");
  if (recipe.Find("length") && !score.loop)
    throw RecipeError("length", "only a looping clip (\"loop\": true) has a length; a one-shot ends when it dies away");

  if (const Json* reverb = recipe.Find("reverb")) {
    RequireObject(*reverb, "reverb");
    CheckKeys(*reverb, "reverb", {"size", "damp"});
    ReverbSettings r;
    r.size = ReadNumber(*reverb, "size", "reverb", r.size, 0, 1);
    r.damp = ReadNumber(*reverb, "damp", "reverb", r.damp, 0, 1);
    score.reverb = r;
  }
  if (const Json* delay = recipe.Find("delay")) {
    RequireObject(*delay, "delay");
    CheckKeys(*delay, "delay", {"time", "feedback", "damp"});
    DelaySettings d;
    d.beats = ReadNumber(*delay, "time", "delay", d.beats, 1.0 / 64, 16);
    d.feedback = ReadNumber(*delay, "feedback", "delay", d.feedback, 0, 0.9);
    d.damp = ReadNumber(*delay, "damp", "delay", d.damp, 0, 1);
    if (d.beats * score.SecondsPerBeat() > 4) throw RecipeError("delay.time", "is longer than 4 seconds at this tempo");
    score.delay = d;
  }

  const Json* instruments = recipe.Find("instruments");
  if (!instruments) throw RecipeError("instruments", "is missing; a recipe needs at least one instrument");
  RequireObject(*instruments, "instruments");
  if (instruments->AsObject().empty()) throw RecipeError("instruments", "is empty");
  std::map<std::string, int, std::less<>> instrumentIndex;
  for (const auto& [name, json] : instruments->AsObject()) {
    if (!IsIdentifier(name)) throw RecipeError("instruments." + name, "an instrument name is letters, digits and '_'");
    instrumentIndex[name] = static_cast<int>(score.instruments.size());
    score.instruments.push_back(ReadInstrument(name, json, "instruments." + name));
  }

  const Json* patterns = recipe.Find("patterns");
  if (patterns) {
    RequireObject(*patterns, "patterns");
    for (const auto& [name, text] : patterns->AsObject()) {
      if (!IsIdentifier(name)) throw RecipeError("patterns." + name, "a pattern name is letters, digits and '_'");
      ReadText(text, "patterns." + name);
    }
  }

  const Json* tracks = recipe.Find("tracks");
  if (!tracks) throw RecipeError("tracks", "is missing; a recipe needs at least one track");
  if (!tracks->IsArray() || tracks->AsArray().empty())
    throw RecipeError("tracks", "must be a non-empty list of tracks");
  double end = 0;
  for (size_t i = 0; i < tracks->AsArray().size(); ++i) {
    double trackEnd = 0;
    score.tracks.push_back(
        ReadTrack(tracks->AsArray()[i], Index("tracks", i), score, instrumentIndex, patterns, swing, trackEnd));
    end = std::max(end, trackEnd);
  }

  if (score.loop) {
    score.lengthBeats = ReadNumber(recipe, "length", top, end, 1.0 / 64, 100000);
    for (size_t i = 0; i < score.tracks.size(); ++i)
      for (const SynthNote& n : score.tracks[i].notes)
        if (n.beat >= score.lengthBeats - 1e-9)
          throw RecipeError(Index("tracks", i), "has a note at beat " + FormatNumber(n.beat) +
                                                    ", after the loop wraps at beat " +
                                                    FormatNumber(score.lengthBeats));
  }
  return score;
}

}  // namespace snack
