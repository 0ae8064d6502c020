// The expression parser of the evaluator: tokens and the six precedence
// levels by recursive descent (the levels are described in cCalc.h).
#include "stats/cCalc.h"

#include <charconv>
#include <cstring>

namespace {

constexpr const char *kOperatorChars = "+-*/\\%^}?><!`#&|=~";
// Two-character operators; anything else is one character long, so that
// 2*-3 reads "*" followed by the sign.
constexpr const char *kTwoCharOps[] = {"**", "<<", ">>", "<=", "=<", ">=", "=>", "==", "<>", "|="};
// Parentheses, operators and calls nest at most this deep in one text (the
// parser recurses once per level).
constexpr int kMaxParseDepth = 200;

bool IsOperatorChar(char c) { return c != '\0' && std::strchr(kOperatorChars, c) != nullptr; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return c == '@' || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) {
  return !IsOperatorChar(c) && !IsSpace(c) && c != '(' && c != ')' && c != '[' && c != ']' && c != ':' &&
         c != ';' && c != '\0';
}

bool OneOf(const std::string &s, std::initializer_list<const char *> set) {
  for (const char *m : set)
    if (s == m)
      return true;
  return false;
}

} // namespace

// ---- the parser ----------------------------------------------------------

class cCalc::Parser {
public:
  Parser(cCalc &calc, const std::string &sText) : calc_(calc), s_(sText) { Next(); }

  double Level1() {
    Deeper guard(*this);
    double p = Level2();
    while (kind_ == Kind::Op && OneOf(tok_, {"&", "|", "~", "=", "==", "<>", "<", "<=", "=<", ">", ">=", "=>", "|="})) {
      const std::string op = tok_;
      Next();
      p = calc_.ApplyOperator(op, p, Level2());
    }
    return p;
  }

  bool AtEnd() const { return kind_ == Kind::End; }
  bool AtCloseParen() const { return kind_ == Kind::RParen; }

private:
  enum class Kind { End, Number, Name, Call, Op, LParen, RParen, Bad };

  struct Deeper {
    explicit Deeper(Parser &p) : p_(p) {
      if (++p_.depth_ > kMaxParseDepth)
        cCalc::Fail(cCalc::errNestedTooDeep);
    }
    ~Deeper() { --p_.depth_; }
    Parser &p_;
  };

  double Level2() {
    double p = Level3();
    while (kind_ == Kind::Op && (tok_ == "+" || tok_ == "-")) {
      const std::string op = tok_;
      Next();
      p = calc_.ApplyOperator(op, p, Level3());
    }
    return p;
  }

  double Level3() {
    double p = Level4();
    while (kind_ == Kind::Op && OneOf(tok_, {"*", "/", "\\", "%"})) {
      const std::string op = tok_;
      Next();
      p = calc_.ApplyOperator(op, p, Level4());
    }
    return p;
  }

  // Binary operators of this level group from the right.
  double Level4() {
    Deeper guard(*this);
    double p = Postfix();
    if (kind_ == Kind::Op && OneOf(tok_, {"^", "**", "}", "?", "<<", ">>"})) {
      const std::string op = tok_;
      Next();
      const double q = Level4();
      p = calc_.ApplyOperator(op, p, q);
    }
    return p;
  }

  double Postfix() {
    double p = Level5();
    while (kind_ == Kind::Op && (tok_ == "!" || tok_ == "`" || tok_ == "#")) {
      p = calc_.ApplyPostfix(tok_[0], p);
      Next();
    }
    return p;
  }

  double Level5() {
    bool bNegate = false;
    while (kind_ == Kind::Op && (tok_ == "+" || tok_ == "-")) {
      if (tok_ == "-")
        bNegate = !bNegate;
      Next();
    }
    const double v = Level6();
    return bNegate ? -v : v;
  }

  double Level6() {
    switch (kind_) {
    case Kind::LParen: {
      Deeper guard(*this);
      Next();
      const double v = Level1();
      if (kind_ != Kind::RParen)
        cCalc::Fail(kind_ == Kind::End ? cCalc::errParenthesis : cCalc::errSyntax);
      Next();
      return v;
    }
    case Kind::Number: {
      const double v = value_;
      Next();
      return v;
    }
    case Kind::Name: {
      const auto v = calc_.GetVarValue(tok_);
      if (!v) {
        calc_.iWarn_ = cCalc::warnUndefinedVariable;
        calc_.bUndefinedRef_ = true;
      }
      Next();
      return v.value_or(0.0);
    }
    case Kind::Call: {
      Deeper guard(*this);
      const std::string sName = tok_, sArgs = args_;
      Next();
      return calc_.CallFunction(sName, sArgs);
    }
    case Kind::RParen:
      cCalc::Fail(cCalc::errParenthesis);
    default:
      cCalc::Fail(cCalc::errSyntax);
    }
  }

  void Next() {
    tok_.clear();
    args_.clear();
    while (pos_ < s_.size() && IsSpace(s_[pos_]))
      ++pos_;
    if (pos_ >= s_.size()) {
      kind_ = Kind::End;
      return;
    }
    const char c = s_[pos_];
    if (IsDigit(c) || (c == '.' && pos_ + 1 < s_.size() && IsDigit(s_[pos_ + 1]))) {
      ReadNumber();
    } else if (c == '(' || c == ')') {
      kind_ = c == '(' ? Kind::LParen : Kind::RParen;
      tok_ = c;
      ++pos_;
    } else if (IsOperatorChar(c)) {
      kind_ = Kind::Op;
      tok_ = c;
      ++pos_;
      if (pos_ < s_.size())
        for (const char *op : kTwoCharOps)
          if (op[0] == c && op[1] == s_[pos_]) {
            tok_ += s_[pos_++];
            break;
          }
    } else if (IsNameStart(c)) {
      ReadName();
    } else {
      kind_ = Kind::Bad;
      tok_ = c;
    }
  }

  // Digits, an optional point and decimals, an optional exponent with its
  // sign: 1.5E+3 is one number.
  void ReadNumber() {
    const std::size_t lStart = pos_;
    while (pos_ < s_.size() && IsDigit(s_[pos_]))
      ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      while (pos_ < s_.size() && IsDigit(s_[pos_]))
        ++pos_;
    }
    if (pos_ < s_.size() && s_[pos_] == 'E') {
      std::size_t k = pos_ + 1;
      if (k < s_.size() && (s_[k] == '+' || s_[k] == '-'))
        ++k;
      if (k < s_.size() && IsDigit(s_[k])) {
        while (k < s_.size() && IsDigit(s_[k]))
          ++k;
        pos_ = k;
      }
    }
    tok_ = s_.substr(lStart, pos_ - lStart);
    double v = 0.0;
    const auto res = std::from_chars(tok_.data(), tok_.data() + tok_.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
      // Too small underflows to 0; too large is an overflow.
      const std::string sExp = tok_.substr(tok_.find('E') == std::string::npos ? tok_.size() : tok_.find('E') + 1);
      if (sExp.empty() || sExp[0] != '-')
        cCalc::Fail(cCalc::errOverflow);
      v = 0.0;
    }
    kind_ = Kind::Number;
    value_ = v;
  }

  // A variable, or a function call when "[" follows (blanks between allowed).
  void ReadName() {
    const std::size_t lStart = pos_;
    while (pos_ < s_.size() && IsNameChar(s_[pos_]))
      ++pos_;
    tok_ = s_.substr(lStart, pos_ - lStart);
    std::size_t k = pos_;
    while (k < s_.size() && IsSpace(s_[k]))
      ++k;
    if (k >= s_.size() || s_[k] != '[') {
      kind_ = Kind::Name;
      return;
    }
    int iDepth = 0;
    for (std::size_t j = k; j < s_.size(); ++j) {
      if (s_[j] == '[')
        ++iDepth;
      else if (s_[j] == ']' && --iDepth == 0) {
        args_ = s_.substr(k + 1, j - k - 1);
        pos_ = j + 1;
        kind_ = Kind::Call;
        return;
      }
    }
    cCalc::Fail(cCalc::errParenthesis);
  }

  cCalc &calc_;
  const std::string &s_;
  std::size_t pos_ = 0;
  Kind kind_ = Kind::End;
  std::string tok_;
  std::string args_;
  double value_ = 0.0;
  int depth_ = 0;
};

double cCalc::EvalExpression(const std::string &sExpr) {
  Parser parser(*this, sExpr);
  if (parser.AtEnd())
    Fail(errSyntax);
  const double v = parser.Level1();
  if (!parser.AtEnd())
    Fail(parser.AtCloseParen() ? errParenthesis : errSyntax);
  return v;
}
