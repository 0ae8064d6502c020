// The comparison of two sets of sequences (menu "One set against another").
#include "composition/NucCompCommon.h"
#include "composition/mNucSubstReports.h"
#include "composition/mNucSubstTables.h"
#include "distance/NucDiff.h"
#include "distance/mGenDist.h"
#include "distance/mMLComposite.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace mNucDiff {

using NucComp::kCrLf;

namespace {

int32_t LongestName(const std::vector<std::string> &sName, const std::vector<int32_t> &set) {
  size_t m = 0;
  for (int32_t i : set) m = std::max(m, sName.at(static_cast<size_t>(i)).size());
  return static_cast<int32_t>(m);
}

} // namespace

std::string ReportTwoSetDistances(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                  int32_t lNumSeq, int32_t lSeqLen, bool bIsDNA, const std::vector<int32_t> &setA,
                                  const std::vector<int32_t> &setB, int32_t method, const std::string &sCurFile,
                                  Progress &progress) {
  for (const auto *set : {&setA, &setB})
    for (int32_t i : *set)
      if (i < 0 || i >= lNumSeq) ErrHandler::Raise(ErrHandler::errSubscript, "ReportTwoSetDistances");
  const auto nA = static_cast<int32_t>(setA.size()), nB = static_cast<int32_t>(setB.size());
  const int W = std::max(20, LongestName(sName, setA)) + std::max(20, LongestName(sName, setB)) + 6;
  const int L = W + 32;
  const bool bTN93 = method == kTwoSetTN93;

  std::string sum;
  sum += std::string("Output from pairwise comparisons for sequences in file:") + kCrLf + sCurFile + kCrLf + kCrLf;
  sum += std::string("Genetic Distance: ") +
         (bTN93 ? "Independently estimated and simultaneously estimated TN93 distance."
                : "Independently estimated and simultaneously estimated F84 distance.") +
         kCrLf;
  sum += std::string("Sequence comparison between two sets of sequences:") + kCrLf + kCrLf + "First set:" + kCrLf;
  for (int32_t i : setA) sum += sName[static_cast<size_t>(i)] + kCrLf;
  sum += std::string(kCrLf) + "Second set:" + kCrLf;
  for (int32_t i : setB) sum += sName[static_cast<size_t>(i)] + kCrLf;
  sum += kCrLf;
  sum += NucComp::Rule('=', L);
  sum += StrUtil::PadStr("Sequence Pair", W, true) + "    SeqLen    DistSE    DistIE" + kCrLf;
  sum += NucComp::Rule('-', L);

  const int lineW = 4 + 4 * 12 + 6 * 9;
  std::string det;
  det += std::string("Detailed substitution data.") + kCrLf;
  det += NucComp::Rule('=', lineW);
  det += ClassHeading(9, bIsDNA);
  det += NucComp::Rule('-', lineW);

  std::string sCodes;
  NucDiff::AmbigTableT ambig{};
  NucDiff::GetAmbigTable(NucComp::PooledFreq(sSeq, {}, lSeqLen, true), sCodes, ambig);

  std::vector<std::string> composite(static_cast<size_t>(nB) + 1);
  for (int32_t k = 0; k < nB; ++k) composite[static_cast<size_t>(k)] = sSeq[static_cast<size_t>(setB[k])];

  NucDiff::Table4 poolT{}, poolS{};
  std::string sNotes;
  progress.SetRange(0, static_cast<int64_t>(nA) * nB);
  int64_t done = 0;
  for (int32_t ia = 0; ia < nA; ++ia) {
    const int32_t a = setA[ia];
    composite[static_cast<size_t>(nB)] = sSeq[static_cast<size_t>(a)];
    std::vector<double> dSim(static_cast<size_t>(std::max(nB, 1)), 0.0);
    bool bConv = true;
    std::string sNote;
    const bool bSim = nB > 0 && mMLComposite::GetMLCompositeDistToQuery(composite, nB + 1, lSeqLen, bTN93 ? 1 : 0,
                                                                         dSim, bConv, 100, 100, nullptr, true, &sNote);
    if (!sNote.empty()) sNotes += sName[static_cast<size_t>(a)] + ": " + sNote + kCrLf;
    for (int32_t ib = 0; ib < nB; ++ib) {
      const int32_t b = setB[ib];
      const std::string label = sName[static_cast<size_t>(a)] + " vs. " + sName[static_cast<size_t>(b)];
      sum += StrUtil::PadStr(label, W, true);
      det += label + kCrLf;
      NucDiff::Table4 T{}, S{};
      int32_t lShared = lSeqLen;
      NucDiff::GetPairTable(sSeq[static_cast<size_t>(a)], sSeq[static_cast<size_t>(b)], S, T, lShared, sCodes, ambig,
                            true);
      double k = 0;
      const double dInd = lShared == 0 ? 0.0
                          : bTN93      ? mGenDist::CalcTN93Dist(S, T, lShared, 0.0, k)
                                       : mGenDist::CalcF84Dist(S, T, lShared, 0.0, k);
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          poolT[i][j] += T[i][j];
          poolS[i][j] += S[i][j];
        }
      sum += StrUtil::FormatNumWidth(lShared, 10, 0);
      sum += NucComp::NumOrNA(dSim[static_cast<size_t>(ib)], 10, 6, bSim && lShared > 0);
      sum += NucComp::NumOrNA(dInd, 10, 6, lShared > 0);
      sum += kCrLf;
      det += FormatObsExpLines(T, S, 9);
      if (lShared == 0) det += std::string("(No shared sites between these two sequences)") + kCrLf + kCrLf;
      progress.SetValue(done++);
    }
  }
  progress.SetValue(0);
  sum += NucComp::Rule('=', L);
  if (!sNotes.empty()) sum += sNotes;
  sum += kCrLf;

  det += std::string("Pooled over all comparisons:") + kCrLf + kCrLf;
  det += ClassHeading(9, bIsDNA);
  det += NucComp::Rule('=', lineW);
  det += FormatObsExpLines(poolT, poolS, 9);
  return sum + det;
}

} // namespace mNucDiff
