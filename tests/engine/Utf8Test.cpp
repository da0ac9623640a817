/*
 * Runs one table of byte strings through IsUtf8 and EscapeNonUtf8. Well-formed text, including an
 * embedded nul, must come back unchanged, while stray, cut short, overlong, surrogate and too high
 * sequences are escaped byte by byte.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace snack {
namespace {

TEST(Utf8, TellsWellFormedTextFromStrayBytesAndEscapesOnlyThese) {
  const struct {
    std::string bytes;
    bool wellFormed;
    std::string escaped;
  } cases[] = {
      {"", true, ""},
      {"plain ascii \t\n", true, "plain ascii \t\n"},
      {std::string("nul\0inside", 10), true, std::string("nul\0inside", 10)},
      {"donut \xF0\x9F\x8D\xA9 \xC3\xBC \xE2\x82\xAC", true, "donut \xF0\x9F\x8D\xA9 \xC3\xBC \xE2\x82\xAC"},
      {"\xEF\xBF\xBF \xF4\x8F\xBF\xBF", true, "\xEF\xBF\xBF \xF4\x8F\xBF\xBF"},
      {"bad\xFF", false, "bad\\xff"},
      {"\x80 stray", false, "\\x80 stray"},
      {"cut \xC3", false, "cut \\xc3"},
      {"cut \xE2\x82", false, "cut \\xe2\\x82"},
      {"\xC0\xAF overlong", false, "\\xc0\\xaf overlong"},
      {"\xE0\x80\xAF overlong", false, "\\xe0\\x80\\xaf overlong"},
      {"\xED\xA0\x80 surrogate", false, "\\xed\\xa0\\x80 surrogate"},
      {"\xF4\x90\x80\x80 too high", false, "\\xf4\\x90\\x80\\x80 too high"},
      {"\xC3\xBC\xFF\xC3\xBC", false, "\xC3\xBC\\xff\xC3\xBC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsUtf8(c.bytes), c.wellFormed) << EscapeNonUtf8(c.bytes);
    EXPECT_EQ(EscapeNonUtf8(c.bytes), c.escaped);
    // Holds for the broken inputs too: each bad byte turns into four ASCII characters, so "bad"
    // plus one stray byte grows from 4 bytes to 7 and is then well formed.
    EXPECT_TRUE(IsUtf8(EscapeNonUtf8(c.bytes)));
  }
}

}  // namespace
}  // namespace snack
