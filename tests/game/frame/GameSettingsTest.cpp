/*
 * Checks how GameSettings::Load reads the three addresses from a JSON file and how it words its
 * refusals. Each test writes text to a file in its own temporary folder, or names the shipped
 * file, and looks at the result, the filled settings and the error text. The refusals are
 * table-driven, so a new rule needs just one more row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/frame/GameSettings.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

class Settings : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    std::filesystem::path f = dir.path() / "settings.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to Load.
    std::ofstream(f) << text;
    return f;
  }
  test::TempDir dir;
};

TEST_F(Settings, AGoodFileGivesEveryAddress) {
  GameSettings s;
  std::string error;
  // The comment line at the top and the unknown key "later" are both part of the test: neither may
  // make the load fail.
  ASSERT_TRUE(GameSettings::Load(Write(R"(// addresses
      {"moreGamesUrl": "https://a.example/x", "privacyUrl": "https://a.example/p",
       "storePageUrl": "https://store.example/snack", "later": 1})"),
                                 s, error))
      << error;
  EXPECT_EQ(s.moreGamesUrl, "https://a.example/x");
  EXPECT_EQ(s.privacyUrl, "https://a.example/p");
  EXPECT_EQ(s.storePageUrl, "https://store.example/snack");
}

TEST_F(Settings, TheShippedFileIsComplete) {
  GameSettings s;
  std::string error;
  EXPECT_TRUE(GameSettings::Load(std::filesystem::path(SNACK_SOURCE_ASSETS) / "settings.json", s, error)) << error;
}

TEST_F(Settings, BadFilesAreReportedWithTheFileAndTheProblem) {
  struct Case {
    const char* text;
    // A part of the expected message, so the wording around it can change freely.
    const char* problem;
  };
  const char* const kGoodRest = R"("privacyUrl": "https://a.example/p", "storePageUrl": "https://a.example/s")";
  const std::string good = std::string("\"moreGamesUrl\": \"https://a.example/x\", ") + kGoodRest;
  const Case cases[] = {
      {R"({"moreGamesUrl": "https://a.example/x",)", "line"},
      {R"([1, 2])", "at the top"},
      {R"({"privacyUrl": "https://a.example/p", "storePageUrl": "https://a.example/s"})",
       "\"moreGamesUrl\" is missing"},
      {R"({"moreGamesUrl": 5, "privacyUrl": "https://a.example/p"})", "must be an address in quotes"},
      {R"({"moreGamesUrl": "http://a.example/x", "privacyUrl": "https://a.example/p"})", "must be an https:// address"},
      {R"({"moreGamesUrl": "https://a.example/x", "privacyUrl": "file:///etc/passwd"})",
       "\"privacyUrl\" must be an https://"},
      {R"({"moreGamesUrl": "https://a.example/x", "privacyUrl": "https://a.example/p"})",
       "\"storePageUrl\" is missing"},
      {R"({"moreGamesUrl": "https://a.example/x", "privacyUrl": "https://a.example/p", "storePageUrl": 12})",
       "must be an address in quotes"},
      {R"({"moreGamesUrl": "https://a.example/x", "privacyUrl": "https://a.example/p", "storePageUrl": "https://"})",
       "\"storePageUrl\" must be an https:// address"},
  };
  for (const Case& c : cases) {
    GameSettings s;
    std::string error;
    std::filesystem::path f = Write(c.text);
    EXPECT_FALSE(GameSettings::Load(f, s, error)) << c.text;
    // The path must be in the message as well, so a reader knows which file to mend.
    EXPECT_NE(error.find(f.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << ": " << error;
  }
  GameSettings s;
  std::string error;
  ASSERT_TRUE(GameSettings::Load(Write("{" + good + "}"), s, error)) << error;
  // s already holds the addresses of a good load here, and a file that does not exist must still
  // give false.
  EXPECT_FALSE(GameSettings::Load(dir.path() / "missing.json", s, error));
  EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace snack
