#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace snack {

// Finds the single live component of type T, or creates one on a new object
// kept across scene loads. The state lives in the engine running the game,
// one set per T, so every engine in a process has its own singletons.
template <class T>
class Singleton : public Component {
 public:
  struct State {
    Ref<T> instance;
    // Held only around the look-up; re-entrant, because creating T wakes it and
    // its Awake may ask for the instance again.
    std::recursive_mutex lock;
    // Set once an instance of T has been destroyed; from then on Instance
    // yields nothing for the rest of the run.
    bool applicationIsQuitting = false;
  };

  static T* Instance(Engine& engine) {
    State& s = engine.Local<State>();
    const std::string& typeName = engine.registry.template Of<T>().name;
    if (s.applicationIsQuitting) {
      engine.log.Warning("[Singleton] Instance '" + typeName +
                         "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    if (!s.instance || s.instance->Owner().IsDestroyed()) {
      std::vector<T*> found = engine.template FindObjectsOfType<T>(true);
      s.instance = found.empty() ? nullptr : found.front();
      if (found.size() > 1) {
        engine.log.Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
            "scene might fix it.");
      } else if (found.empty()) {
        SceneObject* obj = engine.CreateObject("(singleton) " + typeName);
        s.instance = obj->AddComponent<T>();
        engine.DontDestroyOnLoad(obj);
        engine.log.Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + obj->name +
                        "' was created to persist across scene loads.");
      }
    }
    return s.instance.get();
  }

  // Tells whether an instance is known, without finding or creating one.
  static T* Existing(Engine& engine) {
    State& s = engine.Local<State>();
    return s.instance && !s.instance->Owner().IsDestroyed() ? s.instance.get() : nullptr;
  }

  void OnDestroy() override { engine().template Local<State>().applicationIsQuitting = true; }
};

}  // namespace snack
