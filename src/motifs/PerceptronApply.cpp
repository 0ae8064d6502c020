// Apply: the cut-off from the training scores, the scan of one or both
// strands of every target and the identification report.
#include "motifs/Perceptron.h"

#include "numeric/StatDescriptive.h"
#include "numeric/StatDistr.h"
#include "util/KeSortRank.h"

#include <algorithm>
#include <cmath>

namespace mPerceptron {

namespace {

constexpr const char *kCRLF = "\r\n";

// m -/+ t * s / sqrt(n) over the scores; one score alone is its own limit.
double Limit(const std::vector<std::int32_t> &score, double (*tCrit)(int32_t), double sign) {
  const auto n = static_cast<std::int32_t>(score.size());
  if (n == 0) return 0;
  std::vector<double> x(score.begin(), score.end());
  if (n < 2) return x[0];
  double m = 0, s = 0;
  StatDescriptive::MeanAndSD(x, n, m, s);
  return m + sign * tCrit(n - 1) * s / std::sqrt(static_cast<double>(n));
}

// The lines of one strand, joined by CR LF.
// bEmptyWhenNone: a target without hits gives an empty line.
std::string ScanStrand(const PerceptronState &st, bool bComplement, std::int32_t lCut, bool bSort,
                       const std::string &sDate, Progress *pb, bool bEmptyWhenNone = false) {
  const auto &t = st.target;
  const auto &m = st.model;
  std::string out;
  for (std::int32_t i = 0; i < t.lNumTarget; ++i) {
    const std::vector<std::uint8_t> code = bComplement ? ReverseComplement(t.vCodeTarget[i]) : t.vCodeTarget[i];
    std::vector<std::int32_t> start, score;
    ScanSeq(code, st.data.lNumLetter, m.dWeight, m.lNumSite, st.param.lSiteDependOrder, lCut, start, score, pb);
    const std::int32_t L = st.data.lSeqLen, len = t.lTargetLen[i];
    if (bComplement && !bSort) {
      // Input-strand order: the last window of the complement lies first.
      std::reverse(start.begin(), start.end());
      std::reverse(score.begin(), score.end());
    }
    if (bSort && start.size() > 1)
      KeSortRank::QSortDescWith1(score, start, 0, static_cast<std::int32_t>(start.size()) - 1);
    std::vector<std::int32_t> shown = start;
    if (bComplement)
      for (auto &p : shown)
        p = len - p - L;
    const std::string line = (bEmptyWhenNone && start.empty())
                           ? std::string()
                           : ScanReport(code, t.sTargetName[i], len, start, score, L, st.data.sAlphabet, sDate,
                                        bComplement ? &shown : nullptr);
    if (i > 0) out += kCRLF;
    out += line;
  }
  return out;
}

} // namespace

double CutoffScore(const PerceptronModel &m, int CriticalOpt, double dOwnCutoff) {
  switch (CriticalOpt) {
  case 1: return Limit(m.lScorePos, StatDistr::TCritApprox01, -1);
  case 2: return Limit(m.lScorePos, StatDistr::TCritApprox05, -1);
  case 3: {
    if (m.lScorePos.empty()) return 0;
    std::vector<double> x(m.lScorePos.begin(), m.lScorePos.end());
    return StatDescriptive::SimpleMean(x, static_cast<std::int32_t>(x.size()));
  }
  case 4: return Limit(m.lScoreNeg, StatDistr::TCritApprox001, +1);
  case 5: return dOwnCutoff;
  default: return 0;
  }
}

std::string IdentifyReport(PerceptronState &st, const ApplyOptions &opt, const std::string &sDate, Progress *pb) {
  if (!st.data.bIsNuc) {
    st.sFeatureIDReport = ScanStrand(st, false, 0, false, sDate, pb);
    return st.sFeatureIDReport;
  }
  st.model.dCutoff = CutoffScore(st.model, opt.CriticalOpt, opt.dOwnCutoff);
  const std::int32_t lCut = ClampToInt32(std::nearbyint(st.model.dCutoff));
  const std::string note = "Note: on the complementary strand a motif reads 5' to 3' on that strand, and its start "
                           "is the position of its window on the input strand.";
  std::string r;
  if (opt.Strand == 1) {
    r = ScanStrand(st, false, lCut, opt.bSortByScore, sDate, pb);
  } else if (opt.Strand == 2) {
    r = std::string("Results from scanning the complementary sequences") + kCRLF + kCRLF +
        ScanStrand(st, true, lCut, opt.bSortByScore, sDate, pb, true) + kCRLF + kCRLF + note;
  } else {
    r = std::string("Output from input strand:") + kCRLF + kCRLF + ScanStrand(st, false, lCut, opt.bSortByScore, sDate, pb) +
        kCRLF + "Output from complementary strand:" + kCRLF + kCRLF +
        ScanStrand(st, true, lCut, opt.bSortByScore, sDate, pb) + kCRLF + kCRLF + note;
  }
  st.sFeatureIDReport = r;
  return r;
}

} // namespace mPerceptron
