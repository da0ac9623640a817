#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace snack {

enum class LogLevel { Info, Warning, Error };

// The game's diagnostic log. Every line goes to stderr (unless turned off),
// to the log file once one is open, and to every registered sink. Lines look
// like "[warning] text"; a message holding line breaks is written as one
// prefixed line per piece so every line of the file still carries its level.
// Main thread only.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Starts the file afresh each run so it only holds this session (a new
  // file in place of the old, see FileWriter). Missing folders are created.
  // A file that is a symbolic link, not a regular file or has other names
  // (hard links) is never written: the log warns once and carries on
  // without a file, as it does when the file cannot be made.
  void OpenFile(const std::filesystem::path& file);
  void SetStderr(bool on);

  void Info(std::string_view msg);
  void Warning(std::string_view msg);
  void Error(std::string_view msg);
  void Write(LogLevel level, std::string_view msg);
  // Puts every line written so far into the file and on stderr (info lines
  // are buffered), so a process that ends without tearing down loses none.
  void Flush();

  // Sinks see the message exactly as given. Ids are never reused; removing
  // an unknown id does nothing.
  int AddSink(Sink s);
  void RemoveSink(int id);

  // The last lines written at minLevel or above, oldest first, newest last.
  // Only the last kRecentLimit messages of any level are kept.
  std::vector<std::pair<LogLevel, std::string>> Recent(LogLevel minLevel = LogLevel::Info) const;

  static constexpr std::size_t kRecentLimit = 200;
  static const char* LevelName(LogLevel level);

 private:
  void WriteLines(std::FILE* out, LogLevel level, std::string_view msg);
  bool HasSink(int id) const;

  bool stderrOn_ = true;
  std::FILE* file_ = nullptr;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSinkId_ = 1;
  std::deque<std::pair<LogLevel, std::string>> recent_;
};

}  // namespace snack
