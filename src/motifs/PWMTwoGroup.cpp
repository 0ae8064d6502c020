// The two-group weight matrix: positive against negative sequences.
#include "motifs/PWM.h"
#include "motifs/PWMCore.h"

#include "formats/ReadSeq.h"
#include "numeric/StatDescriptive.h"
#include "platform/Ui.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <cmath>

namespace PWM {

using Core::kCRLF;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace {

Matrix CountGroup(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L, std::int32_t K,
                  const Lookup &lookup) {
  Matrix C(static_cast<std::size_t>(K), std::vector<double>(static_cast<std::size_t>(L), 0.0));
  for (std::int32_t s = 0; s < N; ++s)
    for (std::int32_t i = 0; i < L; ++i) {
      const std::int16_t j = lookup[static_cast<unsigned char>(sSeq[s][i])];
      if (j >= 0)
        C[j][i] += 1;
    }
  return C;
}

std::vector<double> Scores(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L, const Matrix &W,
                           const Lookup &lookup) {
  std::vector<double> v(static_cast<std::size_t>(N), 0.0);
  for (std::int32_t s = 0; s < N; ++s)
    for (std::int32_t i = 0; i < L && i < static_cast<std::int32_t>(sSeq[s].size()); ++i) {
      const std::int16_t j = lookup[static_cast<unsigned char>(sSeq[s][i])];
      if (j >= 0)
        v[s] += W[j][i];
    }
  return v;
}

std::string ScoreTable(const std::vector<std::string> &sName, const std::vector<double> &v, std::int32_t w,
                       const char *head) {
  std::string s = PadStr("Seqname", w, true) + PadStr(head, 16, false) + kCRLF;
  for (std::size_t i = 0; i < v.size(); ++i)
    s += PadStr(sName[i], w, true) + FormatNumWidth(v[i], 16, 4) + kCRLF;
  return s;
}

bool TooShort(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L, const char *group) {
  for (std::int32_t s = 0; s < N; ++s)
    if (static_cast<std::int32_t>(sSeq[s].size()) < L) {
      Ui::MsgBox(std::string("Sequence ") + std::to_string(s + 1) + " of the " + group + " group is shorter than " +
                     std::to_string(L) + ", the length of the sequences compared.",
                 Ui::vbInformation);
      return true;
    }
  return false;
}

} // namespace

bool TwoGroupPWM(const std::vector<std::string> &sSeqPos, const std::vector<std::string> &sNamePos,
                 std::int32_t N1, std::int32_t L, const std::vector<std::string> &sSeqNeg,
                 const std::vector<std::string> &sNameNeg, std::int32_t N2, std::string_view sCode, std::string &sOut,
                 double dAlpha, bool bStatsOnly, TwoGroupStats *stats, Matrix *pW) {
  if (N1 < 1 || N2 < 1 || L < 1 || TooShort(sSeqPos, N1, L, "positive") || TooShort(sSeqNeg, N2, L, "negative"))
    return false;
  const std::int32_t K = static_cast<std::int32_t>(sCode.size());
  const Lookup lookup = MakeLookup(sCode);
  const Matrix C1 = CountGroup(sSeqPos, N1, L, K, lookup), C2 = CountGroup(sSeqNeg, N2, L, K, lookup);
  std::vector<double> o(static_cast<std::size_t>(K), 0.0), mtot(static_cast<std::size_t>(K), 0.0);
  for (std::int32_t j = 0; j < K; ++j)
    for (std::int32_t i = 0; i < L; ++i) {
      o[j] += C1[j][i];
      mtot[j] += C2[j][i];
    }
  Matrix W(static_cast<std::size_t>(K), std::vector<double>(static_cast<std::size_t>(L), 0.0));
  const double dRatio = Core::Log2(static_cast<double>(N2) / N1);
  for (std::int32_t j = 0; j < K; ++j) {
    if (o[j] == 0 && mtot[j] == 0)
      continue; // never occurs, never scored
    if (o[j] == 0 || mtot[j] == 0) {
      Ui::MsgBox(std::string("The letter ") + sCode[j] + " occurs only in the " +
                     (o[j] == 0 ? "negative" : "positive") +
                     " group, so its weights would be infinite. The two groups cannot be compared by a weight "
                     "matrix with this alphabet.",
                 Ui::vbInformation);
      return false;
    }
    const double b = dAlpha * o[j] / L, a = dAlpha * mtot[j] / L;
    for (std::int32_t i = 0; i < L; ++i)
      W[j][i] = Core::Log2((C1[j][i] + b) / (C2[j][i] + a)) + dRatio;
  }
  const std::vector<double> SP = Scores(sSeqPos, N1, L, W, lookup), SN = Scores(sSeqNeg, N2, L, W, lookup);
  if (pW)
    *pW = W;
  if (bStatsOnly) {
    if (stats) {
      StatDescriptive::MeanAndSD(SN, N2, stats->dMeanNeg, stats->dSDNeg);
      StatDescriptive::MeanAndSD(SP, N1, stats->dMeanPos, stats->dSDPos);
    }
    return true;
  }
  std::string sExtra;
  if (Ui::MsgBox("Do you wish to use the resulting positive weight matrix to score another set of sequences of the "
                 "same length?",
                 Ui::vbYesNo, "") == Ui::vbYes) {
    const std::string sPath = FileUtil::GetFileNameDlg("Open FASTA file...", "FAS,FASTA,FST,FFN,ffa,fsa,faa", 1, ".", "");
    std::vector<std::string> sSeq, sName;
    std::int32_t M = 0, len = 0;
    std::string why;
    // A cancelled file choice scores nothing: the report is the matrix's.
    if (!sPath.empty()) {
      // Read as File | Open reads FASTA; a refused file is said in the
      // report instead of its scores.
      ReadSeq::FASTAOptions opt;
      opt.bT2U = sCode == kNucCode;
      why = ReadSeq::ReadFASTAFile(sPath, sSeq, sName, M, len, opt);
      const std::int32_t w = std::max<std::int32_t>(8, M > 0 ? StrUtil::MaxStrLen(sName, M) + 1 : 0);
      sExtra = std::string(kCRLF) + kCRLF +
               (why.empty() ? "ScorePOS of sequences in file " + sPath + kCRLF + kCRLF +
                                  ScoreTable(sName, Scores(sSeq, M, L, W, lookup), w, "ScorePOS")
                            : why);
    }
  }
  std::string s = std::string("Two-Group Position weight matrix output:") + kCRLF + kCRLF + "Part I. Frequencies" +
                  kCRLF + std::string(34, '=') + kCRLF + "Code      FreqPOS     FreqNEG" + kCRLF +
                  std::string(34, '-') + kCRLF;
  for (std::int32_t j = 0; j < K; ++j)
    s += PadStr(std::string(1, sCode[j]), 5, true) + FormatNumWidth(o[j], 12, 0) + FormatNumWidth(mtot[j], 12, 0) +
         kCRLF;
  s += std::string(34, '=') + kCRLF + kCRLF + "Part II. Site-specific frequencies and position weight matrix" + kCRLF +
       "(Because some frequencies may be 0, a pseudocount with alpha = " + StrUtil::FormatGeneral(dAlpha) +
       " is added to all frequencies to avoid taking Log2 of 0)" + kCRLF;
  const std::size_t w = static_cast<std::size_t>(12) * static_cast<std::size_t>(L) + 4;
  s += std::string(w, '=') + kCRLF + "Code";
  for (std::int32_t i = 0; i < L; ++i)
    s += FormatNumWidth(i + 1, 12, 0);
  s += kCRLF + std::string(w, '-') + kCRLF;
  auto block = [&](const Matrix &M, int dec) {
    std::string b;
    for (std::int32_t j = 0; j < K; ++j) {
      b += PadStr(std::string(1, sCode[j]), 4, true);
      for (std::int32_t i = 0; i < L; ++i)
        b += FormatNumWidth(M[j][i], 12, dec);
      b += kCRLF;
    }
    return b;
  };
  s += block(C1, 0) + kCRLF + block(C2, 0) + kCRLF + block(W, 4) + std::string(w, '=') + kCRLF;
  const std::int32_t nw = std::max<std::int32_t>(8, StrUtil::MaxStrLen(sNamePos, N1) + 1);
  s += std::string(kCRLF) + kCRLF + ScoreTable(sNamePos, SP, nw, "ScorePOS") + kCRLF + kCRLF;
  s += std::string(kCRLF) + kCRLF + ScoreTable(sNameNeg, SN, nw, "ScoreNEG") + kCRLF + kCRLF;
  s += sExtra;
  sOut = std::move(s);
  return true;
}

} // namespace PWM
