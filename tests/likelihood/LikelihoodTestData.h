// Fixtures of the likelihood tests read in one place: any file of
// tests/data/likelihood, and PAML's brown.nuc (brown_S.phy, sequential
// PHYLIP with the names S1..S5) as the sequences the tests start from.
#pragma once

#include "seqdata/SeqData.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace LikelihoodTestData {

inline std::string Fixture(const std::string &name) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/likelihood/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The names (S1..S5) and sequences of brown_S.phy, in file order.
inline void BrownS(std::vector<std::string> &names, std::vector<std::string> &seqs) {
  std::istringstream in(Fixture("brown_S.phy"));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    if (line[0] == 'S' && line.size() <= 3) {
      names.push_back(line);
      seqs.emplace_back();
    } else {
      seqs.back() += line;
    }
  }
}

// brown.nuc as an aligned DNA buffer with its own names.
inline SeqData Brown() {
  SeqData d;
  std::vector<std::string> coded;
  BrownS(coded, d.sSeq);
  d.sSeqName = {"Human", "Chimpanzee", "Gorilla", "Orangutan", "Gibbon"};
  d.lNumSeq = 5;
  d.lSeqLen = static_cast<std::int32_t>(d.sSeq[0].size());
  d.bAligned = d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  return d;
}

} // namespace LikelihoodTestData
