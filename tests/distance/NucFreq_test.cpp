#include "distance/NucFreq.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace NucFreq;

TEST(NucFreq, PooledInBothOrders) {
  const std::vector<std::string> s = {"AACG", "UUC-"};
  std::array<double, 4> f{};
  GetPooledNucFreq(s, 2, 4, f, false);
  EXPECT_NEAR(f[0], 2.0 / 7, 1e-15);
  EXPECT_NEAR(f[1], 2.0 / 7, 1e-15);
  EXPECT_NEAR(f[2], 1.0 / 7, 1e-15);
  EXPECT_NEAR(f[3], 2.0 / 7, 1e-15);
  GetPooledNucFreq(s, 2, 4, f, true);
  EXPECT_NEAR(f[1], 1.0 / 7, 1e-15);
  EXPECT_NEAR(f[2], 2.0 / 7, 1e-15);
  // One length per sequence.
  GetPooledNucFreq(s, 2, std::vector<int32_t>{1, 0}, f, true);
  EXPECT_DOUBLE_EQ(f[0], 1.0);
}

TEST(NucFreq, AmbiguityAndTAndFailures) {
  std::array<double, 4> f{};
  GetPooledNucFreq({"RN"}, 1, 2, f, false);
  EXPECT_DOUBLE_EQ(f[0], 0.5);
  EXPECT_DOUBLE_EQ(f[2], 0.5);
  GetPooledNucFreq({"TTAC"}, 1, 4, f, false);
  EXPECT_DOUBLE_EQ(f[0], 0.5);
  EXPECT_DOUBLE_EQ(f[3], 0.0);
  EXPECT_EQ(TestSupport::ErrNum([&] { GetPooledNucFreq({"NN-"}, 1, 3, f, false); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([&] { GetPooledNucFreq({"ac"}, 1, 2, f, false); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([&] { GetPooledNucFreq({"AC"}, 1, 3, f, false); }), 9);
  std::array<double, 4> c{};
  CountSeqNuc("?", c, true);
  for (double v : c)
    EXPECT_DOUBLE_EQ(v, 0.25);
  CountSeqNuc("ACGR", c, false);
  EXPECT_DOUBLE_EQ(c[0], 1.5);
  EXPECT_DOUBLE_EQ(c[2], 1.5);
}

// A '?' is a quarter of each base in the counts of composition, but
// missing data for the frequencies of a substitution model
// (bUnresolvedMissing): there it counts for nothing, as N does, so that a
// sequence of N recoded to '?' when its file was opened leaves the
// frequencies as they were.
TEST(NucFreq, UnresolvedBasesAsQuartersOrAsMissing) {
  const std::vector<std::string> q = {"AACG", "UUC-", "????"}, n = {"AACG", "UUC-", "NNNN"}, two = {"AACG", "UUC-"};
  std::array<double, 4> fq{}, fn{}, f2{}, quarters{};
  GetPooledNucFreq(q, 3, 4, fq, true, true);
  GetPooledNucFreq(n, 3, 4, fn, true, true);
  GetPooledNucFreq(two, 2, 4, f2, true);
  GetPooledNucFreq(q, 3, 4, quarters, true);
  for (int b = 0; b < 4; ++b) {
    EXPECT_DOUBLE_EQ(fq[b], fn[b]) << b;
    EXPECT_DOUBLE_EQ(fq[b], f2[b]) << b;
  }
  EXPECT_DOUBLE_EQ(quarters[0], 3.0 / 11); // A: 2 and four quarters over 7 + 4
  GetPooledNucFreq(q, 3, std::vector<int32_t>{4, 4, 4}, fq, false, true);
  EXPECT_DOUBLE_EQ(fq[0], 2.0 / 7);
  EXPECT_EQ(TestSupport::ErrNum([&] { GetPooledNucFreq({"??-"}, 1, 3, fq, false, true); }), 11);
}

TEST(NucFreq, NucDinucReport) {
  NucDinucCounts out;
  NullProgress prog;
  CountNucDinuc({"CCRAA", ""}, 2, true, true, out, &prog);
  EXPECT_DOUBLE_EQ(out.BaseCounts[0][0], 2.5);
  EXPECT_DOUBLE_EQ(out.BaseCounts[0][1], 2);
  EXPECT_DOUBLE_EQ(out.BaseCounts[0][2], 0.5);
  EXPECT_DOUBLE_EQ(out.BaseCounts[0][3], 0);
  EXPECT_DOUBLE_EQ(out.GCPercent[0], 50);
  EXPECT_DOUBLE_EQ(out.GTPercent[0], 10);
  EXPECT_EQ(out.DinucBySeq[0][5], 1); // CC
  EXPECT_EQ(out.DinucBySeq[0][0], 1); // AA
  double total = 0;
  for (double v : out.PooledDinuc)
    total += v;
  EXPECT_EQ(total, 2);
  EXPECT_EQ(out.SymbolCounts[0][4], 1); // R as counted
  EXPECT_EQ(out.BaseTotals[1], 0);      // empty sequence untouched
  EXPECT_EQ(prog.lMax, 2);
  EXPECT_EQ(prog.lValue, 0);
}

TEST(NucFreq, SiteMatrixKeepsItsShareTable) {
  MatB::DblMatrix m;
  GetSiteNucFreq({"A", "R", "-"}, 1, 3, m, true, {0.4, 0.1, 0.1, 0.4});
  EXPECT_DOUBLE_EQ(m[0][0], 1.8);
  EXPECT_DOUBLE_EQ(m[0][1], 0);
  EXPECT_NEAR(m[0][2], 0.2, 1e-15);
  EXPECT_DOUBLE_EQ(m[0][3], 0);
  // Without bUseRefFreq the shares of the last build stay.
  GetSiteNucFreq({"R"}, 1, 1, m, false, {0.25, 0.25, 0.25, 0.25});
  EXPECT_DOUBLE_EQ(m[0][0], 0.8);
}
