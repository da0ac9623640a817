#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include "app/Recording.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/SoundBankCache.h"
#include "app/StateDigest.h"
#include "app/StopSignals.h"
#include "backends/headless/HeadlessBackend.h"
#ifdef __EMSCRIPTEN__
#include "backends/web/WebBackend.h"
#else
#include "backends/headless/ScreenshotWriter.h"
#include "backends/raster/PictureIndex.h"
#include "backends/raster/RasterCache.h"
#endif
#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/FileWriter.h"
#include "engine/Utf8.h"
#include "engine/audio/SoundBank.h"
#include "engine/i18n/LanguageChoice.h"
#include "game/GameTypes.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/frame/LanguageSetting.h"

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

// Large buffers (pictures read from the cache, sounds being made) come and
// go at start-up and with each new screen. Left to itself the allocator keeps
// what they freed for later, per thread, and the game's peak memory grows by
// tens of megabytes; with a fixed threshold they go back to the system at
// once, and the start-up threads share one arena.
void KeepMemoryLean() {
#ifndef __EMSCRIPTEN__
  // Above the size of the temporary surface SDL makes for each picture it
  // draws stretched, which is made anew every frame.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  mallopt(M_ARENA_MAX, 1);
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
    if (length <= limit)
      line += static_cast<char>(c);
    else
      *tooLong = true;
  }
  return length > 0 ? LineRead::Unfinished : LineRead::End;
}

std::string Shown(const std::string& line) {
  constexpr size_t kShown = 80;
  return "\"" + EscapeNonUtf8(line.substr(0, kShown)) + (line.size() > kShown ? "...\"" : "\"");
}

}  // namespace

const char* GameVersion() { return SNACK_VERSION; }

const char* const App::kReplayFolderPrefix = "snackshift-replay-";

void App::TempFolder::Remove() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
  path.clear();
}

App::App(CommandLine commandLine, PathSources sources, std::unique_ptr<Backend> backend)
    : commandLine_(std::move(commandLine)), sources_(std::move(sources)), backend_(std::move(backend)) {}

App::~App() = default;

bool App::Fail(const std::string& message, bool alreadyLogged, std::string* error) {
  if (error) *error = message;
  if (!alreadyLogged) {
    if (engine_)
      engine_->log.Error(message);
    else
      std::fprintf(stderr, "snackshift: %s\n", message.c_str());
  }
  if (errorBoxes_ && backend_) backend_->ShowError("Snack Shift cannot start.\n\n" + message);
  return false;
}

std::string App::FirstScene() const {
  if (recording_) return recording_->scene;
  if (!commandLine_.scene.empty()) return commandLine_.scene;
  if (engine_ && !engine_->BuildScenes().empty()) return engine_->BuildScenes().front();
  return "Game";
}

bool App::Start(std::string* error) {
  KeepMemoryLean();
  std::string why;
  if (!backend_) backend_ = MakeBackend(commandLine_, &why);
  if (!backend_) return Fail(why, false, error);
  if (!commandLine_.replay.empty() && !PrepareReplay(&why)) return Fail(why, false, error);
  if (replayFolder_.path.empty() && !ResolveDataDir(commandLine_, sources_, &dataDir_, &why))
    return Fail(why, false, error);
  if (!ResolveAssetsDir(commandLine_, sources_, &assetsDir_, &why)) return Fail(why, false, error);
#ifndef __EMSCRIPTEN__
  keepCaches_ = commandLine_.assetsDir.empty() && sources_.assetsEnv.empty();
#endif
  // The game's folders are the player's alone (0700); one named on the
  // command line is made so when missing and otherwise left as it is.
  const bool ownDataFolder = commandLine_.dataDir.empty() && replayFolder_.path.empty();
  if (!MakePrivateFolder(dataDir_, ownDataFolder, &why))
    return Fail("cannot create the data folder " + dataDir_.string() + ": " + why, false, error);
  const std::filesystem::path logFolder =
      replayFolder_.path.empty() ? ResolveLogFolder(commandLine_, sources_, dataDir_) : dataDir_;
  if (logFolder != dataDir_ && !MakePrivateFolder(logFolder, true, &why))
    return Fail("cannot create the folder for the log " + logFolder.string() + ": " + why, false, error);
  // One game at a time on a data folder; taken before anything in it is written.
  if (!dataLock_.Take(dataDir_, &why)) return Fail(why, false, error);
  seed_ = recording_ ? recording_->seed : commandLine_.seed ? *commandLine_.seed : ClockSeed();
  const bool noAds = recording_ ? recording_->noAds : commandLine_.noAds;
  if (recording_ && !PutReplayStore(&why)) return Fail(why, false, error);
  EngineConfig config;
  config.assetsDir = assetsDir_;
  config.dataDir = dataDir_;
  config.logFile = logFolder / "log.txt";
  config.localeDir = ResolveLocaleDir(sources_);
  config.seed = seed_;
  config.logToStderr = !commandLine_.quiet;
  config.logToFile = true;
#ifndef __EMSCRIPTEN__
  // Every picture is proven good the same way whichever backend draws it;
  // the index remembers those that were, so a start reads only new or
  // changed ones. (The browser's are the same files, proven by the desktop
  // build; the browser decodes them itself, and its scan reads their sizes.)
  PictureIndex pictures(PictureIndex::DefaultFile());
  config.readPicture = pictures.Reader();
#endif
  engine_ = std::make_unique<Engine>(config);
  engine_->log.Info("snackshift: assets " + assetsDir_.string() + ", data " + dataDir_.string() + ", log " +
                    config.logFile.string() + ", seed " + std::to_string(seed_));
  if (!dataLock_.Warning().empty()) engine_->log.Warning(dataLock_.Warning());
  if (!replayKept_.empty()) engine_->log.Info(replayKept_);
  // Before the window opens, so it opens the way asked; kept for later starts.
  if (commandLine_.fullscreen || commandLine_.window) engine_->settings.SetFullscreen(commandLine_.fullscreen);
  if (!engine_->StartupError().empty()) return Fail(engine_->StartupError(), true, error);
  StartLanguage();
#ifndef __EMSCRIPTEN__
  if (!pictures.Save())
    engine_->log.Warning("cannot write " + PictureIndex::DefaultFile().string() +
                         "; the next start reads every picture again");
#endif
  try {
    RegisterGameTypes(engine_->registry);
  } catch (const std::exception& e) {
    return Fail(std::string("cannot register the game's components: ") + e.what(), false, error);
  }
  InstallGameHooks(*engine_);
  RegisterDriverCommands(gameCommands_);
  if (std::string clash = Driver::Clash(gameCommands_); !clash.empty()) return Fail(clash, false, error);
  if (noAds) AdsManagerWrapper::TurnOff(*engine_);
  // The window first: the backend opens the display before the process has
  // a second thread (see SdlBackend::Open).
  if (!backend_->Open(*engine_, &why)) return Fail(why, false, error);
  // The recipes are read and checked now; the clips are read from their
  // cache or rendered in the background from here on, while the first screen
  // is drawn, and a sound is waited for only when it is first played. (The
  // browser build has no threads: there the whole bank is made here.)
  std::string soundError;
  std::shared_ptr<const SoundBank> sounds = ReadSounds(&soundError);
  if (!UseSounds(sounds, soundError, &why)) return Fail(why, false, error);
  if (!StartRecordOrReplay(&why)) return Fail(why, false, error);
  std::string scene = FirstScene();
  if (!engine_->LoadSceneNow(scene, &why)) return Fail(why, true, error);
  // A sound the first scene plays at once whose recipe cannot be rendered.
  if (!engine_->FatalError().empty()) return Fail(engine_->FatalError(), true, error);
  if (commandLine_.autoplay) autoplayer_ = std::make_unique<AutoPlayer>(*engine_);
  return true;
}

void App::StartLanguage() {
  Translations& words = engine_->translations;
  words.systemLanguage = ChooseLanguage(sources_.systemLanguages, GameLanguageCodes());
  std::string code = words.systemLanguage;
#ifdef __EMSCRIPTEN__
  std::string reason = "the browser's";
#else
  std::string reason = "the system's";
#endif
  if (!commandLine_.language.empty()) {
    code = commandLine_.language;
    reason = "--language";
  } else if (const GameLanguage* stored = StoredLanguage(engine_->prefs)) {
    code = stored->code;
    reason = "the player's choice";
  }
  engine_->log.Info("language: " + code + " (" + reason + ")");
  std::string why;
  if (engine_->config().localeDir.empty() && code != Translations::kEnglish)
    why =
        "no folder of language catalogues was found beside the game (<exe dir>/locale, "
        "<exe dir>/../share/locale; or set SNACKSHIFT_LOCALE)";
  else if (engine_->SetLanguage(code, &why))
    return;
  engine_->log.Warning("cannot show the game in " + code + ": " + why + "; it speaks English");
}

bool App::PrepareReplay(std::string* error) {
  recording_ = std::make_unique<Recording>();
  if (!Recording::Read(commandLine_.replay, GameVersion(), recording_.get(), error)) return false;
  if (commandLine_.replaySave) return ResolveDataDir(commandLine_, sources_, &dataDir_, error);
  // Without --replay-save nothing of the player's is touched: the replay's
  // store, log and analytics live in a folder of their own, named after this
  // process so a later replay knows whose it was.
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  RemoveGoneReplayFolders(temp);
  std::string pattern = (temp / (kReplayFolderPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    *error = "cannot make a folder for the replay in " + temp.string();
    return false;
  }
  replayFolder_.path = pattern;
  dataDir_ = replayFolder_.path;
  return true;
}

bool App::PutReplayStore(std::string* error) {
  // The replay starts from the store the recording started from, put in
  // place as a save puts it; with --replay-save the player's store is kept
  // beside it first, under a name no earlier replay took.
  const std::filesystem::path prefs = dataDir_ / "prefs.txt";
  FileWriter writer;
  const FileWriter::Entry entry = FileWriter::Inspect(prefs);
  std::string problem;
  if (entry.kind == FileWriter::Entry::Kind::Regular) {
    std::filesystem::path kept;
    if (!writer.KeepAside(prefs, dataDir_ / "prefs.txt.before-replay", &kept, &problem)) {
      *error = "cannot keep " + prefs.string() + " aside before the replay: " + problem;
      return false;
    }
    replayKept_ = "replay: the store as it was is kept in " + kept.string();
  }
  if (!writer.Replace(prefs, PrefStore::Format(recording_->store), &problem)) {
    *error = "cannot write the replay's store: " + problem;
    return false;
  }
  return true;
}

void App::RemoveGoneReplayFolders(const std::filesystem::path& temp) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(temp, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kReplayFolderPrefix)) continue;
    // "snackshift-replay-<pid>-XXXXXX": a folder of this user's, not a link,
    // whose process has ended and which no game holds, holding only files.
    const std::string rest = name.substr(std::string_view(kReplayFolderPrefix).size());
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || rest.size() - dash - 1 != 6 ||
        rest.find_first_not_of("0123456789") != dash)
      continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    if (pid <= 0 || !FileWriter::ProcessGone(static_cast<pid_t>(pid)) || DataFolderLock::HeldByAnother(it->path()))
      continue;
    std::vector<std::filesystem::path> files;
    bool onlyFiles = true;
    std::error_code listError;
    for (auto inner = std::filesystem::directory_iterator(it->path(), listError);
         !listError && inner != std::filesystem::directory_iterator(); inner.increment(listError)) {
      std::error_code typeError;
      auto type = inner->symlink_status(typeError).type();
      if (typeError || (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::symlink))
        onlyFiles = false;
      files.push_back(inner->path());
    }
    if (listError || !onlyFiles) continue;
    // unlink takes a link itself, never what it points at.
    for (const auto& file : files) ::unlink(file.c_str());
    ::rmdir(it->path().c_str());
  }
}

bool App::StartRecordOrReplay(std::string* error) {
  if (recording_) {
    replayer_ = std::make_unique<RunReplayer>(*engine_, commandLine_.replay, *recording_);
    if (!replayer_->Open(error)) return false;
    engine_->log.Info("replay: " + commandLine_.replay.string() + ", " + std::to_string(recording_->frames) +
                      " frames" + (commandLine_.replaySave ? ", the store is saved to " + dataDir_.string() : ""));
    return true;
  }
  if (commandLine_.record.empty()) return true;
  if (IsDataFolderFile(commandLine_.record)) {
    *error = "cannot write the recording " + commandLine_.record.string() +
             ": that is one of the game's own files in its data folder";
    return false;
  }
  Recording header;
  header.version = GameVersion();
  header.seed = seed_;
  header.scene = FirstScene();
  header.noAds = commandLine_.noAds;
  header.backend = commandLine_.headless ? "headless" : "window";
  for (const auto& [key, value] : engine_->prefs.All()) header.store.emplace_back(key, value);
  recorder_ = std::make_unique<RunRecorder>(*engine_);
  if (!recorder_->Start(commandLine_.record, header, error)) return false;
  engine_->log.Info("recording this run to " + commandLine_.record.string());
  return true;
}

bool App::IsDataFolderFile(const std::filesystem::path& file) const {
  struct stat folder {};
  struct stat data {};
  std::filesystem::path parent = file.parent_path();
  if (parent.empty()) parent = ".";
  if (::stat(parent.c_str(), &folder) != 0 || ::stat(dataDir_.c_str(), &data) != 0) return false;
  if (folder.st_dev != data.st_dev || folder.st_ino != data.st_ino) return false;
  const std::string name = file.filename().string();
  for (const char* own : {"prefs.txt", "log.txt", "analytics.jsonl", DataFolderLock::kFileName})
    if (name == own || name.starts_with(std::string(own) + ".")) return true;
  return false;
}

std::shared_ptr<const SoundBank> App::ReadSounds(std::string* error) const {
  std::filesystem::path folder = assetsDir_ / "audio";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return nullptr;
  // Rendered sounds are kept on disk so later starts skip the rendering,
  // headless ones too: a tool's screenshot or a scripted session would
  // otherwise spend most of its start synthesising sounds nobody hears.
  return SoundBankCache::Get(folder, error, SoundBankCache::DefaultDiskCache());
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
    ClipAsset& clip = engine_->assets.AddClip(name);
    clip.loop = sounds_->Loops(name);
    clip.make = [bank = sounds_.get(), engine = engine_.get()](ClipAsset& made) {
      // Music is held only while it plays: the mixer holds what it plays.
      if (bank->Lends(made.name) && engine->audio() && engine->audio()->PlaysLentClips()) {
        std::optional<double> seconds = bank->Seconds(made.name);
        if (!seconds) return engine->Fail(bank->Problem());
        made.seconds = *seconds;
        made.hold = [bank, name = made.name] { return bank->Hold(name); };
        return;
      }
      const PcmClip* pcm = bank->Find(made.name);
      if (!pcm) return engine->Fail(bank->Problem());
      made.seconds = pcm->Seconds();
      made.pcm = pcm;
    };
  }
  return true;
}

void App::StepFrame() {
  // The wait for the frame comes first, so input that ends an idle wait is
  // in the frame it woke. A closed window ends the run like the quit
  // command: the loop stops after this frame and Shutdown saves.
  Ticks delta = backend_->NextFrameDelta();
  if (!backend_->PollEvents(*engine_)) {
    windowClosed_ = true;
    engine_->Quit();
  }
  // The autoplayer's taps join the player's input (the player's first one
  // stops it).
  if (autoplayer_) autoplayer_->BeforeFrame();
  engine_->Frame(delta);
  // A recipe that cannot be rendered stops the game once the background
  // thread finds it, like a broken scene, whether or not it was played yet.
  if (sounds_) {
    if (std::string problem = sounds_->Problem(); !problem.empty()) engine_->Fail(problem);
  }
  backend_->Present(*engine_);
  if (keepCaches_ && !cacheKeeper_.Started()) StartCacheKeeper();
  if (std::optional<std::string> report = cacheKeeper_.TakeReport()) engine_->log.Info(*report);
}

void App::StartCacheKeeper() {
#ifndef __EMSCRIPTEN__
  CacheKeeper::Work work;
  work.artFolder = RasterCache::DefaultFolder();
  for (const SpriteAsset* sprite : engine_->assets.Sprites()) {
    if (sprite->contentHash)
      work.artHashes.push_back(sprite->contentHash);
    else
      work.pictures.push_back(sprite->file);
  }
  work.artFilesKept = {PictureIndex::DefaultFile().filename().string()};
  std::string warning;
  work.artCapBytes = CacheKeeper::ArtCapBytes(std::getenv("SNACKSHIFT_ART_CACHE_MB"), &warning);
  if (!warning.empty()) engine_->log.Warning(warning);
  if (sounds_) {
    work.soundFolder = SoundBankCache::DefaultDiskCache();
    work.soundFiles = sounds_->CacheFileNames();
  }
  cacheKeeper_.Start(std::move(work));
#endif
}

bool App::WriteScreenshot(const std::filesystem::path& file, std::string* error) {
#ifdef __EMSCRIPTEN__
  // The page paints the shot with its own painter.
  auto* web = dynamic_cast<WebBackend*>(backend_.get());
  if (!web) {
    if (error) *error = "screenshots need the web backend in the browser";
    return false;
  }
  return web->WriteScreenshot(engine_->BuildDrawList(), file, error);
#else
  if (!screenshots_) screenshots_ = std::make_unique<ScreenshotWriter>(engine_->log);
  return screenshots_->Write(engine_->BuildDrawList(), file, error);
#endif
}

bool App::StopRequested() { return StopSignals::Raised(); }

Driver& App::driver() {
  if (!driver_) driver_ = std::make_unique<Driver>(*this, gameCommands_);
  return *driver_;
}

bool App::Shutdown() {
  bool saved = engine_->prefs.Flush();
  bool recorded = !recorder_ || recorder_->Finish();
  return saved && recorded;
}

void App::PrepareQuickExit() {
  if (backend_) backend_->StopWriting();
  if (sounds_) sounds_->StopWriting();
  if (engine_) engine_->log.Flush();
  replayFolder_.Remove();
}

int App::FatalStop() {
  if (errorBoxes_ && !engine_->FatalError().empty())
    backend_->ShowError("Snack Shift stopped on an error.\n\n" + engine_->FatalError());
  if (recorder_)
    engine_->log.Error("this run was recorded to " + recorder_->File().string() +
                       "; replay it with: snackshift --replay " + recorder_->File().string());
  Shutdown();
  return 1;
}

int App::FinishReplay(bool stoppedBySignal) {
  const uint64_t ran = engine_->time.FrameCount();
  const std::string file = commandLine_.replay.string();
  std::string line = "replay " + file + ": ";
  int status = 0;
  if (std::optional<uint64_t> first = replayer_->FirstDifference()) {
    line += "the game came out differently: the digest first differs after frame " + std::to_string(*first);
    line += replayer_->LastAgreement() ? " (it agreed after frame " + std::to_string(replayer_->LastAgreement()) + ")"
                                       : std::string(" (no earlier digest agreed)");
    status = 3;
  } else if (ran < recording_->frames) {
    line += "stopped after frame " + std::to_string(ran) + " of " + std::to_string(recording_->frames);
    if (!stoppedBySignal && !windowClosed_ && engine_->QuitRequested()) {
      line += ": the game quit there, and in the recording it went on";
      status = 3;
    }
  }
  if (std::string problem = replayer_->ReadProblem(); !problem.empty()) {
    line += "the recording changed while it was replayed (" + problem + ")";
    status = 1;
  }
  const std::string digest = DigestText(StateDigest(*engine_));
  if (status == 0 && ran >= recording_->frames)
    line += std::to_string(ran) + " frames, final digest " + digest + ", as recorded";
  else
    line += "; final digest " + digest + ", recorded " + DigestText(recording_->finalDigest);
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
  if (status == 3)
    engine_->log.Error(line);
  else
    engine_->log.Info(line);
  return status;
}

int App::Run(std::istream& in, std::ostream& out) { return commandLine_.drive ? RunDriver(in, out) : RunLoop(); }

int App::RunLoop() {
  std::optional<int> limit = commandLine_.frames;
  if (!limit && !commandLine_.screenshot.empty() && !replayer_) limit = CommandLine::kDefaultScreenshotFrames;
  for (int frame = 0; !limit || frame < *limit; ++frame) {
    if (StopSignals::Raised() || engine_->QuitRequested()) break;
    if (replayer_ && replayer_->Done()) break;
    if (autoplayer_ && commandLine_.headless && (autoplayer_->CampaignDone() || autoplayer_->GaveUp())) break;
    StepFrame();
    if (!engine_->FatalError().empty()) return FatalStop();
  }
  if (autoplayer_ && commandLine_.headless && autoplayer_->GaveUp()) {
    engine_->log.Error("autoplay: " + autoplayer_->GaveUpReason());
    return FatalStop();
  }
  const bool stoppedBySignal = StopSignals::Raised();
  if (!commandLine_.screenshot.empty()) {
    std::string why;
    if (!WriteScreenshot(commandLine_.screenshot, &why)) {
      engine_->log.Error(why);
      Shutdown();
      return 1;
    }
    engine_->log.Info("screenshot written to " + commandLine_.screenshot.string());
  }
  const int replayStatus = replayer_ ? FinishReplay(stoppedBySignal) : 0;
  if (!Shutdown()) return 1;
  return replayStatus;
}

int App::RunDriver(std::istream& in, std::ostream& out) {
  Driver& d = driver();
  std::string line;
  bool tooLong = false;
  while (!StopSignals::Raised()) {
    LineRead read = ReadLine(in, line, Driver::kMaxLineBytes, &tooLong);
    if (read == LineRead::End) break;
    if (read == LineRead::Unfinished) {
      engine_->log.Warning(std::string("driver: ") + (StopSignals::Raised() ? "a stop signal" : "the end of input") +
                           " came in the middle of a command; not running the unfinished line " + Shown(line));
      break;
    }
    Json answer;
    if (tooLong) {
      answer = Json::MakeObject();
      answer.Set("ok", false);
      answer.Set("error",
                 "the line is longer than " + std::to_string(Driver::kMaxLineBytes) + " bytes and was skipped");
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
    if (!engine_->FatalError().empty()) return FatalStop();
    if (d.QuitRequested() || engine_->QuitRequested()) break;
  }
  return Shutdown() ? 0 : 1;
}

}  // namespace snack
