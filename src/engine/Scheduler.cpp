/*
 * Runs delayed method calls and coroutine steps from two queues ordered by due time, one for game
 * time and one for real time. A call or routine holds a slot, and queue entries refer to it by
 * index and generation, so cancelling frees the slot and leaves the entry to be skipped later.
 * RunDue drives it: each due entry goes through Dispatch, which calls the method or resumes the
 * routine. Owners list their slots too, and those lists must be kept in step.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace snack {

Scheduler::~Scheduler() {
  for (auto& s : slots_)
    if (s.used && s.routine) s.routine.destroy();
}

uint32_t Scheduler::AllocSlot() {
  if (!free_.empty()) {
    uint32_t s = free_.back();
    free_.pop_back();
    slots_[s].used = true;
    return s;
  }
  slots_.push_back(Slot{});
  slots_.back().used = true;
  return static_cast<uint32_t>(slots_.size() - 1);
}

void Scheduler::FreeSlot(uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.routine && slot == running_) {
    // A routine is stopping itself (it deactivated or destroyed its owner):
    // its frame is destroyed once it has suspended, in Resume.
    killRunning_ = true;
    return;
  }
  if (s.routine) {
    s.routine.destroy();
    --runningRoutines_;
  } else if (s.method) {
    --pendingCalls_;
  }
  // The new generation outlives the reset, so entries still queued for the old use no longer match
  // when the slot is reused.
  uint32_t next = s.generation + 1;
  s = Slot{};
  s.generation = next;
  free_.push_back(slot);
}

void Scheduler::EraseFrom(std::vector<uint32_t>& list, uint32_t slot) {
  auto it = std::find(list.begin(), list.end(), slot);
  // Fills the gap with the last element, so the list's order is not kept.
  if (it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

Ticks Scheduler::BaseFor(bool realTime) const {
  const auto& base = realTime ? baseReal_ : baseGame_;
  // Only the timeline being dispatched has a base. A real-time wait begun in a game-time step
  // therefore counts from the current real time.
  return base ? *base : (realTime ? time_.RealNow() : time_.GameNow());
}

void Scheduler::Push(uint32_t slot, Ticks delay, bool realTime) {
  Entry e{BaseFor(realTime) + std::max<Ticks>(delay, 0), seq_++, slot, slots_[slot].generation};
  // Held outside the queues, because an entry due at the base time would run again in this same
  // pass and could loop forever.
  if (delay <= 0) {
    nextFrame_.emplace_back(e, realTime);
    return;
  }
  (realTime ? real_ : game_).push(e);
}

void Scheduler::Invoke(Component& owner, const MethodInfo& method, Ticks delay, bool realTime) {
  uint32_t slot = AllocSlot();
  slots_[slot].owner = &owner;
  slots_[slot].method = &method;
  ++pendingCalls_;
  owner.pendingCalls_.push_back(slot);
  Push(slot, delay, realTime);
}

void Scheduler::Cancel(Component& owner, const MethodInfo& method) {
  auto& list = owner.pendingCalls_;
  for (size_t i = 0; i < list.size();) {
    uint32_t slot = list[i];
    if (slots_[slot].method == &method) {
      // The last element moves into this place, so the index stays put to examine it next.
      list[i] = list.back();
      list.pop_back();
      FreeSlot(slot);
    } else {
      ++i;
    }
  }
}

void Scheduler::CancelAll(Component& owner) {
  // FreeSlot does not touch the owner's list, so it can be walked here and cleared afterwards.
  for (uint32_t slot : owner.pendingCalls_) FreeSlot(slot);
  owner.pendingCalls_.clear();
}

bool Scheduler::IsInvoking(const Component& owner, const MethodInfo& method) const {
  for (uint32_t slot : owner.pendingCalls_)
    if (slots_[slot].method == &method) return true;
  return false;
}

void Scheduler::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  uint32_t slot = AllocSlot();
  slots_[slot].owner = &owner;
  slots_[slot].routine = h;
  ++runningRoutines_;
  owner.routines_.push_back(slot);
  // The coroutine starts suspended, so these are in place before its body reaches a wait that
  // needs them. Resume then runs it up to its first wait before StartRoutine returns.
  h.promise().scheduler = this;
  h.promise().slot = slot;
  Resume(slot);
}

void Scheduler::StopRoutines(Component& owner) {
  for (uint32_t slot : owner.routines_) FreeSlot(slot);
  owner.routines_.clear();
}

void Scheduler::WaitRoutine(uint32_t slot, Ticks delay, bool realTime) { Push(slot, delay, realTime); }

void Scheduler::WaitNextFrame(uint32_t slot) { Push(slot, 0, false); }

void Scheduler::Resume(uint32_t slot) {
  Routine::Handle h = slots_[slot].routine;
  Component* owner = slots_[slot].owner;
  uint32_t savedRunning = running_;
  bool savedKill = killRunning_;
  running_ = slot;
  killRunning_ = false;
  h.resume();
  bool killed = killRunning_;
  // Restored before FreeSlot, which would otherwise take the slot for the running one and put off
  // its release again. Saving the old values lets one routine start another.
  running_ = savedRunning;
  killRunning_ = savedKill;
  if (killed) {
    FreeSlot(slot);
    return;
  }
  if (h.done()) {
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& ex) {
        log_.Error("routine of " + owner->Type().name + " on " + owner->Owner().Path() + " failed: " + ex.what());
      }
    }
    EraseFrom(owner->routines_, slot);
    FreeSlot(slot);
  }
}

void Scheduler::Dispatch(const Entry& e, bool realTime) {
  Slot& s = slots_[e.slot];
  if (!s.used || s.generation != e.generation) return;  // cancelled
  auto& base = realTime ? baseReal_ : baseGame_;
  auto saved = base;
  // New waits count from this due time. If a 0.1 s repeat is due at 1.0 and the frame is at 1.25,
  // it runs for 1.0, 1.1 and 1.2, and 1.3 is left for later.
  base = e.due;
  if (s.routine) {
    Resume(e.slot);
  } else {
    Component* owner = s.owner;
    const MethodInfo* method = s.method;
    // The slot is released before the call, so the method can schedule itself again and IsInvoking
    // no longer counts this call.
    EraseFrom(owner->pendingCalls_, e.slot);
    FreeSlot(e.slot);
    try {
      method->call(*owner, Arg{});
    } catch (const std::exception& ex) {
      log_.Error("scheduled call " + owner->Type().name + "." + method->name + " on " + owner->Owner().Path() +
                 " failed: " + ex.what());
    }
  }
  base = saved;
}

size_t Scheduler::RunQueue(Queue& queue, Ticks now, bool realTime) {
  size_t ran = 0;
  // The top is read afresh each time, so entries added by a dispatched step run in this pass if
  // already due.
  while (!queue.empty() && queue.top().due <= now) {
    Entry e = queue.top();
    queue.pop();
    Dispatch(e, realTime);
    ++ran;
  }
  return ran;
}

size_t Scheduler::RunDue() {
  // Entries with zero delay from the previous frame join their queues now.
  for (auto& [e, realTime] : nextFrame_) (realTime ? real_ : game_).push(e);
  // Emptied before anything runs, so zero delays requested during this pass collect for the next
  // frame.
  nextFrame_.clear();
  size_t ran = RunQueue(game_, time_.GameNow(), false);
  return ran + RunQueue(real_, time_.RealNow(), true);
}

std::optional<Ticks> Scheduler::NextDue(bool realTime) const {
  const Queue& queue = realTime ? real_ : game_;
  // Zero-delay entries are not seen here until RunDue has queued them; WaitsForNextFrame reports
  // those.
  if (queue.empty()) return std::nullopt;
  return queue.top().due;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  // A wait of zero or less behaves like NextFrame, since Push sends both to the next-frame list.
  h.promise().scheduler->WaitRoutine(h.promise().slot, SecondsToTicks(seconds), real);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitNextFrame(h.promise().slot); }

}  // namespace snack
