#include "shell/TreeText.h"

#include "trees/NHTreeRead.h"
#include "trees/Phylogeny.h"

namespace TreeText {

std::vector<std::string> ExtractOTUNames(const std::string &sNewick) {
  std::vector<std::string> names;
  std::int32_t n = 0;
  NHTreeRead::ExtractOTUNames(sNewick, names, n);
  return names;
}

std::vector<std::string> SplitTrees(const std::string &sText) {
  std::vector<std::string> trees;
  std::string cur;
  for (char c : sText) {
    if (c == '\r' || c == '\n')
      continue;
    if (c == ';') {
      if (cur.find_first_not_of(' ') != std::string::npos)
        trees.push_back(cur.substr(cur.find_first_not_of(' ')));
      cur.clear();
    } else {
      cur += c;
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
