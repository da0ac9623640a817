#include "backends/raster/PictureIndex.h"

#include <gtest/gtest.h>

#include "backends/raster/RasterCache.h"
#include "backends/raster/TempFolder.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect/></svg>)";

class PictureIndexTest : public ::testing::Test {
 protected:
  // A start: the pictures read through an index kept in `file`.
  PictureFacts Read(PictureIndex& index, const std::filesystem::path& svg) {
    PictureFacts facts;
    std::string error;
    EXPECT_TRUE(index.Read(svg, &facts, &error)) << error;
    return facts;
  }

  TempFolder art;
  TempFolder cache;
  std::filesystem::path file = cache.Path() / "pictures.index";
  std::filesystem::path svg = art.Write("donut.svg", kPicture);
};

TEST_F(PictureIndexTest, AnUnchangedPictureIsNotReadAgainAndAChangedOneIs) {
  {
    PictureIndex first(file, std::chrono::nanoseconds(0));
    PictureFacts facts = Read(first, svg);
    EXPECT_EQ(facts.width, 8);
    EXPECT_EQ(facts.height, 6);
    EXPECT_EQ(facts.contentHash, RasterCache::HashFile(svg));
    EXPECT_EQ(first.ReadWhole(), 1);
    ASSERT_TRUE(first.Save());
  }
  {
    PictureIndex second(file, std::chrono::nanoseconds(0));
    PictureFacts facts = Read(second, svg);
    EXPECT_EQ(second.ReadWhole(), 0) << "known and unchanged";
    EXPECT_EQ(facts.width, 8);
    EXPECT_EQ(facts.contentHash, RasterCache::HashFile(svg));
  }
  test::WriteFile(svg, R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="6"><rect/></svg>)");
  PictureIndex third(file, std::chrono::nanoseconds(0));
  EXPECT_EQ(Read(third, svg).width, 12);
  EXPECT_EQ(third.ReadWhole(), 1) << "changed since";
}

TEST_F(PictureIndexTest, AFreshlyChangedBrokenOrUnindexedPictureIsReadEveryTime) {
  {
    // Changed a moment ago: its times might not show the next change.
    PictureIndex first(file);
    Read(first, svg);
    ASSERT_TRUE(first.Save());
    PictureIndex second(file);
    Read(second, svg);
    EXPECT_EQ(second.ReadWhole(), 1);
  }
  std::filesystem::path broken = art.Write("broken.svg", "<svg width=\"8\" height=\"8\"><rect");
  for (int start = 0; start < 2; ++start) {
    PictureIndex index(file, std::chrono::nanoseconds(0));
    PictureFacts facts;
    std::string error;
    EXPECT_FALSE(index.Read(broken, &facts, &error));
    EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
    EXPECT_NE(error.find("not a whole SVG document"), std::string::npos) << error;
    ASSERT_TRUE(index.Save());
  }
  // A damaged index is as good as none.
  test::WriteFile(file, "snackshift picture index 2\nnot a line of the index\n");
  PictureIndex damaged(file, std::chrono::nanoseconds(0));
  EXPECT_EQ(Read(damaged, svg).width, 8);
  EXPECT_EQ(damaged.ReadWhole(), 1);
  PictureIndex none({}, std::chrono::nanoseconds(0));
  Read(none, svg);
  EXPECT_TRUE(none.Save());
  EXPECT_EQ(none.ReadWhole(), 1);
}

}  // namespace
}  // namespace snack
