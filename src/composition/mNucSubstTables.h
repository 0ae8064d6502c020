// The ten site classes of a sequence pair or a pool of pairs, observed and
// expected from base composition (identical AA, CC, GG, TT; transitions AG,
// CT; transversions AC, AT, CG, GT), in the short form (Obs and Exp lines)
// and the long form (with the folded difference table and the pair count
// table with its margins), and the reading of chosen pair labels.
//
// Tables are NucDiff::Table4 in A, G, C, U order: the pair count table T
// (first sequence's base by second's) and the folded difference table S
// (read only below its diagonal).
#pragma once

#include "distance/NucDiff.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mNucDiff {

using NucDiff::Table4;

// Observed and expected counts of the ten classes in report order. The
// expected counts exist only when the table holds differing pairs of
// bases (SumP_diff > 0); a table without any counted site has none.
struct ObsExp {
  std::array<double, 10> obs{};
  std::array<double, 10> exp{};
  bool bHasExp = false;
};
ObsExp ComputeObsExp(const Table4 &T, const Table4 &S);

// "Obs" and (when defined) "Exp" lines, the identical classes in fields
// of w + 3, the others in fields of w, whole numbers; then an empty line.
std::string FormatObsExpLines(const Table4 &T, const Table4 &S, int w);

// FormatObsExpLines followed by the folded difference table and the
// labelled pair count table with subtotals and proportions.
std::string FormatObsExpTable(const std::vector<std::string> &sLabel, const Table4 &T, const Table4 &S, int w);

// Chosen pair labels ("i..j", 1-based) to 0-based first and second
// positions (list order) and the distinct positions involved, ascending.
void GetPairSeqIndices(const std::vector<std::string> &sLabels, int32_t m, std::vector<int32_t> &lFirst,
                       std::vector<int32_t> &lSecond, std::vector<int32_t> &lDistinct, int32_t &lNumDistinct);

// The two heading lines of the ten classes over lines of width w (the
// label column 4 wide, the identical fields w + 3, the others w), with T
// or U for thymine.
std::string ClassHeading(int w, bool bIsDNA);

} // namespace mNucDiff
