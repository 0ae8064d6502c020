// The public likelihood functions at any scale of the characters.
// Characters whose scale (DataScale) is below 1e-4, and so branch lengths
// below about 1e-4, are computed times the power of ten k that brings that
// scale to [0.01, 1); lengths, variances of the characters, scale by
// 10^(2k). Every contrast variance then scales by 10^(-2k) when brought
// back, so each of the n - 1 contrasts of a character adds k ln 10 to its
// log likelihood. Characters of larger scale are computed as they are.
#include "likelihood/ContmlEngine.h"
#include "likelihood/ContmlEngineInternal.h"

#include <cmath>

namespace ContmlEngine {

namespace {

int Exponent(const Matrix &x) {
  const double v0 = DataScale(x);
  if (!(v0 > 0) || v0 >= 1e-4 || !std::isfinite(v0))
    return 0;
  return static_cast<int>(std::ceil(-std::log10(v0) / 2.0)) - 1;
}

Matrix Times(Matrix x, int k) {
  const double f = std::pow(10.0, k);
  for (auto &row : x)
    for (double &v : row)
      v *= f;
  return x;
}

void TimesLengths(Tree &t, double f) {
  for (auto &row : t.len)
    for (double &v : row)
      v *= f;
}

// The log likelihood of the computed tree at the data's own scale.
double Back(Tree &t, const Matrix &x, int k) {
  TimesLengths(t, std::pow(10.0, -2 * k));
  return LogLik(t, x);
}

} // namespace

double LogLik(const Tree &t, const Matrix &x, std::vector<double> *lnLChar) {
  const int k = Exponent(x);
  if (k == 0)
    return LogLikAt(t, x, lnLChar);
  Tree ts = t;
  TimesLengths(ts, std::pow(10.0, 2 * k));
  std::vector<double> per;
  LogLikAt(ts, Times(x, k), &per);
  const double dShift = static_cast<double>(x.size() - 1) * k * std::log(10.0);
  double L = 0;
  for (double &v : per) {
    v += dShift;
    L += v;
  }
  if (lnLChar)
    *lnLChar = std::move(per);
  return L;
}

double FitLengths(Tree &t, const Matrix &x, int iMaxSweeps) {
  const int k = Exponent(x);
  if (k == 0)
    return FitLengthsAt(t, x, iMaxSweeps);
  TimesLengths(t, std::pow(10.0, 2 * k));
  FitLengthsAt(t, Times(x, k), iMaxSweeps);
  return Back(t, x, k);
}

double FitLengthsBest(Tree &t, const Matrix &x) {
  const int k = Exponent(x);
  if (k == 0)
    return FitLengthsBestAt(t, x);
  TimesLengths(t, std::pow(10.0, 2 * k));
  FitLengthsBestAt(t, Times(x, k));
  return Back(t, x, k);
}

double Search(const Matrix &x, const SearchOptions &o, Tree &best) {
  const int k = Exponent(x);
  if (k == 0)
    return SearchAt(x, o, best);
  SearchAt(Times(x, k), o, best);
  return Back(best, x, k);
}

} // namespace ContmlEngine
