#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Json.h"
#include "game/analytics/AnalyticsFile.h"

namespace snack {

class Engine;

// The game's two analytics services, both kept on this machine: a general
// one that records named events with parameters, and a game one that records
// advert events. Both write one line an event to analytics.jsonl in the data
// folder:
//   {"time": "2025-03-01T09:30:00.250Z", "service": "events", "event": "ad_impression", "params": {...}}
//   {"time": ..., "service": "game", "event": "ad", "params": {"adType": "INTER", ...}}
// They start only for a player who agreed to it on the start-up screen;
// until then, and for a player who said no, nothing is written at all.
class Analytics {
 public:
  // The services of `engine`, writing into its data folder.
  static Analytics& Of(Engine& engine);

  // Starts both services when `consent` is given; without it they stay off.
  void Start(bool consent);
  // The general service has finished starting.
  bool EventsStarted() const { return started_; }

  // General service.
  void LogEvent(const std::string& name, const Json& params);
  // Game service: an advert was shown.
  void NewAdEvent(const std::string& adType, const std::string& provider, const std::string& unitId, double revenue);

  // Empty when the engine has no data folder.
  std::filesystem::path File() const;

  // An event's time, UTC to the millisecond: "2025-03-01T09:30:00.250Z"
  // (and "1957-04-18T02:53:50.998Z" on a clock set before 1970).
  static std::string TimeText(std::chrono::system_clock::time_point when);

 private:
  void Write(const char* service, const std::string& event, Json params);

  Engine* engine_ = nullptr;
  std::unique_ptr<AnalyticsFile> file_;
  bool started_ = false;
  bool warned_ = false;  // a failed write was reported once this run
};

}  // namespace snack
