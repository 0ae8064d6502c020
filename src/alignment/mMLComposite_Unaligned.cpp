// Composite likelihood distances of unaligned sequences, plain and
// resampled.
#include "alignment/mMLComposite_Unaligned.h"

#include "alignment/UnalignedPairs.h"
#include "distance/CompositeFit.h"
#include "distance/CompositePairs.h"
#include "distance/NucDiff.h"
#include "distance/mMLComposite.h"
#include "platform/Progress.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mMLComposite {
namespace {

constexpr const char *kCRLF = "\r\n";
constexpr double kFail = 9.0;
// A pair without transversions starts its branch search from this share.
constexpr double kFloorTv = 0.000001;

struct PairTab {
  NucDiff::Table4 T{}, R{};
  int32_t L = 0;
};

// Aligns and tallies every pair.
std::vector<PairTab> TallyPairs(const UnalignedInput &in, Progress *pProgress, bool bAnchored = false) {
  const int64_t nPair = UnalignedPairs::NumPairs(in.lNumSeq);
  std::vector<PairTab> tab(static_cast<std::size_t>(nPair));
  UnalignedPairs::Scoring sc{in.GapOpen, in.GapExtend, in.sCode, in.SubMat};
  UnalignedPairs::ForEachPair(
      *in.SeqByteArray, in.lNumSeq, in.lSeqLen, in.bCodon ? UnalignedPairs::Mode::Codon : UnalignedPairs::Mode::Nucleotide,
      sc, tGenCode, pProgress, [&](int64_t p, int32_t, int32_t, const std::string &a, const std::string &b) {
        PairTab &t = tab[static_cast<std::size_t>(p)];
        t.L = static_cast<int32_t>(a.size());
        NucDiff::GetPairTableIndel(a, b, t.R, t.T, t.L, '-', 15);
      },
      bAnchored);
  return tab;
}

// Base counts of a tally (A, G, C, U): each site counts both its bases.
void AddBases(const NucDiff::Table4 &T, const NucDiff::Table4 &R, std::array<double, 4> &c) {
  c[0] += 2 * T[0][0] + R[1][0] + R[2][0] + R[3][0];
  c[1] += 2 * T[1][1] + R[1][0] + R[2][1] + R[3][1];
  c[2] += 2 * T[2][2] + R[2][0] + R[2][1] + R[3][2];
  c[3] += 2 * T[3][3] + R[3][0] + R[3][1] + R[3][2];
}

std::string FrequencyProblem(const std::array<double, 4> &f, uint8_t model) {
  if (f[0] + f[1] <= 0 || f[2] + f[3] <= 0)
    return "No purine or no pyrimidine occurs in the aligned pairs, so the composite distances cannot be computed.";
  if (model == 1 && (f[0] * f[1] == 0 || f[2] * f[3] == 0))
    return "One of the four bases does not occur in the aligned pairs, so the composite TN93 distances cannot be "
           "computed; choose F84.";
  if (model == 0 && f[0] * f[1] + f[2] * f[3] == 0)
    return "Neither transition pair of bases occurs in the aligned pairs, so the composite F84 distances cannot be "
           "computed.";
  return "";
}

// Fills the state from the tallies; the pooled frequencies in f. Pairs
// without a counted site are marked and listed.
void Fill(State &st, const std::vector<PairTab> &tab, std::array<double, 4> &f, std::string &sList) {
  st.Resize(static_cast<int32_t>(tab.size()));
  std::array<double, 4> c{};
  double S = 0;
  int32_t i = 1, j = 0;
  for (std::size_t p = 0; p < tab.size(); ++p) {
    const PairTab &t = tab[p];
    if (t.L > 0) {
      S += t.L;
      AddBases(t.T, t.R, c);
      st.SetProportions(static_cast<int64_t>(p), t.R, t.L);
    } else {
      st.iNoOverlap[p] = -1;
      sList += CompositePairs::PairLabel(i, j) + kCRLF;
    }
    if (++j == i)
      ++i, j = 0;
  }
  // Divided by the base count itself, not by twice the summed site counts:
  // those are rounded totals of tallies with fractional indel shares, and
  // the frequencies must add up to 1.
  const double tot = c[0] + c[1] + c[2] + c[3];
  for (int b = 0; b < 4; ++b)
    f[b] = S > 0 && tot > 0 ? c[b] / tot : 0;
}

struct FirstFit {
  std::array<double, 2> theta{};
  CompositeFit::Outcome oc;
  std::vector<double> dDist;
};

FirstFit Estimate(State &st, uint8_t model, int32_t lMaxIterPair, int32_t lMaxIter) {
  const CompositeFit::StateFit f = CompositeFit::FitState(st, model, CompositeFit::Criterion::Likelihood, kFloorTv,
                                                          model == 0, lMaxIterPair, std::max(lMaxIter, 1));
  return {f.theta, f.oc, f.dDist};
}

bool Check(const UnalignedInput &in, std::string &sErr) {
  if (!in.SeqByteArray || in.lNumSeq < 2) {
    sErr = "At least two sequences are needed for distances.";
    return false;
  }
  if (in.byteModel > 1) {
    sErr = "The composite likelihood distances of unaligned sequences are computed under F84 or TN93 only.";
    return false;
  }
  return true;
}

} // namespace

bool GetMLCompositeDistUnaligned(const UnalignedInput &in, std::vector<double> &dDist, bool bPacked,
                                 std::string &sOut, Progress *objProgress, std::vector<double> *vParam,
                                 bool bBlastAnchoredAlign) {
  if (!Check(in, sOut))
    return false;
  const std::vector<PairTab> tab = TallyPairs(in, objProgress, bBlastAnchoredAlign);
  State st;
  std::array<double, 4> f{};
  std::string sList;
  Fill(st, tab, f, sList);
  const std::string sProblem = FrequencyProblem(f, in.byteModel);
  if (!sProblem.empty()) {
    sOut = sProblem;
    return false;
  }
  st.SetFrequencies(f[0], f[1], f[2], f[3]);
  st.bExcludeNoOverlap = !sList.empty();
  const FirstFit fit = Estimate(st, in.byteModel, in.lMaxIterPair, in.lMaxIter);
  std::vector<double> vec = fit.dDist;
  for (std::size_t p = 0; p < vec.size(); ++p)
    if (st.iNoOverlap[p] != 0)
      vec[p] = kFail;
  CompositePairs::Deliver(vec, in.lNumSeq, bPacked, dDist);
  if (vParam) {
    if (in.byteModel == 0)
      vParam->assign(1, TTRF84(st, fit.theta[0]));
    else
      *vParam = {fit.theta[0], fit.theta[1], fit.oc.dValue};
    return true;
  }
  std::string s = fit.oc.bCapped ? "Maximum iteration reached: " + std::to_string(in.lMaxIter)
                                 : "Composite lnL maximized after " + std::to_string(fit.oc.lCycles) + " iterations";
  s += kCRLF;
  if (in.byteModel == 0) {
    s += "k_F84 = " + StrUtil::FormatDecimals(fit.theta[0], 4) + kCRLF;
    s += "TTR_F84 = " + StrUtil::FormatDecimals(TTRF84(st, fit.theta[0]), 4) + kCRLF;
  } else {
    s += "k1 = " + StrUtil::FormatDecimals(fit.theta[0], 4) + kCRLF;
    s += "k2 = " + StrUtil::FormatDecimals(fit.theta[1], 4) + kCRLF;
  }
  s += "lnL = " + StrUtil::FormatDecimals(-fit.oc.dValue, 5) + kCRLF;
  // The pairs in the order (1,0), (2,0), (2,1) ... for their labels.
  std::vector<std::pair<int32_t, int32_t>> ij;
  for (int32_t i = 1; static_cast<std::size_t>(ij.size()) < tab.size(); ++i)
    for (int32_t j = 0; j < i; ++j)
      ij.emplace_back(i, j);
  s += CompositeFit::Notes(CompositeFit::PairLabels(fit.oc.vNotFitted, ij), fit.oc.bAtBound);
  if (!sList.empty())
    s += std::string(kCRLF) + "The alignments of these pairs leave no counted site; their distance is 9:" + kCRLF +
         sList;
  sOut = s;
  return true;
}

bool GetMLCompositeDistResampled(const UnalignedInput &in, int32_t lNumResample, int16_t iResampleKind,
                                 std::vector<std::vector<double>> &dDist, Progress *objProgress, std::string &sErr) {
  if (!Check(in, sErr))
    return false;
  if (lNumResample < 1) {
    sErr = "The number of resampled data sets must be at least 1.";
    return false;
  }
  const std::vector<PairTab> tab = TallyPairs(in, objProgress);
  const auto nPair = static_cast<int64_t>(tab.size());
  State st;
  std::array<double, 4> f{};
  std::string sList;
  Fill(st, tab, f, sList);
  sErr = FrequencyProblem(f, in.byteModel);
  if (!sErr.empty())
    return false;
  st.SetFrequencies(f[0], f[1], f[2], f[3]);
  const FirstFit fit = Estimate(st, in.byteModel, in.lMaxIterPair, in.lMaxIter);
  const double K = fit.theta[0], k1 = fit.theta[0], k2 = fit.theta[1];
  std::vector<std::array<double, 10>> cum(static_cast<std::size_t>(nPair));
  for (int64_t p = 0; p < nPair; ++p)
    cum[p] = UnalignedPairs::CumulativeCells(tab[p].T, tab[p].R);
  dDist.assign(static_cast<std::size_t>(nPair), std::vector<double>(static_cast<std::size_t>(lNumResample), kFail));
  if (objProgress)
    objProgress->SetRange(0, lNumResample);
  for (int32_t r = 0; r < lNumResample; ++r) {
    std::array<double, 4> cnt{};
    for (int64_t p = 0; p < nPair; ++p) {
      if (tab[p].L <= 0)
        continue;
      NucDiff::Table4 T{}, R{};
      const int32_t m = UnalignedPairs::DrawCells(cum[p], tab[p].L, T, R, iResampleKind);
      AddBases(T, R, cnt);
      st.SetProportions(p, R, std::max<int32_t>(m, 1));
    }
    const double tot = cnt[0] + cnt[1] + cnt[2] + cnt[3];
    st.SetFrequencies(cnt[0] / tot, cnt[1] / tot, cnt[2] / tot, cnt[3] / tot);
    if (in.byteModel == 1) {
      st.dRateR = st.dPiR * k1 + st.dPiY;
      st.dRateY = st.dPiY * k2 + st.dPiR;
    }
    // A replicate whose frequencies leave the model undefined has no
    // distances (they stay 9).
    const bool bOk = FrequencyProblem({st.dPiA, st.dPiG, st.dPiC, st.dPiU}, in.byteModel).empty();
    for (int64_t p = 0; p < nPair && bOk; ++p) {
      if (tab[p].L <= 0)
        continue;
      if (st.dPropSame[p] >= 1) {
        dDist[p][r] = 0;
        continue;
      }
      if (st.dPropTv[p] == 0)
        st.dPropTv[p] = kFloorTv, st.dPropSame[p] = 1 - st.dPropTs[p] - st.dPropTv[p];
      double b = st.dPropTv[p] / (4 * st.dPiRY), prev = 1e300;
      // Each pair's b alone is searched, so the passes only widen its
      // bracket until the fit stops improving.
      for (int32_t pass = 0; pass < 1000; ++pass) {
        double x = b;
        bool bConv = false;
        const double v = in.byteModel == 0
                             ? st.DBrentPairPar(b / 4, b, 4 * b, x, bConv, K, static_cast<int32_t>(p), 1e-11,
                                                in.lMaxIterPair, 1e-8)
                             : st.DBrentPair(b / 4, b, 4 * b, x, bConv, static_cast<int32_t>(p), 1e-11,
                                             in.lMaxIterPair, 1e-8);
        b = x;
        if (!(prev - v > 0.000001))
          break;
        prev = v;
      }
      dDist[p][r] = in.byteModel == 0 ? b * (2 * st.dPiRY - st.dF84B + (K + 1) * st.dF84C)
                                      : 4 * (st.dPiAG * k1 + st.dPiCU * k2 + st.dPiRY) * b;
    }
    if (objProgress)
      objProgress->SetValue(r);
  }
  if (objProgress)
    objProgress->SetValue(0);
  return true;
}

} // namespace mMLComposite
