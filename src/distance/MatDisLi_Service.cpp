// The Li93 distances as the distance-tree runs call them, and the stop
// codons inside genes that they cannot use.
#include "distance/MatDisLi.h"

#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/mAACod.h"

#include <algorithm>

namespace MatDisLi {
namespace {

// Base index of the genetic code's table (A 0, C 1, G 2, U 3); -1 for
// anything else.
int BaseACGU(char ch) { return CodSeqUtil::BaseCode(static_cast<std::uint8_t>(ch == 'T' ? 'U' : ch)); }

// The codon's index in gc's table; -1 when a letter is not a base.
int CodonIndex(const std::string &s, std::size_t p) {
  const int a = BaseACGU(s[p]), b = BaseACGU(s[p + 1]), c = BaseACGU(s[p + 2]);
  return a < 0 || b < 0 || c < 0 ? -1 : 16 * a + 4 * b + c;
}

std::string SeqLabel(const std::vector<std::string> &sName, int32_t i) {
  const auto k = static_cast<std::size_t>(i);
  return k < sName.size() && !sName[k].empty() ? sName[k] : "sequence " + std::to_string(i + 1);
}

} // namespace

std::vector<StopColumn> StopCodonsInGenes(const std::vector<std::string> &vSeq, int32_t lNumSeq, int32_t lSeqLen,
                                          int32_t lStart, const GenCodeData &gc) {
  std::vector<StopColumn> cols;
  if (lStart < 0 || lSeqLen - lStart < 3 || gc.AA.size() < 64)
    return cols;
  const auto nCod = static_cast<std::size_t>((lSeqLen - lStart) / 3);
  const auto n = static_cast<std::size_t>(std::clamp<int32_t>(lNumSeq, 0, static_cast<int32_t>(vSeq.size())));
  std::vector<std::vector<int32_t>> at(nCod);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = vSeq[i];
    const std::size_t m = std::min(nCod, s.size() >= static_cast<std::size_t>(lStart)
                                             ? (s.size() - static_cast<std::size_t>(lStart)) / 3
                                             : std::size_t{0});
    std::vector<std::size_t> stops;
    std::size_t lastResolved = 0;
    bool bAnyCodon = false;
    for (std::size_t c = 0; c < m; ++c) {
      const int k = CodonIndex(s, static_cast<std::size_t>(lStart) + 3 * c);
      if (k < 0)
        continue;
      if (gc.AA[static_cast<std::size_t>(k)] == '*')
        stops.push_back(c);
      lastResolved = c;
      bAnyCodon = true;
    }
    // Only stops that a codon of four bases follows lie inside the gene.
    for (std::size_t c : stops)
      if (bAnyCodon && c < lastResolved)
        at[c].push_back(static_cast<int32_t>(i));
  }
  for (std::size_t c = 0; c < nCod; ++c) {
    if (at[c].empty())
      continue;
    StopColumn col;
    col.lCodon = static_cast<int32_t>(c);
    col.seqs = at[c];
    col.sCodon = vSeq[static_cast<std::size_t>(at[c].front())].substr(static_cast<std::size_t>(lStart) + 3 * c, 3);
    std::replace(col.sCodon.begin(), col.sCodon.end(), 'T', 'U');
    cols.push_back(std::move(col));
  }
  return cols;
}

int32_t CountStops(const std::vector<StopColumn> &cols) {
  int32_t k = 0;
  for (const auto &c : cols)
    k += static_cast<int32_t>(c.seqs.size());
  return k;
}

std::string StopColumnsText(const std::vector<StopColumn> &cols, int32_t lStart,
                            const std::vector<std::string> &sName, int32_t lNumSeq) {
  constexpr std::size_t kShown = 10;
  std::string s;
  for (std::size_t q = 0; q < cols.size() && q < kShown; ++q) {
    const StopColumn &c = cols[q];
    const int32_t site = lStart + 3 * c.lCodon + 1;
    if (q > 0)
      s += "; ";
    s += "codon " + std::to_string(c.lCodon + 1) + " (sites " + std::to_string(site) + "-" +
         std::to_string(site + 2) + ": " + c.sCodon + " in ";
    const std::size_t others = c.seqs.size() - 1;
    if (others > 0 && c.seqs.size() == static_cast<std::size_t>(lNumSeq))
      s += "all " + std::to_string(lNumSeq) + " sequences";
    else if (others > 0)
      s += SeqLabel(sName, c.seqs.front()) + " and " + std::to_string(others) +
           (others == 1 ? " other sequence" : " other sequences");
    else
      s += SeqLabel(sName, c.seqs.front());
    s += ")";
  }
  if (cols.size() > kShown)
    s += "; and " + std::to_string(cols.size() - kShown) + " more";
  return s;
}

bool Li93Distance(const std::vector<std::string> &seqs, int32_t n, int32_t L, int16_t kind, double dKsKaWeight,
                  std::vector<double> &packed, bool &bConverged, std::string &sErr) {
  bConverged = true;
  if (kind < 0 || kind > 2) {
    sErr = "The Li93 distances are Ks (0), Ka (1) and their weighted combination (2).";
    return false;
  }
  if (n < 2 || L < 3) {
    sErr = "The Li93 distances need at least two sequences of at least one complete codon.";
    return false;
  }
  // A stop codon's sites have no degeneracy classes and its differences
  // are never counted; left in, such codons bring Ks and Ka towards 0
  // without a word.
  const std::vector<StopColumn> stops = StopCodonsInGenes(seqs, n, L, 0, tGenCode);
  if (!stops.empty()) {
    const int32_t nCod = L / 3, nStop = static_cast<int32_t>(stops.size());
    const std::string sCode = tGenCode.sLongName.empty() ? "current genetic" : tGenCode.sLongName;
    sErr = "The Li93 distances cannot use stop codons, and the sequences hold stop codons of the " + sCode +
           " code inside their genes: " + StopColumnsText(stops, 0, {}, n) + ". " + std::to_string(nStop) + " of the " +
           std::to_string(nCod) + " codons hold one in at least one sequence; " + std::to_string(nCod - nStop) +
           " codons remain without them. Stop codons inside genes usually mean that another genetic code applies "
           "(a mitochondrial gene read with the Standard code, for example) or another reading frame: change the "
           "sequence type, or delete these codons.";
    return false;
  }
  // Tables of the current genetic code, built once per run (and once per
  // data set of a run over several).
  static thread_local FoldClassT lFoldClass;
  static thread_local PairTsTvT dPairTsTv;
  CodonDegeneracyTable(0, lFoldClass, dPairTsTv);
  std::string sNote;
  GetLi93Dist(seqs, n, L, lFoldClass, dPairTsTv, packed, static_cast<uint8_t>(kind), true, &sNote, dKsKaWeight);
  // Pairs left at 9 (nothing to compare, or no site of a class a formula
  // needs) are what the run reports as not converged.
  bConverged = sNote.empty();
  return true;
}

} // namespace MatDisLi
