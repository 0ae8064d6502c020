// Fixture reading shared by the GenBank tests.
#pragma once

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace GBTest {

inline const std::string kData = std::string(ORVAK_TEST_DATA) + "/genbank/";

// The rows of a tab-separated fixture, each padded to at least nMin fields.
inline std::vector<std::vector<std::string>> ReadTsv(const std::string &path, std::size_t nMin = 0) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string x;
    while (std::getline(ss, x, '\t')) f.push_back(x);
    while (f.size() < nMin) f.emplace_back();
    rows.push_back(f);
  }
  return rows;
}

// DNA in upper case with T, as Biopython writes it.
inline std::string Dna(std::string s) {
  for (char &c : s) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'U') c = 'T';
  }
  return s;
}

} // namespace GBTest
