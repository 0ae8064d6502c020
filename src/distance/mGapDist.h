// Per-pair distances with their variances that only the two-sequence
// report uses. Tables are in A,G,C,U order (NucDiff); amino-acid tables over
// the twenty residues; codon tables over the sense codons that occur.
#pragma once

#include <cstdint>
#include <string_view>

#include "distance/mGenDist.h"

namespace mGapDist {

// Tajima-Nei from the folded table S over n compared sites; the second
// sequence's counts go first to the formula. Always true.
bool GetTN84DistVar(const mGenDist::Table4 &S, const mGenDist::Table4 &T, std::int32_t n, const mGenDist::Counts4 &c1,
                    const mGenDist::Counts4 &c2, double &d, double &var);
// Paralinear distance of T with the whole-sequence base counts as
// marginals, rescaled by n^4 / sqrt(s1^4 s2^4) (s = the counts' sums); a
// singular table gives 9, not rescaled. The variance is that of the
// paralinear distance of T (mGenDist::CalcParalinearDistVar).
bool GetLogDetDistVar(const mGenDist::Table4 &T, std::int32_t n, const mGenDist::Counts4 &c1,
                      const mGenDist::Counts4 &c2, double &d, double &var);
// Paralinear distance of the 20 x 20 pair table with its own marginals.
bool GetAAParalinearDistVar(std::string_view x, std::string_view y, double &d, double &var);
// The amino-acid LogDet of the distance matrices (whole-sequence counts
// over the first L positions) with the paralinear variance of the pair
// table over the compared positions.
bool GetAALogDetDistVar(std::string_view x, std::string_view y, std::int32_t L, double &d, double &var);
// Paralinear distance of the sense-codon pair table.
bool GetCodParalinearDistVar(std::string_view x, std::string_view y, double &d, double &var);

} // namespace mGapDist
