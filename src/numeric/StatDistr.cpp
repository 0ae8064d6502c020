// Special functions and probabilities. LnGamma, the incomplete ratios and
// the F tail are the published algorithms (Stirling series, incomplete gamma
// series, AS 63) with the tolerances our reports were always computed with;
// changing a tolerance changes printed digits. The t and chi-square tails
// and the binomial sum past an underflow use the full-precision ratios of
// StatDistr_Tails.cpp instead: their callers print P values far into the
// tails, where a 1e-7 tolerance leaves no correct digit.
#include "numeric/StatDistr.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "numeric/MathOnly.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace StatDistr {

namespace {
constexpr const char *kCRLF = "\r\n";
}

double LnGamma(double dAlpha) {
  if (!(dAlpha > 0.0 && dAlpha <= 1e8)) {
    ErrHandler::AddErrInfo("LnGamma",
                           std::string("Alpha <= 0 or > 1E8.") + kCRLF + " Alpha = " + StrUtil::FormatGeneral(dAlpha));
    return 0.0;
  }
  const double x = dAlpha + 5.0;
  const double r = 1.0 / (x * x);
  const double s =
      (1.0 / 12.0 + r * (-1.0 / 360.0 + r * (1.0 / 1260.0 + r * (-1.0 / 1680.0 + r * 5.0 / 5940.0)))) / x;
  // The five factors of the shift are multiplied first and their product's
  // logarithm taken once.
  const double prod = dAlpha * (dAlpha + 1.0) * (dAlpha + 2.0) * (dAlpha + 3.0) * (dAlpha + 4.0);
  return (x - 0.5) * std::log(x) - x + 0.5 * std::log(6.2831853072) + s - MathOnly::Ln(prod, "LnGamma");
}

std::optional<double> IncGammaRatio(double dP, double dY) {
  double f = 0.0;
  if (dP > 0.0 && dY > 0.0)
    f = std::exp(dP * std::log(dY) - LnGamma(dP + 1.0) - dY);
  if (!(f != 0.0) || !std::isfinite(f)) {
    ErrHandler::AddErrInfo("IncGammaRatio", std::string("P or Y values invalid.") + kCRLF +
                                                " P = " + StrUtil::FormatGeneral(dP) +
                                                "; Y = " + StrUtil::FormatGeneral(dY) + "Function: IncGammaRatio");
    return std::nullopt;
  }
  double sum = 1.0;
  double term = 1.0;
  double c = dP;
  while (!(sum * 1e-7 > term)) {
    c += 1.0;
    term = term * dY / c;
    sum += term;
    // A run-away series would otherwise loop for ever on an infinite term.
    if (!std::isfinite(sum))
      ErrHandler::Raise(ErrHandler::errOverflow, "IncGammaRatio");
  }
  return MathOnly::Finite(f * sum, "IncGammaRatio");
}

double IncBetaRatio(double dP, double dQ, const double &dX) {
  static const char *kSrc = "IncBetaRatio";
  const double lnB = LnGamma(dP) + LnGamma(dQ) - LnGamma(dP + dQ);
  double psq = dP + dQ;
  double cx = 1.0 - dX;
  double xx, pp, qq;
  bool complement;
  if (dP < psq * dX) {
    xx = cx;
    cx = dX;
    pp = dQ;
    qq = dP;
    complement = true;
  } else {
    xx = dX;
    pp = dP;
    qq = dQ;
    complement = false;
  }
  // Both logarithms are taken before the series so that X = 0 or 1 fails
  // at once with the logarithm's error.
  const double lnXX = MathOnly::Ln(xx, kSrc);
  const double lnCX = MathOnly::Ln(cx, kSrc);

  double term = 1.0, ai = 1.0, sum = 1.0;
  auto ns = static_cast<int64_t>(std::floor(qq + cx * psq));
  double rx = xx / cx;
  double temp = qq - ai;
  if (ns == 0)
    rx = xx;
  for (;;) {
    term = term * temp * rx / (pp + ai);
    sum += term;
    if (!std::isfinite(sum))
      ErrHandler::Raise(ErrHandler::errOverflow, kSrc);
    const double t = std::fabs(term);
    if (t <= 1e-7 && t <= 1e-7 * sum)
      break;
    ai += 1.0;
    --ns;
    if (ns >= 0) {
      temp = qq - ai;
      if (ns == 0)
        rx = xx;
    } else {
      temp = psq;
      psq += 1.0;
    }
  }
  const double r =
      MathOnly::Div(sum * MathOnly::Exp(pp * lnXX + (qq - 1.0) * lnCX - lnB, kSrc), pp, kSrc);
  return complement ? 1.0 - r : r;
}

double ChiSqd(int32_t lDF, double dChiSq) {
  if (lDF < 1 || !(dChiSq >= 0.0)) {
    ErrHandler::AddErrInfo("ChiSqd", std::string("Input values invalid.") + kCRLF + "DF = " + std::to_string(lDF) +
                                         "; Chi-Square = " + StrUtil::FormatGeneral(dChiSq));
    return 0.0;
  }
  // Far in the lower tail the value underflows to 0 (not 1), so that callers
  // taking 1 - ChiSqd report P = 1 there.
  return IncGammaFull(lDF / 2.0, dChiSq / 2.0, true);
}

double FProb(int32_t lDF1, int32_t lDF2, double dF) {
  if (dF < 1e-7)
    return 1.0;
  const double x = MathOnly::Div(lDF2, lDF2 + lDF1 * dF, "FProb");
  if (x < 1e-7)
    return 0.0;
  // A tiny F against many degrees of freedom rounds X to 1, where the
  // incomplete beta would take the logarithm of 0; the limit is 1.
  if (x >= 1.0)
    return 1.0;
  return IncBetaRatio(lDF2 / 2.0, lDF1 / 2.0, x);
}

double TProb(double dT, int32_t lDF) {
  if (std::isnan(dT))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "TProb");
  // No t distribution below one degree of freedom: the old limit of the
  // ratio (t > 0 gives 0) stays for callers that pass what they counted.
  if (lDF < 1)
    return dT == 0.0 ? 0.5 : 0.0;
  const double a = lDF / 2.0, t2 = dT * dT;
  if (t2 == 0.0)
    return 0.5; // |t| below 1e-162: 1/2 to the last digit
  const double s = std::sqrt(static_cast<double>(lDF)) / std::fabs(dT);
  if (s < 1e-140) {
    // df / t^2 underflows: the first term of the series, I_r(a, 1/2) =
    // r^a / (a B(a, 1/2)) with r = df / t^2, taken in logarithms (the
    // Cauchy tail 1 / (pi t) for one degree of freedom).
    const double lnR = 2.0 * std::log(s);
    return std::exp(a * lnR - std::log(a) - (std::lgamma(a) + std::lgamma(0.5) - std::lgamma(a + 0.5))) / 2.0;
  }
  // P = I_x(df/2, 1/2) / 2 with x = df / (df + t^2) and 1 - x = t^2 / (df +
  // t^2), each without the other's cancellation and with as few roundings
  // as possible: the digits of x carry into the tail about a-fold.
  const double den = lDF + t2;
  return IncBetaFull(a, 0.5, lDF / den, t2 / den, true) / 2.0;
}

double NormalTailProb(double dZ, bool bOneTail) {
  const double a = MathOnly::Finite(std::fabs(dZ), "NormalTailProb");
  double q;
  if (a > 12.0) {
    q = 0.0;
  } else {
    const double y = a * a / 2.0;
    if (a <= 1.28) {
      q = 0.5 - a * (0.398942280444 -
                     0.399903438504 * y /
                         (y + 5.75885480458 - 29.8213557808 / (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
    } else {
      q = 0.398942280385 * std::exp(-y) /
          (a - 3.8052e-8 +
           1.00000615302 /
               (a + 0.000398064794 +
                1.98615381364 /
                    (a - 0.151679116635 +
                     5.29330324926 /
                         (a + 4.8385912808 - 15.1508972451 / (a + 0.742380924027 + 30.789933034 / (a + 3.99019417011))))));
    }
  }
  return bOneTail ? q : 2.0 * q;
}

double NormalTailFull(double dZ, bool bOneTail) {
  if (std::isnan(dZ))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "NormalTailFull");
  // erfc keeps its relative precision far into the tail, where 1 - erf
  // would be 0.
  const double q = 0.5 * std::erfc(std::fabs(dZ) / std::sqrt(2.0));
  return bOneTail ? q : 2.0 * q;
}

namespace {

// P(X <= k) (bLower) or P(X > k) of a binomial count.
double Binom(int32_t lNumTrial, int32_t lNumSuccess, double dP, bool bLower) {
  static const char *kSrc = "BinomCDF";
  if (!(dP >= 0.0 && dP <= 1.0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kSrc,
                      "The success probability p = " + StrUtil::FormatGeneral(dP) +
                          " is not a probability: it must lie from 0 to 1.");
  if (lNumTrial < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kSrc,
                      "The number of trials n = " + std::to_string(lNumTrial) +
                          " is negative: a binomial count needs 0 or more trials.");
  auto tail = [bLower](double lower) { return bLower ? lower : 1.0 - lower; }; // exact at 0 and 1
  if (lNumSuccess < 0)
    return tail(0.0);
  // X never exceeds n: certain, whatever rounding a sum of the terms would
  // leave (0.99999999999999922 for 10 trials).
  if (lNumSuccess >= lNumTrial)
    return tail(1.0);
  // At the ends every trial fails (p = 0) or succeeds (p = 1): X is 0 or n
  // for certain.
  if (dP == 0.0)
    return tail(1.0);
  if (dP == 1.0)
    return tail(0.0);
  const double n = lNumTrial;
  // (1 - p)^n: q = 1 - p rounded to a double carries its rounding error
  // n-fold (5E-10 of the result at n = 1E7, p = 1E-7), so q^n is corrected
  // by (1 + r/q)^n with r = (1 - q) - p, the exact rounding error.
  if (lNumSuccess == 0 && bLower) {
    const double q = 1.0 - dP, r = (1.0 - q) - dP;
    return std::pow(q, n) * std::exp(n * std::log1p(r / q));
  }
  // P(X <= k) = I_(1-p)(n - k, k + 1), the incomplete beta ratio, and its
  // complement, in either tail: a term-by-term sum loses about n units of
  // the last place, enough to read 1 where the answer is 1 - 2E-11, and 1
  // less the lower tail keeps no digit of an upper one below 1E-16.
  return IncBetaFull(n - lNumSuccess, lNumSuccess + 1.0, 1.0 - dP, dP, bLower);
}

} // namespace

double BinomCDF(int32_t lNumTrial, int32_t lNumSuccess, double dP) { return Binom(lNumTrial, lNumSuccess, dP, true); }

double BinomUpper(int32_t lNumTrial, int32_t lNumSuccess, double dP) {
  return Binom(lNumTrial, lNumSuccess, dP, false);
}

// ---- Approximate critical t ------------------------------------------------

namespace {

struct Poly {
  double c[6];
};

double EvalPoly(const Poly &p, double df) {
  const double d2 = df * df, d3 = d2 * df, d4 = d3 * df, d5 = d4 * df;
  return p.c[4] * d4 + ((p.c[2] * d2 + (p.c[0] - p.c[1] * df)) - p.c[3] * d3) - p.c[5] * d5;
}

double TCritApprox(const Poly (&ranges)[3], double dAbove, int32_t lDF) {
  const double df = lDF;
  if (lDF <= 30)
    return EvalPoly(ranges[0], df);
  if (lDF <= 100)
    return EvalPoly(ranges[1], df);
  if (lDF <= 1000)
    return EvalPoly(ranges[2], df);
  return dAbove;
}

constexpr Poly k05[3] = {
    {{3.724998907, 0.378372426, 0.037623128, 0.001915075, 0.0000483113, 4.78231e-7}},
    {{2.232925012, 0.011992977, 0.000268196, 3.24943e-6, 2.03167e-8, 5.13832e-11}},
    {{2.0044918, 0.000302318, 9.71596e-7, 1.58993e-9, 1.27788e-12, 3.9969e-16}},
};
constexpr Poly k01[3] = {
    {{7.087910468, 1.014102566, 0.103028634, 0.005308597, 0.000134961, 1.34308e-6}},
    {{3.164352816, 0.026174847, 0.000588895, 7.16154e-6, 4.48928e-8, 1.13763e-10}},
    {{2.668793515, 0.000632608, 2.03523e-6, 3.33246e-9, 2.67939e-12, 8.38258e-16}},
};
constexpr Poly k001[3] = {
    {{15.49285328, 2.907607177, 0.303246673, 0.015858317, 0.000406987, 4.07642e-6}},
    {{4.523977331, 0.055741327, 0.001262438, 0.0000153964, 9.66024e-8, 2.44751e-10}},
    {{3.47654398, 0.001270356, 4.09398e-6, 6.70989e-9, 5.39827e-12, 1.68959e-15}},
};

} // namespace

double TCritApprox05(int32_t lDF) { return TCritApprox(k05, 1.96, lDF); }
double TCritApprox01(int32_t lDF) { return TCritApprox(k01, 2.58, lDF); }
double TCritApprox001(int32_t lDF) { return TCritApprox(k001, 3.29, lDF); }

} // namespace StatDistr
