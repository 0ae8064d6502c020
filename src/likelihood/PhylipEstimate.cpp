#include "likelihood/PhylipEstimate.h"

#include "numeric/Minimise.h"
#include "platform/Random.h"
#include "treebuild/DistTreeQuick.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PhylipEstimate {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

bool MakeQuickTree(PhylipRun::Runner &runner, bool bNuc, const std::vector<std::string> &sSeq,
                   const std::vector<std::string> &sShortName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                   Progress *progress, double &dRatio, std::string &sError) {
  std::int16_t iDone = 0;
  std::string sTree;
  double dTTR = 2.0;
  if (!DistTree::GetQuickTree(bNuc, iDone, sSeq, sShortName, lNumSeq, lSeqLen, sError, sTree, progress, dTTR) ||
      sTree.empty())
    return false;
  runner.WriteIntree(sTree + (sTree.back() == '\n' ? "" : "\n"));
  if (bNuc && std::isfinite(dTTR)) dRatio = dTTR; // undefined when the sequences do not differ
  return true;
}
} // namespace

BrentResult Brent(double a, double dStart, double b, const Objective &f, int iMaxIter, double dTol, double dSmall,
                  bool bTieStop, Progress *progress) {
  BrentResult r;
  int iSteps = 0;
  Minimise::StopAtSecondTie ties;
  bool bConverged = false;
  if (progress) progress->SetRange(0, iMaxIter);
  r.fx = Minimise::Brent(a, dStart, b, f, dTol, iMaxIter, dSmall, r.x, &bConverged,
                         [&](int32_t it, double fu, double fxBefore) {
                           iSteps = it;
                           if (bTieStop && ties(it, fu, fxBefore)) return true;
                           if (!progress) return false;
                           progress->SetValue(it);
                           return progress->Cancelled();
                         });
  if (progress) progress->SetValue(0);
  // The iteration that found convergence counts, as the steps do.
  r.iIter = iSteps + (bConverged ? 1 : 0);
  return r;
}

namespace {
SimplexResult SimplexOnce(double dRatio0, double dCV0, const std::function<double(double, double)> &f, double dTol,
                          int iMaxIter, bool bAxisStart) {
  auto clamp = [](double P[2]) {
    P[0] = std::max(P[0], 0.5);
    P[1] = std::max(P[1], 0.1);
  };
  double P[3][2];
  double y[3];
  P[0][0] = dRatio0;
  P[0][1] = dCV0;
  for (int i = 1; i < 3; ++i)
    for (int j = 0; j < 2; ++j) P[i][j] = (j == 0 ? dRatio0 : dCV0) * (Random::Rnd() >= 0.5 ? 1.5 : 0.5);
  // Random vertices can fall on one line with the start (or on each other);
  // such a simplex never leaves that line, so take one step along each axis.
  const double area = (P[1][0] - P[0][0]) * (P[2][1] - P[0][1]) - (P[2][0] - P[0][0]) * (P[1][1] - P[0][1]);
  if (bAxisStart || std::fabs(area) <= 1e-12 * (std::fabs(dRatio0) + 1) * (std::fabs(dCV0) + 1)) {
    P[1][0] = dRatio0 * 1.5;
    P[1][1] = dCV0;
    P[2][0] = dRatio0;
    P[2][1] = dCV0 * 1.5;
  }
  for (int i = 0; i < 3; ++i) y[i] = f(P[i][0], P[i][1]);
  SimplexResult res;
  int iter = 0;
  for (;;) {
    int ilo = 0, ihi, inhi;
    if (y[0] > y[1]) {
      ihi = 0;
      inhi = 1;
    } else {
      ihi = 1;
      inhi = 0;
    }
    for (int i = 0; i < 3; ++i) {
      if (y[i] < y[ilo]) ilo = i;
      if (y[i] > y[ihi]) {
        inhi = ihi;
        ihi = i;
      } else if (y[i] > y[inhi] && i != ihi) {
        inhi = i;
      }
    }
    const double den = std::fabs(y[ilo]) + std::fabs(y[ihi]);
    double spread = 2.0 * std::fabs(y[ihi] - y[ilo]) / den;
    if (!std::isfinite(spread)) spread = (y[ilo] == y[ihi] && std::isfinite(y[ilo])) ? 0.0 : 1.0;
    if (spread < dTol || iter >= iMaxIter) {
      res.p[0] = (P[0][0] + P[1][0] + P[2][0]) / 3.0;
      res.p[1] = (P[0][1] + P[1][1] + P[2][1]) / 3.0;
      res.fMin = y[ilo];
      res.iIter = iter;
      // Failed evaluations must not pull the answer: with a vertex that
      // gave no likelihood, the best vertex is the answer.
      if (!std::isfinite(y[0]) || !std::isfinite(y[1]) || !std::isfinite(y[2])) {
        res.p[0] = P[ilo][0];
        res.p[1] = P[ilo][1];
      }
      return res;
    }
    ++iter;
    double c[2];
    for (int j = 0; j < 2; ++j) {
      c[j] = 0;
      for (int i = 0; i < 3; ++i)
        if (i != ihi) c[j] += P[i][j];
      c[j] /= 2.0;
    }
    double pr[2] = {2 * c[0] - P[ihi][0], 2 * c[1] - P[ihi][1]};
    clamp(pr);
    const double yr = f(pr[0], pr[1]);
    auto replace = [&](const double q[2], double yq) {
      P[ihi][0] = q[0];
      P[ihi][1] = q[1];
      y[ihi] = yq;
    };
    if (yr <= y[ilo]) {
      double pe[2] = {-c[0] + 2 * pr[0], -c[1] + 2 * pr[1]};
      clamp(pe);
      const double ye = f(pe[0], pe[1]);
      if (ye < y[ilo]) replace(pe, ye);
      else replace(pr, yr);
    } else if (yr < y[inhi]) {
      replace(pr, yr);
    } else {
      if (yr < y[ihi]) replace(pr, yr);
      double pc[2] = {0.5 * c[0] + 0.5 * P[ihi][0], 0.5 * c[1] + 0.5 * P[ihi][1]};
      clamp(pc);
      const double yc = f(pc[0], pc[1]);
      if (yc < y[ihi]) {
        replace(pc, yc);
      } else {
        for (int i = 0; i < 3; ++i) {
          if (i == ilo) continue;
          for (int j = 0; j < 2; ++j) P[i][j] = 0.5 * (P[i][j] + P[ilo][j]);
          clamp(P[i]);
          y[i] = f(P[i][0], P[i][1]);
        }
      }
    }
  }
}

} // namespace

SimplexResult SimplexRatioCV(double dRatio0, double dCV0, const std::function<double(double, double)> &f,
                             double dTol, int iMaxIter) {
  // A simplex whose vertices were pushed onto a bound (ratio 0.5, CV 0.1)
  // by the clamping can no longer leave that line; starting again from
  // its answer lets it, and a new start that gains nothing ends it. The new
  // starts share the one budget of iMaxIter iterations (every iteration is
  // up to four program runs), so the search costs no more than one simplex.
  SimplexResult best = SimplexOnce(dRatio0, dCV0, f, dTol, iMaxIter, false);
  for (int k = 0; k < 4 && std::isfinite(best.fMin) && best.iIter < iMaxIter; ++k) {
    SimplexResult again = SimplexOnce(best.p[0], best.p[1], f, dTol, iMaxIter - best.iIter, true);
    again.iIter += best.iIter;
    const bool bGain = again.fMin < best.fMin - dTol * std::fabs(best.fMin);
    if (again.fMin <= best.fMin) best = again;
    if (!bGain) break;
  }
  return best;
}

double EvalRun(PhylipRun::Runner &runner, PhylipRun::Program p, double dRatio, bool bGamma, double dCV,
               int iNumCat) {
  std::string sKeys = "U\n";
  if (p != PhylipRun::Program::ProML) sKeys += "T\n" + PhylipRun::Num(dRatio) + "\n";
  if (bGamma) sKeys += "R\n";
  sKeys += "Y\n";
  if (bGamma) sKeys += PhylipRun::Num(dCV) + "\n" + std::to_string(iNumCat) + "\n";
  PhylipRun::RunResult r = runner.Run(sKeys);
  if (!r.bOK) return kInf;
  auto v = PhylipRun::ReadNegLnL(r.sOutFile);
  return v ? *v : kInf;
}

bool EstimateParams(PhylipRun::Runner &runner, PhylipRun::Program p, const std::vector<std::string> &sSeq,
                    const std::vector<std::string> &sShortName, std::int32_t lNumSeq, std::int32_t lSeqLen,
                    double &dTTRatio, double &dCV, int iEstimate, bool bQuickTree, Progress *progress, int iNumCat,
                    std::string &sError) {
  double dStart = 2.0;
  if (bQuickTree && !MakeQuickTree(runner, true, sSeq, sShortName, lNumSeq, lSeqLen, progress, dStart, sError))
    return false;
  bool bOK = false;
  if (iEstimate == 1) {
    const double cv = dCV >= 0.1 ? dCV : 0.0;
    const bool bGamma = cv > 0.1;
    auto f = [&](double t) { return EvalRun(runner, p, t, bGamma, cv, iNumCat); };
    BrentResult r = Brent(0.5, dStart, 60.0, f, 100, 1e-4, 1e-5, true, progress);
    if (std::isfinite(r.fx)) {
      dTTRatio = r.x;
      bOK = true;
    }
  } else if (iEstimate == 2) {
    const double t = dTTRatio;
    auto f = [&](double c) { return EvalRun(runner, p, t, true, c, iNumCat); };
    BrentResult r = Brent(0.1, 1.0, 10.0, f, 100, 1e-6, 1e-7, false, progress);
    if (std::isfinite(r.fx)) {
      dCV = r.x;
      bOK = true;
    }
  } else if (iEstimate == 3) {
    auto f = [&](double t, double c) { return EvalRun(runner, p, t, true, c, iNumCat); };
    SimplexResult r = SimplexRatioCV(dStart, 2.0, f, 1e-6, 100);
    if (std::isfinite(r.fMin)) {
      dTTRatio = r.p[0];
      dCV = r.p[1];
      bOK = true;
    }
  }
  if (bQuickTree) runner.RemoveIntree();
  if (!bOK && sError.empty()) sError = "No evaluation run gave a log likelihood.";
  return bOK;
}

bool EstimateCV(PhylipRun::Runner &runner, const std::vector<std::string> &sSeq,
                const std::vector<std::string> &sShortName, std::int32_t lNumSeq, std::int32_t lSeqLen, double &dCV,
                bool bQuickTree, Progress *progress, int iNumCat, std::string &sError) {
  double dDummy = 2.0;
  if (bQuickTree && !MakeQuickTree(runner, false, sSeq, sShortName, lNumSeq, lSeqLen, progress, dDummy, sError))
    return false;
  auto f = [&](double c) { return EvalRun(runner, PhylipRun::Program::ProML, 0, true, c, iNumCat); };
  BrentResult r = Brent(0.1, 1.0, 10.0, f, 100, 1e-6, 1e-7, false, progress);
  if (bQuickTree) runner.RemoveIntree();
  if (!std::isfinite(r.fx)) {
    if (sError.empty()) sError = "No evaluation run gave a log likelihood.";
    return false;
  }
  dCV = r.x;
  return true;
}

} // namespace PhylipEstimate
