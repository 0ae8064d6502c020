// The R fixtures of tests/data/stats: lines "name value value ...", made by
// make_fixtures.R in that folder.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class StatsFixture {
public:
  explicit StatsFixture(const std::string &sFile) {
    std::ifstream in(std::string(ORVAK_TEST_DATA) + "/stats/" + sFile);
    EXPECT_TRUE(in.good()) << sFile;
    std::string sLine;
    while (std::getline(in, sLine)) {
      if (sLine.empty() || sLine[0] == '#')
        continue;
      std::istringstream ls(sLine);
      std::string sName, w;
      ls >> sName;
      while (ls >> w)
        words_[sName].push_back(w);
    }
  }
  std::vector<double> Values(const std::string &sName) const {
    std::vector<double> v;
    for (const std::string &w : Words(sName))
      v.push_back(std::strtod(w.c_str(), nullptr));
    return v;
  }
  double Value(const std::string &sName) const { return Values(sName).at(0); }
  std::vector<std::string> Words(const std::string &sName) const {
    const auto it = words_.find(sName);
    EXPECT_NE(it, words_.end()) << sName;
    return it == words_.end() ? std::vector<std::string>{} : it->second;
  }

private:
  std::map<std::string, std::vector<std::string>> words_;
};

// Values joined by sSep, written with 15 significant digits: a table the
// statistics window could be given.
inline std::string JoinValues(const std::vector<double> &v, const std::string &sSep) {
  std::ostringstream o;
  o.precision(15);
  for (std::size_t i = 0; i < v.size(); ++i)
    o << (i ? sSep : "") << v[i];
  return o.str();
}
