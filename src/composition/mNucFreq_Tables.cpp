// The per-sequence sections of the nucleotide-frequency report: base
// frequencies with their test of equal frequencies (section Ia), their
// heterogeneity among sequences (Ib), dinucleotide counts with their test
// of random association (IIa), their heterogeneity (IIb), and the counts of
// the fifteen symbols (III).
#include "composition/NucCompCommon.h"
#include "composition/mNucFreq.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "util/StrUtil.h"

namespace mNucFreq {

using NucComp::kCrLf;

namespace {

std::string Name(const std::vector<std::string> &sName, int32_t s, int w) {
  return StrUtil::PadStr(static_cast<size_t>(s) < sName.size() ? sName[static_cast<size_t>(s)] : "", w, true);
}

// The heterogeneity block of report sections Ib and IIb on an n x k table.
std::string Heterogeneity(const std::vector<std::vector<double>> &table, int k, bool bYates, int dfWidth,
                          bool bWideHead) {
  const auto n = static_cast<int32_t>(table.size());
  double total = 0;
  for (const auto &row : table)
    for (double v : row) total += v;
  double coef = 0, x2 = 0, g = 0, px2 = 0, pg = 0, t = 0;
  std::vector<std::vector<double>> exp;
  std::vector<double> rs, cs;
  // Sequences without any of the counted symbols, and symbols absent from
  // every sequence, are left out of the test, and the degrees of freedom
  // printed are those it used. With fewer than two of either there is no
  // test: its figures stay NA.
  int32_t nUsed = 0, kUsed = 0;
  StatDistr::NonEmptyShape(table, n, k, nUsed, kUsed);
  const int32_t df = StatDistr::ContingencyDF(nUsed, kUsed);
  const bool bDefined = total > 0 && df > 0;
  if (bDefined) {
    if (bYates) StatDistr::ContingencyTestYates(table, n, k, coef, x2, g, px2, pg, exp, rs, cs, t);
    else StatDistr::ContingencyTest(table, n, k, coef, x2, g, px2, pg, exp, rs, cs, t);
  }
  std::string s = NucComp::Rule('=', 59);
  s += std::string(bWideHead ? "Statistic                      Value         DF      Prob."
                             : "Statistic                      Value     DF      Prob.") +
       kCrLf;
  s += NucComp::Rule('-', 59);
  // P far in the tail in exponent form (below the double range "<
  // 2.2E-308"); a large G never runs into its name.
  auto pCell = [&](double p) { return bDefined ? PrintUtil::PCell(p, 10, 4) : NucComp::NumOrNA(p, 10, 4, false); };
  s += "Chi-square" + NucComp::NumOrNA(x2, 26, 2, bDefined) + NucComp::NumOrNA(df, dfWidth, 0, bDefined) + pCell(px2) +
       kCrLf;
  s += "Likelihood_ratio_chi-square" + (bDefined ? PrintUtil::NumCell(g, 9, 2) : NucComp::NumOrNA(g, 9, 2, false)) +
       NucComp::NumOrNA(df, dfWidth, 0, bDefined) + pCell(pg) + kCrLf;
  // The coefficient follows the shape of the table that was tested.
  if (bDefined ? nUsed == kUsed : n == k) s += "Conting. coef. C" + NucComp::NumOrNA(coef, 20, 4, bDefined) + kCrLf;
  else s += "Cramer's V" + NucComp::NumOrNA(coef, 26, 4, bDefined) + kCrLf;
  s += NucComp::Rule('=', 59);
  s += kCrLf;
  return s;
}

} // namespace

std::string PartIa(const Counts &c, const std::vector<std::string> &sName, int nameWidth, bool bLayoutA, bool bIsDNA,
                   Progress *progress) {
  std::string s = std::string("Part Ia. Nucleotide frequencies.") + kCrLf;
  s += NucComp::Rule('=', nameWidth + 128);
  s += StrUtil::PadStr("SeqName", nameWidth, true);
  s += bIsDNA ? "           A           C           G           T      Sum(ACGT)             X2  ProbX2        PA    "
                "    PC        PG        PT"
              : "           A           C           G           U      Sum(ACGT)             X2  ProbX2        PA    "
                "    PC        PG        PU";
  s += kCrLf;
  s += NucComp::Rule('-', nameWidth + 128);
  for (int32_t i = 0; i < c.n; ++i) {
    s += Name(sName, i, nameWidth);
    const double t = c.total[static_cast<size_t>(i)];
    if (t > 0) {
      const auto &v = c.nuc[static_cast<size_t>(i)];
      const double e = t * 0.25;
      double x2 = 0;
      for (int b = 0; b < 4; ++b) {
        s += StrUtil::FormatNumWidth(v[b], 12, bLayoutA ? 1 : 0);
        x2 += (v[b] - e) * (v[b] - e) / e;
      }
      s += StrUtil::FormatNumWidth(t, 15, 0);
      s += StrUtil::FormatNumWidth(x2, 15, bLayoutA ? 2 : 3);
      s += PrintUtil::PCell(StatDistr::ChiSqP(3, x2), 8, 4);
      for (int b = 0; b < 4; ++b) s += StrUtil::FormatNumWidth(v[b] / t, 10, 4);
    }
    s += kCrLf;
    if (progress) progress->SetValue(i);
  }
  s += NucComp::Rule('=', nameWidth + 128);
  s += std::string("Note: The chi-square tests above are for testing if Pa = Pc = Pg = Pt = 0.25, with 3 degrees of "
                   "freedom.") +
       kCrLf + kCrLf;
  return s;
}

std::string PartIb(const Counts &c, bool bLayoutA, bool bYates) {
  std::string s;
  if (bLayoutA)
    s = bYates ? "Part Ib. Chi-square test of heterogeneity of nucleotide frequencies among OTUs with Yates correction:"
               : "Part Ib. Chi-square test of heterogeneity of nucleotide frequencies among OTUs:";
  else
    s = bYates ? "Part Ib. Testing heterogeneity of nucleotide frequencies among OTUs with Yates correction:"
               : "Part Ib. Testing heterogeneity of nucleotide frequencies among OTUs:";
  s += kCrLf;
  std::vector<std::vector<double>> table(static_cast<size_t>(c.n));
  for (int32_t i = 0; i < c.n; ++i) table[i].assign(c.nuc[i].begin(), c.nuc[i].end());
  return s + Heterogeneity(table, 4, bYates, bLayoutA ? 11 : 7, bLayoutA);
}

std::string PartIIa(const Counts &c, const std::vector<std::string> &sName, int nameWidth, bool bIsDNA,
                    Progress *progress) {
  const char T = bIsDNA ? 'T' : 'U';
  const char base[4] = {'A', 'C', 'G', T};
  std::string s = std::string(kCrLf) + kCrLf + "Part IIa. Dinucleotide frequencies." + kCrLf;
  s += NucComp::Rule('=', nameWidth + 194);
  s += StrUtil::PadStr("SeqName", nameWidth, true);
  for (int k = 0; k < 16; ++k) s += StrUtil::PadStr(std::string{base[k / 4], base[k % 4]}, 10, false);
  s += StrUtil::PadStr("Sum", 12, false) + StrUtil::PadStr("X2", 12, false) + StrUtil::PadStr("P", 8, false) + kCrLf;
  s += NucComp::Rule('-', nameWidth + 194);
  for (int32_t i = 0; i < c.n; ++i) {
    s += Name(sName, i, nameWidth);
    const double dt = c.dinucTotal[static_cast<size_t>(i)];
    const double t = c.total[static_cast<size_t>(i)];
    if (dt != 0 && t > 0) {
      double x2 = 0;
      for (int k = 0; k < 16; ++k) {
        const double e = dt * (c.nuc[i][k / 4] / t) * (c.nuc[i][k % 4] / t);
        const double o = c.dinuc[i][k];
        if (e > 0) {
          s += StrUtil::FormatNumWidth(o, 10, 2);
          x2 += (o - e) * (o - e) / e;
        } else {
          s += "      Null";
        }
      }
      s += StrUtil::FormatNumWidth(dt, 12, 0) + StrUtil::FormatNumWidth(x2, 12, 3) +
           PrintUtil::PCell(StatDistr::ChiSqP(9, x2), 8, 4);
    }
    s += kCrLf;
    if (progress) progress->SetValue(i);
  }
  s += NucComp::Rule('=', nameWidth + 194);
  s += std::string("The chi-square tests test against the null hypothesis of random dinucleotide association.") +
       kCrLf + kCrLf;
  return s;
}

std::string PartIIb(const Counts &c, bool bRequested, bool bYates) {
  if (!bRequested)
    return std::string("Part IIb. The test of heterogeneity of dinucleotide frequencies among OTUs was not requested.") +
           kCrLf + kCrLf;
  std::string s =
      bYates ? "Part IIb. Chi-square test of heterogeneity of dinucleotide frequencies among OTUs with Yates correction:"
             : "Part IIb. Testing heterogeneity of dinucleotide frequencies among OTUs:";
  s += kCrLf;
  std::vector<std::vector<double>> table(static_cast<size_t>(c.n));
  for (int32_t i = 0; i < c.n; ++i) table[i].assign(c.dinuc[i].begin(), c.dinuc[i].end());
  return s + Heterogeneity(table, 16, bYates, 7, false);
}

std::string PartIII(const Counts &c, const std::vector<std::string> &sName, int nameWidth, bool bIsDNA,
                    Progress *progress) {
  static const char *sym[15] = {"A", "C", "G", "T", "R", "Y", "K", "M", "S", "W", "B", "D", "H", "V", "?"};
  std::string s = std::string(kCrLf) + kCrLf + "Part III. Nucleotide frequencies with ambiguous codes." + kCrLf;
  s += NucComp::Rule('=', nameWidth + 152);
  s += StrUtil::PadStr("SeqName", nameWidth, true);
  for (int k = 0; k < 15; ++k) s += StrUtil::PadStr(k == 3 && !bIsDNA ? "U" : sym[k], 10, false);
  s += kCrLf;
  s += NucComp::Rule('-', nameWidth + 152);
  for (int32_t i = 0; i < c.n; ++i) {
    s += Name(sName, i, nameWidth);
    for (int k = 0; k < 15; ++k) s += StrUtil::FormatNumWidth(c.ambig[i][k], 10, 0);
    s += kCrLf;
    if (progress) progress->SetValue(i);
  }
  s += NucComp::Rule('=', nameWidth + 152);
  return s;
}

} // namespace mNucFreq
