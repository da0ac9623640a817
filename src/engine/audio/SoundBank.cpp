#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <fstream>
#include <numeric>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/FileWriter.h"
#include "engine/Json.h"
#include "engine/UsableCores.h"
#include "engine/UserFolders.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/Synth.h"

namespace snack {

namespace {

struct Job {
  std::filesystem::path path;
  std::string name;
  std::string text;  // the recipe as written, for the cache key
  SoundScore score;
  double cost = 0;
  PcmClip clip;
  bool cached = false;
  std::string error;
};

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
    h ^= h >> 32;
  }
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
constexpr char kCacheMagic[8] = {'S', 'N', 'K', 'P', 'C', 'M', '2', '\0'};

std::filesystem::path CacheFile(const std::filesystem::path& folder, const Job& job) {
  uint64_t key = Fnv1a(job.text.data(), job.text.size());
  key = Fnv1a(SoundBank::kSynthVersion, std::char_traits<char>::length(SoundBank::kSynthVersion), key);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  return folder / (job.name + "-" + hex + ".pcm");
}

bool ReadCached(const std::filesystem::path& file, const std::string& name, PcmClip& clip) {
  std::ifstream in(file, std::ios::binary);
  CacheHeader h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
  if (std::memcmp(h.magic, kCacheMagic, sizeof kCacheMagic) != 0 || h.sampleCount < 0 ||
      h.sampleCount > (int64_t{1} << 28) || h.channels < 1 || h.channels > 2 || h.sampleRate <= 0)
    return false;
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

void WriteCached(const std::filesystem::path& file, const PcmClip& clip) {
  std::error_code ec;
  if (!MakePrivateFolder(file.parent_path(), false, nullptr)) return;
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
  if (!FileWriter().Begin(file, out, nullptr, FileWriter::Durability::Unsynced)) return;
  out.Write(std::string_view(reinterpret_cast<const char*>(&h), sizeof h));
  out.Write(std::string_view(reinterpret_cast<const char*>(clip.samples.data()), clip.samples.size() * 2));
  out.Commit(nullptr);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

// Reads and checks one recipe; rendering comes later, on the workers.
std::string Prepare(Job& job) {
  std::string file = job.path.string();
  auto text = ReadFile(job.path);
  if (!text) return file + ": cannot read the file";
  job.text = *text;
  try {
    job.score = RecipeReader::Read(ParseJson(*text));
  } catch (const JsonError& e) {
    return file + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.what();
  } catch (const RecipeError& e) {
    return file + ": " + e.what();
  }
  return {};
}

void Render(Job& job, const Synth& synth) {
  try {
    job.clip = synth.Render(job.score, job.name);
  } catch (const RecipeError& e) {
    job.error = job.path.string() + ": " + e.what();
  } catch (const std::exception& e) {
    job.error = job.path.string() + ": cannot render: " + e.what();
  }
}

}  // namespace

bool SoundBank::Load(const std::filesystem::path& folder, std::string* error, int threads,
                     const std::filesystem::path& cacheFolder) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    return fail(folder.string() + ": no such sound folder");

  std::vector<Job> jobs;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    Job job;
    job.path = entry.path();
    job.name = entry.path().stem().string();
    jobs.push_back(std::move(job));
  }
  if (ec) return fail(folder.string() + ": cannot list the folder: " + ec.message());
  if (jobs.empty()) return fail(folder.string() + ": no sound recipes (*.json) in the folder");
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.path < b.path; });

  Synth synth;
  for (Job& job : jobs) {
    std::string problem = Prepare(job);
    if (!problem.empty()) return fail(problem);
    job.cost = synth.Cost(job.score);
    if (!cacheFolder.empty()) job.cached = ReadCached(CacheFile(cacheFolder, job), job.name, job.clip);
    if (job.cached) job.cost = 0;
  }

  // Longest first, so the two cores finish together instead of one waiting
  // on a piece of music started last.
  std::vector<size_t> order(jobs.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return jobs[a].cost > jobs[b].cost; });

  int workers = threads > 0 ? threads : UsableCores();
  workers = std::min<int>(workers, static_cast<int>(jobs.size()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < order.size(); i = next++)
      if (!jobs[order[i]].cached) Render(jobs[order[i]], synth);
  };
  std::vector<std::thread> pool;
  for (int w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  for (const Job& job : jobs)
    if (!job.error.empty()) return fail(job.error);
  if (!cacheFolder.empty())
    for (const Job& job : jobs)
      if (!job.cached) WriteCached(CacheFile(cacheFolder, job), job.clip);
  std::map<std::string, PcmClip, std::less<>> clips;
  std::vector<std::string> cacheFiles;
  for (Job& job : jobs) {
    clips.emplace(job.name, std::move(job.clip));
    cacheFiles.push_back(CacheFile({}, job).filename().string());
  }
  clips_ = std::move(clips);
  cacheFiles_ = std::move(cacheFiles);
  return true;
}

const PcmClip* SoundBank::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace snack
