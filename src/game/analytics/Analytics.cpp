/*
 * Turns game and advert events into JSON lines and hands them to one AnalyticsFile per engine.
 * Of() sets up the engine pointer and the file on first use, Start() decides whether anything is
 * recorded, and LogEvent and NewAdEvent both end in Write, which drops the event while recording
 * is off. Events that come before Start are therefore lost, not kept for later.
 */
#include "game/analytics/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/Engine.h"

namespace snack {

namespace {

// UTC, to the millisecond: "2025-03-01T09:30:00.250Z".
std::string Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  // tm counts years from 1900 and months from 0, so 125 and 2 print as 2025-03.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

Analytics& Analytics::Of(Engine& engine) {
  Analytics& a = engine.Local<Analytics>();
  // A null engine_ marks an instance not yet set up. Without a data folder file_ stays null, and
  // Start then cannot turn recording on.
  if (!a.engine_) {
    a.engine_ = &engine;
    if (!engine.config().dataDir.empty())
      a.file_ = std::make_unique<AnalyticsFile>(engine.config().dataDir / "analytics.jsonl");
  }
  return a;
}

std::filesystem::path Analytics::File() const { return file_ ? file_->File() : std::filesystem::path(); }

void Analytics::Start(bool consent) {
  started_ = consent && file_;
  if (engine_)
    engine_->log.Info(started_ ? "analytics: recording to " + file_->File().string()
                               : std::string("analytics: off, nothing is recorded"));
}

void Analytics::LogEvent(const std::string& name, const Json& params) { Write("events", name, params); }

void Analytics::NewAdEvent(const std::string& adType, const std::string& provider, const std::string& unitId,
                           double revenue) {
  Json params = Json::MakeObject();
  params.Set("adType", adType);
  params.Set("provider", provider);
  params.Set("unitId", unitId);
  params.Set("revenue", revenue);
  Write("game", "ad", std::move(params));
}

void Analytics::Write(const char* service, const std::string& event, Json params) {
  if (!started_ || !file_) return;
  Json line = Json::MakeObject();
  line.Set("time", Now());
  line.Set("service", service);
  line.Set("event", event);
  line.Set("params", std::move(params));
  std::string error;
  // Only the first failure is logged. engine_ needs no check here: file_ is set only in Of, after
  // engine_.
  if (file_->Append(line, &error) || warned_) return;
  warned_ = true;
  engine_->log.Warning("analytics: " + error + " (further failures are not reported)");
}

}  // namespace snack
