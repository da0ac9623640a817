/*
 * Keeps the scene tree, in which an object owns its children and components and the engine's list
 * owns the roots. An object's effective active state combines its own flag with its parent's
 * state; SetActive and SetParent push changes down the tree, and the engine is notified of each
 * object that flips. World position and scale are not stored but worked out through the parent
 * chain on each call.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace snack {

SceneObject::SceneObject(Engine& engine) : engine_(&engine) {}

SceneObject::~SceneObject() {
  // Children and components go first, so their handles read empty before
  // this object's does.
  children_.clear();
  components_.clear();
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

int SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : engine_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root counts as having an active parent only while it is in the engine's list and not queued
  // for destruction. Otherwise switching it on just stores the flag.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : !destroyQueued_ && SiblingIndex() >= 0;
  PropagateActive(parentActive);
}

void SceneObject::PropagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged state ends the walk, so a child whose own flag is off stays off when its parent
  // wakes, and its subtree is not visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Parents wake before their children; children stop before their parents.
  if (now) {
    engine_->NotifyActivated(*this);
    // The index and the re-read size keep the loop valid when a callback adds children and the
    // vector reallocates.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(true);
  } else {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(false);
    engine_->NotifyDeactivated(*this);
  }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // Moving an object below itself would form a cycle cut off from the roots, so the request is
  // ignored.
  if (parent && (parent == this || parent->IsDescendantOf(*this))) return;
  Vec3 world = Position();
  auto& from = parent_ ? parent_->children_ : engine_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Ownership is taken out first, since erasing a filled pointer would destroy this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  // The drawing order follows the hierarchy.
  engine_->MarkChanged();
  parent_ = parent;
  (parent ? parent->children_ : engine_->roots_).push_back(std::move(self));
  if (keepWorldPosition) SetPosition(world);
  PropagateActive(parent ? parent->activeInHierarchy_ : true);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" means "A/B", and an empty path gives this object.
    if (part.empty()) continue;
    const SceneObject* next = nullptr;
    if (part == "..") {
      next = node->parent_;
    } else {
      for (const auto& c : node->children_) {
        // The first match is final: a later sibling of the same name is not tried if the rest of
        // the path fails.
        if (c->name == part) {
          next = c.get();
          break;
        }
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const {
  std::string p = name;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

Vec3 SceneObject::Position() const {
  if (!parent_) return localPosition;
  // With the parent at x 100 and scale 2, a local x of 10 gives 120; SetPosition reverses this as
  // (120 - 100) / 2.
  return parent_->Position() + localPosition.Scaled(parent_->LossyScale());
}

void SceneObject::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  Vec3 p = parent_->Position();
  Vec3 s = parent_->LossyScale();
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  localPosition = {div(world.x - p.x, s.x), div(world.y - p.y, s.y), div(world.z - p.z, s.z)};
}

Vec3 SceneObject::LossyScale() const {
  if (!parent_) return localScale;
  return parent_->LossyScale().Scaled(localScale);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.factory) throw RegistryError("component type " + type.name + " is abstract and cannot be added");
  std::unique_ptr<Component> c = type.factory();
  // Set after the factory returns, so a component's constructor cannot use its owner or type.
  c->owner_ = this;
  c->type_ = &type;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_->NotifyComponentAdded(*raw);
  return raw;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->Type().IsA(type)) return c.get();
  return nullptr;
}

}  // namespace snack
