// Relative dinucleotide abundance and the nucleotides flanking CpG.
#include "composition/mCpG.h"

#include "composition/NucCompCommon.h"
#include "distance/NucDiff.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace SeqUtilDepend {

void GetDinucRelAbundance(const std::vector<std::string> &sSeq, int32_t n, bool bComplement, RelAbundance &out) {
  const auto un = static_cast<size_t>(std::max(n, 0));
  out.ICpG.assign(un, 0.0);
  out.ITpG.assign(un, 0.0);
  out.ICpA.assign(un, 0.0);
  out.GC.assign(un, 0.0);
  out.bDefined.assign(un, {false, false, false, false});
  enum { A, C, G, U };
  for (size_t i = 0; i < un; ++i) {
    const std::string &s = sSeq.at(i);
    if (s.empty()) continue;
    std::array<double, 4> N{};
    NucDiff::Table4 d{};
    NucDiff::GetSeqNucFreq(s, N, &d);
    if (bComplement) {
      N[A] = N[U] = N[A] + N[U];
      N[C] = N[G] = N[C] + N[G];
      auto fold = [&](int x1, int y1, int x2, int y2) { d[x1][y1] = d[x2][y2] = d[x1][y1] + d[x2][y2]; };
      fold(A, A, U, U);
      fold(A, C, G, U);
      fold(A, G, C, U);
      fold(C, A, U, G);
      fold(C, C, G, G);
      fold(G, A, U, C);
      for (auto [x, y] : {std::pair{A, U}, {C, G}, {G, C}, {U, A}}) d[x][y] *= 2;
    }
    double D = 0;
    for (const auto &row : d)
      for (double v : row) D += v;
    auto index = [&](int x, int y, double &v, bool &b) {
      b = N[x] * N[y] > 0;
      if (b) v = D * d[x][y] / (N[x] * N[y]);
    };
    auto &f = out.bDefined[i];
    index(C, G, out.ICpG[i], f[0]);
    if (bComplement) {
      index(C, A, out.ITpG[i], f[1]);
    } else {
      index(U, G, out.ITpG[i], f[1]);
      index(C, A, out.ICpA[i], f[2]);
    }
    const double t = N[A] + N[C] + N[G] + N[U];
    f[3] = t > 0;
    if (f[3]) out.GC[i] = (N[C] + N[G]) / t;
  }
}

bool GetFlankingCount(const std::vector<std::string> &sSeq, int32_t n, std::vector<std::vector<int32_t>> &baseCount,
                      std::vector<std::vector<int32_t>> &flankCount) {
  const auto un = static_cast<size_t>(std::max(n, 0));
  baseCount.assign(5, std::vector<int32_t>(un, 0));
  flankCount.assign(16, std::vector<int32_t>(un, 0));
  auto code = NucComp::BaseCode5;
  for (size_t i = 0; i < un; ++i) {
    const std::string &s = sSeq.at(i);
    for (char c : s) ++baseCount[static_cast<size_t>(code(c))][i];
    int32_t lCount = 0;
    std::vector<int32_t> pos;
    StrUtil::KMPSearchAll(s, "CG", 2, static_cast<int32_t>(s.size()), lCount, pos);
    for (int32_t k = 0; k < lCount; ++k) {
      const auto p = static_cast<size_t>(pos[static_cast<size_t>(k)]);
      if (p == 0 || p + 2 >= s.size()) continue;
      const int l = code(s[p - 1]), r = code(s[p + 2]);
      if (l < 4 && r < 4) ++flankCount[static_cast<size_t>(4 * l + r)][i];
    }
  }
  return true;
}

} // namespace SeqUtilDepend

namespace mCpG {

using NucComp::kCrLf;
using NucComp::NumOrNA;
using StrUtil::FormatNumWidth;
using StrUtil::PadStr;

namespace {

size_t Longest(const std::vector<std::string> &v) {
  size_t m = 0;
  for (const auto &s : v) m = std::max(m, s.size());
  return m;
}

const char *kNotes =
    "I_XY = F(XY)/[F(X)*F(Y)] for quantifying the relative abundance of dinucleotides (for nucleotide sequences) or "
    "di-aa (for protein sequences).\r\n"
    "  For nucleotide sequences, F(X) and F(Y) are the frequencies of X and Y, respectively, and F(XY) is the "
    "frequency of dinucleotide XY.\r\n"
    "  For amino acid sequences, they are amino acid and di-aa frequencies.\r\n\r\n"
    "XY is considered high (or low) when I_XY > 1.25 (or <0.78). See Karlin S, Mrazek J (1997) Compositional "
    "differences within and between eukaryotic genomes. Proc Natl Acad Sci USA 94:10227-10232.\r\n\r\n";

const char *kAmbigNote =
    "Note!!! In previous versions of ORVAK, ambiguous codes were included in the dinucleotide counts, which\r\n"
    "is problematic. For example, CRA was previously counted as 0.5 CA, 0.5 CG, 0.5 AA and 0.5 GA. In CpG-deficient\r\n"
    "sequences, this inflates CpG count and is therefore inappropriate. Starting from this version, dinucleotides with\r\n"
    "an ambiguous code are ignored. For example, 'CCRAA' is counted only for CC and AA with CR and RA ignored.";

std::string RAHead(int L, bool bComplement) {
  return PadStr("SeqName", L + 1, true) +
         (bComplement ? "     SeqLen         GC%       I_CpG   I_TpG+CpA" : "     SeqLen       GC%     I_CpG     I_TpG     I_CpA") +
         kCrLf;
}

std::string RARows(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, int L,
                   bool bComplement) {
  SeqUtilDepend::RelAbundance ra;
  const auto n = static_cast<int32_t>(sSeq.size());
  SeqUtilDepend::GetDinucRelAbundance(sSeq, n, bComplement, ra);
  const int w = bComplement ? 12 : 10;
  std::string s;
  for (size_t i = 0; i < sSeq.size(); ++i) {
    const auto &f = ra.bDefined[i];
    s += PadStr(i < sName.size() ? sName[i] : "", L + 1, true) + FormatNumWidth(static_cast<double>(sSeq[i].size()), 11, 0) +
         NumOrNA(ra.GC[i], w, 4, f[3]) + NumOrNA(ra.ICpG[i], w, 4, f[0]) + NumOrNA(ra.ITpG[i], w, 4, f[1]);
    if (!bComplement) s += NumOrNA(ra.ICpA[i], w, 4, f[2]);
    s += kCrLf;
  }
  return s;
}

std::string FlankHead(int w) {
  std::string s = PadStr("SeqName", w, true);
  for (const char *b : {"A", "C", "G", "T"}) s += PadStr(b, 10, false);
  const char *lab = "ACGT";
  for (int k = 0; k < 16; ++k) s += PadStr(std::string{lab[k / 4], lab[k % 4]}, 8, false);
  return s + kCrLf;
}

int FlankNameWidth(const std::vector<std::string> &sName) { return std::max(static_cast<int>(Longest(sName)) + 1, 8); }

} // namespace

std::string GetRelAbundance(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName) {
  const int L = static_cast<int>(Longest(sName));
  const bool bComp = Ui::MsgBox("Include complementary strand?", Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes;
  const int W = L + (bComp ? 48 : 52);
  std::string s = std::string("Relative CpG, TpG and CpA abundance and GC%") + kCrLf + kCrLf;
  s += NucComp::Rule('=', W) + RAHead(L, bComp) + NucComp::Rule('-', W) + RARows(sSeq, sName, L, bComp) +
       NucComp::Rule('=', W);
  s += kNotes;
  s += kCrLf;
  s += kCrLf;
  s += kAmbigNote;
  return s;
}

std::string GetRelAbundanceMult(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                bool bFirst, bool bLast) {
  const int L = static_cast<int>(Longest(sName));
  const int W = L + 52;
  std::string s;
  if (bFirst) s += NucComp::Rule('=', W) + RAHead(L, false) + NucComp::Rule('-', W);
  s += RARows(sSeq, sName, L, false);
  if (bLast) s += NucComp::Rule('=', W) + kNotes;
  return s;
}

std::string GetFlankingMult(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, bool bFirst) {
  const int w = FlankNameWidth(sName);
  std::vector<std::vector<int32_t>> base, flank;
  const auto n = static_cast<int32_t>(sSeq.size());
  if (!SeqUtilDepend::GetFlankingCount(sSeq, n, base, flank)) return "The bases flanking CpG could not be counted.";
  std::string s;
  if (bFirst)
    s += std::string("Nucleotide counts and the counts of the two nucleotides flanking CpG:") + kCrLf + kCrLf +
         FlankHead(w);
  for (int32_t i = 0; i < n; ++i) {
    s += PadStr(static_cast<size_t>(i) < sName.size() ? sName[static_cast<size_t>(i)] : "", w, true);
    for (int b = 0; b < 4; ++b) s += FormatNumWidth(base[static_cast<size_t>(b)][static_cast<size_t>(i)], 10, 0);
    for (int k = 0; k < 16; ++k) s += FormatNumWidth(flank[static_cast<size_t>(k)][static_cast<size_t>(i)], 8, 0);
    s += kCrLf;
  }
  return s;
}

std::string GetFlanking(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, Progress &progress) {
  const auto n = static_cast<int32_t>(sSeq.size());
  std::vector<std::vector<int32_t>> base, flank;
  if (!SeqUtilDepend::GetFlankingCount(sSeq, n, base, flank)) return "The bases flanking CpG could not be counted.";
  std::string s = GetFlankingMult(sSeq, sName, true);
  std::array<double, 16> O{}, E{};
  progress.SetRange(0, n);
  for (int32_t i = 0; i < n; ++i) {
    const auto ui = static_cast<size_t>(i);
    const double t = base[0][ui] + base[1][ui] + base[2][ui] + base[3][ui];
    double v = 0;
    for (int k = 0; k < 16; ++k) v += flank[static_cast<size_t>(k)][ui];
    for (int k = 0; k < 16; ++k) {
      O[static_cast<size_t>(k)] += flank[static_cast<size_t>(k)][ui];
      // A sequence without any base has no frequencies and no CpG: it adds
      // nothing to the expectation.
      if (t > 0) E[static_cast<size_t>(k)] += base[static_cast<size_t>(k / 4)][ui] / t * base[static_cast<size_t>(k % 4)][ui] / t * v;
    }
    progress.SetValue(i);
  }
  s += kCrLf;
  s += kCrLf;
  s += StrUtil::WrapText("Distribution summary for two nucleotides flanking CpG. Expected values are computed from "
                         "individual sequences and then summed up. They are NOT computed from pooled nucleotide "
                         "frequencies because different sequences could differ much in nucleotide frequencies.",
                         80);
  s += kCrLf;
  s += std::string("NCGN     Observed      Expected   log2(O/E)") + kCrLf;
  static const char *lab[16] = {"ACGA", "ACGC", "ACGG", "ACGT", "CCGA", "CCGC", "CCGG", "CCGT",
                                "GCGA", "GCGC", "GCGG", "GCGT", "TCGA", "TCGC", "TCGG", "TCGT"};
  double x2 = 0;
  bool bAny = false;
  for (int k = 0; k < 16; ++k) {
    const double o = O[static_cast<size_t>(k)], e = E[static_cast<size_t>(k)];
    s += std::string(lab[k]) + FormatNumWidth(o, 13, 0) + FormatNumWidth(e, 14, 1) +
         FormatNumWidth(std::log2((o + 0.5) / (e + 0.5)), 12, 5) + kCrLf;
    // A class expected 0 times is never observed either (its bases are
    // absent wherever a CpG was counted): it adds no term.
    if (e > 0) {
      x2 += (o - e) * (o - e) / e;
      bAny = true;
    }
  }
  s += "X2 = " + (bAny ? StrUtil::FormatDecimals(x2, 3) : std::string(NucComp::kNA)) + kCrLf;
  const double p = bAny ? StatDistr::ChiSqP(15, x2) : 0;
  s += (bAny && PrintUtil::PBelowRange(p) ? PrintUtil::PClause("p", p, 6)
                                          : "p =  " + (bAny ? PrintUtil::DecimalsOrExponent(p, 6) : std::string(NucComp::kNA))) +
       kCrLf;
  s += "log2(O/E) is log2[(O+0.5)/(E+0.5)] to avoid taking logarithm of 0.";
  progress.SetValue(0);
  return s;
}

} // namespace mCpG
