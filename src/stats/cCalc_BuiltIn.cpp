// The evaluator's operators, built-in functions and random numbers. Every
// result is checked: an infinite one is an overflow, a NaN an argument
// outside the domain, and a zero divisor is caught before dividing.
#include "stats/cCalc.h"

#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "stats/StatsText.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double kPi = std::numbers::pi;

const char *const kBuiltIns[] = {
    "ACOS",    "ARCCOS",    "ACOSEC",    "ARCCOSEC",  "ACOTAN", "ARCCOTAN", "ARCSEC", "ASEC",    "ASIN",
    "ARCSIN",  "ATN",       "COS",       "SIN",       "TAN",    "COSEC",    "SEC",    "COTAN",   "COSH",
    "EXP",     "FIX",       "INT",       "HCOS",      "HSIN",   "HTAN",     "HSEC",   "HCOSEC",  "HCOTAN",
    "HARCSIN", "ASINH",     "HARCCOS",   "ACOSH",     "HARCSEC", "HARCTAN", "ATANH",  "HARCCOSEC",
    "HARCCOTAN", "LOG",     "LN",        "LG",        "LOG10",  "RND",      "SGN",    "SQR",     "SQRT",
    "AVERAGE", "CHIDIST",   "TDIST"};

bool Is(const std::string &s, const char *a, const char *b = nullptr) { return s == a || (b && s == b); }

double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

} // namespace

bool cCalc::IsBuiltInName(const std::string &sUpperName) {
  for (const char *n : kBuiltIns)
    if (sUpperName == n)
      return true;
  return false;
}

namespace {

// The mean of the values divided by the power of two of the largest, so
// that their sum cannot overflow where the mean itself is a double
// (average[1E+308,1E+308] is 1E+308), with the deviations from that mean
// correcting its rounding, then multiplied back.
double Average(std::vector<double> f) {
  double big = 0;
  for (double v : f)
    big = std::max(big, std::fabs(v));
  int e = 0;
  if (big > 0 && std::isfinite(big))
    std::frexp(big, &e);
  for (double &v : f)
    v = std::ldexp(v, -e);
  return std::ldexp(StatDescriptive::CentreOf(f, static_cast<int32_t>(f.size())).Mean(), e);
}

// The checks every result passes.
double Checked(double r) {
  if (std::isinf(r))
    throw std::overflow_error("overflow");
  if (std::isnan(r))
    throw std::domain_error("domain");
  return r;
}

} // namespace

// ---- random numbers ------------------------------------------------------

double cCalc::NextRandom() {
  dLastRandom_ = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
  bHaveRandom_ = true;
  return dLastRandom_;
}

void cCalc::Reseed(double dSeed) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &dSeed, sizeof bits);
  rng_.seed(bits ^ 0x9E3779B97F4A7C15ULL);
}

// ---- operators -------------------------------------------------------------

namespace {

// A 32-bit integer operand: rounded, halves to even.
int64_t Whole32(double p) {
  const double r = std::nearbyint(p);
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    throw std::overflow_error("overflow");
  return static_cast<int64_t>(r);
}

double Truth(bool b) { return b ? -1.0 : 0.0; }

} // namespace

double cCalc::ApplyOperator(const std::string &op, double p, double q) {
  try {
    if (op == "+") return Checked(p + q);
    if (op == "-") return Checked(p - q);
    if (op == "*") return Checked(p * q);
    if (op == "/") {
      if (q == 0) Fail(errDivByZero);
      return Checked(p / q);
    }
    if (op == "\\" || op == "%") {
      const int64_t a = Whole32(p), b = Whole32(q);
      if (b == 0) Fail(errDivByZero);
      return static_cast<double>(op == "%" ? a % b : a / b);
    }
    if (op == "^" || op == "**") {
      if (p == 0 && q < 0) Fail(errDivByZero);
      return Checked(std::pow(p, q));
    }
    if (op == "}") { // the p-th root of q; odd roots of negative numbers are real
      if (p == 0) Fail(errDivByZero);
      if (q < 0 && std::fabs(std::fmod(p, 2.0)) == 1.0)
        return Checked(-std::pow(-q, 1.0 / p));
      return Checked(std::pow(q, 1.0 / p));
    }
    if (op == "?") { // q, when not 0, restarts the random numbers
      if (q != 0) Reseed(q);
      return Checked(p * NextRandom());
    }
    if (op == "<<" || op == ">>") { // the whole part of p shifted by that of q
      const double a = std::floor(p), s = std::floor(q);
      if (std::fabs(s) > 2000) throw std::overflow_error("overflow");
      const int is = static_cast<int>(s);
      return op == "<<" ? Checked(std::ldexp(a, is)) : Checked(std::trunc(std::ldexp(a, -is)));
    }
    if (op == "<") return Truth(p < q);
    if (op == ">") return Truth(p > q);
    if (op == "<=" || op == "=<") return Truth(p <= q);
    if (op == ">=" || op == "=>") return Truth(p >= q);
    if (op == "==" || op == "=") return Truth(p == q);
    if (op == "<>") return Truth(p != q);
    if (op == "&" || op == "|" || op == "~" || op == "|=") {
      const auto a = static_cast<int32_t>(Whole32(p)), b = static_cast<int32_t>(Whole32(q));
      if (op == "&") return a & b;
      if (op == "|") return a | b;
      if (op == "~") return a ^ b;
      return ~a | b;
    }
  } catch (const std::overflow_error &) {
    Fail(errOverflow);
  } catch (const std::domain_error &) {
    Fail(errInvalidArgument);
  }
  Fail(errSyntax);
}

double cCalc::ApplyPostfix(char cOp, double p) {
  if (cOp == '`')
    return std::fabs(p);
  if (cOp == '#')
    return std::floor(p);
  // Factorial of p rounded to a whole number; 0 and below give 1.
  const double n = std::nearbyint(p);
  if (n > 170)
    Fail(errOverflow);
  double f = 1.0;
  for (int i = 2; i <= static_cast<int>(n); ++i)
    f *= i;
  return f;
}

// ---- built-in functions -------------------------------------------------

namespace {

double Div(double a, double b) {
  if (b == 0)
    throw std::invalid_argument("div0");
  return Checked(a / b);
}

void Domain(bool bOk) {
  if (!bOk)
    throw std::domain_error("domain");
}

} // namespace

bool cCalc::EvalBuiltIn(const std::string &sName, const std::string &sArgs, double &dOut) {
  if (!IsBuiltInName(sName))
    return false;
  try {
    // Functions of a list: each field is an expression.
    if (Is(sName, "AVERAGE", "CHIDIST") || sName == "TDIST") {
      std::vector<double> f;
      if (!StatsText::Trim(sArgs).empty())
        for (const std::string &sField : StatsText::SplitTopLevel(sArgs, ','))
          f.push_back(EvalNested(sField));
      if (sName == "AVERAGE") {
        Domain(!f.empty());
        dOut = Checked(Average(f));
      } else if (sName == "CHIDIST") {
        Domain(f.size() >= 2);
        const double df = std::nearbyint(f[1]);
        Domain(df >= 1 && df <= 1e8 && f[0] >= 0);
        // The upper tail itself: 1 - ChiSqd has no digit left below 1e-16.
        dOut = StatDistr::ChiSqUpper(static_cast<int32_t>(df), f[0]);
      } else {
        // A third argument other than 1 or 2 names no number of tails: it
        // is refused rather than read as two.
        if ((f.size() != 2 && f.size() != 3) || (f.size() == 3 && f[2] != 1 && f[2] != 2))
          Fail(errSyntax, "The input parameters should be T, DF, and optionally a number equal to 1 or 2 "
                          "indicating one-tailed or two-tailed.");
        const double df = std::nearbyint(f[1]);
        Domain(df >= 1 && df <= 1e8);
        const double p1 = StatDistr::TProb(f[0], static_cast<int32_t>(df));
        dOut = (f.size() == 3 && f[2] == 1) ? p1 : 2.0 * p1;
      }
      return true;
    }
    if (sName == "RND") {
      const double x = StatsText::Trim(sArgs).empty() ? 1.0 : EvalNested(sArgs);
      if (x < 0)
        Reseed(x);
      dOut = (x == 0 && bHaveRandom_) ? dLastRandom_ : NextRandom();
      return true;
    }
    if (StatsText::Trim(sArgs).empty())
      Fail(errSyntax);
    const double x = EvalNested(sArgs);
    double r = 0;
    if (Is(sName, "ACOS", "ARCCOS")) Domain(std::fabs(x) <= 1), r = std::acos(x);
    else if (Is(sName, "ASIN", "ARCSIN")) Domain(std::fabs(x) <= 1), r = std::asin(x);
    else if (Is(sName, "ACOSEC", "ARCCOSEC")) Domain(std::fabs(x) >= 1), r = std::asin(1 / x);
    else if (Is(sName, "ARCSEC", "ASEC")) Domain(std::fabs(x) >= 1), r = std::acos(1 / x);
    else if (Is(sName, "ACOTAN", "ARCCOTAN")) r = kPi / 2 - std::atan(x);
    else if (sName == "ATN") r = std::atan(x);
    else if (sName == "COS") r = std::cos(x);
    else if (sName == "SIN") r = std::sin(x);
    else if (sName == "TAN") r = std::tan(x);
    else if (sName == "COSEC") r = Div(1, std::sin(x));
    else if (sName == "SEC") r = Div(1, std::cos(x));
    else if (sName == "COTAN") r = Div(1, std::tan(x));
    else if (Is(sName, "COSH", "HCOS")) r = std::cosh(x);
    else if (sName == "HSIN") r = std::sinh(x);
    else if (sName == "HTAN") r = std::tanh(x);
    else if (sName == "HSEC") r = Div(1, std::cosh(x));
    else if (sName == "HCOSEC") r = Div(1, Checked(std::sinh(x)));
    else if (sName == "HCOTAN") r = Div(Checked(std::cosh(x)), Checked(std::sinh(x)));
    else if (sName == "EXP") r = std::exp(x);
    else if (sName == "FIX") r = std::trunc(x);
    else if (sName == "INT") r = std::floor(x);
    else if (Is(sName, "HARCSIN", "ASINH")) r = std::asinh(x);
    else if (Is(sName, "HARCCOS", "ACOSH")) Domain(x >= 1), r = std::acosh(x);
    // The inverse secant, cosecant and cotangent as acosh, asinh and atanh
    // of 1/x: the logarithms of ratios near 1 in their textbook forms,
    // ln((x + 1)/(x - 1))/2 for large x or ln((1 - sqrt(x^2 + 1))/x) for
    // small negative x, keep few of their digits.
    else if (sName == "HARCSEC") Domain(x > 0 && x <= 1), r = std::acosh(1 / x);
    else if (Is(sName, "HARCTAN", "ATANH")) Domain(std::fabs(x) < 1), r = std::atanh(x);
    else if (sName == "HARCCOSEC") r = std::asinh(Div(1, x));
    else if (sName == "HARCCOTAN") Domain(std::fabs(x) > 1), r = std::atanh(1 / x);
    else if (Is(sName, "LOG", "LN")) Domain(x > 0), r = std::log(x);
    else if (Is(sName, "LG", "LOG10")) Domain(x > 0), r = std::log10(x);
    else if (sName == "SGN") r = Sgn(x);
    else if (Is(sName, "SQR", "SQRT")) Domain(x >= 0), r = std::sqrt(x);
    dOut = Checked(r);
    return true;
  } catch (const std::invalid_argument &) {
    Fail(errDivByZero);
  } catch (const std::overflow_error &) {
    Fail(errOverflow);
  } catch (const std::domain_error &) {
    Fail(errInvalidArgument);
  } catch (const OrvakError &) {
    Fail(errInvalidArgument);
  }
}
