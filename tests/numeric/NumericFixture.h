// The reference files of tests/data/numeric made by R or Python: lines
// "name value value ...", '#' lines are comments.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class NumericFixture {
public:
  explicit NumericFixture(const std::string &sFile) {
    std::ifstream in(std::string(ORVAK_TEST_DATA) + "/numeric/" + sFile);
    EXPECT_TRUE(in.good()) << sFile;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#')
        continue;
      std::istringstream ls(line);
      std::string name;
      ls >> name;
      double d;
      while (ls >> d)
        v_[name].push_back(d);
    }
  }
  // The values of name, or of name_k for k > 0.
  const std::vector<double> &operator()(const std::string &name, int k = 0) const {
    const auto it = v_.find(k ? name + "_" + std::to_string(k) : name);
    EXPECT_NE(it, v_.end()) << name << " " << k;
    static const std::vector<double> none(8, std::nan(""));
    return it == v_.end() ? none : it->second;
  }

private:
  std::map<std::string, std::vector<double>> v_;
};
