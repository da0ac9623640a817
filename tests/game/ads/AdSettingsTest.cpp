#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/HouseAdCatalogue.h"

namespace snack {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  // The case loops write the same name again and again, so each write has to replace the last. The
  // path comes back so that the call can stand inside Load's arguments.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path f = dir.path() / name;
    test::WriteFile(f, text);
    return f;
  }
  test::TempDir dir;
};

TEST_F(SettingsFile, TheAccountGivesTheKeyAUnitPerFormatAndTheTestDevices) {
  AdSettings s;
  std::string error;
  // The line put in front of the JSON makes this also a check that Load accepts a // comment.
  ASSERT_TRUE(AdSettings::Load(Write("ads.json", "// the account\n" + test::TestAdsJson()), s, error)) << error;
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.platform, "Test Platform");
  EXPECT_EQ(s.SdkKey, test::kTestKey);
  // Each format has a unit text of its own, so two units swapped by the reader would show.
  const std::pair<AdFormat, const char*> units[] = {{AdFormat::Interstitial, "unit-SECRET-inter"},
                                                    {AdFormat::Rewarded, "unit-SECRET-rewarded"},
                                                    {AdFormat::Banner, "unit-SECRET-banner"},
                                                    {AdFormat::MRec, "unit-SECRET-mrec"},
                                                    {AdFormat::AppOpen, "unit-SECRET-appopen"}};
  for (const auto& [format, unit] : units) EXPECT_EQ(s.Unit(format), unit) << AdFormatName(format);
  EXPECT_EQ(s.TestDevices, std::vector<std::string>{"device-SECRET-1"});
}

TEST_F(SettingsFile, TheShippedFilesAreComplete) {
  test::TestEngine e(SNACK_SOURCE_ASSETS);
  AdSettings account;
  HouseAdCatalogue catalogue;
  std::string error;
  EXPECT_TRUE(AdSettings::Load(AdSettings::FileOf(*e), account, error)) << error;
  // Only that there is a key is checked, which keeps its value out of the test.
  EXPECT_FALSE(account.SdkKey.empty());
  EXPECT_TRUE(HouseAdCatalogue::Load(HouseAdCatalogue::FileOf(*e), e->assets, catalogue, error)) << error;
  EXPECT_GE(catalogue.cards.size(), 3u);
}

TEST_F(SettingsFile, ABadAccountNamesTheFileAndTheFieldButNeverASecret) {
  const std::string units = R"("units": {"Interstitial": "u-SECRET", "Rewarded": "u-SECRET", "Banner": "u-SECRET",
      "MRec": "u-SECRET", "AppOpen": "u-SECRET"})";
  auto account = [&](const std::string& fields) { return "{" + fields + "}"; };
  const std::string rest = R"("platform": "P", "sdkKey": "k-SECRET", )" + units + R"(, "testDevices": ["d-SECRET"])";
  struct Case {
    std::string text;
    const char* problem;
  };
  const Case cases[] = {
      {"[]", "expected {\"enabled\""},
      {account(R"("enabled": true, "color": 1, )" + rest), "line 1, column 19: unknown setting (the settings are"},
      // The advert key pasted as a field name: named by where it is, never by what it says.
      {account(R"("enabled": true,
          "k-SECRET-pasted": 1, )" +
               rest),
       "line 2, column 11: unknown setting"},
      {account(rest), "\"enabled\" is missing"},
      {account(R"("enabled": "yes", )" + rest), "\"enabled\" must be true or false"},
      {account(R"("enabled": true, "platform": "", "sdkKey": "k-SECRET", )" + units + R"(, "testDevices": [])"),
       "\"platform\" must name"},
      {account(R"("enabled": true, "platform": "P", "sdkKey": 12, )" + units + R"(, "testDevices": [])"),
       "\"sdkKey\" must be text"},
      {account(R"("enabled": true, "platform": "P", "sdkKey": "k-SECRET", "units": {"Native": "u-SECRET"},
           "testDevices": [])"),
       "line 1, column 68: \"units\" has an unknown format (the formats are Interstitial"},
      {account(R"("enabled": true, "platform": "P", "sdkKey": "k-SECRET", "units": {"Interstitial": "u-SECRET",
           "u-SECRET-pasted": "x"}, "testDevices": [])"),
       "line 2, column 12: \"units\" has an unknown format"},
      {account(R"("enabled": true, "platform": "P", "sdkKey": "k-SECRET", "units": {"Interstitial": 5},
           "testDevices": [])"),
       "\"units.Interstitial\" must be text"},
      {account(R"("enabled": true, "platform": "P", "sdkKey": "k-SECRET", )" + units + R"(, "testDevices": [7])"),
       "\"testDevices\" entry 0 must be text"},
  };
  for (const Case& c : cases) {
    AdSettings s;
    std::string error;
    EXPECT_FALSE(AdSettings::Load(Write("ads.json", c.text), s, error)) << c.text;
    EXPECT_NE(error.find("ads.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
  }
}

TEST_F(SettingsFile, ABadCatalogueNamesTheFileTheCardAndTheField) {
  // The catalogue comes from the temporary folder, but its pictures are looked up among this
  // engine's assets, so the real art has to be there.
  test::TestEngine e(SNACK_SOURCE_ASSETS);
  // Has neither braces nor "cards", so that each case can add its own list and close the object.
  const std::string top = R"("network": "N", "startSeconds": 1, "interstitialCloseSeconds": 5, "rewardedSeconds": 10,
      "loadSeconds": {"Interstitial": 1, "Rewarded": 1, "Banner": 1, "MRec": 1, "AppOpen": 1})";
  auto card = [](const std::string& picture) {
    return R"({"name": "Market", "headline": "H", "line": "L", "banner": "B", "picture": ")" + picture +
           R"(", "icon": "icons/coin_small"})";
  };
  struct Case {
    std::string text;
    const char* problem;
  };
  // The last two cases have an empty card list as well; their errors must still be about the
  // seconds, as those are the texts looked for.
  const Case cases[] = {
      {"{" + top + R"(, "cards": []})", "\"cards\" must be a list of at least one card"},
      {"{" + top + R"(, "cards": [)" + card("ui/nothing_here") + "]}",
       "card 0 (\"Market\").picture names no picture under assets/art: \"ui/nothing_here\""},
      {"{" + top + R"(, "cards": [{"name": "X", "line": "L"}]})", "card 0 (\"X\").headline is missing"},
      {R"({"network": "N", "startSeconds": -1, "cards": []})", "\"startSeconds\" must be a number of seconds"},
      {R"({"network": "N", "startSeconds": 1, "interstitialCloseSeconds": 5, "rewardedSeconds": 10,
           "loadSeconds": {"Interstitial": 1}, "cards": []})",
       "\"loadSeconds.Rewarded\" is missing"},
  };
  for (const Case& c : cases) {
    HouseAdCatalogue catalogue;
    std::string error;
    EXPECT_FALSE(HouseAdCatalogue::Load(Write("house_adverts.json", c.text), e->assets, catalogue, error)) << c.text;
    // The colon and space after the name pin the form "file: problem", not just a mention of the
    // file.
    EXPECT_NE(error.find("house_adverts.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace snack
