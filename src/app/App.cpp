#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <istream>
#include <ostream>
#include <thread>

#include <unistd.h>

#include "app/SoundBankCache.h"
#include "app/StopSignals.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/ScreenshotWriter.h"
#include "backends/raster/PictureCheck.h"
#include "engine/Engine.h"
#include "engine/Utf8.h"
#include "engine/audio/SoundBank.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManagerWrapper.h"

#ifdef SNACK_HAVE_SDL
#include "backends/sdl/SdlBackend.h"
#endif

namespace snack {

namespace {

std::unique_ptr<Backend> MakeBackend(const CommandLine& cl, std::string* error) {
  if (cl.headless) return std::make_unique<HeadlessBackend>();
#ifdef SNACK_HAVE_SDL
  (void)error;
  SdlOptions options;
  options.renderer = cl.renderer;
  return std::make_unique<SdlBackend>(options);
#else
  *error = "desktop window not built: this build has no SDL2 backend (run with --headless)";
  return nullptr;
#endif
}

uint64_t ClockSeed() {
  auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return now ^ (static_cast<uint64_t>(::getpid()) << 32);
}

enum class LineRead { Whole, Unfinished, End };

// Reads one line, keeping at most `limit` bytes of it; the rest of an
// overlong line is skipped so the next command starts fresh. Bytes that the
// end of input or a stop signal cut off before a line end are Unfinished: a
// command typed half way is not the command.
LineRead ReadLine(std::istream& in, std::string& line, size_t limit, bool* tooLong) {
  line.clear();
  *tooLong = false;
  size_t length = 0;
  int c = 0;
  while ((c = in.get()) != std::char_traits<char>::eof()) {
    if (c == '\n') return LineRead::Whole;
    ++length;
    if (length <= limit) line += static_cast<char>(c);
    else *tooLong = true;
  }
  return length > 0 ? LineRead::Unfinished : LineRead::End;
}

std::string Shown(const std::string& line) {
  constexpr size_t kShown = 80;
  return "\"" + EscapeNonUtf8(line.substr(0, kShown)) + (line.size() > kShown ? "...\"" : "\"");
}

}  // namespace

App::App(CommandLine commandLine, PathSources sources, std::unique_ptr<Backend> backend)
    : commandLine_(std::move(commandLine)), sources_(std::move(sources)), backend_(std::move(backend)) {}

App::~App() = default;

bool App::Fail(const std::string& message, bool alreadyLogged, std::string* error) {
  if (error) *error = message;
  if (alreadyLogged) return false;
  if (engine_) engine_->log.Error(message);
  else std::fprintf(stderr, "snackshift: %s\n", message.c_str());
  return false;
}

std::string App::FirstScene() const {
  if (!commandLine_.scene.empty()) return commandLine_.scene;
  if (engine_ && !engine_->BuildScenes().empty()) return engine_->BuildScenes().front();
  return "Game";
}

bool App::Start(std::string* error) {
  std::string why;
  if (!backend_) backend_ = MakeBackend(commandLine_, &why);
  if (!backend_) return Fail(why, false, error);
  if (!ResolveDataDir(commandLine_, sources_, &dataDir_, &why)) return Fail(why, false, error);
  if (!ResolveAssetsDir(commandLine_, sources_, &assetsDir_, &why)) return Fail(why, false, error);
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec || !std::filesystem::is_directory(dataDir_))
    return Fail("cannot create the data folder " + dataDir_.string() + ": " +
                    (ec ? ec.message() : std::string("a file of that name is in the way")),
                false, error);
  if (!dataLock_.Take(dataDir_, &why)) return Fail(why, false, error);
  seed_ = commandLine_.seed ? *commandLine_.seed : ClockSeed();

  EngineConfig config;
  config.assetsDir = assetsDir_;
  config.dataDir = dataDir_;
  config.seed = seed_;
  config.logToStderr = !commandLine_.quiet;
  config.logToFile = true;
  engine_ = std::make_unique<Engine>(config);
  engine_->log.Info("snackshift: assets " + assetsDir_.string() + ", data " + dataDir_.string() + ", seed " +
                    std::to_string(seed_));
  if (!dataLock_.Warning().empty()) engine_->log.Warning(dataLock_.Warning());
  if (!engine_->StartupError().empty()) return Fail(engine_->StartupError(), true, error);
  // Every picture is checked the same way whichever backend draws it.
  if (!CheckPictures(engine_->assets, &why)) return Fail(why, false, error);
  try {
    RegisterGameTypes(engine_->registry);
  } catch (const std::exception& e) {
    return Fail(std::string("cannot register the game's components: ") + e.what(), false, error);
  }
  RegisterDriverCommands(gameCommands_);
  if (std::string clash = Driver::Clash(gameCommands_); !clash.empty()) return Fail(clash, false, error);
  if (commandLine_.noAds) AdsManagerWrapper::TurnOff(*engine_);
  // The sounds are read (or rendered) while the backend opens its window:
  // the two take about as long, and neither needs the other.
  std::string soundError;
  std::shared_ptr<const SoundBank> sounds;
  std::thread soundLoader([&] { sounds = ReadSounds(&soundError); });
  bool opened = backend_->Open(*engine_, &why);
  soundLoader.join();
  if (!opened) return Fail(why, false, error);
  if (!UseSounds(sounds, soundError, &why)) return Fail(why, false, error);
  std::string scene = FirstScene();
  if (!engine_->LoadSceneNow(scene, &why)) return Fail(why, true, error);
  return true;
}

std::shared_ptr<const SoundBank> App::ReadSounds(std::string* error) const {
  std::filesystem::path folder = assetsDir_ / "audio";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return nullptr;
  // The desktop game keeps rendered sounds on disk so later starts skip the
  // rendering; headless runs (tests, tools) leave the user's cache alone.
  std::filesystem::path diskCache = commandLine_.headless ? std::filesystem::path() : SoundBankCache::DefaultDiskCache();
  return SoundBankCache::Get(folder, error, diskCache);
}

bool App::UseSounds(std::shared_ptr<const SoundBank> bank, const std::string& readError, std::string* error) {
  std::filesystem::path folder = assetsDir_ / "audio";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    engine_->log.Warning("no sounds: " + folder.string() + " is not a folder");
    return true;
  }
  if (!bank) {
    if (error) *error = readError;
    return false;
  }
  sounds_ = std::move(bank);
  for (const std::string& name : sounds_->Names()) {
    const PcmClip* pcm = sounds_->Find(name);
    ClipAsset& clip = engine_->assets.AddClip(name);
    clip.seconds = pcm->Seconds();
    clip.loop = pcm->loop;
    clip.pcm = pcm;
  }
  return true;
}

void App::StepFrame() {
  // A closed window ends the run like the quit command: the loop stops
  // after this frame and Shutdown saves.
  if (!backend_->PollEvents(*engine_)) engine_->Quit();
  engine_->Frame(backend_->NextFrameDelta());
  backend_->Present(*engine_);
}

bool App::WriteScreenshot(const std::filesystem::path& file, std::string* error) {
  if (!screenshots_) screenshots_ = std::make_unique<ScreenshotWriter>(engine_->log);
  return screenshots_->Write(engine_->BuildDrawList(), file, error);
}

bool App::StopRequested() { return StopSignals::Raised(); }

Driver& App::driver() {
  if (!driver_) driver_ = std::make_unique<Driver>(*this, gameCommands_);
  return *driver_;
}

bool App::Shutdown() { return engine_->prefs.Flush(); }

int App::Run(std::istream& in, std::ostream& out) {
  return commandLine_.drive ? RunDriver(in, out) : RunLoop();
}

int App::RunLoop() {
  std::optional<int> limit = commandLine_.frames;
  if (!limit && !commandLine_.screenshot.empty()) limit = CommandLine::kDefaultScreenshotFrames;
  for (int frame = 0; !limit || frame < *limit; ++frame) {
    if (StopSignals::Raised() || engine_->QuitRequested()) break;
    StepFrame();
    if (!engine_->FatalError().empty()) {
      Shutdown();
      return 1;
    }
  }
  if (!commandLine_.screenshot.empty()) {
    std::string why;
    if (!WriteScreenshot(commandLine_.screenshot, &why)) {
      engine_->log.Error(why);
      Shutdown();
      return 1;
    }
    engine_->log.Info("screenshot written to " + commandLine_.screenshot.string());
  }
  return Shutdown() ? 0 : 1;
}

int App::RunDriver(std::istream& in, std::ostream& out) {
  Driver& d = driver();
  std::string line;
  bool tooLong = false;
  while (!StopSignals::Raised()) {
    LineRead read = ReadLine(in, line, Driver::kMaxLineBytes, &tooLong);
    if (read == LineRead::End) break;
    if (read == LineRead::Unfinished) {
      engine_->log.Warning(std::string("driver: ") +
                           (StopSignals::Raised() ? "a stop signal" : "the end of input") +
                           " came in the middle of a command; not running the unfinished line " + Shown(line));
      break;
    }
    Json answer;
    if (tooLong) {
      answer = Json::MakeObject();
      answer.Set("ok", false);
      answer.Set("error", "the line is longer than " + std::to_string(Driver::kMaxLineBytes) +
                              " bytes and was skipped");
    } else {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      answer = d.Execute(line);
    }
    out << answer.Dump() << '\n';
    out.flush();
    if (!out) {
      engine_->log.Warning("driver: the answers can no longer be written; stopping");
      break;
    }
    if (!engine_->FatalError().empty()) {
      Shutdown();
      return 1;
    }
    if (d.QuitRequested() || engine_->QuitRequested()) break;
  }
  return Shutdown() ? 0 : 1;
}

}  // namespace snack
