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

std::string NameProblem(const std::string &sTree, const std::vector<std::string> &names,
                        const std::vector<std::string> &shown) {
  const std::size_t semi = NewickLabel::Mask(sTree).find(';');
  std::string sErr;
  const auto root = NHTreeRead::ParseNHTree(semi == std::string::npos ? sTree : sTree.substr(0, semi + 1), sErr);
  if (!root)
    return sErr.substr(0, sErr.find("\r\n")); // the reason, without the tree text
  // The names as written win over the other forms of another name.
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < names.size(); ++i)
    index.emplace(names[i], i);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string under = names[i], squeezed;
    for (char &c : under)
      if (c == ' ')
        c = '_';
    for (char c : names[i])
      if (c != ' ')
        squeezed += c;
    index.emplace(under, i);
    index.emplace(squeezed, i);
  }
  const auto Shown = [&](std::size_t i) { return i < shown.size() ? shown[i] : names[i]; };
  std::vector<bool> seen(names.size(), false);
  std::string sWhy;
  TreeWalk::Preorder(*root, [&](MyNode &v) {
    if (!sWhy.empty() || !v.Children.empty())
      return;
    const auto it = index.find(v.Caption);
    if (it == index.end())
      sWhy = "The tree's tip " + v.Caption + " is not one of the sequences.";
    else if (seen[it->second])
      sWhy = "The tree names the sequence " + Shown(it->second) + " more than once.";
    else
      seen[it->second] = true;
  });
  for (std::size_t i = 0; i < names.size() && sWhy.empty(); ++i)
    if (!seen[i])
      sWhy = "The tree lacks the sequence " + Shown(i) + ".";
  return sWhy;
}

} // namespace UserTreeTips
