#include "util/FormatMatrix.h"
#include "util/FormatMatrixDepend.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "util/ErrHandler.h"

namespace {

const std::string CRLF = "\r\n";

std::string LastLine(const std::string &s) {
  const auto end = s.size() - 2; // drop the final CR LF
  const auto start = s.rfind(CRLF, end - 1);
  return s.substr(start + 2, end - start - 2);
}

} // namespace

TEST(FormatMatrixDist, PackedAndSquareGiveTheLowerTriangularText) {
  const std::vector<std::string> names = {"A", "B", "C"};
  const std::string expected = CRLF + "3" + CRLF + "A         " + CRLF +        //
                               "B           0.10000" + CRLF +                  //
                               "C           0.20000  0.30000" + CRLF;
  EXPECT_EQ(FormatMatrix::FormatDistMatrix(std::vector<double>{0.1, 0.2, 0.3}, 3, names, 5), expected);
  // The square form reads only below the diagonal.
  const FormatMatrix::Matrix sq = {{0, 9, 9}, {0.1, 0, 9}, {0.2, 0.3, 0}};
  EXPECT_EQ(FormatMatrix::FormatDistMatrix(sq, 3, names, 5), expected);
  // bWide: one more blank per column.
  EXPECT_EQ(LastLine(FormatMatrix::FormatDistMatrix(sq, 3, names, 5, true)), "C            0.20000   0.30000");
}

TEST(FormatMatrixDist, ColumnWidthFollowsTheLargestDistance) {
  struct Case {
    double dMax;
    int width;
  };
  // Integer part of the general-format text + decimals (5) + 2; from 1E+15
  // on, the exponent form (1.00000E+15, 11 characters) + 2.
  const Case cases[] = {{0.23, 9}, {12.5, 10}, {12, 9}, {3, 8}, {1.5e-5, 9}, {9.99999e14, 22}, {1e15, 13}};
  const std::vector<std::string> names = {"a", "b"};
  for (const auto &c : cases) {
    const std::string line = LastLine(FormatMatrix::FormatDistMatrix(std::vector<double>{c.dMax}, 2, names, 5));
    EXPECT_EQ(static_cast<int>(line.size()) - 10, c.width) << c.dMax;
  }
}

// Distances of 1E+15 or more print whole in exponent form, beside others
// in fixed form, every one with a blank before it; what is printed reads
// back as the value given.
TEST(FormatMatrixDist, HugeDistancesPrintInExponentForm) {
  const std::vector<std::string> names = {"a", "b", "c", "d"};
  const struct {
    std::vector<double> packed;
    bool bWide;
    std::string last;
  } cases[] = {
      // 1.00000E+308: 12 characters and 2 blanks.
      {{1.0, 2.0, 1e308, 3.0, 4.0, 3.0}, false, "d                3.00000       4.00000       3.00000"},
      {{1.0, 1e308, 2.0, 3.0, 4.0, 3.0}, false, "d                3.00000       4.00000       3.00000"},
      // Wide: 3 blanks before the longest, -1.50000E+16.
      {{1.0, 2.0, 3.0, 2.5e20, 4.0, -1.5e16}, true, "d             2.50000E+20        4.00000   -1.50000E+16"},
  };
  for (const auto &c : cases) {
    const std::string s = FormatMatrix::FormatDistMatrix(c.packed, 4, names, 5, c.bWide);
    EXPECT_EQ(LastLine(s), c.last) << s;
    std::istringstream in(s.substr(s.find("\r\nb ")));
    std::string name;
    std::size_t k = 0;
    for (int i = 1; i < 4; ++i) {
      in >> name;
      for (int j = 0; j < i; ++j) {
        double v = 0;
        in >> v;
        EXPECT_EQ(v, c.packed[k++]) << s;
      }
    }
  }
}

// A negative entry longer than the largest one (pairwise alignment scores)
// widens the columns: every value whole, a blank before each.
TEST(FormatMatrixDist, NegativeEntriesWidenTheColumns) {
  const std::vector<std::string> names = {"a", "b", "c"};
  const std::string s = FormatMatrix::FormatDistMatrix(std::vector<double>{5, -3000, -2.5}, 3, names, 2, true);
  EXPECT_NE(s.find(CRLF + "b               5.00" + CRLF), std::string::npos) << s;
  EXPECT_EQ(LastLine(s), "c           -3000.00     -2.50");
  // Only negatives: the longest of them sets the width.
  EXPECT_EQ(LastLine(FormatMatrix::FormatDistMatrix(std::vector<double>{-1, -123.5, -0.25}, 3, names, 1)),
            "c           -123.5    -0.3");
}

// The square layout (the pairwise score table) reads its smallest entry
// from every place below the diagonal, the entries just below it included,
// and nothing on or above it (-99999 there). The longest text, -3000.00,
// sets the columns: 5 characters before the point ("-3000") + 2 decimals +
// 2 = 9, so every value keeps a blank before it.
TEST(FormatMatrixDist, SquareLayoutWidensForANegativeEntryJustBelowTheDiagonal) {
  const std::vector<std::string> names = {"a", "b", "c", "d"};
  const double X = -99999;
  struct Case {
    FormatMatrix::Matrix m;
    std::string rows; // rows c and d
  } cases[] = {
      {{{X, X, X, X}, {5, X, X, X}, {-2.5, -3000, X, X}, {1, 2, 3, X}},
       "c             -2.50 -3000.00\r\nd              1.00     2.00     3.00\r\n"},
      {{{X, X, X, X}, {5, X, X, X}, {-2.5, 4, X, X}, {1, 2, -3000, X}},
       "c             -2.50     4.00\r\nd              1.00     2.00 -3000.00\r\n"},
  };
  for (const auto &c : cases) {
    const std::string want = CRLF + "4" + CRLF + "a         " + CRLF + "b              5.00" + CRLF + c.rows;
    EXPECT_EQ(FormatMatrix::FormatDistMatrix(c.m, 4, names, 2), want);
  }
}

TEST(FormatMatrixDist, LongNamesWidenTheNameColumnAndErrors) {
  const std::vector<std::string> names = {"A", "LongerName12", "C"};
  const std::string s = FormatMatrix::FormatDistMatrix(std::vector<double>{0.1, 0.2, 0.3}, 3, names, 5);
  EXPECT_NE(s.find("LongerName12  0.10000" + CRLF), std::string::npos);
  EXPECT_EQ(LastLine(s), "C             0.20000  0.30000");
  EXPECT_EQ(TestSupport::ErrNum([] { FormatMatrix::FormatDistMatrix(std::vector<double>{}, 1, {"A"}, 5); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([&] { FormatMatrix::FormatDistMatrix(std::vector<double>{0.1}, 3, names, 5); }), 9);
}

TEST(FormatMatrixTri, NamedTriangleIncludesTheDiagonal) {
  const FormatMatrix::Matrix m = {{1.5, 99}, {12.25, 3}};
  EXPECT_EQ(FormatMatrix::FormatNamedTriMatrix(m, 2, {"ab", "c"}, 2),
            "ab    1.50" + CRLF + "c    12.25   3.00" + CRLF);
}

TEST(FormatMatrixTri, CharTriangleWidths) {
  // Every entry at most 1: width = decimals + 3.
  EXPECT_EQ(FormatMatrixDepend::FormatCharTriMatrix("ACGT", 2, {0.5, 0.25, 1.0}, 3),
            "A 0.500" + CRLF + "C 0.250 1.000" + CRLF);
  // Larger: round(log10(150) + 3 + 2) = 7.
  EXPECT_EQ(FormatMatrixDepend::FormatCharTriMatrix("AC", 2, {150, 2, 3}, 2),
            "A 150.00" + CRLF + "C   2.00   3.00" + CRLF);
  EXPECT_EQ(TestSupport::ErrNum([] { FormatMatrixDepend::FormatCharTriMatrix("A", 2, {1, 2, 3}, 2); }), 9);
}

TEST(FormatMatrixCount, SquareTableWithoutMargins) {
  const FormatMatrix::Matrix c = {{10, 2}, {3, 125}};
  EXPECT_EQ(FormatMatrix::FormatCountTable({"A", "C"}, 2, c),
            "       A    C    " + CRLF + "A     10    2" + CRLF + "C      3  125" + CRLF);
}

TEST(FormatMatrixCount, SquareTableWithMargins) {
  const FormatMatrix::Matrix c = {{10, 2}, {3, 125}};
  FormatMatrix::CountMargins m{{12, 128}, {0.086, 0.914}, {13, 127}, {0.0929, 0.9071}, 140};
  EXPECT_EQ(FormatMatrix::FormatCountTable({"A", "C"}, 2, c, m),
            "       A    C    SubTotal Prop    " + CRLF +         //
                "A     10    2        12   0.086" + CRLF +       //
                "C      3  125       128   0.914" + CRLF + CRLF + //
                "S     13  127       140" + CRLF +                //
                "P   0.09 0.91" + CRLF);
}

TEST(FormatMatrixCount, LabelsOfDifferentLengthsKeepRowsAligned) {
  const std::string s = FormatMatrix::FormatCountTable({"A", "CC"}, 2, {{1, 2}, {3, 4}});
  EXPECT_EQ(s, "     A CC " + CRLF + "A     1  2" + CRLF + "CC    3  4" + CRLF);
}

TEST(FormatMatrixCount, TableWithExpectedRows) {
  const FormatMatrix::Matrix c = {{10, 2}, {3, 125}};
  const FormatMatrix::Matrix e = {{9.5, 2.5}, {3.5, 124.5}};
  EXPECT_EQ(FormatMatrix::FormatCountTableExp({"A", "C"}, 2, c, e, 1),
            "       A     C" + CRLF +                            //
                "A   10.0   2.0" + CRLF + "Ex   9.5   2.5" + CRLF + //
                "C    3.0 125.0" + CRLF + "Ex   3.5 124.5" + CRLF);
}

TEST(FormatMatrixCount, RectangularTable) {
  const FormatMatrix::Matrix c = {{1, -20}, {300, 4}};
  EXPECT_EQ(FormatMatrix::FormatRectCountTable({"r1", "row2"}, {"A", "BBBBBB"}, 2, 2, c, 0),
            "             A   BBBBBB" + CRLF +      //
                "r1           1      -20" + CRLF + //
                "row2       300        4" + CRLF);
  EXPECT_EQ(TestSupport::ErrNum([&] { FormatMatrix::FormatRectCountTable({"r1"}, {"A", "B"}, 2, 2, c, 0); }), 9);
}

// Where the decimals would show a non-zero distance as 0 (a slow clock's
// 1e-6 at 5 decimals), the whole matrix takes the decimals that show the
// smallest such one with as many significant digits as the decimals asked
// for (one at least), in fixed notation as before; zeros, and entries that
// show at least one digit, change nothing.
TEST(FormatMatrixDist, EveryNonZeroDistanceShowsItsValue) {
  const std::vector<std::string> names = {"a", "b", "c"};
  const struct {
    std::vector<double> v;
    int nDec;
    const char *rowB, *rowC;
  } cases[] = {
      {{1.2345678e-6, 4.7e-6, 8.6e-9}, 5, "b           0.0000012345678", "c           0.0000047000000  0.0000000086000"},
      {{0.1, 0.2, 3e-7}, 5, "b           0.10000000000", "c           0.20000000000  0.00000030000"},
      {{-2e-6, 0.5, 0.25}, 2, "b              -0.0000020", "c               0.5000000      0.2500000"},
      {{0.3, 2, 5}, 0, "b          0.3", "c          2.0 5.0"},
      {{0, 7e-6, 0.25}, 5, "b           0.00000", "c           0.00001  0.25000"},
  };
  for (const auto &c : cases) {
    const std::string s = FormatMatrix::FormatDistMatrix(c.v, 3, names, c.nDec);
    EXPECT_NE(s.find(CRLF + c.rowB + CRLF), std::string::npos) << s;
    EXPECT_EQ(LastLine(s), c.rowC) << s;
    // The square form alike.
    const FormatMatrix::Matrix sq = {{0, 9, 9}, {c.v[0], 0, 9}, {c.v[1], c.v[2], 0}};
    EXPECT_EQ(FormatMatrix::FormatDistMatrix(sq, 3, names, c.nDec), s);
  }
}
