// Reading a user tree and numbering its tips.
#include "trees/UserTreeTips.h"
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"

namespace UserTreeTips {

bool Read(const std::string &sUserTree, int32_t n, const std::vector<std::string> &names, Tree &t,
          std::string &sMsg) {
  const std::size_t semi = NewickLabel::Mask(sUserTree).find(';'); // not one of a quoted name
  std::string sErr;
  t.root = NHTreeRead::ParseNHTree(semi == std::string::npos ? sUserTree : sUserTree.substr(0, semi + 1), sErr);
  if (!t.root) {
    sMsg = sErr;
    return false;
  }
  std::unordered_map<std::string, int32_t> index;
  for (int32_t i = 0; i < n; ++i)
    index.emplace(names[i], i);
  std::vector<bool> seen(n, false);
  t.taxon.clear();
  bool ok = true;
  TreeWalk::Preorder(*t.root, [&](MyNode &v) {
    if (!ok || !v.Children.empty())
      return;
    const auto it = index.find(v.Caption);
    if (it == index.end() || seen[it->second]) {
      sMsg = (it == index.end() ? "The user tree names an unknown taxon: " : "The user tree names a taxon twice: ") +
             v.Caption;
      ok = false;
      return;
    }
    seen[it->second] = true;
    t.taxon.emplace(&v, it->second);
  });
  if (!ok)
    return false;
  for (int32_t i = 0; i < n; ++i)
    if (!seen[i]) {
      sMsg = "The user tree lacks the taxon " + names[i] + ".";
      return false;
    }
  return true;
}

} // namespace UserTreeTips
