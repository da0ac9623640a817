#include "engine/i18n/PluralRule.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <span>

namespace snack {

namespace {

// Real rules need a few dozen nodes; the cap keeps a damaged header from
// costing more than a glance.
constexpr size_t kMaxNodes = 256;
constexpr int kMaxDepth = 32;
constexpr int kMaxForms = 16;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The value of `name=` in "nplurals=2; plural=(n != 1);".
bool Part(std::string_view header, std::string_view name, std::string_view* out) {
  size_t at = 0;
  while (at < header.size()) {
    size_t end = header.find(';', at);
    if (end == std::string_view::npos) end = header.size();
    std::string_view item = Trim(header.substr(at, end - at));
    if (size_t eq = item.find('='); eq != std::string_view::npos && Trim(item.substr(0, eq)) == name) {
      *out = Trim(item.substr(eq + 1));
      return true;
    }
    at = end + 1;
  }
  return false;
}

}  // namespace

// Recursive descent over the expression, one level per precedence of C.
class PluralRule::Parser {
 public:
  Parser(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

  int32_t Whole(std::string* error) {
    int32_t root = Choose();
    Skip();
    if (root >= 0 && at_ != text_.size()) Fail("unexpected \"" + std::string(text_.substr(at_, 8)) + "\"");
    if (!problem_.empty()) {
      *error = problem_;
      return -1;
    }
    return root;
  }

 private:
  void Fail(const std::string& why) {
    if (problem_.empty()) problem_ = why + " in plural=" + std::string(text_);
  }
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(std::string_view token) {
    Skip();
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" is not "<=", "!" is not "!=", "=" alone is not a token of ours.
    if (token.size() == 1 && (token == "<" || token == ">" || token == "!") && at_ + 1 < text_.size() &&
        text_[at_ + 1] == '=')
      return false;
    at_ += token.size();
    return true;
  }
  int32_t Add(Op op, int32_t a = -1, int32_t b = -1, int32_t c = -1, uint64_t value = 0) {
    if (a < -1 || b < -1 || c < -1 || !problem_.empty()) return -2;
    if (nodes_.size() >= kMaxNodes) {
      Fail("an expression too long");
      return -2;
    }
    nodes_.push_back({op, value, a, b, c});
    return static_cast<int32_t>(nodes_.size() - 1);
  }
  bool Deeper() {
    if (++depth_ <= kMaxDepth) return true;
    Fail("an expression nested too deep");
    return false;
  }

  int32_t Choose() {
    if (!Deeper()) return -2;
    int32_t test = Or();
    if (Take("?")) {
      int32_t yes = Choose();
      if (!Take(":")) Fail("a ? without its :");
      int32_t no = Choose();
      test = Add(Op::Choose, test, yes, no);
    }
    --depth_;
    return test;
  }
  // The binary operators by precedence, loosest first: each level's
  // operands are the next level's, the last level's are unary.
  struct Binary {
    std::string_view token;
    Op op;
  };
  static constexpr Binary kOr[] = {{"||", Op::Or}};
  static constexpr Binary kAnd[] = {{"&&", Op::And}};
  static constexpr Binary kEquality[] = {{"==", Op::Eq}, {"!=", Op::NotEq}};
  // "<=" before "<", so that a longer token is taken whole.
  static constexpr Binary kRelation[] = {
      {"<=", Op::LessEq}, {">=", Op::GreaterEq}, {"<", Op::Less}, {">", Op::Greater}};
  static constexpr Binary kSum[] = {{"+", Op::Add}, {"-", Op::Sub}};
  static constexpr Binary kProduct[] = {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}};
  static constexpr std::span<const Binary> kLevels[] = {kOr, kAnd, kEquality, kRelation, kSum, kProduct};

  int32_t Or() { return Level(0); }
  int32_t Level(size_t level) {
    auto operand = [&] { return level + 1 < std::size(kLevels) ? Level(level + 1) : Unary(); };
    int32_t left = operand();
    for (;;) {
      const Binary* taken = nullptr;
      for (const Binary& b : kLevels[level])
        if (!taken && Take(b.token)) taken = &b;
      if (!taken) return left;
      left = Add(taken->op, left, operand());
    }
  }
  int32_t Unary() {
    if (!Deeper()) return -2;
    int32_t node = Take("!") ? Add(Op::Not, Unary()) : Primary();
    --depth_;
    return node;
  }
  int32_t Primary() {
    Skip();
    if (Take("(")) {
      int32_t inner = Choose();
      if (!Take(")")) Fail("a ( without its )");
      return inner;
    }
    if (at_ < text_.size() && text_[at_] == 'n') {
      ++at_;
      return Add(Op::N);
    }
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
    if (ec != std::errc() || end == text_.data() + at_) {
      Fail(at_ < text_.size() ? "unexpected \"" + std::string(text_.substr(at_, 8)) + "\"" : "a missing operand");
      return -2;
    }
    at_ = static_cast<size_t>(end - text_.data());
    return Add(Op::Number, -1, -1, -1, value);
  }

  std::string_view text_;
  std::vector<Node>& nodes_;
  size_t at_ = 0;
  int depth_ = 0;
  std::string problem_;
};

PluralRule::PluralRule() { Read("nplurals=2; plural=(n != 1);", nullptr); }

bool PluralRule::Read(std::string_view header, std::string* error) {
  std::string ignored;
  std::string& why = error ? *error : ignored;
  std::string_view count, expression;
  if (!Part(header, "nplurals", &count) || !Part(header, "plural", &expression)) {
    why = "Plural-Forms needs nplurals=N and plural=EXPRESSION, got \"" + std::string(header) + "\"";
    return false;
  }
  int forms = 0;
  auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), forms);
  if (ec != std::errc() || end != count.data() + count.size() || forms < 1 || forms > kMaxForms) {
    why = "Plural-Forms: nplurals must be a whole number from 1 to " + std::to_string(kMaxForms) + ", got \"" +
          std::string(count) + "\"";
    return false;
  }
  std::vector<Node> nodes;
  int32_t root = Parser(expression, nodes).Whole(&why);
  if (root < 0) return false;
  forms_ = forms;
  nodes_ = std::move(nodes);
  root_ = root;
  return true;
}

int PluralRule::FormFor(uint64_t n) const {
  uint64_t form = root_ >= 0 ? Eval(root_, n) : (n != 1);
  return form >= static_cast<uint64_t>(forms_) ? forms_ - 1 : static_cast<int>(form);
}

uint64_t PluralRule::Eval(int32_t index, uint64_t n) const {
  const Node& node = nodes_[static_cast<size_t>(index)];
  auto a = [&] { return Eval(node.a, n); };
  auto b = [&] { return Eval(node.b, n); };
  switch (node.op) {
    case Op::Number:
      return node.value;
    case Op::N:
      return n;
    case Op::Not:
      return !a();
    case Op::Mul:
      return a() * b();
    case Op::Div: {
      uint64_t d = b();
      return d == 0 ? 0 : a() / d;
    }
    case Op::Mod: {
      uint64_t d = b();
      return d == 0 ? 0 : a() % d;
    }
    case Op::Add:
      return a() + b();
    case Op::Sub:
      return a() - b();
    case Op::Less:
      return a() < b();
    case Op::Greater:
      return a() > b();
    case Op::LessEq:
      return a() <= b();
    case Op::GreaterEq:
      return a() >= b();
    case Op::Eq:
      return a() == b();
    case Op::NotEq:
      return a() != b();
    case Op::And:
      return a() && b();
    case Op::Or:
      return a() || b();
    case Op::Choose:
      return a() ? b() : Eval(node.c, n);
  }
  return 0;
}

}  // namespace snack
