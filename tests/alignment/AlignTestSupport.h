// Helpers of the alignment tests: the shipped matrix files, FASTA fixtures
// and matrices built from the data files.
#pragma once

#include "alignment/AffineFunc.h"
#include "alignment/mKPZ.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace AlignTest {

inline std::string DataPath(const std::string &name) { return std::string(ORVAK_TEST_DATA) + "/alignment/" + name; }

// Points the matrix readers at the shipped data/matrices folder.
inline void UseShippedMatrices() { mKPZ::SetMatrixFolder(std::string(ORVAK_TEST_DATA) + "/../../data/matrices"); }

// The square matrix of a lower triangle over k letters.
inline SubMatrix Square(const std::vector<std::int32_t> &tri, std::int32_t k) {
  SubMatrix m(k);
  std::int32_t v = 0;
  for (std::int32_t r = 0; r < k; ++r)
    for (std::int32_t c = 0; c <= r; ++c, ++v) m(r, c) = m(c, r) = tri[v];
  return m;
}

// A shipped matrix by its list name ("Blosum62", "Standard IUB" ...), with
// its alphabet.
inline SubMatrix ShippedMatrix(const std::string &sName, std::string &sCode) {
  UseShippedMatrices();
  std::vector<std::int32_t> tri;
  const auto &aa = mKPZ::AAMatrixNames();
  for (std::size_t i = 0; i < aa.size(); ++i)
    if (aa[i] == sName && mKPZ::GetAASubMatCol(static_cast<std::int32_t>(i), false, sCode, tri))
      return Square(tri, static_cast<std::int32_t>(sCode.size()));
  const auto &nuc = mKPZ::NucMatrixNames();
  for (std::size_t i = 0; i < nuc.size(); ++i)
    if (nuc[i] == sName && mKPZ::GetNucSubMatCol(static_cast<std::int32_t>(i), sCode, tri))
      return Square(tri, static_cast<std::int32_t>(sCode.size()));
  return {};
}

struct Fasta {
  std::vector<std::string> names, seqs;
};
inline Fasta ReadFasta(const std::string &path) {
  Fasta f;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '>') {
      f.names.push_back(line.substr(1, line.find(' ') - 1));
      f.seqs.emplace_back();
    } else {
      f.seqs.back() += line;
    }
  }
  return f;
}

// The tab-separated cells of one line.
inline std::vector<std::string> SplitTabs(const std::string &line) {
  std::vector<std::string> f;
  std::stringstream ss(line);
  for (std::string cell; std::getline(ss, cell, '\t');) f.push_back(cell);
  return f;
}

// Rows of a tab-separated fixture, comment lines left out.
inline std::vector<std::vector<std::string>> ReadTsv(const std::string &path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) f.push_back(cell);
    rows.push_back(f);
  }
  return rows;
}

} // namespace AlignTest
