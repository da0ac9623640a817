#include "game/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <chrono>

namespace snack {
namespace {

TEST(AnalyticsTest, EventTimesAreUtcToTheMillisecondOnEitherSideOf1970) {
  using namespace std::chrono;
  const struct {
    int64_t millis;  // since 1970-01-01T00:00:00Z
    const char* text;
  } cases[] = {
      {1740821400250, "2025-03-01T09:30:00.250Z"},
      {0, "1970-01-01T00:00:00.000Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
      // A clock set back: once written as "1957-04-18T02:53:50.-02Z".
      {-400971969000 - 2, "1957-04-18T02:53:50.998Z"},
      {-400971969000 - 1000, "1957-04-18T02:53:50.000Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Analytics::TimeText(system_clock::time_point(milliseconds(c.millis))), c.text);
  }
}

}  // namespace
}  // namespace snack
