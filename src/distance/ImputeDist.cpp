// Imputation of missing distances by the least-squares tree criterion.
#include "distance/ImputeDist.h"

#include "numeric/MatB.h"
#include "numeric/Minimise.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>

namespace ImputeDist {

namespace {

constexpr const char *kProc = "ImputeMissingDist";
constexpr double kUndefined = 9.0;

// The working state of one run, read by the objective.
struct Run {
  int32_t n = 0;
  const SumSqFn *fit = nullptr;
  std::vector<double> dDistVec; // the completed matrix with the trial values
  std::vector<int32_t> lMissInd;

  // Sum of squares at trial point x (one value per missing entry). A
  // negative coordinate is read as 0, and its square is added, so that
  // the search is led back to admissible distances.
  double SumSq(const std::vector<double> &x) {
    double pen = 0;
    for (size_t i = 0; i < lMissInd.size(); ++i) {
      const double v = x[i];
      if (v < 0)
        pen += v * v;
      dDistVec[static_cast<size_t>(lMissInd[i])] = std::max(v, 0.0);
    }
    return (*fit)(n, dDistVec) + pen;
  }
};

} // namespace

void InitMissingDist(std::vector<std::vector<double>> &dMat, int32_t n, int32_t b, double dMax,
                     const std::vector<int32_t> &lRow, const std::vector<int32_t> &lCol) {
  for (int32_t q = 0; q < b; ++q) {
    const int32_t r = lRow.at(q), c = lCol.at(q);
    double g = 1.5 * dMax;
    for (int32_t j = 0; j < n; ++j) {
      const double wc = dMat[j][c], wr = dMat[j][r];
      if (wc > 0 && wr > 0 && wc + wr < g)
        g = wc + wr;
    }
    dMat[r][c] = g;
  }
}

bool ImputeMissingDist(int32_t lNumOTU, const std::vector<int32_t> &lMissInd, int32_t lNumMiss,
                       std::vector<double> &dDistVec, const SumSqFn &fit, std::string &sMsg) {
  const int32_t n = lNumOTU;
  const int64_t g = n < 2 ? 0 : static_cast<int64_t>(n) * (n - 1) / 2;
  if (lNumMiss < 0 || static_cast<int32_t>(lMissInd.size()) < lNumMiss ||
      static_cast<int64_t>(dDistVec.size()) < g)
    ErrHandler::Raise(ErrHandler::errSubscript, kProc, "The list of missing distances does not fit the matrix.");
  for (int32_t q = 0; q < lNumMiss; ++q)
    if (lMissInd[q] < 0 || lMissInd[q] >= g)
      ErrHandler::Raise(ErrHandler::errSubscript, kProc, "A missing distance lies outside the matrix.");
  if (lNumMiss == 0)
    return true;
  if (n < 3 || !fit) {
    for (int32_t q = 0; q < lNumMiss; ++q)
      dDistVec[static_cast<size_t>(lMissInd[q])] = kUndefined;
    sMsg += "A missing distance can be imputed only from a tree of three or more OTUs; it is set to 9 "
            "(undefined).\r\n";
    return true;
  }
  // What the caller left in the missing cells is unknown, not a distance:
  // it must not count as one in the start values.
  for (int32_t q = 0; q < lNumMiss; ++q)
    dDistVec[static_cast<size_t>(lMissInd[q])] = 0;

  double dMax = dDistVec[0];
  for (int64_t k = 1; k < g; ++k)
    dMax = std::max(dMax, dDistVec[static_cast<size_t>(k)]);

  std::vector<std::vector<double>> W(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  {
    size_t k = 0;
    for (int32_t i = 1; i < n; ++i)
      for (int32_t j = 0; j < i; ++j, ++k)
        W[i][j] = W[j][i] = dDistVec[k];
  }
  std::vector<int32_t> lRow(static_cast<size_t>(lNumMiss)), lCol(static_cast<size_t>(lNumMiss));
  for (int32_t q = 0; q < lNumMiss; ++q)
    MatB::PackedIndexToRowCol(lMissInd[q], lRow[q], lCol[q]);
  InitMissingDist(W, n, lNumMiss, dMax, lRow, lCol);
  {
    size_t k = 0;
    for (int32_t i = 1; i < n; ++i)
      for (int32_t j = 0; j < i; ++j, ++k)
        dDistVec[k] = W[i][j];
  }

  Run run;
  run.n = n;
  run.fit = &fit;
  run.lMissInd.assign(lMissInd.begin(), lMissInd.begin() + lNumMiss);
  run.dDistVec = dDistVec;
  std::vector<double> x(static_cast<size_t>(lNumMiss) + 1, 0.0);
  for (int32_t q = 0; q < lNumMiss; ++q)
    x[q] = dDistVec[static_cast<size_t>(lMissInd[q])];

  if (lNumMiss == 1) {
    // The objective has no slope of its own (a tree search lies behind
    // each value), so the line search is the one without derivatives; it
    // stops at seven digits of the distance, which the reports show to
    // five decimals, since each further step costs a whole tree search.
    std::vector<double> t(1);
    auto f = [&](double v) {
      t[0] = v;
      return run.SumSq(t);
    };
    double xmin = x[0];
    if (x[0] > 0)
      Minimise::Brent(x[0] / 2, x[0], 2 * x[0], f, 1e-7, 100, 1e-8, xmin);
    x[0] = xmin;
  } else {
    const auto b = static_cast<size_t>(lNumMiss);
    // Vertex j of the start simplex: all at x, vertex 1 halved, then
    // coordinate v-1 of vertex v raised by 0.1.
    std::vector<std::vector<double>> P(b, std::vector<double>(b + 1, 0.0));
    for (size_t k = 0; k < b; ++k)
      for (size_t j = 0; j <= b; ++j)
        P[k][j] = x[k];
    for (size_t k = 0; k < b; ++k)
      P[k][1] = x[k] / 2;
    for (size_t v = 1; v <= b; ++v)
      P[v - 1][v] += 0.1;
    std::vector<double> y, xOut;
    // Every evaluation is a whole tree search, so the simplex stops once
    // its values agree to about ten digits of the starting sum of squares
    // (their variance below that squared) instead of running to its cap.
    const double s0 = run.SumSq(x);
    const double ftol = std::max(1e-32, (1e-10 * (1 + s0)) * (1e-10 * (1 + s0)));
    Minimise::Simplex(lNumMiss, xOut, P, y, [&](const std::vector<double> &p) { return run.SumSq(p); }, 1.5, 0.5,
                      ftol, 500);
    // The centroid the simplex returns may be beaten by its best vertex.
    size_t ilo = 0;
    for (size_t j = 1; j <= b; ++j)
      if (y[j] < y[ilo])
        ilo = j;
    const bool bVertex = y[ilo] < xOut[b];
    for (size_t k = 0; k < b; ++k)
      x[k] = bVertex ? P[k][ilo] : xOut[k];
  }
  for (int32_t q = 0; q < lNumMiss; ++q)
    dDistVec[static_cast<size_t>(lMissInd[q])] = std::max(x[q], 0.0);
  return true;
}

} // namespace ImputeDist
