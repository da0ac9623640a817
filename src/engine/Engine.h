#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerSettings.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/i18n/Translations.h"

namespace snack {

class AudioDevice;
class Engine;
class SceneLoader;

struct EngineConfig {
  std::filesystem::path assetsDir;  // holds art/, audio/, scenes/, settings.json
  std::filesystem::path dataDir;    // the player's data: the preference store
  std::filesystem::path logFile;    // empty: log.txt in dataDir
  std::filesystem::path localeDir;  // the catalogues: <localeDir>/<language>/LC_MESSAGES/snackshift.mo; empty: none
  uint64_t seed = 0x5eed;
  bool logToStderr = true;
  bool logToFile = true;
  // How the scan of assets/art reads each picture; empty: its size only
  // (AssetCatalog::ScanArt). The app's proves every picture good too. Used
  // only while the engine is made.
  PictureReader readPicture;
};

// What the engine needs from the machine besides drawing and sound.
class Platform {
 public:
  virtual ~Platform() = default;
  // Opens an https address in the user's browser; false when it could not.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// What the built-in components' systems (engine/ui: pointer hits, trigger
// contacts, drawing) add to the frame. They install themselves when an
// engine is made (InstallBuiltIns), so the core calls them at fixed points
// without knowing any of their types. An empty hook is skipped.
struct FrameHooks {
  // Phase 1: each pointer, key and gamepad event (the device's back button
  // is left to the game, which asks Input::BackPressed).
  std::function<void(Engine&, const InputEvent&)> input;
  // Phase 2: after the FixedUpdate calls of each fixed step.
  std::function<void(Engine&)> fixedStep;
  // The end of a frame, after destruction and a scene load: the keyboard
  // focus settles on what the frame left on screen.
  std::function<void(Engine&)> frameEnd;
  // The picture of the current state (BuildDrawList).
  std::function<DrawList(const Engine&)> draw;
};

// What reaches the engine from outside the game, seen at the one place it
// enters: each frame's real time and input events, and the application's
// pauses. A recorder watches; a replay puts the recorded ones in place of the
// live ones. The game itself never sees a tap.
class InputTap {
 public:
  virtual ~InputTap() = default;
  // Before frame `frame` (1 for the first) starts, with the real time it will
  // cover and the events queued for it; either may be replaced.
  virtual void BeforeFrame(uint64_t frame, Ticks& realDelta, Input& input) = 0;
  // After frame `frame` has run (scheduled calls, destruction, scene loads).
  virtual void AfterFrame(uint64_t frame) = 0;
  // The application is about to pause or resume before frame `frame`; false
  // drops it.
  virtual bool Pause(uint64_t frame, bool paused) = 0;
};

// A sound that was started, kept for tests and the driver.
struct SoundEvent {
  double realTime;
  std::string clip;
  std::string kind;  // "play", "oneshot", "stop"
};

// The one engine object: it owns the scene, time, the scheduler, the
// preference store, the log, the random source and the asset catalogue.
// Nothing in the engine is global; tests build as many engines as they like.
//
// One frame, in this order (Frame):
//   0. Start of components enabled between frames (scene set-up by hand)
//   1. pointer, key and gamepad events
//   2. fixed steps (FixedUpdate, every 0.02 s of game time)
//   3. every-frame callbacks (Update)
//   4. due scheduled calls and routines
//   5. tweens and animators (Animate)
//   6. Start of the components enabled for the first time this frame
//   7. deferred destruction, then a pending scene load, then the keyboard
//      focus settles on what is left on screen
//   8. the preference flush asked for during the frame (PrefStore::RequestFlush),
//      written once, before anything of the frame is shown
//   9. drawing (the caller asks for BuildDrawList)
class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }

  Log log;
  TypeRegistry registry;
  Time time;
  Scheduler scheduler;
  PrefStore prefs;
  // Volumes, mute and fullscreen, read from the store when the engine is
  // made; every change reaches the sound device at once.
  PlayerSettings settings;
  Random random;
  AssetCatalog assets;
  Input input;
  // The language the labels are shown in; change it with SetLanguage.
  Translations translations;

  // Objects.
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  // Deep copy of `original` and its subtree under `parent` (nullptr: a scene
  // root). References inside the copy that pointed into the original point
  // into the copy. The copy's components wake when it is active.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Destruction happens at the end of the frame. Until then the object
  // reports IsDestroyed and its handles still reach it; while it stays active
  // its components keep the rest of this frame's callbacks, so deactivate it
  // first to silence it at once (the menu stack does).
  void Destroy(SceneObject* object);
  // Removes an object and its subtree at once, outside the frame's
  // destruction phase. The scene loader takes back a half-built scene with it;
  // only components that woke get OnDestroy.
  void DestroyImmediately(SceneObject* object);
  // Removes one component from its object at the end of the frame, in the
  // destruction phase: it hears OnDisable and OnDestroy, its scheduled calls
  // and routines end, and its handles read empty. The object stays.
  void Destroy(Component* component);
  void DontDestroyOnLoad(SceneObject* object);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

  // Look-ups. A path contains "/" and starts from a root object
  // ("Game/Root/Shop"); a bare name matches the first active object with that
  // name, depth first.
  SceneObject* Find(std::string_view nameOrPath) const;
  std::vector<SceneObject*> FindAllNamed(std::string_view name, bool includeInactive = true) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Scenes, from assets/scenes: "<name>.scene.json", build order in
  // assets/scenes/build.json. LoadScene takes effect at the end of the frame.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Loads at once (start-up, tests); false with the loader's message.
  bool LoadSceneNow(std::string_view name, std::string* error);
  const std::string& ActiveSceneName() const { return sceneName_; }
  int ActiveSceneBuildIndex() const;
  const std::vector<std::string>& BuildScenes() const { return buildScenes_; }
  SceneLoader& loader() { return *loader_; }

  // Shows every label in language `code` ("en", or a catalogue of
  // config().localeDir) from the next drawing on. False, with the file and
  // what is wrong, when its catalogue cannot be read: the language stays.
  bool SetLanguage(std::string_view code, std::string* error);

  // Application.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  void SetPlatform(Platform* p) { platform_ = p; }
  bool OpenUrl(const std::string& url);
  // The application lost or regained focus. Goes through the input tap,
  // which may drop it; DeliverApplicationPause does not.
  void ApplicationPause(bool paused);
  void DeliverApplicationPause(bool paused);
  // Watches (or replaces) what enters the engine from outside; nullptr: none.
  // The tap must outlive its use.
  void SetInputTap(InputTap* tap) { inputTap_ = tap; }
  InputTap* inputTap() const { return inputTap_; }

  // Sound. Without a device the engine is silent but keeps the sound log.
  // The device gets the settings' gains at once and after every change.
  void SetAudio(AudioDevice* device);
  AudioDevice* audio() const { return audio_; }
  void RecordSound(const std::string& clip, const std::string& kind);
  const std::vector<SoundEvent>& SoundLog() const { return soundLog_; }
  void ClearSoundLog() { soundLog_.clear(); }

  // One frame that took `realDelta` of real time, with the events queued in
  // `input`.
  void Frame(Ticks realDelta);
  void FrameSeconds(double realSeconds) { Frame(SecondsToTicks(realSeconds)); }
  // The picture of the current state (drawing order resolved).
  DrawList BuildDrawList() const;
  // Counts what may have changed the picture, so a backend can tell an
  // unchanged screen without building its draw list. The engine's own
  // operations count themselves where they happen (objects made, destroyed,
  // moved in the hierarchy, switched on or off; components enabled or
  // disabled; listeners and methods called by name; scene loads), and so
  // does every frame in which game code ran at all (an Update, a fixed step,
  // a tween or animator, a scheduled call or routine, a pointer event, a
  // Start): game code writes fields such as a label's text or an object's
  // position directly. Code that changes the scene from outside the frame's
  // callbacks (tests, tools) calls MarkChanged itself.
  uint64_t Changes() const { return changes_; }
  void MarkChanged() { ++changes_; }
  // How long, in real time, the engine can go without a frame before a
  // scheduled call or routine falls due; nullopt while something moves every
  // frame (a playing tween or animator, a routine or call waiting for the
  // next frame). Never more than the longest frame (Time::maxDelta), so a
  // frame after an idle wait loses no game time.
  std::optional<Ticks> IdleFor() const;
  // Set when the game cannot go on (a scene that does not load); the app
  // prints it and exits with a non-zero status.
  const std::string& FatalError() const { return fatalError_; }
  // Stops the game on a fault found outside a scene load (a sound whose
  // recipe cannot be rendered): logged, and the first one stands.
  void Fail(const std::string& message);
  // Problems found while reading the assets at construction (a picture
  // without a size, a broken scene list); empty when all is well.
  const std::string& StartupError() const { return startupError_; }

  // Per-engine state for the game's singletons and static fields, created on
  // first use, so two engines in one process never share them.
  // Each type gets its slot number once per process, so a look-up is an
  // index, not a hash (singletons are asked for every fixed step).
  template <class T>
  T& Local() {
    const size_t index = LocalSlot<T>();
    if (index >= locals_.size()) locals_.resize(index + 1);
    auto& slot = locals_[index];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  // The same state for reading, without making it: nullptr until Local made it.
  template <class T>
  const T* FindLocal() const {
    const size_t index = LocalSlot<T>();
    return index < locals_.size() && locals_[index] ? static_cast<const T*>(locals_[index].get()) : nullptr;
  }

  // Calls a listener list (button clicks, tween ends). A listener naming a
  // type or method that does not exist throws RegistryError before any of
  // the list runs, like Invoke; problems of the moment (a target that is
  // gone or lacks the component, an argument of the wrong kind) are logged
  // and the rest of the list runs.
  void Call(const Listeners& listeners);
  // Runs a registered method by name; false with a message on failure.
  bool CallMethod(Component& target, std::string_view method, const Arg& arg, std::string* error);

  // Used by the built-in systems (see FrameHooks). SetFrameHooks replaces
  // the hooks there were. WatchSwitching calls `fn(component, on)` each time
  // a component of `type` (or of a type registered as derived from it)
  // switches on, before its OnEnable, or off, before its OnDisable.
  void SetFrameHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
  void WatchSwitching(const TypeInfo& type, std::function<void(Component&, bool on)> fn);

  // Used by components and scene objects.
  void NotifyActivated(SceneObject& object);
  void NotifyDeactivated(SceneObject& object);
  void NotifyEnabled(Component& c);
  void NotifyDisabled(Component& c);
  void NotifyComponentAdded(Component& c);

 private:
  // The start's look at the assets folder: the pictures, the sounds and the
  // scene list, or the first problem in startupError_.
  void ReadAssets();
  void ApplySoundGains();
  void RunStartQueue();
  void RunDestroyQueue();
  void RunComponentDestroyQueue();
  void DestroyNow(std::unique_ptr<SceneObject> object);
  void UnloadScene();
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  template <class Fn>
  void Safely(Component& c, const char* what, Fn&& fn);
  void CallUpdateList(std::vector<Component*>& list, int which);
  void Compact(std::vector<Component*>& list);
  void TellWatchers(Component& c, bool on);
  static size_t NextLocalSlot();
  template <class T>
  static size_t LocalSlot() {
    static const size_t index = NextLocalSlot();
    return index;
  }

  EngineConfig config_;
  std::unique_ptr<SceneLoader> loader_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedList_;
  std::vector<Component*> animateList_;
  std::vector<std::string> buildScenes_;
  std::string sceneName_;
  std::string pendingScene_;
  std::string fatalError_;
  std::string startupError_;
  bool quitRequested_ = false;
  Platform* platform_ = nullptr;
  AudioDevice* audio_ = nullptr;
  InputTap* inputTap_ = nullptr;
  std::vector<SoundEvent> soundLog_;
  FrameHooks hooks_;
  std::vector<std::pair<const TypeInfo*, std::function<void(Component&, bool)>>> watchers_;
  std::vector<std::shared_ptr<void>> locals_;  // by NextLocalSlot
  uint64_t changes_ = 0;
  friend class SceneObject;
  friend class Component;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& r : roots_) {
    if (r->IsDestroyed()) continue;
    for (T* t : r->GetComponentsInChildren<T>(includeInactive))
      if (!t->Owner().IsDestroyed()) out.push_back(t);
  }
  return out;
}

}  // namespace snack

namespace snack {

template <class T>
T* SceneObject::AddComponent() {
  return static_cast<T*>(AddComponent(engine_->registry.Of<T>()));
}

}  // namespace snack
