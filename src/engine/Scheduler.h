#pragma once

#include <coroutine>
#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace snack {

class Component;
class Log;
struct MethodInfo;

// Scheduled calls of component methods and the waits of timed routines, on
// two timelines: game time (frozen at time scale 0) and real time.
//
// A call scheduled while a due call or routine step runs counts its delay
// from that one's due time rather than from the current frame, so a step
// that re-schedules itself every 0.1 s ends exactly where the figures say at
// any frame rate; calls that fall due inside the same frame run in that
// frame, in due order. A zero delay always waits for the next frame.
class Scheduler {
 public:
  Scheduler(Time& time, Log& log) : time_(time), log_(log) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void Invoke(Component& owner, const MethodInfo& method, Ticks delay, bool realTime = false);
  // Cancels every pending call of `method` on `owner`.
  void Cancel(Component& owner, const MethodInfo& method);
  void CancelAll(Component& owner);
  bool IsInvoking(const Component& owner, const MethodInfo& method) const;

  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);
  // Called by the awaitables of a routine that is running now.
  void WaitRoutine(uint32_t slot, Ticks delay, bool realTime);
  void WaitNextFrame(uint32_t slot);

  // Runs everything due by now on both timelines; how many calls and
  // routine steps ran.
  size_t RunDue();
  // The earliest due time on each timeline (cancelled entries may still
  // count, which only makes an idle wait end early); nullopt when none.
  std::optional<Ticks> NextDue(bool realTime) const;
  // Something waits for the very next frame (a zero delay, NextFrame).
  bool WaitsForNextFrame() const { return !nextFrame_.empty(); }

  size_t PendingCalls() const { return pendingCalls_; }
  size_t RunningRoutines() const { return runningRoutines_; }

 private:
  struct Slot {
    Component* owner = nullptr;
    const MethodInfo* method = nullptr;  // a scheduled call
    Routine::Handle routine;             // or a routine
    uint32_t generation = 0;
    bool used = false;
  };
  struct Entry {
    Ticks due;
    uint64_t seq;
    uint32_t slot;
    uint32_t generation;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

  uint32_t AllocSlot();
  void FreeSlot(uint32_t slot);
  Ticks BaseFor(bool realTime) const;
  void Push(uint32_t slot, Ticks delay, bool realTime);
  size_t RunQueue(Queue& queue, Ticks now, bool realTime);
  void Dispatch(const Entry& e, bool realTime);
  void Resume(uint32_t slot);
  void EraseFrom(std::vector<uint32_t>& list, uint32_t slot);

  Time& time_;
  Log& log_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  Queue game_;
  Queue real_;
  std::vector<std::pair<Entry, bool>> nextFrame_;
  uint64_t seq_ = 0;
  size_t pendingCalls_ = 0;
  size_t runningRoutines_ = 0;
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  uint32_t running_ = kNoSlot;  // routine slot being resumed now
  bool killRunning_ = false;
  // Due time of the entry being dispatched, per timeline.
  std::optional<Ticks> baseGame_;
  std::optional<Ticks> baseReal_;
};

}  // namespace snack
