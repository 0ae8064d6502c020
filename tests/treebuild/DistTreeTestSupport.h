// Helpers of the distance-tree tests: fixture matrices, the branch lengths
// of a tree by the group each branch cuts off, and sequences from files.
#pragma once

#include "TestSupport.h"
#include "platform/ProcessRunner.h"
#include "treebuild/DistJoin.h"
#include "trees/NHTreeRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace DistTreeTest {

inline std::string DataPath(const std::string &name) { return std::string(ORVAK_TEST_DATA) + "/trees/" + name; }

// A matrix in PHYLIP's square form: the names and the packed lower triangle.
struct Matrix {
  std::vector<std::string> names;
  std::vector<double> packed;
  std::int32_t n = 0;
};

inline Matrix ReadSquare(const std::string &path) {
  std::ifstream f(path);
  Matrix m;
  std::string line;
  std::getline(f, line);
  m.n = std::stoi(line);
  std::vector<double> sq;
  for (std::int32_t i = 0; i < m.n; ++i) {
    std::getline(f, line);
    std::string name = line.substr(0, 10);
    name.erase(name.find_last_not_of(' ') + 1);
    m.names.push_back(name);
    std::istringstream in(line.substr(10));
    for (std::int32_t j = 0; j < m.n; ++j) {
      std::string v;
      in >> v;
      sq.push_back(std::stod(v));
    }
  }
  m.packed = DistJoin::PackLowerTriangle(sq, m.n);
  return m;
}

inline std::string FirstLine(const std::string &path) {
  std::ifstream f(path);
  std::string s;
  std::getline(f, s);
  return s;
}

// The length of every branch of a tree, keyed by the tips below it as a
// string of '0'/'1' in the order of names. Unrooted trees: each key is
// turned to the side without names[0], so any root gives the same keys.
// Rooted trees keep the group below the branch.
inline std::map<std::string, double> BranchesByGroup(const std::string &sTree, const std::vector<std::string> &names,
                                                     bool bRooted) {
  std::unique_ptr<MyNode> root;
  std::string sErr;
  EXPECT_TRUE(NHTreeRead::ReadNHTree(sTree, root, false, sErr)) << sErr;
  std::map<std::string, double> out;
  if (!root)
    return out;
  std::map<const MyNode *, std::string> below;
  TreeWalk::Postorder(*root, [&](MyNode &x) {
    std::string key(names.size(), '0');
    if (x.Children.empty()) {
      auto it = std::find(names.begin(), names.end(), x.Caption);
      EXPECT_NE(it, names.end()) << x.Caption;
      if (it != names.end())
        key[static_cast<std::size_t>(it - names.begin())] = '1';
    } else {
      for (const auto &c : x.Children) {
        const std::string &k = below[c.get()];
        for (std::size_t i = 0; i < key.size(); ++i)
          if (k[i] == '1')
            key[i] = '1';
      }
    }
    below[&x] = key;
    if (&x == root.get())
      return;
    std::string k = key;
    if (!bRooted && k[0] == '1')
      for (char &c : k)
        c = c == '1' ? '0' : '1';
    out[k] += x.BranchLen;
  });
  return out;
}

// Both trees have the same branches and the lengths agree within tol.
inline void ExpectSameTree(const std::string &got, const std::string &want, const std::vector<std::string> &names,
                           bool bRooted, double tol) {
  const auto a = BranchesByGroup(got, names, bRooted);
  const auto b = BranchesByGroup(want, names, bRooted);
  ASSERT_EQ(a.size(), b.size());
  for (const auto &[k, len] : b) {
    auto it = a.find(k);
    ASSERT_NE(it, a.end()) << "group " << k << " missing";
    EXPECT_NEAR(it->second, len, tol) << "group " << k;
  }
}

// Sequences of a PHYLIP sequential file (names in the first 10 columns),
// T written as U as the buffer holds them.
inline void ReadPhylip(const std::string &path, std::vector<std::string> &names, std::vector<std::string> &seqs) {
  std::ifstream f(path);
  std::string line;
  std::getline(f, line);
  while (std::getline(f, line)) {
    if (line.size() <= 10)
      continue;
    std::string name = line.substr(0, 10);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string s = line.substr(10);
    std::replace(s.begin(), s.end(), 'T', 'U');
    names.push_back(name);
    seqs.push_back(s);
  }
}

// PHYLIP 3.697's neighbor (Debian package phylip) run on a distance-matrix
// text as its infile, as a user runs it on a file the program saved: the
// lower-triangular option, and nSets data sets. Its trees (outtree, one
// per line), or "" when it read no tree; sLog gets what it said. Empty
// with sLog "not installed" where PHYLIP is missing.
inline const char *kNeighbor = "/usr/lib/phylip/bin/neighbor";
inline std::string RunNeighbor(const std::string &sMatrices, int nSets, std::string &sLog) {
  if (!std::filesystem::exists(kNeighbor)) {
    sLog = "not installed";
    return "";
  }
  TestSupport::ScratchDir dir;
  std::ofstream(dir / "infile", std::ios::binary) << sMatrices;
  ProcessRunner::Request req;
  req.args = {kNeighbor};
  req.sWorkDir = dir.str();
  // L: lower-triangular; M, the count and an odd seed: several data sets;
  // Y: run.
  req.sStdin = nSets > 1 ? "L\nM\n" + std::to_string(nSets) + "\n5\nY\n" : std::string("L\nY\n");
  req.timeout = std::chrono::seconds(60);
  const ProcessRunner::Result r = ProcessRunner::Run(req);
  sLog = r.sOutput;
  return std::filesystem::exists(dir / "outtree") ? TestSupport::ReadAll(dir / "outtree") : "";
}

} // namespace DistTreeTest
