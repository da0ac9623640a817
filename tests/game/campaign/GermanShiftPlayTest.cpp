#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backends/raster/TextRasterizer.h"
#include "game/campaign/ShiftPlayer.h"
#include "support/LabelLayout.h"

namespace snack {
namespace {

using test::ShiftPlayer;

// A donut shift played through in German, from the main menu to the level
// selection after the pass panel, with the shop's toppings and the market
// open on the way: at every step, every label on screen that holds words comes
// from the German catalogue (none is left in English), and none runs out of
// its box or into another.
class GermanShift {
 public:
  GermanShift() : p(31, "Game", true, nullptr, "de") {}

  // The labels on screen now; `where` names the moment.
  void Look(const std::string& where, bool layout) {
    const Json answer = p.Run("labels");
    for (const Json& label : answer.Find("labels")->AsArray()) {
      const std::string& text = label.Find("text")->AsString();
      if (test::HasLetters(text)) seen.insert(text);
      if (test::HasLetters(text) && !label.Find("translated")->AsBool())
        english.insert(label.Find("path")->AsString() + ": \"" + text + "\" (" + where + ")");
    }
    if (layout)
      for (const std::string& problem : test::LabelLayoutProblems(p.engine(), font)) problems.insert(problem);
  }

  // Runs `line`, lets a second go by, and looks at what it brought up.
  void Visit(const std::string& line, const std::string& where) {
    p.Run(line);
    p.Run("advance 1");
    Look(where, true);
  }

  ShiftPlayer p;
  TextRasterizer font{TextRasterizer::kGameFamily};
  std::set<std::string> seen, english, problems;
};

TEST(GermanShiftPlay, EveryLabelOfADonutShiftComesFromTheGermanCatalogue) {
  GermanShift g;
  ASSERT_TRUE(g.p.Started()) << g.p.errors.front();
  EXPECT_EQ(g.p.Run("state").Find("language")->AsString(), "de");
  g.p.Run("prefs set UNLOCKED_LEVELS 2");
  g.p.Run("prefs set TotalCoins 480");
  g.p.Run("advance 2.5");
  g.Look("the main menu", true);
  g.Visit("tap Canvas/Root/MainMenu/Play", "the level selection");
  int step = 0;
  g.p.watch = [&] { g.Look("the tutorial, the briefing and the shift", ++step % 10 == 1); };
  ASSERT_TRUE(g.p.StartShift("donut", 2)) << g.p.Story();
  // The market, its upgrade dialog, and back to the shift.
  g.Visit("call Canvas/Root/DonutShop Gameplay OnMarket", "the market");
  g.Visit("tap Canvas/Root/DonutShop/Panels/Market/Chocolate", "the upgrade dialog");
  g.p.Run("call Canvas/Root/DonutShop Gameplay OnCrossBtn");
  g.p.Run("advance 0.5");
  g.p.Run("call Canvas/Root/DonutShop Gameplay OnMarketClose");
  g.p.Run("advance 1");
  const ShiftPlayer::End end = g.p.PlayShift();
  ASSERT_EQ(end, ShiftPlayer::End::Pass) << g.p.Story();
  g.p.Run("advance 3");
  g.Look("the pass panel", true);
  g.p.Next();
  g.p.Run("advance 1");
  g.Look("the level selection after the shift", true);

  std::string all;
  for (const std::string& e : g.english) all += "\n  " + e;
  EXPECT_TRUE(g.english.empty()) << "labels left in English:" << all;
  all.clear();
  for (const std::string& e : g.problems) all += "\n  " + e;
  EXPECT_TRUE(g.problems.empty()) << "labels that do not sit well:" << all;
  // The shift's own words were on screen, so the look saw it.
  for (const char* english : {"Level", "Earn at least", "Market", "Upgrade", "Level passed!"})
    EXPECT_TRUE(g.seen.count(english)) << english;
  EXPECT_TRUE(g.p.errors.empty()) << g.p.Story();
}

}  // namespace
}  // namespace snack
