// User trees matched to the sequences they are fitted to: the first tree of
// a Newick text, its tips matched to the taxa by whole names.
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

// Whether the tips of the first tree of sTree are the names, each once, for
// a tree that an outside program matches to its sequences by name (a name
// given twice there silently stands in for a sequence the tree lacks). A
// tip matches a name as written, with its blanks written "_" or with them
// left out (as an unquoted name is read). "" when they fit, otherwise the
// first fault in words, a name named as shown[i]: "The tree names the
// sequence X more than once.", "The tree's tip X is not one of the
// sequences." or "The tree lacks the sequence X."; a tree the reader
// refuses gives the reader's reason.
std::string NameProblem(const std::string &sTree, const std::vector<std::string> &names,
                        const std::vector<std::string> &shown);

} // namespace UserTreeTips
