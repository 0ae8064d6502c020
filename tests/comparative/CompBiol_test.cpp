#include "comparative/CompBiol.h"

#include "comparative/ContrastCNT.h"
#include "comparative/Likelihood.h"
#include "comparative/mDiscrete.h"

#include "ComparativeFixtures.h"
#include "TestSupport.h"
#include "numeric/StatDistr.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>

using namespace ComparativeFixtures;

namespace {

const char *const kTree5 = "(((a:0.2,b:0.3):0.1,c:0.4):0.15,(d:0.25,e:0.35):0.2);\n";
const char *const kData5 = ">a\n011\n>b\n001\n>c\n110\n>d\n100\n>e\n101\n";

std::string ReadFile(const std::string &p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  std::size_t a = 0;
  for (std::size_t b; (b = s.find("\r\n", a)) != std::string::npos; a = b + 2)
    v.push_back(s.substr(a, b - a));
  v.push_back(s.substr(a));
  return v;
}

std::string RunDiscrete(const std::string &sData, const std::string &sTree, bool bFasta, std::vector<int> *pShown = nullptr) {
  Random::Seed(11);
  NullProgress prog;
  std::string s = "unchanged";
  CompBiol::DoDiscrete(sData, sTree, bFasta, s, prog, [&](int k) {
    if (pShown)
      pShown->push_back(k);
  });
  return s;
}

// Three characters on a file of three trees whose second cannot be read:
// blocks in file order, pairs in the order (1,2), (1,3), (2,3), rows as
// wide as their headers, and the footnote.
TEST(BinaryAssociation, ReportLayoutOverTrees) {
  TestSupport::ScratchDir dir;
  const std::string d = dir.Write("d.fas", kData5);
  const std::string t = dir.Write("t.dnd", std::string(kTree5) + "((a:0.1,b:0.1):0.1,(c:0.1,d:0.1,a:0.1):0.1);\n" + kTree5);
  Ui::ScopedScriptedUi ui;
  std::vector<int> shown;
  const auto L = Lines(RunDiscrete(d, t, true, &shown));
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
  ASSERT_GT(L.size(), 20u);
  EXPECT_EQ(L[0], "Phylogeny-based detection of association between discrete binary characters as illustrated in "
                  "Pagel (1994)");
  EXPECT_EQ(L[1], "");
  EXPECT_EQ(L[2], "States: 0 = \"0\", 1 = \"1\".");
  EXPECT_EQ(L[3], "Joint states of a pair (i,j): 0 = (0,0), 1 = (0,1), 2 = (1,0), 3 = (1,1), the state of character i "
                  "first.");
  EXPECT_EQ(L[4], "");
  EXPECT_EQ(L[5], "Fitting the two-parameter model:");
  const std::string h1 = L[6];
  EXPECT_EQ(L[7].substr(0, 13), "1           1");
  EXPECT_EQ(L[8].substr(0, 13), "            2");
  EXPECT_EQ(L[10], "2*   ");
  EXPECT_EQ(L[11].substr(0, 13), "3           1");
  for (int i : {7, 8, 9, 11, 12, 13})
    EXPECT_EQ(L[static_cast<std::size_t>(i)].size(), h1.size()) << i;
  EXPECT_EQ(L[14], "");
  EXPECT_EQ(L[15], "");
  EXPECT_EQ(L[16], "Fitting the eight-parameter and four-parameter models:");
  const std::string h2 = L[17];
  EXPECT_EQ(L[18].substr(0, 13), "1       (1,2)");
  EXPECT_EQ(L[19].substr(0, 13), "        (1,3)");
  EXPECT_EQ(L[20].substr(0, 13), "        (2,3)");
  EXPECT_EQ(L[21], "2*   ");
  for (int i : {18, 19, 20, 22, 23, 24})
    EXPECT_EQ(L[static_cast<std::size_t>(i)].size(), h2.size()) << i;
  // Trees 1 and 3 are the same tree: the same per-character fits.
  EXPECT_EQ(L[8].substr(13), L[12].substr(13));
  EXPECT_EQ(L[25], "");
  EXPECT_EQ(L[26], "");
  EXPECT_EQ(L[27].rfind("Reference: Pagel, M. 1994.", 0), 0u);
  EXPECT_EQ(L[28], "* Problem with tree reading.");
  EXPECT_EQ(L[29], "Tree 2: The tree holds the name a more than once.");
  // D and p of each pair row agree: D = 2 (lnL8 - lnL4), and p is the
  // upper tail of chi-square with 4 degrees of freedom, exp(-D/2) (1 + D/2).
  for (int i : {18, 19, 20}) {
    std::istringstream w(L[static_cast<std::size_t>(i)].substr(13));
    std::vector<double> v;
    double x;
    while (w >> x)
      v.push_back(x);
    ASSERT_EQ(v.size(), 20u); // 8 rates, lnL8, 4 rates, lnL4, 4 frequencies, D, p
    const double D = v[18], p = v[19];
    EXPECT_NEAR(D, 2 * (v[8] - v[13]), 2e-3);
    EXPECT_GE(D, 0);
    EXPECT_NEAR(p, std::exp(-D / 2) * (1 + D / 2), 1e-4);
    EXPECT_NEAR(v[14] + v[15] + v[16] + v[17], 1, 1e-4);
  }
  // The joint state is 2 x (first character) + (second): for (1,2) the
  // OTUs are in states 1, 0, 3, 2, 2.
  EXPECT_NE(L[18].find("     0.20000     0.20000     0.40000     0.20000"), std::string::npos) << L[18];
}

// A tree with negative lengths, as distance trees give them: the fits took
// them as negative times. They are fitted as 0 (the per-character fits are
// those of the tree with 0 there) and the report names them. One pair
// only: the pair fits are slow.
TEST(BinaryAssociation, NegativeLengthsAreFittedAsZeroAndNamed) {
  TestSupport::ScratchDir dir;
  const std::string d = dir.Write("d.fas", ">a\n01\n>b\n00\n>c\n11\n>d\n10\n");
  Ui::ScopedScriptedUi ui;
  const std::string sNeg = RunDiscrete(d, dir.Write("n.dnd", "((a:-0.05,b:0.3):0.1,(c:0.4,d:0.25):0.2);\n"), true);
  EXPECT_EQ(sNeg.find("Problem"), std::string::npos) << sNeg;
  std::string sOneLine;
  for (char c : sNeg) {
    const bool blank = c == ' ' || c == '\r' || c == '\n';
    if (!blank || (!sOneLine.empty() && sOneLine.back() != ' ')) sOneLine += blank ? ' ' : c;
  }
  EXPECT_NE(sOneLine.find("1 branch length of the tree was negative and was set to 0 for the likelihood, as a "
                          "negative length is no amount of evolution: the branch to a (-0.05)."),
            std::string::npos)
      << sNeg;
  // The two-parameter rows against the fits on the tree with a at 0.
  auto root = ComparativeFixtures::Tree("((a:0,b:0.3):0.1,(c:0.4,d:0.25):0.2);");
  ASSERT_TRUE(root);
  const std::vector<std::vector<std::uint8_t>> m{{0, 1}, {0, 0}, {1, 1}, {1, 0}};
  std::vector<double> a, b, lnL;
  std::vector<std::vector<double>> freq;
  NullProgress prog;
  Likelihood::GetLnL2ParamBySite(m, {"a", "b", "c", "d"}, 4, 2, *root, a, b, lnL, freq, prog);
  const auto L = Lines(sNeg);
  for (std::size_t c = 0; c < 2; ++c) {
    const std::size_t row = 7 + c;
    ASSERT_LT(row, L.size());
    std::istringstream w(L[row].substr(13));
    double x[3] = {0, 0, 0};
    w >> x[0] >> x[1] >> x[2];
    EXPECT_NEAR(x[2], lnL[c], 1e-4) << L[row];
  }
}

// The numbers of one row after its 13-character label.
std::vector<double> RowNumbers(const std::string &sRow) {
  std::istringstream w(sRow.substr(13));
  std::vector<double> v;
  for (double x; w >> x;)
    v.push_back(x);
  return v;
}

// Every column of the report against phytools on characters 1, 2 and 4 of
// binary8.fas (tree8.nwk): per character fitMk's rates, lnL and root
// frequencies (binary_fixtures.txt); per pair fitPagel's four rates and
// lnL4 (pagel_fixtures.txt; pairs (1,2) and (2,4) with a rate of 0; for
// (2,4) the higher top that R's likelihood reaches from the program's
// rates),
// lnL8 at least R's and the likelihood of the eight rates printed, the
// observed joint frequencies, D from the two lnL and p from the upper
// tail of chi-square with 4 degrees of freedom.
TEST(BinaryAssociation, ReportColumnsMatchPhytools) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const auto d = ReadBinary8();
  const int chars[] = {1, 2, 4};
  std::string fas;
  for (std::size_t o = 0; o < d.sName.size(); ++o) {
    fas += ">" + d.sName[o] + "\n";
    for (int c : chars)
      fas += d.sSeq[o][static_cast<std::size_t>(c - 1)];
    fas += "\n";
  }
  const auto L = Lines(RunDiscrete(dir.Write("d.fas", fas), DataPath("tree8.nwk"), true));
  const std::size_t h1 = std::find(L.begin(), L.end(), "Fitting the two-parameter model:") - L.begin();
  ASSERT_LT(h1 + 4, L.size());
  for (std::size_t i = 0; i < 3; ++i) {
    const auto v = RowNumbers(L[h1 + 2 + i]);
    const auto r = FixtureNumbers("binary_fixtures.txt", "site " + std::to_string(chars[i]) + " ");
    ASSERT_EQ(v.size(), 5u) << i;
    ASSERT_EQ(r.size(), 4u); // alpha beta lnL freq0
    EXPECT_NEAR(v[0], r[0], 2e-3 * std::max(1.0, r[0])) << i;
    EXPECT_NEAR(v[1], r[1], 2e-3 * std::max(1.0, r[1])) << i;
    EXPECT_NEAR(v[2], r[2], 2e-5) << i;
    EXPECT_NEAR(v[3], r[3], 1e-12) << i;
    EXPECT_NEAR(v[4], 1 - r[3], 1e-12) << i;
  }
  const std::size_t h2 =
      std::find(L.begin(), L.end(), "Fitting the eight-parameter and four-parameter models:") - L.begin();
  ASSERT_LT(h2 + 4, L.size());
  auto root = Tree8();
  ASSERT_TRUE(root);
  const int pairs[][2] = {{1, 2}, {1, 4}, {2, 4}};
  for (std::size_t k = 0; k < 3; ++k) {
    const int a = pairs[k][0], b = pairs[k][1];
    const std::string key = "pair " + std::to_string(a) + " " + std::to_string(b) + " ";
    const auto v = RowNumbers(L[h2 + 2 + k]);
    ASSERT_EQ(v.size(), 20u) << key;
    const auto r = FixtureNumbers("pagel_fixtures.txt", key); // lnL4 lnL8
    ASSERT_EQ(r.size(), 2u) << key;
    std::vector<std::uint8_t> pat;
    std::array<double, 4> freq{};
    for (const auto &s : d.sSeq) {
      pat.push_back(static_cast<std::uint8_t>(2 * (s[static_cast<std::size_t>(a - 1)] - '0') +
                                              (s[static_cast<std::size_t>(b - 1)] - '0')));
      freq[pat.back()] += 1.0 / static_cast<double>(d.sSeq.size());
    }
    for (std::size_t q = 0; q < 4; ++q)
      EXPECT_NEAR(v[14 + q], freq[q], 6e-6) << key << q;
    // The four rates and lnL4: R's (none at its bound of 50 in these
    // pairs); for (2,4), where fitPagel stops on a lower hill of the
    // four-rate surface (-9.3282), R's likelihood maximised from the rates
    // the program reaches (the "higher" line).
    const std::string key4 = a == 2 && b == 4 ? "higher 2 4 " : key;
    const double lnL4 = FixtureNumbers("pagel_fixtures.txt", key4)[0];
    {
      std::istringstream in(ReadText("pagel_fixtures.txt"));
      std::string line;
      while (std::getline(in, line) && line.rfind(key4, 0) != 0) {
      }
      std::getline(in, line);
      std::istringstream w(line.substr(9));
      for (std::size_t q = 0; q < 4; ++q) {
        double x = 0;
        w >> x;
        EXPECT_NEAR(v[9 + q], x, 2e-3 * std::max(1.0, x)) << key << q;
      }
    }
    EXPECT_NEAR(v[13], lnL4, 2e-5) << key;
    EXPECT_GE(v[13], r[0] - 2e-5) << key;
    EXPECT_GE(v[8], r[1] - 2e-5) << key;
    const std::vector<double> q8(v.begin(), v.begin() + 8);
    EXPECT_NEAR(mDiscrete::PatternLnL(*root, d.sName, pat, q8, freq), v[8], 2e-3) << key;
    const double D = 2 * (v[8] - v[13]);
    EXPECT_NEAR(v[18], D, 2e-3) << key;
    // 1 - pchisq(D, 4) in R is exp(-D/2) (1 + D/2).
    EXPECT_NEAR(v[19], std::exp(-D / 2) * (1 + D / 2), 2e-5) << key;
  }
}

// Half a unit of the last digit of a number as the report writes it, in
// decimals or in exponent form (a little widened for the binary value
// behind the decimal one).
double HalfLastDigit(const std::string &sNum) {
  const std::size_t e = sNum.find('E'), point = sNum.find('.');
  const std::size_t end = e == std::string::npos ? sNum.size() : e;
  const int decimals = point == std::string::npos || point > end ? 0 : static_cast<int>(end - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::stoi(sNum.substr(e + 1));
  return 0.5001 * std::pow(10.0, exponent - decimals);
}

// D and P of a pair row against R, pchisq(D, 4, lower.tail = FALSE) for
// D <- c(0, 1e-7, 5.614, 23.93, 40, 100, 1500): a D or a P that the
// decimals would show as 0 is written in exponent form, with the digits R
// gives, and the columns keep their widths.
TEST(BinaryAssociation, TestColumnsShowSmallDAndP) {
  const struct {
    double D, p;
  } cases[] = {{0, 1},
               {1e-07, 0.99999999999999867},
               {5.614, 0.22988903968988245},
               {23.93, 8.2497168946753051e-05},
               {40, 4.3284226071209721e-08},
               {100, 9.8366242246159821e-21},
               {1500, 1.4821969375237396e-323}};
  for (const auto &c : cases) {
    const std::string s = CompBiol::TestCells(-10 + c.D / 2, -10);
    ASSERT_EQ(s.size(), 20u) << s;
    const std::string sD = s.substr(0, 12), sP = s.substr(12);
    ASSERT_EQ(sD.front(), ' ') << s;
    ASSERT_EQ(sP.front(), ' ') << s;
    const std::string tD = sD.substr(sD.find_first_not_of(' ')), tP = sP.substr(sP.find_first_not_of(' '));
    // strtod: std::stod refuses the subnormal P of D = 1500.
    EXPECT_NEAR(std::strtod(tD.c_str(), nullptr), c.D, HalfLastDigit(tD)) << s;
    EXPECT_NEAR(std::strtod(tP.c_str(), nullptr), c.p, HalfLastDigit(tP)) << s;
    EXPECT_EQ(std::strtod(tD.c_str(), nullptr) == 0, c.D == 0) << s;
    EXPECT_NE(std::strtod(tP.c_str(), nullptr), 0) << s;
  }
}

// Characters 2 and 4 of binary8.fas on tree8.nwk with its branch lengths
// in units 1E+9 times smaller (years for Gyr): the likelihoods of R's fits
// (binary_fixtures.txt, pagel_fixtures.txt) and rates 1E+9 times smaller
// than R's, which the report writes with their digits.
TEST(BinaryAssociation, RatesOnATreeInYearsKeepTheirDigits) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const auto d = ReadBinary8();
  std::string fas;
  // From E on, so that state 0 is "0" (E holds 0 and 1).
  for (std::size_t k = 0; k < d.sName.size(); ++k) {
    const std::size_t o = (k + 4) % d.sName.size();
    fas += ">" + d.sName[o] + "\n" + d.sSeq[o][1] + d.sSeq[o][3] + "\n";
  }
  const double unit = 1e9;
  const auto L = Lines(RunDiscrete(dir.Write("d.fas", fas), dir.Write("t.nwk", ScaledTree(ReadText("tree8.nwk"), unit)),
                                   true));
  const std::size_t h1 = std::find(L.begin(), L.end(), "Fitting the two-parameter model:") - L.begin();
  ASSERT_LT(h1 + 3, L.size());
  for (std::size_t i = 0; i < 2; ++i) {
    const auto v = RowNumbers(L[h1 + 2 + i]);
    const auto r = FixtureNumbers("binary_fixtures.txt", "site " + std::to_string(i == 0 ? 2 : 4) + " ");
    ASSERT_EQ(v.size(), 5u) << i;
    EXPECT_NEAR(v[0] * unit, r[0], 2e-3 * std::max(1.0, r[0])) << i;
    EXPECT_NEAR(v[1] * unit, r[1], 2e-3 * std::max(1.0, r[1])) << i;
    EXPECT_NEAR(v[2], r[2], 2e-5) << i;
  }
  const std::size_t h2 =
      std::find(L.begin(), L.end(), "Fitting the eight-parameter and four-parameter models:") - L.begin();
  ASSERT_LT(h2 + 2, L.size());
  const auto v = RowNumbers(L[h2 + 2]);
  ASSERT_EQ(v.size(), 20u);
  const auto r4 = FixtureNumbers("pagel_fixtures.txt", "higher 2 4 ");
  const std::string fx = ReadText("pagel_fixtures.txt");
  std::istringstream in(fx.substr(fx.find("higher 2 4 ")));
  std::string line;
  std::getline(in, line), std::getline(in, line); // the lnL line, then "  rates4 ..."
  std::istringstream w(line.substr(9));
  for (std::size_t q = 0; q < 4; ++q) {
    double x = 0;
    w >> x;
    EXPECT_NEAR(v[9 + q] * unit, x, 2e-3 * std::max(1.0, x)) << q;
  }
  EXPECT_NEAR(v[13], r4[0], 2e-5);
  EXPECT_GE(v[8], FixtureNumbers("pagel_fixtures.txt", "pair 2 4 ")[1] - 2e-5);
}

// A progress sink that records what the run shows and answers Cancel from
// its lCancelAt-th value on.
class WatchedProgress : public Progress {
public:
  void SetMin(std::int64_t v) override { lMin = v; }
  void SetMax(std::int64_t v) override { lMax = v; }
  void SetValue(std::int64_t v) override {
    values.push_back(v);
    if (bAsked)
      ++lValuesAfterStop;
  }
  bool Cancelled() override {
    if (lCancelAt < 0 || static_cast<std::int64_t>(values.size()) < lCancelAt)
      return false;
    if (bAsked)
      ++lAskedAgain;
    bAsked = true;
    return true;
  }
  std::int64_t lMin = -1, lMax = -1, lCancelAt = -1, lValuesAfterStop = 0, lAskedAgain = 0;
  bool bAsked = false;
  std::vector<std::int64_t> values;
};

std::string RunWatched(const std::string &sData, const std::string &sTree, WatchedProgress &prog) {
  Random::Seed(11);
  std::string s = "unchanged";
  CompBiol::DoDiscrete(sData, sTree, true, s, prog, [](int) {});
  return s;
}

// The bar runs once from 0 to its end over the run, never backwards, and
// moves inside the fits (three characters, three pairs, one tree), then
// returns to 0.
TEST(BinaryAssociation, ProgressRunsOnceToItsEnd) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  WatchedProgress prog;
  const std::string s = RunWatched(dir.Write("d.fas", kData5), dir.Write("t.dnd", kTree5), prog);
  ASSERT_NE(s.find("Fitting the eight-parameter"), std::string::npos);
  EXPECT_EQ(prog.lMin, 0);
  ASSERT_GT(prog.values.size(), 2u);
  EXPECT_EQ(prog.values.back(), 0);
  EXPECT_EQ(prog.values[prog.values.size() - 2], prog.lMax);
  std::set<std::int64_t> distinct;
  for (std::size_t i = 0; i + 1 < prog.values.size(); ++i) {
    distinct.insert(prog.values[i]);
    if (i > 0)
      EXPECT_GE(prog.values[i], prog.values[i - 1]) << i;
  }
  // More steps than the nine pair fits and three characters.
  EXPECT_GT(distinct.size(), 30u);
}

// Cancel asked at any point (during the characters' fits, early and late
// in the pair fits) ends the run at the next evaluation: it is asked once,
// the bar returns to 0 and the output says the run was cancelled.
TEST(BinaryAssociation, CancelStopsTheRunAtOnce) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const std::string d = dir.Write("d.fas", kData5), t = dir.Write("t.dnd", kTree5);
  WatchedProgress whole;
  RunWatched(d, t, whole);
  const auto n = static_cast<std::int64_t>(whole.values.size());
  for (std::int64_t at : {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, n / 4, n / 2, n - 3}) {
    WatchedProgress prog;
    prog.lCancelAt = at;
    EXPECT_EQ(RunWatched(d, t, prog), "Operation cancelled.") << at;
    EXPECT_TRUE(prog.bAsked) << at;
    EXPECT_EQ(prog.lAskedAgain, 0) << at;
    // Values between the request and the check that saw it, and the 0.
    EXPECT_LE(prog.lValuesAfterStop, 2) << at;
    EXPECT_EQ(prog.values.back(), 0) << at;
    EXPECT_LT(static_cast<std::int64_t>(prog.values.size()), n) << at;
  }
}

// State 0 is the first OTU's first symbol, which here is "1", held by 7 of
// the 10 OTUs: the report names the symbols, so Freq0 = 0.7 reads right.
TEST(BinaryAssociation, ReportNamesTheSymbolOfEachState) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const std::string d = dir.Write("d.txt", "a 10\nb 11\nc 00\nd 11\ne 10\nf 01\ng 11\nh 10\ni 01\nj 11\n");
  const std::string t = dir.Write("t.dnd", "((((a:0.1,b:0.2):0.1,(c:0.3,d:0.1):0.2):0.1,(e:0.2,f:0.1):0.3):0.1,"
                                           "((g:0.2,h:0.1):0.2,(i:0.1,j:0.3):0.1):0.2);");
  const auto L = Lines(RunDiscrete(d, t, false));
  ASSERT_GT(L.size(), 8u);
  EXPECT_EQ(L[2], "States: 0 = \"1\", 1 = \"0\".");
  EXPECT_EQ(L[7].substr(0, 13), "1           1");
  EXPECT_EQ(L[7].substr(L[7].size() - 24), "     0.70000     0.30000");
  EXPECT_EQ(L[8].substr(L[8].size() - 24), "     0.60000     0.40000");
}

TEST(BinaryAssociation, DataFileFaults) {
  TestSupport::ScratchDir dir;
  const std::string t = dir.Write("t.dnd", kTree5);
  struct Case {
    std::string sText;
    bool bFasta;
    std::string sMessage; // the message box; "" for the not-FASTA one
  };
  const std::vector<Case> cases = {
      {"a 011\n", true, ""},
      {"a 011\nb 00\nc 110\nd 100\ne 101\n", false, "Some OTUs have more character values than others"},
      {">a\n011\n>b\n00\n>c\n110\n>d\n100\n>e\n101\n", true, "Some OTUs have more character values than others"},
      {"a 011\nb 001\nc 110\nb 100\ne 101\n", false,
       "The name b occurs more than once in the data. Each OTU needs a name of its own."},
      {"a 011\nb 0-1\nc 110\nd 100\ne 101\n", false,
       "The value \"-\" of b at character 2 is a gap or missing value. The association of binary characters needs "
       "the state of every OTU at every character."},
      // The states are the first two that are no gap or missing value: a
      // first "?" was state 0, and "1" then the third symbol.
      {"a ?11\nb 001\nc 110\nd 100\ne 101\n", false,
       "The value \"?\" of a at character 1 is a gap or missing value. The association of binary characters needs "
       "the state of every OTU at every character."},
      {">a\n011\n>b\n001\n>c\n110\n>d\n120\n>e\n101\n", true,
       "The value \"2\" of d at character 2 is neither of the two states \"0\" and \"1\". Each character must be "
       "binary, without gaps or missing values."},
      {"a 0\nb 0\nc 1\nd 1\ne 1\n", false,
       "The association of binary characters needs at least three OTUs and two characters."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    const std::string d = dir.Write("d.txt", c.sText);
    const std::string s = RunDiscrete(d, t, c.bFasta);
    EXPECT_EQ(s, "unchanged") << c.sText;
    ASSERT_EQ(ui->messages.size(), 1u) << c.sText;
    EXPECT_EQ(ui->messages[0].sPrompt, c.sMessage.empty() ? "The input file " + d +
                                                                 " is not in FASTA format (does not start with '>')."
                                                           : c.sMessage);
  }
  Ui::ScopedScriptedUi ui;
  const std::string bad = dir.Write("bad.dnd", "(a,b)");
  EXPECT_EQ(RunDiscrete(dir.Write("d.fas", kData5), bad, true), "unchanged");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("Error in " + bad + ": ", 0), 0u);
}

// Data of one state (gaps and missing values aside) give every tree lnL 0
// and rates that mean nothing: refused in words, as in tree evaluation
// with binary data; so are data of no state.
TEST(BinaryAssociation, DataOfFewerThanTwoStatesAreRefusedInWords) {
  TestSupport::ScratchDir dir;
  const std::string t = dir.Write("t.dnd", kTree5);
  const std::pair<std::string, std::string> cases[] = {
      {"a xx\nb xx\nc xx\nd xx\ne xx\n",
       "The characters hold one state only (\"x\"): every tree has the same likelihood (lnL 0), and no rate of "
       "change can be estimated. The association of binary characters needs characters with two states."},
      {"a ?1\nb 11\nc 1-\nd 11\ne 11\n",
       "The characters hold one state only (\"1\", with \"?\" and \"-\" read as gaps or missing values): every tree "
       "has the same likelihood (lnL 0), and no rate of change can be estimated. The association of binary "
       "characters needs characters with two states."},
      {"a ??\nb ??\nc ??\nd ??\ne ??\n",
       "The characters hold no state: every character is a gap or missing value (\"?\"). The association of binary "
       "characters needs characters with two states."},
  };
  for (const auto &[sData, sMessage] : cases) {
    Ui::ScopedScriptedUi ui;
    EXPECT_EQ(RunDiscrete(dir.Write("d.txt", sData), t, false), "unchanged") << sData;
    ASSERT_EQ(ui->messages.size(), 1u) << sData;
    EXPECT_EQ(ui->messages[0].sPrompt, sMessage);
  }
}

TEST(ComparativeRunChecks, FilesAndBranchLengths) {
  TestSupport::ScratchDir dir;
  const std::string d = dir.Write("d.txt", "x"), t = dir.Write("t.dnd", "((a,b)[x:1],c);"),
                    t0 = dir.Write("t0.dnd", "((a,b),c);");
  EXPECT_EQ(CompBiol::RunCheck("", ""), "Data file:  is not found.");
  EXPECT_EQ(CompBiol::RunCheck(dir / "no.txt", t), "Data file: " + dir / "no.txt" + " is not found.");
  EXPECT_EQ(CompBiol::RunCheck(d, dir / "no.dnd"), "Tree file: " + dir / "no.dnd" + " is not found.");
  EXPECT_EQ(CompBiol::RunCheck(d, t0), "The input tree has no branch lengths.");
  EXPECT_EQ(CompBiol::RunCheck(d, t), ""); // a ":" inside a comment passes
  EXPECT_EQ(CompBiol::RunCheck(dir.str(), t), "Data file: " + dir.str() + " is not found.");
}

TEST(ComparativeHelp, TextsNameTheInstalledSamples) {
  EXPECT_NE(CompBiol::PhylipHelp().find("\r\n\r\nSee sample file /"), std::string::npos);
  EXPECT_NE(CompBiol::PhylipHelp().find("/examples/SampleContinuous.txt."), std::string::npos);
  EXPECT_NE(CompBiol::TabbedHelp().find("/examples/SampleContinuous2.txt."), std::string::npos);
  EXPECT_EQ(CompBiol::FastaHelp(), ReadFile(CompBiol::SamplePath("PPI.FAS")));
  EXPECT_EQ(CompBiol::TabHelp(), ReadFile(CompBiol::SamplePath("PPI.txt")));
  EXPECT_EQ(CompBiol::FastaHelp().rfind(">Scer\n", 0), 0u);
}

// The shipped continuous samples are valid examples of their forms.
TEST(ComparativeHelp, ContinuousSamplesRun) {
  Ui::ScopedScriptedUi ui;
  for (const auto &[sData, bPhylip] : {std::pair<std::string, bool>{"SampleContinuous.txt", true},
                                       std::pair<std::string, bool>{"SampleContinuous2.txt", false}}) {
    std::string s;
    ContrastCNT::RunIndepContrast(CompBiol::SamplePath(sData), CompBiol::SamplePath("SamplePrimates.dnd"), true,
                                  bPhylip, s);
    EXPECT_NE(s.find("Matrix of p values"), std::string::npos) << sData << s;
    EXPECT_EQ(s.find("Problem"), std::string::npos) << sData;
  }
  EXPECT_TRUE(ui->messages.empty());
}

} // namespace
