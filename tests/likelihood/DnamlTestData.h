// Fixtures of the likelihood-tree tests: alignments and trees that
// fastDNAml and PHYLIP dnaml produced (commands in tests/data/likelihood).
#pragma once

#include "LikelihoodTestData.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace DnamlTestData {

inline std::string ReadFixture(const std::string &sName) { return LikelihoodTestData::Fixture(sName); }

struct Alignment {
  std::vector<std::string> names, seqs;
};

// A sequential PHYLIP file with one line per sequence: name, blanks, sites.
inline Alignment Sequential(const std::string &sFixture) {
  Alignment a;
  std::istringstream in(ReadFixture(sFixture));
  int n = 0, L = 0;
  in >> n >> L;
  for (int i = 0; i < n; ++i) {
    std::string nm, s;
    in >> nm >> s;
    for (char &c : s)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    a.names.push_back(nm);
    a.seqs.push_back(s);
  }
  return a;
}

inline Alignment Woodmouse() { return Sequential("woodmouse.phy"); }

// Eight simulated sequences of 900 sites with '?' and 'N' cells, one of
// them (Anc) the sequence of the node it hangs from where it has bases
// (make_dnaml_missing.py).
inline Alignment Missing() { return Sequential("dnaml_missing.phy"); }

// fastDNAml's example of five sequences in two interleaved blocks.
inline Alignment Test5() {
  Alignment a;
  std::istringstream in(ReadFixture("test5U.phy"));
  std::string line;
  std::getline(in, line);
  for (int i = 0; i < 5; ++i) {
    std::getline(in, line);
    std::istringstream ls(line);
    std::string nm, s;
    ls >> nm >> s;
    a.names.push_back(nm);
    a.seqs.push_back(s);
  }
  std::getline(in, line); // blank
  for (int i = 0; i < 5; ++i) {
    std::getline(in, line);
    std::istringstream ls(line);
    std::string s;
    ls >> s;
    a.seqs[i] += s;
  }
  return a;
}

inline const std::vector<std::string> &Test5Trees() {
  static const std::vector<std::string> t{
      "(Sequence1,(Sequence2,Sequence3),(Sequence4,Sequence5));",
      "(Sequence2,(Sequence1,Sequence3),(Sequence4,Sequence5));",
      "(Sequence3,(Sequence1,Sequence2),(Sequence4,Sequence5));",
      "(Sequence1,(Sequence2,Sequence4),(Sequence3,Sequence5));"};
  return t;
}

} // namespace DnamlTestData
