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
class TimedJobThread {
 public:
  using Job = std::function<void()>;

  TimedJobThread();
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
  std::thread::id WorkerId() const { return worker_.get_id(); }

 private:
  bool HasDueLocked() const;
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;                         // the worker: a job is due, or stop
  std::condition_variable done_;                         // AdvanceTo: nothing due is left
  std::multimap<std::pair<Ticks, uint64_t>, Job> jobs_;  // by due moment, then posting order
  uint64_t posted_ = 0;
  Ticks now_ = 0;
  bool running_ = false;  // the worker is inside a job
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace snack
