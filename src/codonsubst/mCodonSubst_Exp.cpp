// Expected pattern of single-step nonsynonymous codon substitutions (SSNCS)
// over codon sites under the current genetic code, and its command.
#include "codonsubst/mCodonSubst.h"
#include "codonsubst/mCodonSubst_Internal.h"

#include "distance/CAADis.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <map>

namespace mCodonSubst {

using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace {

constexpr const char *kRefSSNCS = "Xia and Li 1998";
constexpr const char *kRefSSNCSFull =
    "Xia, X. and W.-H. Li. 1998. What amino acid properties affect protein evolution? J. Mol. Evol. 47:557-564.";

struct IndexText {
  const char *desc;
  const char *label;
  int iDec;
  const char *ref;
};
const IndexText kIndex[3] = {
    {"Grantham's distance (Grantham 1974)", "Grantham", 0,
     "Grantham, R. 1974. Amino acid difference formula to help explain protein evolution. Science 185:862-864."},
    {"Miyata's distance (Miyata et al. 1979)", "  Miyata", 2,
     "Miyata, T., S. Miyazawa and T. Yasunaga. 1979. Two types of amino acid substitutions in protein evolution. "
     "J. Mol. Evol. 12:219-236."},
    {"Vek's distance (the neighbour-based amino acid dissimilarity index)", "     Vek", 2,
     "Vek's D: amino acid dissimilarity from the amino acids' neighbours in the genetic code."}};

// Sums of weight and weight x D of a group of SSNCS and the weighted sum of
// squares of D about its mean (M2, updated pair by pair and cell by cell
// from deviations, not from sums of raw squares), then its mean and
// variance. A group of no weight has no mean, one of weight 1 (or less) no
// variance: those are marked undefined instead of dividing by 0.
struct Cell {
  double N = 0, S1 = 0, M2 = 0;
  double mean = 0, var = 0;
  bool bMean = true, bVar = true;
  void AddPair(double w, double d) {
    if (w == 0) return; // a pair of unobserved codons weighs nothing
    const double m0 = N > 0 ? S1 / N : 0;
    N += w, S1 += w * d;
    M2 += w * (d - m0) * (d - S1 / N);
  }
  void Add(const Cell &c) {
    if (c.N > 0 && N > 0) {
      const double delta = c.S1 / c.N - S1 / N;
      M2 += delta * delta * N * c.N / (N + c.N);
    }
    N += c.N, S1 += c.S1, M2 += c.M2;
  }
  void Finish() {
    bMean = N > 0;
    bVar = N > 1;
    mean = bMean ? S1 / N : 0;
    var = bVar ? std::max(0.0, M2) / (N - 1) : 0;
  }
  // Cells keep their fixed rule: one unit pair shows its D, no pair 0.
  void FinishCell() {
    if (N > 1) {
      mean = S1 / N;
      var = std::max(0.0, M2) / (N - 1);
    } else {
      mean = S1;
      var = 0;
    }
  }
};

std::string Num(double v, int w, int d, bool bDefined) {
  return bDefined ? FormatNumWidth(v, w, d) : PadStr("NA", w, false);
}
std::string Label(const char *s) { return PadStr(s, 10, true); }

} // namespace

ExpSubResult GetExpSubPatter(const std::string &sSeqType, std::int16_t iIndex, const std::string &AA, bool bWeighted,
                             bool bGraph, std::string &sReport, const std::vector<std::string> &seqs, std::int32_t n) {
  ExpSubResult res;
  res.bGraph = bGraph;
  CAADis dis;
  if (!dis.Initialize(true, static_cast<std::uint8_t>(iIndex), 0)) {
    sReport = "The amino acid dissimilarity tables could not be built.";
    return res;
  }
  std::array<std::int64_t, 64> count{};
  if (bWeighted)
    for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < seqs.size(); ++i) {
      const std::string &s = seqs[static_cast<std::size_t>(i)];
      for (std::size_t p = 0; p + 3 <= s.size(); p += 3) {
        int idx = 0;
        bool ok = true;
        for (std::size_t m = 0; m < 3 && ok; ++m) {
          const char c = s[p + m];
          const int b = c == 'A' ? 0 : c == 'C' ? 1 : c == 'G' ? 2 : c == 'U' ? 3 : -1;
          ok = b >= 0;
          idx = idx * 4 + b;
        }
        if (ok) ++count[static_cast<std::size_t>(idx)];
      }
    }
  std::array<std::array<std::uint8_t, 3>, 64> dig{};
  for (int k = 0; k < 64; ++k)
    dig[static_cast<std::size_t>(k)] = {static_cast<std::uint8_t>(k / 16), static_cast<std::uint8_t>(k / 4 % 4),
                                        static_cast<std::uint8_t>(k % 4)};
  Cell cell[2][3];
  std::vector<double> D, Wt;
  for (int i = 1; i < 64; ++i)
    for (int j = 0; j <= i; ++j) {
      const char ai = AA[static_cast<std::size_t>(i)], aj = AA[static_cast<std::size_t>(j)];
      if (ai == '*' || aj == '*' || ai == aj) continue;
      const auto &di = dig[static_cast<std::size_t>(i)], &dj = dig[static_cast<std::size_t>(j)];
      std::int16_t site = 0, cls = 0;
      if (!CodSeqUtil::GetSingleDiffPos(di[0], di[1], di[2], dj[0], dj[1], dj[2], site, cls)) continue;
      const double d = dis.GetDist(ai, aj);
      const double w =
          bWeighted ? static_cast<double>(count[static_cast<std::size_t>(i)] + count[static_cast<std::size_t>(j)])
                    : 1.0;
      cell[cls][site].AddPair(w, d);
      D.push_back(d);
      Wt.push_back(w);
    }
  const auto k = static_cast<double>(D.size());
  Cell total, col[3], row[2];
  for (int c = 0; c < 2; ++c)
    for (int s = 0; s < 3; ++s) {
      total.Add(cell[c][s]);
      col[s].Add(cell[c][s]);
      row[c].Add(cell[c][s]);
    }
  if (!bWeighted) total.N = k;
  total.Finish();
  for (auto &c : col) c.Finish();
  for (auto &r : row) r.Finish();
  for (auto &cc : cell)
    for (auto &c : cc) c.FinishCell();

  const IndexText &ix = kIndex[iIndex >= 0 && iIndex <= 2 ? iIndex : 0];
  const std::string sCode = " genetic code";
  const std::string sAdjustedBy = bWeighted ? ", adjusted by observed frequencies of " + std::to_string(n) +
                                                  " sequences. Unresolved codons are site-wise deleted."
                                            : std::string(".");
  std::string s;
  if (bGraph)
    s += StrUtil::WrapText("Fig 1. Expected distribution of SSNCS (" + std::string(kRefSSNCS) +
                               ") versus amino acid dissimilarity measured by " + ix.desc + ", for " + sSeqType +
                               sCode + sAdjustedBy,
                           80) +
         kCRLF + kCRLF;
  s += StrUtil::WrapText("Table 1. Expected distribution of SSNCS (" + std::string(kRefSSNCS) +
                             ") over codon sites, cross-classified by transition and transversion, for " + sSeqType +
                             sCode + (bWeighted ? ", adjusted for observed codon frequencies." : ".") +
                             " Amino acid dissimilarity (D) is measured by " + ix.desc + ".",
                         80) +
       kCRLF;
  s += std::string("                ---Codon Position----") + kCRLF;
  const double NT = total.N;
  const bool bNT = NT > 0;
  const char *rowName[2] = {" s", " v"};
  // The mean and variance of D in each class of a row, then the row's.
  auto MeanVarRows = [&](int c) {
    s += Label("Mean D");
    for (int t = 0; t < 3; ++t) s += FormatNumWidth(cell[c][t].mean, 10, 2);
    s += Num(row[c].mean, 10, 2, row[c].bMean) + kCRLF;
    s += Label("Var D");
    for (int t = 0; t < 3; ++t) s += FormatNumWidth(cell[c][t].var, 10, 2);
    s += Num(row[c].var, 10, 2, row[c].bVar) + kCRLF;
    if (c == 0) s += kCRLF;
  };
  if (bWeighted) {
    s += std::string("s/v             1         2         3     Subtotal") + kCRLF + std::string(51, '=') + kCRLF;
    for (int c = 0; c < 2; ++c) {
      s += Label(rowName[c]);
      for (int t = 0; t < 3; ++t) s += Num(bNT ? cell[c][t].N / NT : 0, 10, 3, bNT);
      s += Num(bNT ? row[c].N / NT : 0, 10, 3, bNT) + kCRLF;
      MeanVarRows(c);
    }
    s += std::string(51, '=') + kCRLF + Label("Sum");
    for (auto &cl : col) s += Num(bNT ? cl.N / NT : 0, 10, 3, bNT);
    s += Num(bNT ? (row[0].N + row[1].N) / NT : 0, 10, 1, bNT) + kCRLF;
  } else {
    s += std::string("s/v             1         2         3     Subtotal      Prop") + kCRLF + std::string(71, '=') +
         kCRLF;
    for (int c = 0; c < 2; ++c) {
      s += Label(rowName[c]);
      for (int t = 0; t < 3; ++t) s += FormatNumWidth(cell[c][t].N, 10, 0);
      s += FormatNumWidth(row[c].N, 10, 0) + Num(k > 0 ? row[c].N / k : 0, 11, 4, k > 0) + kCRLF;
      MeanVarRows(c);
    }
    s += std::string(71, '=') + kCRLF + Label("Sum");
    for (auto &cl : col) s += FormatNumWidth(cl.N, 10, 0);
    s += FormatNumWidth(row[0].N + row[1].N, 10, 0) + kCRLF;
  }
  s += Label("Mean D");
  for (auto &cl : col) s += Num(cl.mean, 10, 2, cl.bMean);
  s += kCRLF + Label("Var D");
  for (auto &cl : col) s += Num(cl.var, 10, 2, cl.bVar);
  s += kCRLF + std::string(bWeighted ? 51 : 71, '=') + kCRLF;
  s += "Mean D for all: " + Num(total.mean, 10, 3, total.bMean) + kCRLF;
  s += "Var D for all:  " + Num(total.var, 10, 3, total.bVar) + kCRLF + kCRLF;

  // Distribution of D.
  std::map<double, double> dist;
  double sumW = 0;
  for (std::size_t p = 0; p < D.size(); ++p) {
    dist[D[p]] += Wt[p];
    sumW += Wt[p];
  }
  for (const auto &[v, f] : dist) {
    res.DValue.push_back(v);
    res.DFreq.push_back(f);
    res.DProp.push_back(sumW > 0 ? f / sumW : 0);
  }
  s += StrUtil::WrapText("Table 2. Expected distribution of SSNCS (" + std::string(kRefSSNCS) +
                             ") versus amino acid dissimilarity measured by " + ix.desc + ", for " + sSeqType + sCode +
                             sAdjustedBy,
                         80) +
       kCRLF;
  s += std::string(37, '=') + kCRLF + ix.label + "   Frequency  Proportion" + kCRLF;
  for (std::size_t p = 0; p < res.DValue.size(); ++p)
    s += FormatNumWidth(res.DValue[p], 8, ix.iDec) + FormatNumWidth(res.DFreq[p], 12, 0) +
         FormatNumWidth(res.DProp[p], 12, 4) + kCRLF;
  s += kCRLF + std::string(kRefSSNCSFull) + kCRLF + kCRLF + ix.ref + kCRLF;
  sReport += s;
  return res;
}

std::string RunExpSub(const SeqData &seq, const GenCodeData &gc, bool bWeighted, std::int16_t iIndex, bool bGraph,
                      ExpSubResult &plot) {
  std::string sReport;
  if (bWeighted) {
    // A cut copy: the buffer keeps its sequences, frame and length.
    std::vector<std::string> copy = seq.sSeq;
    std::int16_t iFrame = seq.iReadingFrame;
    std::int32_t L = seq.lSeqLen;
    CodSeqUtil::TrimToCompleteCodons(copy, iFrame, seq.lNumSeq, L);
    plot = GetExpSubPatter(seq.sSeqType, iIndex, gc.AA, true, bGraph, sReport, copy, seq.lNumSeq);
  } else {
    plot = GetExpSubPatter(seq.sSeqType, iIndex, gc.AA, false, bGraph, sReport, {}, 0);
  }
  std::string sClass;
  ClassifyCodonSub(gc, sClass);
  sReport += kCRLF + std::string(kCRLF) + sClass;
  return sReport;
}

void AnaExpCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile, const GetExpSubFn &getExpSub) {
  if (!seq.bAligned) {
    Ui::MsgBox(kMsgExpNotAligned, Ui::vbInformation);
    return;
  }
  // The report names the buffer's genetic code and may weigh by its codons:
  // neither exists for non-coding or amino-acid data.
  if (!IsCodingType(seq.sSeqType)) {
    Ui::MsgBox(kMsgNotCoding, Ui::vbOKOnly);
    return;
  }
  std::string sOut;
  // Closed without a run: nothing to save or show.
  if (!getExpSub(sOut)) return;
  SaveReportOffer(sOut, "txt", sCurFile, "Output has been saved to file ");
  shell.SetDisplayText(sOut);
}

} // namespace mCodonSubst
