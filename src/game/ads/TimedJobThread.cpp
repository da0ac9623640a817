#include "game/ads/TimedJobThread.h"

namespace snack {

namespace {

// A job that fails must not take the thread (and the game) down with it; the
// jobs are the service's own and report nothing that could be lost.
void RunSafely(const TimedJobThread::Job& job) {
  try {
    job();
  } catch (...) {
  }
}

}  // namespace

TimedJobThread::TimedJobThread(Mode mode) : stepped_(mode == Mode::Stepped), owner_(std::this_thread::get_id()) {
  if (!stepped_) worker_ = std::thread([this] { Run(); });
}

TimedJobThread::~TimedJobThread() {
  if (stepped_) return;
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
  if (stepped_) return RunDueHere(hold);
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
    RunSafely(job);
    hold.lock();
    running_ = false;
    if (!HasDueLocked()) done_.notify_all();
  }
}

void TimedJobThread::RunDueHere(std::unique_lock<std::mutex>& hold) {
  while (HasDueLocked()) {
    auto first = jobs_.begin();
    Job job = std::move(first->second);
    jobs_.erase(first);
    // Unlocked, so the job may post more.
    hold.unlock();
    RunSafely(job);
    hold.lock();
  }
}

}  // namespace snack
