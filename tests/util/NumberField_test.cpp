#include "util/NumberField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct WholeCase {
  const char *sText;
  bool bTaken;
  std::int64_t lValue;
};

// A box that takes whole numbers from 1 to 32767, answered with what the
// sweeps type into every box.
TEST(NumberField, WholeNumbersAreTakenExactlyOrRefusedNamingTheRange) {
  const WholeCase kCases[] = {
      {"1", true, 1},          {" 32767\t", true, 32767}, {"1e3", true, 1000},   {"+7", true, 7},
      {"2.0", true, 2},        {"32768", false, 0},       {"0", false, 0},       {"-1", false, 0},
      {"3.5", false, 0},       {"", false, 0},            {"abc", false, 0},     {"1e9", false, 0},
      {"99999999999", false, 0}, {"1e308", false, 0},     {"12abc", false, 0},   {"0x10", false, 0},
      {"nan", false, 0},       {"inf", false, 0},
  };
  for (const WholeCase &c : kCases) {
    std::int64_t v = -5;
    const std::string sWhy = NumberField::ReadWhole(c.sText, "The window size", std::int64_t{1}, std::int64_t{32767}, v);
    EXPECT_EQ(sWhy.empty(), c.bTaken) << c.sText;
    if (c.bTaken) {
      EXPECT_EQ(v, c.lValue) << c.sText;
    } else {
      EXPECT_EQ(v, -5) << c.sText;
      EXPECT_EQ(sWhy.rfind("The window size must be a whole number from 1 to 32767; ", 0), 0u) << sWhy;
    }
  }
  std::int64_t v = 0;
  EXPECT_EQ(NumberField::ReadWhole(" ", "The size", std::int64_t{1}, std::int64_t{9}, v),
            "The size must be a whole number from 1 to 9; Nothing was typed.");
  EXPECT_EQ(NumberField::ReadWhole(" 3.5 ", "The size", std::int64_t{1}, std::int64_t{9}, v),
            "The size must be a whole number from 1 to 9; \"3.5\" is not.");
}

TEST(NumberField, BoundsAreTakenAndTheNextNumberIsNot) {
  std::int32_t v = 0;
  EXPECT_EQ(NumberField::ReadWhole("-32768", "x", -32768, 32767, v), "");
  EXPECT_EQ(v, -32768);
  EXPECT_NE(NumberField::ReadWhole("-32769", "x", -32768, 32767, v), "");
  EXPECT_EQ(NumberField::ReadWhole("2147483647", "x", 0, 2147483647, v), "");
  EXPECT_EQ(v, 2147483647);
  EXPECT_NE(NumberField::ReadWhole("2147483648", "x", 0, 2147483647, v), "");
  EXPECT_EQ(v, 2147483647);
  std::int64_t w = 0;
  EXPECT_EQ(NumberField::ReadWhole("1e9", "x", std::int64_t{1}, std::int64_t{1000000000}, w), "");
  EXPECT_EQ(w, 1000000000);
}

TEST(NumberField, RealNumbersKeepEveryDigitAndTheirRange) {
  double d = -1;
  EXPECT_EQ(NumberField::ReadReal("37.25", "The temperature", -50.0, 150.0, d), "");
  EXPECT_EQ(d, 37.25);
  EXPECT_EQ(NumberField::ReadReal("-50", "The temperature", -50.0, 150.0, d), "");
  EXPECT_EQ(d, -50.0);
  EXPECT_EQ(NumberField::ReadReal("-0", "The temperature", -50.0, 150.0, d), "");
  EXPECT_FALSE(std::signbit(d));
  for (const char *s : {"", "abc", "150.0001", "-50.5", "1e308", "1e9", "99999999999", "nan", "inf"}) {
    d = 7;
    const std::string sWhy = NumberField::ReadReal(s, "The temperature", -50.0, 150.0, d);
    EXPECT_EQ(sWhy.rfind("The temperature must be a number from -50 to 150; ", 0), 0u) << s << ": " << sWhy;
    EXPECT_EQ(d, 7) << s;
  }
  EXPECT_EQ(NumberField::ReadReal("x", "The rate", 0.0, 0.5, d), "The rate must be a number from 0 to 0.5; \"x\" is not.");
}

TEST(NumberField, ALongPasteIsQuotedShort) {
  const std::string sDigits(10000, '7');
  std::int64_t v = 0;
  const std::string sWhy = NumberField::ReadWhole(sDigits, "The count", std::int64_t{1}, std::int64_t{100}, v);
  EXPECT_EQ(sWhy, "The count must be a whole number from 1 to 100; \"" + std::string(40, '7') + "...\" is not.");
  // A cut never splits a letter of two bytes.
  const std::string sWide = std::string(39, 'a') + "\xC3\xA9" + "bbb";
  EXPECT_EQ(NumberField::Quoted(sWide), "\"" + std::string(39, 'a') + "...\"");
}

// The end of a refusal after "; ": the text without its blanks, or that
// nothing was typed (a tab alone is nothing).
TEST(NumberField, WhatWasTypedEndsARefusal) {
  EXPECT_EQ(NumberField::WhatWasTyped("  3.5x "), "\"3.5x\" is not.");
  EXPECT_EQ(NumberField::WhatWasTyped(""), "nothing was typed.");
  EXPECT_EQ(NumberField::WhatWasTyped(" \t "), "nothing was typed.");
}

} // namespace
