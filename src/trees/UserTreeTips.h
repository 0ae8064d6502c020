// The user tree of the minimum-evolution and clock-tree builders: the first
// tree of a Newick text, its tips matched to the taxa by whole names.
#pragma once

#include "trees/MyNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace UserTreeTips {

struct Tree {
  std::unique_ptr<MyNode> root;
  std::unordered_map<const MyNode *, int32_t> taxon; // tip -> index in names
};

// Reads the text up to its first ";". False with sMsg when the text is not
// a tree, or a tip names an unknown taxon or one already named, or a taxon
// of the first n names is missing.
bool Read(const std::string &sUserTree, int32_t n, const std::vector<std::string> &names, Tree &t,
          std::string &sMsg);

} // namespace UserTreeTips
