/*
 * Checks that CountToppingInMenu raises the pool size by one and marks the topping's key with 2,
 * and that a repeated call changes nothing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/PrefStore.h"
#include "game/frame/MenuPool.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

TEST(MenuPool, AToppingGrowsThePoolOnceWhateverItsKeyHeldBefore) {
  struct Case {
    std::optional<int32_t> before;  // none: the key is missing
    bool counts;
  };
  // Only 2 and 3 mean already counted. A missing key, for example, takes the range from 4 to 5 and
  // becomes 2.
  const Case cases[] = {{std::nullopt, true}, {0, true}, {1, true}, {4, true}, {6, true}, {2, false}, {3, false}};
  for (const Case& c : cases) {
    test::TestEngine t;
    PrefStore& prefs = t->prefs;
    prefs.SetInt("RecipeRange", 4);
    if (c.before) prefs.SetInt("ItemUnlockSprinkles", *c.before);
    EXPECT_EQ(CountToppingInMenu(prefs, "ItemUnlockSprinkles", "RecipeRange"), c.counts) << c.before.value_or(-1);
    EXPECT_EQ(prefs.GetInt("RecipeRange"), c.counts ? 5 : 4);
    // The value is read only in the rows with 2 and 3, so the missing key is not dereferenced.
    EXPECT_EQ(prefs.GetInt("ItemUnlockSprinkles"), c.counts ? 2 : *c.before) << "3 stays celebrated";
    EXPECT_FALSE(CountToppingInMenu(prefs, "ItemUnlockSprinkles", "RecipeRange")) << "a second time";
    EXPECT_EQ(prefs.GetInt("RecipeRange"), c.counts ? 5 : 4);
  }
}

}  // namespace
}  // namespace snack
