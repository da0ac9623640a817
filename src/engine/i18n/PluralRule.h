#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace snack {

// Which form of a counted message a number takes in one language: the
// "nplurals=N; plural=EXPRESSION;" of a catalogue's Plural-Forms header, the
// expression being the small C language the catalogues use (n, whole numbers,
// ! * / % + - < > <= >= == != && || ?: and parentheses).
class PluralRule {
 public:
  // English and the languages like it: one form for 1, another for the rest.
  PluralRule();

  // Reads a Plural-Forms value. False, with what is wrong, when it cannot be
  // read; the rule stays as it was.
  bool Read(std::string_view header, std::string* error);

  int Forms() const { return forms_; }
  // The form for `n`, from 0 to Forms() - 1 (an expression that points
  // further counts as the last form).
  int FormFor(uint64_t n) const;

 private:
  enum class Op : uint8_t {
    Number,
    N,
    Not,
    Mul,
    Div,
    Mod,
    Add,
    Sub,
    Less,
    Greater,
    LessEq,
    GreaterEq,
    Eq,
    NotEq,
    And,
    Or,
    Choose
  };
  struct Node {
    Op op = Op::Number;
    uint64_t value = 0;
    int32_t a = -1, b = -1, c = -1;  // operands, as indices into nodes_
  };
  class Parser;
  uint64_t Eval(int32_t node, uint64_t n) const;

  int forms_ = 2;
  std::vector<Node> nodes_;
  int32_t root_ = -1;
};

}  // namespace snack
