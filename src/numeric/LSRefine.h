// Iterative refinement of the coefficients of a least-squares fit with an
// intercept. Coefficients solved from the centred, scaled variables carry
// a relative error of a few units in the last place; the intercept, the
// mean of y less the coefficients times the means of the predictors,
// multiplies that error by the size of the means: y = 3x + 7 at x near
// 1E+12 gave an intercept of 6.99951. Residuals formed in extended
// precision and regressed on the centred predictors give the corrections
// that take the coefficients to the nearest doubles of the fit.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace LSRefine {

// The residuals y_i - b0 - sum_j b_j x(i, j), each as exact as a double
// allows: every product is split into its rounded value and the exact
// rest (fma), and the terms are summed with compensation in extended
// precision. The slope of y = 3x + 7 at x near 1E+12 is then seen to be
// one unit in its last place off, where residuals from rounded products
// showed only the rounding of values near 3E+12.
template <class X, class Y>
std::vector<long double> Residuals(int32_t n, int32_t m, X &&x, Y &&y, const std::vector<double> &b, double b0) {
  std::vector<long double> e(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    long double sum = y(i), comp = 0;
    auto add = [&](long double t) {
      const long double u = sum + t;
      comp += std::fabs(sum) >= std::fabs(t) ? (sum - u) + t : (t - u) + sum;
      sum = u;
    };
    for (int32_t j = 0; j < m; ++j) {
      const double bj = b[static_cast<std::size_t>(j)], xj = x(i, j), hi = bj * xj;
      add(-hi);
      add(-std::fma(bj, xj, -hi));
    }
    add(-static_cast<long double>(b0));
    e[static_cast<std::size_t>(i)] = sum + comp;
  }
  return e;
}

// The Residuals less their mean, which is returned in eMean: those of
// least squares with an intercept have none, so it is the rounding of the
// intercept to a double.
template <class X, class Y>
std::vector<long double> CentredResiduals(int32_t n, int32_t m, X &&x, Y &&y, const std::vector<double> &b,
                                          double b0, long double &eMean) {
  std::vector<long double> e = Residuals(n, m, x, y, b, b0);
  eMean = 0;
  for (long double v : e)
    eMean += v;
  eMean /= n;
  for (long double &v : e)
    v -= eMean;
  return e;
}

// Up to iSteps refinements of b (m coefficients) and b0: solve(e) returns
// the coefficients of the regression of the residuals e (double) on the
// centred predictors, in the units of the data; mean(j) is the mean of
// predictor j. A step that leaves every coefficient as it was ends the
// refinement. Coefficients that stop being finite are not taken.
template <class X, class Y, class Solve, class Mean>
void Refine(int32_t n, int32_t m, X &&x, Y &&y, Mean &&mean, Solve &&solve, std::vector<double> &b, double &b0,
            int iSteps = 3) {
  for (int step = 0; step < iSteps; ++step) {
    long double eMean = 0;
    const std::vector<long double> e = CentredResiduals(n, m, x, y, b, b0, eMean);
    const std::vector<double> ec(e.begin(), e.end());
    const std::vector<double> db = solve(ec);
    std::vector<double> nb = b;
    long double nb0 = static_cast<long double>(b0) + eMean;
    // The intercept moves with each coefficient as stored: a correction
    // below the coefficient's last place leaves it as it was, and the
    // intercept must then fit that coefficient, not the one it was meant
    // to become (a slope near 2 one unit in its last place off moves the
    // line by 0.2 at x near 2E+15: the residuals had not summed to 0).
    for (int32_t j = 0; j < m; ++j) {
      nb[static_cast<std::size_t>(j)] = b[static_cast<std::size_t>(j)] + db[static_cast<std::size_t>(j)];
      nb0 -= (static_cast<long double>(nb[static_cast<std::size_t>(j)]) - b[static_cast<std::size_t>(j)]) * mean(j);
    }
    const double dNb0 = static_cast<double>(nb0);
    bool bFinite = std::isfinite(dNb0), bSame = dNb0 == b0;
    for (int32_t j = 0; j < m; ++j) {
      bFinite = bFinite && std::isfinite(nb[static_cast<std::size_t>(j)]);
      bSame = bSame && nb[static_cast<std::size_t>(j)] == b[static_cast<std::size_t>(j)];
    }
    if (!bFinite || bSame)
      return;
    b = nb;
    b0 = dNb0;
  }
}

} // namespace LSRefine
