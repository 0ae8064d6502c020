#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "numeric/MatB.h"
#include "numeric/MathOnly.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"

TEST(NumericHelpers, MaxAndMinOfArrayKeepTheFirstOfTies) {
  const std::vector<int> x = {3, 7, 7, 1};
  int32_t pos = -1;
  const auto m = StatDescriptive::MaxOfArray(x, 4, &pos);
  static_assert(std::is_same_v<std::remove_const_t<decltype(m)>, int>, "the item's own type");
  EXPECT_EQ(m, 7);
  EXPECT_EQ(pos, 1);
  // Only the first n items count.
  EXPECT_EQ(StatDescriptive::MaxOfArray(x, 1), 3);

  const std::vector<float> y = {2, 1, 1};
  pos = -1;
  EXPECT_EQ(StatDescriptive::MinOfArray(y, 3, &pos), 1.0);
  EXPECT_EQ(pos, 1);
  EXPECT_THROW(StatDescriptive::MaxOfArray(std::vector<double>{}, 0), OrvakError);
  EXPECT_THROW(StatDescriptive::MinOfArray(y, 4), OrvakError);
}

TEST(NumericHelpers, MaxTriangle) {
  const std::vector<std::vector<double>> m2 = {{9, 9}, {-4, 9}};
  EXPECT_EQ(MatB::MaxTriangle(m2, 2, false), -4);
  EXPECT_EQ(MatB::MaxTriangle(m2, 2, true), 9);
  const std::vector<std::vector<double>> m3 = {{0, 50, 50}, {2, 1, 50}, {3, 5, 4}};
  EXPECT_EQ(MatB::MaxTriangle(m3, 3, false), 5);
  try {
    MatB::MaxTriangle(m2, 1, false);
    FAIL();
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 9);
  }
}

TEST(NumericHelpers, LogarithmsThroughNaturalLogs) {
  EXPECT_EQ(MathOnly::Log10(1000), 2.9999999999999996);
  EXPECT_EQ(MathOnly::Log10(1000000), 5.999999999999999);
  EXPECT_EQ(MathOnly::Log2(1024), 10.0);
  for (double bad : {0.0, -1.0}) {
    try {
      MathOnly::Log10(bad);
      FAIL();
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Number, 5);
      EXPECT_EQ(e.Source, "Log10");
    }
    EXPECT_THROW(MathOnly::Log2(bad), OrvakError);
  }
}

TEST(NumericHelpers, NumberCellsKeepABlankBeforeThem) {
  using PrintUtil::NumCell;
  // As FormatNumWidth while one blank is left...
  EXPECT_EQ(NumCell(12345678.1234, 14, 4), " 12345678.1234");
  EXPECT_EQ(NumCell(-2.5, 8, 2), "   -2.50");
  // ...exponent form once the fixed text would fill the column...
  EXPECT_EQ(NumCell(123456789.1234, 14, 4), "    1.2346E+08");
  EXPECT_EQ(NumCell(-1e308, 14, 4), "  -1.0000E+308");
  // ...with fewer decimals where even that is too wide.
  EXPECT_EQ(NumCell(12345.6789, 9, 4), " 1.23E+04");
  EXPECT_EQ(NumCell(-1e308, 7, 4), " -1E+308");
}

TEST(NumericHelpers, ScaledCellsKeepTheDigitsOfSmallFigures) {
  using PrintUtil::ScaledCell;
  using PrintUtil::ScaledCellOf;
  // As NumCell where the decimals show the figure; 0 stays 0.
  EXPECT_EQ(ScaledCell(3.09343, 12, 5), "     3.09343");
  EXPECT_EQ(ScaledCell(0.0, 12, 5), "     0.00000");
  EXPECT_EQ(ScaledCell(0.00012, 12, 5), "     0.00012");
  EXPECT_EQ(ScaledCell(123456789.1234, 14, 4), "    1.2346E+08");
  // Exponent form where they would show 0, decimals cut to leave a blank.
  EXPECT_EQ(ScaledCell(3.0934263e-9, 12, 5), " 3.09343E-09");
  EXPECT_EQ(ScaledCell(-3.0934263e-9, 12, 5), " -3.0934E-09");
  EXPECT_EQ(ScaledCell(6.909e-100, 9, 4), " 6.9E-100");
  EXPECT_EQ(ScaledCell(-1.2e-300, 6, 4), " -1E-300");
  // As a mantissa and a power of two: below the smallest double, from the
  // logarithm, with a rounding up to the next power of ten.
  // (Python decimal: 2^-1400 = 3.6141E-422, 3021.0883223136 2^-1330 =
  // 1.2890E-397, 2.766891902663931 2^-1400 = 9.999960E-422.)
  EXPECT_EQ(ScaledCell(1.0, -1400, 12, 4), " 3.6141E-422");
  EXPECT_EQ(ScaledCell(-1.0, -1400, 13, 4), " -3.6141E-422");
  EXPECT_EQ(ScaledCell(-1.0, -1400, 12, 4), " -3.614E-422");
  EXPECT_EQ(ScaledCell(3021.0883223136, -1330, 12, 4), " 1.2890E-397");
  EXPECT_EQ(ScaledCell(2.766891902663931, -1400, 12, 4), " 1.0000E-421");
  EXPECT_EQ(ScaledCell(2.7668863688579903, -1400, 12, 4), " 9.9999E-422");
  EXPECT_EQ(ScaledCell(0.75, 2, 12, 4), "      3.0000");
  // Against the size of the column: a residual that is 0 but for rounding
  // prints as 0 beside figures that show; in a column too small for the
  // decimals, every figure in exponent form.
  EXPECT_EQ(ScaledCellOf(2.9e-16, 27.58, 12, 5), "     0.00000");
  EXPECT_EQ(ScaledCellOf(-1.7389e-10, 2.758e-8, 12, 5), " -1.7389E-10");
  EXPECT_EQ(ScaledCellOf(5.6504, 3077.59, -1330, 12, 4), ScaledCell(5.6504, -1330, 12, 4));
  EXPECT_EQ(ScaledCellOf(1e-30, 3077.59, 0, 12, 4), "      0.0000");
  // A figure beyond that rounding keeps its value: a residual of 3E-06
  // among values near 100 printed 0.00000; one of 1E-13 is rounding.
  EXPECT_EQ(ScaledCellOf(3e-6, 100.0, 12, 5), " 3.00000E-06");
  EXPECT_EQ(ScaledCellOf(-1e-13, 100.0, 12, 5), "     0.00000");
}

// A figure that must show three significant digits: as ScaledCell where
// the decimals show them (trailing zeros count: 0.200), else in exponent
// form, decimals cut to leave a blank in a cell and kept in a field that
// widens (an F of 0.0013472 printed 0.001, an R-square of 0.00046 0.0005).
TEST(NumericHelpers, DigitsCellsShowTheLeastSignificantDigits) {
  const struct {
    double v;
    int w, d;
    std::string cell, field;
  } cases[] = {
      {0.0013471519, 9, 3, " 1.35E-03", "1.347E-03"},
      {-0.0013471519, 10, 3, " -1.35E-03", "-1.347E-03"},
      {0.000430245, 16, 3, "       4.302E-04", "       4.302E-04"},
      {0.0479508, 16, 3, "       4.795E-02", "       4.795E-02"},
      {0.200, 18, 3, "             0.200", "             0.200"},
      {16.879, 18, 3, "            16.879", "            16.879"},
      {0.0, 9, 3, "    0.000", "    0.000"},
      {0.00046, 12, 4, "  4.6000E-04", "  4.6000E-04"},
      {0.0117, 7, 4, " 0.0117", " 0.0117"},
      {3e15, 12, 3, "   3.000E+15", "   3.000E+15"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(PrintUtil::DigitsCell(c.v, c.w, c.d, 3), c.cell) << c.v;
    EXPECT_EQ(PrintUtil::DigitsField(c.v, c.w, c.d, 3), c.field) << c.v;
  }
}

// A column of figures tells its values apart: as ScaledCell prints them
// alone where that does, else the figures that the decimals show keep them
// (as far as 15 significant digits go) and the others take the exponent
// decimals that tell them apart, the column widened to hold them.
TEST(NumericHelpers, FigureColumnsTellTheirValuesApart) {
  struct Case {
    std::vector<double> v;
    int w, d;
    std::optional<double> ref;
    std::vector<std::string> text;
    int width;
  };
  const Case cases[] = {
      // ordinary figures, and large ones that exponent form tells apart
      {{1.0, 2.5}, 12, 4, {}, {"1.0000", "2.5000"}, 12},
      {{1e12, 3e12}, 14, 4, {}, {"1.0000E+12", "3.0000E+12"}, 14},
      // means sharing 1E+8 printed 1.0000E+08 both
      {{100000000.75, 100000002.33}, 12, 4, {}, {"100000000.7500", "100000002.3300"}, 15},
      // beyond 15 significant digits no decimals are made up
      {{1e12 + 0.25, 1e12 + 0.75}, 14, 4, {}, {"1000000000000.25", "1000000000000.75"}, 17},
      // small figures sharing a small mean: the exponent decimals that tell them apart
      {{1.00000001e-9, 1.00000002e-9, 3e-9}, 12, 4, {}, {"1.00000001E-09", "1.00000002E-09", "3.00000000E-09"}, 15},
      // the decimals do not tell them apart, nor does anything else: as alone
      {{100000000.00001, 100000000.00002}, 14, 4, {}, {"1.0000E+08", "1.0000E+08"}, 14},
      {{1e16 + 2, 1e16 + 4}, 14, 4, {}, {"1.0000E+16", "1.0000E+16"}, 14},
      // against the column's size: fitted values near 1E+8, and a rounding
      // residue that stays 0 beside a residual
      {{100000005.69320738, 100000013.10145016}, 14, 4, 1e8, {"100000005.6932", "100000013.1015"}, 15},
      {{2.9e-16, 1.5}, 12, 5, 27.58, {"0.00000", "1.50000"}, 12},
      // but a small fitted value beside them is no residue
      {{3e-6, 1.5}, 12, 5, 27.58, {"3.00000E-06", "1.50000"}, 12},
  };
  for (const Case &c : cases) {
    const PrintUtil::Column col = PrintUtil::FigureColumn(c.v, c.w, c.d, c.ref ? &*c.ref : nullptr);
    EXPECT_EQ(col.text, c.text) << c.v[0];
    EXPECT_EQ(col.width, c.width) << c.v[0];
    for (std::size_t i = 0; i < c.v.size(); ++i)
      EXPECT_EQ(col.Cell(i), std::string(static_cast<std::size_t>(c.width) - c.text[i].size(), ' ') + c.text[i]);
  }
}


// Loadings of 4 decimals in 8 characters: a column that needs exponent
// form widens to keep its 4 decimals (5.3594E-10 printed 5.4E-10); one
// that does not stays as FigureColumn writes it.
TEST(NumericHelpers, FullFigureColumnsKeepTheirExponentDecimals) {
  struct Case {
    std::vector<double> v;
    std::vector<std::string> text;
    int width;
  };
  const Case cases[] = {
      {{0.1656, 5.3594e-10, -6.4434e-10}, {"0.1656", "5.3594E-10", "-6.4434E-10"}, 13},
      {{0.5, -0.25}, {"0.5000", "-0.2500"}, 8},
  };
  for (const Case &c : cases) {
    const PrintUtil::Column col = PrintUtil::FullFigureColumn(c.v, 8, 4);
    EXPECT_EQ(col.text, c.text) << c.v[0];
    EXPECT_EQ(col.width, c.width) << c.v[0];
  }
}

// A P value below the smallest normal double (2.2250738585072014E-308, R's
// .Machine$double.xmin), 0 among them, has no digits left: written as R's
// format.pval writes a P below its bound ("< 2.2E-308", "<2E-308" in a
// narrow column); from that bound up, the P's own value.
TEST(NumericHelpers, PValuesBelowTheDoubleRangeSaySo) {
  struct Case {
    double p;
    int w, d;
    std::string cell, clause, clause12;
  };
  const Case cases[] = {
      {0.0, 12, 4, "  < 2.2E-308", "p < 2.2E-308", "p <     2.2E-308"},
      {4.9e-324, 12, 4, "  < 2.2E-308", "p < 2.2E-308", "p <     2.2E-308"},
      {2.2250738585072009e-308, 10, 4, " <2.2E-308", "p < 2.2E-308", "p <     2.2E-308"},
      {0.0, 8, 4, " <2E-308", "p < 2.2E-308", "p <     2.2E-308"},
      {2.2250738585072014e-308, 12, 4, " 2.2251E-308", "p = 2.2251E-308", "p =  2.2251E-308"},
      {6.8e-29, 8, 4, " 6.8E-29", "p = 6.8000E-29", "p =   6.8000E-29"},
      {0.04, 8, 4, "  0.0400", "p = 0.0400", "p =       0.0400"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PrintUtil::PCell(c.p, c.w, c.d), c.cell) << c.p;
    EXPECT_EQ(PrintUtil::PClause("p", c.p, c.d), c.clause) << c.p;
    EXPECT_EQ(PrintUtil::PClause("p", c.p, c.d, 12), c.clause12) << c.p;
  }
  EXPECT_FALSE(PrintUtil::PBelowRange(std::nan("")));
}
