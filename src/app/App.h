#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "app/AppPaths.h"
#include "app/CacheKeeper.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/Driver.h"
#include "engine/Backend.h"

namespace snack {

class AutoPlayer;
class Engine;
class RunRecorder;
class RunReplayer;
class ScreenshotWriter;
class SoundBank;
struct Recording;

// The build's version, as recordings carry it.
const char* GameVersion();

// The whole program after the command line is read: start-up, the main
// loop, the driver's command loop and an orderly exit. main() is a thin shell
// over it, and tests build Apps of their own to play the real game through
// the driver.
class App : public DriverHost {
 public:
  // A replay's own data folder is "<temp>/snackshift-replay-<pid>-XXXXXX".
  static const char* const kReplayFolderPrefix;

  // A `backend` given here runs the game instead of the one the command
  // line picks (tests).
  explicit App(CommandLine commandLine, PathSources sources = PathSources::FromProcess(),
               std::unique_ptr<Backend> backend = nullptr);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Picks the backend, finds the assets and the data folder (and takes it:
  // a second copy of the game on the same folder is refused), builds the
  // engine with the game's types, driver commands and sounds and loads the
  // first scene. False
  // with the message (also in the log) when the game cannot start: the
  // program then exits with status 1.
  bool Start(std::string* error);

  // After Start: the main loop, or with --drive the command loop reading
  // `in` and answering on `out`. Returns the exit status.
  int Run(std::istream& in, std::ostream& out);
  // Without --drive: frames until the game quits, a stop signal, or
  // --frames; then the --screenshot.
  int RunLoop();
  // One command a line until quit, end of input or a stop signal. A line
  // cut off by the end of input or a signal, before its line end, is not
  // run: it is dropped with a warning.
  int RunDriver(std::istream& in, std::ostream& out);
  // Saves the preferences once more. The one place a run's end saves: the
  // driver's quit command and the loops call it however the run ends (quit,
  // a closed window, a stop signal, a fatal error). False (with the reason in the log) when they
  // could not be written.
  bool Shutdown() override;
  // After Run: everything that outlives the process is on disk (the log
  // flushed, the backend's cache writes stopped, a replay's folder removed),
  // so main can end the process at once instead of tearing the app down.
  // The rest of the teardown (closing the sound device waits out its
  // buffers, tens of milliseconds; freeing the pictures) is the system's.
  void PrepareQuickExit();

  Engine& engine() override { return *engine_; }
  void StepFrame() override;
  bool WriteScreenshot(const std::filesystem::path& file, std::string* error) override;
  bool StopRequested() override;

  // A start that fails, or a game that stops on an error, also shows its
  // message through the backend (a message box on the desktop), for a
  // player who started the game from the desktop menu and sees no stderr.
  // main() turns it on when stderr is not a terminal; off by default.
  void ShowErrorsInBoxes(bool on) { errorBoxes_ = on; }

  // Created on first use.
  Driver& driver();
  // Started after the first frame is shown, unless the assets were named
  // (--assets, SNACKSHIFT_ASSETS): a test's or a modder's folder is not the
  // art and sounds that the caches keep.
  CacheKeeper& cacheKeeper() { return cacheKeeper_; }
  Backend& backend() { return *backend_; }
  uint64_t Seed() const { return seed_; }
  // --autoplay's player, or nullptr.
  AutoPlayer* autoplayer() { return autoplayer_.get(); }
  // The scene Start loads: --scene, else the build list's first, else "Game".
  std::string FirstScene() const;

 private:
  bool Fail(const std::string& message, bool alreadyLogged, std::string* error);
  // The language the game starts in: --language, else the player's stored
  // choice, else the system's.
  void StartLanguage();
  // --replay: reads the recording and puts its store where the engine will
  // read it: a folder of its own, or the data folder with --replay-save.
  bool PrepareReplay(std::string* error);
  // A replay's store in the data folder, the player's kept aside first.
  bool PutReplayStore(std::string* error);
  // Removes the folders of earlier replays whose process has ended (a
  // killed replay leaves its folder behind).
  static void RemoveGoneReplayFolders(const std::filesystem::path& temp);
  // --record and --replay hook in before the first scene loads.
  bool StartRecordOrReplay(std::string* error);
  // `file` is one of the game's own files in the data folder.
  bool IsDataFolderFile(const std::filesystem::path& file) const;
  // Hands the caches' folders and what is current in them to the keeper.
  void StartCacheKeeper();
  // The game stopped on an error: the log names the recording of the run.
  int FatalStop();
  // The end of a replay: the final digest against the recorded one.
  int FinishReplay(bool stoppedBySignal);
  // Reads and checks the sound recipes, and starts making the clips in the
  // background.
  std::shared_ptr<const SoundBank> ReadSounds(std::string* error) const;
  // Registers the bank's clips with the engine (main thread).
  bool UseSounds(std::shared_ptr<const SoundBank> bank, const std::string& readError, std::string* error);

  // A replay's own data folder, removed with the app (declared first, so it
  // goes last).
  struct TempFolder {
    std::filesystem::path path;
    void Remove();
    ~TempFolder() { Remove(); }
  } replayFolder_;
  CommandLine commandLine_;
  PathSources sources_;
  std::filesystem::path dataDir_;
  std::filesystem::path assetsDir_;
  uint64_t seed_ = 0;
  // The game's driver commands, checked against the built-in ones at start.
  GameDriverCommands gameCommands_;
  // Held from before the engine opens the folder's files until after the
  // last save, so it goes last.
  DataFolderLock dataLock_;
  // Declared so that they go in this order's reverse: the driver and the
  // screenshots use the engine, the engine's sound sources hold voices of the
  // backend, and the clips of both the engine and the backend's mixer point
  // into the sound bank.
  std::shared_ptr<const SoundBank> sounds_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Engine> engine_;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<ScreenshotWriter> screenshots_;
#endif
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<Recording> recording_;
  std::unique_ptr<RunRecorder> recorder_;
  std::unique_ptr<RunReplayer> replayer_;
  std::unique_ptr<AutoPlayer> autoplayer_;
  CacheKeeper cacheKeeper_;
  bool keepCaches_ = false;
  bool windowClosed_ = false;
  // What the log says about the store a replay kept aside.
  std::string replayKept_;
  bool errorBoxes_ = false;
};

}  // namespace snack
