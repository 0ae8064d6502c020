// The figures of the tip-date rooting at any scale: the regression table,
// the rate and the ancestor's date against R, and the rooted tree written
// with the precision it was read with.
#include "trees/FigureText.h"
#include "trees/NHTreeRead.h"
#include "trees/TreePlotPort.h"
#include "trees/mCenterOfGravityRooting.h"

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

using namespace mCenterOfGravityRooting;

namespace {

struct Rooted {
  std::string rep, tree;
};

Rooted Root(const std::string &sTree, bool bPearson, bool bOmit0BL = false) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  Rooted r;
  std::string out = dir / "rooted.dnd";
  EXPECT_TRUE(RootByTipDate(sTree, bOmit0BL, false, false, bPearson, out, r.rep, nullptr, 100)) << r.rep;
  r.tree = TestSupport::ReadAll(out);
  return r;
}

// Each branch of a tree by the tips on its far side from the first tip in
// name order (so a rooted and an unrooted tree compare); the two branches
// at a root of two children make one.
std::map<std::string, double> Splits(const std::string &sTree) {
  std::unique_ptr<MyNode> root;
  std::string err;
  EXPECT_TRUE(NHTreeRead::ReadNHTree(sTree, root, false, err)) << err << sTree;
  std::map<const MyNode *, std::set<std::string>> below;
  TreeWalk::Postorder(*root, [&](MyNode &x) {
    if (x.Children.empty())
      below[&x].insert(x.Caption);
    for (auto &c : x.Children)
      below[&x].insert(below[c.get()].begin(), below[c.get()].end());
  });
  const std::set<std::string> &all = below[root.get()];
  std::map<std::string, double> out;
  TreeWalk::Preorder(*root, [&](MyNode &x) {
    if (&x == root.get())
      return;
    std::set<std::string> side = below[&x];
    if (side.count(*all.begin())) {
      std::set<std::string> other;
      for (const auto &t : all)
        if (!side.count(t))
          other.insert(t);
      side = other;
    }
    std::string key;
    for (const auto &t : side)
      key += t + " ";
    out[key] += x.BranchLen;
  });
  return out;
}

// The root's children by the tips below them, with their branch lengths.
std::map<std::string, double> RootSides(const std::string &sTree) {
  std::unique_ptr<MyNode> root;
  std::string err;
  EXPECT_TRUE(NHTreeRead::ReadNHTree(sTree, root, false, err)) << err << sTree;
  std::map<std::string, double> out;
  for (auto &c : root->Children) {
    std::set<std::string> tips;
    TreeWalk::Preorder(*c, [&](MyNode &x) {
      if (x.Children.empty())
        tips.insert(x.Caption);
    });
    std::string key;
    for (const auto &t : tips)
      key += t + " ";
    out[key] = c->BranchLen;
  }
  return out;
}

// Half a unit of the last digit a figure is printed with ("5.47581E-05":
// 5e-11).
double HalfUlp(const std::string &s) {
  const std::size_t e = s.find('E'), dot = s.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>((e == std::string::npos ? s.size() : e) - dot - 1);
  const int exp10 = e == std::string::npos ? 0 : std::stoi(s.substr(e + 1));
  return 0.5 * std::pow(10.0, exp10 - decimals);
}

// The printed figure is R's value rounded to the digits it shows, within
// a slack (relative) for where the flat maximum of the correlation puts the
// root, and shows at least minSig significant digits.
void ExpectFigure(const std::string &text, double want, double slack, int minSig, const std::string &what) {
  EXPECT_NEAR(std::stod(text), want, HalfUlp(text) + slack * std::fabs(want)) << what << ": " << text;
  EXPECT_GE(TestSupport::SignificantDigits(text), minSig) << what << ": " << text;
}

// The r of the report's "(r = ...)".
std::string PrintedR(const std::string &rep) {
  const std::size_t at = rep.find("(r = ");
  EXPECT_NE(at, std::string::npos) << rep;
  return at == std::string::npos ? "" : rep.substr(at + 5, rep.find(')', at) - at - 5);
}

double Day(const std::string &s) { // "yyyy-mm-dd hh:mm:ss", or the date alone at midnight
  int h = 0, m = 0, sec = 0;
  if (s.size() > 10)
    EXPECT_EQ(std::sscanf(s.c_str() + 11, "%d:%d:%d", &h, &m, &sec), 3) << s;
  return TipDate("x" + s.substr(0, 10)).value_or(0) + (h * 3600 + m * 60 + sec) / 86400.0;
}

// The values of an R fixture by the first word of each line.
std::map<std::string, std::vector<double>> RValues(const std::string &path) {
  std::map<std::string, std::vector<double>> R;
  std::ifstream fx(path);
  for (std::string line; std::getline(fx, line);) {
    const std::vector<std::string> w = TestSupport::Words(line);
    for (std::size_t k = 1; k < w.size(); ++k)
      R[w[0]].push_back(std::stod(w[k]));
  }
  return R;
}

// The branch lengths of a tree text as written, in text order.
std::vector<std::string> LengthTexts(const std::string &sTree) {
  std::vector<std::string> v;
  for (std::size_t p = sTree.find(':'); p != std::string::npos; p = sTree.find(':', p + 1))
    v.push_back(sTree.substr(p + 1, sTree.find_first_of(",);", p) - p - 1));
  return v;
}

} // namespace

// Two trees of 12 dated tips made and rooted by R (ape 5.7 rtt, lm, confint,
// qt; tests/data/trees/tipdate_regression/make_tipdate_regression.R): one
// at 1e-7 substitutions per site per year, whose distances (1e-6), rate
// (3e-10 per day) and SEs 8 decimals showed as 0.00000000 or with two
// digits; one on a near-perfect clock (r 0.99999998), whose t of -8270 and
// SE of 3e-9 ran into their neighbours. Every figure of the table, of the
// rate sentence and of the ancestor's date is R's, to its printed digits,
// stands as a word of its own and shows at least six significant digits
// (t and P two); the written tree has R's root and every branch it was
// given with all the digits it was given with.
TEST(TipDateRooting, FiguresMatchRFromSlowToNearPerfectClocks) {
  const struct {
    const char *name;
    double slack; // relative: the root's place on a flat maximum
  } cases[] = {{"slow", 1e-8}, {"near", 1e-7}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = std::string(ORVAK_TEST_DATA) + "/trees/tipdate_regression/" + c.name;
    const std::string input = TestSupport::ReadAll(dir + ".nwk");
    const Rooted r = Root(input, true);
    std::map<std::string, std::vector<double>> R;
    std::map<std::string, double> tipD;
    std::ifstream fx(dir + "_R.txt");
    for (std::string line; std::getline(fx, line);) {
      std::vector<std::string> w = TestSupport::Words(line);
      if (w[0] == "tip")
        tipD[w[1]] = std::stod(w[3]);
      else
        for (std::size_t k = 1; k < w.size(); ++k)
          R[w[0]].push_back(std::stod(w[k]));
    }
    ASSERT_EQ(tipD.size(), 12u);
    ExpectFigure(PrintedR(r.rep), R["r"][0], c.slack, 6, "r");
    // D_root-tip column
    const std::vector<std::string> lines = TestSupport::SplitLines(r.rep);
    std::size_t k = 0;
    while (k < lines.size() && lines[k].rfind("OTU_Name", 0) != 0)
      ++k;
    for (int i = 1; i <= 12; ++i) {
      const std::vector<std::string> w = TestSupport::Words(lines[k + static_cast<std::size_t>(i)]);
      ASSERT_EQ(w.size(), 3u) << lines[k + static_cast<std::size_t>(i)];
      ExpectFigure(w[2], tipD.at(w[0]), c.slack, 6, w[0]);
    }
    // The two rows: coefficient, SE, t and P, each a word of its own.
    for (const auto &[label, key] : {std::pair{"Intercept", "intercept"}, std::pair{"T", "slope"}}) {
      std::vector<std::string> w;
      for (const std::string &l : lines)
        if (TestSupport::Words(l).size() && TestSupport::Words(l)[0] == label)
          w = TestSupport::Words(l);
      ASSERT_EQ(w.size(), 5u) << label << "\n" << r.rep;
      const int minSig[4] = {6, 6, 2, 2};
      for (int j = 0; j < 4; ++j)
        ExpectFigure(w[static_cast<std::size_t>(j + 1)], R[key][static_cast<std::size_t>(j)], c.slack, minSig[j],
                     label);
    }
    // The rate and its interval, the ancestor and its interval.
    const std::size_t ra = r.rep.find("Evolutionary rate: ");
    ASSERT_NE(ra, std::string::npos) << r.rep;
    char b[40], lo[40], hi[40];
    ASSERT_EQ(std::sscanf(r.rep.c_str() + ra, "Evolutionary rate: %39s (95%% CI: %39s - %39[^)])", b, lo, hi), 3);
    ExpectFigure(b, R["slope"][0], c.slack, 6, "rate");
    ExpectFigure(lo, R["rateCI"][0], c.slack, 6, "rate, lower end");
    ExpectFigure(hi, R["rateCI"][1], c.slack, 6, "rate, upper end");
    const std::size_t an = r.rep.find("Common ancestor dated to ");
    ASSERT_NE(an, std::string::npos) << r.rep;
    const double days[3] = {Day(r.rep.substr(an + 25, 19)), Day(r.rep.substr(an + 54, 19)),
                            Day(r.rep.substr(an + 76, 19))};
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(days[j], R["ancestor"][static_cast<std::size_t>(j)],
                  0.5 / 86400 + c.slack * R["ancestor"][static_cast<std::size_t>(j)])
          << j << ": " << r.rep.substr(an);
    // The tree: R's root; the branches as given, digit for digit.
    const std::map<std::string, double> given = Splits(input), written = Splits(r.tree);
    ASSERT_EQ(written.size(), given.size()) << r.tree;
    for (const auto &[split, len] : given) {
      ASSERT_TRUE(written.count(split)) << split << r.tree;
      EXPECT_NEAR(written.at(split), len, 1e-15 * len) << split << r.tree;
    }
    const std::map<std::string, double> ours = RootSides(r.tree), theirs = RootSides(TestSupport::ReadAll(dir + "_rtt.nwk"));
    ASSERT_EQ(ours.size(), 2u) << r.tree;
    for (const auto &[clade, len] : theirs) {
      ASSERT_TRUE(ours.count(clade)) << clade << r.tree;
      EXPECT_NEAR(ours.at(clade), len, 10 * c.slack * len) << clade << r.tree;
    }
  }
}

// The P of the regression table where it is 0 and where it lies below the
// double range (tests/data/trees/tipdate_regression/make_tipdate_fit_p.R):
// 12 tips whose distances from a node follow their dates exactly (every
// branch a whole number of days at 0.001 per day; R's lm from that node
// leaves residuals of 9E-16 of the spread, rounding), an exact fit whose P
// is 0; 60 tips with rate noise of a millionth, whose intercept and slope
// have P of 10^-313 and 10^-330 (R: lm at rtt's root, pt's logarithm),
// below the double range. An exact fit's P printed "< 2.2E-308" (or a
// figure of 1E-120 from a finite t), one far in the tail 0.00000. The t of
// an exact fit is infinite with its coefficient's sign (R's t from the
// rounding is -2.2E+14 for the intercept, 2.3E+14 for the slope): -Inf and
// Inf, not a placeholder of 99999 without a sign. So for an exact clock
// given unrooted, whose root lies inside a branch (make_tipdate_exact_branch.R):
// the distances from that point keep their rounding, and its t of 1.4E+13
// and P of 1E-102 had been printed as if the fit were not exact.
TEST(TipDateRooting, RegressionPIsZeroOnlyForAnExactClock) {
  for (const std::string name : {"exact", "exact_branch", "tail"}) {
    SCOPED_TRACE(name);
    const std::string dir = std::string(ORVAK_TEST_DATA) + "/trees/tipdate_regression/" + name;
    const Rooted r = Root(TestSupport::ReadAll(dir + ".nwk"), true);
    std::map<std::string, std::vector<double>> R = RValues(dir + "_R.txt");
    const bool bExact = name.rfind("exact", 0) == 0;
    if (bExact) {
      ASSERT_LT(R["maxresid_over_sd"][0], 1e-15);
      ExpectFigure(PrintedR(r.rep), 1, 0, 6, "r");
    }
    for (const auto &[label, key] : {std::pair{"Intercept", "intercept"}, std::pair{"T", "slope"}}) {
      std::vector<std::string> w;
      for (const std::string &l : TestSupport::SplitLines(r.rep))
        if (TestSupport::Words(l).size() && TestSupport::Words(l)[0] == label)
          w = TestSupport::Words(l);
      ASSERT_EQ(w.size(), bExact ? 5u : 6u) << label << "\n" << r.rep;
      ExpectFigure(w[1], R[key][0], 1e-9, 6, label);
      if (bExact) {
        EXPECT_EQ(std::stod(w[2]), 0) << label << ": the SE of an exact fit";
        EXPECT_EQ(w[3], R[key][2] < 0 ? "-Inf" : "Inf") << label;
        EXPECT_EQ(w[4], "0.00000") << label;
      } else {
        ExpectFigure(w[2], R[key][1], 1e-6, 6, label);
        ExpectFigure(w[3], R[key][2], 1e-6, 2, label);
        ASSERT_LT(R[key][3], std::log10(DBL_MIN));
        EXPECT_EQ(w[4] + " " + w[5], "< 2.2E-308") << label;
      }
    }
  }
}

// Four random trees of 20 tips (ape rcoal, relaxed rates) whose best root
// lies 4 or 5 branches away from the internal node of the highest
// correlation, rooted by ape 5.7 rtt, which maximises the correlation
// along every branch (tests/data/trees/tipdate_global/make_global_root.R).
// The root is rtt's: the same two sides with the same lengths, and r is
// the correlation of rtt's root-to-tip distances, higher than the best
// node's. A search of the branches next to the best node alone stopped at
// that node's r. By Spearman, r is the greatest over every node and every
// stretch of every branch between two points where one tip passes
// another, found by R's cor on the ranks at the middle of each stretch
// (same script). The report says so: it told of a search along the
// branches next to the nodes of high correlation only.
TEST(TipDateRooting, BestRootOnEveryBranchAsApeRtt) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/trees/tipdate_global/global_root.tsv");
  int rows = 0;
  for (std::string line; std::getline(in, line); ++rows) {
    std::vector<std::string> f;
    for (std::size_t a = 0, b; a <= line.size(); a = b + 1) {
      b = std::min(line.find('\t', a), line.size());
      f.push_back(line.substr(a, b - a));
    }
    ASSERT_EQ(f.size(), 7u) << line;
    SCOPED_TRACE("seed " + f[0]);
    const double rR = std::stod(f[3]), rNode = std::stod(f[4]);
    ASSERT_GT(rR - rNode, 1e-4) << "the best root must lie away from the best node";
    const Rooted r = Root(f[1], true);
    ExpectFigure(PrintedR(r.rep), rR, 1e-12, 6, "r");
    std::string flat = r.rep;
    for (std::size_t at; (at = flat.find("\r\n")) != std::string::npos;)
      flat.erase(at, 2); // the wrapped lines keep their blank at the end
    EXPECT_NE(flat.find("The method further searches every branch of the tree, from one end to the other, for the "
                        "root position with the greatest correlation. If the best rooting point is found along a "
                        "branch, then the tree is re-rooted at that rooting point."),
              std::string::npos)
        << r.rep;
    const std::map<std::string, double> ours = RootSides(r.tree), theirs = RootSides(f[2]);
    ASSERT_EQ(ours.size(), 2u) << r.tree;
    double depth = 0;
    for (const auto &[clade, len] : theirs)
      depth = std::max(depth, len);
    for (const auto &[clade, len] : theirs) {
      ASSERT_TRUE(ours.count(clade)) << clade << "\n" << r.tree << "\n" << f[2];
      EXPECT_NEAR(ours.at(clade), len, 1e-7 * depth) << clade;
    }
    ExpectFigure(PrintedR(Root(f[1], false).rep), std::stod(f[6]), 1e-12, 6, "Spearman's r");
  }
  EXPECT_EQ(rows, 4);
}

// A tip collected a year before the others, whose distances follow their
// dates exactly: the correlation grows all the way along the tip's branch,
// so the best root is the tip's own end, as ape 5.7 rtt roots it:
//   tr <- read.tree(text = "<the tree below>")
//   day <- as.numeric(as.Date(sub(".*\\|", "", tr$tip.label)) - as.Date("1899-12-30"))
//   rt <- rtt(tr, day, opt.tol = 1e-14); write.tree(rt, digits = 15)
//   #  (((A..,B..):1,(C..,D..):1):0.499999999999997,O|2019-01-01:3.07e-15);
//   D <- node.depth.edgelength(rt)[1:5]; names(D) <- rt$tip.label
//   cor(D[tr$tip.label], day)   # 0.913082819977381 (best node: 0.8474430)
TEST(TipDateRooting, BestRootAtATipsEnd) {
  const Rooted r = Root("((A|2020-01-03:1,B|2020-01-04:2):1,(C|2020-01-04:2,D|2020-01-05:3):1,O|2019-01-01:0.5);", true);
  ExpectFigure(PrintedR(r.rep), 0.913082819977381, 0, 6, "r");
  const std::map<std::string, double> sides = RootSides(r.tree);
  ASSERT_EQ(sides.size(), 2u) << r.tree;
  EXPECT_EQ(sides.at("O|2019-01-01 "), 0) << r.tree;
  EXPECT_NEAR(sides.at("A|2020-01-03 B|2020-01-04 C|2020-01-04 D|2020-01-05 "), 0.5, 1e-15) << r.tree;
}

// Spearman's best roots in two cases where the tie rule decides, against
// R (ape 5.7; for each tree ut without dates and its day numbers day,
// dn <- dist.nodes(ut), sp <- function(D) cor(rank(round(D, 8)), rank(day)),
// the greatest sp over the nodes (dn[k, 1:n]) and over the middle of every
// stretch of every branch (p, k) between two points where one tip passes
// another, u + s * x with u = dn[p, 1:n] and s = -1 for the tips on k's
// side, else 1, stretches narrower than 1e-8 left out).
//  - An ultrametric tree: the tips below a node tie in their distances from
//    it and come apart as soon as the root moves down one of its branches,
//    where no tip passes another. The best root is just below a node, on
//    E's branch (0.597614304667197; best node 0.577350269189626).
//  - A1 and A2 lie 2e-12 apart, within the tie tolerance (1e-8 of a tree at
//    least 1 deep), and tie wherever the root is. Moving down B's branch, B
//    passes them 1e-12 apart: between the two passes B only ties with both,
//    no state in which it stands between them. The best root is on B's
//    branch past both (0.581914373962646); taking the sliver for a state of
//    its own put the root there, at the three-way tie (0.543).
TEST(TipDateRooting, SpearmanBestRootsWhereTiesDecide) {
  const struct {
    const char *tree;
    double r;
    const char *side; // the tip alone on one side of the root
  } cases[] = {
      {"((A|2020-01-24:1,B|2020-01-11:1):1,((C|2020-01-19:0.5,D|2020-01-03:0.5):1,E|2020-01-07:1.5):0.5,"
       "(F|2020-01-12:1.25,G|2020-01-26:1.25):0.75);",
       0.597614304667197, "E|2020-01-07 "},
      {"(A1|2020-01-22:1.000000000002,A2|2020-01-02:1,B|2020-01-06:3,((Q|2020-01-07:0.55,W|2020-01-28:0.7):0.2,"
       "(R|2020-01-15:1.8,V|2020-01-13:0.35):0.4):0.3);",
       0.581914373962646, "B|2020-01-06 "},
  };
  for (const auto &c : cases) {
    const Rooted r = Root(c.tree, false);
    ExpectFigure(PrintedR(r.rep), c.r, 0, 6, "r");
    EXPECT_TRUE(RootSides(r.tree).count(c.side)) << r.tree;
  }
}

// A tree rooted, labelled and reported alike at any scale: the same tree
// with every length times 1e-8 (a slow clock) has the same root, the same
// node labels (a branch of 1e-9 of the tree's depth still counts as zero,
// the others keep theirs), the same r and the rate times 1e-8, by Pearson
// and by Spearman. Fixed lengths of 1e-7 (branches taken as zero, the
// search's tolerance) and 1e-8 (distances that tie) made the slow tree
// another tree.
TEST(TipDateRooting, SameRootLabelsAndFiguresAtAnyScale) {
  auto tree = [](double f) {
    auto L = [f](double v) { return ":" + fmt::format("{:.12g}", v * f); };
    return "((A|2020-01-03" + L(0.63) + ",B|2020-01-06" + L(0.86) + ")" + L(1e-9) + ",((C|2020-01-04" + L(0.65) +
           ",D|2020-01-09" + L(1.08) + ")" + L(0.1) + ",(E|2020-01-07" + L(0.85) + ",F|2020-01-11" + L(1.34) + ")" +
           L(0.12) + ")" + L(0.1) + ");";
  };
  auto labels = [](const std::string &t) {
    std::vector<std::string> v;
    for (std::size_t p = t.find(')'); p != std::string::npos; p = t.find(')', p + 1))
      v.push_back(t.substr(p + 1, t.find_first_of(":;", p) - p - 1));
    return v;
  };
  auto after = [](const std::string &rep, const std::string &key) {
    const std::size_t at = rep.find(key);
    EXPECT_NE(at, std::string::npos) << key << rep;
    return std::stod(rep.substr(at + key.size()));
  };
  for (const bool bPearson : {true, false}) {
    SCOPED_TRACE(bPearson ? "Pearson" : "Spearman");
    const Rooted big = Root(tree(1), bPearson, true), small = Root(tree(1e-8), bPearson, true);
    EXPECT_EQ(labels(small.tree), labels(big.tree)) << big.tree << "\n" << small.tree;
    EXPECT_EQ(after(small.rep, "(r = "), after(big.rep, "(r = "));
    EXPECT_NEAR(after(small.rep, "Evolutionary rate: "), 1e-8 * after(big.rep, "Evolutionary rate: "),
                5e-6 * 1e-8 * after(big.rep, "Evolutionary rate: ")); // six digits
    const std::map<std::string, double> a = RootSides(big.tree), b = RootSides(small.tree);
    ASSERT_EQ(a.size(), b.size());
    for (const auto &[clade, len] : a) {
      ASSERT_TRUE(b.count(clade)) << clade << small.tree;
      EXPECT_NEAR(b.at(clade), 1e-8 * len, 1e-15 + 1e-6 * 1e-8 * len) << clade << big.tree << "\n" << small.tree;
    }
  }
}

// The centre-of-gravity labels leave out those of zero branches at any
// scale: on the tree times 1e-8 only the branch of 1e-9 of its depth counts
// as zero, as on the tree itself; the others keep their labels.
TEST(CentreOfGravity, ZeroBranchesAtAnyScale) {
  TestSupport::ScratchDir dir;
  std::vector<std::vector<std::string>> got;
  for (const double f : {1.0, 1e-8}) {
    auto L = [f](double v) { return ":" + fmt::format("{:.12g}", v * f); };
    const std::string tree = "((A" + L(1) + ",B" + L(2) + ")" + L(1e-9) + ",(C" + L(3) + ",(D" + L(1) + ",E" + L(4) +
                             ")" + L(2) + ")" + L(1) + ",F" + L(0.7) + ");";
    std::string rep;
    ASSERT_TRUE(RootByCenterOfGravity(tree, true, true, false, dir / "cv.dnd", rep, nullptr, 100)) << rep;
    const std::string t = TestSupport::ReadAll(dir / "cv.dnd");
    got.emplace_back();
    for (std::size_t p = t.find(')'); p != std::string::npos; p = t.find(')', p + 1))
      got.back().push_back(t.substr(p + 1, t.find_first_of(":;", p) - p - 1));
  }
  ASSERT_EQ(got[0].size(), 4u);
  EXPECT_EQ(got[0][0], "");      // (A,B) above its branch of 1e-9
  EXPECT_EQ(got[0][1], "0.38862"); // (D,E)
  EXPECT_EQ(got[1], got[0]);
}

TEST(FigureText, FiguresKeepTheirValueAndTheirBlank) {
  const struct {
    double v;
    int nDec, minSig;
    const char *fixed;
  } cases[] = {
      {3.23847578792e-10, 8, 6, "3.23848E-10"}, {-6.80564332e-06, 8, 6, "-6.80564E-06"},
      {-1.0200997016, 8, 6, "-1.02009970"},      {0.00012334439, 8, 6, "1.23344E-04"},
      {0.00123344394, 8, 6, "0.00123344"},       {0, 8, 6, "0.00000000"},
      {1.64387e-35, 5, 2, "1.64387E-35"},        {0.0123, 5, 2, "0.01230"},
      {-8270.33691, 4, 2, "-8270.3369"},         {0.5, 4, 2, "0.5000"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FigureText::Fixed(c.v, c.nDec, c.minSig), c.fixed) << c.v;
  EXPECT_EQ(FigureText::Cell("-8270.3369", 9), " -8270.3369");
  EXPECT_EQ(FigureText::Cell("-7.9674", 9), "  -7.9674");
  EXPECT_EQ(FigureText::Cell("123456789", 9), " 123456789");
  // One form for a whole column.
  EXPECT_EQ(FigureText::Figures({0.73014482, 3.5e-9, 0}, 8, 6),
            (std::vector<std::string>{"7.30145E-01", "3.50000E-09", "0.00000E+00"}));
  EXPECT_EQ(FigureText::Figures({0.73014482, 1.5}, 8, 6), (std::vector<std::string>{"0.73014482", "1.50000000"}));
  EXPECT_EQ(FigureText::DecimalsFor({0.5, 1.23e-7, 0}, 5, 4), 10);
}

// A narrow interval keeps its ends apart: R's rate and confint ends of the
// 60-tip clock (tail_R.txt) share six digits, fixed figures of 1.02006818
// share eight decimals; equal values stay as they are.
TEST(FigureText, FiguresApartTellNearValuesApart) {
  const struct {
    std::vector<double> v;
    std::vector<std::string> want;
  } cases[] = {
      {{5.47569991290702e-05, 5.47569686663964e-05, 5.4757029591744e-05},
       {"5.475700E-05", "5.475697E-05", "5.475703E-05"}},
      {{1.020068175, 1.020068179, 1.5}, {"1.020068175", "1.020068179", "1.500000000"}},
      {{0.001, 0.001, 0.001}, {"0.00100000", "0.00100000", "0.00100000"}},
      {{3.2e-10, 2.7e-10, 3.7e-10}, {"3.20000E-10", "2.70000E-10", "3.70000E-10"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FigureText::FiguresApart(c.v, 8, 6), c.want) << c.want[0];
}

// The ends of the intervals of a near-perfect clock, against R
// (make_tipdate_fit_p.R: confint of lm(D ~ day) at rtt's root, and the
// ancestor's day -a/b with the interval of the regression of the dates on
// D). On the 60 tips with rate noise of a millionth the rate's interval is
// 5.4756969E-05 to 5.4757030E-05: six digits printed both ends and the
// rate alike as 5.47570E-05; each end now differs from the other and from
// the rate, and is R's to its printed digits. The exact clock's ends are
// the rate itself (R's differ from it in the 15th digit) and its
// ancestor's interval the day itself, written alike: rooted inside a branch
// its ends had read "1997-03-12 00:00:00" and "1997-03-12", the rounding of
// a midnight.
TEST(TipDateRooting, IntervalEndsApartAsRConfint) {
  for (const std::string name : {"exact", "exact_branch", "tail"}) {
    SCOPED_TRACE(name);
    const std::string dir = std::string(ORVAK_TEST_DATA) + "/trees/tipdate_regression/" + name;
    const Rooted r = Root(TestSupport::ReadAll(dir + ".nwk"), true);
    std::map<std::string, std::vector<double>> R = RValues(dir + "_R.txt");
    const std::size_t ra = r.rep.find("Evolutionary rate: ");
    ASSERT_NE(ra, std::string::npos) << r.rep;
    char b[40], lo[40], hi[40];
    ASSERT_EQ(std::sscanf(r.rep.c_str() + ra, "Evolutionary rate: %39s (95%% CI: %39s - %39[^)])", b, lo, hi), 3);
    ExpectFigure(lo, R["rateCI"][0], 1e-9, 6, "rate, lower end");
    ExpectFigure(hi, R["rateCI"][1], 1e-9, 6, "rate, upper end");
    const bool bExact = name.rfind("exact", 0) == 0;
    const std::set<std::string> texts = {b, lo, hi};
    EXPECT_EQ(texts.size(), bExact ? 1u : 3u) << b << " " << lo << " " << hi;
    const std::size_t an = r.rep.find("Common ancestor dated to ");
    ASSERT_NE(an, std::string::npos) << r.rep;
    const std::string line = r.rep.substr(an + 25, r.rep.find("\r\n", an) - an - 25);
    const std::size_t ci = line.find(" (95% CI: "), dash = line.find(" - ");
    ASSERT_NE(dash, std::string::npos) << line;
    const std::string dates[3] = {line.substr(0, ci), line.substr(ci + 10, dash - ci - 10),
                                  line.substr(dash + 3, line.size() - dash - 4)};
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(Day(dates[j]), R["ancestor"][static_cast<std::size_t>(j)],
                  0.5 / 86400 + 1e-9 * R["ancestor"][static_cast<std::size_t>(j)])
          << dates[j];
    if (bExact)
      EXPECT_EQ(std::set<std::string>(dates, dates + 3).size(), 1u) << line;
  }
  // A midnight and days within rounding of it, on either side, print alike.
  EXPECT_EQ(DatesApart({35501, 35501 - 1e-10, 35501 + 1e-10}), std::vector<std::string>(3, "1997-03-12"));
  EXPECT_EQ(DatesApart({35501, 35501.5}), (std::vector<std::string>{"1997-03-12 00:00:00", "1997-03-12 12:00:00"}));
}

// A rooted tree is written with the lengths it was read with. The exact
// clock's tree, rooted at its own root, comes back length for length as
// written ("0.406", not "0.40600000"). A tree re-rooted at another node and
// split on a tip's branch (ape 5.7 rtt, opt.tol 1e-14, roots it so:
// ((((A..,B..):1.5,(C..,D..):1):0.25,X..:0.75):0.415437396245393,
// O..:0.0845626037546067)) keeps every length it was given, those moved by
// the re-rooting too; the split branch's two parts are rtt's with the
// tree's decimals and add up to it.
TEST(TipDateRooting, RootedTreeKeepsTheLengthsAsRead) {
  const std::string exact =
      TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/trees/tipdate_regression/exact.nwk");
  EXPECT_EQ(LengthTexts(Root(exact, true).tree), LengthTexts(exact));

  const std::string given = "((O|2019-01-01:0.5,X|2019-03-01:0.75):0.25,(A|2020-01-03:1,B|2020-01-04:2):1.5,"
                            "(C|2020-01-04:2,D|2020-01-05:3):1);";
  const std::string written = Root(given, true).tree;
  std::multiset<std::string> in, out;
  for (const std::string &t : LengthTexts(given))
    in.insert(t);
  for (const std::string &t : LengthTexts(written))
    out.insert(t);
  std::vector<std::string> lost, parts;
  std::set_difference(in.begin(), in.end(), out.begin(), out.end(), std::back_inserter(lost));
  std::set_difference(out.begin(), out.end(), in.begin(), in.end(), std::back_inserter(parts));
  ASSERT_EQ(lost, std::vector<std::string>{"0.5"}) << written;
  ASSERT_EQ(parts.size(), 2u) << written;
  ExpectFigure(parts[0], 0.0845626037546067, 0, 6, "O's side");
  ExpectFigure(parts[1], 0.415437396245393, 0, 6, "the other side");
  EXPECT_DOUBLE_EQ(std::stod(parts[0]) + std::stod(parts[1]), 0.5) << written;
}
