// What an outside program's tree is checked against its own report with:
// the lengths of the tree it wrote add up to the figure it printed, within
// the rounding of the printed numbers (half a unit of the last decimal of
// each).
#pragma once

#include "trees/MyNode.h"

#include <cmath>
#include <string_view>

namespace PrintedLengths {

// Half a unit of the last decimal of a number as printed: "0.123" 0.0005,
// "12" 0.5.
inline double HalfUnit(std::string_view sNumber) {
  const std::size_t dot = sNumber.find('.');
  const double nDec = dot == std::string_view::npos ? 0 : static_cast<double>(sNumber.size() - dot - 1);
  return 0.5 * std::pow(10.0, -nDec);
}

struct Sum {
  double dSum = 0, dRounding = 0;
};

// The branch lengths of a tree read (the root's own left out) and half a
// unit of the last decimal each was written with.
inline Sum OfTree(MyNode &root) {
  Sum s;
  TreeWalk::Preorder(root, [&](MyNode &x) {
    if (&x == &root)
      return;
    s.dSum += x.BranchLen;
    if (x.LenDecimals >= 0)
      s.dRounding += 0.5 * std::pow(10.0, -x.LenDecimals);
  });
  return s;
}

} // namespace PrintedLengths
