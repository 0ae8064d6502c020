#include "genome/GeneLocation.h"

#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "platform/GraphPort.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace mGenomics {

namespace {

const char *const kCRLF = "\r\n";

std::string Codon(const std::string &s, bool bFirst) {
  std::string c = s.size() < 3 ? s : (bFirst ? s.substr(0, 3) : s.substr(s.size() - 3));
  // U for thymine, as the buffer holds it: CDSs of the complementary strand
  // come back reverse-complemented with U, those of the direct one as the
  // file spells them.
  for (char &ch : c) {
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ch == 'T') ch = 'U';
  }
  return c;
}

} // namespace

std::string GeneDistReport(const SeqData &g, const std::vector<bool> &bPseudo,
                           const std::vector<FeaturePlace> &place, std::int64_t L, bool bCircular,
                           bool bGraph, const std::vector<std::string> &sLeftOut) {
  const std::size_t N = static_cast<std::size_t>(g.lNumSeq);
  std::vector<std::int64_t> dist(N, 0), lo(N, 0), hi(N, 0);
  std::vector<std::size_t> W, C; // placed non-pseudo genes per strand
  std::vector<std::uint8_t> strand; // genes of one strand, buffer order
  bool bUnplaced = false;
  std::size_t M = N ? g.sSeqName[0].size() : 0;
  for (std::size_t i = 0; i < N; ++i) {
    const FeaturePlace &p = place[i];
    // Pseudogenes enter the strand series with their own strand; a gene
    // whose parts lie on both strands has none.
    if (!p.bMixedStrand) strand.push_back(p.bMinus ? 0 : 1);
    M = std::max(M, g.sSeqName[i].size());
    if (bPseudo[i]) continue;
    if (!p.bPlaced) {
      bUnplaced = true;
      continue;
    }
    // A gene across the origin reaches past the end of the genome.
    lo[i] = p.lFrom;
    hi[i] = p.lTo < p.lFrom ? p.lTo + L : p.lTo;
    (p.bMinus ? C : W).push_back(i);
  }
  // Each strand in order along the genome, whatever order the file lists
  // the genes in.
  auto Along = [&](std::vector<std::size_t> &v) {
    std::stable_sort(v.begin(), v.end(),
                     [&](std::size_t x, std::size_t y) { return lo[x] != lo[y] ? lo[x] < lo[y] : hi[x] < hi[y]; });
  };
  Along(W);
  Along(C);
  for (std::size_t k = 0; k < W.size(); ++k) dist[W[k]] = k == 0 ? lo[W[k]] - 1 : lo[W[k]] - hi[W[k - 1]] - 1;
  for (std::size_t k = 0; k < C.size(); ++k)
    dist[C[k]] = k + 1 < C.size() ? lo[C[k + 1]] - hi[C[k]] - 1 : L - hi[C[k]];
  if (bCircular) {
    if (!W.empty()) dist[W.front()] += L - hi[W.back()];
    if (!C.empty()) dist[C.back()] += lo[C.front()] - 1;
  }
  const int w = static_cast<int>(M + 1);
  std::string o = StrUtil::PadStr("Gene", w, true) + "  Length Start Stop Dist2PrevG" + kCRLF;
  std::vector<double> d;
  for (std::size_t i = 0; i < N; ++i) {
    o += StrUtil::PadStr(g.sSeqName[i], w, true) + StrUtil::FormatIntWidth(static_cast<std::int64_t>(g.sSeq[i].size()), 8) +
         StrUtil::PadStr(Codon(g.sSeq[i], true), 5, false) + StrUtil::PadStr(Codon(g.sSeq[i], false), 5, false);
    if (bPseudo[i]) {
      o += StrUtil::PadStr("     Pseudo", 11, false);
    } else if (!place[i].bPlaced) {
      o += StrUtil::PadStr("Trans-spl.", 11, false);
    } else {
      o += StrUtil::FormatIntWidth(dist[i], 11);
      d.push_back(static_cast<double>(dist[i]));
    }
    o += kCRLF;
  }
  if (bUnplaced)
    o += std::string("Trans-spl.: a trans-spliced gene (its parts on both strands, or out of order along its "
                     "strand, or marked /trans_splicing) has no one place on the genome. It has no distance; one "
                     "whose parts lie on both strands is also left out of the runs test.") +
         kCRLF;
  if (!sLeftOut.empty()) {
    o += std::string("Not analysed (the analysis takes the complete CDSs that lie on the file's own sequence):") +
         kCRLF;
    for (const std::string &l : sLeftOut) o += "  " + l + kCRLF;
  }
  std::vector<double> val, prop;
  std::vector<std::int32_t> cnt;
  std::int32_t nDistinct = 0;
  MathStat::UniqueWithCounts(d, static_cast<std::int32_t>(d.size()), val, cnt, prop, nDistinct);
  o += std::string(kCRLF) + kCRLF + "D2PrevG    Freq    Prop" + kCRLF;
  for (std::int32_t k = 0; k < nDistinct; ++k)
    o += StrUtil::FormatNumWidth(val[k], 7, 0) + StrUtil::FormatIntWidth(cnt[k], 8) + StrUtil::FormatNumWidth(prop[k], 8, 5) +
         kCRLF;
  // Every gene a pseudogene or trans-spliced: nothing to count, and no
  // proportions of nothing.
  if (nDistinct == 0) o += std::string("No gene has a distance to the previous gene.") + kCRLF;
  if (bGraph && nDistinct > 0) {
    std::vector<double> x, z;
    for (std::int32_t k = 0; k < nDistinct; ++k) {
      if (val[0] < -100 && val[k] <= -100) continue;
      if (val[nDistinct - 1] > 100 && val[k] > 100) continue;
      x.push_back(val[k]);
      z.push_back(prop[k]);
    }
    if (!x.empty())
      GraphPort::Graph2To3(x, z, static_cast<std::int32_t>(x.size()), "Dist to prev. gene", "Proportion", 6, true,
                           false, {});
  }
  o += std::string(kCRLF) + kCRLF + "Runs test" + kCRLF + kCRLF;
  std::int32_t nW = 0, nC = 0, R = strand.empty() ? 0 : 1;
  for (std::size_t k = 0; k < strand.size(); ++k) {
    (strand[k] ? nW : nC) += 1;
    if (k > 0 && strand[k] != strand[k - 1]) ++R;
  }
  if (nW == 0 || nC == 0) {
    o += std::string("The runs test needs genes on both strands.") + kCRLF;
    return o;
  }
  o += StrUtil::PadStr("Number of W =", 30, true) + StrUtil::FormatIntWidth(nW, 15) + kCRLF;
  o += StrUtil::PadStr("Number of C =", 30, true) + StrUtil::FormatIntWidth(nC, 15) + kCRLF;
  o += StrUtil::PadStr("Number of runs =", 30, true) + StrUtil::FormatIntWidth(R, 15) + kCRLF;
  // The variance of the number of runs, 2ab(2ab - a - b) / ((a + b)^2 (a + b - 1)),
  // is 0 with one gene on each strand (a genome of two genes, or a
  // plasmid): the two make two runs in either order, and no Z is taken.
  const double a = nW, b = nC, ab2 = 2 * a * b;
  if (!(ab2 * (ab2 - a - b) > 0)) {
    o += StrUtil::PadStr("Expected Runs =", 30, true) + StrUtil::FormatNumWidth(ab2 / (a + b) + 1, 20, 4) + kCRLF;
    o += StrUtil::PadStr("Std Dev of runs", 30, true) + StrUtil::FormatNumWidth(0.0, 20, 4) + kCRLF;
    o += std::string("The runs test has no variance with one gene on each strand: no Z score or probability.") +
         kCRLF;
    return o;
  }
  double E = 0, SD = 0, Z = 0, P = 0;
  MathStat::RunsStatistic(nW, nC, R, E, SD, Z, P);
  o += StrUtil::PadStr("Expected Runs =", 30, true) + StrUtil::FormatNumWidth(E, 20, 4) + kCRLF;
  o += StrUtil::PadStr("Std Dev of runs", 30, true) + StrUtil::FormatNumWidth(SD, 20, 4) + kCRLF;
  o += StrUtil::PadStr("Z score", 30, true) + StrUtil::FormatNumWidth(Z, 20, 4) + kCRLF;
  // A P far in the tail (hundreds of genes alternating between the strands)
  // in exponent form rather than 0.0000.
  o += StrUtil::PadStr("Prob.", 30, true) + PrintUtil::PCell(P, 20, 4) + kCRLF;
  return o;
}

} // namespace mGenomics
