// Inverse t and F by golden-section search. References: R qt()/qf()
// (tests/data/numeric/N1_inverse.txt, made by N1_make_fixtures.R); the
// search stops on the probability (within 1e-4), so the value itself
// carries that slack.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "numeric/StatDistr.h"
#include "numeric/mCDF.h"
#include "util/ErrHandler.h"

TEST(mCDF, InverseTAndFAgainstR) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/numeric/N1_inverse.txt");
  ASSERT_TRUE(in.good());
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream ss(line);
    std::string f;
    double p, want;
    int df1, df2 = 0;
    ss >> f >> p >> df1;
    double got, tail;
    if (f == "InvTProb") {
      ss >> want;
      got = mCDF::InvTProb(p, df1);
      tail = StatDistr::TProb(got, df1);
    } else {
      ss >> df2 >> want;
      got = mCDF::InvFProb(p, df1, df2);
      tail = StatDistr::FProb(df1, df2, got);
    }
    EXPECT_LT(std::fabs(tail - p), 1e-4) << line;
    EXPECT_NEAR(got, want, 0.02 * want) << line;
    ++n;
  }
  EXPECT_EQ(n, 11);
}

TEST(mCDF, BoundsAndTheStartingPoint) {
  EXPECT_EQ(mCDF::InvTProb(0.5, 10), 0.01);
  EXPECT_EQ(mCDF::InvTProb(0.001, 1), 100.0);
  const double t = mCDF::InvTProb(0.025, 10);
  EXPECT_NEAR(t, 2.227, 0.002);
  EXPECT_LT(std::fabs(StatDistr::TProb(t, 10) - 0.025), 1e-4);
  // Already within the tolerance at 61.8: no step is taken.
  EXPECT_EQ(mCDF::InvTProb(StatDistr::TProb(61.8, 1), 1), 61.8);
  EXPECT_EQ(mCDF::InvFProb(1e-12, 1, 5), 100.0);
  EXPECT_EQ(mCDF::InvFProb(0.999, 1, 5), 0.01);
}

TEST(mCDF, ClsFuncLogGamma) {
  const clsFunc f;
  EXPECT_NEAR(f.Func(1, 0), 0.0, 1e-10);
  EXPECT_NEAR(f.Func(2, 0), 0.0, 1e-10);
  EXPECT_NEAR(f.Func(10, 0), std::lgamma(10.0), 1e-9);
  EXPECT_EQ(f.Func(5, 1), 0.0);
  for (double bad : {0.0, -1.5}) {
    try {
      f.Func(bad, 0);
      ADD_FAILURE() << bad;
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Number, 5);
    }
  }
}
