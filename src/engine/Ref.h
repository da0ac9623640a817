#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace snack {

class Object;

namespace detail {
// Shared by an engine object and every handle to it. The object clears
// `target` when it is destroyed, so handles read empty from then on.
struct Anchor {
  Object* target = nullptr;
};
}  // namespace detail

// Thrown when game code follows an empty reference. The engine catches it
// around every callback, logs it with the component and operation, and goes
// on with the next callback.
class NullReferenceError : public std::logic_error {
 public:
  explicit NullReferenceError(const std::string& what) : std::logic_error(what) {}
};

// Base of everything a handle can point at: scene objects and components.
class Object {
 public:
  Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { anchor_->target = nullptr; }

  const std::shared_ptr<detail::Anchor>& Anchor() const { return anchor_; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

// A handle to a scene object or component. It reads as empty once its target
// has been destroyed, and never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : anchor_(target ? target->Anchor() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : anchor_(other.anchor()) {}

  // Empty when never set or when the target is gone.
  T* get() const { return anchor_ ? static_cast<T*>(anchor_->target) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  // True when the handle was set to something that is destroyed since.
  bool IsDestroyed() const { return anchor_ && anchor_->target == nullptr; }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == static_cast<const void*>(o.get()) || (!get() && !o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  // Builds a handle from an anchor known to point at a T (used by the
  // registry when it converts stored values back to typed handles).
  static Ref FromAnchor(std::shared_ptr<detail::Anchor> a) {
    Ref r;
    r.anchor_ = std::move(a);
    return r;
  }

 private:
  T& Deref() const {
    T* p = get();
    if (!p) throw NullReferenceError(IsDestroyed() ? "reference to a destroyed object" : "empty reference");
    return *p;
  }
  std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace snack
