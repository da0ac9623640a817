#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "support/DriverAnswers.h"
#include "support/TestEngine.h"

namespace snack::test {

// The command line of `--headless --drive --quiet` on these folders, with a
// fixed seed so that every run deals the same customers.
inline CommandLine HeadlessLine(const std::filesystem::path& assets, const std::filesystem::path& data,
                                const std::string& scene = std::string()) {
  CommandLine cl;
  cl.headless = true;
  cl.drive = true;
  cl.quiet = true;
  cl.assetsDir = assets;
  cl.dataDir = data;
  cl.seed = 7;
  cl.scene = scene;
  return cl;
}

// Where the program finds its language catalogues when a test gives them:
// the build's (build/locale). Without them a test game speaks English only.
inline PathSources WithCatalogues(PathSources sources = {}) {
  sources.localeEnv = (std::filesystem::path(SNACK_TEST_BINARY_DIR) / "locale").string();
  return sources;
}

// The real game from the source assets, started the way the program starts
// it with `--headless --drive --quiet --scene Game` on a private data folder
// (or at the start-up screen, with `scene` empty; `noAds` adds --no-ads), and
// played through the driver's command lines as a tool would. It speaks
// English unless a `language` is given (--language, with the build's catalogues).
class RealGame {
 public:
  // A `backend` given runs the game instead of the headless one.
  explicit RealGame(uint64_t seed, const std::string& scene = "Game", bool noAds = false,
                    std::unique_ptr<Backend> backend = nullptr, const std::string& language = std::string()) {
    CommandLine cl = HeadlessLine(SNACK_SOURCE_ASSETS, data_.path(), scene);
    cl.seed = seed;
    cl.noAds = noAds;
    cl.language = language;
    app_ = std::make_unique<App>(cl, language.empty() ? PathSources{} : WithCatalogues(), std::move(backend));
    started_ = app_->Start(&startError_);
  }

  // False, with the start's message, when the game did not start; nothing
  // else may be asked of it then.
  bool Started() const { return started_; }
  const std::string& StartError() const { return startError_; }

  // The driver's answer to one command line, whatever it says.
  Json Execute(const std::string& line) { return app_->driver().Execute(line); }
  // The same for a line that must be carried out: an answer that is not ok
  // fails the test with the line and the answer.
  Json Run(const std::string& line) {
    Json answer = Execute(line);
    EXPECT_TRUE(IsOk(answer)) << line << " -> " << answer.Dump();
    return answer;
  }

  // The path of the control the keyboard focus is on, empty while it is not shown.
  std::string Focus() {
    const Json state = Run("state");
    const Json* focus = state.Find("focus");
    return focus && focus->IsString() ? focus->AsString() : std::string();
  }

  // Whether the advert of `format` ("Banner", "Rewarded", ...) is on screen,
  // as the driver's `state` says.
  bool ShowsAdvert(const std::string& format) {
    const Json state = Run("state");
    const Json* ads = state.Find("ads");
    const Json* showing = ads ? ads->Find("showing") : nullptr;
    if (!showing || !showing->IsArray()) return false;
    for (const Json& f : showing->AsArray())
      if (f.IsString() && f.AsString() == format) return true;
    return false;
  }

  // From a fresh start with the house adverts on to the main menu, as a
  // player gets there: the terms answered yes, the start-up's app-open
  // advert closed, then the loading cover's interstitial once its 5 s
  // countdown is over.
  void ToTheMainMenuPastTheAdverts() {
    Run("tap Canvas/TermsPanel/Panel/Yes");
    for (const auto& [format, wait] : {std::pair{"AppOpen", 15.1}, std::pair{"Interstitial", 4.1 + 5.1}}) {
      Run("advance " + std::to_string(wait));
      EXPECT_TRUE(ShowsAdvert(format)) << format;
      const Json tap = Run(std::string("tap HouseAdverts/") + format + "/Close");
      EXPECT_TRUE(tap.Find("reached") && tap.Find("reached")->AsBool()) << tap.Dump();
      Run("frames 2");
      EXPECT_FALSE(ShowsAdvert(format)) << format;
    }
  }

  App& app() { return *app_; }
  const std::filesystem::path& dataDir() const { return data_.path(); }
  Engine& engine() { return app_->engine(); }

 private:
  TempDir data_;
  std::unique_ptr<App> app_;
  bool started_ = false;
  std::string startError_;
};

}  // namespace snack::test
