#include "distance/CAADis.h"

#include <algorithm>
#include <string_view>

#include "distance/mAAProperty.h"
#include "util/ErrHandler.h"

namespace {
constexpr std::string_view kLetters = "ARNDCQEGHILKMFPSTWYVBZX*";
constexpr int kErrObjectNotSet = 91;
} // namespace

CAADis::CAADis() {
  for (int i = 0; i < 24; ++i) AALetters[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kLetters[i]);
  AAIndex.fill(23);
  for (int i = 0; i < 24; ++i) AAIndex[AALetters[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(i);
}

std::int16_t CAADis::IndexOf(std::int16_t AA) const {
  if (AA < 0 || AA > 90) ErrHandler::Raise(ErrHandler::errSubscript, "CAADis");
  return AAIndex[static_cast<std::size_t>(AA)];
}

void CAADis::BuildComposite(int k) {
  const double *v = CAADisTables::kCompDist[k];
  int n = 0;
  for (int i = 1; i < 20; ++i)
    for (int j = 0; j < i; ++j) AADisMat[i][j] = v[n++];
}

void CAADis::BuildProperty(int p) {
  const auto P = mAAProperty::GetAAPropVal(static_cast<std::uint8_t>(p));
  for (int i = 1; i < 20; ++i)
    for (int j = 0; j < i; ++j) {
      const double d = P[static_cast<std::size_t>(i)] - P[static_cast<std::size_t>(j)];
      AADisMat[i][j] = d < 0 ? -d : d;
    }
}

// Extends the 20 x 20 block to B, Z, X (group means) and '*' (the largest
// pair value, the most dissimilar placeholder). Every value is taken from
// the 20 x 20 block only, so the order of the writes does not matter.
void CAADis::Extend() {
  double dMax = AADisMat[1][0];
  for (int i = 1; i < 20; ++i)
    for (int j = 0; j < i; ++j) dMax = std::max(dMax, AADisMat[i][j]);
  static const std::array<std::string_view, 3> groups = {"DN", "EQ", "ARNDCQEGHILKMFPSTWYV"};
  auto idx = [this](char c) { return static_cast<int>(AAIndex[static_cast<unsigned char>(c)]); };
  for (int g = 0; g < 3; ++g) {
    const int c = 20 + g;
    const auto &grp = groups[static_cast<std::size_t>(g)];
    const double L = static_cast<double>(grp.size());
    for (int j = 0; j < 20; ++j) {
      double s = 0.0;
      for (char x : grp) s += Cell(AADisMat, idx(x), j);
      AADisMat[c][j] = s / L;
    }
    for (int c2 = 20; c2 < c; ++c2) {
      const auto &grp2 = groups[static_cast<std::size_t>(c2 - 20)];
      double s = 0.0;
      for (char x : grp)
        for (char y : grp2) s += Cell(AADisMat, idx(x), idx(y));
      AADisMat[c][c2] = s / (L * static_cast<double>(grp2.size()));
    }
    double s = 0.0;
    for (std::size_t a = 0; a < grp.size(); ++a)
      for (std::size_t b = a + 1; b < grp.size(); ++b) s += Cell(AADisMat, idx(grp[a]), idx(grp[b]));
    AADisMat[c][c] = 2.0 * s / (L * L);
  }
  for (int j = 0; j < 23; ++j) AADisMat[23][j] = dMax;
}

bool CAADis::Initialize(bool bCompDist, std::uint8_t G0M1My2Struct3, std::int32_t WhatProp, Table *AADisInd) {
  if (bCompDist) {
    if (G0M1My2Struct3 > 3)
      ErrHandler::Raise(ErrHandler::errSubscript, "CAADis.Initialize", "No dissimilarity table of this number.");
    BuildComposite(G0M1My2Struct3);
  } else {
    if (WhatProp < 0 || WhatProp >= mAAProperty::kNumProp)
      ErrHandler::Raise(ErrHandler::errSubscript, "CAADis.Initialize", "No amino-acid property of this number.");
    BuildProperty(WhatProp);
  }
  Extend();
  if (AADisInd) *AADisInd = AADisMat;
  return true;
}

bool CAADis::InitializeAllCompDistMat() {
  for (int k = 0; k < 4; ++k) {
    BuildComposite(k);
    Extend();
    AllCompDistMat[static_cast<std::size_t>(k)] = AADisMat;
  }
  return true;
}

const CAADis::Table &CAADis::Slot(int k) const {
  const auto &s = AllCompDistMat[static_cast<std::size_t>(k)];
  if (!s) ErrHandler::Raise(kErrObjectNotSet, "CAADis", "The composite tables are not built.");
  return *s;
}

double CAADis::GetDist(std::int16_t AA1, std::int16_t AA2) const {
  return Cell(AADisMat, IndexOf(AA1), IndexOf(AA2));
}

double CAADis::GetDistI(std::int16_t AA1, std::int16_t AA2, std::int16_t &Index1, std::int16_t &Index2) const {
  Index1 = IndexOf(AA1);
  Index2 = IndexOf(AA2);
  return Cell(AADisMat, Index1, Index2);
}

void CAADis::GetDistAllInd(std::int16_t AAInd1, std::int16_t AAInd2, double &G, double &M, double &MyD) const {
  if (AAInd1 < 0 || AAInd1 > 23 || AAInd2 < 0 || AAInd2 > 23)
    ErrHandler::Raise(ErrHandler::errSubscript, "CAADis.GetDistAllInd");
  const double g = Cell(Slot(0), AAInd1, AAInd2), m = Cell(Slot(1), AAInd1, AAInd2),
               my = Cell(Slot(2), AAInd1, AAInd2);
  G = g;
  M = m;
  MyD = my;
}

void CAADis::GetDistAll(std::int16_t AA1, std::int16_t AA2, double &G, double &M, double &MyD) const {
  GetDistAllInd(IndexOf(AA1), IndexOf(AA2), G, M, MyD);
}

void CAADis::GetDistIAll(std::int16_t AA1, std::int16_t AA2, std::int16_t &Index1, std::int16_t &Index2,
                         double &G, double &M, double &MyD) const {
  Index1 = IndexOf(AA1);
  Index2 = IndexOf(AA2);
  GetDistAllInd(Index1, Index2, G, M, MyD);
}

void CAADis::GetDistGM(std::int16_t AA1, std::int16_t AA2, double &G, double &M) const {
  const int a = IndexOf(AA1), b = IndexOf(AA2);
  const double g = Cell(Slot(0), a, b), m = Cell(Slot(1), a, b);
  G = g;
  M = m;
}

void CAADis::GetDistIGM(std::int16_t AA1, std::int16_t AA2, std::int16_t &Index1, std::int16_t &Index2, double &G,
                        double &M) const {
  Index1 = IndexOf(AA1);
  Index2 = IndexOf(AA2);
  GetDistGM(AA1, AA2, G, M);
}

void CAADis::GetDistGMyD(std::int16_t AA1, std::int16_t AA2, double &G, double &MyD) const {
  const int a = IndexOf(AA1), b = IndexOf(AA2);
  const double g = Cell(Slot(0), a, b), my = Cell(Slot(2), a, b);
  G = g;
  MyD = my;
}

void CAADis::GetDistIGMyD(std::int16_t AA1, std::int16_t AA2, std::int16_t &Index1, std::int16_t &Index2,
                          double &G, double &MyD) const {
  Index1 = IndexOf(AA1);
  Index2 = IndexOf(AA2);
  GetDistGMyD(AA1, AA2, G, MyD);
}
