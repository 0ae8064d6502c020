// The tip-date rooting's working state and its search for the best root
// point. Private to mCenterOfGravityRooting_TipDate.cpp and
// mCenterOfGravityRooting_BestRoot.cpp.
#pragma once

#include "trees/mCenterOfGravityRooting_Internal.h"

#include <vector>

namespace mCenterOfGravityRooting {

// The correlation basis: dates (or date ranks) and their sums.
struct Basis {
  bool bPearson = true;
  std::vector<double> t; // dates or date ranks, by tip index
  double sumT = 0, ssT = 0;
  double dTieTol = 1e-8; // distances closer than this share a rank

  void Set(const std::vector<double> &dates, bool pearson);
  void Sums();
  double Correl(const std::vector<double> &D) const;
};

struct Run {
  Prepared p;
  Basis basis;
  std::vector<double> dates;
  double BestR = 0;
  std::int32_t BestIndex = 0;
  std::vector<double> BestD;
  bool bOmit0BL = false, bOmitNegativeR = false, bJack = false;
  double dScale = 1; // LengthScale of the tree
};

// D seen from across the branch above c, moved by `all` for every tip and
// by `below` more for the tips below c.
void Shift(std::vector<double> &D, const MyNode &c, double all, double below);

// Roots the tree at the point of greatest correlation. The nodes have been
// scanned (r.BestR, r.BestIndex and r.BestD are the best node's); every
// branch longer than the zero-length threshold is then searched from end
// to end, and a point with a higher correlation than every node becomes
// the new root (a node of its own, the branch split in two). Otherwise the
// best node becomes the root. r.BestR and r.BestD follow the root.
void RootAtBestPoint(Run &r);

} // namespace mCenterOfGravityRooting
