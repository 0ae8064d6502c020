// Fixed numeric scales of amino-acid properties. Every property-based
// amino-acid distance (single property, property sets, the two-sequence
// report) reads its numbers here.
//
// Residue order: A R N D C Q E G H I L K M F P S T W Y V (0..19).
// Property indices and keys:
//   0 ChemCompSideChain   1 PolarityG74          2 VolumeG74
//   3 SneathI66           4 SneathII66           5 AromaticitySneath66
//   6 SneathIV66          7 PolarRequirementWoese66
//   8 HydrophobicityKyte82  9 IsoelectricPoint69 10 MolecularWeight
//  11 NumberDG           12 pK1  13 pK2  14 HelixIndex  15 SheetIndex
//  16 TurnIndex
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mAAProperty {

inline constexpr int kNumProp = 17;

// The property vector of index 0..16: entries 0..19 the residues, 20 the
// mean of N and D (B), 21 the mean of Q and E (Z), 22 the mean of the
// twenty (X). An index above 16 raises error 9.
std::array<double, 23> GetAAPropVal(std::uint8_t index);

// The seventeen keys in index order (case-sensitive identifiers).
const std::array<const char *, kNumProp> &PropKeys();

// Property index iProp of each residue along the first m sequences (n the
// number of x values wanted): cell [j][k] of Table (a row per site, a
// column per sequence, sized and zeroed by the caller) receives the value
// of the residue at site j of sequence k when it is one of the twenty
// amino-acid letters; any other character leaves the cell alone. A site
// beyond the table's last row raises error 9. X, when given, receives
// 1 to n. (mAAProperty_Along.cpp)
void GetAAPropAlongSeq(const std::vector<std::string> &sSeq, int32_t n, int32_t m, int iProp,
                       std::vector<std::vector<double>> &Table, std::vector<int32_t> *X = nullptr);

} // namespace mAAProperty
