// Helpers of the clock and dating tests: fixture files and small data.
#pragma once

#include "clock/ClockCommon.h"

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace ClockTest {

inline std::string DataPath(const std::string &sName) { return std::string(ORVAK_TEST_DATA) + "/clock/" + sName; }

inline std::string ReadFile(const std::string &sName) {
  std::ifstream f(DataPath(sName));
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The fixture lines that do not start with "#", split at blanks.
inline std::vector<std::vector<std::string>> Rows(const std::string &sName) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(ReadFile(sName));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream ls(line);
    std::vector<std::string> r;
    std::string w;
    while (ls >> w)
      r.push_back(w);
    rows.push_back(r);
  }
  return rows;
}

// A PHYLIP square matrix: names and the packed lower triangle.
inline void ReadPhylipSquare(const std::string &sName, std::vector<std::string> &names, std::vector<double> &packed) {
  std::istringstream in(ReadFile(sName));
  int n = 0;
  in >> n;
  std::vector<std::vector<double>> m(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n)));
  names.assign(static_cast<std::size_t>(n), "");
  for (int i = 0; i < n; ++i) {
    in >> names[static_cast<std::size_t>(i)];
    for (int j = 0; j < n; ++j)
      in >> m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  packed.clear();
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j)
      packed.push_back(m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
}

// Five aligned sequences evolved along ((A,B),(C,(D,E))) with a clock: each
// site of a branch changes to another base with probability dP times the
// branch's length in units (A, B: 2 from their parent; C: 3; D, E: 1; the
// root's children 1 and 0). Fixed generator, so the data never change.
// With bOutlier the last sequence is replaced by unrelated random bases;
// tipExtra (when given) adds that many units to each tip's branch, as for
// tips sampled later.
inline std::vector<std::string> EvolvedFive(int L, double dP, bool bOutlier = false,
                                            const std::vector<double> &tipExtra = {}) {
  std::mt19937 rng(20251215u);
  std::uniform_int_distribution<int> base(0, 3), other(1, 3);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const char *kB = "ACGU"; // the buffer writes U for T
  auto evolve = [&](const std::string &from, double units) {
    std::string s = from;
    for (char &c : s)
      if (u(rng) < dP * units)
        c = kB[(static_cast<int>(std::string(kB).find(c)) + other(rng)) % 4];
    return s;
  };
  std::string root(static_cast<std::size_t>(L), 'A');
  for (char &c : root)
    c = kB[base(rng)];
  const std::string x = evolve(root, 1), y = root, z = evolve(y, 2);
  const double base4[5] = {2, 2, 3, 1, 1};
  std::vector<std::string> s;
  for (std::size_t i = 0; i < 5; ++i)
    s.push_back(evolve(i < 2 ? x : i == 2 ? y : z, base4[i] + (tipExtra.empty() ? 0.0 : tipExtra[i])));
  if (bOutlier)
    for (char &c : s[4])
      c = kB[base(rng)];
  return s;
}

// PHYLIP's example matrix (phylip_distance.data) as a data set, with the
// user trees of phylip_userfits.txt in placeholder names.
struct PhylipExample {
  ClockCommon::ClockDataSet data;
  std::vector<double> D; // packed
  std::string sUnrooted = "((Bovine,Mouse),Gibbon,(Orang,(Gorilla,(Chimp,Human))));";
  std::string sRooted = "((Bovine,Mouse),(Gibbon,(Orang,(Gorilla,(Chimp,Human)))));";
};
inline PhylipExample ReadPhylipExample() {
  PhylipExample x;
  ReadPhylipSquare("phylip_distance.data", x.data.sSeqName, x.D);
  x.data.lNumSeq = static_cast<std::int32_t>(x.data.sSeqName.size());
  ClockCommon::CodeNames(x.sUnrooted, x.data.sSeqName);
  ClockCommon::CodeNames(x.sRooted, x.data.sSeqName);
  return x;
}

} // namespace ClockTest
