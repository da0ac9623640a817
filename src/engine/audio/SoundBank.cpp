#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

#include "engine/FileWriter.h"
#include "engine/Json.h"
#include "engine/UsableCores.h"
#include "engine/UserFolders.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/Synth.h"

namespace snack {

namespace {

// Passing an earlier result as h continues that hash, so several pieces can be hashed as if joined
// together.
uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// The check sum of a cached clip's samples, eight bytes a step: the clips
// are read at every start, the music alone some megabytes, so this has to
// run at memory speed.
uint64_t SampleSum(const std::vector<int16_t>& samples) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
  size_t size = samples.size() * sizeof(int16_t);
  uint64_t h = 1469598103934665603ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 1099511628211ull;
    // Multiplication carries changes only towards higher bits, so the upper half is folded down to
    // let them reach the low bits too.
    h ^= h >> 32;
  }
  // The 0 to 7 bytes left over go in one at a time.
  return Fnv1a(bytes + i, size - i, h);
}

// A cached clip: a small header, then the samples as they are in memory.
struct CacheHeader {
  char magic[8];
  int32_t sampleRate;
  int32_t channels;
  int32_t loop;
  int32_t reserved;
  int64_t sampleCount;
  uint64_t checksum;
};
// The header is stored as raw memory, so a change to its layout needs a new value here; files with
// another value are rejected and rendered afresh.
constexpr char kCacheMagic[8] = {'S', 'N', 'K', 'P', 'C', 'M', '2', '\0'};

std::filesystem::path CacheFile(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  uint64_t key = Fnv1a(text.data(), text.size());
  key = Fnv1a(SoundBank::kSynthVersion, std::char_traits<char>::length(SoundBank::kSynthVersion), key);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return folder / (name + "-" + hex + ".pcm");
}

// The header of a cached clip, when it is one this code wrote and the file
// holds all its samples.
bool ReadHeader(std::ifstream& in, const std::filesystem::path& file, CacheHeader* h) {
  if (!in.read(reinterpret_cast<char*>(h), sizeof *h)) return false;
  if (std::memcmp(h->magic, kCacheMagic, sizeof kCacheMagic) != 0 || h->sampleCount < 0 ||
      h->sampleCount > (int64_t{1} << 28) || h->channels < 1 || h->channels > 2 || h->sampleRate <= 0)
    return false;
  std::error_code ec;
  return std::filesystem::file_size(file, ec) == sizeof *h + static_cast<uintmax_t>(h->sampleCount) * 2 && !ec;
}

bool ReadCached(const std::filesystem::path& file, const std::string& name, PcmClip& clip) {
  std::ifstream in(file, std::ios::binary);
  CacheHeader h{};
  if (!ReadHeader(in, file, &h)) return false;
  std::vector<int16_t> samples(static_cast<size_t>(h.sampleCount));
  if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2))) return false;
  if (SampleSum(samples) != h.checksum) return false;
  clip.name = name;
  clip.sampleRate = h.sampleRate;
  clip.channels = h.channels;
  clip.loop = h.loop != 0;
  clip.samples = std::move(samples);
  return true;
}

// False when the clip could not be written (the cache stays without it).
bool WriteCached(const std::filesystem::path& file, const PcmClip& clip) {
  if (!MakePrivateFolder(file.parent_path(), false, nullptr)) return false;
  CacheHeader h{};
  std::memcpy(h.magic, kCacheMagic, sizeof kCacheMagic);
  h.sampleRate = clip.sampleRate;
  h.channels = clip.channels;
  h.loop = clip.loop ? 1 : 0;
  h.sampleCount = static_cast<int64_t>(clip.samples.size());
  h.checksum = SampleSum(clip.samples);
  // Written aside and renamed (FileWriter), so a reader never sees half a
  // clip, and two games starting at once never write into the same file. A
  // clip torn by a power cut fails its check and is made again, so it need
  // not wait for the disk.
  FileWriter::Pending out;
  if (!FileWriter().Begin(file, out, nullptr, FileWriter::Durability::Unsynced)) return false;
  out.Write(std::string_view(reinterpret_cast<const char*>(&h), sizeof h));
  out.Write(std::string_view(reinterpret_cast<const char*>(clip.samples.data()), clip.samples.size() * 2));
  return out.Commit(nullptr);
}

// How long a recipe's notes, or its loop, last.
double NotesSeconds(const SoundScore& score) {
  double end = score.loop ? score.lengthBeats * score.SecondsPerBeat() : 0;
  for (const SynthTrack& track : score.tracks)
    for (const SynthNote& note : track.notes) end = std::max(end, (note.beat + note.beats) * score.SecondsPerBeat());
  return end;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

struct SoundBank::Entry {
  std::string name;
  std::filesystem::path path;
  std::string cacheName;            // its cache file's name, keyed by the recipe
  std::filesystem::path cacheFile;  // empty without a disk cache
  SoundScore score;
  double cost = 0;  // of rendering, in voice-samples
  bool loop = false;
  bool longClip = false;  // lasts past kLongClipSeconds: music
  // Waiting: nobody has started it; Making: a thread is reading or
  // rendering it (another may still make it too, and the first one done
  // keeps it); Made (its length is known) and Broken are final.
  enum class State { Waiting, Making, Made, Broken } state = State::Waiting;
  int64_t frames = 0;  // once Made
  int sampleRate = 0;
  // Held for the bank's life: every short clip, and a long one that has no
  // copy on disk or was asked for by Find.
  std::shared_ptr<const PcmClip> kept;
  // A long clip just rendered, until the first Hold takes it.
  std::shared_ptr<const PcmClip> fresh;
  // A long clip while whoever Holds it plays it.
  std::weak_ptr<const PcmClip> lent;
  std::string error;
};

SoundBank::SoundBank() = default;

SoundBank::~SoundBank() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

bool SoundBank::Prepare(const std::filesystem::path& folder, const std::filesystem::path& cacheFolder,
                        std::map<std::string, std::unique_ptr<Entry>, std::less<>>* entries, std::string* error) const {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return fail(folder.string() + ": no such sound folder");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) return fail(folder.string() + ": cannot list the folder: " + ec.message());
  if (files.empty()) return fail(folder.string() + ": no sound recipes (*.json) in the folder");
  std::sort(files.begin(), files.end());

  Synth synth;
  for (const std::filesystem::path& file : files) {
    auto e = std::make_unique<Entry>();
    e->name = file.stem().string();
    e->path = file;
    auto text = ReadFile(file);
    if (!text) return fail(file.string() + ": cannot read the file");
    try {
      e->score = RecipeReader::Read(ParseJson(*text));
    } catch (const JsonError& x) {
      return fail(file.string() + ":" + std::to_string(x.line) + ":" + std::to_string(x.column) + ": " + x.what());
    } catch (const RecipeError& x) {
      return fail(file.string() + ": " + x.what());
    }
    e->cost = synth.Cost(e->score);
    e->loop = e->score.loop;
    e->longClip = NotesSeconds(e->score) > kLongClipSeconds;
    e->cacheName = CacheFile({}, e->name, *text).filename().string();
    if (!cacheFolder.empty()) e->cacheFile = cacheFolder / e->cacheName;
    std::string name = e->name;
    (*entries)[name] = std::move(e);
  }
  return true;
}

bool SoundBank::Lent(const Entry& e) const { return lend_ && e.longClip && !e.cacheFile.empty(); }

std::shared_ptr<const PcmClip> SoundBank::Make(Entry& e) const {
  PcmClip clip;
  std::string problem;
  bool rendered = false;
  if (e.cacheFile.empty() || !ReadCached(e.cacheFile, e.name, clip)) {
    rendered = true;
    try {
      clip = Synth().Render(e.score, e.name);
    } catch (const RecipeError& x) {
      problem = e.path.string() + ": " + x.what();
    } catch (const std::exception& x) {
      problem = e.path.string() + ": cannot render: " + x.what();
    }
  }
  if (!problem.empty()) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (e.state == Entry::State::Made || e.state == Entry::State::Broken) return nullptr;
    e.error = std::move(problem);
    e.state = Entry::State::Broken;
    // Raised after the entry is, so whoever sees the flag finds the problem.
    broken_ = true;
    return nullptr;
  }
  auto made = std::make_shared<const PcmClip>(std::move(clip));
  // A long clip is let go once it is safely on disk: whoever plays it
  // holds it, and it is read back for the next play.
  bool onDisk = !rendered;
  if (rendered && !e.cacheFile.empty()) {
    std::lock_guard<std::mutex> writing(writing_);
    onDisk = !stopWriting_ && WriteCached(e.cacheFile, *made);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (e.state != Entry::State::Made && e.state != Entry::State::Broken) {
    e.frames = made->Frames();
    e.sampleRate = made->sampleRate;
    e.state = Entry::State::Made;
  }
  if (!Lent(e) || !onDisk) {
    if (!e.kept) e.kept = made;
  } else if (!e.kept && !e.lent.lock()) {
    e.fresh = made;
  }
  return made;
}

bool SoundBank::Measure(Entry& e) const {
  std::ifstream in(e.cacheFile, std::ios::binary);
  CacheHeader h{};
  if (!in || !ReadHeader(in, e.cacheFile, &h)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (e.state == Entry::State::Made || e.state == Entry::State::Broken) return true;
  e.frames = h.sampleCount / h.channels;
  e.sampleRate = h.sampleRate;
  e.state = Entry::State::Made;
  return true;
}

bool SoundBank::Load(const std::filesystem::path& folder, std::string* error, int threads,
                     const std::filesystem::path& cacheFolder) {
  if (worker_.joinable()) {
    stop_ = true;
    worker_.join();
    stop_ = false;
  }
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries;
  if (!Prepare(folder, cacheFolder, &entries, error)) return false;
  lend_ = false;

  // Longest first, so the two cores finish together instead of one waiting
  // on a piece of music started last.
  std::vector<Entry*> order;
  for (auto& [name, e] : entries) order.push_back(e.get());
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->cost > b->cost; });
  int workers = threads > 0 ? threads : UsableCores();
  workers = std::min<int>(workers, static_cast<int>(order.size()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < order.size(); i = next++) Make(*order[i]);
  };
  std::vector<std::thread> pool;
  for (int w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  for (const auto& [name, e] : entries) {
    if (e->state == Entry::State::Made) continue;
    if (error) *error = e->error;
    broken_ = false;
    return false;
  }
  clips_ = std::move(entries);
  KnowCacheFiles();
  return true;
}

bool SoundBank::Begin(const std::filesystem::path& folder, std::string* error,
                      const std::filesystem::path& cacheFolder) {
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries;
  if (!Prepare(folder, cacheFolder, &entries, error)) return false;
  clips_ = std::move(entries);
  KnowCacheFiles();
  lend_ = true;
  // The quickest first: the effects a first screen may play are ready
  // soonest.
  std::vector<Entry*> order;
  for (auto& [name, e] : clips_) order.push_back(e.get());
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->cost < b->cost; });
  worker_ = std::thread([this, order = std::move(order)] { Background(order); });
  return true;
}

void SoundBank::Background(std::vector<Entry*> order) {
  // The game's own frames come first.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
  for (Entry* e : order) {
    if (stop_) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (e->state != Entry::State::Waiting) continue;
      e->state = Entry::State::Making;
    }
    // Music is not made before it is played: of one on disk only its length
    // is read; one that is not is rendered when it is first played.
    if (Lent(*e)) {
      if (!Measure(*e)) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (e->state == Entry::State::Making) e->state = Entry::State::Waiting;
      }
      continue;
    }
    Make(*e);
  }
#ifndef __EMSCRIPTEN__
  // The synth's working buffers leave holes in the middle of the heap that
  // the allocator keeps for later; the game would never use them again.
  malloc_trim(0);
#endif
}

SoundBank::Entry* SoundBank::Ensure(std::string_view name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  Entry& e = *it->second;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (e.state == Entry::State::Made) return &e;
    if (e.state == Entry::State::Broken) return nullptr;
    // Made here rather than waited for: the background thread runs at a low
    // priority and may be busy with another clip, or be starved.
    if (e.state == Entry::State::Waiting) e.state = Entry::State::Making;
  }
  Make(e);
  std::lock_guard<std::mutex> lock(mutex_);
  return e.state == Entry::State::Made ? &e : nullptr;
}

const PcmClip* SoundBank::Find(std::string_view name) const {
  Entry* e = Ensure(name);
  if (!e) return nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (e->kept) return e->kept.get();
  }
  std::shared_ptr<const PcmClip> held = Hold(name);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!e->kept) e->kept = std::move(held);
  return e->kept.get();
}

std::shared_ptr<const PcmClip> SoundBank::Hold(std::string_view name) const {
  Entry* e = Ensure(name);
  if (!e) return nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (e->kept) return e->kept;
    if (auto held = e->lent.lock()) return held;
    if (e->fresh) {
      e->lent = e->fresh;
      return std::move(e->fresh);
    }
  }
  // Read back from the disk cache, or made again when the copy there is
  // gone or damaged.
  std::shared_ptr<const PcmClip> held = Make(*e);
  std::lock_guard<std::mutex> lock(mutex_);
  if (e->kept) return e->kept;
  if (auto other = e->lent.lock()) return other;
  e->fresh.reset();
  e->lent = held;
  return held;
}

std::optional<double> SoundBank::Seconds(std::string_view name) const {
  Entry* e = Ensure(name);
  if (!e) return std::nullopt;
  std::lock_guard<std::mutex> lock(mutex_);
  return e->sampleRate > 0 ? static_cast<double>(e->frames) / e->sampleRate : 0.0;
}

bool SoundBank::Lends(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && Lent(*it->second);
}

bool SoundBank::Made(std::string_view name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return it->second->state == Entry::State::Made || it->second->state == Entry::State::Broken;
}

bool SoundBank::Loops(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && it->second->loop;
}

bool SoundBank::Finish(std::string* error) const {
  for (const auto& [name, e] : clips_) {
    if (Ensure(name)) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    if (error) *error = e->error;
    return false;
  }
  return true;
}

std::string SoundBank::Problem() const {
  if (!broken_) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [name, e] : clips_)
    if (e->state == Entry::State::Broken) return e->error;
  return {};
}

void SoundBank::StopWriting() const {
  std::lock_guard<std::mutex> writing(writing_);
  stopWriting_ = true;
}

void SoundBank::KnowCacheFiles() {
  cacheFiles_.clear();
  for (const auto& [name, e] : clips_) cacheFiles_.push_back(e->cacheName);
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, e] : clips_) names.push_back(name);
  return names;
}

}  // namespace snack
