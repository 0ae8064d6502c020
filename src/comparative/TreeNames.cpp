#include "comparative/TreeNames.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace TreeNames {

namespace {

std::string Key(const std::string &s, bool bIgnoreCase) {
  if (!bIgnoreCase)
    return s;
  std::string k = s;
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return k;
}

} // namespace

std::string FirstDuplicate(const std::vector<std::string> &sNames, bool bIgnoreCase) {
  std::unordered_set<std::string> seen;
  for (const auto &s : sNames)
    if (!seen.insert(Key(s, bIgnoreCase)).second)
      return s;
  return "";
}

std::string DuplicateDataName(const std::string &sName) {
  return "The name " + sName + " occurs more than once in the data. Each OTU needs a name of its own.";
}

std::string Mismatch(const MyNode &Root, const std::vector<std::string> &sNames, bool bIgnoreCase) {
  std::vector<std::string> tips;
  TreeWalk::Preorder(const_cast<MyNode &>(Root), [&](MyNode &n) {
    if (n.Children.empty())
      tips.push_back(n.Caption);
  });
  std::unordered_map<std::string, int> data;
  for (const auto &s : sNames)
    data.emplace(Key(s, bIgnoreCase), 0);
  for (const auto &t : tips) {
    auto it = data.find(Key(t, bIgnoreCase));
    if (it == data.end())
      return "The tree's tip " + t + " is not a name of the data.";
    if (++it->second > 1)
      return "The tree holds the name " + t + " more than once.";
  }
  for (const auto &s : sNames)
    if (data[Key(s, bIgnoreCase)] == 0)
      return "The tree lacks " + s + " of the data.";
  return "";
}

} // namespace TreeNames
