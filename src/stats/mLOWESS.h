// Scatter-plot smoothing: Cleveland's robust locally weighted linear
// regression (LOWESS, as in Cleveland 1979 and R's lowess), and a local
// quadratic smoother without robustness passes. Both give a fitted value
// and a residual (y - fitted) per point and can write them as a table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Progress;

namespace mLOWESS {

// LOWESS of the n points (x[i], y[i]). F: the fraction of the points each
// local fit uses (the neighbourhood holds floor(F n) points, at least 2,
// at most n); NumStep: robustness passes after the first (0: no robust
// fit). Fits are skipped for points within delta of the last fitted one and
// interpolated (delta defaults to the x range / 50). Without bSort the x
// must be ascending; with it the points are sorted internally and every
// output comes back in the caller's order (x and y are not changed).
// Outputs are resized to n: dFitted, dResid = y - fitted, and dRobWeight
// (the weights of the last pass; untouched when NumStep is 0). With bTable
// sTable receives the table (lNumDec decimals). n below 2: false, no table
// (n = 1 sets dFitted[0] = y[0]). Arrays shorter than n raise error 9.
// pProgress, when given, counts the passes; its Cancel raises errCancel
// before the next pass, the outputs untouched.
bool Lowess(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n, std::vector<double> &dFitted,
            std::vector<double> &dRobWeight, std::vector<double> &dResid, bool bSort, bool bTable, double F,
            std::int32_t NumStep, std::int32_t lNumDec, std::string &sTable, std::optional<double> delta = {},
            Progress *pProgress = nullptr);

// The weighted straight line at xs over the window nleft..nright (and the
// points past nright tied with it): the fitted value in dYs; bOk false (dYs
// untouched) when every weight is 0. w is the work array of local weights.
void LowessLocalFit(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n, double xs,
                    double &dYs, std::int32_t nleft, std::int32_t nright, std::vector<double> &w, bool bUseRobWeight,
                    const std::vector<double> &dRobWeight, bool &bOk, double dRange);

// Local quadratic smoothing: each point's fit is a weighted (tricube)
// quadratic over its k = max(4, floor(F n)) nearest points: the window
// drops the farther end until k points remain, both ends at once when they
// are equally far unless that would leave fewer than k. Its farthest point
// gets weight 0. A window with fewer than three distinct x values of
// positive weight cannot be fitted: error 11 with a message, no table.
bool LoessQuadratic(const std::vector<double> &x, const std::vector<double> &y, std::int32_t n,
                    std::vector<double> &dFitted, std::vector<double> &dResid, bool bSort, bool bTable, double F,
                    std::int32_t lNumDec, std::string &sTable);

} // namespace mLOWESS
