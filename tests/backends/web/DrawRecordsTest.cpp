#include "backends/web/DrawRecords.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "backends/web/RecordingPage.h"

namespace snack {
namespace {

// A text record carries the smallest size its label may shrink to, for the
// page to set a long translation smaller as the desktop does; never more
// than the label's own size, and 0 (never shrinks) for a size that is none.
TEST(DrawRecords, ATextRecordCarriesTheSizeItMayShrinkTo) {
  struct Case {
    float size, minSize, recorded;
  };
  const Case cases[] = {
      {28, 20, 20}, {28, 0, 0}, {28, 40, 28}, {28, std::numeric_limits<float>::quiet_NaN(), 0}, {28, -5, 0},
  };
  test::RecordingPage page;
  DrawRecords records(page);
  for (const Case& c : cases) {
    DrawText text;
    text.text = "Einstellungen";
    text.box = {100, 50, 200, 40};
    text.color = Color::White();
    text.size = c.size;
    text.minSize = c.minSize;
    DrawList list;
    list.commands.push_back(text);
    std::vector<float> out;
    std::vector<DeviceRect> bounds;
    records.Encode(list, DeviceView(), out, bounds);
    ASSERT_EQ(out.size(), static_cast<size_t>(DrawRecords::kFloats));
    EXPECT_EQ(out[0], DrawRecords::kText);
    EXPECT_EQ(out[10], c.size);
    EXPECT_EQ(out[16], c.recorded) << "size " << c.size << ", smallest " << c.minSize;
  }
}

}  // namespace
}  // namespace snack
