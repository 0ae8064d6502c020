#include "comparative/ContrastCNT.h"

#include "ComparativeFixtures.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>

using namespace ComparativeFixtures;

namespace {

ContrastCNT::CharTable Primates() {
  ContrastCNT::CharTable t;
  std::string sErr;
  EXPECT_TRUE(ContrastCNT::ReadCharFile(DataPath("primates.txt"), true, t, sErr)) << sErr;
  return t;
}

std::vector<double> SortedAbs(const std::vector<std::vector<double>> &c, std::size_t k) {
  std::vector<double> v;
  for (const auto &row : c)
    v.push_back(std::fabs(row[k]));
  std::sort(v.begin(), v.end());
  return v;
}

// Contrasts and the regression through the origin against ape::pic and
// lm(y ~ x - 1), on the rooted tree and on each rooting of the unrooted one.
TEST(IndependentContrasts, MatchApePicAndOriginRegression) {
  const auto t = Primates();
  const std::vector<std::pair<std::string, std::string>> trees = {
      {"rooted", ReadText("primates_rooted.nwk")},
      {"rooting1", "(Galago:1.38,(((Homo:0.21,Pongo:0.21):0.28,Macaca:0.49):0.13,Ateles:0.62):0);"},
      {"rooting2", "((((Homo:0.21,Pongo:0.21):0.28,Macaca:0.49):0.13,Galago:1.38):0,Ateles:0.62);"},
      {"rooting3", "((Ateles:0.62,Galago:1.38):0,((Homo:0.21,Pongo:0.21):0.28,Macaca:0.49):0.13);"}};
  for (const auto &[name, text] : trees) {
    auto root = Tree(text);
    ASSERT_TRUE(root) << name;
    EXPECT_EQ(ContrastCNT::Unusable(*root, t), "");
    const auto c = ContrastCNT::Contrasts(*root, t);
    ASSERT_EQ(c.size(), 4u);
    for (std::size_t k = 0; k < 2; ++k) {
      const auto r = FixtureNumbers("contrast_fixtures.txt", name + " contrastsV" + std::to_string(k + 1));
      const auto v = SortedAbs(c, k);
      ASSERT_EQ(r.size(), 4u);
      for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(v[i], r[i], 1e-7) << name << " V" << k + 1;
    }
    const auto reg = FixtureNumbers("contrast_fixtures.txt", name + " slope21");
    const auto reg12 = FixtureNumbers("contrast_fixtures.txt", name + " slope12");
    ASSERT_EQ(reg.size(), 3u);
    const std::string b = ContrastCNT::RegressionBlock(c, t, true);
    // Entry (1,2): slope of V2 on V1; entry (2,1): V1 on V2.
    EXPECT_NE(b.find("\r\nV1   0.0000  " + StrUtil::FormatDecimals(reg[0], 4) + "\r\nV2   " +
                     StrUtil::FormatDecimals(reg12[0], 4) + "  0.0000\r\n"),
              std::string::npos)
        << b;
    EXPECT_NE(b.find("from the regressions:\r\n\r\n2\r\nV1        \r\nV2          " + StrUtil::FormatDecimals(reg[1], 4) +
                     "\r\n"),
              std::string::npos)
        << b;
    EXPECT_NE(b.find("relationships:\r\n\r\n2\r\nV1        \r\nV2          " + StrUtil::FormatDecimals(reg[2], 4) + "\r\n"),
              std::string::npos)
        << b;
  }
}

// Half a unit of the last digit the report shows of ref (four decimals,
// or four decimals of the mantissa in exponent form), or the fixture's
// own precision (ten significant digits) where that is coarser.
double Shown(double ref) {
  const double a = std::fabs(ref);
  const double half = a >= 5e-5 ? 5e-5 : 5e-5 * std::pow(10.0, std::floor(std::log10(a)));
  return 1.001 * std::max(half, 1e-9 * a);
}

// The numbers of the report's rows that open with a character name (V1,
// V2 ...), the first n of them after sHead.
std::vector<std::vector<double>> RowsAfter(const std::string &s, const std::string &sHead, std::size_t n) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(s.substr(s.find(sHead) + sHead.size()));
  std::string line;
  while (std::getline(in, line) && rows.size() < n) {
    std::istringstream w(line);
    std::string name;
    if (!(w >> name) || name.front() != 'V')
      continue;
    std::vector<double> v;
    for (double x; w >> x;)
      v.push_back(x);
    if (w.eof()) // not the heading row of names
      rows.push_back(v);
  }
  return rows;
}

// phytools' mammals with a third character that falls with body mass: the
// slopes, correlations and P values of the report, signs included, against
// lm(y ~ 0 + x) on ape::pic contrasts (two pairs negatively associated; P
// of body mass and home range 5.1E-09). With home range in units 1E+9
// times larger (mammals_small.txt) the slopes on it and its contrasts are
// near 1E-09: every figure that is not 0 shows its digits, in exponent form
// where four decimals would show 0, and P and r stay as they were. A
// character within a few millionths of twice body mass (mammals_exact.txt)
// has r 1.0000 and a P of 1.6871E-243, which a t taken from 1 - r^2 gives
// as 1.6872E-243.
TEST(IndependentContrasts, ReportKeepsTheSignAndTheDigitsOfEveryFigure) {
  const struct {
    std::string tag, file;
    std::size_t nChar;
  } sets[] = {{"", "mammals.txt", 3}, {"small ", "mammals_small.txt", 3}, {"exact ", "mammals_exact.txt", 2}};
  for (const auto &[tag, file, nChar] : sets) {
    Ui::ScopedScriptedUi ui;
    std::string s;
    ContrastCNT::RunIndepContrast(DataPath(file), DataPath("mammals.nwk"), true, true, s);
    const auto slope = RowsAfter(s, "Matrix of regression coefficients:", nChar);
    const auto r = RowsAfter(s, "from the regressions:", nChar);
    const auto p = RowsAfter(s, "pairwise relationships:", nChar);
    ASSERT_EQ(slope.size(), nChar) << tag;
    ASSERT_EQ(r.size(), nChar) << tag;
    ASSERT_EQ(p.size(), nChar) << tag;
    for (std::size_t j = 1; j < nChar; ++j)
      for (std::size_t i = 0; i < j; ++i) {
        const std::string key = tag + "pair " + std::to_string(i + 1) + " " + std::to_string(j + 1);
        const auto ref = FixtureNumbers("mammal_fixtures.txt", key); // slope back p r cor
        ASSERT_EQ(ref.size(), 5u) << key;
        ASSERT_EQ(slope[i].size(), nChar);
        ASSERT_EQ(r[j].size(), j);
        EXPECT_NEAR(slope[i][j], ref[0], Shown(ref[0])) << key;
        EXPECT_NEAR(slope[j][i], ref[1], Shown(ref[1])) << key;
        EXPECT_NEAR(p[j][i], ref[2], Shown(ref[2])) << key;
        EXPECT_NEAR(r[j][i], ref[3], Shown(ref[3])) << key;
      }
    if (tag != "small ")
      continue;
    // The contrast table: one row of three per internal node.
    std::istringstream in(s.substr(s.find("Contrasts:")));
    std::string line;
    std::getline(in, line), std::getline(in, line), std::getline(in, line); // heading, blank, names
    std::vector<double> v2;
    for (std::size_t k = 0; k < 48 && std::getline(in, line); ++k) {
      std::istringstream w(line);
      double a = 0, b = 0, c = 0;
      ASSERT_TRUE(w >> a >> b >> c) << line;
      v2.push_back(std::fabs(b));
    }
    std::sort(v2.begin(), v2.end());
    const auto ref = FixtureNumbers("mammal_fixtures.txt", "small contrastsV2");
    ASSERT_EQ(v2.size(), ref.size());
    for (std::size_t k = 0; k < ref.size(); ++k)
      EXPECT_NEAR(v2[k], ref[k], Shown(ref[k])) << k;
  }
}

TEST(IndependentContrasts, RootedReportLayout) {
  Ui::ScopedScriptedUi ui;
  std::string s;
  ContrastCNT::RunIndepContrast(DataPath("primates.txt"), DataPath("primates_rooted.nwk"), true, true, s);
  EXPECT_EQ(s.rfind("Weighted independent contrasts as illustrated in Felsenstein (1985)\r\n\r\n\r\nUser tree 1\r\n"
                    "((((Homo:0.21,Pongo:0.21):0.28,Macaca:0.49):0.13,Ateles:0.62):0.38,Galago:1.00);\r\n\r\n"
                    "Contrasts:\r\n\r\n          V1          V2\r\n      0.7459      2.1799\r\n",
                    0),
            0u)
      << s;
  EXPECT_NE(s.find("Matrix of regression coefficients:"), std::string::npos);
  EXPECT_NE(s.find("1. Regression is done between"), std::string::npos);
  EXPECT_NE(s.find("Matrix of p values for pairwise relationships:\r\n"), std::string::npos);
  EXPECT_EQ(s.find("You have chosen not"), std::string::npos);
  const std::string sEnd = "Reference: Felsenstein, J. 1985. Phylogenies and the comparative method. American "
                           "Naturalist 125:1-15.";
  EXPECT_EQ(s.substr(s.size() - sEnd.size() - 4), "\r\n\r\n" + sEnd);
  EXPECT_TRUE(ui->messages.empty());
}

// The P of a regression through the origin where it is 0 and where it
// only lies below the double range: contrasts on an exact line (their
// residuals rounding only) have P 0, printed as 0; a line with residuals
// of a millionth has a P of 1E-359 (R: lm(y ~ 0 + x) and pt's logarithm,
// contrast_underflow.R), which no double holds, so the P table says where
// it lies rather than print 0.
TEST(IndependentContrasts, PIsZeroOnlyForAnExactFit) {
  const auto ref = FixtureNumbers("contrast_underflow.txt", "y on x:"); // t, log10 P
  ASSERT_EQ(ref.size(), 2u);
  ASSERT_LT(ref[1], std::log10(DBL_MIN));
  const struct {
    const char *what;
    double dNoise;
    std::string sCell;
  } cases[] = {{"exact line", 0, "0.0000"}, {"line with residuals", 1e-6, "< 2.2E-308"}};
  for (const auto &k : cases) {
    ContrastCNT::CharTable t;
    t.f = 2;
    t.sChar = {"V1", "V2"};
    std::vector<std::vector<double>> c;
    for (int i = 1; i <= 60; ++i)
      c.push_back({i * 0.1, i * 0.1 / 3 + (i % 2 ? -k.dNoise : k.dNoise)});
    const std::string b = ContrastCNT::RegressionBlock(c, t, true);
    const std::string sRows = b.substr(b.find("relationships:"));
    const std::size_t at = sRows.find("\r\nV2 ");
    ASSERT_NE(at, std::string::npos) << b;
    const std::string sRow = sRows.substr(at + 2, sRows.find("\r\n", at + 2) - at - 2);
    std::string sCell;
    for (const auto &w : TestSupport::Words(sRow.substr(2)))
      sCell += (sCell.empty() ? "" : " ") + w;
    EXPECT_EQ(sCell, k.sCell) << k.what << "\n" << b;
  }
}

// An unrooted tree: the note, three "User tree" sections, each with its
// own statistics (the same regression for all three, as pic gives).
TEST(IndependentContrasts, UnrootedTreeReportsEachRooting) {
  Ui::ScopedScriptedUi ui;
  std::string s;
  ContrastCNT::RunIndepContrast(DataPath("primates.txt"), DataPath("primates_unrooted.nwk"), true, true, s);
  EXPECT_NE(s.find("The input tree is not rooted. The root node has three daughter nodes, and each of\r\n"),
            std::string::npos);
  for (const char *u : {"User tree 1\r\n", "User tree 2\r\n", "User tree 3\r\n"})
    EXPECT_NE(s.find(u), std::string::npos) << u;
  std::size_t n = 0;
  for (std::size_t p = s.find("Matrix of regression coefficients:"); p != std::string::npos;
       p = s.find("Matrix of regression coefficients:", p + 1))
    ++n;
  EXPECT_EQ(n, 3u);
  std::string s2;
  ContrastCNT::RunIndepContrast(DataPath("primates.txt"), DataPath("primates_unrooted.nwk"), false, true, s2);
  EXPECT_EQ(s2.find("Matrix of regression"), std::string::npos);
  EXPECT_NE(s2.find("\r\nYou have chosen not to output regression statistics.\r\n\r\nReference: Felsenstein"),
            std::string::npos);
}

TEST(IndependentContrasts, SeveralTreesGiveStatisticsOnlyAndListProblems) {
  TestSupport::ScratchDir dir;
  const std::string r = ReadText("primates_rooted.nwk");
  const std::string sLacking = "(((Homo:0.21,Pongo:0.21):0.28,Macaca:0.49):0.13,Ateles:0.62);\n";
  const std::string sMulti = "((Homo:0.21,Pongo:0.21,Macaca:0.49):0.13,(Ateles:0.62,Galago:1.0):0.2);\n";
  const std::string f = dir.Write("trees.nwk", r + sLacking + sMulti + ReadText("primates_unrooted.nwk"));
  Ui::ScopedScriptedUi ui;
  std::string s;
  ContrastCNT::RunIndepContrast(DataPath("primates.txt"), f, false, true, s);
  for (const char *u : {"Input tree 1\r\n", "Input tree 2\r\n", "Input tree 3\r\n", "Input tree 4\r\n"})
    EXPECT_NE(s.find(u), std::string::npos) << u;
  EXPECT_EQ(s.find("Contrasts:"), std::string::npos);
  // Tree 1 and the three rootings of tree 4.
  std::size_t n = 0;
  for (std::size_t p = s.find("(Zar 1999"); p != std::string::npos; p = s.find("(Zar 1999", p + 1))
    ++n;
  EXPECT_EQ(n, 4u);
  EXPECT_NE(s.find("rooting 3 of 3:"), std::string::npos);
  EXPECT_NE(s.find("Problem with reading the following trees:\r\nThe tree lacks Galago of the data.\r\nTree 2: "),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("more than two branches below it; contrasts need a fully resolved tree.\r\nTree 3: "),
            std::string::npos);
}

TEST(IndependentContrasts, TabDelimitedFormAndCaseOfNames) {
  TestSupport::ScratchDir dir;
  const std::string f = dir.Write("tab.txt", "5\t2\r\nGene\tHomo\tPongo\tMacaca\tAteles\tGalago\t\r\n"
                                             "LongGeneName1\t4.09434\t3.61092\t2.37024\t2.02815\t-1.46968\r\n"
                                             "G2\t4.74493\t3.33220\t3.36730\t2.89037\t2.30259\r\n\r\n");
  const std::string tr =
      dir.Write("t.nwk", "((((homo:0.21,PONGO:0.21):0.28,Macaca:0.49):0.13,Ateles:0.62):0.38,Galago:1.00);");
  Ui::ScopedScriptedUi ui;
  std::string s;
  ContrastCNT::RunIndepContrast(f, tr, false, false, s);
  // One line per character, the name in the width of the longest name.
  EXPECT_NE(s.find("Contrasts:\r\n\r\nLongGeneName1      0.7459"), std::string::npos) << s;
  EXPECT_NE(s.find("\r\nG2                 2.1799"), std::string::npos) << s;
}

TEST(IndependentContrasts, CharacterFileLayouts) {
  TestSupport::ScratchDir dir;
  struct Case {
    std::string sText;
    bool bPhylip;
    std::string sResult; // "" when read; "!" when it raises
  };
  const std::vector<Case> cases = {
      {"3 1\nA 1\nB x\nC\n", true, "!"},                       // too few values on C
      {"3 1\nA 1\nB x\nC 2 9 9\n", true, ""},                  // letters count as 0, extra fields ignored
      {"3 1\nA 1\nB 2\n", true, "not in PHYLIP format."},      // a line missing
      {"31\nA 1\n", true, "!"},                                // no blank between the counts
      {"2 1\nG\tA\tB\nx\t1\t\n", false, "!"},                  // empty value
      {"2 1\nG\tA\tB\nx\t1\tq\n", false, "!"},                 // not a number
      {"2 1\nG\tA\tB\tC\nx\t1\t2\n", false, "not in the correct tab-delimited format."},
      {"2 1\nG\tA\tB\t \nx\t1\t2\n", false, ""},
      {"2 1\nG\tA\tB\n", false, "not in the correct tab-delimited format."},
      {"3 1\nA 1\nB 2\na 3\n", true, "!"}, // A and a are the same species
  };
  for (const auto &c : cases) {
    const std::string p = dir.Write("c.txt", c.sText);
    ContrastCNT::CharTable t;
    std::string sErr;
    bool ok = false;
    const long err = TestSupport::ErrNum([&] { ok = ContrastCNT::ReadCharFile(p, c.bPhylip, t, sErr); });
    if (c.sResult == "!") {
      EXPECT_NE(err, 0) << c.sText;
    } else if (c.sResult.empty()) {
      EXPECT_TRUE(ok) << c.sText << sErr;
    } else {
      EXPECT_FALSE(ok) << c.sText;
      EXPECT_EQ(sErr, "The file " + p + " is " + c.sResult) << c.sText;
    }
  }
  ContrastCNT::CharTable t;
  std::string sErr;
  ContrastCNT::ReadCharFile(dir.Write("c.txt", "3 1\nA 1\nB x\nC 2 9 9\n"), true, t, sErr);
  EXPECT_EQ(t.dVal[1][0], 0);
  EXPECT_EQ(t.dVal[2][0], 2);
  // The duplicate's message names it.
  try {
    ContrastCNT::ReadCharFile(dir.Write("c.txt", "3 1\nA 1\nB 2\na 3\n"), true, t, sErr);
    ADD_FAILURE();
  } catch (const OrvakError &e) {
    EXPECT_NE(std::string(e.what()).find("The name a occurs more than once"), std::string::npos) << e.what();
  }
}

TEST(IndependentContrasts, TreeFileFaultsShowAMessageAndKeepTheOutput) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  std::string s = "before";
  const std::string tr = dir.Write("t.nwk", "(A:1,B:2)");
  ContrastCNT::RunIndepContrast(DataPath("primates.txt"), tr, true, true, s);
  EXPECT_EQ(s, "before");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("Error in " + tr + ": The file", 0), 0u);
  // A typo in a length is told among the trees that could not be read,
  // not read as a branch of 0.
  const std::string typo = dir.Write("typo.nwk", "((Homo:0.1,Pongo:x):0.28,(Macaca:0.49,Ateles:0.62),Galago:1);");
  ContrastCNT::RunIndepContrast(DataPath("primates.txt"), typo, true, true, s);
  EXPECT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(s.find("Problem with reading the following trees:\r\nError in input tree: The branch length \"x\" of the "
                   "tip Pongo (character 18 of the tree) is not a number: a branch length must be a finite number."),
            std::string::npos)
      << s;
  // A data file in the wrong layout is said in a message too; the report
  // on show stays.
  s = "before";
  ContrastCNT::RunIndepContrast(dir.Write("d.txt", "5 2\nA 1 2\n"), tr, true, true, s);
  EXPECT_EQ(s, "before");
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[1].sPrompt, "The file " + dir / "d.txt" + " is not in PHYLIP format.");
}

TEST(IndependentContrasts, ZeroSisterBranchesRaise) {
  const auto t = Primates();
  auto root = Tree("((((Homo:0,Pongo:0):0.28,Macaca:0.49):0.13,Ateles:0.62):0.38,Galago:1.00);");
  EXPECT_EQ(TestSupport::ErrNum([&] { ContrastCNT::Contrasts(*root, t); }), ErrHandler::errDivisionByZero);
}

} // namespace
