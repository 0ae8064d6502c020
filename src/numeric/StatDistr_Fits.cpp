#include "numeric/StatDistr_Fits.h"

#include <algorithm>
#include <cmath>

#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace StatDistr {

namespace {

constexpr const char *CRLF = "\r\n";

// Generation of a probability table always ends long before this; the
// bound only keeps a pathological table from growing without end.
constexpr int32_t kMaxClasses = 1000000;

std::string Num(double x, int32_t w, int32_t d) { return StrUtil::FormatNumWidth(x, w, d); }

// ln x!, exact factorials where they exist as doubles, lnGamma beyond.
double LnFactorial(int32_t x) {
  if (x <= 170)
    return std::log(MathStat::Factorial(x));
  return LnGamma(static_cast<double>(x) + 1);
}

// Poisson P(X = x) with mean lambda, through logarithms so that a large
// mean neither overflows lambda^x nor underflows e^-lambda in between.
double PoissonProb(double lambda, int32_t x) {
  if (lambda == 0)
    return x == 0 ? 1.0 : 0.0;
  return std::exp(x * std::log(lambda) - lambda - LnFactorial(x));
}

// Number N, mean m and variance v (divisor N - 1) of a count table whose
// class values are the indices 0..nCls-1.
template <class T> void TableMoments(const std::vector<T> &obs, int32_t nCls, const char *sProc, double &N, double &m, double &v) {
  N = 0;
  double sx = 0;
  for (int32_t i = 0; i < nCls; ++i) {
    N += obs[i];
    sx += static_cast<double>(i) * obs[i];
  }
  if (N == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, sProc);
  m = sx / N;
  double ss = 0;
  for (int32_t i = 0; i < nCls; ++i)
    ss += obs[i] * (i - m) * (i - m);
  if (N - 1 == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, sProc);
  v = ss / (N - 1);
}

template <class T> void CheckTable(const std::vector<T> &obs, int32_t nCls, const char *sProc) {
  if (nCls < 1 || obs.size() < static_cast<std::size_t>(nCls))
    ErrHandler::Raise(ErrHandler::errSubscript, sProc);
}

// One chi-square term; a zero or negative expectation has none.
double ChiTerm(double O, double E, const char *sProc) {
  if (E == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, sProc);
  if (!(E > 0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, sProc);
  return (O - E) * (O - E) / E;
}

// Generates P(0), P(1), ... with prob(x) until the first class x at or above
// the mean whose expectation N P(x) falls below dStop (that class is the
// last one), then pools from the top: the last class g is the highest with
// E > 1 but not below iFloor (or the last generated one when that is lower).
// The stop only cuts the upper tail: with a large mean the lowest classes
// are tiny too, and stopping there would leave no table at all.
template <class Prob>
void ExpectedPooled(std::vector<int32_t> &vObs, int32_t nCls, double N, double m, double dStop, int32_t iFloor,
                    Prob prob, std::vector<double> &dExp, int32_t &lNumPooled) {
  std::vector<double> P;
  for (int32_t x = 0;; ++x) {
    P.push_back(prob(x));
    if ((N * P.back() < dStop && x >= m) || x >= kMaxClasses)
      break;
  }
  const auto L = static_cast<int32_t>(P.size()) - 1;
  int32_t g = L;
  while (N * P[g] <= 1 && g >= iFloor)
    --g;
  double Pg = 0;
  for (int32_t x = g; x <= L; ++x)
    Pg += P[x];
  P[g] = Pg;
  dExp.assign(static_cast<std::size_t>(g) + 1, 0.0);
  for (int32_t x = 0; x <= g; ++x)
    dExp[x] = N * P[x];
  int64_t Og = 0;
  for (int32_t x = g; x < nCls; ++x)
    Og += vObs[x];
  if (vObs.size() < static_cast<std::size_t>(g) + 1)
    vObs.resize(static_cast<std::size_t>(g) + 1, 0);
  if (Og > INT32_MAX)
    ErrHandler::Raise(ErrHandler::errOverflow, "ExpectedPooled");
  vObs[g] = static_cast<int32_t>(Og);
  lNumPooled = g + 1;
}

// The goodness-of-fit table shared by the three fit reports; returns X^2.
double FitTable(const std::vector<int32_t> &obs, int32_t nCls, const std::vector<double> &E, int32_t nPooled,
                const char *sProc, std::string &s) {
  const std::string eq(45, '='), dash(45, '-');
  s = std::string(CRLF) + eq + CRLF;
  s += std::string("          observed   expected        Chi-") + CRLF;
  s += std::string("   x     frequency  frequency      square") + CRLF;
  s += dash + CRLF;
  double sumO = 0, sumE = 0, X2 = 0;
  for (int32_t j = 0; j < nPooled; ++j) {
    // Classes generated beyond the observed ones were seen 0 times; the
    // pooled class holds the sum from its index up.
    const double O = j < nCls || j == nPooled - 1 ? obs[j] : 0;
    const double chi = ChiTerm(O, E[j], sProc);
    s += j < nPooled - 1 ? Num(j, 4, 0) : ">=" + Num(j, 2, 0);
    s += Num(O, 14, 0) + Num(E[j], 11, 2) + Num(chi, 12, 2) + CRLF;
    sumO += O;
    sumE += E[j];
    X2 += chi;
  }
  s += dash + CRLF;
  s += "Sum " + Num(sumO, 14, 0) + Num(sumE, 11, 2) + Num(X2, 12, 2);
  return X2;
}

} // namespace

// ---- Observed table ------------------------------------------------------

std::vector<int32_t> ObservedPerWindow(std::vector<int32_t> &vPos, int32_t lNumPos, int32_t lSeqLen,
                                       int16_t iWinSize, int32_t &lNumCls) {
  const char *kProc = "ObservedPerWindow";
  if (lNumPos < 0 || vPos.size() < static_cast<std::size_t>(lNumPos) || iWinSize < 1 || lSeqLen < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, kProc);
  if (lNumPos > 1)
    MathStat::QuickSortRnd(vPos, 0, lNumPos - 1);
  if (lNumPos > 0 && (vPos[0] < 1 || vPos[lNumPos - 1] > lSeqLen))
    ErrHandler::Raise(ErrHandler::errSubscript, kProc);

  std::vector<int32_t> obs;
  if (iWinSize == 1) {
    obs.assign(static_cast<std::size_t>(lNumPos) + 2, 0);
    int32_t largest = 1;
    if (lNumPos > 0)
      MathStat::CountPerWindow(vPos, lNumPos, iWinSize, obs, largest);
    else
      obs.assign(1, 0);
    lNumCls = largest;
    obs.resize(static_cast<std::size_t>(lNumCls), 0);
    int64_t hit = 0;
    for (int32_t x = 0; x < lNumCls; ++x)
      hit += obs[x];
    obs[0] = static_cast<int32_t>(lSeqLen - hit);
  } else {
    // Events per site, sites 1..lSeqLen (index 0 unused), then the sums over
    // whole windows.
    std::vector<int32_t> perSite(static_cast<std::size_t>(lSeqLen) + 1, 0);
    if (lNumPos > 0)
      MathStat::TallySortedValues(vPos, lNumPos, perSite);
    std::vector<int32_t> sites(perSite.begin() + 1, perSite.end());
    obs.assign(static_cast<std::size_t>(lNumPos) + 1, 0);
    int32_t n = lSeqLen, largest = 0;
    MathStat::CountPerFixedWindow(sites, n, iWinSize, obs, largest);
    lNumCls = std::max(largest, 1);
    obs.resize(static_cast<std::size_t>(lNumCls), 0);
  }
  return obs;
}

// ---- Expected frequencies -----------------------------------------------

void BinomExpected(std::vector<int32_t> &vObs, int32_t lNumCls, double &dMean, double &dP, std::vector<double> &dExp,
                   int32_t &lNumPooled, double &dVar) {
  const char *kProc = "BinomExpected";
  CheckTable(vObs, lNumCls, kProc);
  double N = 0, m = 0, v = 0;
  TableMoments(vObs, lNumCls, kProc, N, m, v);
  // The number of trials is the number of windows, as the fit has always
  // been defined; p = m / N must then be a probability below 1.
  const double p = m / N;
  if (!(p < 1))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
  double Pprev = std::pow(1 - p, N);
  ExpectedPooled(
      vObs, lNumCls, N, m, 0.0001, 3,
      [&](int32_t x) {
        if (x > 0)
          Pprev = Pprev * (N - (x - 1)) * p / (x * (1 - p));
        return Pprev;
      },
      dExp, lNumPooled);
  dMean = m;
  dP = p;
  dVar = v;
}

void PoissonExpected(std::vector<int32_t> &vObs, int32_t lNumCls, double &dMean, std::vector<double> &dExp,
                     int32_t &lNumPooled, double &dVar) {
  const char *kProc = "PoissonExpected";
  CheckTable(vObs, lNumCls, kProc);
  double N = 0, m = 0, v = 0;
  TableMoments(vObs, lNumCls, kProc, N, m, v);
  ExpectedPooled(vObs, lNumCls, N, m, 0.0001, 3, [&](int32_t x) { return PoissonProb(m, x); }, dExp, lNumPooled);
  dMean = m;
  dVar = v;
}

int32_t NegBinExpected(std::vector<int32_t> &vObs, int32_t lNumCls, double &dK, double &dMean,
                       std::vector<double> &dExp, int32_t &lNumPooled) {
  const char *kProc = "NegBinExpected";
  CheckTable(vObs, lNumCls, kProc);
  double N = 0, m = 0, v = 0;
  TableMoments(vObs, lNumCls, kProc, N, m, v);
  // A variance equal to the mean is the Poisson limit (k infinite): no
  // negative binomial fits it any better than one below the mean does.
  if (v <= m)
    return 1;
  std::vector<double> xs(static_cast<std::size_t>(lNumCls));
  for (int32_t i = 0; i < lNumCls; ++i)
    xs[i] = i;
  const double k = NegBink(m, v, static_cast<int32_t>(std::nearbyint(N)), vObs, lNumCls, xs);
  ExpectedPooled(vObs, lNumCls, N, m, 0.01, 4, [&](int32_t x) { return NegBinProb(m, k, x); }, dExp, lNumPooled);
  dK = k;
  dMean = m;
  return 0;
}

// ---- Fit reports ----------------------------------------------------------

void FitBinomial(std::vector<int32_t> &vPos, int32_t lNumPos, int32_t lSeqLen, int16_t iWinSize, std::string &sOut) {
  int32_t nCls = 0, nPooled = 0;
  std::vector<int32_t> obs = ObservedPerWindow(vPos, lNumPos, lSeqLen, iWinSize, nCls);
  double m = 0, p = 0, v = 0;
  std::vector<double> E;
  BinomExpected(obs, nCls, m, p, E, nPooled, v);
  std::string s;
  const double X2 = FitTable(obs, nCls, E, nPooled, "FitBinomial", s);
  const int32_t df = nPooled - 2;
  const double P = ChiSqP(df, X2);
  s += CRLF;
  s += "Testing goodness of fit: " + PrintUtil::PClause("P", P, 4) + " with " + std::to_string(df) +
       " degree(s) of freedom.";
  s += std::string(CRLF) + CRLF;
  s += "BinomMean = " + Num(m, 5, 2) + ". Variance = " + Num(v, 5, 2) + ". P = " + " " +
       StrUtil::FormatDecimals(p, 5) + ". Window size = " + std::to_string(iWinSize) + CRLF;
  sOut = s;
}

void FitPoisson(std::vector<int32_t> &vPos, int32_t lNumPos, int32_t lSeqLen, int16_t iWinSize, std::string &sOut) {
  int32_t nCls = 0, nPooled = 0;
  std::vector<int32_t> obs = ObservedPerWindow(vPos, lNumPos, lSeqLen, iWinSize, nCls);
  double lambda = 0, v = 0;
  std::vector<double> E;
  PoissonExpected(obs, nCls, lambda, E, nPooled, v);
  std::string s;
  const double X2 = FitTable(obs, nCls, E, nPooled, "FitPoisson", s);
  const int32_t df = nPooled - 2;
  const double P = ChiSqP(df, X2);
  s += std::string(CRLF) + CRLF;
  s += PrintUtil::PClause("P", P, 4) + " with " + std::to_string(df) + " degree(s) of freedom." + CRLF;
  s += "Lambda = " + Num(lambda, 5, 2) + ". Variance = " + Num(v, 5, 2) +
       ". Window size = " + std::to_string(iWinSize) + CRLF;
  sOut = s;
}

void FitNegBinomial(std::vector<int32_t> &vPos, int32_t lNumPos, int32_t lSeqLen, int16_t iWinSize,
                    std::string &sOut) {
  int32_t nCls = 0, nPooled = 0;
  std::vector<int32_t> obs = ObservedPerWindow(vPos, lNumPos, lSeqLen, iWinSize, nCls);
  double k = 0, m = 0;
  std::vector<double> E;
  if (NegBinExpected(obs, nCls, k, m, E, nPooled) == 1) {
    sOut = std::string(CRLF) + "!!! Variance < Mean. Inappropriate for fitting negative binomial distribution." +
           CRLF;
    return;
  }
  std::string s;
  const double X2 = FitTable(obs, nCls, E, nPooled, "FitNegBinomial", s);
  const int32_t df = nPooled - 3;
  const double P = ChiSqP(df, X2);
  s += std::string(CRLF) + CRLF;
  s += PrintUtil::PClause("P", P, 4) + " with " + std::to_string(df) + " degree(s) of freedom." + CRLF;
  s += "k = " + Num(k, 8, 4) + CRLF;
  sOut = s;
}

// ---- Negative binomial ------------------------------------------------------

double NegBinProb(double dMean, double dK, int32_t iX) {
  const double m = dMean, k = dK;
  const double lnG = LnGamma(iX + k) - LnGamma(k) - LnFactorial(iX);
  if (m == 0)
    return iX == 0 ? 1.0 : 0.0;
  const double sum = m + k;
  if (!(sum > 0) || !(m > 0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "NegBinProb");
  const double lnP = lnG + (iX == 0 ? 0.0 : iX * std::log(m / sum)) + k * std::log(k / sum);
  return std::exp(lnP);
}

double NegBink(double dMean, double dVar, int32_t lNumObs, const std::vector<int32_t> &vObs, int32_t lNumCls,
               const std::vector<double> &vX) {
  CheckTable(vObs, lNumCls, "NegBink");
  return NegBink(dMean, dVar, lNumObs, std::vector<double>(vObs.begin(), vObs.begin() + lNumCls), lNumCls, vX);
}

double NegBink(double dMean, double dVar, int32_t lNumObs, const std::vector<double> &vObs, int32_t lNumCls,
               const std::vector<double> &vX) {
  const char *kProc = "NegBink";
  CheckTable(vObs, lNumCls, kProc);
  if (dVar == dMean)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, kProc);
  if (!(dVar > dMean) || !(dMean > 0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kProc);
  const double m = dMean, N = lNumObs;
  const int32_t nCls = lNumCls;

  // A(i): the number of observations above class i.
  std::vector<double> A(static_cast<std::size_t>(nCls), 0.0);
  for (int32_t i = nCls - 2; i >= 0; --i)
    A[i] = A[i + 1] + vObs[i + 1];
  double L = 0, R = 0;
  auto eval = [&](double k) {
    L = N * std::log(1 + m / k);
    R = 0;
    for (int32_t i = 0; i < nCls; ++i)
      R += A[i] / (k + i);
  };
  auto fail = [&]() {
    Ui::MsgBox("You might have done all possible pair-wise comparisons, and"
               " the resulting substitution patterns are therefore nonindependent, i.e., it makes"
               " little sense to fit a statistical distribution.",
               Ui::vbOKOnly, "Error: Iteration in NegBink");
    return 0.0;
  };

  double k = m * m / (dVar - m);
  // Bracket: walk up until the left side exceeds the right. Data that never
  // get there have no finite estimate; they end like a search that does
  // not settle instead of looping for ever.
  int64_t steps = 0;
  while (L <= R) {
    eval(k);
    k += 2;
    if (++steps > 1000000)
      return fail();
  }
  double upper = k, lower = 1e-6;
  int32_t count = 0;
  while (std::abs(L - R) > 1e-5) {
    if (L < R) {
      lower = k;
      k = k + 0.618 * (upper - k);
    } else {
      upper = k;
      k = k - 0.618 * (k - lower);
    }
    eval(k);
    if (++count > 1000)
      return fail();
  }
  (void)vX; // class values equal their indices; kept for the callers' signature
  return k;
}

// ---- Negative-binomial shape from a list of counts -----------------------

namespace {

// Log-likelihood of a negative binomial with mean m and shape k for the
// counts x[0..n-1] with weights w (nullptr: all 1) and N observations.
double NegBinLnL(double k, double m, double N, const std::vector<double> &x, int32_t n, const std::vector<int32_t> *w) {
  if (!(k > 0) || !(m > 0))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "NegBinLnL");
  const double lnQ = std::log(m / (m + k));
  double s = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double wi = w ? (*w)[i] : 1.0;
    s += wi * (LnGamma(k + x[i]) - LnGamma(x[i] + 1) + x[i] * lnQ);
  }
  return N * (-LnGamma(k) - k * std::log(1 + m / k)) + s;
}

// The interval search shared by both forms: halves of the two sides of the
// current best point until the interval is below 1e-5.
double NegBinKSearch(double m, double v, double N, const std::vector<double> &x, int32_t n,
                     const std::vector<int32_t> *w, const char *sProc) {
  if (v <= m) {
    if (v == 0)
      ErrHandler::Raise(ErrHandler::errDivisionByZero, sProc);
    return m * m / v;
  }
  const double k0 = m * m / (v - m);
  double lower = 0.001, upper = 2 * k0, mid = 2 * k0 - 0.01;
  double Lmid = NegBinLnL(mid, m, N, x, n, w);
  do {
    const double k1 = (lower + mid) / 2;
    const double L1 = NegBinLnL(k1, m, N, x, n, w);
    if (L1 >= Lmid) {
      upper = mid;
      mid = k1;
      Lmid = L1;
    } else {
      lower = k1;
    }
    const double k2 = (mid + upper) / 2;
    const double L2 = NegBinLnL(k2, m, N, x, n, w);
    if (L2 >= Lmid) {
      lower = mid;
      mid = k2;
      Lmid = L2;
    } else {
      upper = k2;
    }
  } while (upper - lower > 1e-5);
  return mid;
}

} // namespace

double EstNegBinK(std::vector<double> &vX, int32_t lN) {
  if (lN < 2 || vX.size() < static_cast<std::size_t>(lN))
    ErrHandler::Raise(ErrHandler::errSubscript, "EstNegBinK");
  const double m = StatDescriptive::SimpleMean(vX, lN);
  const double v = StatDescriptive::SampleVariance(vX, lN);
  return NegBinKSearch(m, v, lN, vX, lN, nullptr, "EstNegBinK");
}

double EstNegBinKWeighted(const std::vector<double> &vX, int32_t lNumDistinct, const std::vector<int32_t> &vW,
                          int32_t lNumObs) {
  const char *kProc = "EstNegBinKWeighted";
  if (lNumDistinct < 1 || vX.size() < static_cast<std::size_t>(lNumDistinct) ||
      vW.size() < static_cast<std::size_t>(lNumDistinct))
    ErrHandler::Raise(ErrHandler::errSubscript, kProc);
  double sumW = 0, m = 0;
  StatDescriptive::AMean(vX, lNumDistinct, vW, sumW);
  const double v = StatDescriptive::WeightedVariance(vX, lNumDistinct, vW, m, sumW);
  return NegBinKSearch(m, v, lNumObs, vX, lNumDistinct, &vW, kProc);
}

// ---- Proportion of invariant sites ---------------------------------------------

namespace {

// Finishes a phi evaluation from P(0..nCls-2): the last class takes the
// rest, the upper classes are pooled (not below class 3) on a copy, and
// phi = sqrt(X^2 / N).
double PhiFromProbs(const std::vector<double> &counts, int32_t nCls, std::vector<double> &P, double N,
                    const char *sProc) {
  double sum = 0;
  for (int32_t i = 0; i + 1 < nCls; ++i)
    sum += P[i];
  P[nCls - 1] = 1 - sum;
  int32_t g = nCls - 1;
  while (N * P[g] <= 1 && g >= 4)
    --g;
  double Pg = 0, Og = 0;
  for (int32_t i = g; i < nCls; ++i) {
    Pg += P[i];
    Og += counts[i];
  }
  double X2 = 0;
  for (int32_t i = 0; i < g; ++i)
    X2 += ChiTerm(counts[i], N * P[i], sProc);
  X2 += ChiTerm(Og, N * Pg, sProc);
  return std::sqrt(X2 / N);
}

double TableTotal(const std::vector<double> &counts, int32_t nCls, const char *sProc) {
  CheckTable(counts, nCls, sProc);
  double N = 0;
  for (int32_t i = 0; i < nCls; ++i)
    N += counts[i];
  if (!(N > 0))
    ErrHandler::Raise(N == 0 ? ErrHandler::errDivisionByZero : ErrHandler::errInvalidArgument, sProc);
  return N;
}

// Poisson or negative binomial on the table, as PinvPhiDecide and
// PinvPhiNegBin share it once the choice is made. k >= 170 is taken as the
// Poisson limit.
double PhiNegBinOrPoisson(const std::vector<double> &counts, int32_t nCls, double m, double v, double N,
                          bool &bPoissonUsed, const char *sProc) {
  std::vector<double> P(static_cast<std::size_t>(nCls), 0.0);
  bool bPoisson = true;
  double k = 0;
  if (v > m) {
    std::vector<double> xs(static_cast<std::size_t>(nCls));
    for (int32_t i = 0; i < nCls; ++i)
      xs[i] = i;
    k = NegBink(m, v, static_cast<int32_t>(std::nearbyint(N)), counts, nCls, xs);
    bPoisson = k >= 170;
  }
  for (int32_t i = 0; i + 1 < nCls; ++i)
    P[i] = bPoisson ? PoissonProb(m, i) : NegBinProb(m, k, i);
  if (bPoisson)
    bPoissonUsed = true;
  return PhiFromProbs(counts, nCls, P, N, sProc);
}

} // namespace

double PinvPhiPoisson(const std::vector<double> &vCounts, int32_t lNumCls, double &dNumSites) {
  const char *kProc = "PinvPhiPoisson";
  const double N = TableTotal(vCounts, lNumCls, kProc);
  double sx = 0;
  for (int32_t i = 0; i < lNumCls; ++i)
    sx += i * vCounts[i];
  const double lambda = sx / N;
  std::vector<double> P(static_cast<std::size_t>(lNumCls), 0.0);
  for (int32_t i = 0; i + 1 < lNumCls; ++i) {
    if (lambda >= 50)
      P[i] = std::exp(-(i - lambda) * (i - lambda) / (2 * lambda)) / std::sqrt(6.283185303 * lambda);
    else
      P[i] = PoissonProb(lambda, i);
  }
  dNumSites = N;
  return PhiFromProbs(vCounts, lNumCls, P, N, kProc);
}

double PinvPhiDecide(const std::vector<double> &vCounts, int32_t lNumCls, double &dNumSites, bool &bPoissonUsed) {
  const char *kProc = "PinvPhiDecide";
  TableTotal(vCounts, lNumCls, kProc);
  double N = 0, m = 0, v = 0;
  TableMoments(vCounts, lNumCls, kProc, N, m, v);
  dNumSites = N;
  // v == m goes to the Poisson: it is the negative binomial's limit, and the
  // moment estimate of k would divide by zero.
  return PhiNegBinOrPoisson(vCounts, lNumCls, m, v, N, bPoissonUsed, kProc);
}

double PinvPhiNegBin(const std::vector<double> &vCounts, int32_t lNumCls, double &dNumSites, bool &bPoissonUsed) {
  const char *kProc = "PinvPhiNegBin";
  TableTotal(vCounts, lNumCls, kProc);
  double N = 0, m = 0, v = 0;
  TableMoments(vCounts, lNumCls, kProc, N, m, v);
  if (v <= m) {
    bPoissonUsed = true;
    return PinvPhiPoisson(vCounts, lNumCls, dNumSites);
  }
  dNumSites = N;
  return PhiNegBinOrPoisson(vCounts, lNumCls, m, v, N, bPoissonUsed, kProc);
}

bool Brent(double dLow, double dStart, double dHigh, double dTol, double &dXBest, std::vector<double> &vCounts,
           int32_t lNumCls, double &dNumSites, double &dPhiBest, int16_t Poisson0NegBin1ORVAKDecide2,
           std::string &sOut) {
  const int16_t choice = Poisson0NegBin1ORVAKDecide2;
  if (choice < 0 || choice > 2) {
    ErrHandler::AddErrInfo("Brent", "Distribution choice must be 0, 1 or 2; it is " + std::to_string(choice) + ".");
    return false;
  }
  CheckTable(vCounts, lNumCls, "Brent");
  const std::string rule37(37, '-');
  std::string s = std::string("Estimating the proportion of invariant sites by iteration.") + CRLF;
  if (choice == 0) {
    s += std::string("(Poisson+I)") + CRLF + " Iter       Phi      Pinv" + CRLF;
  } else if (choice == 1) {
    s += std::string("(NegBin+I)") + CRLF + "If negative binomial is inapplicable, then Poisson is used." + CRLF;
    s += std::string(" Iter       Phi      Pinv   Poisson") + CRLF;
  } else {
    s += std::string("If the variance of substitutions over sites is greater than") + CRLF;
    s += std::string("the mean number of substitutions over sites, the negative") + CRLF;
    s += std::string("binomial distribution is used instead of the Poisson.") + CRLF + CRLF;
    s += std::string(" Iter       Phi      Pinv   Poisson") + CRLF;
  }
  s += rule37 + CRLF;

  const double c0 = std::nearbyint(vCounts[0]);
  bool bPoissonUsed = false;
  double N = 0;
  auto f = [&](double xt) {
    vCounts[0] = c0 - xt;
    switch (choice) {
    case 0:
      return PinvPhiPoisson(vCounts, lNumCls, N);
    case 1:
      return PinvPhiNegBin(vCounts, lNumCls, N, bPoissonUsed);
    default:
      return PinvPhiDecide(vCounts, lNumCls, N, bPoissonUsed);
    }
  };
  auto row = [&](int32_t iter, double xb, double fb) {
    if (xb + N == 0)
      ErrHandler::Raise(ErrHandler::errDivisionByZero, "Brent");
    s += Num(iter, 5, 0) + Num(fb, 10, 5) + Num(xb / (xb + N), 10, 5);
    if (choice != 0)
      s += StrUtil::PadStr(bPoissonUsed ? "True" : "False", 10, false);
    s += CRLF;
  };
  auto sign = [](double y) { return y > 0 ? 1.0 : (y < 0 ? -1.0 : 0.0); };

  constexpr double kGold = 0.381966;
  double a = dLow, b = dHigh;
  double x = dStart, w = dStart, v = dStart;
  double e = 0, d = 0;
  double fx = f(x);
  double fw = fx, fv = fx;
  row(0, x, fx);

  bool bConverged = false;
  for (int32_t iter = 1; iter <= 100; ++iter) {
    const double xm = (a + b) / 2;
    const double tol1 = dTol * std::abs(x) + 1e-10, tol2 = 2 * tol1;
    if (std::abs(x - xm) <= tol2 - (b - a) / 2) {
      bConverged = true;
      break;
    }
    bool bGolden = true;
    if (std::abs(e) > tol1) {
      double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0)
        p = -p;
      q = std::abs(q);
      const double etemp = e;
      e = d;
      if (std::abs(p) < std::abs(q * etemp / 2) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const double u = x + d;
        if (u - a < tol2 || b - u < tol2)
          d = tol1 * sign(xm - x);
        bGolden = false;
      }
    }
    if (bGolden) {
      e = x >= xm ? a - x : b - x;
      d = kGold * e;
    }
    const double u = std::abs(d) >= tol1 ? x + d : x + tol1 * sign(d);
    const double fu = f(u);
    row(iter, x, fx);
    if (fu <= fx) {
      if (u >= x)
        a = x;
      else
        b = x;
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      if (u < x)
        a = u;
      else
        b = u;
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  s += rule37 + CRLF;
  dNumSites = N;
  if (bConverged) {
    dXBest = x;
    dPhiBest = fx;
    if (x + N == 0)
      ErrHandler::Raise(ErrHandler::errDivisionByZero, "Brent");
    s += "P(invariant) = " + Num(x / (x + N), 7, 5) + CRLF;
  } else {
    s += "Brent exceed maximum iterations.";
  }
  sOut = s;
  return bConverged;
}

bool EstPinv(std::vector<double> &vCounts, int32_t lNumCls, double &dPinv, double dPrecision,
             int16_t Poisson0NegBin1ORVAKDecide2, std::string &sOut) {
  CheckTable(vCounts, lNumCls, "EstPinv");
  const double c0 = vCounts[0];
  double xBest = 0, N = 0, phi = 0;
  if (!Brent(0, c0 / 2, c0, dPrecision, xBest, vCounts, lNumCls, N, phi, Poisson0NegBin1ORVAKDecide2, sOut))
    return false;
  if (xBest + N == 0)
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "EstPinv");
  dPinv = xBest / (xBest + N);
  return true;
}

} // namespace StatDistr
