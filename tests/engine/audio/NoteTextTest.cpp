#include "engine/audio/NoteText.h"

#include <gtest/gtest.h>

#include "engine/audio/RecipeError.h"

namespace snack {
namespace {

TEST(NoteTextTest, Placeholder) { EXPECT_EQ(NoteText::KeyFromName("A4"), 69); }

}  // namespace
}  // namespace snack
