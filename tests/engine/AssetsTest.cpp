#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Assets.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

struct SvgCase {
  const char* text;
  float w, h;  // expected size; 0 when the file must be refused
};

TEST(AssetsTest, TheNaturalSizeComesFromTheRootElement) {
  // Without width and height the size comes from the last two viewBox numbers, here 300 and 150.
  // Relative units such as em, or a width alone, give no size.
  const SvgCase cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 120 80"></svg>)", 120, 80},
      // Other attributes ending in "width" are not the width.
      {R"(<svg stroke-width="3" width='64px' height = "32"></svg>)", 64, 32},
      {R"(<?xml version="1.0"?><svg viewBox="0 0 300, 150"></svg>)", 300, 150},
      {R"(<svg width="10em" height="10em"></svg>)", 0, 0},
      {R"(<svg width="100"></svg>)", 0, 0},
      {"not a picture", 0, 0},
  };
  test::TempDir dir;
  for (const SvgCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::filesystem::path file = dir.path() / "picture.svg";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. Each case overwrites the last.
    std::ofstream(file) << c.text;
    float w = 0, h = 0;
    std::string error;
    bool ok = AssetCatalog::ReadSvgSize(file, &w, &h, &error);
    EXPECT_EQ(ok, c.w > 0);
    if (ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
  }
}

TEST(AssetsTest, ScanningNamesPicturesByTheirPathBelowTheArtFolder) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "donut");
  std::ofstream(dir.path() / "donut" / "raw.svg") << R"(<svg width="100" height="90"></svg>)";
  std::ofstream(dir.path() / "notes.txt") << "not art";
  AssetCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.ScanArt(dir.path(), &error)) << error;
  const SpriteAsset* raw = catalog.FindSprite("donut/raw");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->width, 100);
  EXPECT_EQ(raw->height, 90);
  EXPECT_EQ(catalog.Sprites().size(), 1u);

  std::ofstream(dir.path() / "broken.svg") << "<svg>";
  AssetCatalog again;
  EXPECT_FALSE(again.ScanArt(dir.path(), &error));
  EXPECT_NE(error.find("picture \"broken\": "), std::string::npos) << error;
  EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
  EXPECT_EQ(error.find("more broken"), std::string::npos) << error;

  // Every broken picture is counted, so one message says how many to mend;
  // a reader given to the scan decides what a good picture is.
  std::ofstream(dir.path() / "donut" / "cut.svg") << "<sv";
  AssetCatalog third;
  EXPECT_FALSE(third.ScanArt(dir.path(), &error));
  EXPECT_NE(error.find("(and 1 more broken pictures)"), std::string::npos) << error;
  AssetCatalog read;
  int asked = 0;
  ASSERT_TRUE(read.ScanArt(dir.path(), &error, [&](const std::filesystem::path&, PictureFacts* facts, std::string*) {
    ++asked;
    *facts = PictureFacts{4, 3, 77};
    return true;
  })) << error;
  EXPECT_EQ(asked, 3);
  ASSERT_NE(read.FindSprite("donut/cut"), nullptr);
  EXPECT_EQ(read.FindSprite("donut/cut")->width, 4);
  EXPECT_EQ(read.FindSprite("donut/cut")->contentHash, 77u);
}

}  // namespace
}  // namespace snack
