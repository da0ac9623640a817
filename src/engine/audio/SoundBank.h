#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/PcmClip.h"

namespace snack {

// Every sound of the game, rendered from the recipes in one folder: each
// NAME.json becomes the clip NAME (see assets/audio/README.md). A clip's
// samples are `PcmClip::samples` (signed 16-bit, interleaved stereo at
// 44.1 kHz), exactly the bytes the mixer plays.
class SoundBank {
 public:
  SoundBank();
  // Waits for the clip the background thread is making, if any.
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Renders every recipe, the heaviest first, on `threads` threads (0: one
  // per core). On failure the bank keeps what it had and `error` names the
  // file, the place in it and the problem; with several broken files it
  // reports the first by name.
  //
  // With a cache folder, each rendered clip is also kept there, keyed by its
  // recipe's text and the synth's version, and read back instead of rendered
  // on later loads; a cache that cannot be read or written only costs the
  // rendering.
  bool Load(const std::filesystem::path& folder, std::string* error, int threads = 0,
            const std::filesystem::path& cacheFolder = {});

  // What a start uses: reads and checks every recipe, as Load does, then
  // returns; the clips are read from the cache or rendered afterwards on a
  // low-priority thread, one at a time (so only one clip's working buffers
  // are held at once), the quickest first. Find makes a clip that is not
  // made yet on the spot, so what plays never depends on how far the thread
  // has come. A recipe that parses but cannot be rendered (one that would
  // clip) is found when its clip is made: see Problem. Only on a new bank.
  //
  // With a cache folder, a long clip (music) is not held between plays: the
  // thread learns only its length from the cache, it is rendered when it is
  // first played if the cache lacks it, and Hold lends it to whoever plays
  // it, read back from the cache for each play.
  bool Begin(const std::filesystem::path& folder, std::string* error, const std::filesystem::path& cacheFolder = {});

  // Raise whenever the synth's output for an unchanged recipe changes, so
  // cached clips from older builds are not used.
  static constexpr const char* kSynthVersion = "synth-1";
  // A clip whose notes or loop last longer than this is a long one.
  static constexpr double kLongClipSeconds = 10;

  // The clip `name`, made first (on the caller's thread) when it is not made
  // yet, and held for the bank's life from then on; null for no such clip,
  // or one whose recipe cannot be rendered. The samples are `samples`: what
  // a player plays (the browser's sound, tests).
  const PcmClip* Find(std::string_view name) const;
  // The clip's samples for as long as the pointer is held: what the mixer
  // plays, so a long clip is in memory only while it plays. Null as Find.
  std::shared_ptr<const PcmClip> Hold(std::string_view name) const;
  // Whether `name` is lent for each play rather than held (see Begin).
  bool Lends(std::string_view name) const;
  // The clip's length in seconds, making it first if need be (of a long clip
  // on disk, from the cache's header); nullopt as Find.
  std::optional<double> Seconds(std::string_view name) const;
  // Whether `name` is made (or found broken) already, without waiting.
  bool Made(std::string_view name) const;
  // Whether `name` loops, known from its recipe before the clip is made.
  bool Loops(std::string_view name) const;
  // Makes every clip not made yet; false with the first problem by name.
  bool Finish(std::string* error) const;
  // The first problem, by name, of the clips made so far (the file, the
  // place in it and the problem); empty while there is none. Cheap enough
  // to ask every frame.
  std::string Problem() const;
  // No clip is written to the disk cache from now on: one being written is
  // finished first. The process is about to end.
  void StopWriting() const;
  // Sorted.
  std::vector<std::string> Names() const;
  // The names of the cache files that hold these recipes' renders (the
  // cache keeps no others).
  const std::vector<std::string>& CacheFileNames() const { return cacheFiles_; }

 private:
  struct Entry;
  // Reads and checks every recipe of the folder into entries.
  bool Prepare(const std::filesystem::path& folder, const std::filesystem::path& cacheFolder,
               std::map<std::string, std::unique_ptr<Entry>, std::less<>>* entries, std::string* error) const;
  // Reads the entry's clip from the disk cache or renders it (a rendered one
  // goes to the cache), and keeps it unless another thread was quicker;
  // null when it cannot be rendered.
  std::shared_ptr<const PcmClip> Make(Entry& entry) const;
  // Learns a long clip's length from its cache entry's header.
  bool Measure(Entry& entry) const;
  // The entry, made (or measured) first if need be; null as Find.
  Entry* Ensure(std::string_view name) const;
  bool Lent(const Entry& entry) const;
  void Background(std::vector<Entry*> order);
  void KnowCacheFiles();

  std::map<std::string, std::unique_ptr<Entry>, std::less<>> clips_;
  std::vector<std::string> cacheFiles_;
  mutable std::mutex mutex_;                 // guards each entry's state and clip
  mutable std::atomic<bool> broken_{false};  // some entry is Broken
  mutable std::mutex writing_;               // held while a clip is written to the disk cache
  mutable bool stopWriting_ = false;
  bool lend_ = false;  // Begin: long clips with a copy on disk are lent, not held
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace snack
