#include "game/analytics/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/Engine.h"

namespace snack {

std::string Analytics::TimeText(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  // Rounded down, not towards 1970: a moment before it is in the second
  // that began before it.
  const auto millis = floor<milliseconds>(when.time_since_epoch());
  const auto wholeSeconds = floor<seconds>(millis);
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>((millis - wholeSeconds).count()));
  return text;
}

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
  line.Set("time", TimeText(std::chrono::system_clock::now()));
  line.Set("service", service);
  line.Set("event", event);
  line.Set("params", std::move(params));
  std::string error;
  if (file_->Append(line, &error) || warned_) return;
  warned_ = true;
  engine_->log.Warning("analytics: " + error + " (further failures are not reported)");
}

}  // namespace snack
