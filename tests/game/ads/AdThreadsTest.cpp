// The advert service reports from its own thread; these tests are built a
// second time with ThreadSanitizer (scripts/tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/AdsFixture.h"
#include "game/ads/HouseAdCatalogue.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/TimedJobThread.h"

namespace snack {
namespace {

using Strings = std::vector<std::string>;

// ---- the service's thread -----------------------------------------------------

// Threaded (the desktop) and stepped (the browser, which has no threads):
// the same jobs at the same moments in the same order.
class TimedJobModes : public ::testing::TestWithParam<TimedJobThread::Mode> {};

INSTANTIATE_TEST_SUITE_P(TimedJobThread, TimedJobModes,
                         ::testing::Values(TimedJobThread::Mode::Threaded, TimedJobThread::Mode::Stepped),
                         [](const auto& info) {
                           return info.param == TimedJobThread::Mode::Threaded ? "Threaded" : "Stepped";
                         });

TEST_P(TimedJobModes, JobsRunOnTheWorkerInTimeOrderOnlyWhenTheClockReachesThem) {
  TimedJobThread jobs(GetParam());
  std::mutex m;
  Strings ran;
  std::vector<std::thread::id> threads;
  auto job = [&](std::string name) {
    return [&, name] {
      std::lock_guard<std::mutex> hold(m);
      ran.push_back(name);
      threads.push_back(std::this_thread::get_id());
    };
  };
  jobs.Post(30, job("c"));
  jobs.Post(10, job("a"));
  jobs.Post(20, job("b1"));
  jobs.Post(20, job("b2"));
  jobs.AdvanceTo(5);
  EXPECT_TRUE(ran.empty());
  jobs.AdvanceTo(20);
  EXPECT_EQ(ran, (Strings{"a", "b1", "b2"})) << "same moment: in posting order";
  jobs.AdvanceTo(10);
  EXPECT_EQ(jobs.Now(), 20) << "the clock never goes back";
  jobs.AdvanceTo(30);
  EXPECT_EQ(ran, (Strings{"a", "b1", "b2", "c"}));
  for (std::thread::id t : threads) EXPECT_EQ(t, jobs.WorkerId());
  if (GetParam() == TimedJobThread::Mode::Threaded) {
    EXPECT_NE(jobs.WorkerId(), std::this_thread::get_id());
  } else {
    EXPECT_EQ(jobs.WorkerId(), std::this_thread::get_id()) << "stepped: the caller runs them";
  }
}

TEST_P(TimedJobModes, AJobsOwnJobsThatAreDueRunBeforeAdvanceToReturns) {
  TimedJobThread jobs(GetParam());
  std::atomic<int> depth{0};
  std::function<void()> chain = [&] {
    if (++depth < 5) jobs.Post(jobs.Now(), chain);
  };
  jobs.Post(1, chain);
  jobs.Post(1000, [&] { depth = 100; });
  jobs.AdvanceTo(1);
  EXPECT_EQ(depth, 5);
  EXPECT_EQ(jobs.Pending(), 1u);
}

TEST(TimedJobThread, JobsPostedFromManyThreadsEachRunOnce) {
  TimedJobThread jobs;
  constexpr int kThreads = 4, kEach = 250;
  std::atomic<int> done{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      // The times overlap between threads and reach at most 6 + 3 = 9, so AdvanceTo(100) covers
      // all 4 * 250 = 1000 jobs.
      for (int i = 0; i < kEach; ++i) jobs.Post(i % 7 + t, [&] { ++done; });
    });
  // Every post has to be in before the clock moves, or the count below could come up short.
  for (auto& p : posters) p.join();
  jobs.AdvanceTo(100);
  EXPECT_EQ(done, kThreads * kEach);
  EXPECT_EQ(jobs.Pending(), 0u);
}

// ---- the house adverts report from their thread ----------------------------

// Records every report with the thread it came from.
struct Recorder : AdServiceEvents {
  void OnStarted() override { Note("Started"); }
  void OnLoaded(AdFormat f) override { Note(std::string("Loaded ") + AdFormatName(f)); }
  void OnClosed(AdFormat f) override { Note(std::string("Closed ") + AdFormatName(f)); }
  void OnReward() override { Note("Reward"); }
  void OnPaidImpression(const AdImpression& i) override { Note("Paid " + i.format + " " + i.unitId); }
  // Runs on whichever thread made the report. One lock covers both lists, so entry i of threads
  // belongs to entry i of reports.
  void Note(std::string what) {
    std::lock_guard<std::mutex> hold(m);
    reports.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
  std::mutex m;
  Strings reports;
  std::vector<std::thread::id> threads;
};

TEST(HouseAdThread, EveryReportComesFromTheServicesThreadAtItsSimulatedTime) {
  test::TempDir data;
  Engine e(test::TestConfig(data.path(), SNACK_SOURCE_ASSETS));
  RegisterAdTypes(e.registry);
  HouseAdCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(HouseAdCatalogue::Load(HouseAdCatalogue::FileOf(e), e.assets, catalogue, error)) << error;
  // A copy, because the catalogue itself is moved into the service below and its times are still
  // needed.
  const HouseAdCatalogue times = catalogue;
  AdSettings account;
  account.SdkKey = "k";
  account.Unit(AdFormat::Rewarded) = "rewarded-unit";
  // Declared before the service, so it is destroyed after it and no late report can reach a dead
  // recorder.
  Recorder events;
  HouseAdService service(e, std::move(catalogue));
  auto runTo = [&](double seconds) {
    // The small tolerance keeps rounding in the summed frame times from adding a frame. A run can
    // still end up to one frame, about 0.017 s, past the time asked for.
    while (e.time.RealSeconds() < seconds - 1e-9) {
      e.FrameSeconds(1.0 / 60);
      service.Update(e.time.RealNow());
    }
  };
  service.Start(account, events);
  runTo(times.startSeconds);
  ASSERT_EQ(events.reports, Strings{"Started"});
  service.Load(AdFormat::Rewarded);
  const double shown = times.startSeconds + times.LoadSeconds(AdFormat::Rewarded);
  // 0.05 s is three frames, so even a run that ends a frame late stops before the load is due.
  runTo(shown - 0.05);
  EXPECT_FALSE(service.IsLoaded(AdFormat::Rewarded));
  runTo(shown);
  ASSERT_TRUE(service.IsLoaded(AdFormat::Rewarded));
  ASSERT_TRUE(service.Show(AdFormat::Rewarded));
  runTo(shown + times.rewardedSeconds - 0.05);
  EXPECT_EQ(events.reports, (Strings{"Started", "Loaded Rewarded", "Paid Rewarded rewarded-unit"}));
  // The 0.02 s is a little more than one frame, which puts the clock clearly past the moment of
  // the reward.
  runTo(shown + times.rewardedSeconds + 0.02);
  service.Close(AdFormat::Rewarded);
  // The clock has not moved since the last Update, yet the close must be reported by the time this
  // returns.
  service.Update(e.time.RealNow());
  EXPECT_EQ(events.reports,
            (Strings{"Started", "Loaded Rewarded", "Paid Rewarded rewarded-unit", "Reward", "Closed Rewarded"}));
  for (std::thread::id t : events.threads) EXPECT_EQ(t, service.ServiceThread());
  EXPECT_NE(service.ServiceThread(), std::this_thread::get_id());
}

// ---- the wrapper takes reports from any thread ---------------------------------

TEST(WrapperThreads, ReportsFromOtherThreadsAreHandledOnTheMainThreadInItsFrames) {
  test::AdsEngine e;
  e.Started();
  std::atomic<int> rewards{0};
  std::thread::id rewardedOn;
  // Set before the threads start, so no reward can arrive without a handler. rewardedOn needs no
  // lock as long as the handler runs on the main thread, which the last check confirms.
  e.ads->RewardHandle = [&] {
    ++rewards;
    rewardedOn = std::this_thread::get_id();
  };
  constexpr int kThreads = 4, kEach = 40;
  // Holds the threads back until all are made, so that their reports overlap with each other and
  // with the frames.
  std::atomic<bool> go{false};
  std::vector<std::thread> services;
  for (int t = 0; t < kThreads; ++t)
    services.emplace_back([&] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i) {
        e.fake->events->OnLoaded(AdFormat::Banner);
        e.fake->events->OnReward();
      }
    });
  go = true;
  // The main thread keeps running frames while the reports pour in.
  for (int frame = 0; frame < 20; ++frame) e.Frames(1);
  for (auto& s : services) s.join();
  // Takes up what was reported after the last of the twenty frames. That makes 21 frames in all,
  // the upper bound for the rewards below.
  e.Frames(1);
  const int afterJoin = rewards;
  e.Frames(3);
  // Loads are counted one by one, 4 * 40 = 160, while rewards that arrive between two frames merge
  // into one.
  EXPECT_EQ(e.LogCount("Loaded Banner"), kThreads * kEach) << "every report was handled, none twice";
  EXPECT_GE(afterJoin, 1);
  EXPECT_LE(afterJoin, 21) << "at most one reward a frame, however many came in";
  EXPECT_EQ(rewards, afterJoin) << "nothing is left over once the reports stop";
  EXPECT_EQ(rewardedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace snack
