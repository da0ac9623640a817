#include "backends/web/RepaintPlan.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace snack {
namespace {

constexpr size_t kFloats = 4;
const DeviceRect kScreen{0, 0, 1280, 720};

// A frame of records, each one float naming it and its bounds after.
struct Frame {
  std::vector<float> records;
  std::vector<DeviceRect> bounds;
  void Add(float id, DeviceRect r) {
    records.insert(records.end(), {id, static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1)});
    bounds.push_back(r);
  }
};

RepaintPlan::Result Plan(const Frame& before, const Frame& after) {
  return RepaintPlan::Plan(before.records, before.bounds, after.records, after.bounds, kFloats, kScreen);
}

bool Covers(const std::vector<DeviceRect>& rects, const DeviceRect& r) {
  for (int y = r.y0; y < r.y1; y += 3)
    for (int x = r.x0; x < r.x1; x += 3) {
      bool in = false;
      for (const DeviceRect& c : rects) in = in || (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1);
      if (!in) return false;
    }
  return true;
}

Frame Scene() {
  Frame f;
  f.Add(1, {0, 0, 1280, 720});  // the background
  f.Add(2, {100, 100, 200, 200});
  f.Add(3, {400, 100, 500, 200});
  f.Add(4, {800, 500, 900, 600});
  return f;
}

TEST(RepaintPlan, TheSameRecordsRepaintNothing) {
  RepaintPlan::Result r = Plan(Scene(), Scene());
  EXPECT_FALSE(r.whole);
  EXPECT_TRUE(r.rects.empty());
}

TEST(RepaintPlan, AMovedPictureRepaintsWhereItWasAndWhereItIsOnly) {
  Frame after;
  after.Add(1, {0, 0, 1280, 720});
  after.Add(2, {100, 100, 200, 200});
  after.Add(3, {420, 130, 520, 230});  // moved
  after.Add(4, {800, 500, 900, 600});
  RepaintPlan::Result r = Plan(Scene(), after);
  ASSERT_FALSE(r.whole);
  EXPECT_TRUE(Covers(r.rects, {400, 100, 500, 200}));
  EXPECT_TRUE(Covers(r.rects, {420, 130, 520, 230}));
  int64_t area = 0;
  for (const DeviceRect& rect : r.rects) area += rect.Area();
  EXPECT_LE(area, 120 * 130) << "nothing but the two places";
}

TEST(RepaintPlan, ARecordThatComesUpInTheDrawingOrderRepaintsItsPlace) {
  Frame after;
  after.Add(1, {0, 0, 1280, 720});
  after.Add(3, {400, 100, 500, 200});
  after.Add(2, {100, 100, 200, 200});  // now drawn after 3
  after.Add(4, {800, 500, 900, 600});
  RepaintPlan::Result r = Plan(Scene(), after);
  ASSERT_FALSE(r.whole);
  ASSERT_FALSE(r.rects.empty());
  EXPECT_TRUE(Covers(r.rects, {100, 100, 200, 200}) || Covers(r.rects, {400, 100, 500, 200}));
}

TEST(RepaintPlan, RecordsThatComeAndGoRepaintTheirPlaces) {
  Frame after = Scene();
  after.Add(5, {1000, 50, 1100, 90});  // new, on top
  Frame gone;
  gone.Add(1, {0, 0, 1280, 720});
  gone.Add(2, {100, 100, 200, 200});
  gone.Add(4, {800, 500, 900, 600});
  RepaintPlan::Result appeared = Plan(Scene(), after);
  EXPECT_TRUE(Covers(appeared.rects, {1000, 50, 1100, 90}));
  RepaintPlan::Result went = Plan(Scene(), gone);
  EXPECT_TRUE(Covers(went.rects, {400, 100, 500, 200}));
}

TEST(RepaintPlan, AChangeOverMostOfTheScreenRepaintsItWhole) {
  Frame after = Scene();
  after.records[0] = 9;  // another background
  RepaintPlan::Result r = Plan(Scene(), after);
  EXPECT_TRUE(r.whole);
  EXPECT_TRUE(r.rects.empty());
}

TEST(RepaintPlan, AShowerOfChangesMergesIntoAFewRectanglesThatCoverThemAll) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> x(0, 1240), y(0, 690);
  std::vector<DeviceRect> sparks;
  for (int i = 0; i < 400; ++i) {
    DeviceRect a{x(random), y(random), 0, 0};
    a.x1 = a.x0 + 12;
    a.y1 = a.y0 + 12;
    sparks.push_back(a);
  }
  std::vector<DeviceRect> merged = sparks;
  RepaintPlan::Merge(merged, RepaintPlan::kMaxRects);
  EXPECT_LE(merged.size(), RepaintPlan::kMaxRects);
  for (const DeviceRect& s : sparks) EXPECT_TRUE(Covers(merged, s));
  for (size_t i = 0; i < merged.size(); ++i)
    for (size_t j = i + 1; j < merged.size(); ++j) EXPECT_FALSE(merged[i].Overlaps(merged[j]));
}

TEST(RepaintPlan, MergingKeepsEveryRectangleCoveredWithoutOverlaps) {
  std::vector<DeviceRect> rects{{0, 0, 10, 10},     {5, 5, 20, 20},         {100, 100, 110, 110}, {300, 0, 310, 10},
                                {0, 300, 10, 310},  {600, 600, 610, 610},   {50, 50, 52, 52},     {900, 20, 950, 40},
                                {905, 25, 960, 70}, {1200, 700, 1280, 720}, {640, 0, 650, 720}};
  std::vector<DeviceRect> merged = rects;
  RepaintPlan::Merge(merged, 4);
  EXPECT_LE(merged.size(), 4u);
  for (const DeviceRect& r : rects) EXPECT_TRUE(Covers(merged, r));
  for (size_t i = 0; i < merged.size(); ++i)
    for (size_t j = i + 1; j < merged.size(); ++j) EXPECT_FALSE(merged[i].Overlaps(merged[j]));
}

}  // namespace
}  // namespace snack
