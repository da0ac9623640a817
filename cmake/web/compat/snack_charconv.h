// Floating-point std::to_chars and std::from_chars on strtod and snprintf,
// for the web toolchain's libc++, which converts only integers (see the
// charconv beside this file). The results are those of the standard
// functions: to_chars writes the shortest text that reads back as the same
// value (the one nearest the value when several are as short), in fixed or
// scientific notation, whichever is shorter, fixed on a tie; from_chars reads
// the standard's grammar (no leading space or '+', no hex), correctly
// rounded. The game's state digests print floats through them, so the
// browser and the desktop must agree to the last digit.
//
// Plain functions in a namespace of their own, so a test on the desktop can
// hold them against its standard library.
#pragma once

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace snack_compat {

enum class Notation { Shortest, Fixed, Scientific, General };

struct ToCharsResult {
  char* ptr;
  std::errc ec;
};

struct FromCharsResult {
  const char* ptr;
  std::errc ec;
};

namespace detail {

inline double ReadBack(const char* text, double) { return std::strtod(text, nullptr); }
inline float ReadBack(const char* text, float) { return std::strtof(text, nullptr); }

template <class T>
constexpr int kMaxDigits = sizeof(T) == 4 ? 9 : 17;

// A decimal value digits[0].digits[1...] x 10^exponent, digits without
// leading or trailing zeros (except a lone "0").
struct Decimal {
  char digits[24] = {};
  int count = 0;
  int exponent = 0;
};

// "d.ddde+XX" from snprintf into a Decimal.
inline Decimal FromScientific(const char* text) {
  Decimal d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
  d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  return d;
}

inline void Trim(Decimal& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// The neighbour `step` (+1 or -1) units of the last digit away, keeping the
// same number of digits where it can.
inline Decimal Neighbour(Decimal d, int step) {
  if (step > 0) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      // 9.99 + 0.01 = 10.0: one more power of ten.
      d.digits[0] = '1';
      for (int k = 1; k < d.count; ++k) d.digits[k] = '0';
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  } else {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
    if (i < 0) return Decimal{};  // below zero: not a candidate
    --d.digits[i];
    if (d.digits[0] == '0') {
      // 1.00 - 0.01 = 0.99: the digits shift up.
      if (d.count == 1) return Decimal{};
      std::memmove(d.digits, d.digits + 1, static_cast<size_t>(d.count - 1));
      d.digits[d.count - 1] = '9';
      --d.exponent;
    }
  }
  return d;
}

inline void Text(const Decimal& d, char* out) {
  char* p = out;
  *p++ = d.digits[0];
  if (d.count > 1) {
    *p++ = '.';
    std::memcpy(p, d.digits + 1, static_cast<size_t>(d.count - 1));
    p += d.count - 1;
  }
  std::snprintf(p, 16, "e%d", d.exponent);
}

// The shortest digits that read back as `v` (finite, > 0).
template <class T>
Decimal Shortest(T v) {
  char text[64];
  for (int precision = 1; precision <= kMaxDigits<T>; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(v));
    Decimal nearest = FromScientific(text);
    char candidate[64];
    Text(nearest, candidate);
    if (ReadBack(candidate, v) == v) {
      Trim(nearest);
      return nearest;
    }
    // Next to a power of two the values that read back lie unevenly around
    // v: the nearest text may miss while its neighbour on the other side fits.
    for (int step : {1, -1}) {
      Decimal other = Neighbour(nearest, step);
      if (other.count == 0) continue;
      Text(other, candidate);
      if (ReadBack(candidate, v) == v) {
        Trim(other);
        return other;
      }
    }
  }
  std::snprintf(text, sizeof text, "%.*e", kMaxDigits<T> - 1, static_cast<double>(v));
  Decimal exact = FromScientific(text);
  Trim(exact);
  return exact;
}

inline int ExponentLength(int exponent) {
  int a = exponent < 0 ? -exponent : exponent;
  return 2 + (a >= 100 ? 3 : 2);  // "e+" and at least two digits
}

inline int ScientificLength(const Decimal& d) { return d.count + (d.count > 1 ? 1 : 0) + ExponentLength(d.exponent); }

inline int FixedLength(const Decimal& d) {
  if (d.exponent >= 0) return d.count <= d.exponent + 1 ? d.exponent + 1 : d.count + 1;
  return 2 + (-d.exponent - 1) + d.count;
}

inline ToCharsResult Put(char* first, char* last, const char* text, size_t size) {
  if (static_cast<size_t>(last - first) < size) return {last, std::errc::value_too_large};
  std::memcpy(first, text, size);
  return {first + size, std::errc()};
}

inline ToCharsResult WriteScientific(char* first, char* last, const Decimal& d) {
  char text[64];
  char* p = text;
  *p++ = d.digits[0];
  if (d.count > 1) {
    *p++ = '.';
    std::memcpy(p, d.digits + 1, static_cast<size_t>(d.count - 1));
    p += d.count - 1;
  }
  p += std::snprintf(p, 16, "e%c%02d", d.exponent < 0 ? '-' : '+', d.exponent < 0 ? -d.exponent : d.exponent);
  return Put(first, last, text, static_cast<size_t>(p - text));
}

template <class T>
ToCharsResult WriteFixed(char* first, char* last, const Decimal& d, T value) {
  // A whole number is written with all its digits, as printf's %.0f does
  // (the shortest digits would end in made-up zeros).
  if (d.exponent >= d.count - 1 && d.exponent > 0) {
    char text[400];
    int size = std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return Put(first, last, text, static_cast<size_t>(size));
  }
  size_t size = static_cast<size_t>(FixedLength(d));
  if (static_cast<size_t>(last - first) < size) return {last, std::errc::value_too_large};
  char* p = first;
  if (d.exponent >= 0) {
    for (int i = 0; i <= d.exponent; ++i) *p++ = i < d.count ? d.digits[i] : '0';
    if (d.count > d.exponent + 1) {
      *p++ = '.';
      for (int i = d.exponent + 1; i < d.count; ++i) *p++ = d.digits[i];
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -d.exponent - 1; ++i) *p++ = '0';
    for (int i = 0; i < d.count; ++i) *p++ = d.digits[i];
  }
  return {p, std::errc()};
}

}  // namespace detail

template <class T>
ToCharsResult ToChars(char* first, char* last, T value, Notation notation = Notation::Shortest) {
  if (std::signbit(value) && !std::isnan(value)) {
    if (first == last) return {last, std::errc::value_too_large};
    *first++ = '-';
    value = -value;
  } else if (std::isnan(value) && std::signbit(value)) {
    return detail::Put(first, last, "-nan", 4);
  }
  if (std::isnan(value)) return detail::Put(first, last, "nan", 3);
  if (std::isinf(value)) return detail::Put(first, last, "inf", 3);
  detail::Decimal d;
  if (value == 0) {
    d.digits[0] = '0';
    d.count = 1;
  } else {
    d = detail::Shortest(value);
  }
  switch (notation) {
    case Notation::Fixed:
      return detail::WriteFixed(first, last, d, value);
    case Notation::Scientific:
      return detail::WriteScientific(first, last, d);
    case Notation::General:
      // %g's choice at its default precision of six.
      if (d.exponent < -4 || d.exponent >= 6) return detail::WriteScientific(first, last, d);
      return detail::WriteFixed(first, last, d, value);
    case Notation::Shortest:
      break;
  }
  if (detail::FixedLength(d) <= detail::ScientificLength(d)) return detail::WriteFixed(first, last, d, value);
  return detail::WriteScientific(first, last, d);
}

// `exponent`: whether an exponent may follow (it must with `required`).
template <class T>
FromCharsResult FromChars(const char* first, const char* last, T& value, bool exponent = true, bool required = false) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  auto starts = [&](const char* at, const char* word) {
    for (; *word; ++word, ++at)
      if (at == last || lower(*at) != *word) return false;
    return true;
  };
  const char* end = p;
  if (starts(p, "inf")) {
    end = p + (starts(p, "infinity") ? 8 : 3);
  } else if (starts(p, "nan")) {
    end = p + 3;
    if (end != last && *end == '(') {
      const char* q = end + 1;
      while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
      if (q != last && *q == ')') end = q + 1;
    }
  } else {
    const char* q = p;
    int digits = 0;
    while (q != last && *q >= '0' && *q <= '9') ++q, ++digits;
    if (q != last && *q == '.') {
      ++q;
      while (q != last && *q >= '0' && *q <= '9') ++q, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    end = q;
    if (exponent && q != last && (*q == 'e' || *q == 'E')) {
      const char* e = q + 1;
      if (e != last && (*e == '+' || *e == '-')) ++e;
      const char* digitsStart = e;
      while (e != last && *e >= '0' && *e <= '9') ++e;
      if (e != digitsStart) end = e;
    }
    if (required && end == q) return {first, std::errc::invalid_argument};
  }
  // strtod wants a terminated string, and must not see hex or what follows.
  char small[64];
  size_t size = static_cast<size_t>(end - first);
  char* text = size < sizeof small ? small : static_cast<char*>(std::malloc(size + 1));
  if (!text) return {first, std::errc::not_enough_memory};
  std::memcpy(text, first, size);
  text[size] = '\0';
  errno = 0;
  T parsed = sizeof(T) == 4 ? static_cast<T>(std::strtof(text, nullptr)) : static_cast<T>(std::strtod(text, nullptr));
  // Only a value too large, or too small to be anything but zero, is out of
  // range; a subnormal one reads.
  bool range = errno == ERANGE && (std::isinf(parsed) || parsed == 0);
  if (text != small) std::free(text);
  if (range) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

}  // namespace snack_compat
