// The algolib entry of the own multiple aligner: unpacking, scoring,
// distances, guide tree, profile joins and packing of the result.
#include "alignment/KPZAligner.h"

#include "alignment/GuideTree.h"
#include "platform/Progress.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace algolib {

namespace {

std::vector<std::string> SplitBlanks(const std::string &s, std::size_t len) {
  std::vector<std::string> out;
  std::size_t i = 0;
  len = std::min(len, s.size());
  while (i < len) {
    while (i < len && s[i] == ' ') ++i;
    if (i >= len) break;
    std::size_t j = i;
    while (j < len && s[j] != ' ') ++j;
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

bool IsNucAlphabet(const std::string &s) {
  return !s.empty() && s.find_first_not_of("ACGTURYKMSWBDHVN") == std::string::npos;
}

// The residues of a row: everything but gaps and dots.
std::string Residues(const std::string &s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '-' && c != '.') r += c;
  return r;
}

// How many units of the simple scheme one unit of a matrix is worth: the
// matrix's spread between a plain residue's score with itself and with
// another (the means over the plain residues) over the spread between the
// match and the mismatch score (1 when that is no positive number).
double MatrixUnit(const SubMatrix &M, const std::string &sCode, bool bNuc, std::int32_t lMatch,
                  std::int32_t lMismatch) {
  const std::string plain = bNuc ? "ACGTU" : "ACDEFGHIKLMNPQRSTVWY";
  std::vector<std::int32_t> idx;
  for (std::int32_t c = 0; c < M.n && c < static_cast<std::int32_t>(sCode.size()); ++c)
    if (plain.find(sCode[c]) != std::string::npos) idx.push_back(c);
  double same = 0, other = 0;
  for (std::int32_t a : idx)
    for (std::int32_t b : idx) (a == b ? same : other) += M(a, b);
  const double k = static_cast<double>(idx.size());
  if (k < 2 || lMatch <= lMismatch) return 1.0;
  const double s = (same / k - other / (k * (k - 1))) / (lMatch - lMismatch);
  return s > 0 ? s : 1.0;
}

// How the aligner weighs the gap penalties, by data kind. Chosen on
// simulated families (coding DNA under a codon model, proteins under WAG,
// of 10 to 200 sequences and identity 0.40 to 0.75; bench/README.md):
// with the dialog's defaults a further position of a nucleotide gap costs
// two fifths of an opening, which spreads a family's few long indels over
// many short gaps, so an opening counts 1.5 times and a further position
// 0.35 times; proteins (11 and 1 under Blosum62) align best at 0.6 times
// both.
struct GapWeights {
  double open;
  double extend;
};
constexpr GapWeights kGapWeightsNuc{1.5, 0.35};
constexpr GapWeights kGapWeightsAA{0.6, 0.6};

std::int32_t Fail(std::string &sMessage, const std::string &sText, std::int32_t code) {
  sMessage = sText;
  return code;
}

} // namespace

std::int32_t mapMainDll(const std::string &sNames, std::int32_t lNamesLen, const std::string &sSeqs,
                        std::int32_t lSeqsLen, std::int32_t lNumSeq, std::int32_t lMinLenForConstPenalty,
                        std::int32_t lMismatch, std::int32_t lMatch, std::int32_t lGapOpen, std::int32_t lGapExtend,
                        std::int32_t lUseMatrix, const std::string &sAlphabet, std::int32_t lAlphabetLen,
                        const std::int32_t *pTriangle, std::string &sMessage, std::string &sOutput,
                        std::int32_t *pOrder, Progress *progress) {
  const auto names = SplitBlanks(sNames, static_cast<std::size_t>(std::max(lNamesLen, 0)));
  const auto rawSeqs = SplitBlanks(sSeqs, static_cast<std::size_t>(std::max(lSeqsLen, 0)));
  const std::int32_t n = lNumSeq;
  if (n < 1 || static_cast<std::int32_t>(rawSeqs.size()) != n || static_cast<std::int32_t>(names.size()) != n)
    return Fail(sMessage, "The numbers of names and sequences do not match the number of sequences.", 2);
  if (lGapOpen < 0 || lGapExtend < 0 || lMinLenForConstPenalty < 1)
    return Fail(sMessage, "Gap penalties must not be negative and the constant-cost length must be positive.", 2);

  std::vector<std::string> seqs(n);
  for (std::int32_t i = 0; i < n; ++i) seqs[i] = Residues(rawSeqs[i]);

  // Scoring: the alphabet, its square matrix and the letter codes.
  std::string sCode;
  SubMatrix M;
  std::vector<std::uint8_t> codes;
  bool bNuc = false;
  if (lUseMatrix == 1) {
    if (lAlphabetLen < 1 || lAlphabetLen > static_cast<std::int32_t>(sAlphabet.size()) || !pTriangle)
      return Fail(sMessage, "The substitution matrix is missing.", 2);
    sCode = sAlphabet.substr(0, lAlphabetLen);
    M.Resize(lAlphabetLen);
    std::int32_t v = 0;
    for (std::int32_t r = 0; r < lAlphabetLen; ++r)
      for (std::int32_t c = 0; c <= r; ++c, ++v) M(r, c) = M(c, r) = pTriangle[v];
    codes = AffineFunc::LetterCodes(sCode);
    bNuc = IsNucAlphabet(sCode);
  } else {
    // Every letter of the data is its own symbol; T and U count as one in
    // nucleotide data.
    std::set<char> letters;
    for (auto &s : seqs)
      for (char &c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        letters.insert(c);
      }
    sCode.assign(letters.begin(), letters.end());
    bNuc = IsNucAlphabet(sCode);
    if (bNuc && letters.count('T') && letters.count('U')) sCode.erase(sCode.find('T'), 1);
    if (sCode.empty()) sCode = "N";
    M.Resize(static_cast<std::int32_t>(sCode.size()));
    for (std::int32_t r = 0; r < M.n; ++r)
      for (std::int32_t c = 0; c < M.n; ++c) M(r, c) = r == c ? lMatch : lMismatch;
    codes = AffineFunc::LetterCodes(sCode);
  }
  const std::int32_t K = static_cast<std::int32_t>(sCode.size());
  std::vector<ByteArr> coded(n);
  for (std::int32_t i = 0; i < n; ++i) {
    coded[i].reserve(seqs[i].size());
    for (char c : seqs[i]) {
      const std::uint8_t b = codes[static_cast<unsigned char>(c)];
      if (b == AffineFunc::kNoCode || b == AffineFunc::kSkip)
        return Fail(sMessage,
                    std::string("Sequence ") + std::to_string(i + 1) + " contains '" + c +
                        "', which the substitution matrix does not score.",
                    2);
      coded[i].push_back(b);
    }
  }

  // Progress: the joins of the two rounds.
  if (progress) {
    progress->SetMin(0);
    progress->SetMax(2 * static_cast<std::int64_t>(n));
    progress->SetValue(0);
  }
  // The gap penalties count in the units of the simple scheme, in which a
  // match and a mismatch differ by lMatch - lMismatch; a matrix's scores
  // are brought to those units by its own mean difference between a
  // residue with itself and with another. (The nucleotide matrices score
  // in steps of 5 and 30 where the simple scheme scores in steps of 1, so
  // that a gap penalty means the same under every scheme.)
  const double dScale = lUseMatrix == 1 ? MatrixUnit(M, sCode, bNuc, lMatch, lMismatch) : 1.0;
  // The penalties are then weighed by the data kind (kGapWeightsNuc,
  // kGapWeightsAA). Runs at the ends of the alignment pay half an opening:
  // a family's members often start and end at different places.
  const GapWeights &g = bNuc ? kGapWeightsNuc : kGapWeightsAA;
  // Between groups the cap holds for proteins only, and only nucleotides
  // open gaps by rows (KPZAligner_Profile.cpp).
  const KPZAligner::GapCost gap{lGapOpen * dScale * g.open, lGapExtend * dScale * g.extend, lMinLenForConstPenalty,
                                0.5, !bNuc, bNuc};
  KPZAligner::Profile final;
  if (!KPZAligner::AlignAlongTree(coded, GuideTree::MergeOrder(KPZAligner::KmerDistances(coded, sCode, bNuc), n),
                                  M, K, gap, final, progress, 0))
    return Fail(sMessage, "The alignment was cancelled.", 3);
  // A second round along the tree of the first alignment's distances,
  // which see every sequence in the light of the whole family rather than
  // of one partner at a time.
  if (n >= 3) {
    const auto merges = GuideTree::MergeOrder(KPZAligner::AlignedDistances(final, sCode, bNuc), n);
    if (!KPZAligner::AlignAlongTree(coded, merges, M, K, gap, final, progress, n))
      return Fail(sMessage, "The alignment was cancelled.", 3);
  }

  // The rows in output order, with the letters as they came in.
  std::string out;
  out.reserve(static_cast<std::size_t>(n) * (final.Length() + 1));
  for (std::size_t r = 0; r < final.rows.size(); ++r) {
    const std::int32_t in = final.rows[r];
    const std::string &src = seqs[in];
    std::size_t p = 0;
    for (std::uint8_t b : final.cols[r]) out += b == KPZAligner::kGap ? '-' : src[p++];
    out += ';';
    pOrder[r] = in;
  }
  if (progress) progress->SetValue(0);
  sOutput = std::move(out);
  sMessage.assign(sMessage.size(), ' ');
  return 1;
}

} // namespace algolib
