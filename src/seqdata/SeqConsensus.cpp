#include "seqdata/SeqConsensus.h"

#include "platform/Random.h"
#include "util/ErrHandler.h"

#include <array>

namespace SeqUtil {

namespace {

// Every byte has a count of its own, so that no letter of the data (a Z,
// a lower-case letter) falls outside the table.
constexpr std::size_t kCodes = 256;
constexpr const char *kAAOrder = "ARNDCQEGHILKMFPSTWYV";

// 1 at the codes of the twenty amino-acid letters.
constexpr std::array<double, kCodes> kIsAA = [] {
  std::array<double, kCodes> t{};
  for (const char *p = kAAOrder; *p; ++p) t[static_cast<unsigned char>(*p)] = 1;
  return t;
}();

void CheckSet(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, const char *source) {
  if (n < 0 || L < 0 || static_cast<std::size_t>(n) > sSeq.size()) ErrHandler::Raise(ErrHandler::errSubscript, source);
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k)
    if (sSeq[k].size() < static_cast<std::size_t>(L)) ErrHandler::Raise(ErrHandler::errSubscript, source);
}

// R and Y give half of their count to each of the two bases they stand for.
void SplitTwoBaseCodes(std::array<double, kCodes> &t) {
  t['A'] += t['R'] / 2;
  t['G'] += t['R'] / 2;
  t['C'] += t['Y'] / 2;
  t['U'] += t['Y'] / 2;
}

// The letter of sOrder with the largest site count; ties go to the larger
// whole-data count, then to the earlier letter.
char Choose(const std::array<double, kCodes> &site, const std::array<double, kCodes> &whole, const char *sOrder) {
  auto best = static_cast<unsigned char>(sOrder[0]);
  for (const char *p = sOrder + 1; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (site[c] > site[best] || (site[c] == site[best] && whole[c] > whole[best])) best = c;
  }
  return static_cast<char>(best);
}

// A site where no sequence has a counted letter has no consensus letter:
// a gap where more than half the sequences have a gap ('-' or '.'),
// otherwise the unknown letter (N, X): the consensus of nothing is no
// residue, whatever the rest of the data set holds.
char NoResidue(const std::vector<std::string> &sSeq, std::size_t un, std::size_t i, char cUnknown) {
  std::size_t nGap = 0;
  for (std::size_t k = 0; k < un; ++k) nGap += sSeq[k][i] == '-' || sSeq[k][i] == '.';
  return 2 * nGap > un ? '-' : cUnknown;
}

std::size_t CodeOf(char ch) { return static_cast<unsigned char>(ch); }

} // namespace

std::string GetConsensusSeq(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L) {
  CheckSet(sSeq, n, L, "GetConsensusSeq");
  const auto un = static_cast<std::size_t>(n);
  const auto uL = static_cast<std::size_t>(L);
  std::array<double, kCodes> whole{};
  for (std::size_t k = 0; k < un; ++k)
    for (std::size_t i = 0; i < uL; ++i) whole[CodeOf(sSeq[k][i])] += 1;
  SplitTwoBaseCodes(whole);
  std::string cons(uL, 'A');
  for (std::size_t i = 0; i < uL; ++i) {
    std::array<double, kCodes> site{};
    for (std::size_t k = 0; k < un; ++k) site[CodeOf(sSeq[k][i])] += 1;
    SplitTwoBaseCodes(site);
    const bool bBase = site['A'] + site['C'] + site['G'] + site['U'] > 0;
    cons[i] = bBase ? Choose(site, whole, "ACGU") : NoResidue(sSeq, un, i, 'N');
  }
  return cons;
}

std::string GetConsensusSeqAA(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L) {
  CheckSet(sSeq, n, L, "GetConsensusSeqAA");
  const auto un = static_cast<std::size_t>(n);
  const auto uL = static_cast<std::size_t>(L);
  std::array<double, kCodes> whole{};
  for (std::size_t k = 0; k < un; ++k)
    for (std::size_t i = 0; i < uL; ++i) whole[CodeOf(sSeq[k][i])] += 1;
  std::string cons(uL, 'A');
  for (std::size_t i = 0; i < uL; ++i) {
    std::array<double, kCodes> site{};
    double nResidue = 0;
    for (std::size_t k = 0; k < un; ++k) {
      const std::size_t c = CodeOf(sSeq[k][i]);
      site[c] += 1;
      nResidue += kIsAA[c];
    }
    cons[i] = nResidue > 0 ? Choose(site, whole, kAAOrder) : NoResidue(sSeq, un, i, 'X');
  }
  return cons;
}

void MakeRandomSeqs(std::int32_t n, const std::vector<std::int32_t> &lLen, bool bIsNuc,
                    const std::vector<double> &dFreq, std::vector<std::vector<std::uint8_t>> &bSeq) {
  static const std::string kNuc = "ACGU";
  static const std::string kAA = "ARNDCQEGHILKMFPSTWYV";
  const std::string &sLetters = bIsNuc ? kNuc : kAA;
  if (n < 0 || static_cast<std::size_t>(n) > lLen.size() || dFreq.size() + 1 < sLetters.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "MakeRandomSeqs");
  // Cumulative sums in double precision, compared in single precision; the
  // last letter takes whatever lies above the others.
  const std::size_t nCum = sLetters.size() - 1;
  std::vector<float> cum(nCum);
  double c = 0.0;
  for (std::size_t k = 0; k < nCum; ++k) {
    c += dFreq[k];
    cum[k] = static_cast<float>(c);
  }
  bSeq.assign(static_cast<std::size_t>(n), {});
  for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j) {
    if (lLen[j] < 1) ErrHandler::Raise(ErrHandler::errSubscript, "MakeRandomSeqs", "Sequence length below 1");
    std::vector<std::uint8_t> &s = bSeq[j];
    s.resize(static_cast<std::size_t>(lLen[j]));
    for (std::uint8_t &b : s) {
      const auto r = static_cast<float>(Random::Rnd());
      std::size_t k = 0;
      while (k < nCum && !(r < cum[k])) ++k;
      b = static_cast<std::uint8_t>(sLetters[k]);
    }
  }
}

std::vector<std::vector<std::uint8_t>> EncodeByAlphabet(const std::vector<std::string> &sSeq, std::int32_t n,
                                                         const std::string &sAlphabet,
                                                         std::vector<std::int32_t> &lLen) {
  if (n < 0 || static_cast<std::size_t>(n) > sSeq.size()) ErrHandler::Raise(ErrHandler::errSubscript, "EncodeByAlphabet");
  std::array<std::uint8_t, 91> table{};
  for (std::size_t p = 0; p < sAlphabet.size(); ++p) {
    const auto c = static_cast<unsigned char>(sAlphabet[p]);
    if (c > 90) ErrHandler::Raise(ErrHandler::errSubscript, "EncodeByAlphabet", "Character outside the table");
    table[c] = static_cast<std::uint8_t>(p);
  }
  std::vector<std::vector<std::uint8_t>> out(static_cast<std::size_t>(n));
  lLen.resize(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    const std::string &s = sSeq[i];
    lLen[i] = static_cast<std::int32_t>(s.size());
    out[i].resize(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
      const auto c = static_cast<unsigned char>(s[k]);
      if (c > 90) ErrHandler::Raise(ErrHandler::errSubscript, "EncodeByAlphabet", "Character outside the table");
      out[i][k] = table[c];
    }
  }
  return out;
}

void MoveUnderscoreNamesLast(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t n) {
  if (n < 0 || static_cast<std::size_t>(n) > sSeq.size() || static_cast<std::size_t>(n) > sName.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "MoveUnderscoreNamesLast");
  const auto un = static_cast<std::size_t>(n);
  std::vector<std::string> seq(un), name(un);
  std::size_t f = 0, k = 0;
  for (std::size_t i = 0; i < un; ++i) {
    const std::size_t to = sName[i].find('_') != std::string::npos ? un - ++k : f++;
    seq[to] = std::move(sSeq[i]);
    name[to] = std::move(sName[i]);
  }
  for (std::size_t i = 0; i < un; ++i) {
    sSeq[i] = std::move(seq[i]);
    sName[i] = std::move(name[i]);
  }
}

} // namespace SeqUtil
