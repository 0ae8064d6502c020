#include "comparative/PruneTree.h"
#include "comparative/DataFault.h"

#include "util/ErrHandler.h"

#include <cmath>
#include <utility>

namespace PruneTree {

Flat Build(const MyNode &Root, const std::unordered_map<std::string, int32_t> &dicIndex) {
  Flat t;
  // A preorder that takes the children last to first, reversed, is a
  // postorder with the children in their own order; explicit stack, any depth.
  std::vector<std::pair<const MyNode *, int32_t>> pre{{&Root, -1}};
  std::vector<std::pair<const MyNode *, int32_t>> rev;
  while (!pre.empty()) {
    auto [node, iParentPre] = pre.back();
    pre.pop_back();
    const auto iMe = static_cast<int32_t>(rev.size());
    rev.emplace_back(node, iParentPre);
    for (const auto &c : node->Children)
      pre.emplace_back(c.get(), iMe);
  }
  const std::size_t n = rev.size();
  t.iParent.assign(n, -1);
  t.dLen.assign(n, 0);
  t.iOTU.assign(n, -1);
  // Position in rev k maps to postorder position n - 1 - k.
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t v = n - 1 - k;
    const MyNode *node = rev[k].first;
    t.iParent[v] = rev[k].second < 0 ? -1 : static_cast<int32_t>(n - 1 - static_cast<std::size_t>(rev[k].second));
    t.dLen[v] = node->BranchLen;
    if (node->Children.empty()) {
      auto it = dicIndex.find(node->Caption);
      if (it == dicIndex.end())
        RaiseDataFault(ErrHandler::errInvalidArgument, "PruneTree",
                          "The tree's tip " + node->Caption + " names no sequence of the data.");
      t.iOTU[v] = it->second;
    }
  }
  return t;
}

double TreeLength(const Flat &t) {
  double s = 0;
  for (std::size_t v = 0; v + 1 < t.Size(); ++v)
    s += t.dLen[v];
  return s;
}

double ToFittingUnits(Flat &t) {
  const double sum = TreeLength(t);
  if (!(sum > 0) || !std::isfinite(sum) || (sum >= 0x1p-10 && sum <= 0x1p10))
    return 1;
  int e = 0;
  std::frexp(sum, &e); // sum = m 2^e, 0.5 <= m < 1
  const double k = std::ldexp(1.0, 1 - e);
  for (double &d : t.dLen)
    d *= k;
  return k;
}

} // namespace PruneTree
