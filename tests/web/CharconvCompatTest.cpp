// The web toolchain's floating-point to_chars and from_chars
// (cmake/web/compat/snack_charconv.h), held against this compiler's standard
// library: the browser's state digests print floats through them, so they
// must agree with the desktop's to the last character.
#include "snack_charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

template <class T>
std::string Standard(T v, std::chars_format* format = nullptr) {
  char buf[400];
  auto r = format ? std::to_chars(buf, buf + sizeof buf, v, *format) : std::to_chars(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

template <class T>
std::string Compat(T v, snack_compat::Notation notation = snack_compat::Notation::Shortest) {
  char buf[400];
  auto r = snack_compat::ToChars(buf, buf + sizeof buf, v, notation);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

template <class T>
std::vector<T> Awkward() {
  using L = std::numeric_limits<T>;
  std::vector<double> wide{0,    -0.0, 1,    -1,   0.1,  0.2,  0.3,  1.5,    31.75,       1e-5, 1e-4, 1e-3, 123456789,
                           1e15, 1e16, 1e17, 1e20, 1e21, 1e22, 1e23, 2.5e-7, 0.016666668, 60,   3600, 46.5};
  std::vector<T> values;
  for (double w : wide) values.push_back(static_cast<T>(w));
  for (T v : {L::max(), L::lowest(), L::min(), L::denorm_min(), L::infinity(), -L::infinity()}) values.push_back(v);
  // Powers of two, where the values that read back lie unevenly around the
  // number.
  for (int e = L::min_exponent - L::digits; e < L::max_exponent; ++e) values.push_back(std::ldexp(T(1), e));
  return values;
}

template <class Bits, class T>
std::vector<T> RandomFinite(int count, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<T> values;
  while (static_cast<int>(values.size()) < count) {
    T v = std::bit_cast<T>(static_cast<Bits>(random()));
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

template <class T>
void ExpectShortestAgrees(const std::vector<T>& values) {
  int mismatches = 0;
  for (T v : values) {
    std::string standard = Standard(v), compat = Compat(v);
    if (standard != compat && ++mismatches <= 10) ADD_FAILURE() << "to_chars(" << standard << ") gave " << compat;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CharconvCompat, ShortestFormMatchesTheStandardLibrary) {
  ExpectShortestAgrees(Awkward<float>());
  ExpectShortestAgrees(Awkward<double>());
  ExpectShortestAgrees(RandomFinite<uint32_t, float>(200000, 1));
  ExpectShortestAgrees(RandomFinite<uint64_t, double>(100000, 2));
  // Values of the size the game prints: times, positions, fill amounts.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> everyday(-5000, 5000);
  std::vector<float> floats;
  for (int i = 0; i < 100000; ++i) floats.push_back(everyday(random));
  ExpectShortestAgrees(floats);
}

TEST(CharconvCompat, NotationsMatchTheStandardLibrary) {
  struct Case {
    std::chars_format format;
    snack_compat::Notation notation;
  };
  for (Case c : {Case{std::chars_format::fixed, snack_compat::Notation::Fixed},
                 Case{std::chars_format::scientific, snack_compat::Notation::Scientific},
                 Case{std::chars_format::general, snack_compat::Notation::General}}) {
    // Fixed notation of a value past 2^24 (float) writes all its integer
    // digits; the game prints only small ones (star targets) that way.
    for (float v : {0.0f, 31.75f, 0.1f, 1e-5f, 12.5f, 1000.0f, 123.456f, 0.000123f, 7.0f, 16777216.0f, 1234567.0f,
                    100000.0f, 1000000.0f, 999999.0f, 0.0001f, 0.00001f})
      EXPECT_EQ(Compat(v, c.notation), Standard(v, &c.format)) << v;
  }
}

TEST(CharconvCompat, ReadsLikeTheStandardLibrary) {
  const std::vector<std::string> texts{"1.5",
                                       "-3",
                                       "2e3",
                                       "0.1",
                                       "1e400",
                                       "-1e400",
                                       "1e-400",
                                       "inf",
                                       "-inf",
                                       "nan",
                                       "+1",
                                       " 1",
                                       "0x10",
                                       "1.5s",
                                       ".5",
                                       "5.",
                                       "e5",
                                       "1e",
                                       "1e+",
                                       "-",
                                       "",
                                       "1.2.3",
                                       "Infinity",
                                       "nan(x1)",
                                       "4.9406564584124654e-324",
                                       "2.2250738585072011e-308",
                                       "0.30000000000000004"};
  for (const std::string& t : texts) {
    double expected = -42, got = -42;
    auto s = std::from_chars(t.data(), t.data() + t.size(), expected);
    auto c = snack_compat::FromChars(t.data(), t.data() + t.size(), got);
    EXPECT_EQ(c.ec, s.ec) << '"' << t << '"';
    EXPECT_EQ(c.ptr - t.data(), s.ptr - t.data()) << '"' << t << '"';
    if (s.ec == std::errc() && !std::isnan(expected)) {
      EXPECT_EQ(got, expected) << '"' << t << '"';
    }
    float expectedF = -42, gotF = -42;
    auto sf = std::from_chars(t.data(), t.data() + t.size(), expectedF);
    auto cf = snack_compat::FromChars(t.data(), t.data() + t.size(), gotF);
    EXPECT_EQ(cf.ec, sf.ec) << '"' << t << '"';
    if (sf.ec == std::errc() && !std::isnan(expectedF)) {
      EXPECT_EQ(gotF, expectedF) << '"' << t << '"';
    }
  }
  // Whatever to_chars writes reads back as the same value.
  for (double v : RandomFinite<uint64_t, double>(20000, 4)) {
    std::string text = Compat(v);
    double back = 0;
    snack_compat::FromChars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, v) << text;
  }
}

TEST(CharconvCompat, ShortBuffersAreRefused) {
  char buf[4];
  auto r = snack_compat::ToChars(buf, buf + sizeof buf, 123.456);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
  auto fits = snack_compat::ToChars(buf, buf + sizeof buf, 0.5f);
  EXPECT_EQ(fits.ec, std::errc());
  EXPECT_EQ(std::string(buf, fits.ptr), "0.5");
}

}  // namespace
