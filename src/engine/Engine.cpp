#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/AudioDevice.h"
#include "engine/BuiltIns.h"
#include "engine/Json.h"
#include "engine/SceneLoader.h"

namespace snack {

namespace {

enum ListId { kUpdate = 0, kFixed = 1, kAnimate = 2 };

// The scene list of assets/scenes/build.json. No file is an empty list; a
// file that cannot be read or understood, or that names a scene without a
// file, is a start-up error naming the file.
std::vector<std::string> ReadBuildList(const std::filesystem::path& file, std::string* error) {
  std::vector<std::string> out;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and fails at the
  // open below instead of passing as an empty list.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return out;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = file.string() + ": cannot read the scene list";
    return {};
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    Json j = ParseJson(ss.str());
    const Json* scenes = j.Find("scenes");
    if (!scenes || !scenes->IsArray()) {
      *error = file.string() + ": \"scenes\" must be a list of scene names";
      return {};
    }
    for (size_t i = 0; i < scenes->AsArray().size(); ++i) {
      const Json& s = scenes->AsArray()[i];
      if (!s.IsString() || s.AsString().empty()) {
        *error = file.string() + ": scenes[" + std::to_string(i) + "] must be a scene name, got " + s.Dump();
        return {};
      }
      std::filesystem::path scene = file.parent_path() / (s.AsString() + ".scene.json");
      if (!std::filesystem::is_regular_file(scene, ec)) {
        *error = file.string() + ": scenes[" + std::to_string(i) + "] \"" + s.AsString() + "\" has no file " +
                 scene.string();
        return {};
      }
      out.push_back(s.AsString());
    }
  } catch (const JsonError& e) {
    *error = file.string() + ": " + e.what();
    return {};
  }
  return out;
}

}  // namespace

Engine::Engine(EngineConfig config)
    : scheduler(time, log),
      prefs(config.dataDir / "prefs.txt", log),
      settings(prefs, log),
      random(config.seed),
      config_(std::move(config)) {
  log.SetStderr(config_.logToStderr);
  if (config_.logToFile && !config_.logFile.empty())
    log.OpenFile(config_.logFile);
  else if (config_.logToFile && !config_.dataDir.empty())
    log.OpenFile(config_.dataDir / "log.txt");
  registry.Register<Component>("Component").factory = nullptr;
  InstallBuiltIns(*this);
  loader_ = std::make_unique<SceneLoader>(*this);
  if (!config_.dataDir.empty()) prefs.Load();
  settings.Load();
  settings.Watch([this](const PlayerSettings&, const std::string&) { ApplySoundGains(); });
  if (!prefs.Refusal().empty()) {
    // The one file the game cannot go without: it does not start rather than
    // play a session that is never saved.
    startupError_ = prefs.Refusal();
    log.Error(startupError_);
  }
  if (!config_.assetsDir.empty()) ReadAssets();
}

void Engine::ReadAssets() {
  auto stop = [this](const std::string& error) {
    if (!startupError_.empty()) return;
    startupError_ = error;
    log.Error(error);
  };
  std::string error;
  // Nothing is read from a folder that holds a loop, a link out of it or a
  // file that cannot be read.
  if (!AssetCatalog::CheckFolder(config_.assetsDir, &error)) return stop(error);
  std::filesystem::path art = config_.assetsDir / "art";
  std::error_code ec;
  if (std::filesystem::exists(art, ec) && !assets.ScanArt(art, &error, config_.readPicture)) stop(error);
  assets.ScanAudio(config_.assetsDir / "audio");
  std::string listError;
  buildScenes_ = ReadBuildList(config_.assetsDir / "scenes" / "build.json", &listError);
  if (!listError.empty()) stop(listError);
}

bool Engine::SetLanguage(std::string_view code, std::string* error) {
  if (!translations.Load(config_.localeDir, code, error)) return false;
  MarkChanged();
  if (code == Translations::kEnglish)
    log.Info("language: en, the game's own");
  else
    log.Info("language: " + std::string(code) + ", " + std::to_string(translations.catalog().Size()) +
             " messages from " + MessageCatalog::FileOf(config_.localeDir, code).string());
  return true;
}

Engine::~Engine() {
  // Components may touch each other while they go; destroy the whole scene
  // in order before the services they use disappear.
  quitRequested_ = true;
  // Each root leaves roots_ before it is destroyed, so look-ups made from its hooks no longer find
  // it, and a root created by such a hook is picked up by a later round.
  while (!roots_.empty()) {
    std::unique_ptr<SceneObject> r = std::move(roots_.back());
    roots_.pop_back();
    DestroyNow(std::move(r));
  }
}

// ---- objects ----------------------------------------------------------------

size_t Engine::NextLocalSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
  MarkChanged();
  std::unique_ptr<SceneObject> obj(new SceneObject(*this));
  obj->name = name;
  SceneObject* raw = obj.get();
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(obj));
  raw->PropagateActive(parent ? parent->ActiveInHierarchy() : true);
  return raw;
}

namespace {

// Redirects the references in one field value from the original tree to its copy, going down into
// arrays and listener lists. A reference that is empty or points outside the copied tree is not in
// the map and stays as it is.
void RemapValue(Value& v, const std::map<const Object*, Object*>& remap) {
  if (auto* r = std::get_if<Ref<SceneObject>>(&v.v)) {
    auto it = remap.find(r->get());
    if (it != remap.end()) *r = Ref<SceneObject>(static_cast<SceneObject*>(it->second));
  } else if (auto* c = std::get_if<Ref<Component>>(&v.v)) {
    auto it = remap.find(c->get());
    if (it != remap.end()) *c = Ref<Component>(static_cast<Component*>(it->second));
  } else if (auto* ls = std::get_if<Listeners>(&v.v)) {
    for (auto& l : *ls) {
      auto it = remap.find(l.target.get());
      if (it != remap.end()) l.target = Ref<SceneObject>(static_cast<SceneObject*>(it->second));
      if (auto* a = std::get_if<Ref<SceneObject>>(&l.arg)) {
        auto jt = remap.find(a->get());
        if (jt != remap.end()) *a = Ref<SceneObject>(static_cast<SceneObject*>(jt->second));
      }
    }
  } else if (auto* arr = std::get_if<Value::Array>(&v.v)) {
    for (auto& e : *arr) RemapValue(e, remap);
  }
}

}  // namespace

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
  std::map<const Object*, Object*> remap;
  std::vector<std::pair<const Component*, Component*>> pairs;

  // Build the copy detached, so nothing wakes before its fields are set.
  std::function<std::unique_ptr<SceneObject>(const SceneObject&, SceneObject*)> clone = [&](const SceneObject& src,
                                                                                            SceneObject* newParent) {
    std::unique_ptr<SceneObject> dst(new SceneObject(*this));
    dst->name = src.name;
    dst->tag = src.tag;
    dst->localPosition = src.localPosition;
    dst->localScale = src.localScale;
    dst->activeSelf_ = src.activeSelf_;
    dst->parent_ = newParent;
    remap[&src] = dst.get();
    for (const auto& c : src.components_) {
      Component* copy = dst->AddComponent(c->Type());
      remap[c.get()] = copy;
      pairs.emplace_back(c.get(), copy);
    }
    for (const auto& ch : src.children_) dst->children_.push_back(clone(*ch, dst.get()));
    return dst;
  };
  std::unique_ptr<SceneObject> copy = clone(original, parent);

  for (auto& [src, dst] : pairs) {
    for (const FieldInfo* f : src->Type().AllFields()) {
      Value v = f->get(*src);
      RemapValue(v, remap);
      f->set(*dst, v);
    }
  }

  SceneObject* raw = copy.get();
  MarkChanged();
  (parent ? parent->children_ : roots_).push_back(std::move(copy));
  raw->PropagateActive(parent ? parent->ActiveInHierarchy() : true);
  return raw;
}

void Engine::Destroy(SceneObject* object) {
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object);
}

void Engine::DestroyImmediately(SceneObject* object) {
  if (!object) return;
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
  // An object its list no longer holds may already be on its way out: DestroyNow gets it after the
  // erase below, so a nested call from one of its own hooks ends here.
  if (it == list.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  DestroyNow(std::move(owned));
}

// UnloadScene looks only at roots, so the mark goes on the topmost ancestor and keeps that whole
// tree.
void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  object->keepAcrossLoads_ = true;
}

// The two forms treat inactive objects differently: a bare name skips an inactive object with all
// below it, while a path tests only the root's name and destroyed state here and leaves the rest
// to SceneObject::Find.
SceneObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // "/Game/Root/Shop" has lost its leading slash by now and splits into head "Game" and rest
    // "Root/Shop".
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& r : roots_) {
      if (r->name != head || r->IsDestroyed()) continue;
      // Several roots may share a name, so a miss under one goes on to the next.
      if (SceneObject* found = r->Find(rest)) return found;
    }
    return nullptr;
  }
  SceneObject* result = nullptr;
  std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return false;
    if (o.name == nameOrPath) {
      result = &o;
      return true;
    }
    for (const auto& c : o.children_)
      if (walk(*c)) return true;
    return false;
  };
  for (const auto& r : roots_)
    if (walk(*r)) break;
  return result;
}

// Visits parents before children, inactive ones included. fn must not add or remove objects, since
// the walk iterates over the live lists.
void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    fn(o);
    for (const auto& c : o.children_) walk(*c);
  };
  for (const auto& r : roots_) walk(*r);
}

std::vector<SceneObject*> Engine::FindAllNamed(std::string_view name, bool includeInactive) const {
  std::vector<SceneObject*> out;
  ForEachObject([&](SceneObject& o) {
    if (o.name == name && !o.IsDestroyed() && (includeInactive || o.ActiveInHierarchy())) out.push_back(&o);
  });
  return out;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  SceneObject* result = nullptr;
  ForEachObject([&](SceneObject& o) {
    if (!result && o.tag == tag && o.ActiveInHierarchy() && !o.IsDestroyed()) result = &o;
  });
  return result;
}

// ---- component lifecycle ------------------------------------------------------

template <class Fn>
void Engine::Safely(Component& c, const char* what, Fn&& fn) {
  // An exception not derived from std::exception passes through. The handler still reads c for its
  // message, so c must outlive its own hook.
  try {
    fn();
  } catch (const std::exception& e) {
    log.Error(std::string(what) + " of " + c.Type().name + " on " + c.Owner().Path() + " failed: " + e.what());
  }
}

void Engine::NotifyComponentAdded(Component& c) {
  MarkChanged();
  if (!c.owner_->ActiveInHierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Safely(c, "Awake", [&] { c.Awake(); });
  }
  // Awake may have disabled the component or deactivated the object, so both are read again.
  if (c.enabled_ && !c.enabledCalled_ && c.owner_->ActiveInHierarchy()) NotifyEnabled(c);
}

void Engine::NotifyActivated(SceneObject& object) {
  MarkChanged();
  // Awake or OnEnable may add components or deactivate this very object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.ActiveInHierarchy()) return;
    // This refers to the component itself, not to its slot in components_, so it stays valid when
    // a hook adds components and the vector reallocates.
    Component& c = *object.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      Safely(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_ && !c.enabledCalled_ && object.ActiveInHierarchy()) NotifyEnabled(c);
  }
}

// enabled_ is left alone, so NotifyActivated can switch the component on again later. Routines end
// here, but calls scheduled with Invoke are not cancelled.
void Engine::NotifyDeactivated(SceneObject& object) {
  MarkChanged();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.enabledCalled_) NotifyDisabled(c);
    scheduler.StopRoutines(c);
  }
}

// The first switching on leads through startQueue_ and RunStartQueue to the update lists; a
// component that has already started goes straight back on them.
void Engine::NotifyEnabled(Component& c) {
  if (c.destroyed_ || c.enabledCalled_) return;
  MarkChanged();
  // Set ahead of the hook, because OnEnable may disable the component and NotifyDisabled does
  // nothing while the flag is clear.
  c.enabledCalled_ = true;
  TellWatchers(c, true);
  Safely(c, "OnEnable", [&] { c.OnEnable(); });
  if (!c.enabledCalled_) return;  // it disabled itself
  if (!c.started_) {
    // A component switched off and on again before its Start is still in the queue from the first
    // time.
    if (!c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
  } else {
    AddToLists(c);
  }
}

void Engine::NotifyDisabled(Component& c) {
  if (!c.enabledCalled_) return;
  MarkChanged();
  c.enabledCalled_ = false;
  TellWatchers(c, false);
  // Must come before OnDisable: a component that enables itself again in that hook is put back on
  // the lists, and a later removal would take it off while it is enabled.
  RemoveFromLists(c);
  Safely(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::WatchSwitching(const TypeInfo& type, std::function<void(Component&, bool)> fn) {
  watchers_.emplace_back(&type, std::move(fn));
}

void Engine::TellWatchers(Component& c, bool on) {
  for (const auto& [type, fn] : watchers_)
    if (c.Type().IsA(*type)) fn(c, on);
}

// The base versions of Update, FixedUpdate and Animate set the skip flags, so a component without
// an override is called once and then stays off that list. An index of 0 or more means it is
// already listed.
void Engine::AddToLists(Component& c) {
  std::vector<Component*>* lists[3] = {&updateList_, &fixedList_, &animateList_};
  bool skip[3] = {c.skipUpdate_, c.skipFixedUpdate_, c.skipAnimate_};
  for (int i = 0; i < 3; ++i) {
    if (skip[i] || c.listIndex_[i] >= 0) continue;
    c.listIndex_[i] = static_cast<int32_t>(lists[i]->size());
    lists[i]->push_back(&c);
  }
}

// Entries are blanked, not erased, because CallUpdateList may be in the middle of the list and the
// other indices must hold. Removing B from [A, B, C] leaves [A, null, C], and C keeps index 2.
void Engine::RemoveFromLists(Component& c) {
  std::vector<Component*>* lists[3] = {&updateList_, &fixedList_, &animateList_};
  for (int i = 0; i < 3; ++i) {
    if (c.listIndex_[i] < 0) continue;
    (*lists[i])[static_cast<size_t>(c.listIndex_[i])] = nullptr;
    c.listIndex_[i] = -1;
  }
}

// Closes the gaps in place, keeps the call order and rewrites the stored indices: [A, null, C]
// becomes [A, C], and C's index goes from 2 to 1. The list is recognised by its address, so it
// must be one of the three members.
void Engine::Compact(std::vector<Component*>& list) {
  int which = &list == &updateList_ ? kUpdate : &list == &fixedList_ ? kFixed : kAnimate;
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    list[out] = list[i];
    list[out]->listIndex_[which] = static_cast<int32_t>(out);
    ++out;
  }
  list.resize(out);
}

void Engine::CallUpdateList(std::vector<Component*>& list, int which) {
  static const char* kNames[3] = {"Update", "FixedUpdate", "Animate"};
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    Safely(*c, kNames[which], [&] {
      if (which == kUpdate)
        c->Update();
      else if (which == kFixed)
        c->FixedUpdate();
      else
        c->Animate();
    });
    bool skip = which == kUpdate ? c->skipUpdate_ : which == kFixed ? c->skipFixedUpdate_ : c->skipAnimate_;
    // A component without the callback only learns that it has none.
    if (!skip) MarkChanged();
    if (skip && list[i] == c) {
      list[i] = nullptr;
      c->listIndex_[which] = -1;
    }
  }
  Compact(list);
}

void Engine::RunStartQueue() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // A component disabled while queued is dropped here. Its next NotifyEnabled queues it again,
      // which works because startQueued_ was cleared above.
      if (c->started_ || c->destroyed_ || !c->enabledCalled_) continue;
      c->started_ = true;
      MarkChanged();
      Safely(*c, "Start", [&] { c->Start(); });
      if (c->enabledCalled_) AddToLists(*c);
    }
  }
}

// The caller must already have unlinked the object from its list. The tree is switched off first,
// then finish visits children before their parents, and memory is released last, so an OnDestroy
// can still reach the rest of the tree.
void Engine::DestroyNow(std::unique_ptr<SceneObject> object) {
  MarkChanged();
  object->destroyQueued_ = true;
  object->PropagateActive(false);
  std::function<void(SceneObject&)> finish = [&](SceneObject& o) {
    for (const auto& ch : o.children_) finish(*ch);
    for (const auto& c : o.components_) {
      if (c->awoken_ && !c->destroyed_) Safely(*c, "OnDestroy", [&] { c->OnDestroy(); });
      c->destroyed_ = true;
      scheduler.CancelAll(*c);
      scheduler.StopRoutines(*c);
      RemoveFromLists(*c);
    }
  };
  finish(*object);
  object.reset();
}

// Objects queued by hooks along the way still go in this call, while a component queued once the
// objects are being destroyed waits for the next frame.
void Engine::RunDestroyQueue() {
  RunComponentDestroyQueue();
  while (!destroyQueue_.empty()) {
    // Handles: an object destroyed since it was queued (with an ancestor, or
    // by a scene unload) reads empty and is skipped.
    std::vector<Ref<SceneObject>> batch;
    batch.swap(destroyQueue_);
    for (auto& ref : batch) DestroyImmediately(ref.get());
  }
}

// ---- scenes -----------------------------------------------------------------

void Engine::LoadScene(std::string_view name) { pendingScene_ = std::string(name); }

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    log.Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(buildScenes_[static_cast<size_t>(buildIndex)]);
}

// Gives -1 when the active scene is not in the build list, as with a scene loaded by name only.
int Engine::ActiveSceneBuildIndex() const {
  for (size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i] == sceneName_) return static_cast<int>(i);
  return -1;
}

void Engine::UnloadScene() {
  // The index stays put after an erase, because the next root moves into its place. The size is
  // read anew each round, so roots added by dying objects count too.
  for (size_t i = 0; i < roots_.size();) {
    if (roots_[i]->keepAcrossLoads_) {
      ++i;
      continue;
    }
    std::unique_ptr<SceneObject> r = std::move(roots_[i]);
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
    DestroyNow(std::move(r));
  }
}

bool Engine::LoadSceneNow(std::string_view name, std::string* error) {
  // Check the file before anything of the old scene goes. With no old scene
  // (start-up) the load itself is the check: a failed load leaves nothing.
  bool hasOldScene = std::any_of(roots_.begin(), roots_.end(), [](const auto& r) { return !r->keepAcrossLoads_; });
  try {
    // Throws before UnloadScene has run, so a bad file leaves the current scene standing.
    if (hasOldScene) loader_->CheckScene(name);
  } catch (const SceneError& e) {
    if (error) *error = e.what();
    log.Error(e.what());
    return false;
  }
  UnloadScene();
  std::string previous = sceneName_;
  // Set before the load, so code that runs while the scene is built sees the new name. A failed
  // load puts back the old name but not the old objects.
  sceneName_ = std::string(name);
  try {
    loader_->LoadScene(name);
  } catch (const SceneError& e) {
    sceneName_ = previous;
    if (error) *error = e.what();
    log.Error(e.what());
    return false;
  }
  // Start runs here rather than in the next frame, so the caller gets a scene whose components
  // have started.
  RunStartQueue();
  return true;
}

// ---- application --------------------------------------------------------------

bool Engine::OpenUrl(const std::string& url) {
  if (!platform_) {
    log.Info("open address (no platform): " + url);
    return false;
  }
  return platform_->OpenUrl(url);
}

void Engine::ApplicationPause(bool paused) {
  // The pause is tagged with the frame about to start, the same number Frame passes to
  // BeforeFrame.
  if (inputTap_ && !inputTap_->Pause(time.FrameCount() + 1, paused)) return;
  DeliverApplicationPause(paused);
}

void Engine::DeliverApplicationPause(bool paused) {
  MarkChanged();
  // Handles are gathered before the first call, since a hook may create or destroy objects; one
  // gone by its turn reads empty.
  std::vector<Ref<Component>> all;
  ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.components_)
      if (c->enabledCalled_) all.emplace_back(c.get());
  });
  for (auto& r : all)
    if (Component* c = r.get()) Safely(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::SetAudio(AudioDevice* device) {
  audio_ = device;
  ApplySoundGains();
}

void Engine::ApplySoundGains() {
  if (!audio_) return;
  for (SoundGroup group : kSoundGroups) audio_->SetGroupGain(group, settings.Gain(group));
}

void Engine::RecordSound(const std::string& clip, const std::string& kind) {
  soundLog_.push_back({time.RealSeconds(), clip, kind});
  // The 4097th entry drops the oldest 2048 and leaves 2049. Trimming in large blocks keeps the
  // costly erase from the front rare.
  if (soundLog_.size() > 4096) soundLog_.erase(soundLog_.begin(), soundLog_.begin() + 2048);
}

bool Engine::CallMethod(Component& target, std::string_view method, const Arg& arg, std::string* error) {
  const MethodInfo* m = target.Type().FindMethod(method);
  if (!m) {
    if (error) *error = "type " + target.Type().name + " has no method \"" + std::string(method) + "\"";
    return false;
  }
  MarkChanged();
  Arg a = arg;
  // A whole number given to a method that takes a float is converted, so 3 becomes 3.0f. No other
  // kind is converted; a bool for a float is refused below.
  if (m->arg == ArgKind::Float && std::holds_alternative<int32_t>(a)) a = static_cast<float>(std::get<int32_t>(a));
  if (KindOf(a) != m->arg) {
    if (error)
      *error =
          target.Type().name + "." + m->name + " takes " + ArgKindName(m->arg) + ", given " + ArgKindName(KindOf(a));
    return false;
  }
  try {
    m->call(target, a);
  } catch (const std::exception& e) {
    if (error) *error = target.Type().name + "." + m->name + " failed: " + e.what();
    log.Error(target.Type().name + "." + m->name + " on " + target.Owner().Path() + " failed: " + e.what());
    return false;
  }
  return true;
}

void Engine::Call(const Listeners& listeners) {
  for (const auto& l : listeners) {
    std::string name = "listener " + l.component + "." + l.method + ": ";
    if (l.component == "SceneObject") {
      if (l.method != "SetActive")
        throw RegistryError(name + "SceneObject has no operation \"" + l.method + "\" (listeners may call SetActive)");
      continue;
    }
    const TypeInfo* type = registry.Find(l.component);
    if (!type) throw RegistryError(name + "no component type is named \"" + l.component + "\"");
    if (!type->FindMethod(l.method))
      throw RegistryError(name + "type " + type->name + " has no method \"" + l.method + "\"");
  }
  MarkChanged();
  // Copy: a listener may destroy or rebuild the list it belongs to.
  Listeners copy = listeners;
  for (const auto& l : copy) {
    SceneObject* target = l.target.get();
    if (!target) {
      log.Warning("listener " + l.component + "." + l.method + ": its target no longer exists");
      continue;
    }
    if (l.component == "SceneObject") {
      if (std::holds_alternative<bool>(l.arg))
        target->SetActive(std::get<bool>(l.arg));
      else
        log.Warning("listener SceneObject.SetActive on " + target->Path() + ": takes a bool");
      continue;
    }
    const TypeInfo* type = registry.Find(l.component);
    Component* comp = type ? target->GetComponent(*type) : nullptr;
    if (!comp) {
      log.Warning("listener " + l.component + "." + l.method + ": " + target->Path() + " has no " + l.component);
      continue;
    }
    std::string error;
    if (!CallMethod(*comp, l.method, l.arg, &error)) log.Warning("listener on " + target->Path() + ": " + error);
  }
}

// ---- frame --------------------------------------------------------------------

void Engine::Frame(Ticks realDelta) {
  const uint64_t frame = time.FrameCount() + 1;
  if (inputTap_) inputTap_->BeforeFrame(frame, realDelta, input);
  // Components enabled between frames start before their first Update.
  RunStartQueue();
  time.Advance(realDelta);
  if (audio_) audio_->Tick(time.RealNow());

  const std::vector<InputEvent>& events = input.BeginFrame();
  if (!events.empty()) MarkChanged();
  for (const InputEvent& e : events) {
    // M, - and + and F11 change the player's settings wherever the game is,
    // as input of the frame, so a recording's keys replay them.
    if (std::optional<SettingsKey> key = SettingsKeyOf(e)) settings.PressKey(*key);
    if (e.type != InputEventType::Back && hooks_.input) hooks_.input(*this, e);
  }

  while (time.NextFixedStep()) {
    CallUpdateList(fixedList_, kFixed);
    if (hooks_.fixedStep) hooks_.fixedStep(*this);
  }

  CallUpdateList(updateList_, kUpdate);
  if (scheduler.RunDue() > 0) MarkChanged();
  CallUpdateList(animateList_, kAnimate);
  RunStartQueue();
  RunDestroyQueue();

  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::string error;
    if (!LoadSceneNow(name, &error)) fatalError_ = error;
  }
  if (hooks_.frameEnd) hooks_.frameEnd(*this);
  prefs.FlushIfRequested();
  if (inputTap_) inputTap_->AfterFrame(frame);
}

void Engine::Fail(const std::string& message) {
  if (!fatalError_.empty()) return;
  fatalError_ = message;
  log.Error(message);
}

DrawList Engine::BuildDrawList() const { return hooks_.draw ? hooks_.draw(*this) : DrawList{}; }

std::optional<Ticks> Engine::IdleFor() const {
  if (!animateList_.empty() || scheduler.WaitsForNextFrame() || !startQueue_.empty() || !destroyQueue_.empty() ||
      !pendingScene_.empty())
    return std::nullopt;
  Ticks wait = time.maxDelta;
  if (std::optional<Ticks> due = scheduler.NextDue(true)) wait = std::min(wait, *due - time.RealNow());
  // At a time scale of zero game time stands still, so calls on game time set no limit to the
  // wait.
  if (std::optional<Ticks> due = scheduler.NextDue(false); due && time.TimeScale() > 0) {
    double real = static_cast<double>(*due - time.GameNow()) / time.TimeScale();
    // Game time left becomes real time: 100 ticks at scale 0.5 are 200 real ticks, and at scale 3
    // they are 33.3, rounded up to 34 so the frame does not come before the call is due.
    wait = std::min(wait, static_cast<Ticks>(std::ceil(real)));
  }
  // A call already overdue gives a negative wait, which becomes zero: run a frame now.
  return std::max<Ticks>(wait, 0);
}

}  // namespace snack
