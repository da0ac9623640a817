#include "engine/TextWrap.h"

#include <gtest/gtest.h>

namespace snack {
namespace {

TEST(TextWrapTest, LinesStayWithinTheWidthAndParagraphsKeepTheirBreaks) {
  struct Case {
    const char* text;
    size_t first, indent, width;
    const char* wrapped;
  };
  const Case cases[] = {
      {"one two three four", 0, 0, 9, "one two\nthree\nfour"},
      {"one two three", 4, 2, 9, "one\n  two\n  three"},
      {"a unbreakable-word b", 0, 0, 5, "a\nunbreakable-word\nb"},
      {"cannot start.\n\npicture one two", 0, 0, 11, "cannot\nstart.\n\npicture one\ntwo"},
      {"", 0, 0, 10, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.first, c.indent, c.width), c.wrapped) << c.text;
}

}  // namespace
}  // namespace snack
