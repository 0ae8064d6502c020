// The shared fixtures of the comparative tests: the eight-tip tree and the
// binary data that the R fixtures in tests/data/comparative were made from.
#pragma once

#include "trees/MyNode.h"
#include "trees/NHTreeRead.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ComparativeFixtures {

inline std::string DataPath(const std::string &sName) {
  return std::string(ORVAK_TEST_DATA) + "/comparative/" + sName;
}

inline std::string ReadText(const std::string &sName) {
  std::ifstream f(DataPath(sName), std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline std::unique_ptr<MyNode> Tree(const std::string &sNewick) {
  std::unique_ptr<MyNode> root;
  std::string sErr;
  if (!NHTreeRead::ReadNHTree(sNewick, root, false, sErr))
    return nullptr;
  return root;
}

inline std::unique_ptr<MyNode> Tree8() { return Tree(ReadText("tree8.nwk")); }

// A tree text with every branch length multiplied by dFactor (the same
// tree in other units of time: rates on it are those of the original
// divided by dFactor, likelihoods the same).
inline std::string ScaledTree(const std::string &sNewick, double dFactor) {
  std::string s;
  for (std::size_t i = 0; i < sNewick.size();) {
    s += sNewick[i];
    if (sNewick[i++] != ':')
      continue;
    std::size_t used = 0;
    const double v = std::stod(sNewick.substr(i), &used);
    std::ostringstream o;
    o.precision(17);
    o << v * dFactor;
    s += o.str();
    i += used;
  }
  return s;
}

// A FASTA fixture of binary characters (binary8.fas: names A..H and their
// 0/1 strings).
struct Binary8 {
  std::vector<std::string> sName, sSeq;
};
inline Binary8 ReadBinary(const std::string &sFile) {
  Binary8 d;
  std::istringstream in(ReadText(sFile));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty())
      continue;
    if (line[0] == '>')
      d.sName.push_back(line.substr(1));
    else
      d.sSeq.push_back(line);
  }
  return d;
}
inline Binary8 ReadBinary8() { return ReadBinary("binary8.fas"); }

// One "key v1 v2 ..." line of an R fixture, by its first words.
inline std::vector<double> FixtureNumbers(const std::string &sFile, const std::string &sPrefix) {
  std::istringstream in(ReadText(sFile));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(sPrefix, 0) != 0)
      continue;
    std::istringstream w(line.substr(sPrefix.size()));
    std::vector<double> v;
    std::string tok;
    while (w >> tok) {
      try {
        std::size_t used = 0;
        const double d = std::stod(tok, &used);
        if (used == tok.size())
          v.push_back(d);
      } catch (...) {
      }
    }
    return v;
  }
  return {};
}

} // namespace ComparativeFixtures
