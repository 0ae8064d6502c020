// Codon tables, translation of one codon, codon comparisons, stop codons.
#include <string_view>

#include "util/KeSortRank.h"
#include "seqdata/CodSeqUtil.h"

namespace CodSeqUtil {
namespace {

// The codon texts in codon-index order AAA, AAC, AAG, AAU, ACA ... UUU,
// and the standard code: the code the sequence-type dialog offers first,
// so that a command run before any protein-coding data set has chosen a
// code reads the code the user was shown.
void FillStartupTables(GenCodeData &gc) {
  constexpr char kBases[] = "ACGU";
  for (int k = 0; k < 64; ++k)
    gc.sCodon[k] = {kBases[k / 16], kBases[(k / 4) % 4], kBases[k % 4]};
  std::string sShortName;
  mAACod::SetGeneticCode(1, gc, sShortName);
}

template <class Fn> void ForEachStop(Fn &&fn) {
  const GenCodeData &gc = tGenCode;
  const std::size_t n = std::min<std::size_t>(gc.AA.size(), 64);
  for (std::size_t k = 0; k < n; ++k)
    if (gc.AA[k] == '*')
      fn(k, gc.sCodon[k]);
}

} // namespace

GenCodeData StartupCodonTables() {
  GenCodeData gc;
  FillStartupTables(gc);
  return gc;
}

void InitCodonTables() { FillStartupTables(tGenCode); }

char CodonToAA(const std::string &sCodon) {
  const GenCodeData &gc = tGenCode;
  const std::int32_t k = KeSortRank::BinSearchStr(gc.sCodon, 64, sCodon, 0);
  if (k < 64 && static_cast<std::size_t>(k) < gc.AA.size())
    return gc.AA[k];
  return sCodon == "---" ? '-' : '?';
}

std::string GetCodonDiffPattern(const std::string &sCod1, const std::string &sCod2) {
  if (sCod1 == sCod2)
    return "000";
  auto at = [](const std::string &s, std::size_t i) { return i < s.size() ? s[i] : '\0'; };
  const bool d1 = at(sCod1, 0) != at(sCod2, 0);
  const bool d2 = at(sCod1, 1) != at(sCod2, 1);
  // With the first two positions equal the texts must differ at the third,
  // so it is not compared.
  const bool d3 = (!d1 && !d2) || at(sCod1, 2) != at(sCod2, 2);
  std::string r = "000";
  r[0] = d1 ? '1' : '0';
  r[1] = d2 ? '1' : '0';
  r[2] = d3 ? '1' : '0';
  return r;
}

bool IsTransitionCode(std::uint8_t b1, std::uint8_t b2) { return b1 + 2 == b2 || b2 + 2 == b1; }

bool GetSingleDiffPos(std::uint8_t a1, std::uint8_t a2, std::uint8_t a3, std::uint8_t b1, std::uint8_t b2,
                      std::uint8_t b3, std::int16_t &iPos, std::int16_t &iKind) {
  std::int16_t pos;
  bool ts;
  if (a1 != b1) {
    if (a2 != b2 || a3 != b3)
      return false;
    pos = 0;
    ts = IsTransitionCode(a1, b1);
  } else if (a2 != b2) {
    if (a3 != b3)
      return false;
    pos = 1;
    ts = IsTransitionCode(a2, b2);
  } else {
    if (a3 == b3)
      return false;
    pos = 2;
    ts = IsTransitionCode(a3, b3);
  }
  iPos = pos;
  iKind = ts ? 0 : 1;
  return true;
}

void GetStopCodons(std::int32_t &lNumStop, StopMatrix &stops) {
  stops.clear();
  ForEachStop([&](std::size_t, const std::string &codon) { stops.push_back({codon[0], codon[1], codon[2]}); });
  lNumStop = static_cast<std::int32_t>(stops.size());
}

void GetStopCodonIndices(std::int32_t &lNumStop, StopMatrix &stops, std::vector<std::uint8_t> &stopIdx) {
  stops.clear();
  stopIdx.clear();
  ForEachStop([&](std::size_t k, const std::string &codon) {
    stops.push_back({codon[0], codon[1], codon[2]});
    stopIdx.push_back(static_cast<std::uint8_t>(k));
  });
  lNumStop = static_cast<std::int32_t>(stops.size());
}

} // namespace CodSeqUtil
