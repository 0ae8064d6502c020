#include "stats/CDistTwoVector.h"

#include "numeric/StatDescriptive.h"
#include "numeric/Trigonometry.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>

namespace {

// Row sums of column c of the data and column g of the group means.
struct Sums {
  double xy = 0, y = 0, y2 = 0, d2 = 0, mn = 0, mx = 0;
};

Sums Accumulate(const DistMatrix &X, const DistMatrix &G, std::int32_t c, std::int32_t g, std::int32_t n) {
  if (c < 0 || g < 0 || n < 0 || static_cast<std::size_t>(c) >= X.size() || static_cast<std::size_t>(g) >= G.size() ||
      static_cast<std::size_t>(n) > X[c].size() || static_cast<std::size_t>(n) > G[g].size())
    ErrHandler::Raise(ErrHandler::errSubscript, "DistVectorToGroupMeanVector");
  Sums s;
  for (std::int32_t i = 0; i < n; ++i) {
    const double x = X[c][i], y = G[g][i];
    s.xy += x * y, s.y += y, s.y2 += y * y, s.d2 += (x - y) * (x - y);
    s.mn += std::min(x, y), s.mx += std::max(x, y);
  }
  return s;
}

double Div(double a, double b) {
  if (b == 0 || !std::isfinite(a / b))
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "DistVectorToGroupMeanVector");
  return a / b;
}

double Sqrt(double v) {
  if (v < 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "DistVectorToGroupMeanVector");
  return std::sqrt(v);
}

} // namespace

void CDistTwoVector::FillColumnSums(const DistMatrix &InMat, std::int32_t NumRow) {
  SumXArray.assign(InMat.size(), 0.0);
  SumX2Array.assign(InMat.size(), 0.0);
  for (std::size_t c = 0; c < InMat.size(); ++c)
    for (std::int32_t i = 0; i < NumRow && static_cast<std::size_t>(i) < InMat[c].size(); ++i) {
      SumXArray[c] += InMat[c][i];
      SumX2Array[c] += InMat[c][i] * InMat[c][i];
    }
}

void CDistTwoVector::ColumnSums(const DistMatrix &InMat, std::int32_t c, std::int32_t n, double &sx,
                                double &sx2) const {
  if (static_cast<std::size_t>(c) < SumXArray.size() && static_cast<std::size_t>(c) < SumX2Array.size()) {
    sx = SumXArray[c], sx2 = SumX2Array[c];
    return;
  }
  sx = sx2 = 0;
  for (std::int32_t i = 0; i < n; ++i)
    sx += InMat[c][i], sx2 += InMat[c][i] * InMat[c][i];
}

double CDistTwoVectorSS::DistVectorToGroupMeanVector(const DistMatrix &X, const DistMatrix &G, std::int32_t c,
                                                     std::int32_t g, std::int32_t n) const {
  return Accumulate(X, G, c, g, n).d2;
}

double CDistTwoVectorEuclid::DistVectorToGroupMeanVector(const DistMatrix &X, const DistMatrix &G, std::int32_t c,
                                                         std::int32_t g, std::int32_t n) const {
  return std::sqrt(Accumulate(X, G, c, g, n).d2);
}

double CDistTwoVectorManhattanMetric::DistVectorToGroupMeanVector(const DistMatrix &X, const DistMatrix &G,
                                                                  std::int32_t c, std::int32_t g,
                                                                  std::int32_t n) const {
  return Div(Accumulate(X, G, c, g, n).d2, n);
}

double CDistTwoVectorPercentRemote::DistVectorToGroupMeanVector(const DistMatrix &X, const DistMatrix &G,
                                                                std::int32_t c, std::int32_t g, std::int32_t n) const {
  const Sums s = Accumulate(X, G, c, g, n);
  return 100.0 - 100.0 * Div(s.mn, s.mx);
}

namespace {
double CosineR(const Sums &s, double sx2) { return Div(s.xy, Sqrt(sx2 * s.y2)); }
} // namespace

double CDistTwoVectorChord::DistVectorToGroupMeanVector(const DistMatrix &X, const DistMatrix &G, std::int32_t c,
                                                        std::int32_t g, std::int32_t n) const {
  const Sums s = Accumulate(X, G, c, g, n);
  double sx = 0, sx2 = 0;
  ColumnSums(X, c, n, sx, sx2);
  return 2.0 * (1.0 - CosineR(s, sx2));
}

double CDistTwoVectorGeodesic::DistVectorToGroupMeanVector(const DistMatrix &X, const DistMatrix &G, std::int32_t c,
                                                           std::int32_t g, std::int32_t n) const {
  const Sums s = Accumulate(X, G, c, g, n);
  double sx = 0, sx2 = 0;
  ColumnSums(X, c, n, sx, sx2);
  double r = CosineR(s, sx2);
  // Rounding can carry a perfect match a hair beyond 1.
  if (std::fabs(r) > 1.0 && std::fabs(r) <= 1.0 + 1e-12)
    r = r > 0 ? 1.0 : -1.0;
  return Trigonometry::ArcCos(r);
}

double CDistTwoVectorPearsonR::DistVectorToGroupMeanVector(const DistMatrix &X, const DistMatrix &G, std::int32_t c,
                                                           std::int32_t g, std::int32_t n) const {
  Accumulate(X, G, c, g, n); // checks the indices
  // From the deviations, not from the column sums: values that share a
  // large offset keep their co-variation.
  const StatDescriptive::Centre cx = StatDescriptive::CentreOf(X[c], n), cy = StatDescriptive::CentreOf(G[g], n);
  double sxy = 0, sxx = 0, syy = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double dx = cx.Dev(X[c][i]), dy = cy.Dev(G[g][i]);
    sxy += dx * dy, sxx += dx * dx, syy += dy * dy;
  }
  return 1.0 - Div(sxy, Sqrt(sxx * syy));
}
