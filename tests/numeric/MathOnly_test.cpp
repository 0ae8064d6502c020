#include "TestSupport.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/MathOnly.h"
#include "util/ErrHandler.h"

TEST(MathOnly, CeilingInt) {
  const std::pair<double, int32_t> cases[] = {{2, 2}, {2.1, 3}, {-2.5, -2}, {-3, -3}, {0, 0}, {2147483647.0, 2147483647}};
  for (auto [x, want] : cases)
    EXPECT_EQ(MathOnly::CeilingInt(x), want) << x;
  for (double bad : {2147483647.5, -2147483649.0, 1e300, std::nan("")})
    EXPECT_EQ(TestSupport::ErrNum([&] { MathOnly::CeilingInt(bad); }), 6) << bad;
}

TEST(MathOnly, MixedRadixDigits) {
  const std::vector<int32_t> bin = {512, 256, 128, 64, 32, 16, 8, 4, 2, 1};
  EXPECT_EQ(MathOnly::MixedRadixDigits(1000, bin, 10), (std::vector<int32_t>{1, 1, 1, 1, 1, 0, 1, 0, 0, 0}));
  // 2000 = 3 * 512 + 464: the first digit is not capped.
  EXPECT_EQ(MathOnly::MixedRadixDigits(2000, bin, 10), (std::vector<int32_t>{3, 1, 1, 1, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(MathOnly::MixedRadixDigits(7, {5, 2}, 2), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(MathOnly::MixedRadixDigits(7, {5, 4}, 2), (std::vector<int32_t>{1, 1})); // 2 / 4 raised to 1
  EXPECT_EQ(MathOnly::MixedRadixDigits(-7, {5, 4}, 2), (std::vector<int32_t>{-1, 0}));
  EXPECT_EQ(TestSupport::ErrNum([] { MathOnly::MixedRadixDigits(7, {0, 1}, 2); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([] { MathOnly::MixedRadixDigits(7, {5}, 2); }), 9);
}

TEST(MathOnly, GuardedArithmetic) {
  EXPECT_EQ(TestSupport::ErrNum([] { MathOnly::Div(1, 0, "t"); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([] { MathOnly::Div(0, 0, "t"); }), 6);
  EXPECT_EQ(TestSupport::ErrNum([] { MathOnly::Div(1e300, 1e-300, "t"); }), 6);
  EXPECT_EQ(TestSupport::ErrNum([] { MathOnly::Ln(0, "t"); }), 5);
  EXPECT_EQ(TestSupport::ErrNum([] { MathOnly::Exp(800, "t"); }), 6);
  EXPECT_EQ(MathOnly::Exp(-800, "t"), 0.0);
  EXPECT_EQ(TestSupport::ErrNum([] { MathOnly::Sqrt(-1, "t"); }), 5);
}
