// Reading and writing Newick text, the tree node's operations, re-rooting
// and new OTUs on branches.
#include "trees/BranchTreeRead.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/cNEXMLTree.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace {

std::unique_ptr<MyNode> Read(const std::string &s) {
  std::unique_ptr<MyNode> root;
  std::string err;
  EXPECT_TRUE(NHTreeRead::ReadNHTree(s, root, false, err)) << s << " " << err;
  return root;
}

std::string Write(const MyNode &root) {
  std::string s;
  double len = 0;
  NHTreeRead::WriteNHTree(root, s, len);
  return s;
}

std::string Topo(const MyNode &root) {
  std::string s;
  NHTreeRead::WriteNHTopology(root, s);
  return s;
}

std::string Fixture(const std::string &name) { return TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/trees/" + name); }

} // namespace

TEST(NewickReader, NumbersLengthsAndLabels) {
  auto r = Read("((A:0.1,B:0.2)90:0.3,C:0.4);");
  EXPECT_EQ(r->Index, 3);
  MyNode *inner = r->Child(0);
  EXPECT_EQ(inner->Index, 4);
  EXPECT_EQ(inner->Caption, "90");
  EXPECT_DOUBLE_EQ(inner->BranchLen, 0.3);
  EXPECT_EQ(inner->BootstrapVal, 0);
  EXPECT_EQ(inner->Child(0)->Index, 0);
  EXPECT_EQ(inner->Child(1)->Index, 1);
  EXPECT_EQ(r->Child(1)->Index, 2);
  EXPECT_DOUBLE_EQ(r->Child(1)->BranchLen, 0.4);
  EXPECT_EQ(r->FindNodeIndex(4), inner);
  EXPECT_EQ(r->FindNodeIndex(0), nullptr); // tips are never found by number
}

TEST(NewickReader, MissingLengthsAndRootLabels) {
  struct Case {
    const char *tree;
    const char *want; // written back with lengths
    const char *rootCaption;
  } cases[] = {
      {"((A,B),C);", "((A:0.00000000,B:0.00000000):0.00010000,C:0.00000000)", ""},
      {"((A:1,B),C:2);", "((A:1,B:0.00000000):0.00010000,C:2)", ""},
      {"((B,A:1),C:2);", "((B:0.00010000,A:1):0.00010000,C:2)", ""},
      {"(A:1,(B:1,C:1));", "(A:1,(B:1,C:1):0.00010000)", ""},
      {"(A,B)root;", "(A:0.00000000,B:0.00000000)", "root"},
      {"(A,B):0.5;", "(A:0.00000000,B:0.00000000)", ":0.5"},
      {"(A,B)", "(A:0.00000000,B:0.00000000)", ""},
      // Comments go, blanks go (also inside names).
      {"[&R] ((Homo sapiens,B[note]),C);", "((Homosapiens:0.00000000,B:0.00000000):0.00010000,C:0.00000000)", ""},
      {"((A:1e-3,B:-2.5E+1):.5,C:+3);", "((A:0.001,B:-25):0.5,C:3)", ""},
  };
  for (const auto &c : cases) {
    auto r = Read(c.tree);
    EXPECT_EQ(Write(*r), c.want) << c.tree;
    EXPECT_EQ(r->Caption, c.rootCaption) << c.tree;
  }
}

TEST(NewickReader, MalformedTextGivesAPlainMessage) {
  struct Case {
    const char *tree;
    const char *msgPart;
  } cases[] = {
      {"((A,B),C;", "Left and right parentheses do not match."},
      {"(A,B));(C;", "Left and right parentheses do not match."},
      {"((A,B)[unclosed,C);", "is never closed by \"]\""},
      {"A,B;", "holds no tree"},
      {";", "holds no tree"},
      {"", "holds no tree"},
  };
  for (const auto &c : cases) {
    std::unique_ptr<MyNode> root;
    std::string err;
    EXPECT_FALSE(NHTreeRead::ReadNHTree(c.tree, root, false, err)) << c.tree;
    EXPECT_NE(err.find(c.msgPart), std::string::npos) << c.tree << " -> " << err;
    EXPECT_EQ(root, nullptr);
  }
  // Empty labels read as text, without a fault; a quoted label is one
  // name, blanks and commas included.
  auto r = Read("((,'Homo, sapiens'),C);");
  EXPECT_EQ(r->Child(0)->Child(1)->Caption, "Homo, sapiens");
  EXPECT_EQ(Topo(*r), "((,'Homo, sapiens'),C)");
}

// A branch length that is no finite number (a typo such as x or 1.5x, an
// empty length, NaN, an infinity, a number too large for a double) is
// refused with its node, its place and why, by both dialects and by the
// text cleaning every window and command reads tree files through; an
// underflow reads as 0, and the forms numbers rightly take (exponents, a
// leading "+" or ".", comments after the length) read.
TEST(NewickReader, BranchLengthsThatAreNoFiniteNumbersAreRefused) {
  struct Case {
    std::string tree;
    const char *why; // "" when the tree reads
  } cases[] = {
      {"((A:NaN,B:0.2):0.1,C:0.3);",
       "The branch length \"NaN\" of the tip A (character 5 of the tree) is not a number (NaN): a branch length "
       "must be a finite number."},
      {"((A:0.1,B:-inf):0.1,C:0.3);", "The branch length \"-inf\" of the tip B (character 11 of the tree) is infinite"},
      {"((A:0.1,B:0.2):1e400,C:0.3);",
       "The branch length \"1e400\" of an inner node (character 16 of the tree) is too large for a number"},
      {"((A:0.1,B:0.2)95:1E+309,C:0.3);", "\"1E+309\" of the inner node 95 (character 18 of the tree) is too large"},
      {"((A:0.1,B:0.2):0.1, 'C d' :  Infinity);", "\"Infinity\" of the tip C d (character 30 of the tree) is infinite"},
      {"((A[&&NHX:S=x]:nan,B:0.2),C:0.3);", "\"nan\" of the tip A (character 16 of the tree) is not a number"},
      {"((A:0.1,B:0.2):0.1,C:" + std::string(400, '9') + ");", "of the tip C (character 22 of the tree) is too large"},
      {"((A:x,B:0.2):0.1,C:0.3);",
       "The branch length \"x\" of the tip A (character 5 of the tree) is not a number: a branch length must "
       "be a finite number."},
      {"((A:0.1,B:):0.1,C:0.3);", "\"\" of the tip B (character 11 of the tree) is not a number"},
      {"((A:0.1,B:0.2):1.5x,C:0.3);", "\"1.5x\" of an inner node (character 16 of the tree) is not a number"},
      {"((A:0.1,B:0.2)95:0.1,C:+3x);", "\"+3x\" of the tip C (character 24 of the tree) is not a number"},
      {"((A:0.1,B:0.2):0.1,C:1e);", "\"1e\" of the tip C"},
      {"((A:0.1,B:0.2):0.1,C:0.3.1);", "\"0.3.1\" of the tip C"},
      {"((A:0.1,B:-):0.1,C:0.3);", "\"-\" of the tip B"},
      {"((A:0.1,B:.):0.1,C:0.3);", "\".\" of the tip B"},
      {"((A:0.1,B:0.2):0.1,C:0.3):;", "\"\" of an inner node (character 27 of the tree)"},
      {"((A:0.1\nB:0.2):0.1,C:0.3);", "\"0.1B:0.2\" of the tip A"}, // a comma left out
      {"((A:1e-400,B:0.2):0.1,C:1e308);", ""},
      {"((A:1e-3,B:-2.5E+1):.5,C:+3);", ""},
      {"((A: 1. ,B:2E-05[&rate=1]):0.1,'C:d':0.3)[&R];", ""},
      {"tree 1: ((A:0.1,B:0.2):0.1,C:0.3);", ""}, // text before the tree is no length
  };
  for (const auto &c : cases) {
    std::unique_ptr<MyNode> root;
    std::string err, tree;
    const bool ok = NHTreeRead::ReadNHTree(c.tree, root, false, err);
    std::uint8_t kind = 0;
    bool noLen = false, labels = false;
    std::string errText;
    const bool okText = NarySupport::GetNHTreeFromText(kind, c.tree, tree, noLen, errText, false, labels);
    if (!*c.why) {
      EXPECT_TRUE(ok) << c.tree << " " << err;
      EXPECT_TRUE(okText) << c.tree << " " << errText;
      continue;
    }
    EXPECT_FALSE(ok) << c.tree;
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(err.rfind("Error in input tree: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << c.tree << " -> " << err;
    EXPECT_FALSE(okText) << c.tree;
    EXPECT_NE(errText.find(c.why), std::string::npos) << c.tree << " -> " << errText;
  }
  std::unique_ptr<MyNode> r = Read("((A:1e-400,B:0.2):0.1,C:0.3);");
  EXPECT_EQ(r->Child(0)->Child(0)->BranchLen, 0.0);
  // The annotated dialect, and lengths behind its [value].
  std::string t = "((A:[1]0.1,B:[1]inf):[95]0.5,C:[1]0.1);";
  std::string err;
  EXPECT_FALSE(NHTreeRead::ReadNHTreeSupport(t, r, false, err));
  EXPECT_EQ(err, "The branch length \"inf\" of the tip B (character 17 of the tree) is infinite: a branch length "
                 "must be a finite number.");
  t = "((A:[1]0.1,B:[1]0.1):[NaN]0.5,C:[1]0.1);"; // a support value is no length
  EXPECT_TRUE(NHTreeRead::ReadNHTreeSupport(t, r, false, err)) << err;
  for (const char *bad : {"((A:[1]0.1,B:[1]0.1x):[95]0.5,C:[1]0.1);", "((A:[1]0.1,B:[1]0.1):[95],C:[1]0.1);"}) {
    t = bad;
    EXPECT_FALSE(NHTreeRead::ReadNHTreeSupport(t, r, false, err)) << bad;
    EXPECT_NE(err.find("is not a number"), std::string::npos) << err;
  }
}

// The NeXML and branch-list readers refuse such lengths too, naming the
// edge or branch, instead of reading them as 0.
TEST(OtherTreeReaders, BranchLengthsThatAreNoFiniteNumbersAreRefused) {
  auto Desc = [](const std::function<void()> &fn) {
    try {
      fn();
    } catch (const OrvakError &e) {
      return std::to_string(e.Number) + " " + e.Description;
    }
    return std::string("read");
  };
  cNEXMLOTUSet otus;
  MyNode *root = nullptr;
  std::string nh;
  for (const char *len : {"NaN", "-inf", "1e400", "x", "1.5x"}) {
    cNEXMLTree t;
    t.TreeNodes = {{"a", "", "", "true"}, {"b", "", "t1", ""}, {"c", "", "t2", ""}};
    t.TreeEdges = {{"a", "b", "e1", "0.5"}, {"a", "c", "e2", len}};
    const std::string d = Desc([&] { t.GetTree(root, nh, false, otus); });
    EXPECT_EQ(d.rfind("5 The length \"" + std::string(len) + "\" of the edge from a to c ", 0), 0u) << d;
  }
  cNEXMLTree ok;
  ok.TreeNodes = {{"a", "", "", "true"}, {"b", "", "t1", ""}, {"c", "", "t2", ""}};
  ok.TreeEdges = {{"a", "b", "e1", "0.5"}, {"a", "c", "e2", "1e-400"}};
  EXPECT_EQ(Desc([&] { ok.GetTree(root, nh, false, otus); }), "read");

  std::unique_ptr<MyNode> r;
  bool rooted = false;
  std::string warn;
  const std::vector<std::string> names = {"A", "B", "C"};
  nh.clear();
  EXPECT_EQ(Desc([&] {
              BranchTreeRead::ReadBranchTree("4..1 4..5 5..2 5..3", 3, r, rooted, nh, warn, true, true,
                                             "0.1 0.2 inf 0.3", names);
            }),
            "5 The length \"inf\" of the branch \"5..2\" is infinite.");
  nh.clear();
  EXPECT_EQ(Desc([&] {
              BranchTreeRead::ReadBranchTree("4..1 4..5 5..2 5..3", 3, r, rooted, nh, warn, true, true,
                                             "0.1 0.2 0.25 0.3", names);
            }),
            "read");
  EXPECT_EQ(nh, "(A:0.1,(B:0.25,C:0.3):0.2);");
}

TEST(NewickReader, AnnotatedDialect) {
  std::string t = "((A:[1]0.1,B:[1]0.1):[95]0.5,C:[1]0.1);";
  std::unique_ptr<MyNode> r;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTreeSupport(t, r, false, err));
  EXPECT_EQ(t, "(A:[1]0.1,B:[1]0.1):[95]0.5,C:[1]0.1");
  EXPECT_EQ(r->Child(0)->BootstrapVal, 95);
  EXPECT_DOUBLE_EQ(r->Child(0)->BranchLen, 0.5);
  EXPECT_EQ(r->Child(0)->Child(0)->BranchLen, 0);
  // Halves to the even neighbour.
  t = "((A,B):[94.5]1,(C,D):[95.5]1);";
  ASSERT_TRUE(NHTreeRead::ReadNHTreeDated(t, r, err));
  EXPECT_EQ(r->Child(0)->BootstrapVal, 94);
  EXPECT_EQ(r->Child(1)->BootstrapVal, 96);
  t = "((A,B),C)";
  EXPECT_FALSE(NHTreeRead::ReadNHTreeSupport(t, r, false, err));
  EXPECT_FALSE(err.empty());
}

TEST(NewickWriter, FormatsLabelsAndSums) {
  auto r = Read("((A:1,B:2)90:3,C:4);");
  std::string s;
  double len = 0;
  NHTreeRead::WriteNHTree(*r, s, len);
  EXPECT_EQ(s, "((A:1,B:2):3,C:4)");
  EXPECT_DOUBLE_EQ(len, 10);
  EXPECT_EQ(Topo(*r), "((A,B),C)");
  s.clear();
  NHTreeRead::WriteNHTreeLabel(*r, s, len, true);
  EXPECT_EQ(s, "((A:1,B:2):[90]3,C:4)");

  r = Read("((A:1.234567891,B:-0.1):2,C:2);");
  s.clear();
  len = 0;
  NHTreeRead::WriteNHTree(*r, s, len);
  EXPECT_EQ(s, "((A:1.234567891,B:-0.1):2,C:2)");
  EXPECT_NEAR(len, 5.334567891, 1e-12);

  // Mean and SD of node heights; one value gives value±0.
  r = Read("((A:1,B:1):1,C:2);");
  r->T = {4, 6};
  r->Child(0)->T = {1, 2, 3};
  s.clear();
  NHTreeRead::WriteNHTreeMeanSD(*r, s, len);
  EXPECT_EQ(s, "((A:1,B:1):[2.000\xC2\xB1"
               "1.000]1,C:2);");
  EXPECT_EQ(r->Caption, "5.000\xC2\xB1"
                        "1.414");
  r->Child(0)->T = {2.5};
  s.clear();
  NHTreeRead::WriteNHTreeMeanSD(*r, s, len);
  EXPECT_NE(s.find("[2.5\xC2\xB1"
                   "0]"),
            std::string::npos);
  // Heights that share a large offset keep their spread (R: mean and sd of
  // 1e8 + c(0.1, 0.2, 0.4) are 100000000.233 and 0.153); from sums of raw
  // squares the SD was lost.
  r->Child(0)->T = {1e8 + 0.1, 1e8 + 0.2, 1e8 + 0.4};
  s.clear();
  NHTreeRead::WriteNHTreeMeanSD(*r, s, len);
  EXPECT_NE(s.find("[100000000.233\xC2\xB1"
                   "0.153]"),
            std::string::npos)
      << s;

  double sum = 0;
  NHTreeRead::SumBranchLenBelow(*Read("((A:1,B:2):3,C:-4);"), sum);
  EXPECT_DOUBLE_EQ(sum, 2);

  std::string out;
  NHTreeRead::GetRootRearrangements("(A:1,B:2,C:3);", {}, 0, out);
  EXPECT_EQ(out, "(C:3,(A:1,B:2):0.00000000);\r\n"
                 "((A:1,C:3):0.00000000,B:2);\r\n"
                 "((B:2,C:3):0.00000000,A:1);\r\n");
}

// Lengths and node values keep their value at any scale: those read from
// a tree text come back with the digits they were read with, no more and
// no fewer (ape writes 10 significant digits, BEAST 16 or 17; at 1e-7
// substitutions per site per year a branch is 1e-8), and a computed tree
// gets the decimals that show its longest branch with six significant
// digits when 8 would show fewer.
TEST(NewickWriter, NumbersKeepTheirDigitsAtAnyScale) {
  const struct {
    const char *tree;
    double factor; // every length computed as read times this, when not 1
    const char *written;
  } cases[] = {
      {"((A:9.418803897e-07,B:1e-9):3.5e-8,C:0.1);", 1,
       "((A:0.0000009418803897,B:0.000000001):0.000000035,C:0.1)"},
      // 16 significant digits (as BEAST writes them), trailing zeros as written
      {"((A:0.1234567890123457,B:0.4060):0.00010000,C:1.50);", 1,
       "((A:0.1234567890123457,B:0.4060):0.00010000,C:1.50)"},
      {"((A:0.5,B:0.25):0.125,C:1);", 1e-7 / 3,
       "((A:0.0000000166667,B:0.0000000083333):0.0000000041667,C:0.0000000333333)"},
      {"((A:0.5,B:0.25):0.125,C:1);", 1.0 / 3, "((A:0.16666667,B:0.08333333):0.04166667,C:0.33333333)"},
  };
  for (const auto &c : cases) {
    auto r = Read(c.tree);
    if (c.factor != 1)
      TreeWalk::Preorder(*r, [&](MyNode &x) { x.BranchLen *= c.factor, x.LenDecimals = -1; });
    std::string s;
    double len = 0;
    NHTreeRead::WriteNHTree(*r, s, len);
    EXPECT_EQ(s, c.written) << c.tree;
  }
  // A length computed in a tree read with 12 decimals gets 12.
  auto r = Read("((A:0.005628017094,B:0.25):0.125,C:1);");
  r->Child(0)->Child(1)->BranchLen = 1.0 / 3;
  std::string s;
  double len = 0;
  NHTreeRead::WriteNHTree(*r, s, len);
  EXPECT_EQ(s, "((A:0.005628017094,B:0.333333333333):0.125,C:1)");
  // Node values (3 decimals): times of a few hundred years in millions.
  r = Read("((A:1,B:1):1,C:2);");
  r->Child(0)->Dist2Tip = 1.0 / 3 * 1e-3;
  s.clear();
  NHTreeRead::WriteNHTreeLabel(*r, s, len, false);
  EXPECT_EQ(s, "((A:1,B:1):[0.000333]1,C:2)");
  r->Child(0)->Dist2Tip = std::sqrt(0.0233); // 0.15264...
  s.clear();
  NHTreeRead::WriteNHTreeLabel(*r, s, len, false);
  EXPECT_EQ(s, "((A:1,B:1):[0.153]1,C:2)");
}

// Every length the writers put out reads back: those within a hair of the
// largest double, which 15 rounded digits would turn into an overflow the
// readers refuse, keep all their digits; a length that is no finite number
// stops the writer with a message naming the branch instead of "Inf" in the
// text.
TEST(NewickWriter, WritesOnlyLengthsTheReadersTake) {
  const double kMax = std::numeric_limits<double>::max();
  for (const double v : {kMax, -kMax, std::nextafter(kMax, 0.0), 1.797693134862315e308, 1.79769313486231e308, 1e308,
                         0.25}) {
    SCOPED_TRACE(v);
    auto r = Read("((A:1,B:2)90:3,C:4);");
    r->Child(0)->Child(0)->BranchLen = v; // a tip
    r->Child(1)->BranchLen = v;
    r->Child(0)->BranchLen = v; // a group
    std::string plain, labelled;
    double len = 0;
    NHTreeRead::WriteNHTree(*r, plain, len);
    NHTreeRead::WriteNHTreeLabel(*r, labelled, len, true);
    labelled += ";";
    auto back = Read(plain + ";");
    ASSERT_NE(back, nullptr) << plain;
    // 15 digits, as ever; all of them where 15 would overflow.
    const double tol = std::fabs(v) * 1e-14;
    EXPECT_NEAR(back->Child(0)->Child(0)->BranchLen, v, tol) << plain;
    EXPECT_NEAR(back->Child(0)->BranchLen, v, tol) << plain;
    const std::string general = "(A:" + NHTreeRead::LengthText(*r->Child(0)->Child(0), -1) + ",B:1);";
    back = Read(general);
    ASSERT_NE(back, nullptr) << general;
    EXPECT_NEAR(back->Child(0)->BranchLen, v, tol) << general;
    std::string err;
    ASSERT_TRUE(NHTreeRead::ReadNHTreeSupport(labelled, back, false, err)) << labelled << " " << err;
    EXPECT_NEAR(back->Child(1)->BranchLen, v, tol);
  }
  EXPECT_EQ(NHTreeRead::LengthText(*Read("(A:0.25,B:1);")->Child(0), -1), "0.25");

  const struct {
    double tip, group;
    const char *said;
  } bad[] = {
      {std::numeric_limits<double>::infinity(), 1, "the branch length of the tip A is infinite"},
      {1, std::nan(""), "the branch length above the group that holds the tip A is not a number (NaN)"},
      {-std::numeric_limits<double>::infinity(), 1, "the branch length of the tip A is infinite"},
  };
  for (const auto &c : bad) {
    auto r = Read("((A:1,B:2):3,C:4);");
    r->Child(0)->Child(0)->BranchLen = c.tip;
    r->Child(0)->BranchLen = c.group;
    for (int w = 0; w < 3; ++w) {
      std::string s;
      double len = 0;
      try {
        if (w == 0)
          NHTreeRead::WriteNHTree(*r, s, len);
        else if (w == 1)
          NHTreeRead::WriteNHTreeLabel(*r, s, len, true);
        else
          s = NHTreeRead::LengthText(c.tip == 1 ? *r->Child(0) : *r->Child(0)->Child(0), -1);
        ADD_FAILURE() << "written: " << s;
      } catch (const OrvakError &e) {
        EXPECT_EQ(e.Number, 6);
        EXPECT_EQ(e.Description, std::string("The tree cannot be written as text: ") + c.said +
                                     ", and a branch length must be a finite number.");
      }
    }
  }
}

TEST(TreeNode, SearchesNamesScalingAndStars) {
  auto r = Read("((A,B),C);");
  EXPECT_EQ(r->FindNodeParent("A"), r->Child(0));
  EXPECT_EQ(r->FindNodeParent("4"), nullptr);
  r->GetOTUNameBelowNode();
  EXPECT_EQ(r->OTUName, (std::vector<std::string>{"A", "B", "C"}));
  r->GetOTUNameBelowNode();
  EXPECT_EQ(r->OTUName.size(), 11u);
  r->RemoveOTUNameAtNode();
  auto fresh = Read("((A,B),C);");
  fresh->GetOTUNameBelowNode();
  fresh->RemoveOTUNameAtNode();
  EXPECT_TRUE(fresh->OTUName.empty());
  EXPECT_TRUE(fresh->Child(0)->Child(0)->OTUName.empty());
  std::int32_t pairs = 0;
  r->GetNumPair(pairs);
  EXPECT_EQ(pairs, 1);
  pairs = 0;
  Read("(A,B,(C,D));")->GetNumPair(pairs);
  EXPECT_EQ(pairs, 2);

  auto s = Read("((A:1,B:2):3,C:4);");
  s->TreeToStar();
  EXPECT_EQ(Write(*s), "((A:4,B:5):0.00000000,C:4)");
  auto u = Read("((A:1,B:1):1,C:2);");
  u->ScaleBranch(2);
  EXPECT_EQ(Write(*u), "((A:0.50000000,B:0.50000000):0.50000000,C:1.00000000)");
  EXPECT_DOUBLE_EQ(u->Child(0)->Dist2Tip, 0.5);
  EXPECT_DOUBLE_EQ(u->Dist2Tip, 1);
  EXPECT_EQ(TestSupport::ErrNum([&] { u->ScaleBranch(0); }), 11);
}

TEST(ReRooting, AtNodesTipsAndClades) {
  auto r = Read("((A:1,B:2):3,(C:4,D:5):6);");
  NHTreeRead::ReRootAtNode(r, r->Child(1));
  EXPECT_EQ(Write(*r), "(C:4,D:5,((A:1,B:2):3):6)");
  NHTreeRead::ReRootAtNode(r, r.get()); // at the root: nothing
  EXPECT_EQ(Topo(*r), "(C,D,((A,B)))");

  std::unique_ptr<MyNode> t;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree("((A,B),(C,D));", t, true, err, "C"));
  EXPECT_EQ(Topo(*t), "(C,D,((A,B)))");
  ASSERT_TRUE(NHTreeRead::ReadNHTree("((A,B),C);", t, true, err, "C"));
  EXPECT_EQ(Topo(*t), "((A,B),C)");
  EXPECT_EQ(TestSupport::ErrNum([&] { NHTreeRead::ReadNHTree("((A,B),C);", t, true, err, "Z"); }), 5);

  std::string a = "((A:[1]0.1,B:[1]0.1):[90]0.2,C:[1]0.1);";
  ASSERT_TRUE(NHTreeRead::ReadNHTreeSupport(a, t, true, err, "C"));
  EXPECT_EQ(Topo(*t), "(C,(A,B))");
  EXPECT_EQ(t->Child(1)->BootstrapVal, 90);

  ASSERT_TRUE(NHTreeRead::ReadNHTreeRootAtClade("((A,B),(C,(D,E)));", t, true, err, {"D", "E"}));
  EXPECT_EQ(Topo(*t), "(C,(D,E),((A,B)))");
  EXPECT_FALSE(NHTreeRead::ReadNHTreeRootAtClade("((A,B),C);", t, true, err, {"A", "B", "C", "X"}));
}

namespace {

// The tips below a node, sorted, each followed by a blank.
std::string TipKey(const MyNode &n) {
  std::set<std::string> tips;
  std::function<void(const MyNode &)> walk = [&](const MyNode &m) {
    if (m.Tip) tips.insert(m.Caption);
    for (const auto &c : m.Children) walk(*c);
  };
  walk(n);
  std::string key;
  for (const auto &t : tips) key += t + " ";
  return key;
}

// Every branch of a tree as the split it stands for (the tips on the side
// away from tip A, sorted and joined), with its length and support. Moving
// the root changes no split, so re-rooting must leave this map alone.
std::map<std::string, std::pair<double, double>> Splits(const MyNode &root) {
  std::map<const MyNode *, std::set<std::string>> below;
  std::set<std::string> all;
  std::function<void(const MyNode &)> walk = [&](const MyNode &n) {
    if (n.Tip) {
      below[&n] = {n.Caption};
      all.insert(n.Caption);
    }
    for (const auto &c : n.Children) {
      walk(*c);
      below[&n].insert(below[c.get()].begin(), below[c.get()].end());
    }
  };
  walk(root);
  std::map<std::string, std::pair<double, double>> out;
  for (const auto &[node, tips] : below) {
    if (node == &root) continue;
    std::set<std::string> side = tips;
    if (side.count("A")) {
      side.clear();
      for (const auto &t : all)
        if (!tips.count(t)) side.insert(t);
    }
    std::string key;
    for (const auto &t : side) key += t + " ";
    EXPECT_EQ(out.count(key), 0u) << key;
    out[key] = {node->BranchLen, node->BootstrapVal};
  }
  return out;
}

} // namespace

// Re-rooting at any internal node reverses the branches on the path from
// the old root, and each keeps its length and its support: the old root
// ends below the branch it was reached by, holding that branch's values.
TEST(ReRooting, EveryBranchKeepsItsLengthAndSupport) {
  const std::string text = "((A:1,B:2):3,(C:4,D:5):6,(E:7,(F:8,G:9):10):11);";
  // Supports per clade of the tree as written (distinct, so a value moved to
  // the wrong branch shows).
  const std::map<std::string, double> support = {{"A B ", 75}, {"C D ", 60}, {"E F G ", 85}, {"F G ", 95}};
  auto labelled = [&] {
    auto r = Read(text);
    TreeWalk::Preorder(*r, [&](MyNode &n) {
      if (!n.Tip && n.Parent) n.BootstrapVal = support.at(TipKey(n));
    });
    return r;
  };
  const auto want = Splits(*labelled());
  ASSERT_EQ(want.size(), 11u); // 7 tips, 4 internal branches
  // By hand for one: rooted at the (C,D) node, the old root hangs below it
  // on the branch of length 6 and support 60.
  {
    auto r = labelled();
    MyNode *cd = r->Child(1);
    NHTreeRead::ReRootAtNode(r, cd);
    ASSERT_EQ(r.get(), cd);
    const MyNode *old = r->Child(2);
    EXPECT_EQ(old->NumChildren(), 2u);
    EXPECT_EQ(old->BranchLen, 6);
    EXPECT_EQ(old->BootstrapVal, 60);
  }
  for (const std::string &clade : {"A B ", "C D ", "E F G ", "F G "}) {
    auto r = labelled();
    MyNode *x = nullptr;
    TreeWalk::Preorder(*r, [&](MyNode &n) {
      if (!n.Tip && TipKey(n) == clade) x = &n;
    });
    ASSERT_NE(x, nullptr) << clade;
    NHTreeRead::ReRootAtNode(r, x);
    EXPECT_EQ(Splits(*r), want) << "rooted at " << clade;
  }
}

TEST(NewOTUOnEachBranch, OneTreePerBranchInWalkOrder) {
  auto r = Read("(a,b,(c,d));");
  std::vector<std::string> trees;
  NHTreeRead::AddOTUToEachBranch(*r, "N", trees);
  EXPECT_EQ(trees, (std::vector<std::string>{"(a,b,(N,(c,d)));", "(a,b,(c,(N,d)));", "(a,b,(d,(N,c)));",
                                             "(a,(d,c),(N,b));", "((d,c),b,(N,a));"}));
  NHTreeRead::AddOTUToEachBranch(*Read("((a,b),(c,d));"), "N", trees);
  EXPECT_EQ(trees.size(), 6u);
  NHTreeRead::AddOTUToEachBranch(*Read("(a,b,(c,(d,(e,(f,(g,h))))));"), "N", trees);
  EXPECT_EQ(trees.size(), 13u);
}

TEST(NewickReadWrite, RealTreesRoundTrip) {
  // The PHYLIP and PAML example trees shipped by Debian, and ape's
  // bird.orders and bird.families written by write.tree (make_fixtures.R).
  const char *files[] = {"phylip_example.tree", "paml_brown.trees", "paml_stewart.trees", "ape_bird_orders.nwk",
                         "ape_bird_families.nwk"};
  for (const char *f : files) {
    std::string text = Fixture(f);
    // Each tree of the file, from its first "(" to its ";".
    for (std::size_t a = text.find('('); a != std::string::npos; a = text.find('(', text.find(';', a))) {
      std::string tree = text.substr(a, text.find(';', a) - a + 1);
      auto r1 = Read(tree);
      std::string w1 = Write(*r1) + ";";
      auto r2 = Read(w1);
      EXPECT_EQ(Write(*r2) + ";", w1) << f;
      EXPECT_EQ(Topo(*r2), Topo(*r1)) << f;
      std::int32_t nodes = 0, n = 0;
      bool rooted = false;
      ASSERT_TRUE(NHTreeRead::GetTreeInfo(tree, nodes, n, rooted));
      EXPECT_EQ(TreeWalk::CountNodes(*r1), nodes) << f;
      if (text.find(';', a) == std::string::npos || text.find('(', text.find(';', a)) == std::string::npos)
        break;
    }
  }
  // ape writes bird.orders with these first tips and lengths.
  auto birds = Read(Fixture("ape_bird_orders.nwk"));
  std::string w = Write(*birds);
  EXPECT_EQ(w.substr(0, 48), "(((Struthioniformes:21.8,Tinamiformes:21.8):4.1,");
}

TEST(NewickReadWrite, DeepCaterpillarNeedsNoCallStack) {
  // (t0,(t1,(t2,...(tN-1,tN)...))) 100,000 levels deep, as a tree builder
  // could make it: the node's walks and the writers use no call stack.
  const int depth = 100000;
  auto r = std::make_unique<MyNode>();
  MyNode *at = r.get();
  for (int i = 0; i < depth; ++i) {
    MyNode *tip = at->NewChild();
    tip->Tip = true;
    tip->Caption = "t" + std::to_string(i);
    tip->BranchLen = 1;
    if (i + 1 < depth) {
      at = at->NewChild();
      at->BranchLen = 0.0001;
    }
  }
  MyNode *last = at->NewChild();
  last->Tip = true;
  last->Caption = "t" + std::to_string(depth);
  last->BranchLen = 1;
  // Computed lengths: 8 decimals.
  std::string s;
  for (int i = 0; i < depth; ++i)
    s += "(t" + std::to_string(i) + ":1.00000000,";
  s += "t" + std::to_string(depth) + ":1.00000000";
  for (int i = 1; i < depth; ++i)
    s += "):0.00010000";
  s += ")";
  const std::string w = Write(*r);
  EXPECT_TRUE(w == s) << w.substr(0, 200); // (too long to show whole)
  double len = 0;
  NHTreeRead::SumBranchLenBelow(*r, len);
  EXPECT_NEAR(len, depth + 1 + (depth - 1) * 0.0001, 1e-3);
  std::int32_t pairs = 0;
  r->GetNumPair(pairs);
  EXPECT_EQ(pairs, 1);
  EXPECT_NE(r->FindNode("t" + std::to_string(depth)), nullptr);
  auto deepest = r->FindNodeParent("t" + std::to_string(depth));
  NHTreeRead::ReRootAtNode(r, deepest);
  EXPECT_EQ(r.get(), deepest);
  EXPECT_EQ(TreeWalk::CountNodes(*r), 2 * depth + 1);
  // Read back, such a text is refused in words: walks elsewhere in the
  // program recurse. A tree as deep as the readers take reads and comes
  // back as written.
  std::unique_ptr<MyNode> back;
  std::string err;
  EXPECT_FALSE(NHTreeRead::ReadNHTree(w + ";", back, false, err));
  EXPECT_NE(err.find("nested more than " + std::to_string(NHTreeRead::kMaxTreeDepth) + " levels deep"),
            std::string::npos)
      << err.substr(0, 300);
  std::string t;
  for (int i = 0; i < NHTreeRead::kMaxTreeDepth; ++i)
    t += "(t" + std::to_string(i) + ":1,";
  t += "t:1";
  for (int i = 1; i < NHTreeRead::kMaxTreeDepth; ++i)
    t += "):0.0001";
  t += ")";
  auto r2 = Read(t + ";");
  ASSERT_NE(r2, nullptr);
  EXPECT_TRUE(Write(*r2) == t);
}
