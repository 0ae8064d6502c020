// The critical values of the index of substitution saturation (Iss.c) for a
// symmetrical and an extremely asymmetrical tree, and the entropy expected
// at full saturation (Hmax) for nucleotide sites.
//
// Iss.c is read from two built-in 4 x 10 tables (4, 8, 16 and 32 OTUs by
// ten sequence lengths from 500 to 10,000,000 sites) by two-way Lagrange
// interpolation with the lengths on a ln(ln L) scale; the raw values T of
// each row are turned into a.T / (a.T + 1) with the row's coefficient a.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace SatCritical {

// The tables as the interpolation reads them.
struct CritHPTables {
  std::vector<double> NumOTU;                  // 4, 8, 16, 32
  std::vector<double> SeqLen;                  // ln(ln(L)) of the ten lengths
  std::vector<std::vector<double>> CritSym;    // [OTU row][length column]
  std::vector<std::vector<double>> CritAsym;
};

// Fills the tables (lengths already transformed, critical cells computed).
CritHPTables LoadCritHPTables();

// Iss.c for lNumSeq OTUs and lSeqLen sites: the interpolated values, times
// 0.99 when lNumSeq is not one of the tabulated counts. True when both
// values are finite (a length below 3 sites has no ln(ln L) and fails).
bool GetCriticalHP(double lNumSeq, double lSeqLen, double &CritHPSym, double &CritHPAsym);

} // namespace SatCritical

namespace SeqUtilDepend {

// Expected Shannon entropy (bits) of a site of N sequences whose letters
// are drawn independently from the frequencies Freq (A, C, G, U): the sum
// over all compositions of N into four counts of the multinomial
// probability times the composition's entropy. N < 1 gives 0.
void GetHmaxNuc(std::int32_t N, const std::array<double, 4> &Freq, double &Hmax);

} // namespace SeqUtilDepend
