/*
 * Checks which addresses may be opened and how the opener program is started, watched and reported
 * on. Address rules are tested directly through Refusal. The other tests hand UrlOpener a small
 * shell script instead of a browser launcher, then read the arguments it recorded and the messages
 * the log received. A started child is finished only after Poll has reaped it, so tests wait for
 * that before they look at its results.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "backends/sdl/UrlOpener.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// opened is true where Refusal has to return an empty text, its sign for an accepted address.
struct RefusalCase {
  const char* url;
  bool opened;
};

class UrlRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UrlRefusal, OnlyWellFormedHttpsAddressesPass) {
  const RefusalCase& c = GetParam();
  EXPECT_EQ(UrlOpener::Refusal(c.url).empty(), c.opened) << c.url << ": " << UrlOpener::Refusal(c.url);
}

// The refused ones cover other schemes, an upper-case scheme, a missing host, a host that begins
// with a hyphen, and a blank or line break inside the address.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlRefusal,
    ::testing::Values(RefusalCase{"https://example.org/privacy", true}, RefusalCase{"https://example.org", true},
                      RefusalCase{"https://store.example/app?id=1&x=%20#top", true},
                      RefusalCase{"http://example.org", false}, RefusalCase{"HTTPS://example.org", false},
                      RefusalCase{"file:///etc/passwd", false}, RefusalCase{"javascript:alert(1)", false},
                      RefusalCase{"https://", false}, RefusalCase{"https:///path", false},
                      RefusalCase{"https://-n/", false}, RefusalCase{"https://example.org/a b", false},
                      RefusalCase{"https://example.org/\n--help", false}, RefusalCase{"", false}));

// A stand-in for xdg-open: a script that records its arguments, one a line,
// and exits with the status given.
class UrlOpenerTest : public ::testing::Test {
 protected:
  std::filesystem::path Script(int status) {
    std::filesystem::path script = dir.path() / "fake-open";
    std::ofstream out(script);
    out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << (dir.path() / "args").string()
        << "'; done\nexit " << status << "\n";
    // Closing writes out the buffered text and gives up the write handle. Linux refuses to execute
    // a file that is still open for writing.
    out.close();
    chmod(script.c_str(), 0755);
    return script;
  }
  // Gives an empty string when the script has not run, because the file is then missing.
  std::string Args() {
    std::ifstream in(dir.path() / "args");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Polls until every child has been reaped.
  void WaitForChildren(UrlOpener& opener) {
    // At most 500 rounds of 10 ms, about five seconds. A failed assertion below leaves only this
    // helper; the calling test carries on.
    for (int i = 0; i < 500 && opener.Running() > 0; ++i) {
      opener.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(opener.Running(), 0u);
  }
  std::vector<std::string> Lines(LogLevel level) {
    std::vector<std::string> out;
    for (const auto& [l, text] : logged)
      if (l == level) out.push_back(text);
    return out;
  }

  test::TempDir dir;
  Log log;
  std::vector<std::pair<LogLevel, std::string>> logged;
  // Registered by a member initialiser, so it has to come after log and logged, which it uses.
  int sink = log.AddSink([this](LogLevel l, std::string_view text) { logged.emplace_back(l, std::string(text)); });
};

TEST_F(UrlOpenerTest, TheAddressReachesTheProgramAsOneArgumentWithNoShellInBetween) {
  log.SetStderr(false);
  UrlOpener opener(log, Script(0).string());
  // A shell would run both touch commands and expand ${IFS} to a blank. Written this way the
  // address contains no blank itself, so it gets past the address check and really reaches the
  // program.
  std::string url = "https://example.org/$(touch${IFS}pwned);`touch${IFS}pwned2`&x='1'";
  ASSERT_TRUE(opener.OpenUrl(url));
  WaitForChildren(opener);
  // The script writes one line per argument, so a single line equal to the address shows that it
  // arrived whole. The file is complete only once the child has exited, hence the wait before.
  EXPECT_EQ(Args(), url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
  EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(UrlOpenerTest, ARefusedAddressStartsNothingAndSaysWhy) {
  log.SetStderr(false);
  UrlOpener opener(log, Script(0).string());
  EXPECT_FALSE(opener.OpenUrl("http://example.org"));
  EXPECT_EQ(opener.Running(), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "args"));
  auto warnings = Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("http://example.org"), std::string::npos);
  // The message has to name the scheme that is required as well as the address that was refused.
  EXPECT_NE(warnings[0].find("https://"), std::string::npos);
}

TEST_F(UrlOpenerTest, AMissingProgramIsAClearError) {
  log.SetStderr(false);
  UrlOpener opener(log, (dir.path() / "no-such-opener").string());
  EXPECT_FALSE(opener.OpenUrl("https://example.org"));
  auto errors = Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no-such-opener"), std::string::npos);
  EXPECT_NE(errors[0].find("https://example.org"), std::string::npos);

  // A bare name is looked up on PATH, unlike the full path above. Both openers share the log, so
  // the second error brings the total to 2.
  UrlOpener onPath(log, "snack-no-such-opener-on-path");
  EXPECT_FALSE(onPath.OpenUrl("https://example.org"));
  EXPECT_EQ(Lines(LogLevel::Error).size(), 2u);
}

TEST_F(UrlOpenerTest, AFailedExitIsLoggedWhenTheChildIsReaped) {
  log.SetStderr(false);
  UrlOpener opener(log, Script(3).string());
  // Starting succeeds even though the script will exit with 3; the status is known only when the
  // child is reaped.
  ASSERT_TRUE(opener.OpenUrl("https://example.org/page"));
  WaitForChildren(opener);
  auto errors = Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("status 3"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("https://example.org/page"), std::string::npos);
}

}  // namespace
}  // namespace snack
