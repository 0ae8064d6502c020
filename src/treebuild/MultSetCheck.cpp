#include "treebuild/MultSetCheck.h"

#include <algorithm>
#include <cstring>

namespace MultSetCheck {

namespace {

// The letters that count as a residue of each kind: the resolved bases
// (T read as U), the twenty amino acids, the two binary states. Gaps,
// "?", "N", "X" and the other ambiguity codes alone give no site to work
// on.
const char *Residues(std::int32_t Nuc0AA1Cod2) {
  switch (Nuc0AA1Cod2) {
  case kAA: return "ACDEFGHIKLMNPQRSTVWY";
  case kBinary: return "01";
  default: return "ACGTU";
  }
}

const char *KindNoun(std::int32_t Nuc0AA1Cod2) {
  switch (Nuc0AA1Cod2) {
  case kAA: return "amino acid";
  case kBinary: return "character state (0 or 1)";
  default: return "nucleotide (A, C, G, T or U)";
  }
}

bool HoldsResidue(const std::string &s, std::size_t L, const char *sRes) {
  for (std::size_t j = 0; j < L && j < s.size(); ++j) {
    const char c = static_cast<char>(s[j] >= 'a' && s[j] <= 'z' ? s[j] - 'a' + 'A' : s[j]);
    if (c != '\0' && std::strchr(sRes, c)) return true;
  }
  return false;
}

} // namespace

std::string SetProblem(const std::vector<std::string> &seqs, std::int32_t lNumSeq, std::int32_t lSeqLen,
                       std::int32_t Nuc0AA1Cod2) {
  if (lNumSeq <= 0 || static_cast<std::int64_t>(seqs.size()) < lNumSeq)
    return "The data set does not hold the sequences of the other data sets (its part of the file could not be "
           "read).";
  const char *sRes = Residues(Nuc0AA1Cod2);
  bool bAnySite = false;
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &s = seqs[static_cast<std::size_t>(i)];
    const std::size_t L = lSeqLen > 0 ? std::min<std::size_t>(s.size(), static_cast<std::size_t>(lSeqLen)) : s.size();
    bAnySite = bAnySite || L > 0;
    if (HoldsResidue(s, L, sRes)) return {};
  }
  if (!bAnySite) return "The data set has no sites.";
  return std::string("No sequence of the data set holds ") + (Nuc0AA1Cod2 == kAA ? "an " : "a ") +
         KindNoun(Nuc0AA1Cod2) + "; every site is a gap or an unknown letter.";
}

std::string EmptySequenceProblem(const std::vector<std::string> &seqs, const std::vector<std::string> &sSeqName,
                                 std::int32_t lNumSeq, std::int32_t Nuc0AA1Cod2) {
  for (std::int32_t i = 0; i < lNumSeq && i < static_cast<std::int32_t>(seqs.size()); ++i) {
    const std::string &s = seqs[static_cast<std::size_t>(i)];
    if (HoldsResidue(s, s.size(), Residues(Nuc0AA1Cod2))) continue;
    const std::string sName =
        i < static_cast<std::int32_t>(sSeqName.size()) ? sSeqName[static_cast<std::size_t>(i)] : std::to_string(i + 1);
    return "Sequence " + sName + " of the data set holds no " + KindNoun(Nuc0AA1Cod2) +
           " (it is empty, or gaps and unknown letters).";
  }
  return {};
}

} // namespace MultSetCheck
