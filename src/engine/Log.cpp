#include "engine/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/FileWriter.h"

namespace snack {

Log::Log() = default;

Log::~Log() {
  if (file_) std::fclose(file_);
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::OpenFile(const std::filesystem::path& file) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    Warning("cannot create the folder for log file " + file.string() + ": " + ec.message() +
            "; logging without a file");
    return;
  }
  // A fresh file each run, put in place of the last one (never emptied in
  // place), then written at its end: never through a link, never into a
  // file with other names, which may be the player's store.
  FileWriter writer;
  FileWriter::RemoveTemporaries(file, true);
  std::string problem = FileWriter::Refusal(file, FileWriter::Inspect(file), true);
  int fd = -1;
  if (problem.empty() && writer.Replace(file, "", &problem, FileWriter::Durability::Unsynced))
    fd = writer.OpenAppend(file, nullptr, &problem);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  if (!f) {
    if (fd >= 0) {
      problem = std::strerror(errno);
      ::close(fd);
    }
    Warning("not writing the log file: " + problem + "; logging without a file");
    return;
  }
  file_ = f;
}

void Log::SetStderr(bool on) { stderrOn_ = on; }

void Log::Flush() {
  if (file_) std::fflush(file_);
  std::fflush(stderr);
}

void Log::Info(std::string_view msg) { Write(LogLevel::Info, msg); }
void Log::Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
void Log::Error(std::string_view msg) { Write(LogLevel::Error, msg); }

void Log::WriteLines(std::FILE* out, LogLevel level, std::string_view msg) {
  const char* name = LevelName(level);
  std::size_t start = 0;
  while (true) {
    std::size_t end = msg.find('\n', start);
    // For "a\nb" the first pass prints "a" (start 0, end 1) and the second prints "b" from start
    // 2. A trailing break yields one last empty prefixed line, and so does an empty message.
    std::string_view piece = msg.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::fprintf(out, "[%s] %.*s\n", name, static_cast<int>(piece.size()), piece.data());
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A crash right after a warning or error must not lose the line that
  // explains it.
  if (level != LogLevel::Info) std::fflush(out);
}

void Log::Write(LogLevel level, std::string_view msg) {
  if (stderrOn_) WriteLines(stderr, level, msg);
  if (file_) WriteLines(file_, level, msg);

  // Stored before the sinks run, so a sink that calls Recent already finds this message.
  recent_.emplace_back(level, std::string(msg));
  if (recent_.size() > kRecentLimit) recent_.pop_front();

  // A sink may add or remove sinks while being called: work from a snapshot,
  // and skip a sink that an earlier one removed.
  auto sinks = sinks_;
  for (auto& [id, sink] : sinks) {
    if (HasSink(id)) sink(level, msg);
  }
}

int Log::AddSink(Sink s) {
  int id = nextSinkId_++;
  sinks_.emplace_back(id, std::move(s));
  return id;
}

bool Log::HasSink(int id) const {
  for (const auto& entry : sinks_)
    if (entry.first == id) return true;
  return false;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<std::pair<LogLevel, std::string>> Log::Recent(LogLevel minLevel) const {
  std::vector<std::pair<LogLevel, std::string>> out;
  // Relies on LogLevel being declared in rising severity.
  for (const auto& entry : recent_)
    if (entry.first >= minLevel) out.push_back(entry);
  return out;
}

}  // namespace snack
