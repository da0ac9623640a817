#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace snack {

class Engine;

// A named node of the scene tree. Positions are in world units, which are
// logical screen pixels: x to the right, y upwards, (0, 0) at the centre of
// the 1280x720 screen when the camera is at rest.
class SceneObject : public Object {
 public:
  ~SceneObject() override;

  std::string name;
  std::string tag;
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};

  Engine& engine() const { return *engine_; }

  // Activation. SetActive runs Awake/OnEnable/OnDisable of the components
  // whose state changes, parents before children.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy. Children keep their order; a child's index is its position.
  SceneObject* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int SiblingIndex() const;
  // Moves this object under `parent` (nullptr: a root of the scene). The
  // local position is kept unless `keepWorldPosition`.
  void SetParent(SceneObject* parent, bool keepWorldPosition = false);
  // Descendant by "/"-separated path of names ("GoalCoins/EarnedCoins"),
  // first match at each step, inactive objects included.
  SceneObject* Find(std::string_view path) const;
  // Path from the scene root, "/"-separated ("Game/Root/Shop/FryBurner").
  std::string Path() const;
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // World transform.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Vec3 LossyScale() const;

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  Component* GetComponent(const TypeInfo& type) const;

  bool IsDestroyed() const { return destroyQueued_; }
  bool KeptAcrossLoads() const { return keepAcrossLoads_; }

 private:
  friend class Engine;
  explicit SceneObject(Engine& engine);
  void PropagateActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  Engine* engine_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool keepAcrossLoads_ = false;
};

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const auto& ch : children_) ch->CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  auto all = GetComponentsInChildren<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

namespace detail {
template <class C>
bool ComponentFromValue(const Value& v, Ref<C>& out) {
  if (std::holds_alternative<std::monostate>(v.v)) {
    out = Ref<C>();
    return true;
  }
  auto* r = std::get_if<Ref<Component>>(&v.v);
  if (!r) return false;
  if (!r->get()) {
    out = Ref<C>::FromAnchor(r->anchor());
    return true;
  }
  auto* c = dynamic_cast<C*>(r->get());
  if (!c) return false;
  out = Ref<C>(c);
  return true;
}
}  // namespace detail

template <class T>
template <class C>
void TypeBuilder<T>::SetComponentType(FieldInfo& f) {
  f.componentType = typeid(C);
  f.findComponent = [](SceneObject& o) -> Component* { return o.GetComponent<C>(); };
}

}  // namespace snack
