#include "backends/raster/RasterCache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "backends/raster/SvgRasterizer.h"
#include "backends/raster/TempFolder.h"
#include "support/ScopedEnv.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

constexpr const char* kRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
  <circle cx="4" cy="4" r="3" fill="#e03020"/></svg>)";
constexpr const char* kBlue = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
  <circle cx="4" cy="4" r="3" fill="#2030e0"/></svg>)";

class RasterCacheTest : public ::testing::Test {
 protected:
  // A failed assertion here makes GoogleTest skip the test body, so the tests can rely on picture
  // being filled.
  void SetUp() override {
    svg = art.Write("donut.svg", kRed);
    std::string error;
    auto image = rasterizer.Rasterize(svg, 24, 16, &error);
    ASSERT_TRUE(image) << error;
    picture = *image;
  }

  // Returns the one file in the cache folder, or an empty path if there is none. A second file,
  // such as a leftover temporary, fails the test.
  std::filesystem::path OnlyEntry() const {
    std::filesystem::path found;
    for (const auto& entry : std::filesystem::directory_iterator(cache.Folder())) {
      EXPECT_TRUE(found.empty()) << "more than one file in the cache: " << entry.path();
      found = entry.path();
    }
    return found;
  }

  TempFolder art;
  TempFolder cacheRoot;
  // Built from cacheRoot, which therefore has to be declared first. Nothing in the fixture creates
  // the two nested folders, so the cache must make them itself.
  RasterCache cache{cacheRoot.Path() / "snackshift" / "art"};
  SvgRasterizer rasterizer;
  std::filesystem::path svg;
  RasterImage picture;
};

TEST_F(RasterCacheTest, RoundTripReturnsTheSamePixels) {
  EXPECT_FALSE(cache.Get(svg, 24, 16));
  ASSERT_TRUE(cache.Put(svg, picture));
  auto back = cache.Get(svg, 24, 16);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 24);
  EXPECT_EQ(back->height, 16);
  EXPECT_EQ(back->rgba, picture.rgba);
  // Written through a temporary file that is renamed into place.
  EXPECT_EQ(OnlyEntry().extension(), ".px");
}

TEST_F(RasterCacheTest, AHitMarksTheEntryAsJustUsedAndItsNameCarriesTheArtsHash) {
  ASSERT_TRUE(cache.Put(svg, picture));
  const std::filesystem::path entry = OnlyEntry();
  const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, entry.c_str(), longAgo, 0), 0);
  ASSERT_TRUE(cache.Get(svg, 24, 16));
  struct stat st {};
  ASSERT_EQ(::stat(entry.c_str(), &st), 0);
  EXPECT_GT(st.st_atim.tv_sec, 1000000000) << "read just now";
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000) << "not written";

  EXPECT_EQ(RasterCache::EntryContentHash(entry.filename().string()), RasterCache::HashFile(svg));
  for (const char* other : {"0123456789abcdef-24x16.px.tmp.1.0", "0123456789abcdef-24x16.pcm", "0123-24x16.px",
                            "0123456789abcdef-24x.px", "0123456789ABCDEF-24x16.px", "notes.txt"})
    EXPECT_FALSE(RasterCache::EntryContentHash(other)) << other;
}

TEST_F(RasterCacheTest, OtherSizesMiss) {
  ASSERT_TRUE(cache.Put(svg, picture));
  // The same number of pixels with the sides swapped must still miss.
  EXPECT_FALSE(cache.Get(svg, 16, 24));
  EXPECT_FALSE(cache.Get(svg, 24, 17));
  EXPECT_FALSE(cache.Get(svg, 0, 0));
}

TEST_F(RasterCacheTest, EditedPictureMissesUntilStoredAgain) {
  ASSERT_TRUE(cache.Put(svg, picture));
  // Same path and same byte count as the red version, since only the colour digits differ. Neither
  // of those is enough to notice the edit.
  art.Write("donut.svg", kBlue);
  EXPECT_FALSE(cache.Get(svg, 24, 16));

  std::string error;
  auto blue = rasterizer.Rasterize(svg, 24, 16, &error);
  ASSERT_TRUE(blue) << error;
  ASSERT_TRUE(cache.Put(svg, *blue));
  auto back = cache.Get(svg, 24, 16);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, blue->rgba);
  // Guards the test itself: if both pictures were equal, a stale entry would pass unnoticed.
  EXPECT_NE(back->rgba, picture.rgba);
}

TEST_F(RasterCacheTest, CorruptEntriesAreIgnoredAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
  };
  const Case cases[] = {
      {"truncated", [](std::string& b) { b.resize(b.size() / 2); }},
      {"header only", [](std::string& b) { b.resize(32); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"flipped pixel", [](std::string& b) { b[b.size() - 7] ^= 0x10; }},
      {"wrong magic", [](std::string& b) { b[0] = 'X'; }},
      {"wrong width", [](std::string& b) { b[8] ^= 1; }},
      {"trailing bytes", [](std::string& b) { b += "extra"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from an intact entry, so damage from one case does not carry into the
    // next.
    ASSERT_TRUE(cache.Put(svg, picture));
    std::filesystem::path entry = OnlyEntry();
    std::string bytes = test::ReadFile(entry);
    c.damage(bytes);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Get reads it.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_FALSE(cache.Get(svg, 24, 16));
    // Put has to overwrite the damaged file; the next round's OnlyEntry would report a second one.
    ASSERT_TRUE(cache.Put(svg, picture));
    auto back = cache.Get(svg, 24, 16);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, picture.rgba);
  }
}

TEST_F(RasterCacheTest, UnusableFolderOrSourceFailsQuietly) {
  // A regular file stands where a parent folder is needed, so the cache folder cannot be created.
  std::filesystem::path blocker = art.Write("not-a-folder", "x");
  RasterCache blocked(blocker / "art");
  EXPECT_FALSE(blocked.Put(svg, picture));
  EXPECT_FALSE(blocked.Get(svg, 24, 16));

  EXPECT_FALSE(cache.Put(art.Path() / "gone.svg", picture));
  EXPECT_FALSE(cache.Get(art.Path() / "gone.svg", 24, 16));
  EXPECT_FALSE(cache.Put(svg, RasterImage()));
}

TEST(RasterCacheFolderTest, DefaultFolderFollowsXdgThenHome) {
  test::ScopedEnv home("HOME", "/home/cook");
  {
    test::ScopedEnv xdg("XDG_CACHE_HOME", "/var/tmp/xdg");
    EXPECT_EQ(RasterCache::DefaultFolder(), std::filesystem::path("/var/tmp/xdg/snackshift/art"));
  }
  {
    test::ScopedEnv xdg("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(RasterCache::DefaultFolder(), std::filesystem::path("/home/cook/.cache/snackshift/art"));
  }
  // A relative XDG path is not valid and is ignored.
  test::ScopedEnv xdg("XDG_CACHE_HOME", "relative/cache");
  EXPECT_EQ(RasterCache::DefaultFolder(), std::filesystem::path("/home/cook/.cache/snackshift/art"));
}

TEST(RasterCacheHashTest, EveryByteAndTheLengthMatter) {
  std::string base(100, 'a');
  uint64_t h = RasterCache::Hash(reinterpret_cast<const uint8_t*>(base.data()), base.size());
  // The positions sit around 32-byte steps: 31 and 32 on both sides of the first, 95 at the end of
  // the third, and 99 in the last four bytes left over from 100.
  for (size_t i : {size_t{0}, size_t{31}, size_t{32}, size_t{95}, size_t{99}}) {
    std::string other = base;
    other[i] = 'b';
    EXPECT_NE(RasterCache::Hash(reinterpret_cast<const uint8_t*>(other.data()), other.size()), h) << i;
  }
  std::string zeros(8, '\0');
  // Seven and eight zero bytes differ in nothing but length, so the length itself must enter the
  // hash.
  EXPECT_NE(RasterCache::Hash(reinterpret_cast<const uint8_t*>(zeros.data()), 7),
            RasterCache::Hash(reinterpret_cast<const uint8_t*>(zeros.data()), 8));
  EXPECT_NE(RasterCache::Hash(nullptr, 0), h);
}

}  // namespace
}  // namespace snack
