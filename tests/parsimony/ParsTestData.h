// Fixtures of the parsimony tests: PHYLIP files read as dnapars reads them
// (names in the first ten columns of the first block, blanks inside the
// sequences ignored, later blocks without names).
#pragma once

#include "TestSupport.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace ParsTestData {

inline const std::string kTreesDir = std::string(ORVAK_TEST_DATA) + "/trees/parsimony/";
inline const std::string kDir = std::string(ORVAK_TEST_DATA) + "/parsimony/";

struct Data {
  std::vector<std::string> seq, name;
  std::int32_t n = 0, len = 0;
};

inline Data Read(const std::string &path) {
  Data d;
  std::istringstream in(TestSupport::ReadAll(path));
  in >> d.n >> d.len;
  std::string line;
  std::getline(in, line);
  d.seq.resize(static_cast<std::size_t>(d.n));
  std::int32_t row = 0;
  bool bFirstBlock = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos)
      continue;
    std::string s = line;
    if (bFirstBlock) {
      d.name.push_back(line.substr(0, 10));
      d.name.back().erase(d.name.back().find_last_not_of(' ') + 1);
      s = line.substr(10);
    }
    for (char c : s)
      if (c != ' ')
        d.seq[static_cast<std::size_t>(row)].push_back(c);
    if (++row == d.n) {
      row = 0;
      bFirstBlock = false;
    }
  }
  return d;
}

} // namespace ParsTestData
