// The tip names of a tree text, as the Newick reader gives them, for tests
// that check that names come back from tree builders and outside programs.
#pragma once

#include "trees/NHTreeRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace NewickTest {

// The tip captions in text order; a text the reader refuses fails the test.
inline std::vector<std::string> Tips(const std::string &sTree) {
  std::unique_ptr<MyNode> root;
  std::string err;
  EXPECT_TRUE(NHTreeRead::ReadNHTree(sTree, root, false, err)) << sTree << "\n" << err;
  std::vector<std::string> v;
  if (root)
    TreeWalk::Preorder(*root, [&](MyNode &n) {
      if (n.Children.empty())
        v.push_back(n.Caption);
    });
  return v;
}

inline std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

} // namespace NewickTest
