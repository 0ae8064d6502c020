// The FASTA fixtures of tests/data/sitevar, read with T as U (the buffer's
// alphabet).
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace SiteVarFixtures {

inline void ReadFasta(const std::string &sFile, std::vector<std::string> &sSeq, std::vector<std::string> &sName) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/sitevar/" + sFile);
  sSeq.clear();
  sName.clear();
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty()) continue;
    if (line[0] == '>') {
      sName.push_back(line.substr(1));
      sSeq.emplace_back();
    } else {
      for (char c : line) sSeq.back() += c == 'T' ? 'U' : c;
    }
  }
}

inline std::vector<std::string> Seqs(const std::string &sFile) {
  std::vector<std::string> s, n;
  ReadFasta(sFile, s, n);
  return s;
}

} // namespace SiteVarFixtures
