#include "protein/TwoDGel.h"

#include "protein/AAReportUtil.h"
#include "protein/ProteinIE.h"
#include "protein/ProteinMass.h"
#include "numeric/KeInterpol.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "seqdata/mAACod_Translate.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <cmath>
#include <map>
#include <numeric>

using AAReportUtil::kCrLf;

namespace AASeqUtil {

std::vector<double> PHGrid() {
  std::vector<double> g(27);
  for (std::size_t j = 0; j < 27; ++j) g[j] = static_cast<double>(j + 1) / 2;
  return g;
}

void GetProtonatedFraction(const std::vector<double> &dPH, std::int32_t lNumPH, std::int32_t lNumGroup,
                           const std::array<double, 9> &pK, std::vector<std::vector<double>> &dFrac) {
  dFrac.assign(static_cast<std::size_t>(lNumGroup), std::vector<double>(static_cast<std::size_t>(lNumPH)));
  for (std::size_t i = 0; i < dFrac.size(); ++i)
    for (std::size_t g = 0; g < dFrac[i].size(); ++g) {
      const double h = std::pow(10.0, -dPH[g]);
      dFrac[i][g] = h / (h + std::pow(10.0, -pK[i]));
    }
}

std::vector<double> GetProteinPI(const std::vector<std::string> &vSeq, std::int32_t lNumSeq, Progress &objProgress) {
  const std::vector<double> grid = PHGrid();
  std::vector<std::vector<double>> frac;
  GetProtonatedFraction(grid, 27, kNumChargeGroup, PKValues(), frac);
  for (int i = 0; i < kNumChargeGroup; ++i)
    if (!IsPositiveGroup(i))
      for (double &v : frac[static_cast<std::size_t>(i)]) v = 1 - v;
  const std::size_t n = std::min(vSeq.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  std::vector<double> out(n);
  objProgress.SetMin(0);
  objProgress.SetMax(lNumSeq);
  for (std::size_t p = 0; p < n; ++p) {
    const ChargeArray c = CountChargeGroups(vSeq[p], true, true);
    // From pH 13.5 down to 0.5, so that the charges ascend.
    std::vector<double> charge(27), pH(27);
    for (std::size_t k = 0; k < 27; ++k) {
      const std::size_t g = 26 - k;
      double q = frac[7][g] - frac[8][g];
      for (std::size_t i = 0; i < 7; ++i) q += (IsPositiveGroup(static_cast<int>(i)) ? 1 : -1) * c[i] * frac[i][g];
      charge[k] = q;
      pH[k] = grid[g];
    }
    out[p] = KeInterpol::QuadInterp(charge, pH, 27, 0.0);
    objProgress.SetValue(static_cast<std::int64_t>(p));
  }
  objProgress.SetValue(0);
  return out;
}

} // namespace AASeqUtil

namespace TwoDGel {

void AddChiTerm(double c1, double c2, double &dTerm, double &dSum, double &dSumCount) {
  dTerm = 0;
  if (c1 + c2 == 0) return;
  dTerm = (c1 - c2) * (c1 - c2) / (c1 + c2);
  dSum += dTerm;
  dSumCount += c1 + c2;
}

std::vector<std::array<double, 2>> FamilyTerms(const std::array<double, 64> &count) {
  std::map<char, std::vector<std::size_t>> fam;
  for (std::size_t c = 0; c < 64 && c < tGenCode.AA.size(); ++c)
    if (tGenCode.AA[c] != '*') fam[tGenCode.AA[c]].push_back(c);
  const auto &cod = tGenCode.sCodon;
  auto thirdSplit = [&](const std::vector<std::size_t> &v) {
    std::array<double, 2> t{};
    for (auto c : v) t[(cod[c][2] == 'U' || cod[c][2] == 'C') ? 0 : 1] += count[c];
    return t;
  };
  std::vector<std::array<double, 2>> terms;
  for (const auto &[aa, v] : fam) {
    const std::size_t k = v.size();
    if (k == 2) terms.push_back({count[v[0]], count[v[1]]});
    if (k == 3 || k == 4) terms.push_back(thirdSplit(v));
    if (k < 5) continue;
    std::vector<std::size_t> same, other;
    for (auto c : v) (cod[c][0] == cod[v[0]][0] ? same : other).push_back(c);
    if (same.size() == 2) {
      terms.push_back({count[same[0]], count[same[1]]});
      terms.push_back(thirdSplit(other));
    } else {
      terms.push_back({other.empty() ? 0.0 : count[other.front()], other.empty() ? 0.0 : count[other.back()]});
      terms.push_back(thirdSplit(same));
    }
  }
  return terms;
}

std::vector<double> GetExpressionIndex(const std::vector<std::string> &vSeq, std::int32_t lNumSeq,
                                       Progress &objProgress) {
  const std::size_t n = std::min(vSeq.size(), static_cast<std::size_t>(std::max(lNumSeq, 0)));
  std::vector<double> E(n, 0.0);
  objProgress.SetMin(0);
  objProgress.SetMax(lNumSeq);
  for (std::size_t i = 0; i < n; ++i) {
    std::array<double, 64> count{};
    CodSeqUtil::AddCodonCounts(CodSeqUtil::AsBytes(vSeq[i]), count, 0);
    double sum = 0, sumCount = 0, term = 0;
    for (const auto &t : FamilyTerms(count)) AddChiTerm(t[0], t[1], term, sum, sumCount);
    E[i] = sumCount > 0 ? sum / sumCount : 0.0;
    objProgress.SetValue(static_cast<std::int64_t>(i));
  }
  objProgress.SetValue(0);
  return E;
}

double MigrationDistance(double dKDa) { return 16.573 * std::exp(-0.0283 * dKDa); }

GelData PrepareGel(const std::vector<double> &X, const std::vector<double> &Y, const std::vector<double> &Weight,
                   const std::vector<std::string> &sName, const std::vector<double> &MolMass, std::int32_t N) {
  GelData g;
  g.N = std::max<std::int32_t>(0, std::min<std::int32_t>(N, static_cast<std::int32_t>(X.size())));
  std::vector<std::size_t> order(static_cast<std::size_t>(g.N));
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return X[a] < X[b]; });
  for (auto i : order) {
    g.pI.push_back(X[i]);
    g.D.push_back(Y.at(i));
    g.Weight.push_back(Weight.at(i));
    g.Name.push_back(sName.at(i));
    g.MolMass.push_back(MolMass.at(i));
    // Image 1 is the smallest dot; an index of 1 (or more) takes the largest.
    g.Image.push_back(std::clamp(static_cast<int>(std::floor(Weight[i] * 10)) + 1, 1, 10));
    g.Label.push_back(sName[i] + ", " + StrUtil::FormatDecimals(X[i], 1) + ", " +
                      StrUtil::FormatDecimals(MolMass[i], 1) + "kDa");
  }
  if (g.N == 0) return g;
  const auto [pMin, pMax] = std::minmax_element(g.pI.begin(), g.pI.end());
  const auto [dMin, dMax] = std::minmax_element(g.D.begin(), g.D.end());
  g.minPI = *pMin;
  g.rangePI = *pMax - *pMin;
  g.minD = *dMin;
  g.rangeD = *dMax - *dMin;
  for (double &v : g.pI) v -= g.minPI;
  for (double &v : g.D) v -= g.minD;
  return g;
}

void PlaceDots(const GelData &gel, int iWidth, int iHeight, int iLabelW, int iLabelH, std::vector<int> &x,
               std::vector<int> &y) {
  const double w = std::max(iWidth - iLabelW, 0), h = std::max(iHeight - iLabelH, 0);
  x.assign(static_cast<std::size_t>(gel.N), 0);
  y.assign(static_cast<std::size_t>(gel.N), 0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double fx = gel.rangePI > 0 ? gel.pI[i] * w / gel.rangePI : w / 2;
    const double fy = gel.rangeD > 0 ? gel.D[i] * h / gel.rangeD : h / 2;
    x[i] = static_cast<int>(std::nearbyint(fx));
    y[i] = static_cast<int>(std::nearbyint(fy));
  }
}

std::vector<std::int32_t> DotsUnderClick(const std::vector<int> &x, const std::vector<int> &y, int X, int Y) {
  std::vector<std::int32_t> hits;
  const bool bAny = std::any_of(x.begin(), x.end(), [X](int v) { return X - 15 < v && v < X; });
  if (!bAny) return hits;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
    if (X - 15 <= x[i] && x[i] <= X && Y - 15 < y[i] && y[i] < Y) hits.push_back(static_cast<std::int32_t>(i));
  return hits;
}

std::string WriteGelTable(const std::vector<std::string> &sName, const std::vector<double> &pI,
                          const std::vector<double> &M, const std::vector<double> &D, const std::vector<double> &E) {
  std::size_t nw = 0;
  for (const auto &s : sName) nw = std::max(nw, s.size());
  const std::size_t L = nw + 47;
  const int w = static_cast<int>(nw);
  std::string s = std::string("In silico 2D-SDS-PAGE. pI, isoelectric point; M, molecular mass; D, distance migrated; "
                              "Expression, an index of gene expression based on codon usage bias.") +
                  kCrLf + kCrLf;
  s += std::string(L, '=') + kCrLf + StrUtil::PadStr("SeqName", w, true) + "       pI           M           D  Expression" +
       kCrLf + std::string(L, '-') + kCrLf;
  for (std::size_t i = 0; i < sName.size(); ++i)
    s += StrUtil::PadStr(sName[i], w, true) + StrUtil::FormatNumWidth(pI[i], 9, 4) + StrUtil::FormatNumWidth(M[i], 12, 3) +
         StrUtil::FormatNumWidth(D[i], 12, 4) + StrUtil::FormatNumWidth(E[i], 12, 4) + kCrLf;
  return s + std::string(L, '=') + kCrLf;
}

void Graph2DGel(const SeqData &tSeq, ShellPort &shell, const Plot2DGelFn &plot) {
  if (tSeq.sSeqType == "NonProtein" || tSeq.sSeqType == "AA" || !tSeq.bIsDNA) {
    Ui::MsgBox("This function requires protein-coding nucleotide sequences because it uses codon usage bias for the "
               "size of the protein dot on the 2D gel.");
    return;
  }
  // The minimum is read as typed: a whole number of bases, never rounded,
  // cut to its first digits or wrapped; anything else is refused in words
  // and asked again.
  std::int32_t lMinLen = 0;
  if (!AAReportUtil::AskWhole("Enter the minimum sequence length:", "Input", "90", "The minimum sequence length", 0,
                              std::numeric_limits<std::int32_t>::max(), lMinLen))
    return;
  // The gaps of an aligned row are no part of the gene: the length held
  // against the minimum counts bases, and the codons, the translation and
  // the codon usage are read from the bases alone (a gap of one or two
  // columns would otherwise shift the reading frame of what follows).
  std::vector<std::string> seq, name;
  for (std::size_t i = 0; i < tSeq.sSeq.size() && i < static_cast<std::size_t>(std::max(tSeq.lNumSeq, 0)); ++i)
    if (AAReportUtil::ResidueCount(tSeq.sSeq[i]) >= lMinLen) {
      std::string gene = tSeq.sSeq[i];
      gene.erase(std::remove(gene.begin(), gene.end(), '-'), gene.end());
      seq.push_back(std::move(gene));
      name.push_back(tSeq.sSeqName.at(i));
    }
  if (seq.empty()) {
    Ui::MsgBox("No sequence is at least " + std::to_string(lMinLen) + " bases long.", Ui::vbInformation);
    return;
  }
  const auto n = static_cast<std::int32_t>(seq.size());
  Progress &progress = shell.ProgressBar();
  const std::vector<double> E = GetExpressionIndex(seq, n, progress);
  std::vector<std::string> prot(seq.size());
  for (std::size_t i = 0; i < seq.size(); ++i) {
    std::int32_t len = 0;
    // Translation starts at the first base; fewer than three bases give no residue.
    if (seq[i].size() >= 3)
      prot[i] = mAACod::TranslateSeq(seq[i], static_cast<std::int32_t>(seq[i].size()), 1, tGenCode.AA, len);
  }
  const std::vector<double> pI = AASeqUtil::GetProteinPI(prot, n, progress);
  const std::vector<double> M = AASeqUtil::GetProteinMassKDa(prot, n, progress);
  std::vector<double> D(M.size());
  for (std::size_t i = 0; i < M.size(); ++i) D[i] = MigrationDistance(M[i]);
  plot(pI, D, E, name, M, n);
  shell.SetDisplayText(WriteGelTable(name, pI, M, D, E));
}

} // namespace TwoDGel
