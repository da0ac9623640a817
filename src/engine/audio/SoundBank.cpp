#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <numeric>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/Json.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/Synth.h"

namespace snack {

namespace {

struct Job {
  std::filesystem::path path;
  std::string name;
  SoundScore score;
  double cost = 0;
  PcmClip clip;
  std::string error;
};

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

bool SoundBank::Load(const std::filesystem::path& folder, std::string* error, int threads) {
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
  }

  // Longest first, so the two cores finish together instead of one waiting
  // on a piece of music started last.
  std::vector<size_t> order(jobs.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return jobs[a].cost > jobs[b].cost; });

  int workers = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  workers = std::min<int>(workers, static_cast<int>(jobs.size()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < order.size(); i = next++) Render(jobs[order[i]], synth);
  };
  std::vector<std::thread> pool;
  for (int w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  for (const Job& job : jobs)
    if (!job.error.empty()) return fail(job.error);
  std::map<std::string, PcmClip, std::less<>> clips;
  for (Job& job : jobs) clips.emplace(job.name, std::move(job.clip));
  clips_ = std::move(clips);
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
