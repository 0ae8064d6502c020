// The all-pairs and query drivers of the composite likelihood distances.
#include "distance/mMLComposite.h"

#include "distance/CompositeFit.h"
#include "distance/CompositePairs.h"
#include "distance/mGenDist.h"
#include "distance/mLSComposite3.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace mMLComposite {
namespace {

constexpr const char *kCRLF = "\r\n";

// Fills the proportions of pair k from its tally.
void StorePair(State &st, int64_t k, const CompositePairs::PairTally &p) {
  if (p.m <= 0) {
    st.iNoOverlap[k] = -1;
    return;
  }
  st.SetProportions(k, p.S, p.m);
}

// Why the pooled frequencies leave the model undefined; empty when they
// do not.
std::string FrequencyProblem(const std::array<double, 4> &f, uint8_t model) {
  const double R = f[0] + f[1], Y = f[2] + f[3];
  if (R <= 0 || Y <= 0)
    return std::string("No ") + (R <= 0 ? "purine" : "pyrimidine") +
           " occurs at the compared sites, so the composite distances cannot be computed.";
  if (model == 1 && (f[0] * f[1] == 0 || f[2] * f[3] == 0))
    return "One of the four bases does not occur at the compared sites, so the composite TN93 distances cannot be "
           "computed; choose F84.";
  return "";
}

constexpr const char *kNoGTR =
    "The composite likelihood distance is not available under GTR; choose the GTR or the LSCompositeGTR distance.";

std::string Report(uint8_t model, const SchemeResult &res, int32_t lMaxIter, const State &st,
                   const std::vector<std::pair<int32_t, int32_t>> &ij) {
  std::string s = res.bCapped ? "Maximum iteration reached: " + std::to_string(lMaxIter)
                              : "Composite lnL maximized after " + std::to_string(res.lCycles) + " iterations";
  s += kCRLF;
  if (model == 0) {
    s += "k_F84 = " + StrUtil::FormatDecimals(res.dK, 4) + " (k_F84 is not alpha/beta)" + kCRLF;
    s += "TTR_F84 = " + StrUtil::FormatDecimals(TTRF84(st, res.dK), 4) +
         " (expected transitions/transversion after correcting for multiple hits)" + kCRLF;
  } else {
    s += "k1 = " + StrUtil::FormatDecimals(res.vK[0], 4) + kCRLF;
    s += "k2 = " + StrUtil::FormatDecimals(res.vK[1], 4) + kCRLF;
  }
  s += "lnL = " + StrUtil::FormatDecimals(-res.dTotal, 5) + kCRLF;
  s += CompositeFit::Notes(CompositeFit::PairLabels(res.vNotFitted, ij), res.bAtBound);
  return s;
}

} // namespace

bool GetMLCompositeDist(const std::vector<std::string> &SeqByteArray, int32_t lNumSeq, int32_t lSeqLen,
                        uint8_t byteModel, std::vector<double> &dDist, bool bPacked, std::string &sOut,
                        Progress *objProgress, int32_t lMaxIterPair, int32_t lMaxIter, std::vector<double> *vParam,
                        int32_t &lNumNoOverlap, bool bExcludeQMark, std::vector<int32_t> *pvNotFitted) {
  if (byteModel > 2)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetMLCompositeDist", "No composite model of this code.");
  const int64_t nPair = static_cast<int64_t>(lNumSeq) * (lNumSeq - 1) / 2;
  State st;
  st.Resize(static_cast<int32_t>(nPair));
  CompositePairs::Pool pool;
  MatB::DblMatrix F(4, std::vector<double>(4, 0.0));
  std::vector<int32_t> missing;
  std::vector<std::pair<int32_t, int32_t>> ij(static_cast<size_t>(nPair));
  std::string sList;
  CompositePairs::ForEachPair(SeqByteArray, lNumSeq, lSeqLen, bExcludeQMark, false, objProgress,
                              [&](int64_t k, const CompositePairs::PairTally &p) {
                                ij[k] = {p.i, p.j};
                                StorePair(st, k, p);
                                pool.Add(p);
                                if (p.m <= 0) {
                                  missing.push_back(static_cast<int32_t>(k));
                                  sList += CompositePairs::PairLabel(p.i, p.j) + kCRLF;
                                } else if (byteModel == 2) {
                                  for (int a = 0; a < 4; ++a)
                                    for (int b = 0; b < 4; ++b)
                                      F[a][b] += (p.T[a][b] + p.T[b][a]) / 2;
                                }
                              });
  lNumNoOverlap += static_cast<int32_t>(missing.size());
  const auto f = pool.Freq();
  if (byteModel == 2) {
    // No composite likelihood estimate exists here under GTR: say so rather
    // than hand back zeros as distances.
    if (vParam) {
      vParam->assign(6, 0.0);
      mLSComposite3::GTRStartRatesFromPool(F, f[1], f[2], f[3], *vParam);
    }
    sOut = kNoGTR;
    return false;
  }
  const std::string sProblem = FrequencyProblem(f, byteModel);
  if (!sProblem.empty()) {
    sOut = sProblem;
    return false;
  }
  st.SetFrequencies(f[0], f[1], f[2], f[3]);
  st.bExcludeNoOverlap = !missing.empty();
  SchemeResult res;
  RunScheme(st, byteModel, lMaxIterPair, lMaxIter, false, res);
  std::vector<double> vec = res.dDist;
  if (!missing.empty() &&
      !mGenDist::MissingPairRule(lNumSeq, missing, static_cast<int32_t>(missing.size()), vec))
    return false;
  CompositePairs::Deliver(vec, lNumSeq, bPacked, dDist);
  if (pvNotFitted)
    *pvNotFitted = res.vNotFitted;
  if (vParam) {
    if (byteModel == 0)
      vParam->assign(1, TTRF84(st, res.dK));
    else
      *vParam = res.vK;
    return true;
  }
  sOut = Report(byteModel, res, lMaxIter, st, ij);
  if (!missing.empty())
    sOut += std::string(kCRLF) + "The following " + std::to_string(missing.size()) +
            " seq. pairs share little homology" + kCRLF + kCRLF + sList;
  return true;
}

bool GetMLCompositeDistToQuery(const std::vector<std::string> &SeqByteArray, int32_t lNumSeq, int32_t lSeqLen,
                               uint8_t byteModel, std::vector<double> &dDist, bool &bConverged,
                               int32_t lMaxIterPair, int32_t lMaxIter, std::vector<double> *vParam,
                               bool bExcludeQMark, std::string *psNote) {
  if (lNumSeq >= 1 && dDist.size() < static_cast<size_t>(lNumSeq - 1))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetMLCompositeDistToQuery", "Output array too small");
  std::string sNote;
  auto finish = [&](bool ok) {
    if (psNote)
      *psNote = sNote;
    return ok;
  };
  if (byteModel != 0 && byteModel != 1) {
    sNote = kNoGTR;
    return finish(false);
  }
  State st;
  st.Resize(lNumSeq > 0 ? lNumSeq - 1 : 0);
  CompositePairs::Pool pool;
  std::string sList;
  CompositePairs::ForEachPair(SeqByteArray, lNumSeq, lSeqLen, bExcludeQMark, true, nullptr,
                              [&](int64_t k, const CompositePairs::PairTally &p) {
                                StorePair(st, k, p);
                                pool.Add(p);
                                if (p.m <= 0)
                                  sList += (sList.empty() ? "" : ", ") + std::to_string(p.i + 1);
                              });
  sNote = FrequencyProblem(pool.Freq(), byteModel);
  if (!sNote.empty())
    return finish(false);
  const auto f = pool.Freq();
  st.SetFrequencies(f[0], f[1], f[2], f[3]);
  st.bExcludeNoOverlap = false;
  SchemeResult res;
  RunScheme(st, byteModel, lMaxIterPair, lMaxIter, true, res);
  bConverged = res.bConverged;
  for (int32_t i = 0; i + 1 < lNumSeq; ++i)
    dDist[i] = st.iNoOverlap[i] != 0 ? mGenDist::kSaturated : res.dDist[i];
  if (!sList.empty())
    sNote = "Sequence(s) " + sList + " share no compared site with the query (sequence " + std::to_string(lNumSeq) +
            "); their distance is set to 9.";
  if (vParam) {
    if (byteModel == 0)
      vParam->assign(1, TTRF84(st, res.dK));
    else
      *vParam = res.vK;
  }
  return finish(true);
}

} // namespace mMLComposite
