// The training report and the report of one scanned target.
#include "motifs/Perceptron.h"

#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace mPerceptron {

namespace {
constexpr const char *kCRLF = "\r\n";
}

std::string TrainingReport(const PerceptronTrainData &d, const PerceptronTrainParam &p, const PerceptronModel &m) {
  const std::int32_t L = d.lSeqLen, s = p.lSiteDependOrder;
  std::int32_t N = 0;
  for (const auto &v : {d.sNamePos, d.sNameNeg})
    for (const auto &x : v)
      N = std::max(N, static_cast<std::int32_t>(x.size()));
  N += 1;
  const std::int32_t R = N + (L + 1) + 12;
  const std::string eq(static_cast<std::size_t>(R), '='), da(static_cast<std::size_t>(R), '-');
  std::string o;
  o.reserve(static_cast<std::size_t>(R) * (d.lNumPos + d.lNumNeg + 10) +
            static_cast<std::size_t>(m.lNumSite) * m.lNumFeature * 30 + 3000);
  o += std::string("Perceptron output:") + kCRLF + kCRLF;
  if (m.lNumIteration <= p.lMaxIteration)
    o += "Convergence after " + std::to_string(m.lNumIteration) + " iterations." + kCRLF;
  else
    o += std::string("Maximum iteration reached. The perceptron failed to converge.") + kCRLF;
  if (s > 0)
    o += "Each site is made of (X1,X" + std::to_string(s + 1) + "), ..., Xi,Xi+" + std::to_string(s) + ")" + kCRLF;
  auto group = [&](const char *title, const std::vector<std::string> &seq, const std::vector<std::string> &name,
                   const std::vector<std::int32_t> &score) {
    o += std::string(title) + kCRLF + eq + kCRLF;
    // Both groups hold sequences of length L: one column width for both.
    o += StrUtil::PadStr("SeqName", N, true) + StrUtil::PadStr("Sequence", L + 1, true) +
         StrUtil::PadStr("Score", 10, false) + kCRLF + da + kCRLF;
    for (std::size_t i = 0; i < seq.size(); ++i)
      o += StrUtil::PadStr(name[i], N, true) + seq[i] + StrUtil::FormatIntWidth(score[i], 10) + kCRLF;
    o += eq + kCRLF + kCRLF;
  };
  group("I. Sequence scores of the positive group:", d.sSeqPos, d.sNamePos, m.lScorePos);
  group("II. Sequence scores of the negative group:", d.sSeqNeg, d.sNameNeg, m.lScoreNeg);
  o += std::string("III. Final scoring matrix:") + kCRLF;
  if (s > 0) o += std::string("(Number of dinucleotide sites is SeqLen - Step Length)") + kCRLF;
  o += FormatMatrix::FormatRectCountTable(m.sFeature, m.sSite, m.lNumFeature, m.lNumSite, m.dWeight, 3);
  o += std::string(kCRLF) + kCRLF;
  return o;
}

std::string ScanReport(const std::vector<std::uint8_t> &target, const std::string &sName, std::int32_t lTargetLen,
                       const std::vector<std::int32_t> &lStart, const std::vector<std::int32_t> &lScore,
                       std::int32_t M, const std::string &sAlphabet, const std::string &sDate,
                       const std::vector<std::int32_t> *pShownStart) {
  if (lStart.empty())
    return "No motif identified by Perceptron for sequence " + sName + " (" + sDate + ")" + kCRLF;
  const auto W = std::max<std::int32_t>(6, static_cast<std::int32_t>(std::to_string(lTargetLen).size()) + 1);
  const std::string eq(static_cast<std::size_t>(M + W + 12), '='), da(static_cast<std::size_t>(M + W + 12), '-');
  std::string o;
  o.reserve(static_cast<std::size_t>(M + W + 12) * (lStart.size() + 4) + 1000);
  o += "Motifs identified by Perceptron for sequence " + sName + " (" + sDate + ")" + kCRLF + eq + kCRLF;
  o += StrUtil::PadStr("Motif", M, true) + StrUtil::PadStr("Start", W, false) + StrUtil::PadStr("Score", 8, false) +
       kCRLF + da + kCRLF;
  for (std::size_t k = 0; k < lStart.size(); ++k) {
    std::string motif;
    for (std::int32_t i = 0; i < M; ++i) {
      const auto c = target[static_cast<std::size_t>(lStart[k] + i)];
      motif += c < sAlphabet.size() ? sAlphabet[c] : '?';
    }
    const std::int32_t shown = pShownStart ? (*pShownStart)[k] : lStart[k];
    o += motif + StrUtil::FormatIntWidth(shown + 1, W) + StrUtil::FormatIntWidth(lScore[k], 8) + kCRLF;
  }
  o += eq + kCRLF;
  return o;
}

} // namespace mPerceptron
