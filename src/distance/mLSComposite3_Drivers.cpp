// The all-pairs and query drivers of the least-squares composite distances.
#include "distance/mLSComposite3.h"

#include "distance/CompositeFit.h"
#include "distance/CompositePairs.h"
#include "distance/mGenDist.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace mLSComposite3 {
namespace {

constexpr const char *kCRLF = "\r\n";

void StorePair(State &st, int64_t k, const CompositePairs::PairTally &p, bool bGTR) {
  if (p.m <= 0)
    return;
  const auto &S = p.S;
  const double m = p.m;
  st.dPropTsAG[k] = S[1][0] / m;
  st.dPropTsCU[k] = S[3][2] / m;
  st.dPropTs[k] = st.dPropTsAG[k] + st.dPropTsCU[k];
  st.dPropTv[k] = (S[2][0] + S[3][0] + S[2][1] + S[3][1]) / m;
  st.dPropSame[k] = 1 - st.dPropTs[k] - st.dPropTv[k];
  if (!bGTR)
    return;
  Mat4 T{};
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      T[a][b] = (p.T[a][b] + p.T[b][a]) / 2;
      st.dPoolF[a][b] += T[a][b];
    }
  for (int b = 0; b < 4; ++b) {
    double nb = 0;
    for (int a = 0; a < 4; ++a)
      nb += T[a][b];
    // A base in neither sequence leaves its column without observations:
    // the pair cannot take part in the GTR fit.
    if (!(nb > 0)) {
      st.bPairFailed[k] = 1;
      return;
    }
    st.dPairPi[k][b] = nb / m;
    for (int a = 0; a < 4; ++a)
      st.dPairObs[k][a][b] = T[a][b] / nb;
  }
}

std::string FrequencyProblem(const std::array<double, 4> &f, uint8_t model) {
  const double R = f[0] + f[1], Y = f[2] + f[3];
  if (R <= 0 || Y <= 0)
    return std::string("No ") + (R <= 0 ? "purine" : "pyrimidine") +
           " occurs at the compared sites, so the least-squares composite distances cannot be computed.";
  if (model != 0 && (f[0] * f[1] == 0 || f[2] * f[3] == 0))
    return "One of the four bases does not occur at the compared sites, so the least-squares composite distances "
           "cannot be computed under this model; choose F84.";
  return "";
}

std::string Report(uint8_t model, const SchemeResult &res, int32_t lMaxIterAll,
                   const std::vector<std::pair<int32_t, int32_t>> &ij) {
  std::string s = res.bCapped ? "Maximum iteration reached: " + std::to_string(lMaxIterAll)
                              : "Composite RSS minimized after " + std::to_string(res.lCycles) + " iterations";
  s += kCRLF;
  if (model == 0) {
    s += "k = " + StrUtil::FormatDecimals(res.dK, 4) + kCRLF;
  } else if (model == 1) {
    s += "k1 = " + StrUtil::FormatDecimals(res.vK[0], 4) + kCRLF;
    s += "k2 = " + StrUtil::FormatDecimals(res.vK[1], 4) + kCRLF;
  } else {
    static const char *kLabel[5] = {" (A<->G)", " (A<->C)", " (A<->T)", " (G<->C)", " (G<->T)"};
    for (int i = 0; i < 5; ++i)
      s += "k" + std::to_string(i) + kLabel[i] + " = " + StrUtil::FormatDecimals(res.vK[i], 5) + kCRLF;
  }
  s += "SS = " + StrUtil::FormatDecimals(res.dSS, 5) + kCRLF;
  const std::vector<std::string> vLabels = CompositeFit::PairLabels(res.vNotFitted, ij);
  if (model < 2) {
    s += CompositeFit::Notes(vLabels, res.bAtBound);
  } else if (!vLabels.empty()) {
    s += HeldPairsNote(vLabels) + kCRLF;
  }
  if (model == 2 && res.bAtBound)
    s += "A GTR rate reached its upper bound (1000000): the pairs show too few C<->T changes to estimate the "
         "rates against them." +
         std::string(kCRLF);
  return s;
}

} // namespace

std::string HeldPairsNote(const std::vector<std::string> &vLabels) {
  std::string s = std::to_string(vLabels.size()) +
                  " pair(s) beyond the saturation of the GTR model, their distances held at 100: ";
  for (std::size_t k = 0; k < vLabels.size(); ++k)
    s += (k ? ", " : "") + vLabels[k];
  return s + ".";
}

bool GetLSCompositeDist(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen, uint8_t ModelID,
                        std::vector<double> &dDist, bool bVector, std::string &sOut, Progress *objProgress,
                        int32_t lMaxIterPair, int32_t lMaxIterAll, double, double, std::vector<double> *vParam,
                        bool bExcludeAmbiN, std::vector<int32_t> *pvNotFitted) {
  if (ModelID > 2)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetLSCompositeDist", "No composite model of this code.");
  const bool bGTR = ModelID == 2;
  const int64_t nPair = static_cast<int64_t>(lNumSeq) * (lNumSeq - 1) / 2;
  State st;
  st.Resize(static_cast<int32_t>(nPair), bGTR);
  CompositePairs::Pool pool;
  std::vector<int32_t> missing;
  std::vector<char> bMissing(static_cast<size_t>(nPair), 0);
  std::vector<std::pair<int32_t, int32_t>> ij(static_cast<size_t>(nPair));
  CompositePairs::ForEachPair(sSeq, lNumSeq, lSeqLen, bExcludeAmbiN, false, objProgress,
                              [&](int64_t k, const CompositePairs::PairTally &p) {
                                ij[k] = {p.i, p.j};
                                StorePair(st, k, p, bGTR);
                                pool.Add(p);
                                if (p.m <= 0) {
                                  missing.push_back(static_cast<int32_t>(k));
                                  bMissing[k] = 1;
                                  // Nothing observed: no part in any sum.
                                  st.dPropSame[k] = 1;
                                  if (bGTR)
                                    st.bPairFailed[k] = 1;
                                }
                              });
  const auto f = pool.Freq();
  const std::string sProblem = FrequencyProblem(f, ModelID);
  if (!sProblem.empty()) {
    sOut = sProblem;
    return false;
  }
  st.SetFrequencies(f[0], f[1], f[2], f[3]);
  if (objProgress && bGTR)
    objProgress->SetRange(0, 10);
  SchemeResult res;
  RunScheme(st, ModelID, lMaxIterPair, lMaxIterAll, false, res);
  std::vector<double> vec = res.dDist;
  // GTR pairs that could not be fitted keep their F84 distance.
  std::string sFailed;
  if (bGTR)
    for (int64_t k = 0; k < nPair; ++k)
      if (st.bPairFailed[k] && !bMissing[k]) {
        const double P = st.dPropTs[k], Q = st.dPropTv[k] > 0 ? st.dPropTv[k] : 0.000001;
        vec[k] = mGenDist::CalcF84DistFromProp(P, Q, st.dPiR, st.dPiY, st.dPiAG, st.dPiCU, st.dPiRY,
                                               st.dPiR * st.dPiR, st.dPiY * st.dPiY, st.dPiRY * st.dPiRY);
        sFailed += (sFailed.empty() ? "" : ", ") + CompositePairs::PairLabel(ij[k].first, ij[k].second);
      }
  if (!missing.empty() &&
      !mGenDist::MissingPairRule(lNumSeq, missing, static_cast<int32_t>(missing.size()), vec))
    return false;
  CompositePairs::Deliver(vec, lNumSeq, bVector, dDist);
  if (pvNotFitted)
    *pvNotFitted = res.vNotFitted;
  if (vParam) {
    if (ModelID == 0)
      vParam->assign(1, res.dK);
    else
      *vParam = res.vK;
    return true;
  }
  sOut = Report(ModelID, res, lMaxIterAll, ij);
  if (!sFailed.empty())
    sOut += "The GTR model could not be fitted to the pair(s) " + sFailed +
            " (a base occurs in neither sequence); their F84 distance is used." + kCRLF;
  if (st.lEigenFailures > 0)
    sOut += std::to_string(st.lEigenFailures) +
            " eigen decomposition(s) of GTR rate matrices failed; the rates or distances concerned were not "
            "changed by them." +
            kCRLF;
  return true;
}

bool GetLSCompositeDistToQuery(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen,
                               uint8_t ModelID, std::vector<double> &dDist, int32_t lMaxIterPair,
                               int32_t lMaxIterAll, double, double, bool bExcludeAmbiN, std::string *psNote) {
  if (lNumSeq >= 1 && dDist.size() < static_cast<size_t>(lNumSeq - 1))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetLSCompositeDistToQuery", "Output array too small");
  std::string sNote;
  auto finish = [&](bool ok) {
    if (psNote)
      *psNote = sNote;
    return ok;
  };
  if (ModelID > 1) {
    sNote = "The least-squares composite distance to a query is computed under F84 and TN93 only.";
    return finish(false);
  }
  State st;
  st.Resize(lNumSeq > 0 ? lNumSeq - 1 : 0, false);
  CompositePairs::Pool pool;
  std::vector<char> bNone(static_cast<size_t>(st.lNumPair), 0);
  std::string sList;
  CompositePairs::ForEachPair(sSeq, lNumSeq, lSeqLen, bExcludeAmbiN, true, nullptr,
                              [&](int64_t k, const CompositePairs::PairTally &p) {
                                StorePair(st, k, p, false);
                                pool.Add(p);
                                if (p.m <= 0) {
                                  bNone[k] = 1;
                                  st.dPropSame[k] = 1;
                                  sList += (sList.empty() ? "" : ", ") + std::to_string(p.i + 1);
                                }
                              });
  sNote = FrequencyProblem(pool.Freq(), ModelID);
  if (!sNote.empty())
    return finish(false);
  const auto f = pool.Freq();
  st.SetFrequencies(f[0], f[1], f[2], f[3]);
  SchemeResult res;
  RunScheme(st, ModelID, lMaxIterPair, lMaxIterAll, true, res);
  for (int32_t i = 0; i < st.lNumPair; ++i)
    dDist[i] = bNone[i] ? mGenDist::kSaturated : res.dDist[i];
  if (!sList.empty())
    sNote = "Sequence(s) " + sList + " share no compared site with the query (sequence " + std::to_string(lNumSeq) +
            "); their distance is set to 9.";
  return finish(true);
}

} // namespace mLSComposite3
