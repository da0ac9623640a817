#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "QuietEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace snack {
namespace {

namespace fs = std::filesystem;

fs::path MakeTempFolder() {
  std::string pattern = "/tmp/snack-prefs-bench-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer, and `pattern` then
  // holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder under /tmp");
  return pattern;
}

// Keys in the order the store keeps them, so that making the store takes
// no time of its own.
void Fill(PrefStore& store, int keys) {
  for (int i = 0; i < keys; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "level.donut.%06d.best", i);
    store.SetInt(key, i * 37);
  }
}

// The floor a save can reach: the same bytes through the same steps (a
// fresh temporary file, fsync, rename, fsync the folder), with nothing else
// around them.
void BareAtomicWrite(const fs::path& file, const std::string& bytes, int round) {
  fs::path tmp = file;
  tmp += ".tmp-" + std::to_string(round);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("open failed");
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("write failed");
  if (::fsync(fd) != 0) throw std::runtime_error("fsync failed");
  ::close(fd);
  if (::rename(tmp.c_str(), file.c_str()) != 0) throw std::runtime_error("rename failed");
  int dirFd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) throw std::runtime_error("open folder failed");
  ::fsync(dirFd);
  ::close(dirFd);
}

// A frame in which the game asked for a save: one changed value, the frame
// (with nothing else in it), and the save at its end, as the level selection
// makes it. A save makes again the block of lines that changed, and its sum
// (from 64 KiB on, version 2; below, the whole file's sum, version 1);
// `changed` picks the line. Its yardstick is BM_BareAtomicWrite at the same
// size.
template <class Pick>
void FrameWithAFlush(benchmark::State& state, Pick changed) {
  fs::path folder = MakeTempFolder();
  std::unique_ptr<Engine> engine = bench::QuietEngine({}, folder);
  const int keys = static_cast<int>(state.range(0));
  Fill(engine->prefs, keys);
  if (!engine->prefs.Flush()) state.SkipWithError("flush failed");
  const PrefStore::Entries entries = engine->prefs.All();
  const int flushesBefore = engine->prefs.FlushWrites();
  int round = 0;
  for (auto _ : state) {
    engine->prefs.SetInt(entries[static_cast<size_t>(changed(keys))].first, -(++round));
    engine->prefs.RequestFlush();
    engine->Frame(kTicksPerSecond / 60);
  }
  if (engine->prefs.FlushWrites() - flushesBefore != round) state.SkipWithError("a frame did not save");
  state.counters["file_kb"] = static_cast<double>(fs::file_size(folder / "prefs.txt")) / 1024;
  engine.reset();
  fs::remove_all(folder);
}

// Any one of the keys, as a session's saves change them.
struct AnyKey {
  std::mt19937 random{5};
  int operator()(int keys) { return static_cast<int>(random() % static_cast<unsigned>(keys)); }
};

// The first key of the file: the whole text after its block moves when its
// line's length changes.
int FirstKey(int) { return 0; }

// The sizes of store each save is measured at: 2,000 keys make the largest
// version 1 file.
void StoreSizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(2000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

void BM_FrameWithAFlush(benchmark::State& state) { FrameWithAFlush(state, AnyKey{}); }
BENCHMARK(BM_FrameWithAFlush)->Apply(StoreSizes)->UseRealTime();

void BM_FrameWithAFlushFirstKey(benchmark::State& state) { FrameWithAFlush(state, FirstKey); }
BENCHMARK(BM_FrameWithAFlushFirstKey)->Apply(StoreSizes)->UseRealTime();

void BM_BareAtomicWrite(benchmark::State& state) {
  fs::path folder = MakeTempFolder();
  Log log;
  log.SetStderr(false);
  PrefStore store(folder / "source.txt", log);
  Fill(store, static_cast<int>(state.range(0)));
  const std::string bytes = PrefStore::Format(store.All());
  fs::path file = folder / "prefs.txt";
  int round = 0;
  for (auto _ : state) BareAtomicWrite(file, bytes, ++round);
  state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024;
  fs::remove_all(folder);
}
BENCHMARK(BM_BareAtomicWrite)->Apply(StoreSizes)->UseRealTime();

// File calls that write nowhere: a save through them costs what the store
// itself does (making the text again and its check sum), with no disk.
class NoDisk : public PrefStore::FileOps {
 public:
  int Open(const fs::path&, int, unsigned) override { return ::open("/dev/null", O_WRONLY | O_CLOEXEC); }
  long Write(int, const char*, std::size_t size) override { return static_cast<long>(size); }
  int Sync(int) override { return 0; }
  int Rename(const fs::path&, const fs::path&) override { return 0; }
};

// The store's own work in a save, one changed value at a time; `changed`
// picks the line.
template <class Pick>
void FlushWithoutDisk(benchmark::State& state, Pick changed) {
  fs::path folder = MakeTempFolder();
  Log log;
  log.SetStderr(false);
  NoDisk disk;
  PrefStore store(folder / "prefs.txt", log);
  store.UseFileOps(&disk);
  const int keys = static_cast<int>(state.range(0));
  Fill(store, keys);
  if (!store.Flush()) state.SkipWithError("flush failed");
  const PrefStore::Entries entries = store.All();
  int round = 0;
  for (auto _ : state) {
    store.SetInt(entries[static_cast<size_t>(changed(keys))].first, -(++round));
    if (!store.Flush()) state.SkipWithError("flush failed");
  }
  fs::remove_all(folder);
}

void BM_FlushWithoutDisk(benchmark::State& state) { FlushWithoutDisk(state, AnyKey{}); }
BENCHMARK(BM_FlushWithoutDisk)->Apply(StoreSizes);

void BM_FlushWithoutDiskFirstKey(benchmark::State& state) { FlushWithoutDisk(state, FirstKey); }
BENCHMARK(BM_FlushWithoutDiskFirstKey)->Apply(StoreSizes);

// The game reads preferences every frame, so a look-up among a couple of
// hundred keys must stay cheap.
void BM_PrefStoreGetInt200Keys(benchmark::State& state) {
  Log log;
  log.SetStderr(false);
  PrefStore store("/tmp/snack-prefs-bench-unused", log);
  for (int i = 0; i < 200; ++i) store.SetInt("shop.burger.upgrade." + std::to_string(i), i);
  // Built outside the loop to keep string building untimed; 137 is below 200, so the key is found.
  const std::string key = "shop.burger.upgrade.137";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_PrefStoreGetInt200Keys);

}  // namespace
}  // namespace snack
