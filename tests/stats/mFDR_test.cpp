// The false-discovery-rate report: marks against R's p.adjust (BH, BY),
// the layout, the sorted arrays.
#include "stats/mFDR.h"

#include "StatsFixture.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<std::string> Rows(const std::string &s) {
  // the rows between the heading's dashes and the closing rule
  std::vector<std::string> out;
  std::size_t a = s.find(std::string(53, '-') + "\r\n");
  a += 55;
  const std::size_t end = s.find(std::string(53, '=') + "\r\n", a);
  while (a < end) {
    const std::size_t b = s.find("\r\n", a);
    out.push_back(s.substr(a, b - a));
    a = b + 2;
  }
  return out;
}

TEST(FDRReport, MarksAreTheTestsRDeclaresSignificant) {
  const StatsFixture fx("fdr.txt");
  for (const auto &[sP, sBH, sBY] : {std::tuple{"p", "BH", "BY"}, std::tuple{"p2", "BH2", "BY2"}}) {
    const std::vector<double> p = fx.Values(sP), bh = fx.Values(sBH), by = fx.Values(sBY);
    // given in reverse order, so the sort matters
    std::vector<double> dP(p.rbegin(), p.rend());
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < p.size(); ++i)
      ids.push_back("T" + std::to_string(p.size() - i));
    std::string sOut;
    mFDR::DoFDR(ids, dP, static_cast<std::int32_t>(p.size()), sOut, 0.05);
    EXPECT_EQ(dP, p);
    const auto rows = Rows(sOut);
    ASSERT_EQ(rows.size(), p.size());
    int nBH = 0, nBY = 0;
    for (std::size_t j = 0; j < p.size(); ++j) {
      ASSERT_EQ(rows[j].size(), 53u);
      EXPECT_EQ(rows[j][14] == '*', bh[j] < 0.05) << sP << " rank " << j + 1;
      EXPECT_EQ(rows[j][29] == '+', by[j] < 0.05) << sP << " rank " << j + 1;
      // A blank either side of each mark: it never touches the P.
      for (const std::size_t at : {13, 15, 28, 30})
        EXPECT_EQ(rows[j][at], ' ') << rows[j];
      nBH += rows[j][14] == '*';
      nBY += rows[j][29] == '+';
    }
    EXPECT_GT(nBH, nBY); // both sets are populated and differ
    EXPECT_GT(nBY, 0);
  }
}

TEST(FDRReport, LayoutAndCriticalValues) {
  std::vector<std::string> ids = {"a_very_long_identifier", "b", "c"};
  std::vector<double> p = {0.5, 0.01, 1.0};
  std::string s;
  mFDR::DoFDR(ids, p, 3, s, 0.05);
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "a_very_long_identifier", "c"}));
  EXPECT_EQ(s.rfind("Results based on the false discovery rate of 0.05\r\n\r\n", 0), 0u);
  EXPECT_NE(s.find("\r\nTestID                     P          pBH         pBY\r\n"), std::string::npos);
  const auto rows = Rows(s);
  ASSERT_EQ(rows.size(), 3u);
  // c(3) = 11/6: pBY = pBH * 6 / 11
  // The figures end under P, pBH and pBY (columns 28, 41 and 53).
  EXPECT_EQ(rows[0], "b             * 0.0100000000   0.01666667  0.00909091");
  EXPECT_EQ(rows[1], "a_very_long_i   0.5000000000   0.03333333  0.01818182");
  EXPECT_EQ(rows[2], "c               1.0000000000   0.05000000  0.02727273");
  EXPECT_NE(s.find("\r\n* Significant by the criterion in Benjamini and Hochberg (1995)\r\n"
                   "+ Significant by the criterion in Benjamini and Yekutieli (2001)\r\n\r\n"),
            std::string::npos);
}

TEST(FDRReport, OneTestAndTiesAtTheCriticalValue) {
  std::vector<std::string> ids = {"only"};
  std::vector<double> p = {0.04};
  std::string s;
  mFDR::DoFDR(ids, p, 1, s, 0.05);
  EXPECT_EQ(Rows(s)[0], "only          * 0.0400000000 + 0.05000000  0.05000000");
  // a P equal to its critical value is no discovery
  ids = {"x", "y"};
  p = {0.025, 0.05};
  mFDR::DoFDR(ids, p, 2, s, 0.05);
  EXPECT_EQ(Rows(s)[0].substr(14, 1), " ");
  EXPECT_EQ(Rows(s)[1].substr(14, 1), " ");
}

// P values of a genome-wide scan (3.2E-30, 1.5E-12) printed 0.0000000000,
// and the critical values of a rate of 1E-9 (2.5E-10 and less) 0.00000000:
// each in exponent form within its 12 characters, to the digits shown
// (R: tests/data/stats/hidden_figures.R), the marks where R's adjusted P
// lies below the rate.
TEST(FDRReport, ScanPValuesAndSmallCriticalValuesKeepTheirDigits) {
  const StatsFixture fx("hidden_figures.txt");
  std::vector<double> p = fx.Values("fdr_p");
  std::vector<std::string> ids = {"a", "b", "c", "d"};
  std::string s;
  mFDR::DoFDR(ids, p, 4, s, 1e-9);
  const auto rows = Rows(s);
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<double> want[] = {fx.Values("fdr_p"), fx.Values("fdr_bh"), fx.Values("fdr_by")};
  const int dec[] = {10, 8, 8};
  const std::size_t at[] = {16, 30, 41}, width[] = {12, 11, 12};
  for (std::size_t j = 0; j < 4; ++j) {
    ASSERT_EQ(rows[j].size(), 53u) << rows[j];
    for (int c = 0; c < 3; ++c) {
      const std::string t = rows[j].substr(at[c], width[c]);
      if (c > 0) // the critical values never run into the column before
        EXPECT_EQ(t[0], ' ') << rows[j];
      const double w = want[c][j], got = std::stod(t);
      const std::size_t e = t.find('E');
      if (w < 0.5 * std::pow(10.0, -dec[c])) {
        ASSERT_NE(e, std::string::npos) << t << " for " << w;
        EXPECT_NEAR(got, w, w * std::pow(10.0, -static_cast<int>(e - t.find('.') - 1))) << t;
      } else {
        EXPECT_NEAR(got, w, std::pow(10.0, -dec[c])) << t;
      }
    }
    EXPECT_EQ(rows[j][14] == '*', fx.Values("fdr_adj_bh")[j] < 1e-9) << rows[j];
    EXPECT_EQ(rows[j][29] == '+', fx.Values("fdr_adj_by")[j] < 1e-9) << rows[j];
    EXPECT_EQ(rows[j][15], ' ') << rows[j];
    EXPECT_EQ(rows[j][28], ' ') << rows[j];
  }
}

} // namespace
