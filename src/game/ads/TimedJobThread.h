#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Time.h"

namespace snack {

// A worker thread that runs jobs at set moments of a clock the main thread
// moves forward. Jobs run on the worker, never on the caller, but only while
// AdvanceTo waits for them, so when each one runs is fixed by the clock, not
// by how threads happen to be scheduled: a run repeats exactly.
//
// Stepped, there is no worker: AdvanceTo runs the due jobs itself, at the
// same moments and in the same order. The browser build has no threads and
// runs the advert service that way.
class TimedJobThread {
 public:
  using Job = std::function<void()>;
  enum class Mode { Threaded, Stepped };
#ifdef __EMSCRIPTEN__
  static constexpr Mode kDefaultMode = Mode::Stepped;
#else
  static constexpr Mode kDefaultMode = Mode::Threaded;
#endif

  explicit TimedJobThread(Mode mode = kDefaultMode);
  // Stops the worker and waits for it; jobs not yet due are dropped.
  ~TimedJobThread();
  TimedJobThread(const TimedJobThread&) = delete;
  TimedJobThread& operator=(const TimedJobThread&) = delete;

  // Any thread, jobs included. Jobs due at the same moment run in the order
  // they were posted.
  void Post(Ticks due, Job job);
  // Moves the clock to `now` (it never goes back) and returns once every job
  // due at or before it has run, those posted by the jobs themselves too.
  void AdvanceTo(Ticks now);
  Ticks Now() const;
  size_t Pending() const;
  // The thread the jobs run on: the worker, or stepped the one that made
  // this (the one that moves the clock).
  std::thread::id WorkerId() const { return stepped_ ? owner_ : worker_.get_id(); }

 private:
  bool HasDueLocked() const;
  void Run();
  void RunDueHere(std::unique_lock<std::mutex>& hold);

  mutable std::mutex mutex_;
  std::condition_variable wake_;                         // the worker: a job is due, or stop
  std::condition_variable done_;                         // AdvanceTo: nothing due is left
  std::multimap<std::pair<Ticks, uint64_t>, Job> jobs_;  // by due moment, then posting order
  uint64_t posted_ = 0;
  Ticks now_ = 0;
  bool running_ = false;  // the worker is inside a job
  bool stop_ = false;
  bool stepped_ = false;
  std::thread::id owner_;
  std::thread worker_;
};

}  // namespace snack
