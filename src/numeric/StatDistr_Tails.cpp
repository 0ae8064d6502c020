// Incomplete beta and gamma ratios to full double precision, in both tails.
//
// The leading factors x^a (1-x)^b / B(a, b) and x^a e^-x / Gamma(a + 1) are
// taken as a binomial or Poisson term in the saddle-point form of Loader
// (2000, "Fast and accurate computation of binomial probabilities"):
// exp(-(Stirling error terms) - bd0(...)) / sqrt(2 pi ...). Its pieces are
// all small or exact, so the factor keeps its relative precision where
// ln Gamma differences of large arguments would cancel to a few digits.
// The ratios themselves are the continued fractions (modified Lentz) and
// the gamma series of the standard texts, each used on the side where it
// converges fast; the other tail is 1 minus that side, which is exact in
// absolute terms and precise wherever the complement is not itself tiny.
#include "numeric/StatDistr.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "util/ErrHandler.h"

namespace StatDistr {

namespace {

constexpr double kLn2Pi = 1.8378770664093454836;  // ln(2 pi)
constexpr double kLnSqrt2Pi = 0.91893853320467274178;
constexpr double kTiny = 1e-300;                  // Lentz's guard against a zero denominator
constexpr double kStop = 3e-16;                   // a factor this close to 1 changes nothing more
constexpr long kMaxTerms = 2000000;

// Stirling's error ln Gamma(n + 1) - ((n + 1/2) ln n - n + ln sqrt(2 pi)) at
// n = 0, 0.5, 1, ..., 15, from exact values of Gamma at whole and half
// numbers carried to 50 digits (tools/make_stirling_table.py).
constexpr double kStirlingHalves[31] = {
    0.0,
    1.53426409720027345291e-1, 8.10614667953272582197e-2, 5.48141210519176538961e-2,
    4.13406959554092940938e-2, 3.31628735199362874851e-2, 2.76779256849983391488e-2,
    2.37461636562974959713e-2, 2.07906721037650931115e-2, 1.84884505326731852308e-2,
    1.66446911898211921632e-2, 1.51349732219173788735e-2, 1.38761288230707479987e-2,
    1.28104652429202269243e-2, 1.18967099458917700951e-2, 1.11045597582069173266e-2,
    1.04112652619720964975e-2, 9.79941612615880329839e-3, 9.25546218271273291773e-3,
    8.76870013413938546296e-3, 8.33056343336287125647e-3, 7.93411456431402054725e-3,
    7.57367548795184079497e-3, 7.24455430132038317955e-3, 6.94284010720952986566e-3,
    6.66524703270768244236e-3, 6.40899418800420706844e-3, 6.17171226303945764753e-3,
    5.95137011275884773562e-3, 5.74621651301011568203e-3, 5.55473355196280137104e-3};

double StirlingError(double n) {
  if (n <= 15.0) {
    const double twice = n + n;
    if (twice == std::floor(twice))
      return kStirlingHalves[static_cast<int>(twice)];
    return std::lgamma(n + 1.0) - (n + 0.5) * std::log(n) + n - kLnSqrt2Pi;
  }
  // The asymptotic series 1/(12n) - 1/(360n^3) + 1/(1260n^5) - ...: beyond
  // 15 its terms fall below the rounding of the sum within five terms.
  const double nn = n * n;
  constexpr double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680, s4 = 1.0 / 1188;
  if (n > 500)
    return (s0 - s1 / nn) / n;
  if (n > 80)
    return (s0 - (s1 - s2 / nn) / nn) / n;
  if (n > 35)
    return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
  return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

// x ln(x / m) + m - x without the cancellation of its terms when x is
// near m: the series (x - m) v + 2x (v^3/3 + v^5/5 + ...) in v = (x - m) /
// (x + m), whose terms after the first are small beside it, is used out to
// |v| = 1/2 (x/m from 1/3 to 3); beyond, ln(x / m) is large enough for the
// direct form.
double Bd0(double x, double m) {
  if (std::fabs(x - m) < 0.5 * (x + m)) {
    double v = (x - m) / (x + m);
    double s = (x - m) * v;
    double ej = 2 * x * v;
    v *= v;
    for (int j = 1; j < 1000; ++j) {
      ej *= v;
      const double s1 = s + ej / (2 * j + 1);
      if (s1 == s)
        return s1;
      s = s1;
    }
    return s;
  }
  return x * std::log(x / m) + m - x;
}

// Gamma(a + b + 1) / (Gamma(a + 1) Gamma(b + 1)) p^a q^b, q = 1 - p given
// apart: the binomial term of a successes in n = a + b trials, a and b not
// necessarily whole. Both counts are taken as given: b recomputed as n - a
// would carry the rounding of n, relative eps a / b.
double BinomialTerm(double a, double b, double p, double q) {
  const double n = a + b;
  if (p == 0)
    return a == 0 ? 1.0 : 0.0;
  if (q == 0)
    return b == 0 ? 1.0 : 0.0;
  if (a == 0) {
    if (b == 0)
      return 1.0;
    return std::exp(p < 0.1 ? -Bd0(b, n * q) - n * p : n * std::log(q));
  }
  if (b == 0)
    return std::exp(q < 0.1 ? -Bd0(a, n * p) - n * q : n * std::log(p));
  if (a < 0 || b < 0)
    return 0.0;
  const double lc = StirlingError(n) - StirlingError(a) - StirlingError(b) - Bd0(a, n * p) - Bd0(b, n * q);
  const double lf = kLn2Pi + std::log(a) + std::log(b) - std::log(n);
  return std::exp(lc - 0.5 * lf);
}

// m^x e^(-m) / Gamma(x + 1); x need not be whole.
double PoissonTerm(double x, double m) {
  if (m == 0)
    return x == 0 ? 1.0 : 0.0;
  if (x == 0)
    return std::exp(-m);
  if (!std::isfinite(m))
    return 0.0;
  return std::exp(-StirlingError(x) - Bd0(x, m)) / std::sqrt(2 * M_PI * x);
}

[[noreturn]] void NoConvergence(const char *sSource) { ErrHandler::Raise(ErrHandler::errOverflow, sSource); }

// A continued fraction 1 / (B0 + A1 / (B1 + A2 / (B2 + ...))) evaluated
// forward by the modified Lentz method: h holds the value so far, each Step
// takes the next A and B and tells whether the value has stopped changing.
struct Lentz {
  double c = 1.0 / kTiny, d, h;
  explicit Lentz(double b0) : d(1.0 / Guard(b0)), h(d) {}
  static double Guard(double v) { return std::fabs(v) < kTiny ? kTiny : v; }
  bool Step(double A, double B) {
    d = 1.0 / Guard(B + A * d);
    c = Guard(B + A / c);
    const double del = d * c;
    h *= del;
    return std::fabs(del - 1.0) < kStop;
  }
};

// The continued fraction of I_x(a, b) / (x^a y^b / (a B(a, b))), y = 1 - x,
// fast for x < (a + 1) / (a + b + 2):
//   1 / (1 + d1 / (1 + d2 / (1 + d3 / ...))),
//   d(2m+1) = -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)),
//   d(2m)   = m (b - m) x / ((a + 2m - 1)(a + 2m)),
// taken in its even contraction 1 / (B1 + A2 / (B2 + A3 / (B3 + ...))) with
// B(m+1) = 1 + d(2m) + d(2m+1) and A(m+1) = -d(2m-1) d(2m). For x near 1 and
// large a (the t tail of many degrees of freedom) each 1 + d(2m+1) is a
// small difference of numbers near 1; written in y,
//   1 + d(2m+1) = ((a + m)(2m + 1 - b) + m (m + 1) + (a + m)(a + b + m) y)
//                 / ((a + 2m)(a + 2m + 1)),
// it keeps its digits. Each form is taken where its terms cancel least.
double BetaFraction(double a, double b, double x, double y) {
  auto onePlusOdd = [&](double m) {
    const double den = (a + 2 * m) * (a + 2 * m + 1);
    const double q = (a + m) * (a + b + m) * x / den;
    const double t1 = (a + m) * (2 * m + 1 - b) + m * (m + 1), t2 = (a + m) * (a + b + m) * y;
    const double errX = q / std::fabs(1.0 - q), errY = (std::fabs(t1) + t2) / std::fabs(t1 + t2);
    return errY < errX ? (t1 + t2) / den : 1.0 - q;
  };
  auto odd = [&](double m) { return -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1)); };
  auto even = [&](double m) { return m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m)); };
  Lentz f(onePlusOdd(0));
  for (long m = 1; m <= kMaxTerms; ++m) {
    const double dm = even(static_cast<double>(m));
    if (f.Step(-odd(m - 1.0) * dm, dm + onePlusOdd(static_cast<double>(m))))
      return f.h;
  }
  NoConvergence("IncBetaFull");
}

} // namespace

double IncBetaFull(double dA, double dB, double dX, double dY, bool bLower) {
  static const char *kSrc = "IncBetaFull";
  if (!(dA > 0 && dB > 0 && dX >= 0 && dY >= 0) || !std::isfinite(dA) || !std::isfinite(dB))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kSrc);
  if (dX == 0)
    return bLower ? 0.0 : 1.0;
  if (dY == 0)
    return bLower ? 1.0 : 0.0;
  const double n = dA + dB;
  if (dX < (dA + 1) / (n + 2)) {
    const double r = BinomialTerm(dA, dB, dX, dY) * (dB / n) * BetaFraction(dA, dB, dX, dY);
    return bLower ? r : 1.0 - r;
  }
  const double r = BinomialTerm(dB, dA, dY, dX) * (dA / n) * BetaFraction(dB, dA, dY, dX);
  return bLower ? 1.0 - r : r;
}

double IncGammaFull(double dA, double dX, bool bLower) {
  static const char *kSrc = "IncGammaFull";
  if (!(dA > 0 && dX >= 0) || !std::isfinite(dA) || std::isnan(dX))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kSrc);
  if (dX == 0)
    return bLower ? 0.0 : 1.0;
  if (!std::isfinite(dX))
    return bLower ? 1.0 : 0.0;
  if (dX < dA + 1) {
    // P(a, x) = x^a e^-x / Gamma(a + 1) * sum of x^k / ((a + 1) ... (a + k)).
    double sum = 1.0, term = 1.0, ap = dA;
    for (long k = 1;; ++k) {
      if (k > kMaxTerms)
        NoConvergence(kSrc);
      ap += 1.0;
      term *= dX / ap;
      sum += term;
      if (term < sum * DBL_EPSILON / 4)
        break;
    }
    const double p = PoissonTerm(dA, dX) * sum;
    return bLower ? p : 1.0 - p;
  }
  // Q(a, x) = x^a e^-x / Gamma(a) times the continued fraction
  // 1 / (x + 1 - a - 1 (1 - a) / (x + 3 - a - 2 (2 - a) / (x + 5 - a - ...))).
  double b = dX + 1.0 - dA;
  Lentz f(b);
  for (long i = 1;; ++i) {
    if (i > kMaxTerms)
      NoConvergence(kSrc);
    b += 2.0;
    if (f.Step(-i * (i - dA), b))
      break;
  }
  const double q = dA * PoissonTerm(dA, dX) * f.h;
  return bLower ? 1.0 - q : q;
}

double ChiSqUpper(int32_t lDF, double dChiSq) {
  if (lDF < 1 || !(dChiSq >= 0.0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ChiSqUpper");
  return IncGammaFull(lDF / 2.0, dChiSq / 2.0, false);
}

double ChiSqP(int32_t lDF, double dChiSq) {
  if (lDF < 1)
    return 1.0 - ChiSqd(lDF, dChiSq);
  return dChiSq > 0.0 ? ChiSqUpper(lDF, dChiSq) : 1.0;
}

double FUpper(double dDF1, double dDF2, double dF) {
  if (!(dDF1 > 0 && dDF2 > 0 && dF >= 0) || !std::isfinite(dDF1) || !std::isfinite(dDF2))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "FUpper");
  // I_x(df2/2, df1/2) with x = df2 / (df2 + df1 F) and 1 - x passed apart,
  // so that the small tail of a large F is not a difference from 1.
  const double r = dDF1 * dF / dDF2;
  if (!std::isfinite(r))
    return 0.0;
  return IncBetaFull(dDF2 / 2.0, dDF1 / 2.0, 1.0 / (1.0 + r), r / (1.0 + r), true);
}

} // namespace StatDistr
