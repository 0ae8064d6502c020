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

// The distance d that maximises the likelihood over d > 0 and kappa >= 0.
// With P = sTs / sAll, Q = sTv / sAll, a = 1 - 2P - Q and b = 1 - 2Q the
// maximum is known in closed form wherever a > 0: the model meets the
// observed proportions when a^2 < b (the K80 formula, d = -ln(a)/2 -
// ln(b)/4, kappa = 2 ln(a) / ln(b) - 1, infinite when Q = 0); otherwise
// (no more transitions than the transversions' double changes give) the
// maximum lies on the boundary kappa = 0, at d = -ln(a). Saturated
// observations (a <= 0) have no maximum at a finite distance: there Brent
// searches over d (kappa fixed) and over kappa (d fixed) alternate from
// kappa = 4 until a search gains less than dTol in log-likelihood, for
// kMaxCycles cycles at most; *pbCapped (when given) tells whether they
// reached the cap. kappa receives the estimate (not written when sTs = sTv
// = 0, which gives 0). With bExpected, dPExp and dQExp receive the
// expected transition and transversion proportions at the estimate.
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
