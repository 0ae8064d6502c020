#include "treebuild/MultSetCheck.h"

#include <algorithm>
#include <array>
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

char Upper(char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

bool HoldsResidue(const std::string &s, std::size_t L, const char *sRes) {
  for (std::size_t j = 0; j < L && j < s.size(); ++j) {
    const char c = Upper(s[j]);
    if (c != '\0' && std::strchr(sRes, c)) return true;
  }
  return false;
}

// What the characters of a set look like, from its first kSample
// characters (as the type question judges freshly read data).
constexpr std::int64_t kSample = 1'000'000;

struct Look {
  std::int64_t lChars = 0;    // characters other than gaps and missing data
  std::int64_t lDigits01 = 0; // 0 and 1
  std::int64_t lOther = 0;    // anything but 0, 1, '-' and '?'
  std::int64_t lNotNucCode = 0;
  std::string sAAOnly; // which of E, F, I, L, P and Q occur
};

Look LookAt(const std::vector<std::string> &seqs, std::int32_t lNumSeq, std::int32_t lSeqLen) {
  // 0 gap or missing, 1 resolved base, 2 nucleotide ambiguity code, 3 no
  // nucleotide code (0 and 1 counted apart).
  static const auto kClass = [] {
    std::array<std::uint8_t, 256> k{};
    k.fill(3);
    for (const char *p = "-?.~"; *p; ++p) k[static_cast<unsigned char>(*p)] = 0;
    for (const char *p = "ACGTUacgtu"; *p; ++p) k[static_cast<unsigned char>(*p)] = 1;
    for (const char *p = "RYKMSWBDHVNrykmswbdhvn"; *p; ++p) k[static_cast<unsigned char>(*p)] = 2;
    return k;
  }();
  static const char kAAOnly[] = "EFILPQ";
  bool bAAOnly[6] = {};
  Look look;
  std::int64_t lSeen = 0;
  for (std::int32_t i = 0; i < lNumSeq && lSeen < kSample; ++i) {
    const std::string &s = seqs[static_cast<std::size_t>(i)];
    const std::size_t L = lSeqLen > 0 ? std::min<std::size_t>(s.size(), static_cast<std::size_t>(lSeqLen)) : s.size();
    for (std::size_t j = 0; j < L && lSeen < kSample; ++j, ++lSeen) {
      const char c = s[j];
      const std::uint8_t k = kClass[static_cast<unsigned char>(c)];
      if (c == '0' || c == '1') ++look.lDigits01;
      else if (c != '-' && c != '?') ++look.lOther;
      if (k == 0) continue;
      ++look.lChars;
      if (k == 3 && c != '0' && c != '1') {
        ++look.lNotNucCode;
        for (int a = 0; a < 6; ++a) bAAOnly[a] = bAAOnly[a] || Upper(c) == kAAOnly[a];
      }
    }
  }
  for (int a = 0; a < 6; ++a)
    if (bAAOnly[a]) look.sAAOnly += kAAOnly[a];
  return look;
}

std::string LetterList(const std::string &s) {
  std::string r;
  for (std::size_t k = 0; k < s.size(); ++k)
    r += std::string(k == 0 ? "" : k + 1 == s.size() ? " and " : ", ") + s[k];
  return r;
}

// Why the set's characters cannot be of the kind the sets were read as,
// or "". Binary characters: 0 and 1 alone (with gaps and missing states),
// neither bases nor amino acids. Amino acids among nucleotides: two or
// more of E, F, I, L, P and Q, and more than 5% of the characters no
// nucleotide code (a stray letter is an unresolved base, as on opening a
// file). Nucleotide letters are amino-acid letters too: amino acids are
// the user's choice for them, as on opening a file.
std::string OtherKind(const Look &look, std::int32_t Nuc0AA1Cod2) {
  const char *sReadAs = Nuc0AA1Cod2 == kAA ? "amino acids" : "nucleotides";
  if (look.lDigits01 > 0 && look.lOther == 0)
    return std::string("The data set holds binary characters (0 and 1), but the data sets were read as ") + sReadAs +
           ".";
  if (Nuc0AA1Cod2 == kAA) return {};
  if (look.sAAOnly.size() >= 2 && look.lNotNucCode * 20 > look.lChars)
    return "The data set holds amino acids (" + LetterList(look.sAAOnly) +
           ", which are no nucleotide code), but the data sets were read as nucleotides.";
  return {};
}

} // namespace

std::string SetProblem(const std::vector<std::string> &seqs, std::int32_t lNumSeq, std::int32_t lSeqLen,
                       std::int32_t Nuc0AA1Cod2) {
  if (lNumSeq <= 0 || static_cast<std::int64_t>(seqs.size()) < lNumSeq)
    return "The data set does not hold the sequences of the other data sets (its part of the file could not be "
           "read).";
  bool bAnySite = false;
  for (std::int32_t i = 0; i < lNumSeq && !bAnySite; ++i)
    bAnySite = !seqs[static_cast<std::size_t>(i)].empty();
  if (!bAnySite) return "The data set has no sites.";
  // A set of another kind would run as the others' kind and give numbers
  // that mean nothing (amino acids as bases, 0 and 1 as unknown bases).
  if (Nuc0AA1Cod2 != kBinary)
    if (std::string sWhy = OtherKind(LookAt(seqs, lNumSeq, lSeqLen), Nuc0AA1Cod2); !sWhy.empty()) return sWhy;
  const char *sRes = Residues(Nuc0AA1Cod2);
  for (std::int32_t i = 0; i < lNumSeq; ++i) {
    const std::string &s = seqs[static_cast<std::size_t>(i)];
    const std::size_t L = lSeqLen > 0 ? std::min<std::size_t>(s.size(), static_cast<std::size_t>(lSeqLen)) : s.size();
    if (HoldsResidue(s, L, sRes)) return {};
  }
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
