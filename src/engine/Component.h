#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "engine/Types.h"

namespace snack {

class Engine;
class SceneObject;
class Routine;
struct PointerEvent;

// Base of every component. The engine calls the virtual hooks at fixed
// moments of the frame (see Engine.h for the order):
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    each time the component becomes enabled and active
//   Start       once, before the component's first Update
//   Update      every frame;  FixedUpdate every fixed step (0.02 s game time)
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   once, when destroyed (only if Awake ran)
//   OnApplicationPause(true/false) when the game loses or regains focus
//   OnTriggerEnter2D(other) when another box trigger starts to overlap
//   OnPointerDown/Up/Click/Drag when the pointer acts on the object
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  static void Describe(TypeBuilder<Component>& b);

  SceneObject& Owner() const { return *owner_; }
  Engine& engine() const;
  const TypeInfo& Type() const { return *type_; }
  const std::string& Name() const;

  bool IsEnabled() const { return enabled_; }
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  void SetEnabled(bool on);

  template <class T>
  T* GetComponent() const;

  // Scheduled calls of this component's registered methods, on game time.
  // A call scheduled while another scheduled call or a routine of the engine
  // runs counts its delay from that one's due time, so chains of steps keep
  // exact figures at any frame rate. A name the type has no method of
  // throws RegistryError naming the type and the name, in all three.
  void Invoke(std::string_view method, float delaySeconds);
  void Invoke(const MethodInfo& method, float delaySeconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke(const MethodInfo& method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  int PendingInvokeCount() const;

  // Starts a timed routine owned by this component; it runs at once up to
  // its first wait. It dies with the component and when the object is
  // deactivated.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { skipUpdate_ = true; }
  virtual void FixedUpdate() { skipFixedUpdate_ = true; }
  // Tweens and animators move here, after scheduled calls.
  virtual void Animate() { skipAnimate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter2D(SceneObject& /*other*/) {}
  // Pointer events; returning false from OnPointerDown lets the press pass
  // on. Every handler on the object that takes it hears the whole press.
  virtual bool OnPointerDown(const PointerEvent&) { return false; }
  virtual bool OnPointerUp(const PointerEvent&) { return false; }
  virtual bool OnPointerClick(const PointerEvent&) { return false; }
  virtual bool OnDrag(const PointerEvent&) { return false; }
  // Whether the component takes pointer events at all (a button that is
  // active, enabled and interactable).
  virtual bool HandlesPointer() const { return false; }
  // Where a keyboard or gamepad focus can stand to press this component: its
  // own object for a control that is pressed now (a button), nothing for one
  // that only drags or cannot be pressed; a control made of parts (a text
  // with links) adds each part. A press at a place's centre must reach this
  // component through the pointer's hit path (see engine/ui/Focus.h).
  virtual void AddFocusPlaces(std::vector<SceneObject*>& /*places*/) {}
  // Called by the scene loader once the scene or prefab instance holding the
  // component is built and every field of it written, before anything wakes.
  // A component that looks up more of the scene than its fields (children by
  // name) does it here; a non-empty answer is a load error, which the loader
  // reports with the file and the component's object.
  virtual std::string OnSceneBuilt() { return {}; }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Scheduler;
  // The registered method `method`, or RegistryError "... has no method
  // "X" <purpose>".
  const MethodInfo& MethodNamed(std::string_view method, const char* purpose) const;
  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
  bool skipUpdate_ = false;
  bool skipFixedUpdate_ = false;
  bool skipAnimate_ = false;
  int32_t listIndex_[3] = {-1, -1, -1};  // position in the engine's update, fixed and animate lists
  std::vector<uint32_t> pendingCalls_;   // scheduler slots of this component's calls
  std::vector<uint32_t> routines_;       // scheduler slots of its routines
};

}  // namespace snack
