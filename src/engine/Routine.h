#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace snack {

class Scheduler;

// A timed routine: a coroutine that waits game or real seconds and goes on.
//
//   Routine Gameplay::ShowStar(Ref<SceneObject> star, float timer) {
//     co_await WaitSeconds(timer);
//     star->SetActive(true);
//   }
//   StartRoutine(ShowStar(levelPass_Star1, 0.4f));
class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint32_t slot = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. Waits count from the due time of the wait that just ended, so
// a routine's figures do not drift with the frame rate.
struct WaitSeconds {
  explicit WaitSeconds(float s, bool realTime = false) : seconds(s), real(realTime) {}
  float seconds;
  bool real;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Real time: runs on while the time scale is 0 (panel animations).
struct WaitRealSeconds : WaitSeconds {
  explicit WaitRealSeconds(float s) : WaitSeconds(s, true) {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace snack
