// Codon-frame gap shifting.
#include "alignment/mRefineAlign_Codon.h"

#include "util/ErrHandler.h"

#include <algorithm>

namespace mRefineAlign {

NucScoreTable CodonGapShiftTable() {
  NucScoreTable t{};
  const char *b = "ACGU";
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const bool ts = (b[i] == 'A' && b[j] == 'G') || (b[i] == 'G' && b[j] == 'A') || (b[i] == 'C' && b[j] == 'U') ||
                      (b[i] == 'U' && b[j] == 'C');
      t[static_cast<unsigned char>(b[i])][static_cast<unsigned char>(b[j])] = i == j ? 1 : (ts ? -1 : -2);
    }
  return t;
}

namespace {

int32_t ColumnScore(char a, char b, const NucScoreTable &Score) {
  const auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
  return x < 86 && y < 86 ? Score[x][y] : 0;
}

} // namespace

void ShiftCodonGaps(std::string &sRow1, const std::string &sRow2, int32_t lLen, const NucScoreTable &Score) {
  if (lLen < 0 || static_cast<std::size_t>(lLen) > sRow1.size() || static_cast<std::size_t>(lLen) > sRow2.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "ShiftCodonGaps");
  int32_t i = 0;
  while (i < lLen) {
    if (sRow1[i] != '-') {
      ++i;
      continue;
    }
    int32_t e = i;
    while (e < lLen && sRow1[e] == '-')
      ++e;
    const int32_t g = e - i;
    if (g % 3 == 0) {
      // The columns a move of up to two sites can touch.
      const int32_t lo = std::max(0, i - 2), hi = std::min(lLen, e + 2);
      auto score = [&](const std::string &r) {
        int32_t s = 0;
        for (int32_t c = lo; c < hi; ++c)
          s += ColumnScore(r[c], sRow2[c], Score);
        return s;
      };
      int32_t best = score(sRow1), bestD = 0;
      std::string bestRow;
      for (int32_t d : {-2, -1, 1, 2}) {
        const int32_t from = d < 0 ? i + d : e, to = d < 0 ? i : e + d;
        if (from < 0 || to > lLen)
          continue;
        bool letters = true;
        for (int32_t c = from; c < to; ++c)
          letters = letters && sRow1[c] != '-';
        if (!letters)
          continue;
        std::string r = sRow1;
        const std::string moved = sRow1.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        if (d < 0) {
          std::fill(r.begin() + (i + d), r.begin() + (i + d + g), '-');
          std::copy(moved.begin(), moved.end(), r.begin() + (i + d + g));
        } else {
          std::copy(moved.begin(), moved.end(), r.begin() + i);
          std::fill(r.begin() + (i + d), r.begin() + (i + d + g), '-');
        }
        const int32_t s = score(r);
        if (s > best) {
          best = s;
          bestD = d;
          bestRow = std::move(r);
        }
      }
      if (bestD != 0) {
        sRow1 = std::move(bestRow);
        i = e + std::max(0, bestD);
        continue;
      }
    }
    i = e;
  }
}

} // namespace mRefineAlign
