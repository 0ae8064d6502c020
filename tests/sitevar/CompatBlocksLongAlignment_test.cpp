// Blocks of incompatible sites in a long alignment whose blocks hold so
// many site pairs that the first binomial term (1 - pHat)^(width x height)
// is subnormal: the block's P value must still be a probability, as R's
// pbinom gives it, not the negative number a sum from a subnormal first
// term made of it.
#include "sitevar/Compatibility.h"

#include "FigureText.h"

#include "platform/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 32 sequences. A site of mask m has G in sequence i when i & m has an odd
// number of bits, else A: two sites of different masks show all four
// gametes (incompatible), sites of the same mask are compatible. Runs of
// one repeated mask frame two runs of distinct masks; 50 constant sites
// follow every informative one (5,406 sites in all).
std::vector<std::string> Alignment() {
  std::vector<std::string> s(32);
  int next = 0;
  auto site = [&](int m) {
    for (int i = 0; i < 32; ++i)
      s[static_cast<std::size_t>(i)] += (__builtin_popcount(static_cast<unsigned>(i & m)) % 2 ? 'G' : 'A');
    for (int i = 0; i < 32; ++i)
      s[static_cast<std::size_t>(i)] += std::string(50, 'C');
  };
  auto run = [&](int count, bool bDistinct) {
    for (int k = 0; k < count; ++k)
      site(bDistinct ? 1 + (next++ % 31) : 1);
  };
  run(20, false);
  run(26, true);
  run(10, false);
  run(30, true);
  run(20, false);
  return s;
}

TEST(CompatBlocksLongAlignment, BlockPValuesAreProbabilitiesMatchingR) {
  NullProgress prog;
  const std::vector<std::string> s = Alignment();
  const auto L = static_cast<std::int32_t>(s[0].size());
  ASSERT_EQ(L, 5406);
  const Compatibility::CompatMatrix m = Compatibility::GetCompatMatrix(s, 32, L, prog);
  ASSERT_EQ(m.Sites.size(), 106u);
  ASSERT_EQ(m.I, 4215);
  ASSERT_EQ(m.P, 5565);
  const double pHat = static_cast<double>(m.I) / static_cast<double>(m.P);

  // R: p <- 4215/5565; pbinom(N, W*H, p, lower.tail = FALSE) for the blocks
  // (key W*H, N) this alignment gives.
  const std::map<std::pair<long, long>, double> r = {
      {{525, 525}, 0.0},  {{400, 400}, 0.0}, {{1488, 1464}, 3.7920744333811136e-141},
      {{500, 500}, 0.0},  {{100, 100}, 0.0}, {{480, 440}, 3.1873602992411197e-20}};
  const std::vector<Compatibility::IncompatBlock> blocks = Compatibility::FindBlocks(m, 0.05, 0.25, prog);
  ASSERT_FALSE(blocks.empty());
  bool bSubnormal = false;
  for (const auto &b : blocks) {
    const long n = static_cast<long>(b.Width) * b.Height;
    const double first = std::pow(1 - pHat, static_cast<double>(n));
    bSubnormal = bSubnormal || (first > 0 && first < 2.2250738585072014e-308);
    EXPECT_GE(b.p, 0.0) << b.Width << " x " << b.Height;
    EXPECT_LE(b.p, 1.0);
    const auto it = r.find({n, static_cast<long>(b.N_incomp)});
    // To its own digits: as 1 less the lower tail a P below 1E-16 was 0.
    if (it != r.end())
      EXPECT_NEAR(b.p, it->second, 1e-12 * it->second) << b.Width << " x " << b.Height << ", " << b.N_incomp;
  }
  // The 25 x 21 block: 0.242588^525 = 1e-323, two units of the smallest
  // subnormal; summed from there the P value was -0.14663.
  EXPECT_TRUE(bSubnormal);
  EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(),
                          [](const auto &b) { return b.Width * b.Height == 525 && b.N_incomp == 525 && b.p == 0; }));

  // The report's p column: no minus sign, every value in [0, 1], R's
  // value to the digits printed (exponent form where 5 decimals would show
  // 0, "<2.2E-308" below the double range).
  std::string sOut, sRTF;
  ASSERT_TRUE(Compatibility::FindIncompatBlocks(s, 32, L, sOut, false, prog, 0.05, 0.25, sRTF));
  std::istringstream in(sOut);
  std::string sLine;
  int rows = 0, rowsR = 0;
  while (std::getline(in, sLine)) {
    std::istringstream ls(sLine);
    std::vector<std::string> f;
    for (std::string w; ls >> w;)
      f.push_back(w);
    if (f.size() != 7 || f[0] == "Block")
      continue;
    ++rows;
    EXPECT_NE(f[6][0], '-') << sLine;
    const long n = std::stol(f[3]) * std::stol(f[4]);
    const auto it = r.find({n, std::stol(f[5])});
    if (it != r.end()) {
      FigureText::ExpectP(f, 6, it->second, 5, sLine);
      ++rowsR;
    }
    if (f[6][0] == '<')
      continue;
    const double p = std::stod(f[6]);
    EXPECT_GE(p, 0.0);
    EXPECT_LE(p, 1.0);
  }
  EXPECT_EQ(rows, static_cast<int>(blocks.size()));
  EXPECT_GE(rowsR, 2);
}

} // namespace
