#include "engine/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace snack {
namespace {

struct ReadBack {
  std::string text;
  std::string dump;  // what Dump() writes for the value read
};

TEST(JsonTest, WholeNumbersReadAndWriteBackDigitForDigit) {
  // Together the rows walk the edges of the integer range: the lowest signed value, the highest
  // signed one, the highest unsigned one, and then one more, which turns into a double. Whole
  // values such as 3.0 and 1e2 lose their fraction or exponent when written.
  const ReadBack cases[] = {
      {"9007199254740993", "9007199254740993"},  // 2^53 + 1, which no double holds
      {"-9223372036854775808", "-9223372036854775808"},
      {"9223372036854775807", "9223372036854775807"},
      {"18446744073709551615", "18446744073709551615"},
      {"[0, -1, 3.0, 1e2, -0.0]", "[0,-1,3,100,0]"},
      // Beyond 64 bits a number is a double.
      {"18446744073709551616", "1.8446744073709552e+19"},
  };
  for (const ReadBack& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseJson(c.text).Dump(), c.dump);
  }
  EXPECT_TRUE(ParseJson("18446744073709551615").IsInteger());
  // 2^64 is one past the largest unsigned 64-bit value, so it is no longer an integer although it
  // is whole.
  EXPECT_FALSE(ParseJson("18446744073709551616").IsInteger());
  EXPECT_EQ(Json(int64_t{9007199254740993}).Dump(), "9007199254740993");
  EXPECT_EQ(Json(uint64_t{18446744073709551615u}).Dump(), "18446744073709551615");
  EXPECT_EQ(Json(uint64_t{7}), Json(7)) << "a small unsigned number is the same integer";
  EXPECT_EQ(Json(2), Json(2.0)) << "numbers compare by value";
  // 2^63 - 1 and 2^63 both become 2^63 as doubles, so a comparison that went through double would
  // call them equal.
  EXPECT_NE(Json(int64_t{9223372036854775807}), Json(uint64_t{9223372036854775808u}))
      << "two integers that round to the same double are still different";
}

TEST(JsonTest, DoublesAreWrittenShortAndWholeOnesAsIntegers) {
  EXPECT_EQ(Json(640.0).Dump(), "640") << "a position of 640 is not written 640.0";
  EXPECT_EQ(Json(-0.0).Dump(), "0");
  EXPECT_EQ(Json(0.1).Dump(), "0.1");
  // The shortest digits that still read back as the same double are expected, not a fixed number
  // of places.
  EXPECT_EQ(Json(1.0 / 60).Dump(), "0.016666666666666666");
  EXPECT_EQ(Json(2.5e-7).Dump(), "2.5e-07");
  // Whole, yet written with an exponent: the plain integer form does not reach up to 1e15.
  EXPECT_EQ(Json(1e15).Dump(), "1e+15");
  EXPECT_EQ(Json(0.1f).Dump(), "0.10000000149011612") << "a float is held as the double it is";
  // JSON has no way to write NaN, so null stands in for it and the text stays readable.
  EXPECT_EQ(Json(std::nan("")).Dump(), "null");
}

TEST(JsonTest, CommentsTrailingCommasAndKeyOrderAreKept) {
  // Several rows place commas, brackets, quotes and comment marks inside strings or comments.
  // There they must be taken as plain content: "a,]" keeps its comma, while the real trailing
  // comma after "b" is dropped.
  const ReadBack cases[] = {
      {"// the shop\n{\"b\": 1, /* then */ \"a\": [1, 2,],}", R"({"b":1,"a":[1,2]})"},
      {"{\"z\": 1, \"a\": 2, \"m\": 3}", R"({"z":1,"a":2,"m":3})"},
      {"[1, // a, b]\n 2,\n]", "[1,2]"},
      {R"(["a,]", "b",])", R"(["a,]","b"])"},
      {R"(["a\",]", 1,])", R"(["a\",]",1])"},
      {"[1, // it's \"x,]\n 2, /* \",\" ] */]", "[1,2]"},
      {"[1, /* last */ ]", "[1]"},
      {"{\"x\": {\"y\": [[], {}, [3,],],},}", R"({"x":{"y":[[],{},[3]]}})"},
      {"\xEF\xBB\xBF{\"a\": 1}", R"({"a":1})"},
  };
  for (const ReadBack& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseJson(c.text).Dump(), c.dump);
  }
  Json j = ParseJson(R"({"b": 1, "a": 2})");
  // Replacing b must not move it behind a, while the new key c goes to the end.
  j.Set("b", 3);
  j.Set("c", 4);
  EXPECT_EQ(j.Dump(), R"({"b":3,"a":2,"c":4})") << "Set keeps a key where it is";
}

TEST(JsonTest, TextIsUtf8InAndOut) {
  EXPECT_EQ(ParseJson(R"("\ud83d\ude00 \u00e9")").AsString(), "\xF0\x9F\x98\x80 \xC3\xA9");
  EXPECT_EQ(ParseJson("\"\xC3\xA9\"").AsString(), "\xC3\xA9");
  EXPECT_EQ(Json("tab\there \"quoted\" a\\b \x01").Dump(), R"("tab\there \"quoted\" a\\b \u0001")");
  EXPECT_EQ(Json("plain text, 1/2 & <tags>~").Dump(), R"("plain text, 1/2 & <tags>~")");
  EXPECT_EQ(Json("\x7f\x1f").Dump(), "\"\x7f\\u001f\"");
  // Bytes that are not UTF-8 (a Latin-1 name, say) are written as U+FFFD, so
  // the text stays JSON that any reader takes.
  std::string written = Json(std::string("caf\xE9")).Dump();
  EXPECT_EQ(written, "\"caf\xEF\xBF\xBD\"");
  EXPECT_EQ(ParseJson(written).AsString(), "caf\xEF\xBF\xBD");
}

// A store of a million keys is one object: building it, finding in it and
// reading it must stay linear (it once took a minute for 120,000 keys).
TEST(JsonTest, ALargeObjectFindsEveryKeyAndKeepsItsOrder) {
  constexpr int kKeys = 200000;
  Json big = Json::MakeObject();
  for (int i = 0; i < kKeys; ++i) big.Set("key." + std::to_string(i * 7919 % kKeys), i);
  ASSERT_EQ(big.AsObject().size(), static_cast<size_t>(kKeys));
  big.Set("key.5", -1);
  EXPECT_EQ(big.AsObject().size(), static_cast<size_t>(kKeys)) << "setting a key that is there adds nothing";
  const Json copy = big;
  for (int i = 0; i < kKeys; i += 997) {
    const std::string key = "key." + std::to_string(i * 7919 % kKeys);
    ASSERT_NE(copy.Find(key), nullptr) << key;
    EXPECT_EQ(copy.Find(key)->AsNumber(), key == "key.5" ? -1 : i);
    EXPECT_EQ(copy.AsObject()[static_cast<size_t>(i)].first, key) << "members stay in the order they came";
  }
  EXPECT_EQ(copy.Find("key.-1"), nullptr);
  const std::string text = big.Dump();
  Json read = ParseJson(text);
  EXPECT_EQ(read, big);
  EXPECT_EQ(read.Find("key.5")->AsNumber(), -1);
  try {
    ParseJson(text.substr(0, text.size() - 1) + ",\"key.5\":2}");
    ADD_FAILURE() << "a key twice is refused however many came before";
  } catch (const JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("duplicate key \"key.5\""), std::string::npos) << e.what();
  }
}

// One refused text and where the error must point; line and column both count from 1.
struct Refused {
  std::string text;
  int line;
  int column;
  std::string message;  // a piece the message must hold
};

TEST(JsonTest, RefusesWhatIsNotJsonAndSaysWhere) {
  // In the first surrogate row the opening quote is column 1, the escape fills 2 to 7 and the
  // closing quote, found where a second escape was needed, is 8, so the error says 9. Rows with a
  // NUL give the length explicitly, since a plain literal would end there.
  const Refused cases[] = {
      // Numbers JSON does not allow.
      {"01", 1, 1, "cannot start with a 0 followed by digits"},
      {"[-01]", 1, 3, "cannot start with a 0 followed by digits"},
      {"1.", 1, 1, "invalid number; expected digit after '.'"},
      {"[1.]", 1, 2, "invalid number; expected digit after '.'"},
      {"-.5", 1, 1, "invalid number; expected digit after '-'"},
      {".5", 1, 1, "unexpected character '.'"},
      {"+1", 1, 1, "unexpected character '+'"},
      {"1e", 1, 1, "invalid number"},
      {"[1e999]", 1, 2, "number 1e999 is out of range"},
      // Strings: the position is just past the offending character.
      {R"("\ud800")", 1, 9, "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
      {R"("\ud800\u0041")", 1, 14, "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
      {R"("\udc00")", 1, 8, "surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF"},
      {"\"caf\xE9\"", 1, 7, "ill-formed UTF-8"},
      {"\"two\nlines\"", 2, 1, "control character U+000A"},
      {"\"a\tb\"", 1, 4, "control character U+0009"},
      {R"("\q")", 1, 4, "after backslash"},
      {"{\"name\": \"Tray", 1, 15, "missing closing quote"},
      // Structure.
      {"{\"a\" 1}", 1, 6, "expected ':' after key \"a\""},
      {"[1 2]", 1, 4, "expected ',' or ']' in array"},
      {"{\"a\": 1", 1, 8, "expected ',' or '}' in object"},
      {"{,}", 1, 2, "expected a quoted key"},
      {"{", 1, 2, "unterminated object"},
      {"[1,", 1, 4, "unterminated array"},
      {"[1,,]", 1, 4, "unexpected character ','"},
      {"{\"a\":}", 1, 6, "unexpected character '}'"},
      {"", 1, 1, "unexpected end of text, expected a value"},
      {"\xC3\xA9", 1, 1, "unexpected byte 0xC3"},
      {"{\"a\": 1} x", 1, 10, "unexpected text after the end of the document"},
      {"[1,] x", 1, 6, "unexpected text after the end of the document"},
      {std::string("{} \0 x", 6), 1, 4, "unexpected text after the end of the document"},
      {std::string("{}\0", 3), 1, 3, "unexpected text after the end of the document"},
      {"[1, /* never closed", 1, 5, "unterminated /* comment"},
      {"[1 // a carriage return ends a comment too\r x]", 1, 45, "expected ',' or ']' in array"},
      {std::string(201, '['), 1, 201, "nesting too deep"},
      // Duplicate keys: at the second one, compared as read.
      {"{\"a\": {\"b\": 1,\n  \"b\": 2}}", 2, 3, "duplicate key \"b\""},
      {R"({"a\"b": 1, "a\"b": 2})", 1, 13, "duplicate key \"a\"b\""},
      {R"({"a\u0041": 1, "aA": 2})", 1, 16, "duplicate key \"aA\""},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseJson(c.text);
      // Reached only if nothing was thrown; it records a failure without ending the test, so later
      // rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& e) {
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_EQ(e.column, c.column) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the position.
      EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ", column ", 0), 0u) << e.what();
    }
  }
  // The other side of the limit: the 201st open bracket is refused in the table above, and 200
  // closed pairs are read.
  EXPECT_EQ(ParseJson(std::string(200, '[') + std::string(200, ']')).GetKind(), Json::Kind::Array)
      << "200 levels are fine";
}

}  // namespace
}  // namespace snack
