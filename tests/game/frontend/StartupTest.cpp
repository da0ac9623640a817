#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"
#include "game/ads/AdsFixture.h"
#include "game/analytics/AnalyticsFile.h"
#include "game/frontend/HyperLinkDetails.h"
#include "game/frontend/Splash.h"
#include "game/frontend/SplashManage.h"
#include "support/GameEngine.h"
#include "support/RecordingPlatform.h"

namespace snack {
namespace {

using test::FakeAdService;

// A scene of the real assets on an engine whose advert service is a fake,
// so what reaches it and when can be read exactly.
struct Scene : test::GameEngine {
  // The fake service, the platform and the settings must be in place before the load, because the
  // start-up chooses between the terms panel and the hand-over while loading. LaterStart reads
  // that choice without running a single frame.
  explicit Scene(const std::string& name, std::vector<std::pair<std::string, int32_t>> prefs = {})
      : GameEngine(SNACK_SOURCE_ASSETS) {
    test::UseFakeService(*engine, fake);
    engine->SetPlatform(&platform);
    for (const auto& [key, value] : prefs) engine->prefs.SetInt(key, value);
    std::string error;
    // A constructor cannot use ASSERT, which returns from the function, so a failed load is
    // reported here and the test body still runs.
    EXPECT_TRUE(engine->LoadSceneNow(name, &error)) << error;
  }
  AdsManagerWrapper& Ads() { return *AdsManagerWrapper::Instance(*engine); }
  // Counts the logged requests that begin with the prefix. Searching backwards from position 0 can
  // match only at the start, and each match adds 1.
  int Requests(const std::string& prefix) {
    int n = 0;
    for (const std::string& r : Ads().Requests()) n += r.rfind(prefix, 0) == 0;
    return n;
  }
  SplashManage& Splash() { return *engine->FindObjectOfType<SplashManage>(true); }
  SceneObject* Find(const std::string& path) { return engine->Find(path); }
  // Presses the button directly, without going through pointer input as TapAt does. A path that
  // finds nothing, an object without a Button and a button that cannot be pressed all give false,
  // so callers assert the result.
  bool Press(const std::string& path) {
    auto* b = Find(path) ? Find(path)->GetComponent<Button>() : nullptr;
    if (!b || !b->CanPress()) return false;
    b->Press();
    return true;
  }
  // A real tap at a screen point: down in one frame, up in the next.
  void TapAt(Vec2 at) {
    engine->input.Push({InputEventType::PointerDown, at, 0});
    Frames(1);
    engine->input.Push({InputEventType::PointerUp, at, 0});
    Frames(1);
  }
  // The path must exist. An object without a screen rectangle counts as an empty one and gives the
  // point (0, 0); a rectangle at x 100 that is 40 wide gives x 120.
  Vec2 CentreOf(const std::string& path) {
    RectF r = ui::ScreenRect(*Find(path)).value_or(RectF{});
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // Runs whole frames until the game clock reaches the end, so it can overrun by part of a frame.
  // That is why the timed checks keep a margin around the moment they test.
  void RunGame(double seconds) {
    Ticks end = engine->time.GameNow() + SecondsToTicks(seconds);
    while (engine->time.GameNow() < end) Frames(1);
  }

  // Stays null until the game starts its advert service, so a null here proves that nothing has
  // started it.
  FakeAdService* fake = nullptr;
  test::RecordingPlatform platform;
};

constexpr const char* kPanel = "Canvas/TermsPanel/Panel/";

class FirstStart : public ::testing::TestWithParam<bool> {};

// The answer starts an 18 s hand-over: 15 s to the app-open request and 3 s more to the game. The
// runs add up to 14.9 s (no request), 15.1 s (one request), 17.9 s (still Startup) and 18.1 s
// (Game).
TEST_P(FirstStart, NothingLoadsUntilTheTermsAreAnsweredAndEitherAnswerLeadsOnAfter18Seconds) {
  const bool yes = GetParam();
  Scene s("Startup");
  EXPECT_TRUE(s.Find("Canvas/TermsPanel")->ActiveSelf());
  EXPECT_FALSE(s.Find("Canvas/Progress")->ActiveSelf());
  // More than twice the 18 s hand-over, so a timer that ran without an answer would have changed
  // the scene by now.
  s.RunGame(40);
  EXPECT_EQ(s->ActiveSceneName(), "Startup") << "the first start waits for the answer";
  EXPECT_EQ(s.fake, nullptr) << "and starts no advert service";
  EXPECT_FALSE(s.Splash().SecondsLeft());
  EXPECT_FALSE(s->prefs.HasKey("TermsShown"));

  ASSERT_TRUE(s.Press(std::string(kPanel) + (yes ? "Yes" : "No")));
  EXPECT_EQ(s->prefs.GetInt("TermsShown"), 1);
  EXPECT_EQ(s->prefs.GetInt("userConsent"), yes ? 1 : 0);
  EXPECT_TRUE(s->prefs.Dirty()) << "the answer waits for the next flush";
  EXPECT_EQ(s.Splash().userConsent, yes);
  ASSERT_NE(s.fake, nullptr);
  EXPECT_EQ(s.fake->consent, yes) << "the service hears the real answer";
  EXPECT_FALSE(s.Find("Canvas/TermsPanel")->ActiveSelf());
  EXPECT_TRUE(s.Find("Canvas/Progress")->ActiveSelf());
  EXPECT_DOUBLE_EQ(*s.Splash().SecondsLeft(), 18);

  s.RunGame(14.9);
  EXPECT_EQ(s.Requests("ShowAppOpen"), 0);
  s.RunGame(0.2);
  EXPECT_EQ(s.Requests("ShowAppOpen"), 1) << "15 s after the answer";
  s.RunGame(2.8);
  EXPECT_EQ(s->ActiveSceneName(), "Startup");
  s.RunGame(0.2);
  EXPECT_EQ(s->ActiveSceneName(), "Game") << "3 s after the app-open request";
  EXPECT_EQ(AdsManagerWrapper::Instance(*s), &s.Ads()) << "the start-up's wrapper carries on, the game's goes";
  EXPECT_EQ(s->FindAllNamed("AdsManagerWrapper").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstStart, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

// Once TermsShown is stored the panel stays hidden and the hand-over begins during the load.
// Consent that was never stored counts as refused, which the third case pins down.
TEST(LaterStart, GoesStraightToTheTimedHandOverWithTheStoredAnswer) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int32_t>> prefs;
    bool consent;
  };
  const Case cases[] = {
      {"said yes", {{"TermsShown", 1}, {"userConsent", 1}}, true},
      {"said no", {{"TermsShown", 1}, {"userConsent", 0}}, false},
      {"no answer stored", {{"TermsShown", 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, so neither settings nor a started service carry over from the
    // case before.
    Scene s("Startup", c.prefs);
    EXPECT_FALSE(s.Find("Canvas/TermsPanel")->ActiveSelf());
    EXPECT_EQ(s.Splash().userConsent, c.consent);
    ASSERT_NE(s.fake, nullptr);
    EXPECT_EQ(s.fake->consent, c.consent);
    EXPECT_DOUBLE_EQ(*s.Splash().SecondsLeft(), 18);
    s.RunGame(18.1);
    EXPECT_EQ(s->ActiveSceneName(), "Game");
  }
}

// The fill is the share of the 18 s that has passed: 9 s gives 0.5 and "50%". After 7 s more it is
// 16 of 18, about 89%, and only the opening words of the label are compared there, so rounding
// does not matter.
TEST(StartupProgress, TheBarFillsOverTheHandOverAndSaysWhatIsHappening) {
  Scene s("Startup", {{"TermsShown", 1}, {"userConsent", 1}});
  const Image& fill = *s.Find("Canvas/Progress/Fill")->GetComponent<Image>();
  const Text& label = *s.Find("Canvas/Progress/Label")->GetComponent<Text>();
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0);
  EXPECT_EQ(label.text, "Starting the advert service…  0%");
  // The test itself reports that the service has started; the label moves on from its first
  // message after this.
  s.fake->events->OnStarted();
  s.RunGame(9);
  EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(label.text, "Getting the adverts ready…  50%");
  EXPECT_DOUBLE_EQ(*s.Splash().SecondsLeft(), 9);
  s.RunGame(7);
  EXPECT_EQ(label.text.rfind("Opening the kitchen…", 0), 0u) << label.text;
}

// With adverts off there is no service to wait for and no app-open advert:
// the bar still fills and says what is happening, over one second.
TEST(StartupProgress, WithAdvertsOffTheBarFillsOverASecondAndTheGameFollows) {
  test::GameEngine e(SNACK_SOURCE_ASSETS);
  AdsManagerWrapper::TurnOff(*e);
  e->prefs.SetInt("TermsShown", 1);
  std::string error;
  ASSERT_TRUE(e->LoadSceneNow("Startup", &error)) << error;
  const Text& label = *e->Find("Canvas/Progress/Label")->GetComponent<Text>();
  EXPECT_EQ(label.text, "Warming up the fryer…  0%");
  EXPECT_DOUBLE_EQ(*e->FindObjectOfType<SplashManage>()->SecondsLeft(), 1);
  e.Run(0.6);
  EXPECT_EQ(label.text, "Opening the kitchen…  60%");
  e.Run(0.3);
  EXPECT_EQ(e->ActiveSceneName(), "Startup");
  e.Run(0.15);
  EXPECT_EQ(e->ActiveSceneName(), "Game");
  for (const std::string& r : AdsManagerWrapper::Instance(*e)->Requests())
    EXPECT_EQ(r.find("ShowAppOpen"), std::string::npos) << "no app-open advert is asked for";
}

TEST(StartupInALaterScene, ShowsOnlyThePrivacyButtonAndNeverLoadsAScene) {
  test::GameEngine e;
  test::RecordingPlatform platform;
  e->SetPlatform(&platform);
  SceneObject* root = e->CreateObject("Screen");
  // The root stays inactive while the component's fields are filled in and is activated only when
  // all three are set.
  root->SetActive(false);
  auto* splash = root->AddComponent<SplashManage>();
  for (auto [name, field] : {std::pair{"Terms", &SplashManage::TermsPanel},
                             {"Privacy", &SplashManage::PrivacyButton},
                             {"Background", &SplashManage::Background}}) {
    SceneObject* o = e->CreateObject(name, root);
    // Background starts shown and the other two hidden, so the background and the privacy button
    // must both change state to pass.
    o->SetActive(std::string(name) == "Background");
    splash->*field = o;
  }
  root->SetActive(true);
  e.Run(30);
  // The case means something only outside the first scene of the build, so that is asserted before
  // the results are read.
  ASSERT_NE(e->ActiveSceneBuildIndex(), 0);
  EXPECT_FALSE(splash->Background->ActiveSelf());
  EXPECT_TRUE(splash->PrivacyButton->ActiveSelf());
  EXPECT_FALSE(splash->TermsPanel->ActiveSelf());
  EXPECT_FALSE(splash->SecondsLeft()) << "no hand-over, no scene load";
  EXPECT_EQ(e->ActiveSceneName(), "");
}

TEST(TermsLinks, ATapOnALinksWordsOpensItsAddressAndATapBesideThemOpensNothing) {
  Scene s("Startup");
  const std::string links = std::string(kPanel) + "Links/";
  s.TapAt(s.CentreOf(links + "Privacy"));
  s.TapAt(s.CentreOf(links + "TermsOfUse"));
  s.TapAt(s.CentreOf(links + "Dot"));
  // Compares the whole list in order, so an address opened by the tap on the dot between the links
  // would show up as a third entry.
  EXPECT_EQ(s.platform.opened,
            (std::vector<std::string>{"https://snackshift.example/privacy", "https://snackshift.example/terms"}));
  EXPECT_TRUE(s.Find("Canvas/TermsPanel")->ActiveSelf()) << "reading the terms answers nothing";
  s.Splash().OpenPrivacyPolicy();
  EXPECT_EQ(s.platform.opened.back(), "https://snackshift.example/privacy") << "the privacy button's page";
}

// Three refusals, each with its own message: an address that is not https, a name that
// settings.json does not hold, and words that belong to no link. The URL field is read at each
// call, so changing it between calls is enough.
TEST(TermsLinks, ALinkToAnUnsafeOrUnknownAddressOpensNothingAndSaysWhy) {
  Scene s("Startup");
  auto* text = s.Find(std::string(kPanel) + "Links")->GetComponent<LinkText>();
  auto* privacy = s.Find(std::string(kPanel) + "Links/Privacy")->GetComponent<HyperLinkDetails>();
  privacy->hyperlinkURL = "http://snackshift.example/privacy";
  EXPECT_FALSE(text->OpenLink("Privacy policy"));
  privacy->hyperlinkURL = "noSuchUrl";
  EXPECT_FALSE(text->OpenLink("Privacy policy"));
  EXPECT_FALSE(text->OpenLink("Cookies"));
  EXPECT_TRUE(s.platform.opened.empty());
  EXPECT_EQ(
      s.LogCount(LogLevel::Error, "only https:// addresses are opened, not \"http://snackshift.example/privacy\""), 1);
  EXPECT_EQ(s.LogCount(LogLevel::Error, "settings.json: \"noSuchUrl\" is missing"), 1);
  EXPECT_EQ(s.LogCount(LogLevel::Warning, "no link named \"Cookies\""), 1);
}

// The checks fall at 0.95 s (no request), 1.05 s (one request, cover still up) and 2.05 s (cover
// gone). Play cannot be pressed until the cover is gone.
TEST(LoadingCover, CoversTheMenuForTwoSecondsAndAsksForAnInterstitialAfterOne) {
  Scene s("Game");
  SceneObject* cover = s.Find("Loading/Cover");
  SceneObject* play = s.Find("Canvas/Root/MainMenu/Play");
  ASSERT_TRUE(cover && play);
  EXPECT_FALSE(ui::IsPressable(*play)) << "the cover catches the pointer";
  s.RunGame(0.95);
  EXPECT_EQ(s.Requests("ShowInterstitial"), 0);
  s.RunGame(0.1);
  EXPECT_EQ(s.Requests("ShowInterstitial"), 1);
  EXPECT_TRUE(cover->ActiveSelf());
  s.RunGame(1);
  EXPECT_FALSE(cover->ActiveSelf());
  EXPECT_TRUE(ui::IsPressable(*play));
}

// ---- the advert test screen ---------------------------------------------------

TEST(AdvertTestScreen, AWaitThatIsNotANumberOfSecondsKeepsThePreviousOne) {
  // Zero is a valid wait. Trailing letters, negative numbers, non-finite values and a number as
  // large as 1e9 are refused, and the wait stays at 3.
  const std::pair<const char*, float> cases[] = {{"4.5", 4.5f}, {"0", 0},   {"abc", 3}, {"", 3},   {"2s", 3},
                                                 {"-1", 3},     {"1e9", 3}, {"nan", 3}, {"inf", 3}};
  for (const auto& [text, wait] : cases) {
    SCOPED_TRACE(text);
    Scene s("Splash");
    Splash& screen = *s->FindObjectOfType<Splash>();
    EXPECT_EQ(screen.waitTimeField->text, "3") << "the screen shows its wait";
    screen.waitTimeField->text = text;
    screen.InitializeButtonPressed();
    EXPECT_FLOAT_EQ(screen.WAIT_TIME, wait);
  }
}

TEST(AdvertTestScreen, StartingTheServiceLocksTheChoicesAndLoadsTheReviewSceneAfterTheWait) {
  for (bool agrees : {true, false}) {
    SCOPED_TRACE(agrees);
    Scene s("Splash");
    Splash& screen = *s->FindObjectOfType<Splash>();
    // The toggle is set before Start, because starting the service locks it.
    screen.UserConsentToggle->SetIsOn(agrees);
    // More raises the wait from 3 to 4, so the scene must still be here at 3.9 s and be gone at
    // 4.1 s.
    ASSERT_TRUE(s.Press("Canvas/Panel/Wait/More"));
    EXPECT_EQ(screen.waitTimeField->text, "4");
    ASSERT_TRUE(s.Press("Canvas/Panel/Start"));
    ASSERT_NE(s.fake, nullptr);
    EXPECT_EQ(s.fake->consent, agrees) << "the service hears the toggle's answer";
    EXPECT_FALSE(screen.initButton->interactable);
    EXPECT_FALSE(screen.UserConsentToggle->interactable);
    s.RunGame(3.9);
    EXPECT_EQ(s->ActiveSceneName(), "Splash");
    s.RunGame(0.2);
    EXPECT_EQ(s->ActiveSceneName(), "AdsSample");
  }
}

// The consent toggle starts at the player's stored answer (none yet is no).
// The tester may try the other answer on the service, but the analytics go
// into the player's data folder: they are recorded only when the player said
// yes on the terms and the toggle still says yes.
TEST(AdvertTestScreen, StartsFromTheStoredAnswerAndRecordsAnalyticsOnlyForAPlayerWhoSaidYes) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int32_t>> stored;
    bool toggleOn;  // where the toggle starts
    bool flip;      // the tester flips it before starting
    bool recorded;
  };
  const Case cases[] = {
      {"no answer yet", {}, false, false, false},
      {"the player said no", {{"TermsShown", 1}, {"userConsent", 0}}, false, false, false},
      {"the player said no, the tester tries yes", {{"TermsShown", 1}, {"userConsent", 0}}, false, true, false},
      {"the player said yes", {{"TermsShown", 1}, {"userConsent", 1}}, true, false, true},
      {"the player said yes, the tester tries no", {{"TermsShown", 1}, {"userConsent", 1}}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s("Splash", c.stored);
    s.Frames(1);
    Splash& screen = *s->FindObjectOfType<Splash>();
    EXPECT_EQ(screen.UserConsentToggle->isOn, c.toggleOn);
    EXPECT_EQ(s.Find("Canvas/Panel/Consent/Tick")->ActiveSelf(), c.toggleOn) << "the tick shows the answer";
    if (c.flip) screen.UserConsentToggle->SetIsOn(!c.toggleOn);
    ASSERT_TRUE(s.Press("Canvas/Panel/Start"));
    ASSERT_NE(s.fake, nullptr);
    EXPECT_EQ(s.fake->consent, c.toggleOn != c.flip) << "the service hears the toggle";
    s.fake->events->OnStarted();
    s.fake->events->OnPaidImpression({"unit", "Interstitial", "Network", 0});
    s.Frames(1);
    const auto lines = AnalyticsFile::Read(s->config().dataDir / "analytics.jsonl").events;
    EXPECT_EQ(lines.size(), c.recorded ? 2u : 0u);
  }
}

TEST(AdvertReview, EachButtonAsksForItsFormatAndTheDiagnosticLineShowsTheWrapperLog) {
  Scene s("Splash");
  ASSERT_TRUE(s.Press("Canvas/Panel/Start"));
  s.fake->events->OnStarted();
  s.RunGame(3.1);
  ASSERT_EQ(s->ActiveSceneName(), "AdsSample");
  s.Frames(1);
  // Take hands over the recorded calls and empties the list. Dropping what the start-up asked for
  // lets the loop match each button against exactly one call.
  s.fake->Take();
  // The full-screen formats reach the service as loads here, while the banner and the rectangle go
  // through as show and hide calls with their position and width.
  const std::pair<const char*, const char*> buttons[] = {
      {"Interstitial", "Load Interstitial"},
      {"Rewarded", "Load Rewarded"},
      {"ShowBanner", "ShowBanner Banner TopCenter 320"},
      {"HideBanner", "HideBanner Banner"},
      {"ShowRect", "ShowBanner MRec BottomRight 0"},
      {"HideRect", "HideBanner MRec"},
      {"AppOpen", "Load AppOpen"},
  };
  for (const auto& [button, call] : buttons) {
    ASSERT_TRUE(s.Press(std::string("Canvas/Panel/") + button)) << button;
    EXPECT_EQ(s.fake->Take(), std::vector<std::string>{call}) << button;
  }
  // No frame runs between the log call and the check, so the label must change within the call
  // itself.
  s.Ads().Log("Loaded Banner");
  EXPECT_EQ(s.Find("Canvas/Panel/Log")->GetComponent<Text>()->text, "Loaded Banner");
  ASSERT_TRUE(s.Press("Canvas/Panel/Play"));
  s.Frames(1);
  EXPECT_EQ(s->ActiveSceneName(), "Game");
}

}  // namespace
}  // namespace snack
