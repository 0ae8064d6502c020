#include "editing/PairDiff.h"

#include "distance/NucFreq.h"
#include "seqdata/SeqData.h"

#include <algorithm>
#include <cmath>

namespace PairDiff {

namespace {

// The members of each amino-acid code, as indices into kAminoAcids.
struct AACode {
  char c;
  std::vector<std::size_t> members;
};
const std::vector<AACode> &AACodes() {
  static const std::vector<AACode> v = [] {
    auto at = [](char r) { return kAminoAcids.find(r); };
    std::vector<std::size_t> all(20);
    for (std::size_t a = 0; a < 20; ++a) all[a] = a;
    return std::vector<AACode>{
        {'B', {at('D'), at('N')}}, {'Z', {at('E'), at('Q')}}, {'J', {at('I'), at('L')}}, {'X', all}, {'?', all}};
  }();
  return v;
}

bool IsKnownAA(unsigned char c) { return (c >= 'A' && c <= 'Z') || c == '?'; }
std::size_t Byte(char c) { return static_cast<unsigned char>(c); }

std::size_t Sites(const std::string &s, std::int32_t L) {
  return std::min(s.size(), static_cast<std::size_t>(std::max(L, 0)));
}

} // namespace

Counter::Counter(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, bool bAA) : bAA_(bAA) {
  if (!bAA) {
    std::array<double, 4> freq{};
    NucFreq::GetPooledNucFreq(seqs, n, L, freq, true);
    NucDiff::GetAmbigTable(freq, codes_, nucTable_);
    return;
  }
  // Pooled frequencies of the twenty, each code split evenly over its
  // members.
  std::array<double, 128> bytes{};
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &s = seqs[static_cast<std::size_t>(i)];
    for (std::size_t k = 0, m = Sites(s, L); k < m; ++k)
      if (Byte(s[k]) < 128) bytes[Byte(s[k])] += 1;
  }
  std::array<double, 20> freq{};
  for (std::size_t a = 0; a < 20; ++a) freq[a] = bytes[Byte(kAminoAcids[a])];
  for (const AACode &code : AACodes())
    for (std::size_t m : code.members) freq[m] += bytes[Byte(code.c)] / static_cast<double>(code.members.size());
  double total = 0;
  for (double f : freq) total += f;
  for (double &f : freq) f = total > 0 ? f / total : 1.0 / 20;

  // The share of each residue in each byte: a residue is itself, a code
  // its members weighed by their frequencies (evenly when none of them
  // occurs), any other letter nothing of the twenty.
  std::vector<std::array<double, 20>> share(128);
  for (std::size_t a = 0; a < 20; ++a) share[Byte(kAminoAcids[a])][a] = 1;
  for (const AACode &code : AACodes()) {
    double sum = 0;
    for (std::size_t m : code.members) sum += freq[m];
    for (std::size_t m : code.members)
      share[Byte(code.c)][m] = sum > 0 ? freq[m] / sum : 1.0 / static_cast<double>(code.members.size());
  }
  same_.assign(128 * 128, 0.0);
  for (std::size_t x = 0; x < 128; ++x) {
    known_[x] = IsKnownAA(static_cast<unsigned char>(x));
    if (!known_[x]) continue;
    const auto &sx = share[x];
    // A letter outside the twenty and the codes equals only itself.
    const bool bOther = std::all_of(sx.begin(), sx.end(), [](double v) { return v == 0; });
    for (std::size_t y = 0; y < 128; ++y) {
      if (!IsKnownAA(static_cast<unsigned char>(y))) continue;
      double p = 0;
      for (std::size_t a = 0; a < 20; ++a) p += sx[a] * share[y][a];
      same_[x * 128 + y] = bOther ? (x == y ? 1.0 : 0.0) : p;
    }
  }
}

std::int32_t Counter::Count(std::string_view a, std::string_view b, std::int32_t &lSites) const {
  if (!bAA_) return NucDiff::CountNucDiff(a, b, lSites, codes_, nucTable_, false);
  const std::int32_t L = lSites;
  const std::size_t m = std::min({a.size(), b.size(), static_cast<std::size_t>(std::max(L, 0))});
  double same = 0;
  bool bCompared = false;
  for (std::size_t k = 0; k < m; ++k) {
    const auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (x >= 128 || y >= 128 || !known_[x] || !known_[y]) continue;
    bCompared = true;
    same += same_[static_cast<std::size_t>(x) * 128 + y];
  }
  if (!bCompared) {
    lSites = 0;
    return 0;
  }
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(L) - same));
}

namespace {

bool IsResolved(char c, bool bAA) {
  if (bAA) return kAminoAcids.find(c) != std::string_view::npos;
  return c == 'A' || c == 'C' || c == 'G' || c == 'U' || c == 'T';
}

} // namespace

std::int32_t ResolvedSites(std::string_view s, std::int32_t L, bool bAA) {
  std::int32_t k = 0;
  for (std::size_t j = 0, m = std::min(s.size(), static_cast<std::size_t>(std::max(L, 0))); j < m; ++j)
    k += IsResolved(s[j], bAA);
  return k;
}

bool ShareResolvedSite(std::string_view a, std::string_view b, std::int32_t L, bool bAA) {
  const std::size_t m = std::min({a.size(), b.size(), static_cast<std::size_t>(std::max(L, 0))});
  for (std::size_t j = 0; j < m; ++j)
    if (IsResolved(a[j], bAA) && IsResolved(b[j], bAA)) return true;
  return false;
}

std::string NothingToCompare(const SeqData &seq) {
  const bool bAA = seq.sSeqType == "AA";
  const std::size_t n = std::min(seq.sSeq.size(), static_cast<std::size_t>(std::max(seq.lNumSeq, 0)));
  // Nucleotides: every character is looked at, as the counter refuses one
  // it does not know.
  if (!bAA)
    for (std::size_t i = 0; i < n; ++i) {
      const std::string &s = seq.sSeq[i];
      for (std::size_t k = 0, m = Sites(s, seq.lSeqLen); k < m; ++k)
        if (static_cast<unsigned char>(s[k]) >= 90)
          return "Nearly identical sequences are found by their nucleotide differences, and the character '" +
                 std::string(1, s[k]) + "' of " + seq.sSeqName[i] + " is no nucleotide.";
    }
  // Some site must hold a resolved residue in two sequences: ambiguity
  // codes, 'N', 'X' and '?' alone show nothing of how alike two sequences
  // are.
  const std::size_t L = static_cast<std::size_t>(std::max(seq.lSeqLen, 0));
  std::vector<std::uint8_t> seen(L, 0);
  bool bAny = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = seq.sSeq[i];
    for (std::size_t k = 0, m = Sites(s, seq.lSeqLen); k < m; ++k) {
      if (!IsResolved(s[k], bAA)) continue;
      bAny = true;
      if (++seen[k] == 2) return "";
    }
  }
  if (bAny)
    return bAA ? "No two sequences hold an amino acid (one of the twenty) at the same site, so no two of them can be "
                 "compared."
               : "No two sequences hold a resolved nucleotide (A, C, G, T or U) at the same site, so no two of them "
                 "can be compared.";
  if (bAA)
    return "The sequences hold no amino acid (one of the twenty), only gaps and unresolved characters (X, B, Z, J, "
           "'?' and the like), so no two of them can be compared.";
  return "The sequences hold no nucleotide (A, C, G, T or U), only gaps, 'N', '?' and other unresolved codes, so no "
         "two of them can be compared.";
}

} // namespace PairDiff
