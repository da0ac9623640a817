/*
 * Times saving 100 preferences through PrefStore against the bare system calls for the same job,
 * and then a single look-up among 200 keys. Both save benchmarks fill a store with the same helper
 * and write into a temporary folder of their own, which they delete after timing. The gap between
 * their results is therefore what the store adds to the disk work. Logging to stderr is switched
 * off throughout.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace snack {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 100;

fs::path MakeTempFolder() {
  std::string pattern = "/tmp/snack-prefs-bench-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer, and `pattern` then
  // holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder under /tmp");
  return pattern;
}

void Fill(PrefStore& store, int round) {
  for (int i = 0; i < kKeys; ++i) store.SetInt("level.donut." + std::to_string(i) + ".best", i * 37 + round);
}

// The floor a save can reach: the same bytes through the same tmp, fsync,
// rename, fsync-folder steps, with nothing else around them.
void BareAtomicWrite(const fs::path& file, const std::string& bytes) {
  fs::path tmp = file;
  tmp += ".tmp";
  // The temporary file lies beside the target, since rename cannot cross filesystems; O_TRUNC
  // clears what a broken-off save left.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("open failed");
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("write failed");
  // The bytes must be on disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (::fsync(fd) != 0) throw std::runtime_error("fsync failed");
  ::close(fd);
  if (::rename(tmp.c_str(), file.c_str()) != 0) throw std::runtime_error("rename failed");
  int dirFd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) throw std::runtime_error("open folder failed");
  ::fsync(dirFd);
  ::close(dirFd);
}

void BM_PrefStoreFlush100Keys(benchmark::State& state) {
  fs::path folder = MakeTempFolder();
  Log log;
  log.SetStderr(false);
  PrefStore store(folder / "prefs.txt", log);
  store.Load();
  Fill(store, 0);
  // Fill left this key at 0 and the loop counts from 1, so each pass stores a new value.
  int round = 0;
  for (auto _ : state) {
    // One changed value is enough to make the whole store due for writing.
    store.SetInt("level.donut.0.best", ++round);
    if (!store.Flush()) state.SkipWithError("flush failed");
  }
  fs::remove_all(folder);
}
// Waiting for the disk uses little CPU time, so wall-clock time is the one to report.
BENCHMARK(BM_PrefStoreFlush100Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareAtomicWrite100Keys(benchmark::State& state) {
  fs::path folder = MakeTempFolder();
  Log log;
  log.SetStderr(false);
  PrefStore store(folder / "source.txt", log);
  Fill(store, 0);
  const std::string bytes = PrefStore::Format(store.All());
  fs::path file = folder / "prefs.txt";
  for (auto _ : state) BareAtomicWrite(file, bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  fs::remove_all(folder);
}
BENCHMARK(BM_BareAtomicWrite100Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
