#include "game/ads/TimedJobThread.h"

namespace snack {

TimedJobThread::TimedJobThread() : worker_([this] { Run(); }) {}

TimedJobThread::~TimedJobThread() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void TimedJobThread::Post(Ticks due, Job job) {
  std::lock_guard<std::mutex> hold(mutex_);
  jobs_.emplace(std::make_pair(due, posted_++), std::move(job));
}

bool TimedJobThread::HasDueLocked() const { return !jobs_.empty() && jobs_.begin()->first.first <= now_; }

void TimedJobThread::AdvanceTo(Ticks now) {
  std::unique_lock<std::mutex> hold(mutex_);
  if (now > now_) now_ = now;
  if (!HasDueLocked()) return;
  wake_.notify_one();
  done_.wait(hold, [this] { return !running_ && !HasDueLocked(); });
}

Ticks TimedJobThread::Now() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return now_;
}

size_t TimedJobThread::Pending() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return jobs_.size();
}

void TimedJobThread::Run() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [this] { return stop_ || HasDueLocked(); });
    if (stop_) return;
    auto first = jobs_.begin();
    Job job = std::move(first->second);
    jobs_.erase(first);
    running_ = true;
    hold.unlock();
    // A job that fails must not take the thread (and the game) down with it;
    // the jobs are the service's own and report nothing that could be lost.
    try {
      job();
    } catch (...) {
    }
    hold.lock();
    running_ = false;
    if (!HasDueLocked()) done_.notify_all();
  }
}

}  // namespace snack
