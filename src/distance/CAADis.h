// A table of dissimilarities between amino acids, looked up by residue
// letter or by table index. It carries the four composite measures
// (0 Grantham, 1 Miyata, 2 neighbour-based, 3 structure-based) and can
// build a table from any single property scale (mAAProperty).
//
// Every table covers 24 codes in the order "ARNDCQEGHILKMFPSTWYVBZX*": the
// twenty amino acids, the ambiguity codes B (D or N), Z (E or Q), X (any)
// and '*', which stands for stops and for every other symbol. The value of
// codes i and j sits in cell (max(i, j), min(i, j)); the strict upper
// triangle stays 0.
//
// Letters are byte codes 0..90 (upper case); a code outside that range
// raises error 9.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace CAADisTables {
extern const double kCompDist[4][190];
}

class CAADis {
public:
  using Table = std::array<std::array<double, 24>, 24>;

  CAADis();

  // Builds the composite table G0M1My2Struct3 (when bCompDist) or the
  // property table WhatProp (|P(i) - P(j)|), extends it to B, Z, X and '*',
  // and copies it into *AADisInd when given. A selector outside 0..3 (or a
  // property outside 0..16) raises error 9 before any cell changes.
  bool Initialize(bool bCompDist, std::uint8_t G0M1My2Struct3, std::int32_t WhatProp,
                  Table *AADisInd = nullptr);
  // Builds the four extended composite tables into the slots 0..3; the
  // current table is then the structure-based one.
  bool InitializeAllCompDistMat();

  double GetDist(std::int16_t AA1, std::int16_t AA2) const;
  double GetDistI(std::int16_t AA1, std::int16_t AA2, std::int16_t &Index1, std::int16_t &Index2) const;
  // Slot lookups (Grantham, Miyata, neighbour-based). Before
  // InitializeAllCompDistMat they raise error 91 (object not set).
  void GetDistAll(std::int16_t AA1, std::int16_t AA2, double &G, double &M, double &MyD) const;
  void GetDistAllInd(std::int16_t AAInd1, std::int16_t AAInd2, double &G, double &M, double &MyD) const;
  void GetDistIAll(std::int16_t AA1, std::int16_t AA2, std::int16_t &Index1, std::int16_t &Index2, double &G,
                   double &M, double &MyD) const;
  void GetDistGM(std::int16_t AA1, std::int16_t AA2, double &G, double &M) const;
  void GetDistIGM(std::int16_t AA1, std::int16_t AA2, std::int16_t &Index1, std::int16_t &Index2, double &G,
                  double &M) const;
  void GetDistGMyD(std::int16_t AA1, std::int16_t AA2, double &G, double &MyD) const;
  void GetDistIGMyD(std::int16_t AA1, std::int16_t AA2, std::int16_t &Index1, std::int16_t &Index2, double &G,
                    double &MyD) const;

  // The table index (0..23) of a byte code; codes 0..90 that are not one of
  // the 24 letters give 23. Outside 0..90 raises error 9.
  std::int16_t IndexOf(std::int16_t AA) const;

private:
  void BuildComposite(int k);
  void BuildProperty(int p);
  void Extend();
  const Table &Slot(int k) const;
  static double Cell(const Table &t, int a, int b) { return a >= b ? t[a][b] : t[b][a]; }

  std::array<std::uint8_t, 24> AALetters{};
  std::array<std::uint8_t, 91> AAIndex{};
  Table AADisMat{};
  std::array<std::optional<Table>, 4> AllCompDistMat;
};
