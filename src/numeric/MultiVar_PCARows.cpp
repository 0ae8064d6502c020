// Principal components of a correlation matrix reached through the cross
// products of the rows, for tables of far more variables than
// observations (the Rows road of DoPCA).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "numeric/MatB.h"
#include "numeric/MultiVarInternal.h"
#include "numeric/SymEigen.h"
#include "platform/Progress.h"

namespace MultiVar::detail {

namespace {

// The element of largest magnitude (the first of equals) made positive,
// as SymEigen signs its eigenvectors.
void LargestPositive(std::vector<double> &y) {
  size_t iBig = 0;
  for (size_t r = 1; r < y.size(); ++r)
    if (std::fabs(y[r]) > std::fabs(y[iBig]))
      iBig = r;
  if (!y.empty() && y[iBig] < 0)
    for (double &v : y)
      v = -v;
}

} // namespace

// The components of the correlation matrix R of Data (n x p) through the
// n x n cross products G = Z Z' of its columns' deviations at unit length
// (R = Z'Z): G has R's non-zero eigenvalues, and an eigenvector u of G
// gives R's as Z'u at unit length. EigenVal: all p eigenvalues, those
// within the rounding 0 as on the other road; EigenVec: p x lNumPC, signed
// as SymEigen signs them; a component of eigenvalue 0 a unit vector
// orthogonal to the earlier ones. pb (may be null) is moved by each step
// in its own range and stop() asked after each move.
SymEigen::Outcome CorrelationComponentsByRows(const Matrix &Data, int32_t n, int32_t p, int32_t lNumPC,
                                              std::vector<double> &EigenVal, Matrix &EigenVec, Progress *pb,
                                              const std::function<bool()> &stop, std::string &sErr) {
  // Each column's deviations as StatDescriptive::CorrelMatrix forms them
  // (taken twice from their mean, scaled by a power of two), then to
  // unit length.
  std::vector<std::vector<double>> z(static_cast<size_t>(p), std::vector<double>(static_cast<size_t>(n), 0.0));
  for (int32_t v = 0; v < p; ++v) {
    auto &d = z[v];
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i)
      sum += Data[i][v];
    const double mean = sum / n;
    double shift = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      d[i] = Data[i][v] - mean;
      shift += d[i];
    }
    shift /= n;
    double big = 0.0;
    for (double &x : d) {
      x -= shift;
      big = std::max(big, std::fabs(x));
    }
    if (!(big > 0.0) || !std::isfinite(big)) {
      std::fill(d.begin(), d.end(), 0.0);
      continue;
    }
    int e = 0;
    std::frexp(big, &e);
    double q = 0.0;
    for (double &x : d) {
      x = std::ldexp(x, -e);
      q += x * x;
    }
    const double len = std::sqrt(q);
    for (double &x : d)
      x /= len;
  }

  Matrix G = MatB::NewMatrix(n, n);
  if (pb)
    pb->SetRange(0, p);
  int64_t lWork = 0;
  for (int32_t v = 0; v < p; ++v) {
    const auto &zv = z[v];
    for (int32_t a = 0; a < n; ++a) {
      const double za = zv[a];
      if (za == 0.0)
        continue;
      double *g = G[a].data();
      for (int32_t b = 0; b <= a; ++b)
        g[b] += za * zv[b];
    }
    lWork += static_cast<int64_t>(n) * (n + 1) / 2;
    if (pb && (lWork >= (int64_t{1} << 20) || v + 1 == p)) {
      lWork = 0;
      pb->SetValue(v + 1);
      if (stop())
        return SymEigen::Outcome::Cancelled;
    }
  }
  for (int32_t a = 0; a < n; ++a)
    for (int32_t b = 0; b < a; ++b)
      G[b][a] = G[a][b];

  std::vector<double> val;
  Matrix U;
  const int32_t nVec = std::min(lNumPC, n);
  const SymEigen::Outcome out = SymEigen::Decompose(G, n, nVec, val, U, pb, sErr);
  if (out != SymEigen::Outcome::Done)
    return out;
  if (pb && stop())
    return SymEigen::Outcome::Cancelled;
  G.clear();
  double dMaxAbs = 0.0;
  for (double x : val)
    dMaxAbs = std::max(dMaxAbs, std::fabs(x));
  const double tol = SymEigen::Roundoff(p, std::max<int64_t>(n, p), dMaxAbs);
  EigenVal.assign(static_cast<size_t>(p), 0.0);
  for (int32_t k = 0; k < std::min(n, p); ++k)
    EigenVal[k] = std::fabs(val[k]) <= tol ? 0.0 : val[k];

  std::vector<std::vector<double>> L;
  size_t jNext = 0;
  if (pb)
    pb->SetRange(0, lNumPC);
  lWork = 0;
  for (int32_t k = 0; k < lNumPC; ++k) {
    std::vector<double> y(static_cast<size_t>(p), 0.0);
    double len = 0.0;
    if (k < nVec && EigenVal[k] != 0.0) {
      for (int32_t v = 0; v < p; ++v) {
        double t = 0.0;
        for (int32_t a = 0; a < n; ++a)
          t += z[v][a] * U[a][k];
        y[v] = t;
        len += t * t;
      }
      len = std::sqrt(len);
    }
    if (len > 0.0) {
      for (double &x : y)
        x /= len;
    } else {
      y = Complement(L, L.size(), static_cast<size_t>(p), nullptr, jNext);
    }
    LargestPositive(y);
    L.push_back(std::move(y));
    lWork += static_cast<int64_t>(p) * std::max<int64_t>(n, static_cast<int64_t>(L.size()));
    if (pb && (lWork >= (int64_t{1} << 20) || k + 1 == lNumPC)) {
      lWork = 0;
      pb->SetValue(k + 1);
      if (stop())
        return SymEigen::Outcome::Cancelled;
    }
  }
  EigenVec = MatB::NewMatrix(p, lNumPC);
  for (int32_t v = 0; v < p; ++v)
    for (int32_t k = 0; k < lNumPC; ++k)
      EigenVec[v][k] = L[k][v];
  return SymEigen::Outcome::Done;
}

} // namespace MultiVar::detail
