// Tests of equal variances: the two-variance F test, Bartlett's test and the
// Student-Newman-Keuls comparisons of variances. Statistics and P values
// come from R 4.2 (bartlett.test, var.test, pf) and SciPy; see eqvar.R in
// tests/data/numeric/tests_fits_oracles.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FigureText.h"
#include "NumericFixture.h"
#include "TestSupport.h"
#include "numeric/MathStat_Tests.h"

using TestSupport::ErrNum;

namespace {

using FigureText::WordsOf;

const std::string kRule67(67, '=');

// Sample variances and degrees of freedom of three samples of eqvar.R
// (a, b, cc); R: bartlett.test(list(a, b, cc)) gives K^2 = 28.90648808455,
// p = 5.28488896e-07 (pchisq(K^2, 2, lower.tail = FALSE)).
std::vector<double> ThreeVariances() { return {2.38238095238095, 62.6569642857143, 0.238666666666667}; }
std::vector<int32_t> ThreeDF() { return {6, 7, 5}; }

bool Has(const std::string &s, const std::string &part) { return s.find(part) != std::string::npos; }


} // namespace

TEST(EqualVar, FTestTwoVarReport) {
  // R: var.test(e, d) -> F = 1.70080571476; pf(F, 7, 7, lower.tail = FALSE)
  // = 0.250079584848525 (the one-sided upper tail the report shows).
  std::string s = "before\r\n";
  MathStat::FTestTwoVar({2.14982142857143, 3.65642857142857}, {7, 7}, s, "Tree");
  EXPECT_EQ(s, "before\r\n"
               "F-test of the difference between two variances.\r\n" +
                   kRule67 +
                   "\r\n"
                   "Tree      Variance          F       ProbF\r\n"
                   "1          2.14982  <--Best-fit\r\n"
                   "2          3.65643      1.701     0.25008\r\n" +
                   kRule67 + "\r\n\r\n");
}

TEST(EqualVar, FTestTwoVarEdgeCases) {
  // Two equal variances: the first is the best fit, the second has F = 1
  // and P = pf(1, 9, 5, lower.tail = FALSE) = 0.530476 (SciPy f.sf).
  std::string s;
  MathStat::FTestTwoVar({2, 2}, {5, 9}, s, "Matrix", {0.5, 0.75}, "Length");
  EXPECT_TRUE(Has(s, "\r\nMatrix         Length   Variance          F       ProbF\r\n"
                     "1             0.50000    2.00000  <--Best-fit\r\n"
                     "2             0.75000    2.00000      1.000     0.53048\r\n"))
      << s;

  // A smallest variance of 0: no ratios, only the best-fit mark.
  s.clear();
  MathStat::FTestTwoVar({0, 2}, {5, 9}, s, "Tree");
  EXPECT_TRUE(Has(s, "\r\nTree      Variance\r\n"
                     "1          0.00000  <--Best-fit\r\n"
                     "2          2.00000\r\n" +
                         kRule67))
      << s;
}

TEST(EqualVar, BartlettSignificantWithBothParts) {
  auto v = ThreeVariances();
  auto df = ThreeDF();
  std::string s;
  MathStat::BartlettTest(v, df, 3, s, "Tree");
  EXPECT_EQ(s.rfind(kRule67 + "\r\nPerforming Bartlett's test of equal variance with correction:\r\n\r\n"
                              "Null hypothesis: the variances are all equal.\r\n\r\n"
                              "Bartlett's Bc =  28.906\r\n"
                              "DF = 2\r\n"
                              "ProbF. = 5.2849E-07\r\n\r\n" +
                        kRule67 + "\r\nThe tests in Part I have not adjusted",
                    0),
            0u)
      << s;
  // Part I against the smallest variance (item 3); R: pf(9.982043, 6, 5,
  // lower.tail = FALSE) = 0.0115919, pf(262.52918, 7, 5, ...) =
  // 4.146757675e-06.
  EXPECT_TRUE(Has(s, "Part I:\r\n" + kRule67 +
                         "\r\n"
                         "Tree      Variance          F       ProbF\r\n"
                         "1          2.38238      9.982     0.01159\r\n"
                         "2         62.65696    262.529 4.14676E-06\r\n"
                         "3          0.23867  <--Best-fit\r\n" +
                         kRule67 + "\r\n\r\nPart II:\r\n\r\n" + std::string(62, '=') + "\r\n"))
      << s;
  // Part II: ranked table and comparisons, D = ln(v_j / v_i),
  // q = D / sqrt(1/df_i + 1/df_j).
  EXPECT_TRUE(Has(s, "Tree    Variance      DF\r\n"
                     "   3     0.23867       5 <=== Best\r\n"
                     "   1     2.38238       6\r\n"
                     "   2    62.65696       7\r\n"));
  EXPECT_TRUE(Has(s, "        the best tree, i.e., tree 3\r\n"));
  EXPECT_TRUE(Has(s, "\r\n3 vs. 1              2.30079     3.7996   2   0.00"));
  EXPECT_TRUE(Has(s, "\r\n3 vs. 2              5.57036     9.5132   3  < 0.001\r\n"));
  EXPECT_TRUE(Has(s, "\r\n1 vs. 2              3.26957     5.8768   2  < 0.001\r\n" + std::string(62, '=') +
                         "\r\n"));
  EXPECT_EQ(s.substr(s.size() - 64), std::string(62, '=') + "\r\n");
  // The caller's arrays end sorted by variance, df carried along.
  EXPECT_EQ(v, (std::vector<double>{0.238666666666667, 2.38238095238095, 62.6569642857143}));
  EXPECT_EQ(df, (std::vector<int32_t>{5, 6, 7}));
}

// Variances in units of 1E-10, spreads 1E+6 apart, and 100 degrees of
// freedom against 3 (tests/data/numeric/equal_var_tails.R): the variances
// printed 0.00000, P of 2.8E-15 and 3.8E-13 0.0000 and 0.00000, an F of
// 9.9E+11 ran into the variance beside it, a K^2 of 7572.27 was cut to
// 7572.26, and an F of 1.2E+06 on 100 and 3 had P 0 (1.1E-09). Every
// figure against R's var, bartlett.test and pf.
TEST(EqualVar, FiguresFarInTheTailMatchR) {
  const NumericFixture R("equal_var_tails.txt");
  for (const std::string c : {"far", "under", "unequal"}) {
    std::vector<double> v = R(c + "_var");
    std::vector<int32_t> df(R(c + "_df").begin(), R(c + "_df").end());
    std::string s;
    MathStat::BartlettTest(v, df, 3, s, "Tree");
    FigureText::ExpectShows(WordsOf(s, "Bartlett's Bc =").at(3), R(c + "_bartlett")[0], 3, c + " Bc");
    const auto wP = WordsOf(s, "ProbF.");
    ASSERT_GE(wP.size(), 2u);
    FigureText::ExpectP(wP, wP[1] == "=" ? 2 : 1, R(c + "_bartlett")[1], 4, c + " Bartlett P");
    const std::string sPartI = s.substr(s.find("Part I:"));
    for (std::size_t i = 0; i < 3; ++i) {
      const auto w = WordsOf(sPartI, std::to_string(i + 1) + "  ");
      ASSERT_GE(w.size(), 3u) << sPartI;
      const std::string sWhat = c + " tree " + std::to_string(i + 1);
      FigureText::ExpectShows(w[1], R(c + "_var")[i], 5, sWhat + " variance");
      if (R(c + "_F")[i] == 1) {
        EXPECT_EQ(w[2], "<--Best-fit") << sWhat;
        continue;
      }
      FigureText::ExpectShows(w[2], R(c + "_F")[i], 3, sWhat + " F");
      FigureText::ExpectP(w, 3, R(c + "_Fp")[i], 5, sWhat + " P");
    }
    // Part II ranks them: tree, variance, DF.
    const auto L = TestSupport::SplitLines(s.substr(s.find("Tree    Variance      DF")));
    for (std::size_t r = 1; r <= 3; ++r) {
      const auto w = TestSupport::Words(L[r]);
      ASSERT_GE(w.size(), 3u) << L[r];
      const std::size_t i = std::stoul(w[0]) - 1;
      FigureText::ExpectShows(w[1], R(c + "_var")[i], 5, c + " ranked variance of tree " + w[0]);
      EXPECT_EQ(w[2], std::to_string(static_cast<int>(R(c + "_df")[i])));
    }
  }
  std::string s;
  MathStat::FTestTwoVar(R("pair_var"), {7, 7}, s, "Tree");
  const auto w = WordsOf(s, "2  ");
  ASSERT_EQ(w.size(), 4u) << s;
  FigureText::ExpectShows(w[1], R("pair_var")[1], 5, "pair variance");
  FigureText::ExpectShows(w[2], R("pair_Fp")[0], 3, "pair F");
  FigureText::ExpectP(w, 3, R("pair_Fp")[1], 5, "pair P");
  FigureText::ExpectShows(WordsOf(s, "1  ").at(1), R("pair_var")[0], 5, "pair smaller variance");
}

TEST(EqualVar, BartlettBranchesByP) {
  // R: bartlett.test(list(d, e)) -> K^2 = 0.4553983754309, p = 0.4998.
  std::vector<double> v = {2.14982142857143, 3.65642857142857};
  std::vector<int32_t> df = {7, 7};
  std::string s;
  MathStat::BartlettTest(v, df, 2, s, "Tree");
  EXPECT_TRUE(Has(s, "Bartlett's Bc =   0.455\r\nDF = 1\r\nProbF. =   0.4998\r\n\r\n"
                     "The null hypothesis of equal variance is not rejected. One may\r\n"
                     "ignore the rest of the tests below.\r\n\r\n" +
                         kRule67))
      << s;
  EXPECT_TRUE(Has(s, "Part II:"));

  // Identical variances: Bc = 0, P = 1, the report stops early and the
  // arrays stay as they were.
  std::vector<float> same = {1.5f, 1.5f, 1.5f};
  std::vector<int32_t> df3 = {9, 4, 6};
  s = "x";
  MathStat::BartlettTest(same, df3, 3, s, "Matrix");
  EXPECT_TRUE(Has(s, "Bartlett's Bc =   0.000\r\nDF = 2\r\nProbF. =   1.0000\r\n\r\n"
                     "The null hypothesis of equal variance is not rejected. There is hardly\r\n"
                     "any difference among Matrixs. Individual tests were not carried out.\r\n"));
  EXPECT_EQ(s.substr(s.size() - 2), "\r\n");
  EXPECT_FALSE(Has(s, "Part I"));
  EXPECT_EQ(df3, (std::vector<int32_t>{9, 4, 6}));
}

TEST(EqualVar, SNKTwoVariances) {
  std::vector<double> v = {4.0, 1.0};
  std::vector<int32_t> df = {10, 10};
  std::string s;
  MathStat::SNKTestVar(v, df, 2, s);
  // One comparison, r = 2: D = ln 4 = 1.38629, q = D / sqrt(0.2) = 3.0998.
  EXPECT_TRUE(Has(s, "Trees          Diff_Log(Var)          q   k     Prob\r\n"
                     "2 vs. 1              1.38629     3.0998   2"))
      << s;
  // Its probability is the range of two at q (scipy studentized_range.sf(
  // 3.0998, 2, inf) = 0.0284); the note's threshold is that distribution's
  // 0.05 point, sf(2.77, 2, inf) = 0.0501, the normal 1.96 times sqrt(2).
  EXPECT_TRUE(Has(s, "3.0998   2   0.0284\r\n")) << s;
  EXPECT_TRUE(Has(s, "The q is the t statistic times the square root of 2 and,\r\n"
                     "if you wish, might be declared significant at 0.05 level if\r\nq > 2.77.\r\n"))
      << s;
  const auto rows = s.substr(s.find("Prob\r\n") + 6);
  EXPECT_EQ(rows.size(), 54u + 64u); // one 54-character line, then the closing rule
  EXPECT_EQ(v, (std::vector<double>{1.0, 4.0}));
}

TEST(EqualVar, ArithmeticFaultsRaise) {
  std::vector<double> v = {1, 2};
  std::vector<int32_t> df = {3, 4};
  std::string s;
  std::vector<double> one = {1};
  std::vector<int32_t> df1 = {3};
  EXPECT_EQ(ErrNum([&] { MathStat::BartlettTest(one, df1, 1, s, "Tree"); }), 11);
  std::vector<double> zero = {0, 2};
  EXPECT_EQ(ErrNum([&] { MathStat::BartlettTest(zero, df, 2, s, "Tree"); }), 5);
  std::vector<int32_t> df0 = {0, 4};
  EXPECT_EQ(ErrNum([&] { MathStat::BartlettTest(v, df0, 2, s, "Tree"); }), 11);
  EXPECT_EQ(ErrNum([&] { MathStat::SNKTestVar(zero, df, 2, s); }), 5);
}
