#include "numeric/Minimise.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The bracketing of a minimum far beyond the first step: further passes
// go on until the three points enclose it (fb below fa and fc), one pass
// need not.
TEST(MinimiseBracket, PassesGoOnUntilTheMinimumIsEnclosed) {
  int nEval = 0;
  auto f = [&](double x) {
    ++nEval;
    return (x - 1000) * (x - 1000);
  };
  double a = 0, b = 1, c = 0, fa = 0, fb = 0, fc = 0;
  Minimise::BracketMin(a, b, c, fa, fb, fc, f, 50);
  EXPECT_LT(fb, fa);
  EXPECT_LT(fb, fc);
  EXPECT_LT(std::min(a, c), 1000);
  EXPECT_GT(std::max(a, c), 1000);
  EXPECT_EQ(fa, f(a));
  EXPECT_EQ(fc, f(c));

  a = 0, b = 1;
  Minimise::BracketMin(a, b, c, fa, fb, fc, f, 1);
  EXPECT_FALSE(fb < fc && std::min(a, c) < 1000 && std::max(a, c) > 1000);

  // Descending start: a and b are exchanged so the search runs downhill.
  a = 5, b = 4;
  Minimise::BracketMin(a, b, c, fa, fb, fc, [](double x) { return (x - 10) * (x - 10); }, 50);
  EXPECT_EQ(fb, (b - 10) * (b - 10));
  EXPECT_LT(std::min(a, c), 10);
  EXPECT_GT(std::max(a, c), 10);
}

} // namespace
