// Sum-of-pairs scores of existing alignments: one alignment with its
// report, or the alignments of several files in one table.
#include "alignment/AffineFunc.h"

#include "alignment/StepProgress.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

namespace AffineFunc {

namespace {

constexpr std::uint8_t kGap = 45;
constexpr std::uint8_t kStop = 42;

std::int32_t To32(std::int64_t v, const char *sProc) {
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    ErrHandler::Raise(ErrHandler::errOverflow, sProc);
  return static_cast<std::int32_t>(v);
}

// The coding table of the evaluation: every character a gap, '*' itself,
// each letter of the alphabet its position; T and U alike when the
// alphabet holds only one of them.
std::array<std::uint8_t, 91> EvalCodingTable(const std::string &sCode, std::int32_t CodeLen) {
  std::array<std::uint8_t, 91> t;
  t.fill(kGap);
  t[kStop] = kStop;
  for (std::int32_t k = 0; k < CodeLen && k < static_cast<std::int32_t>(sCode.size()); ++k) {
    const auto c = static_cast<unsigned char>(sCode[k]);
    if (c <= 90) t[c] = static_cast<std::uint8_t>(k);
  }
  const bool bHasT = sCode.find('T') != std::string::npos, bHasU = sCode.find('U') != std::string::npos;
  if (bHasU && !bHasT) t['T'] = t['U'];
  if (bHasT && !bHasU) t['U'] = t['T'];
  return t;
}

} // namespace

std::int32_t SumPairScores(const std::vector<ByteArr> &bSeq, const std::vector<std::string> &sSeqName,
                           std::int32_t n, std::int32_t L, std::int32_t GapOpen, std::int32_t GapExtend,
                           const SubMatrix &M, bool bOutReport, bool bOutPairwise, std::string &sOut,
                           std::int32_t lStopScore, bool bIgnoreTrailingGap, Progress *progress) {
  const char *kProc = "SumPairScores";
  std::vector<std::int32_t> first(n, 0), last(n, 0), ungapped(n, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    const ByteArr &s = bSeq[i];
    std::int32_t gaps = 0;
    for (std::int32_t c = 0; c < L; ++c) gaps += s[c] == kGap;
    ungapped[i] = L - gaps;
    if (bIgnoreTrailingGap && L > 0) {
      std::int32_t f = 0;
      while (f < L && s[f] == kGap) ++f;
      first[i] = f == L ? 0 : f;
      std::int32_t l = L - 1;
      while (l >= 0 && s[l] == kGap) --l;
      last[i] = l < 0 ? 0 : l;
    }
  }
  std::int32_t lNameW = 5;
  for (std::int32_t i = 0; i < n; ++i) lNameW = std::max<std::int32_t>(lNameW, sSeqName[i].size());
  const int t = lNameW + 1;
  const std::string sRule(2 * t + 24, '=');
  std::string sReport;
  if (bOutReport) {
    sReport.reserve(static_cast<std::size_t>(n) * (n - 1) / 2 * (2 * t + 26) + 4 * (2 * t + 26));
    sReport += StrUtil::PadStr("OTU1", t, true) + StrUtil::PadStr("OTU2", t, true) + "    L1    L2       Score\r\n";
    sReport += sRule + "\r\n";
  }
  FormatMatrix::Matrix pairMat;
  if (bOutReport && bOutPairwise) pairMat.assign(n, std::vector<double>(n, 0.0));

  std::int64_t total = 0;
  const std::int64_t GO = GapOpen, GE = GapExtend;
  // The bar counts the pairs done: row i brings i of them.
  if (progress) progress->SetRange(0, static_cast<std::int64_t>(n) * (n - 1) / 2);
  for (std::int32_t i = 1; i < n; ++i) {
    if (progress) progress->SetValue(static_cast<std::int64_t>(i) * (i - 1) / 2);
    if (ungapped[i] <= 0) continue;
    for (std::int32_t j = 0; j < i; ++j) {
      if (ungapped[j] <= 0) continue;
      std::int32_t c0 = 0, c1 = L - 1;
      if (bIgnoreTrailingGap) {
        c0 = std::max(first[i], first[j]);
        c1 = std::min(last[i], last[j]);
      }
      const ByteArr &X = bSeq[i], &Y = bSeq[j];
      std::int64_t score = 0;
      std::int32_t c = c0;
      while (c <= c1) {
        const std::uint8_t x = X[c], y = Y[c];
        const bool gx = x == kGap, gy = y == kGap;
        if (gx && gy) {
          ++c;
        } else if (gx || gy) {
          // A gap run in the row that has the gap; columns of two gaps
          // neither break nor lengthen it.
          const ByteArr &R = gx ? X : Y, &O = gx ? Y : X;
          std::int64_t count = 1;
          ++c;
          bool bClosed = false;
          while (c <= c1) {
            if (R[c] != kGap) {
              bClosed = true;
              break;
            }
            if (O[c] != kGap) ++count;
            ++c;
          }
          if (bClosed || !bIgnoreTrailingGap) score -= GO + (count - 1) * GE;
        } else {
          if (x == kStop || y == kStop) score += (x == y) ? lStopScore : -lStopScore;
          else score += M(x, y);
          ++c;
        }
      }
      const std::int32_t s32 = To32(score, kProc);
      if (bOutReport) {
        sReport += StrUtil::PadStr(sSeqName[i], t, true) + StrUtil::PadStr(sSeqName[j], t, true) +
                   StrUtil::FormatNumWidth(ungapped[i], 6, 0) + StrUtil::FormatNumWidth(ungapped[j], 6, 0) +
                   StrUtil::FormatNumWidth(s32, 12, 0) + "\r\n";
        if (bOutPairwise) pairMat[i][j] = s32;
      }
      total += s32;
    }
  }
  if (progress) progress->SetValue(0);
  const std::int32_t lTotal = To32(total, kProc);
  if (bOutReport) {
    sReport += sRule + "\r\n";
    // Short names make the name columns narrower than the label: the label
    // stays whole and pushes the total to the right.
    const std::string sLabel = "Sum of pairwise aln. score";
    const int w = std::max<int>(2 * t + 12, static_cast<int>(sLabel.size()) + 1);
    sReport += StrUtil::PadStr(sLabel, w, true) + StrUtil::FormatNumWidth(lTotal, 12, 0) + "\r\n";
    if (bOutPairwise && n >= 2) sReport = FormatMatrix::FormatDistMatrix(pairMat, n, sSeqName, 2, true) + sReport;
    sOut = std::move(sReport);
  }
  return lTotal;
}

std::int32_t EvalMSA1Set(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                         std::int32_t lNumSeq, std::int32_t lSeqLen, bool bOutReport, std::int32_t GapOpen,
                         std::int32_t GapExtend, const std::string &sCode, std::int32_t CodeLen,
                         const SubMatrix &SubMat, const std::string &sScoreMatName, bool bOutPairwise,
                         std::string &sOut, bool bIgnoreTrailingGap, Progress *progress) {
  const char *kProc = "EvalMSA1Set";
  if (lNumSeq < 0 || sSeq.size() < static_cast<std::size_t>(lNumSeq) ||
      sSeqName.size() < static_cast<std::size_t>(lNumSeq) || lSeqLen < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, kProc);
  if (CodeLen > SubMat.n) ErrHandler::Raise(ErrHandler::errSubscript, kProc, "The alphabet is longer than the matrix.");
  const auto table = EvalCodingTable(sCode, CodeLen);
  std::vector<ByteArr> coded(lNumSeq, ByteArr(lSeqLen));
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &s = sSeq[i];
    if (s.size() < static_cast<std::size_t>(lSeqLen))
      ErrHandler::Raise(ErrHandler::errSubscript, kProc, "Sequence " + sSeqName[i] + " is shorter than the alignment.");
    for (std::int32_t c = 0; c < lSeqLen; ++c) {
      const auto ch = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(s[c])));
      if (ch > 90) ErrHandler::Raise(ErrHandler::errSubscript, kProc, "Character outside the coding table.");
      coded[i][c] = table[ch];
    }
  }
  std::string sReport;
  const std::int32_t total = SumPairScores(coded, sSeqName, lNumSeq, lSeqLen, GapOpen, GapExtend, SubMat, bOutReport,
                                           bOutPairwise, sReport, kStopScore, bIgnoreTrailingGap, progress);
  if (bOutReport) {
    sReport += "\r\n\r\nScoring scheme used\r\n\r\n";
    sReport += "Gap Open:      " + std::to_string(GapOpen) + "\r\n";
    sReport += "Gap Extension: " + std::to_string(GapExtend) + "\r\n\r\n";
    sReport += "Match/Mismatch matrix:\r\n\r\n";
    std::vector<std::string> labels(CodeLen);
    FormatMatrix::Matrix m(CodeLen, std::vector<double>(CodeLen));
    for (std::int32_t r = 0; r < CodeLen; ++r) {
      labels[r] = std::string(1, sCode[r]);
      for (std::int32_t c = 0; c < CodeLen; ++c) m[r][c] = SubMat(r, c);
    }
    sReport += FormatMatrix::FormatCountTable(labels, CodeLen, m) + "\r\n";
    sOut = std::move(sReport);
  }
  return total;
}

bool EvalMSAMult(std::int16_t InSeqFmt, const std::vector<std::string> &sFiles, std::int32_t GapOpen,
                 std::int32_t GapExtend, const std::string &sCode, std::int32_t CodeLen, const SubMatrix &SubMat,
                 const std::string &sScoreMatName, std::string &sOut, Progress &progress, bool bUnknownAsGap) {
  const std::int32_t F = static_cast<std::int32_t>(sFiles.size());
  std::vector<std::int32_t> counts(F, 0), lens(F, 0), totals(F, 0);
  std::string sFailed;
  progress.SetMin(0);
  progress.SetMax(std::max(F - 1, 0));
  for (std::int32_t f = 0; f < F; ++f) {
    std::vector<std::string> seqs, names;
    std::int32_t n = 0, L = 0;
    bool bRead = false;
    StepProgress reading(progress);
    try {
      bRead = SeqUtilDepend::ReadSeqFile(sFiles[f], InSeqFmt, seqs, names, n, L, reading);
    } catch (const OrvakError &e) {
      if (e.Number == ErrHandler::errCancel) throw; // the user stopped the run
      bRead = false;
    }
    if (bRead) {
      if (bUnknownAsGap)
        for (auto &s : seqs) std::replace(s.begin(), s.end(), '?', '-');
      std::string sScratch;
      counts[f] = n;
      lens[f] = L;
      totals[f] = EvalMSA1Set(seqs, names, n, L, false, GapOpen, GapExtend, sCode, CodeLen, SubMat, sScoreMatName,
                              false, sScratch, true);
    } else {
      sFailed += sFiles[f] + "\r\n";
    }
    progress.SetValue(f);
  }
  progress.SetValue(0);
  std::int32_t w = 10;
  for (const auto &s : sFiles) w = std::max<std::int32_t>(w, static_cast<std::int32_t>(s.size()) + 1);
  const std::string sRule(w + 26, '=');
  std::string out = StrUtil::PadStr("File", w, true) + "N_Seq  SeqLen Aln_ScoreSP\r\n" + sRule + "\r\n";
  for (std::int32_t f = 0; f < F; ++f)
    out += StrUtil::PadStr(sFiles[f], w, true) + StrUtil::FormatNumWidth(counts[f], 6, 0) +
           StrUtil::FormatNumWidth(lens[f], 8, 0) + StrUtil::FormatNumWidth(totals[f], 12, 0) + "\r\n";
  out += sRule + "\r\n";
  if (!sFailed.empty()) out += "The following files were not read in correctly:\r\n" + sFailed;
  sOut = std::move(out);
  return true;
}

} // namespace AffineFunc
