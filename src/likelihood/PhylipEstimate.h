// Estimating the transition/transversion ratio and the rate variation
// among sites (CV = 1/sqrt(alpha)) by repeated evaluation runs of a PHYLIP
// likelihood program on one fixed tree: Brent's one-dimensional search
// and, for both at once, a Nelder-Mead simplex.
//
// Every function value is one run. A run that fails or prints no
// likelihood gives +infinity, so the searches never take it for an
// optimum; a search whose best value is not finite has found nothing.
#pragma once

#include "likelihood/PhylipRun.h"
#include "platform/Progress.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PhylipEstimate {

using Objective = std::function<double(double)>;

struct BrentResult {
  double x = 0;
  double fx = 0;
  int iIter = 0;
};

// Brent's minimisation of f on [a, b] from the start point. bTieStop: the
// ratio search also ends at the second exact tie with the best value.
BrentResult Brent(double a, double dStart, double b, const Objective &f, int iMaxIter, double dTol, double dSmall,
                  bool bTieStop, Progress *progress);

struct SimplexResult {
  double p[2] = {0, 0};
  double fMin = 0;
  int iIter = 0;
};
// Nelder-Mead over (ratio, CV) with the ratio kept at 0.5 or more and the
// CV at 0.1 or more; the other vertices are 1.5 or 0.5 times the start. A
// simplex stuck on a bound starts again from its answer, within the same
// budget of iMaxIter iterations in all (iIter counts them).
SimplexResult SimplexRatioCV(double dRatio0, double dCV0, const std::function<double(double, double)> &f,
                             double dTol, int iMaxIter);

// One evaluation of the tree in "intree": minus the log likelihood, or
// +infinity when the run failed.
double EvalRun(PhylipRun::Runner &runner, PhylipRun::Program p, double dRatio, bool bGamma, double dCV,
               int iNumCat);

// The DNAML estimation: iEstimate 1 the ratio, 2 the CV, 3 both. With
// bQuickTree a quick distance tree is written to "intree" first (and
// removed afterwards). False when no tree could be made or no evaluation
// run gave a likelihood; the values are then left as they were.
bool EstimateParams(PhylipRun::Runner &runner, PhylipRun::Program p, const std::vector<std::string> &sSeq,
                    const std::vector<std::string> &sShortName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                    double &dTTRatio, double &dCV, int iEstimate, bool bQuickTree, Progress *progress, int iNumCat,
                    std::string &sError);

// The ProML estimation of the CV (Brent on 0.1 .. 10 from 1.0).
bool EstimateCV(PhylipRun::Runner &runner, const std::vector<std::string> &sSeq,
                const std::vector<std::string> &sShortName, std::int32_t lNumSeq, std::int32_t lSeqLen, double &dCV,
                bool bQuickTree, Progress *progress, int iNumCat, std::string &sError);

} // namespace PhylipEstimate
