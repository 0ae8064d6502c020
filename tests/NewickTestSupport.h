// The tip names of a tree text, as the Newick reader gives them, for tests
// that check that names come back from tree builders and outside programs.
#pragma once

#include "trees/NHTreeRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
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

// The branches of a tree as the oracle scripts of tests/data/trees/comments
// write them, sorted: per node below the root "tips|length|label" (the
// tips below it sorted and joined by ",", the length as %.10g, the label
// of an internal node).
inline std::vector<std::string> Branches(MyNode &root) {
  std::vector<std::string> out;
  TreeWalk::Preorder(root, [&](MyNode &n) {
    if (&n == &root)
      return;
    std::vector<std::string> tips;
    TreeWalk::Preorder(n, [&](MyNode &t) {
      if (t.Children.empty())
        tips.push_back(t.Caption);
    });
    std::sort(tips.begin(), tips.end());
    std::string s;
    for (const std::string &t : tips)
      s += (s.empty() ? "" : ",") + t;
    char len[64];
    std::snprintf(len, sizeof len, "%.10g", n.BranchLen);
    out.push_back(s + "|" + len + "|" + (n.Children.empty() ? std::string() : n.Caption));
  });
  std::sort(out.begin(), out.end());
  return out;
}

// The branches of a tree text as ReadNHTree reads it (empty when refused).
inline std::vector<std::string> Branches(const std::string &sTree) {
  std::unique_ptr<MyNode> root;
  std::string err;
  EXPECT_TRUE(NHTreeRead::ReadNHTree(sTree, root, false, err)) << sTree << "\n" << err;
  return root ? Branches(*root) : std::vector<std::string>{};
}

// An oracle's file: case number -> its branch lines; cases the tool did
// not read are left out.
inline std::map<int, std::vector<std::string>> OracleBranches(const std::string &sText) {
  std::map<int, std::vector<std::string>> out;
  std::istringstream in(sText);
  std::string line;
  int k = 0;
  bool bRead = false;
  while (std::getline(in, line)) {
    if (line.rfind("case ", 0) == 0) {
      k = std::stoi(line.substr(5));
      bRead = line.find("unread") == std::string::npos;
      if (bRead)
        out[k];
    } else if (bRead && !line.empty()) {
      out[k].push_back(line);
    }
  }
  return out;
}

} // namespace NewickTest
