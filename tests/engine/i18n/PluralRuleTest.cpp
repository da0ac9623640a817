#include "engine/i18n/PluralRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace snack {
namespace {

// The forms a few languages' rules give 0, 1, 2, 5, 11, 21, 22, 101 and 1000000.
TEST(PluralRule, TheRulesOfTheCataloguesLanguagesAndHarderOnes) {
  struct Case {
    const char* header;
    int forms;
    std::vector<int> want;
  };
  const std::vector<uint64_t> counts = {0, 1, 2, 5, 11, 21, 22, 101, 1000000};
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", 2, {1, 0, 1, 1, 1, 1, 1, 1, 1}},
      {"nplurals=2; plural=(n > 1);", 2, {0, 0, 1, 1, 1, 1, 1, 1, 1}},
      {"nplurals=1; plural=0;", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Russian and Polish: one, few, many.
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       3,
       {2, 0, 1, 2, 2, 0, 1, 0, 2}},
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       3,
       {2, 0, 1, 2, 2, 2, 1, 2, 2}},
      // Arabic: six forms.
      {"nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);",
       6,
       {0, 1, 2, 3, 4, 4, 4, 5, 5}},
      // A rule that points past the last form counts as the last form.
      {"nplurals=2; plural=n;", 2, {0, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"  nplurals = 2 ;plural = !(n == 1) ;", 2, {1, 0, 1, 1, 1, 1, 1, 1, 1}},
      {"nplurals=2; plural=(n / 0 + n % 0 + 2*3 - 6 <= 0) ? n - n + 1 : 0;", 2, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    PluralRule rule;
    std::string error;
    ASSERT_TRUE(rule.Read(c.header, &error)) << error;
    EXPECT_EQ(rule.Forms(), c.forms);
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(rule.FormFor(counts[i]), c.want[i]) << "n = " << counts[i];
  }
}

TEST(PluralRule, ABrokenHeaderIsRefusedAndTheRuleStaysAsItWas) {
  const char* broken[] = {
      "",
      "plural=(n != 1);",
      "nplurals=2;",
      "nplurals=0; plural=0;",
      "nplurals=x; plural=0;",
      "nplurals=2; plural=(n != 1;",
      "nplurals=2; plural=n ? 1;",
      "nplurals=2; plural=m;",
      "nplurals=2; plural=n = 1;",
      "nplurals=2; plural=1 +;",
      "nplurals=2; plural=((((((((((((((((((((((((((((((((((((n))))))))))))))))))))))))))))))))))));",
  };
  for (const char* header : broken) {
    SCOPED_TRACE(header);
    PluralRule rule;
    ASSERT_TRUE(rule.Read("nplurals=2; plural=(n > 1);", nullptr));
    std::string error;
    EXPECT_FALSE(rule.Read(header, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(rule.FormFor(0), 0) << "still the French rule";
    EXPECT_EQ(rule.FormFor(2), 1);
  }
}

TEST(PluralRule, AFreshRuleIsEnglishs) {
  PluralRule rule;
  EXPECT_EQ(rule.Forms(), 2);
  EXPECT_EQ(rule.FormFor(1), 0);
  EXPECT_EQ(rule.FormFor(0), 1);
  EXPECT_EQ(rule.FormFor(3), 1);
}

}  // namespace
}  // namespace snack
