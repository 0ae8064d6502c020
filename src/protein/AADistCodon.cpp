#include "protein/AADistCodon.h"

#include "protein/AAReportUtil.h"
#include "distance/CAADis.h"
#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/AASeqUtil.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/ShellPort.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using AAReportUtil::kCrLf;
using AAReportUtil::NumOrNA;
using StrUtil::FormatNumWidth;

namespace AADistCodon {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Rule50() { return std::string(50, '=') + kCrLf; }
std::string SiteHead() {
  return std::string("                           Codon Site") + kCrLf + "                     1          2         3" +
         kCrLf;
}

int SitesDiffering(const std::string &a, const std::string &b) {
  int d = 0;
  for (std::size_t k = 0; k < 3; ++k) d += a[k] != b[k];
  return d;
}

} // namespace

std::array<CodonPairGroup, 3> GroupCodonPairs(std::uint8_t G0M1, const std::array<double, 64> &dCodonCount,
                                              Progress &progress) {
  CAADis dis;
  dis.Initialize(true, G0M1, 0);
  std::array<CodonPairGroup, 3> g;
  progress.SetMax(62);
  for (std::size_t i = 0; i < 63; ++i) {
    progress.SetValue(static_cast<std::int64_t>(i));
    const char a = CodSeqUtil::CodonToAA(tGenCode.sCodon[i]);
    for (std::size_t k = i + 1; k < 64; ++k) {
      const char b = CodSeqUtil::CodonToAA(tGenCode.sCodon[k]);
      if (a == '*' || b == '*' || a == b) continue;
      const std::string sDiff = CodSeqUtil::GetCodonDiffPattern(tGenCode.sCodon[i], tGenCode.sCodon[k]);
      const auto d = std::count(sDiff.begin(), sDiff.end(), '1');
      const std::size_t grp = d == 1 ? 0 : d == 2 ? 1 : 2;
      g[grp].dDist.push_back(dis.GetDist(a, b));
      g[grp].dWeight.push_back(dCodonCount[i] + dCodonCount[k]);
    }
  }
  progress.SetValue(0);
  return g;
}

std::string WriteGroupSections(const std::array<CodonPairGroup, 3> &g, std::uint8_t G0M1) {
  const std::string Dx = G0M1 == 0 ? "Dg" : "Dm";
  std::string s = std::string("Relationship between amino acid dissimilarity and") + kCrLf +
                  "the number of codon sites different." + kCrLf + kCrLf +
                  (G0M1 == 0 ? "Dg - Grantham's distance" : "Dm - Miyata's distance") + kCrLf + kCrLf;
  std::array<double, 3> mean{}, var{}, wMean{}, wVar{};
  MathStat::Matrix data;
  std::vector<std::int32_t> size;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto n = static_cast<std::int32_t>(g[k].dDist.size());
    mean[k] = StatDescriptive::SimpleMean(g[k].dDist, n);
    var[k] = StatDescriptive::SampleVariance(g[k].dDist, n);
    double sumW = 0;
    for (double w : g[k].dWeight) sumW += w;
    // Codons that never occur in the data weigh nothing; a group without
    // weight (or of weight 1, for the variance) has no weighted figure.
    wMean[k] = wVar[k] = kNaN;
    if (sumW > 0) wMean[k] = StatDescriptive::AMean(g[k].dDist, n, g[k].dWeight, sumW);
    if (sumW > 1 && n > 1) {
      double m = 0;
      wVar[k] = StatDescriptive::WeightedVariance(g[k].dDist, n, g[k].dWeight, m, sumW);
    }
    data.push_back(g[k].dDist);
    size.push_back(n);
  }
  s += std::string("Part I: Output unadjusted for codon frequencies:") + kCrLf + Rule50() + SiteHead();
  s += "N         ";
  for (const auto &grp : g) s += FormatNumWidth(static_cast<double>(grp.dDist.size()), 11, 0);
  s += kCrLf + std::string("Mean ") + Dx + "   ";
  for (double v : mean) s += FormatNumWidth(v, 11, 3);
  s += kCrLf + std::string("Var  ") + Dx + "   ";
  for (double v : var) s += FormatNumWidth(v, 11, 3);
  s += kCrLf + Rule50() + kCrLf;
  double SST = 0, SSB = 0, SSW = 0, MSB = 0, MSW = 0, F = 0, P = 0;
  std::int32_t dfB = 0, dfW = 0;
  MathStat::OneWayANOVA(data, 3, size, SST, SSB, SSW, MSB, MSW, dfB, dfW, F, P);
  s += "Analysis of variance: " + Dx + kCrLf + "Source   DF           SS           MS        F       p" + kCrLf;
  s += " Model" + FormatNumWidth(dfB, 5, 0) + FormatNumWidth(SSB, 13, 3) + FormatNumWidth(MSB, 13, 3) +
       FormatNumWidth(F, 9, 3) + PrintUtil::PCell(P, 8, 4) + kCrLf; // 1.3E-15, not 0.0000
  s += " Error" + FormatNumWidth(dfW, 5, 0) + FormatNumWidth(SSW, 13, 3) + FormatNumWidth(MSW, 13, 3) + kCrLf;
  s += " Total" + FormatNumWidth(dfB + dfW, 5, 0) + FormatNumWidth(SST, 13, 3) + kCrLf + kCrLf;
  s += std::string("Part II: Output adjusted for codon frequencies:") + kCrLf + Rule50() + SiteHead();
  s += "Mean " + Dx + "   ";
  for (double v : wMean) s += NumOrNA(v, 11, 3);
  s += kCrLf + std::string("Var  ") + Dx + "   ";
  for (double v : wVar) s += NumOrNA(v, 11, 3);
  s += kCrLf + Rule50();
  if (!AAReportUtil::IsDefined(wMean[0] + wMean[1] + wMean[2] + wVar[0] + wVar[1] + wVar[2]))
    s += std::string("NA: no weight, as the codons of this group do not occur in the data.") + kCrLf;
  return s;
}

std::string WriteAADistTables() {
  using Mat = FormatMatrix::Matrix;
  Mat G(20, std::vector<double>(20, 0.0)), M = G, N = G, MeanCod = G, MinCod = G;
  {
    CAADis dis;
    if (!dis.InitializeAllCompDistMat()) return "The amino acid dissimilarity tables could not be built.";
    for (std::int16_t i = 1; i < 20; ++i)
      for (std::int16_t j = 0; j < i; ++j) dis.GetDistAllInd(i, j, G[i][j], M[i][j], N[i][j]);
  }
  // Codon families: the sense codons of each amino acid.
  static const AAReportUtil::AALookup idx = AAReportUtil::MakeAALookup(20, 21);
  std::array<std::vector<std::size_t>, 20> fam;
  for (std::size_t c = 0; c < 64 && c < tGenCode.AA.size(); ++c) {
    const auto a = idx[static_cast<unsigned char>(tGenCode.AA[c])];
    if (a < 20) fam[a].push_back(c);
  }
  for (std::size_t x = 1; x < 20; ++x)
    for (std::size_t y = 0; y < x; ++y) {
      if (fam[x].empty() || fam[y].empty()) continue;
      double sum = 0;
      int dMin = 3;
      for (auto cx : fam[x])
        for (auto cy : fam[y]) {
          const int d = SitesDiffering(tGenCode.sCodon[cx], tGenCode.sCodon[cy]);
          sum += d;
          dMin = std::min(dMin, d);
        }
      MeanCod[x][y] = sum / static_cast<double>(fam[x].size() * fam[y].size());
      MinCod[x][y] = dMin;
    }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < 20; ++i) names.emplace_back(1, AAReportUtil::kAA20[i]);
  auto Table = [&](const char *sTitle, const Mat &m, int iDec) {
    return std::string(sTitle) + kCrLf + kCrLf + FormatMatrix::FormatDistMatrix(m, 20, names, iDec);
  };
  return Table("Grantham's distance:", G, 4) + kCrLf + Table("Miyata's distance:", M, 4) + kCrLf +
         Table("AA neighbor distance:", N, 4) + kCrLf +
         Table("Mean codon distance between two codon families (e.g., a 4-fold codon and a 2-fold codon will have 8 "
               "pairwise codon distances from which one gets the average):",
               MeanCod, 4) +
         kCrLf + Table("Minimum codon distance:", MinCod, 0);
}

void AnaDijNij(const SeqData &tSeq, ShellPort &shell) {
  if (tSeq.sSeqType == "AA") {
    Ui::MsgBox("This operation is for codon sequences, but the sequences in ORVAK's buffer are amino acid sequences.",
               Ui::vbInformation, "Warning");
    return;
  }
  if (tSeq.sSeqType == "NonProtein") {
    Ui::MsgBox("This operation is for codon sequences, but the sequences in ORVAK's buffer are not marked as "
               "protein-coding sequences. If the sequences are indeed protein-coding sequences, please click "
               "Sequences|Change Seq. Type before this operation.",
               Ui::vbInformation, "Warning");
    return;
  }
  const auto sAns = Ui::InputBox("You may choose Grantham's distance (0) or Miyata's distance (1) in output:",
                                 "Amino acid distance", "0");
  if (!sAns) return;
  // Only the two offered tables; anything else is refused rather than
  // taken as some other table number.
  char *end = nullptr;
  const double dAns = std::strtod(sAns->c_str(), &end);
  const bool bNumber = end != sAns->c_str() && std::string(end).find_first_not_of(' ') == std::string::npos;
  const int c = dAns == 1.0 ? 1 : 0;
  if (!bNumber || (dAns != 0.0 && dAns != 1.0)) {
    Ui::MsgBox("Please enter 0 for Grantham's distance or 1 for Miyata's distance.", Ui::vbInformation);
    return;
  }
  std::array<double, 64> count{};
  for (std::size_t i = 0; i < tSeq.sSeq.size() && i < static_cast<std::size_t>(std::max(tSeq.lNumSeq, 0)); ++i)
    CodSeqUtil::AddCodonCounts(CodSeqUtil::AsBytes(tSeq.sSeq[i]), count, 1);
  const auto groups = GroupCodonPairs(static_cast<std::uint8_t>(c), count, shell.ProgressBar());
  std::string sOut = WriteGroupSections(groups, static_cast<std::uint8_t>(c));
  sOut += std::string(kCrLf) + "Part III: Amino acid distances and codon distances" + kCrLf + kCrLf +
          WriteAADistTables();
  AAReportUtil::SaveReportAs(sOut, "Out");
  shell.SetDisplayText(sOut);
}

} // namespace AADistCodon
