#include "app/CacheKeeper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <set>

#include "app/App.h"
#include "backends/raster/RasterCache.h"
#include "engine/audio/SoundBank.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"
#include "support/TestFiles.h"

#ifdef SNACK_HAVE_SDL
#include "backends/sdl/SdlBackend.h"
#endif

namespace snack {
namespace {

constexpr int kDay = 86400;

// A file of `kilobytes` of junk, last used `daysAgo` days ago.
void Junk(const std::filesystem::path& file, size_t kilobytes, int daysAgo) {
  test::WriteFile(file, std::string(kilobytes * 1024, 'x'));
  const timespec used[2] = {{std::time(nullptr) - daysAgo * kDay, 0}, {std::time(nullptr) - daysAgo * kDay, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), used, 0), 0);
}

std::set<std::string> Files(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
  return names;
}

uint64_t Bytes(const std::filesystem::path& folder) {
  uint64_t total = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) total += e.file_size();
  return total;
}

TEST(CacheKeeperTest, TheArtCapIsAWholeNumberOfMegabytesElseTheDefaultWithAWarning) {
  const uint64_t kDefault = CacheKeeper::kDefaultArtCapMegabytes << 20;
  const std::pair<const char*, uint64_t> good[] = {{nullptr, kDefault}, {"", kDefault}, {"0", 0}, {"128", 128u << 20}};
  for (auto [text, bytes] : good) {
    std::string warning;
    EXPECT_EQ(CacheKeeper::ArtCapBytes(text, &warning), bytes) << (text ? text : "unset");
    EXPECT_EQ(warning, "");
  }
  for (const char* bad : {"lots", "-1", "64MB", "1e3", " 5", "99999999999"}) {
    std::string warning;
    EXPECT_EQ(CacheKeeper::ArtCapBytes(bad, &warning), kDefault) << bad;
    EXPECT_NE(warning.find(std::string("SNACKSHIFT_ART_CACHE_MB=") + bad), std::string::npos) << warning;
  }
}

TEST(CacheKeeperTest, KeepsTheCurrentArtUnderItsCapAndOnlyTheCurrentRecipesRenders) {
  test::TempDir root;
  const std::filesystem::path art = root.path() / "cache" / "art", sound = root.path() / "cache" / "sound";
  const std::filesystem::path red = root.path() / "red.svg";
  test::WriteFile(red, "<svg width=\"8\" height=\"8\"/>");
  const uint64_t redHash = *RasterCache::HashFile(red);
  // Four sizes of the current picture, used one to four days ago, and one
  // of a picture that has changed since.
  for (int size = 1; size <= 4; ++size) Junk(art / RasterCache::EntryName(redHash, size, size), 100, size);
  Junk(art / RasterCache::EntryName(redHash ^ 1, 8, 8), 10, 0);
  // The cache's index, however old, is the game's own, and no entry.
  Junk(art / "pictures.index", 1, 30);

  // An edited recipe renders anew, and the old render is left behind.
  const std::filesystem::path recipes = root.path() / "audio";
  auto recipe = [&](const char* note) {
    test::WriteFile(recipes / "beep.json", std::string(R"({ "instruments": { "a": { "wave": "sine", "gain": 0.5 } },
      "tracks": [ { "instrument": "a", "notes": ")") +
                                               note + R"(:0.1" } ] })");
  };
  recipe("A4");
  SoundBank before, after;
  std::string error;
  ASSERT_TRUE(before.Load(recipes, &error, 1, sound)) << error;
  recipe("C5");
  ASSERT_TRUE(after.Load(recipes, &error, 1, sound)) << error;
  ASSERT_EQ(Files(sound).size(), 2u);
  ASSERT_NE(before.CacheFileNames(), after.CacheFileNames());

  CacheKeeper keeper;
  EXPECT_FALSE(keeper.TakeReport()) << "nothing before the work";
  CacheKeeper::Work work;
  work.artFolder = art;
  work.pictures = {red};
  work.artFilesKept = {"pictures.index"};
  work.artCapBytes = 250 * 1024;
  work.soundFolder = sound;
  work.soundFiles = after.CacheFileNames();
  keeper.Start(work);
  keeper.Wait();
  EXPECT_EQ(Files(art), (std::set<std::string>{"pictures.index", RasterCache::EntryName(redHash, 1, 1),
                                               RasterCache::EntryName(redHash, 2, 2)}));
  EXPECT_EQ(Files(sound), std::set<std::string>(after.CacheFileNames().begin(), after.CacheFileNames().end()));
  std::optional<std::string> report = keeper.TakeReport();
  ASSERT_TRUE(report);
  EXPECT_NE(report->find("pictures: 0.4 MB -> 0.2 MB, removed 1 file of other assets and 2 least recently used"),
            std::string::npos)
      << *report;
  EXPECT_NE(report->find("sounds: "), std::string::npos) << *report;
  EXPECT_FALSE(keeper.TakeReport()) << "said once";

  // The render that is left is the one the edited recipe plays.
  SoundBank again;
  ASSERT_TRUE(again.Load(recipes, &error, 1, sound)) << error;
  EXPECT_EQ(again.Find("beep")->samples, after.Find("beep")->samples);
}

#ifdef SNACK_HAVE_SDL
TEST(CacheKeeperTest, APictureCacheFilledPastItsCapShrinksUnderItOnceTheGameHasStarted) {
  test::TempDir root;
  test::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  test::ScopedEnv cacheHome("XDG_CACHE_HOME", (root.path() / "cache").c_str());
  test::ScopedEnv cap("SNACKSHIFT_ART_CACHE_MB", "16");
  const std::filesystem::path art = root.path() / "cache" / "snackshift" / "art";
  const std::filesystem::path sound = root.path() / "cache" / "snackshift" / "sound";
  // 12 MB of entries of the game's own pictures from earlier days, at sizes
  // this run does not draw, and 2 MB of pictures the game no longer has;
  // the first screen adds about 11 MB.
  const uint64_t logo = *RasterCache::HashFile(std::filesystem::path(SNACK_SOURCE_ASSETS) / "art" / "ui" / "logo.svg");
  for (int i = 0; i < 24; ++i) Junk(art / RasterCache::EntryName(logo, 3, 1000 + i), 512, 2 + i);
  for (int i = 0; i < 4; ++i) Junk(art / RasterCache::EntryName(0x5eed0000 + i, 7, 7), 512, 1);
  Junk(sound / "music_menu-0123456789abcdef.pcm", 64, 1);

  CommandLine cl;
  cl.dataDir = root.path() / "data";
  cl.quiet = true;
  cl.seed = 3;
  PathSources sources;
  sources.sourceAssets = SNACK_SOURCE_ASSETS;
  SdlOptions options;
  options.renderer = "software";
  options.hidden = true;
  // Only what the screens draw is rasterised into the cache, so what the
  // game adds to it stays within this test's figures.
  options.preloadArt = false;
  App app(cl, sources, std::make_unique<SdlBackend>(options));
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  app.StepFrame();
  ASSERT_TRUE(app.cacheKeeper().Started()) << "after the first frame";
  app.cacheKeeper().Wait();
  EXPECT_LE(Bytes(art), 16u << 20);
  EXPECT_FALSE(std::filesystem::exists(art / RasterCache::EntryName(0x5eed0000, 7, 7))) << "not the current art";
  EXPECT_FALSE(std::filesystem::exists(art / RasterCache::EntryName(logo, 3, 1023))) << "the least recently used";
  EXPECT_TRUE(std::filesystem::exists(art / RasterCache::EntryName(logo, 3, 1000))) << "the most recently used";
  EXPECT_FALSE(std::filesystem::exists(sound / "music_menu-0123456789abcdef.pcm")) << "not the current recipe's";

  // The game plays on, and says what the keeper did.
  for (int i = 0; i < 30; ++i) app.StepFrame();
  EXPECT_TRUE(app.engine().FatalError().empty()) << app.engine().FatalError();
  bool said = false;
  for (const auto& [level, text] : app.engine().log.Recent())
    said = said || text.find("caches kept small; pictures: ") != std::string::npos;
  EXPECT_TRUE(said);
}
#endif

}  // namespace
}  // namespace snack
