#include "composition/mDNAMethy.h"

#include "composition/NucCompCommon.h"
#include "platform/Progress.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/mAACod.h"
#include "util/StrUtil.h"

#include <string_view>

namespace mDNAMethy {

using NucComp::kCrLf;

const std::array<TargetRow, 25> &TargetTable() {
  static const std::array<TargetRow, 25> t = {{
      {"CGA", "UGA", "Arg", "End", 100},      {"CGA", "CAA", "Arg", "Gln", 1.1305},
      {"CGG", "UGG", "Arg", "Trp", 2.7087},   {"CGG", "CAG", "Arg", "Gln", 1.1305},
      {"CGC", "UGC", "Arg", "Cys", 3.0567},   {"CGC", "CAC", "Arg", "His", 0.813},
      {"CGU", "UGU", "Arg", "Cys", 3.0567},   {"CGU", "CAU", "Arg", "His", 0.813},
      {"ACG", "AUG", "Thr", "Met", 1.8504},   {"ACG", "ACA", "Thr", "Thr", 0},
      {"CCG", "CUG", "Pro", "Leu", 2.6892},   {"CCG", "CCA", "Pro", "Pro", 0},
      {"GCG", "GUG", "Ala", "Val", 1.8425},   {"GCG", "GCA", "Ala", "Ala", 0},
      {"UCG", "UUG", "Ser", "Leu", 3.0324},   {"UCG", "UCA", "Ser", "Ser", 0},
      {"C_GNN", "U_GNN", "N/A", "N/A", 0},    {"C_GAR", "C_AAR", "Glu", "Lys", 1.1414},
      {"C_GAY", "C_AAY", "Asp", "Asn", 0.6498}, {"C_GCN", "C_ACN", "Ala", "Thr", 0.8998},
      {"C_GGR", "C_AGR", "Gly", "Arg", 3.5753}, {"C_GGY", "C_AGY", "Gly", "Ser", 0.8457},
      {"C_GUA", "C_AUA", "Val", "Ile", 0.8469}, {"C_GUY", "C_AUY", "Val", "Ile", 0.8469},
      {"C_GUG", "C_AUG", "Val", "Met", 0.6157},
  }};
  return t;
}

namespace {

// Row (0-based, 17..24) of a junction class by the second and third
// letters of the next codon; -1 when none matches.
int JunctionRow(char b2, char b3) {
  const bool R = b3 == 'A' || b3 == 'G', Y = b3 == 'C' || b3 == 'U';
  switch (b2) {
  case 'A': return R ? 17 : Y ? 18 : -1;
  case 'C': return 19;
  case 'G': return R ? 20 : Y ? 21 : -1;
  case 'U': return b3 == 'A' ? 22 : Y ? 23 : b3 == 'G' ? 24 : -1;
  default: return -1;
  }
}

// Frequency of a pattern letter at codon position k (0..2): a base, R, Y,
// or N (any).
double P(const double pf[3][6], int k, char c) {
  switch (c) {
  case 'A': return pf[k][0];
  case 'C': return pf[k][1];
  case 'G': return pf[k][2];
  case 'U': return pf[k][3];
  case 'R': return pf[k][4];
  case 'Y': return pf[k][5];
  default: return 1.0;
  }
}

// Expected count of a codon ("ACG") or junction class ("C_GAR").
double Expected(const std::string &lab, const double pf[3][6], double nCod, double nJoin) {
  if (lab.size() == 3) return nCod * P(pf, 0, lab[0]) * P(pf, 1, lab[1]) * P(pf, 2, lab[2]);
  return nJoin * P(pf, 2, lab[0]) * P(pf, 0, lab[2]) * P(pf, 1, lab[3]) * P(pf, 2, lab[4]);
}

} // namespace

bool DNAMethyNew(const std::vector<std::string> &sSeq, int32_t n, std::string &sReport, Progress &progress) {
  std::array<int32_t, 25> fromObs{}, toObs{};
  double counts[3][4] = {};
  int64_t L = 0;
  progress.SetRange(0, n);
  for (int32_t j = 0; j < n; ++j) {
    const std::string &s = sSeq.at(static_cast<size_t>(j));
    const auto len = static_cast<int64_t>(s.size());
    L += len;
    CodSeqUtil::AddNucCountsByCodonPos(CodSeqUtil::AsBytes(s), counts, 1);
    for (int64_t i = 0; i + 3 <= len; i += 3) {
      const char b1 = s[i], b2 = s[i + 1], b3 = s[i + 2];
      // Rows of the CGN and NCG pairs: third letter in the order A, G, C, U,
      // first letter in the order A, C, G, U.
      const int i3 = static_cast<int>(std::string_view("AGCU").find(b3));
      const int i1 = static_cast<int>(std::string_view("ACGU").find(b1));
      if (b1 == 'C' && b2 == 'G') {
        if (i3 >= 0) ++fromObs[static_cast<size_t>(2 * i3)];
      } else if (b1 == 'C' && b2 == 'A') {
        if (i3 >= 0) ++toObs[static_cast<size_t>(2 * i3 + 1)];
      } else if (b1 == 'U' && b2 == 'G') {
        if (i3 >= 0) ++toObs[static_cast<size_t>(2 * i3)];
      } else if (b2 == 'C' && b3 == 'G') {
        if (i1 >= 0) ++fromObs[static_cast<size_t>(8 + 2 * i1)];
      } else if (b2 == 'C' && b3 == 'A') {
        if (i1 >= 0) ++toObs[static_cast<size_t>(9 + 2 * i1)];
      } else if (b2 == 'U' && b3 == 'G') {
        if (i1 >= 0) ++toObs[static_cast<size_t>(8 + 2 * i1)];
      }
    }
    for (int64_t l = 2; l + 4 <= len; l += 3) {
      const char w = s[l], b1 = s[l + 1], b2 = s[l + 2], b3 = s[l + 3];
      if (w == 'C' && b1 == 'G') {
        ++fromObs[16];
        const int r = JunctionRow(b2, b3);
        if (r >= 0) ++fromObs[static_cast<size_t>(r)];
      } else if (w == 'C' && b1 == 'A') {
        const int r = JunctionRow(b2, b3);
        if (r >= 0) ++toObs[static_cast<size_t>(r)];
      } else if (w == 'U' && b1 == 'G') {
        ++toObs[16];
      }
    }
    progress.SetValue(j);
  }
  if (L == 0) return false;
  const double nCod = static_cast<double>(L) / 3.0, nJoin = nCod - n;
  double pf[3][6];
  for (int k = 0; k < 3; ++k) {
    for (int b = 0; b < 4; ++b) pf[k][b] = counts[k][b] / nCod;
    pf[k][4] = pf[k][0] + pf[k][2];
    pf[k][5] = pf[k][1] + pf[k][3];
  }
  const auto &tab = TargetTable();
  std::array<double, 25> fromExp{}, toExp{};
  for (size_t r = 0; r < 25; ++r) {
    fromExp[r] = Expected(tab[r].sFromCod, pf, nCod, nJoin);
    toExp[r] = Expected(tab[r].sToCod, pf, nCod, nJoin);
  }
  // Both rows of a pair share their From codon.
  for (size_t r = 0; r < 16; r += 2) {
    fromObs[r + 1] = fromObs[r];
    fromExp[r + 1] = fromExp[r];
  }

  std::string &s = sReport;
  s = std::string("Part I: Nucleotide frequencies by codon position, used to compute the expected codon frequencies in "
                  "Part II.") +
      kCrLf + kCrLf;
  s += std::string("Position          A          C          G          T        A+G        C+T") + kCrLf;
  s += NucComp::Rule('=', 80);
  for (int k = 0; k < 3; ++k) {
    s += StrUtil::FormatNumWidth(k + 1, 8, 0);
    for (int c = 0; c < 6; ++c) s += StrUtil::FormatNumWidth(pf[k][c], 11, 4);
    s += kCrLf;
  }
  s += NucComp::Rule('=', 80);
  s += std::string(kCrLf) + "Part II: The effect of DNA methylation on target codon frequencies:" + kCrLf + kCrLf;
  s += std::string("FromCod   FromObs  FromExp   ResFrom  ToCod     ToObs    ToExp     ResTo FromAA   ToAA  MiyataD") +
       kCrLf;
  s += NucComp::Rule('=', 99);
  for (size_t r = 0; r < 25; ++r) {
    s += StrUtil::PadStr(tab[r].sFromCod, 7, false) + StrUtil::FormatNumWidth(fromObs[r], 10, 0) +
         StrUtil::FormatNumWidth(fromExp[r], 9, 0) + StrUtil::FormatNumWidth(fromObs[r] - fromExp[r], 10, 0) +
         StrUtil::PadStr(tab[r].sToCod, 7, false) + StrUtil::FormatNumWidth(toObs[r], 10, 0) +
         StrUtil::FormatNumWidth(toExp[r], 9, 0) + StrUtil::FormatNumWidth(toObs[r] - toExp[r], 10, 0) +
         StrUtil::PadStr(tab[r].sFromAA, 7, false) + StrUtil::PadStr(tab[r].sToAA, 7, false) +
         StrUtil::FormatNumWidth(tab[r].dMiyata, 9, 2) + kCrLf;
  }
  s += NucComp::Rule('=', 99);
  for (const char *line :
       {"FromCod: CpG-containing codons.",
        "FromObs: Observed frequencies of CpG-containing codons, expected to decrease with increasing CpG-specific "
        "methylation.",
        "FromExp: Expected frequencies of CpG-containing codons, based on nucleotide frequencies by codon position in "
        "Part I.",
        "ResFrom = FromObs - FromExp", "ToCod: TpG-containing and CpA-containing codons.",
        "ToObs: Observed frequencies of TpG-containing and CpA-containing codons, expected to increase with increasing "
        "CpG-specific methylation.",
        "ToExp: Expected frequencies of TpG-containing and CpA-containing codons, based on nucleotide frequencies by "
        "codon position in Part I.",
        "ResTo = ToObs - ToExp", "FromAA: The amino acid coded by FromCod.", "ToAA: The amino acid coded by ToCod.",
        "MiyataD: The Miyata index of amino acid dissimilarity. A large MiyataD implies a strong purifying selection "
        "against a CpG to TpG mutation."})
    s += std::string(line) + kCrLf;
  progress.SetValue(0);
  return true;
}

bool IsStartCodon(const std::array<char, 3> &codon) {
  const auto n = std::min<size_t>(static_cast<size_t>(std::max(tGenCode.lNumStart, 0)), tGenCode.StartCodon.size());
  for (size_t k = 0; k < n; ++k)
    if (tGenCode.StartCodon[k] == codon) return true;
  return false;
}

bool FindCodonInList(const std::array<char, 3> &codon, const std::vector<std::array<char, 3>> &list, int32_t count,
                     int32_t &index) {
  for (int32_t k = 0; k < count && static_cast<size_t>(k) < list.size(); ++k)
    if (list[static_cast<size_t>(k)] == codon) {
      index = k;
      return true;
    }
  return false;
}

int CodonGroup(int iCodon) {
  const int b1 = iCodon / 16, b2 = (iCodon / 4) % 4, b3 = iCodon % 4; // A0 C1 G2 U3
  auto is = [](int x, int y, int a, int b) { return x == a && y == b; };
  if (is(b1, b2, 1, 2) || is(b2, b3, 1, 2)) return -1;
  if (is(b1, b2, 3, 2) || is(b2, b3, 3, 2) || is(b1, b2, 1, 0) || is(b2, b3, 1, 0)) return 1;
  return 0;
}

} // namespace mDNAMethy
