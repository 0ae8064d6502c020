#include "protein/AASubPattern.h"

#include "util/CancelProgress.h"
#include "protein/AAReportUtil.h"
#include "distance/CAADis.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/AASeqUtil.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod_Translate.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <array>
#include <cmath>

using AAReportUtil::kCrLf;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace AASubPattern {

namespace {

using Table20 = std::array<std::array<std::int64_t, 20>, 20>;
using Dis20 = std::array<std::array<double, 20>, 20>;

enum class Kind { All, NonRedundant, Chosen };

std::string Name(std::size_t i) { return std::string(AASeqUtil::kAA3Names[i]); }
std::string Line(char c) { return std::string(49, c) + kCrLf; }

// Residue pairs of one sequence pair: cell (i, j) for residue i in the
// first and j in the second sequence, over their common length.
Table20 CountPairs(const std::string &a, const std::string &b) {
  static const AAReportUtil::AALookup idx = AAReportUtil::MakeAALookup(20, 21);
  Table20 t{};
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    const auto i = idx[static_cast<unsigned char>(a[k])], j = idx[static_cast<unsigned char>(b[k])];
    if (i < 20 && j < 20) ++t[i][j];
  }
  return t;
}

struct Work {
  Dis20 G{}, M{}, N{};
  Table20 pooled{};
  std::string sDetail;
  std::vector<std::int64_t> Obs;
  std::vector<double> Prod, Mv, Exp, ISP;
};

bool BuildDistances(Work &w) {
  CAADis dis;
  if (!dis.InitializeAllCompDistMat()) return false;
  for (std::int16_t i = 1; i < 20; ++i)
    for (std::int16_t j = 0; j < i; ++j) dis.GetDistAllInd(i, j, w.G[i][j], w.M[i][j], w.N[i][j]);
  return true;
}

void AddPair(Work &w, const SeqData &tSeq, std::size_t s1, std::size_t s2, bool bDetail) {
  const Table20 p = CountPairs(tSeq.sSeq.at(s1), tSeq.sSeq.at(s2));
  for (std::size_t i = 0; i < 20; ++i) {
    w.pooled[i][i] += p[i][i];
    for (std::size_t j = 0; j < i; ++j) w.pooled[i][j] += p[i][j] + p[j][i];
  }
  if (!bDetail) return;
  std::string &s = w.sDetail;
  s += tSeq.sSeqName.at(s1) + ".." + tSeq.sSeqName.at(s2) + kCrLf + kCrLf;
  for (std::size_t i = 1; i < 20; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const auto c = p[i][j] + p[j][i];
      if (c > 0)
        s += Name(i) + " - " + Name(j) + FormatNumWidth(static_cast<double>(c), 10, 0) +
             FormatNumWidth(w.G[i][j], 10, 3) + FormatNumWidth(w.M[i][j], 10, 3) + FormatNumWidth(w.N[i][j], 10, 3) +
             kCrLf;
    }
  s += kCrLf;
}

// Obs, Prod, Exp and ISP of the 190 pairs of different amino acids.
void Summarise(Work &w) {
  double sumProd = 0, sumObs = 0;
  for (std::size_t i = 1; i < 20; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      w.Obs.push_back(w.pooled[i][j]);
      w.Prod.push_back(static_cast<double>(w.pooled[i][i]) * static_cast<double>(w.pooled[j][j]));
      w.Mv.push_back(w.M[i][j]);
      sumProd += w.Prod.back();
      sumObs += static_cast<double>(w.Obs.back());
    }
  for (std::size_t k = 0; k < w.Obs.size(); ++k) {
    // Fewer than two amino acids with conserved sites leave no expectation.
    const double e = sumProd > 0 ? sumObs * w.Prod[k] / sumProd : 0.0;
    const double diff = static_cast<double>(w.Obs[k]) - e;
    w.Exp.push_back(e);
    w.ISP.push_back(e > 0 ? (diff > 0 ? 1.0 : diff < 0 ? -1.0 : 0.0) * std::sqrt(diff * diff / e / w.Prod[k]) : 0.0);
  }
}

std::string PairSetText(Kind kind, std::size_t nPairs) {
  switch (kind) {
  case Kind::All: return "all pairwise comparisons.";
  case Kind::NonRedundant: return "non-redundant sequence pairs, i.e., Seq1..Seq2, Seq3..Seq4, etc.";
  default: return std::to_string(nPairs) + " sequence pairs.";
  }
}

std::string Report(const Work &w, Kind kind, std::size_t nPairs, bool bMatOut, bool bDetail) {
  const std::string sSet = PairSetText(kind, nPairs);
  std::string s = StrUtil::WrapText("Table 1. Empirical amino acid substitution pattern from ORVAK (Vek 2013), "
                                    "based on " + sSet +
                                        " Amino acid dissimilarity indices are Grantham's distance (Grantham 1974), "
                                        "Miyata's distance (Miyata et al. 1979) and neighbor-based distance "
                                        "(from the neighbour profiles of amino acids in proteins).",
                                    80) +
                  kCrLf;
  s += Line('=') + "AA1 - AA2         N         G         M         N" + kCrLf + Line('-');
  std::size_t k = 0;
  for (std::size_t i = 1; i < 20; ++i)
    for (std::size_t j = 0; j < i; ++j, ++k)
      if (w.Obs[k] > 0)
        s += Name(i) + " - " + Name(j) + FormatNumWidth(static_cast<double>(w.Obs[k]), 10, 0) +
             FormatNumWidth(w.G[i][j], 10, 0) + FormatNumWidth(w.M[i][j], 10, 3) + FormatNumWidth(w.N[i][j], 10, 1) +
             kCrLf;
  s += Line('=') + "G - Grantham's distance" + kCrLf + "M - Miyata's distance" + kCrLf +
       "N - neighbor-based distance" + kCrLf + kCrLf;
  s += std::string("Grantham, R. 1974. Amino acid difference formula to help explain protein evolution. Science "
                   "185:862-864.") +
       kCrLf + kCrLf;
  s += std::string("Miyata, T., S. Miyazawa, and T. Yasunaga. 1979. Two types of amino acid substitutions in protein "
                   "evolution. Journal of Molecular Evolution 12:219-236.") +
       kCrLf + kCrLf;
  s += mORVAK::sCitation + kCrLf + kCrLf;
  s += std::string("Neighbor-based distance: the dissimilarity of two amino acids derived from the frequencies of the "
                   "amino acids next to them in proteins.") +
       kCrLf + kCrLf;
  s += StrUtil::WrapText("Table 2. Index of substitution propensity of observed amino acid substitutions, based on " +
                             sSet,
                         80) +
       kCrLf;
  s += Line('=') + "AA1 - AA2       Obs       Exp         M       ISP" + kCrLf + Line('-');
  k = 0;
  for (std::size_t i = 1; i < 20; ++i)
    for (std::size_t j = 0; j < i; ++j, ++k)
      s += Name(i) + " - " + Name(j) + FormatNumWidth(static_cast<double>(w.Obs[k]), 10, 0) +
           FormatNumWidth(w.Exp[k], 10, 2) + FormatNumWidth(w.Mv[k], 10, 3) + FormatNumWidth(w.ISP[k], 10, 5) + kCrLf;
  s += Line('=') + "Obs - Observed number of substitutions" + kCrLf + "Exp - Expected number of substitutions" +
       kCrLf +
       "ISP - Index of substitution propensity, equal to Sign(DiffSub) * Sqrt((DiffSub * DiffSub / ExpSub(I)) / "
       "SumFreq(I))" +
       kCrLf + kCrLf + kCrLf;
  if (bMatOut) {
    s += std::string("Matrix output") + kCrLf + kCrLf + "    ";
    for (std::size_t j = 0; j < 20; ++j) s += PadStr(Name(j), 12, false);
    s += kCrLf;
    for (std::size_t j = 0; j < 20; ++j) {
      s += Name(j) + " ";
      for (std::size_t c = 0; c <= j; ++c) s += FormatNumWidth(static_cast<double>(w.pooled[j][c]), 12, 0);
      s += kCrLf;
    }
  } else {
    s += kCrLf;
  }
  s += std::string(kCrLf) + kCrLf;
  if (bDetail) s += std::string("Detailed output for each sequence pair") + kCrLf + kCrLf + w.sDetail + kCrLf + kCrLf + kCrLf;
  return s;
}

void Draw(const Work &w) {
  GraphPort::Graph2To3(w.Mv, w.ISP, static_cast<std::int32_t>(w.Mv.size()), "Miyata's D",
                       "Index of substitution propensity", 9, false, true, {});
}

const char *kInitError = "The amino acid dissimilarity tables could not be built.";

} // namespace

std::string GetAASubPattern(const SeqData &tSeq, bool bNonRedundant, Progress &progress) {
  Work w;
  if (!BuildDistances(w)) return kInitError;
  const std::int64_t n = std::min<std::int64_t>(tSeq.lNumSeq, static_cast<std::int64_t>(tSeq.sSeq.size()));
  progress.SetMin(0);
  progress.SetMax(bNonRedundant ? n / 2 : n * (n - 1) / 2);
  std::int64_t done = 0;
  if (bNonRedundant) {
    for (std::int64_t i = 0; i + 1 < n; i += 2) {
      AddPair(w, tSeq, static_cast<std::size_t>(i), static_cast<std::size_t>(i + 1), false);
      progress.SetValue(++done);
    }
  } else {
    for (std::int64_t i = 1; i < n; ++i)
      for (std::int64_t j = 0; j < i; ++j) {
        AddPair(w, tSeq, static_cast<std::size_t>(i), static_cast<std::size_t>(j), false);
        progress.SetValue(++done);
      }
  }
  progress.SetValue(0);
  Summarise(w);
  Draw(w);
  return Report(w, bNonRedundant ? Kind::NonRedundant : Kind::All, 0, true, false);
}

std::string GetAASubPatternPairs(const SeqData &tSeq, const std::vector<std::int32_t> &lSeq1Ind,
                                 const std::vector<std::int32_t> &lSeq2Ind, bool bPooledOnly, bool bMatOut) {
  Work w;
  if (!BuildDistances(w)) return kInitError;
  const std::size_t nPair = std::min(lSeq1Ind.size(), lSeq2Ind.size());
  for (std::size_t k = 0; k < nPair; ++k)
    AddPair(w, tSeq, static_cast<std::size_t>(lSeq1Ind[k]), static_cast<std::size_t>(lSeq2Ind[k]), !bPooledOnly);
  Summarise(w);
  Draw(w);
  return Report(w, Kind::Chosen, nPair, bMatOut, !bPooledOnly);
}

bool KeepsReaderPairs(const std::string &sCurFile) {
  std::string sExt = StrUtil::GetTextAfterLast(sCurFile, ".");
  for (char &c : sExt)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return sExt == "RST" || sExt == "MP";
}

bool ParsePairLabel(const std::string &sLabel, std::int32_t &i1, std::int32_t &i2) {
  const auto a = mAACod::LeadingNumber(StrUtil::GetTextBefore(sLabel, "."));
  const auto b = mAACod::LeadingNumber(StrUtil::GetTextAfterLast(sLabel, "."));
  if (a < 1 || b < 1) return false;
  i1 = a - 1;
  i2 = b - 1;
  return true;
}

void AnaAADiff(const SeqData &tSeq, ShellPort &shell, const std::vector<std::string> &sLabels,
               const GetPairChoiceFn &getPairs) {
  if (!tSeq.bAligned) {
    Ui::MsgBox("The sequences are not aligned. Operation aborted.");
    return;
  }
  if (tSeq.sSeqType != "AA") {
    Ui::MsgBox("You are requesting an analysis of amino acid substitutions, but the sequences in the buffer do not "
               "seem to be amino acid sequences. Please check.");
    return;
  }
  if (tSeq.lNumSeq < 2) {
    Ui::MsgBox("At least two sequences are needed to compare amino acids pair by pair.", Ui::vbInformation);
    return;
  }
  int iMode = 3;
  if (tSeq.lNumSeq > 180) {
    // The answer read as typed: 1, 2 or 3, else refused in words and asked
    // again (never its first digits, never nothing said). Cancel ends.
    std::int32_t lMode = 0;
    if (!AAReportUtil::AskWhole(std::string("To perform all pairwise comparisons, input 1") + kCrLf +
                                    "To perform non-redundant comparisons (Seq1..Seq2, Seq3..Seq4, etc.), choose 2" +
                                    kCrLf + "To manually choose sequence pairs, input 3",
                                "Input", "2", "The kind of comparison", 1, 3, lMode))
      return;
    iMode = lMode;
  }
  if (iMode == 1 || iMode == 2) {
    CancelOnValue cancel(shell.ProgressBar());
    shell.SetDisplayText(GetAASubPattern(tSeq, iMode == 2, cancel));
    return;
  }
  if (iMode != 3) return;
  PairChoice choice;
  if (!getPairs(sLabels, choice) || choice.lSeq1Ind.empty()) return;
  for (std::size_t k = 0; k < choice.lSeq1Ind.size(); ++k)
    if (choice.lSeq1Ind[k] < 0 || choice.lSeq1Ind[k] >= tSeq.lNumSeq || choice.lSeq2Ind.at(k) < 0 ||
        choice.lSeq2Ind[k] >= tSeq.lNumSeq) {
      Ui::MsgBox("The chosen pair " + std::to_string(k + 1) + " names a sequence that is not in the buffer.",
                 Ui::vbExclamation, "Warning");
      return;
    }
  const std::string sOut =
      GetAASubPatternPairs(tSeq, choice.lSeq1Ind, choice.lSeq2Ind, choice.bPooledOnly, choice.bMatOut);
  AAReportUtil::SaveReportAs(sOut, "Out");
  shell.SetDisplayText(sOut);
}

} // namespace AASubPattern
