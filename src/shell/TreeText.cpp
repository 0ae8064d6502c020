#include "shell/TreeText.h"

#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"

#include <unordered_set>

namespace TreeText {

std::vector<std::string> ExtractOTUNames(const std::string &sNewick) {
  std::vector<std::string> names;
  std::int32_t n = 0;
  NHTreeRead::ExtractOTUNames(sNewick, names, n);
  return names;
}

bool OTUNamesOfFileText(const std::string &sText, std::vector<std::string> &sNames, std::string &sWhy) {
  std::vector<std::string> trees;
  if (!NarySupport::TreesOfText(sText, trees, sWhy))
    return false;
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const std::string &t : trees)
    for (std::string &name : ExtractOTUNames(t))
      if (seen.insert(name).second)
        names.push_back(std::move(name));
  if (names.empty()) {
    sWhy = "its trees name no tip.";
    return false;
  }
  sNames = std::move(names);
  return true;
}

std::vector<std::string> SplitTrees(const std::string &sText) {
  // A tree ends at its ";", however its lines break; a ";" inside a quoted
  // name or a comment ends none, and a piece without "(" (a blank line, a
  // title) is no tree.
  const std::string m = NewickLabel::Mask(sText);
  std::vector<std::string> trees;
  std::string cur;
  bool bGroup = false;
  for (std::size_t i = 0; i < sText.size(); ++i) {
    if (m[i] == ';') {
      if (bGroup)
        trees.push_back(cur.substr(cur.find_first_not_of(' ')));
      cur.clear();
      bGroup = false;
    } else if (m[i] != '\r' && m[i] != '\n') {
      cur += sText[i];
      bGroup = bGroup || m[i] == '(';
    }
  }
  return trees;
}

std::string WriteNexusTrees(const std::string &sText, std::int32_t &lCount) {
  std::string text = sText, out;
  Phylogeny::WriteNexusTrees(text, lCount, out);
  return out;
}

std::string NewickToNexus(const std::string &sNewick) {
  std::string t = sNewick;
  return NHTreeRead::NewickToNexus(t);
}

} // namespace TreeText
