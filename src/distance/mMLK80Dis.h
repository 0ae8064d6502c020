// Maximum-likelihood Kimura two-parameter distance of one pair from its
// observed transition and transversion sites: the fallback of the K80
// formula where its logarithms are out of range (saturated pairs), and the
// per-class correction of the Li93 distances.
#pragma once

#include <cstdint>

namespace mMLK80Dis {

// Minus the K80 log-likelihood of sTs transition sites, sTv transversion
// sites and sAll - sTs - sTv identical sites at distance d and ratio kappa
// (observations as proportions with sAll = 1, or as counts). A term whose
// weight is 0 adds nothing.
double NegLnLK80(double kappa, double d, double sTs, double sTv, double sAll);

// The distance d that maximises the likelihood, alternating Brent searches
// over d (kappa fixed) and over kappa (d fixed), starting from kappa = 4,
// until a search gains less than dTol in log-likelihood. kappa receives
// the estimate (not written when sTs = sTv = 0, which gives 0). With
// bExpected, dPExp and dQExp receive the expected transition and
// transversion proportions at the estimate. The alternation stops after
// kMaxCycles cycles at most; *pbCapped (when given) tells whether it did.
inline constexpr int32_t kMaxCycles = 1000;
double CalcMLK80Dist(double sTs, double sTv, double sAll, double &kappa, double &dTol, bool bExpected, double &dPExp,
                     double &dQExp, bool *pbCapped = nullptr);

// The two Brent line searches of the estimate (tolerance tol, zeps 1e-10,
// at most itmax steps); each returns the objective at the point found.
double BrentKappa(double ax, double bx, double cx, double d, double sTs, double sTv, double sAll, double &xmin,
                  int32_t itmax, double tol);
double BrentDist(double ax, double bx, double cx, double kappa, double sTs, double sTv, double sAll, double &xmin,
                 int32_t itmax, double tol);

} // namespace mMLK80Dis
