// Distances between frequency profiles (rows of category frequencies over c
// loci with b categories in all): Nei's standard distance (mode 0), the
// Cavalli-Sforza-Edwards chord distance (1) and Reynolds' distance (2).
// The amino-acid frequency report derives an amino-acid dissimilarity
// matrix this way from the frequencies of neighbouring residues.
#pragma once

#include <cstdint>
#include <vector>

namespace mGenDist {

// Fills the caller-sized a x a matrix D symmetrically (diagonal included)
// from the a rows of F over categories 0..b-1. Nei pairs that share no
// category get twice the largest Nei distance of the other pairs (0 when
// every pair is such a pair). A zero denominator (chord with b = c,
// Reynolds with sum p*q = c) raises error 11 with D partly written. Modes
// other than 0..2 leave D untouched.
void GetFreqProfileDist(const std::vector<std::vector<double>> &F, std::int32_t a, std::int32_t b, std::int32_t c,
                        std::uint8_t mode, std::vector<std::vector<double>> &D);

// The same with the categories i and j left out of every sum of the pair
// (i, j): for tables whose items are also their first categories. Modes
// other than 0 and 1 are taken as Reynolds' distance.
void GetFreqProfileDistExclSelf(const std::vector<std::vector<double>> &F, std::int32_t a, std::int32_t b,
                                std::int32_t c, std::uint8_t mode, std::vector<std::vector<double>> &D);

} // namespace mGenDist
