// Operations on tree text: counts and names, NEXUS translation, removal of
// tips, lengths and labels, tree files and pasted text, tree counts and
// listings.
#include "trees/ListTree.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "trees/Topology.h"
#include "trees/UserTreeTips.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <set>

TEST(TreeTextQueries, InfoNamesAndNexus) {
  std::int32_t nodes = 0, n = 0;
  bool rooted = false;
  EXPECT_TRUE(NHTreeRead::GetTreeInfo("((A,B),(C,D));", nodes, n, rooted));
  EXPECT_EQ(n, 4);
  EXPECT_EQ(nodes, 7);
  EXPECT_TRUE(rooted);
  EXPECT_TRUE(NHTreeRead::GetTreeInfo("(A,B,(C,D));", nodes, n, rooted));
  EXPECT_EQ(nodes, 6);
  EXPECT_FALSE(rooted);
  EXPECT_FALSE(NHTreeRead::GetTreeInfo("((A,B),C", nodes, n, rooted));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(nodes, 4);
  EXPECT_TRUE(NHTreeRead::IsRootedTree("((A,B),(C,D));"));
  EXPECT_FALSE(NHTreeRead::IsRootedTree("(A,B,(C,D));"));

  std::vector<std::string> names;
  NHTreeRead::ExtractOTUNames("((A:0.1,B:0.2)90:0.3,(C,D));", names, n);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
  NHTreeRead::ExtractOTUNames("(Homo sapiens,Pan);", names, n);
  EXPECT_EQ(names, (std::vector<std::string>{"Homosapiens", "Pan"}));
  bool more = false;
  rooted = false;
  NHTreeRead::GetTreeOTUNames("(Homo sapiens,Pan);", names, n, rooted, more);
  EXPECT_EQ(names, (std::vector<std::string>{"Homo", "sapiens", "Pan"}));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(more);
  EXPECT_TRUE(rooted);
  rooted = more = false;
  NHTreeRead::GetTreeOTUNames("(A,B,(C,D));", names, n, rooted, more);
  EXPECT_EQ(n, 4);
  EXPECT_FALSE(rooted);

  // Names are whole labels: A is not touched inside Ab. Codes count from 1,
  // code k naming the k-th taxon of the list, as readers that take a number
  // for a place in the list expect.
  std::string t = "((Ab:1,A:2),B:3);";
  EXPECT_EQ(NHTreeRead::NewickToNexus(t), "#NEXUS\r\nbegin trees;\r\n  translate\r\n1 Ab,\r\n2 A,\r\n3 B;\r\n"
                                          "tree No_001 = ((1:1,2:2),3:3);\r\nend;\r\n");
  EXPECT_EQ(t, "((1:1,2:2),3:3);");
}

// Rooted means a root of two children, whatever the other nodes hold: a
// polytomy below a root of two does not make the tree unrooted, nor does a
// one-child node make an unrooted tree rooted (the count of "," and ")"
// told both wrong). A root with one child is a branch above the root: its
// child decides.
TEST(TreeTextQueries, RootedMeansTwoChildrenAtTheRoot) {
  const std::pair<const char *, bool> cases[] = {
      {"((A,B),(C,D));", true},
      {"(A,B,(C,D));", false},
      {"((A,B,C,D),((E,F),(G,H)));", true},        // polytomy below the root
      {"((A,B,C),D,E);", false},                   // polytomy and a root of three
      {"(A,(B),C);", false},                       // a one-child node: the count was even
      {"((A,B),((C),D));", true},                  // ... and here odd
      {"(((A,B),(C,D)));", true},                  // a root with one child
      {"((((A,B),(C,D)):0.1)lbl:0.2);", true},     // two branches above the root
      {"(((A,B),C,D));", false},                   // one child, of three
      {"('a,b',C);", true},                       // the comma of a name
      {"([x,y]A,B);", true},                       // and of comments
      {"( [&R] ((A,B),(C,D)));", true},            // a comment before the root's only child
      {"(A);", false},
  };
  for (const auto &[tree, bRooted] : cases) {
    EXPECT_EQ(NHTreeRead::IsRootedTree(tree), bRooted) << tree;
    std::int32_t nodes = 0, n = 0;
    bool rooted = !bRooted;
    EXPECT_TRUE(NHTreeRead::GetTreeInfo(tree, nodes, n, rooted)) << tree;
    EXPECT_EQ(rooted, bRooted) << tree;
  }
}

// Quoted names are whole names with every character inside the quotes,
// blanks at their ends too: ' A ' and ' A' are two names (the blanks at
// the end were cut, and a tree of both "named a tip twice").
TEST(TreeTextQueries, QuotedNamesKeepTheirEndBlanks) {
  std::vector<std::string> names;
  std::int32_t n = 0;
  bool rooted = false, more = false;
  const std::string tree = "((' A ':0.1, ' A' :0.2):0.05,('C  ':0.3,'D\te'  ),'x''y ');";
  const std::vector<std::string> want = {" A ", " A", "C  ", "D\te", "x'y "};
  NHTreeRead::GetTreeOTUNames(tree, names, n, rooted, more);
  EXPECT_EQ(names, want);
  EXPECT_FALSE(more); // five names, one each
  NHTreeRead::ExtractOTUNames(tree, names, n);
  EXPECT_EQ(names, want);
  // Written as NEXUS, every name comes back by its code.
  std::string t = tree;
  const std::string nexus = NHTreeRead::NewickToNexus(t);
  EXPECT_EQ(t, "((1:0.1, 2 :0.2):0.05,(3:0.3,4  ),5);") << nexus;
  std::vector<std::string> trees;
  std::string err;
  ASSERT_TRUE(NarySupport::TreesOfText(nexus, trees, err)) << err;
  std::unique_ptr<MyNode> root;
  ASSERT_TRUE(NHTreeRead::ReadNHTree(trees[0], root, false, err)) << err;
  std::vector<std::string> tips;
  TreeWalk::Preorder(*root, [&](MyNode &v) {
    if (v.Children.empty())
      tips.push_back(v.Caption);
  });
  EXPECT_EQ(tips, want);
}

TEST(TreeTextQueries, RemoveOTUsKeepsOtherNamesWhole) {
  struct Case {
    const char *tree;
    std::vector<std::string> names;
    const char *want;
  } cases[] = {
      {"((A:1,B:2):3,(C:4,D:5):6);", {"A"}, "((B:2):3,(C:4,D:5):6);"},
      {"((A:1,B:2):3,(C:4,D:5):6);", {"A", "B"}, "((C:4,D:5):6);"},
      {"((A1:1,A:2):3,(C:4,D:5):6);", {"A"}, "((A1:1):3,(C:4,D:5):6);"},
  };
  for (const auto &c : cases) {
    std::string t = c.tree;
    NHTreeRead::RemoveOTUsFromNHTree(t, c.names, static_cast<std::int32_t>(c.names.size()));
    EXPECT_EQ(t, c.want) << c.tree;
  }
  std::string t = "(A:1,B:2);";
  EXPECT_EQ(TestSupport::ErrNum([&] { NHTreeRead::RemoveOTUsFromNHTree(t, {"Z"}, 1); }), 9);
}

TEST(TreeStrings, SizesLengthsAndLabels) {
  EXPECT_EQ(Phylogeny::GetTreeBufLen(4, 10, 8), 108);
  EXPECT_EQ(Phylogeny::GetNHTreeStrLen({"A", "B", "C"}, 3, 10, false), 41);
  EXPECT_EQ(Phylogeny::GetNHTreeStrLen({"AAAAA", "BBBBB", "CCCCC", "DDDDD"}, 4, 12, false), 93);
  EXPECT_EQ(Phylogeny::GetNHTreeStrLen({"AAAAA", "BBBBB", "CCCCC", "DDDDD"}, 4, 12, true), 108);
  struct Case {
    void (*fn)(std::string &);
    const char *in, *want;
  } cases[] = {
      {Phylogeny::StripBranchLen, "((A:0.1,B:0.2):0.05,C:0.3);", "((A,B),C);"},
      {Phylogeny::StripBranchLen, "((A,B),C);", "((A,B),C);"},
      {Phylogeny::StripBranchLen, "((A:1,B:2):3,C:4):0.5;", "((A,B),C);"},
      {Phylogeny::ConvertLenToSupport, "((A:100,B:100):60,C:100);", "((A:[100]0.1,B:[100]0.1):[60]0.1,C:[100]0.1);"},
      {Phylogeny::ConvertLenToSupport, "((A,B):95,C);", "((A,B):[95]0.1,C);"},
      {Phylogeny::RemoveNodeLabels, "((A:1,B:1)95:0.5,C:1)80:0.1;", "((A:1,B:1):0.5,C:1):0.1;"},
      {Phylogeny::RemoveNodeLabels, "(A,B)root;", "(A,B);"},
      {Phylogeny::RemoveNodeLabels, "(A:1,B:2);", "(A:1,B:2);"},
      // A group without a length keeps its sister.
      {Phylogeny::RemoveNodeLabels, "((A:1,B:1)95,C:1);", "((A:1,B:1),C:1);"},
  };
  for (const auto &c : cases) {
    std::string t = c.in;
    c.fn(t);
    EXPECT_EQ(t, c.want) << c.in;
  }
  // Consensus supports become node labels with no lengths, from the
  // consensus program's branch values or from the tree window's form.
  const struct {
    const char *in, *want;
  } labels[] = {
      {"((A:100.0,B:100.0):60.0,C:100.0,(D:100.0,E:100.0):66.6667);", "((A,B)60,C,(D,E)66.7);"},
      {"((A:[100.0]0.1,B:[100.0]0.1):[60.0]0.1,C:[100.0]0.1);", "((A,B)60,C);"},
      {"(('x:y',B:[100]0.1):[99.96]0.1,C:[100]0.1):[100]0.1;", "(('x:y',B)100,C);"}, // quoted names, root value
      {"((A,B),C);", "((A,B),C);"},
  };
  for (const auto &c : labels)
    EXPECT_EQ(Phylogeny::SupportsAsNodeLabels(c.in), c.want) << c.in;
  EXPECT_EQ(Phylogeny::SetUniformBranchLen("((A,B),C);", "0.1"), "((A:0.1,B:0.1):0.1,C:0.1);");
  EXPECT_EQ(Phylogeny::SetUniformBranchLen("(A,B,C);", "1"), "(A:1,B:1,C:1);");
  EXPECT_NEAR(Phylogeny::GetNHTreeLen("((A:0.1,B:0.2):0.05,C:-0.01);"), 0.34, 1e-12);
  std::int32_t k = 0;
  std::vector<double> lens;
  Phylogeny::GetNHTreeLens("(A:1,B:2);(A:3,B:4);", k, lens);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(lens, (std::vector<double>{3, 7}));
  std::string text = "((A,B),C);\r\n((A,C),B);", nexus;
  Phylogeny::WriteNexusTrees(text, k, nexus);
  EXPECT_EQ(nexus, "#NEXUS\r\nBEGIN TREES;\r\n  UTREE T1 = ((A,B),C);\r\n  UTREE T2 = ((A,C),B);\r\nENDBLOCK;\r\n");
}

TEST(TreeStrings, SortSeqByDistPutsTheMostDivergentPairFirst) {
  std::vector<std::string> seq = {"AAAAAAAAAA", "AAAAAAAAAC", "AAAAAAAACC", "CCCCCAAAAA"};
  std::vector<std::string> name = {"s0", "s1", "s2", "s3"};
  Phylogeny::SortSeqByDist(seq, name, 4, 10);
  EXPECT_EQ(name[0], "s3");
  EXPECT_EQ(name[1], "s2");
  std::vector<std::string> same = {"AAAA", "AAAA", "AAAA"}, nm = {"a", "b", "c"};
  Phylogeny::SortSeqByDist(same, nm, 3, 4);
  EXPECT_EQ(nm, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(PastedTreeText, FirstTreeKindAndFlags) {
  std::uint8_t kind = 9;
  std::string tree, err;
  bool noLen = false, label = false;
  ASSERT_TRUE(NarySupport::GetNHTreeFromText(kind, "[&R] ((A,B),C);\n((A,C),B);", tree, noLen, err, false, label));
  EXPECT_EQ(tree, "((A,B),C);");
  EXPECT_EQ(kind, 0);
  EXPECT_TRUE(noLen);
  EXPECT_FALSE(label);
  ASSERT_TRUE(NarySupport::GetNHTreeFromText(kind, "((A:1,B:1):1,C:1);", tree, noLen, err, false, label));
  EXPECT_FALSE(noLen);
  EXPECT_TRUE(label);
  ASSERT_TRUE(NarySupport::GetNHTreeFromText(kind, "((A:[1]0.1,B:[1]0.1):[95]0.1,C:[1]0.1);", tree, noLen, err, false,
                                             label));
  EXPECT_EQ(kind, 2);
  EXPECT_TRUE(noLen);
  ASSERT_TRUE(NarySupport::GetNHTreeFromText(kind, "((A:1,B:1)90:0.5,C:1);", tree, noLen, err, true, label));
  EXPECT_EQ(tree, "((A:1,B:1):0.5,C:1);");
  // Text that holds no tree: messages, no fault.
  EXPECT_FALSE(NarySupport::GetNHTreeFromText(kind, "((A,B),C)", tree, noLen, err, false, label));
  EXPECT_EQ(err, NarySupport::kNoSemicolon);
  EXPECT_FALSE(NarySupport::GetNHTreeFromText(kind, "A;B;", tree, noLen, err, false, label));
  EXPECT_NE(err.find("\"(\""), std::string::npos);
  // A length no tree can have is refused before a window takes the tree;
  // its place is counted in the text as given.
  tree = "kept";
  EXPECT_FALSE(NarySupport::GetNHTreeFromText(kind, "[&R]\n((A:0.1,B:NaN),C:1);", tree, noLen, err, false, label));
  EXPECT_EQ(err, "The branch length \"NaN\" of the tip B (character 16 of the tree) is not a number (NaN): a branch "
                 "length must be a finite number.");
  EXPECT_EQ(tree, "kept");
  EXPECT_FALSE(NarySupport::GetNHTreeFromText(kind, "((A:1,B:1):-1e999,C:1);", tree, noLen, err, false, label));
  EXPECT_NE(err.find("too large for a number"), std::string::npos);

  std::string trees;
  ASSERT_TRUE(NarySupport::GetNHTreeMultFromText("(A,B,C);\r\n(A,C,B);", trees, noLen, err, false, label));
  EXPECT_EQ(trees, "(A,B,C);\n(A,C,B);\n");
}

TEST(PastedTreeText, NexusTreesAreTranslated) {
  const std::string head = "#NEXUS\nbegin trees;\ntranslate\n";
  struct Case {
    std::string text, want;
  } cases[] = {
      {head + "1 Homo,\n2 Pan,\n3 Gorilla;\ntree one = [&U] ((1:0.1,2:0.2):0.05,3:0.3);\nend;\n",
       "((Homo:0.1,Pan:0.2):0.05,Gorilla:0.3);"},
      {head + "1 Homo,\n2 Pan,\n3 Gorilla;\ntree one = ((1,2),3);\nend;\n", "((Homo,Pan),Gorilla);"},
      {head + "0 Homo,\n1 Pan,\n2 Gorilla;\ntree one = ((0,1),2);\nend;\n", "((Homo,Pan),Gorilla);"},
      {"#NEXUS\r\nbegin trees;\r\ntree a = ((x,y),z);\r\ntree b = ((x,z),y);\r\nend;\r\n", "((x,y),z);"},
      // Code 1 is not found inside code 12.
      {head + "1 A,\n2 B,\n3 C,\n12 L;\ntree t = ((12,1),(2,3));\nend;\n", "((L,A),(B,C));"},
  };
  for (const auto &c : cases) {
    std::string t = c.text, err;
    ASSERT_TRUE(NarySupport::NexusTreeToNewick(t, err)) << c.text << err;
    EXPECT_EQ(t, c.want);
  }
  std::string bad = "#NEXUS\nbegin trees;\nend;\n", err;
  EXPECT_FALSE(NarySupport::NexusTreeToNewick(bad, err));
  EXPECT_NE(err.find("TREE"), std::string::npos);
}

TEST(TreeFiles, TreeNoFrillCleansEveryTree) {
  TestSupport::ScratchDir dir;
  std::vector<std::string> trees;
  std::int32_t k = 0;
  bool rooted = false, setLen = true;
  std::string err;
  ASSERT_TRUE(Phylogeny::TreeNoFrill(dir.Write("a.tre", "((A,B),C);\n"), false, trees, k, rooted, err, setLen));
  EXPECT_EQ(trees, (std::vector<std::string>{"((A:1,B:1):1,C:1);"}));
  EXPECT_TRUE(rooted);
  setLen = false;
  ASSERT_TRUE(Phylogeny::TreeNoFrill(dir.Write("b.tre", "((A:1,B:1)90:1,C:2);\r\n((A:1,C:1)70:1,B:2);\r\n"), false,
                                     trees, k, rooted, err, setLen));
  EXPECT_EQ(trees, (std::vector<std::string>{"((A:1,B:1):1,C:2);", "((A:1,C:1):1,B:2);"}));
  ASSERT_TRUE(Phylogeny::TreeNoFrill(dir.Write("c.tre", "((A:1,B:1):1,C:2);"), true, trees, k, rooted, err, setLen));
  EXPECT_EQ(trees, (std::vector<std::string>{"((A,B),C);"}));
  EXPECT_FALSE(Phylogeny::TreeNoFrill(dir.Write("d.tre", "no tree"), false, trees, k, rooted, err, setLen));
  EXPECT_NE(err.find("does not contain a valid tree"), std::string::npos);
  EXPECT_FALSE(Phylogeny::TreeNoFrill(dir / "missing.tre", false, trees, k, rooted, err, setLen));
  EXPECT_EQ(Phylogeny::ReadTreeFile(dir.Write("e.tre", "((A:1,B:1)95:0.5,\nC:1);")), "((A:1,B:1):0.5,C:1);");
}

TEST(TreeCounts, ClosedForms) {
  struct Case {
    int n;
    double rooted, unrooted;
  } cases[] = {{1, 1, 1}, {2, 1, 1}, {3, 3, 1}, {4, 15, 3}, {5, 105, 15}, {9, 2027025, 135135}, {10, 34459425, 2027025}};
  for (const auto &c : cases) {
    EXPECT_EQ(Topology::GetNumRootedTree(c.n), c.rooted) << c.n;
    EXPECT_EQ(Topology::GetNumUnrootedTree(c.n), c.unrooted) << c.n;
  }
  EXPECT_EQ(Topology::GetNumNode(5, true), 9);
  EXPECT_EQ(Topology::GetNumNode(5, false), 8);
  EXPECT_EQ(Topology::GetNumBranch(5, true), 8);
  EXPECT_EQ(Topology::GetNumBranch(5, false), 7);
}

TEST(TreeListing, EveryTreeOnceInOdometerOrder) {
  std::string s;
  ListTree::ListTrees(4, 0, 3, s, nullptr);
  ListTree::TreeCodeToNewick(s);
  EXPECT_EQ(s, "((S0,S3),S1,S2);\n(S0,(S1,S3),S2);\n(S0,S1,(S2,S3));\n");
  ListTree::ListTrees(3, 1, 3, s, nullptr);
  ListTree::TreeCodeToNewick(s);
  EXPECT_EQ(s, "(S0,(S1,S2));\n(S1,(S0,S2));\n(S2,(S0,S1));\n");
  // Every listing holds the closed-form number of distinct trees.
  for (int n = 4; n <= 7; ++n)
    for (int rooted = 0; rooted <= 1; ++rooted) {
      const double want = rooted ? Topology::GetNumRootedTree(n) : Topology::GetNumUnrootedTree(n);
      ListTree::ListTrees(n, rooted, want, s, nullptr);
      ListTree::TreeCodeToNewick(s);
      std::set<std::string> distinct;
      std::size_t lines = 0;
      for (std::size_t p = 0, e; (e = s.find('\n', p)) != std::string::npos; p = e + 1, ++lines) {
        std::unique_ptr<MyNode> r;
        std::string err;
        ASSERT_TRUE(NHTreeRead::ReadNHTree(s.substr(p, e - p), r, false, err));
        EXPECT_EQ(r->Children.size(), rooted ? 2u : 3u);
        distinct.insert(s.substr(p, e - p));
      }
      EXPECT_EQ(static_cast<double>(lines), want);
      EXPECT_EQ(static_cast<double>(distinct.size()), want);
    }
  Ui::ScopedScriptedUi ui;
  s = "kept";
  ListTree::ListTrees(2, 1, 1, s, nullptr);
  EXPECT_EQ(s, "kept");
  EXPECT_EQ(ui->messages.back().sPrompt, "ListTrees: There can only be one rooted tree with only 2 OTUs.");
  EXPECT_EQ(ui->messages.back().sTitle, "Error!");
}

// A user tree for a program that matches tips to sequences by name names
// each sequence once, in any form of its name; the faults are told with
// the names as the user knows them.
TEST(UserTreeNames, EachSequenceOnceInAnyFormOfItsName) {
  const std::vector<std::string> names = {"Homo_sapie", "Pan", "Gorilla"};
  const std::vector<std::string> shown = {"Homo sapiens", "Pan", "Gorilla"};
  const std::vector<std::string> blank = {"Homo sapiens", "Pan", "Gorilla"};
  struct Case {
    const char *tree;
    const std::vector<std::string> &names;
    const char *why;
  } cases[] = {
      {"((Homo_sapie:0.1,Pan:0.2),Gorilla:0.3);", names, ""},
      {"(('Homo sapiens',Pan),Gorilla);", blank, ""},
      {"((Homo_sapiens,Pan),Gorilla);", blank, ""},
      {"((Homo sapiens,Pan),Gorilla);", blank, ""}, // the reader drops the blank
      {"((Homo_sapie,Homo_sapie),Gorilla);", names, "The tree names the sequence Homo sapiens more than once."},
      {"(('Homo sapiens',Homosapiens),Gorilla);", blank, "The tree names the sequence Homo sapiens more than once."},
      {"((Homo_sapie,Pan),Gorila);", names, "The tree's tip Gorila is not one of the sequences."},
      {"(Homo_sapie,Pan);", names, "The tree lacks the sequence Gorilla."},
      {"((Homo_sapie,Pan:x),Gorilla);", names, "Error in input tree: The branch length \"x\" of the tip Pan"},
  };
  for (const Case &c : cases) {
    const std::string why = UserTreeTips::NameProblem(c.tree, c.names, shown);
    if (!*c.why)
      EXPECT_EQ(why, "") << c.tree;
    else
      EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.tree << " -> " << why;
  }
}

// A length that is no number is told with the tree of the file it stands
// in (by number; a NEXUS tree by its name too) and its place counted from
// that tree's first character: the trees of a file (Robinson-Foulds), a
// NEXUS file's tree. It was counted from the start of the file and called
// "the tree".
TEST(TreeFileRefusals, ALengthThatIsNoNumberNamesItsTree) {
  const struct {
    std::string text, why;
  } cases[] = {
      {"((A:1,B:2):1,C:x);", "\"x\" of the tip C (character 16 of the tree)"},
      {"\n\n  [&R] ((A:1,B:2):1,C:x);\n", "\"x\" of the tip C (character 21 of the tree)"},
      {"((A:1,B:2):1,C:1);\n((A:1,B:2):1,C:1);\n((A:1,B:2)[a;b]:1x,C:1);\n",
       "\"1x\" of an inner node (character 17 of tree 3)"},
      {"#NEXUS\nbegin trees;\n tree one = ((A:1,B:2):1,C:1);\n tree 'two b' = [&U] ((A:1,B:2):NaN,C:1);\nend;\n",
       "\"NaN\" of an inner node (character 17 of tree 2 (two b))"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_FALSE(NHTreeRead::CheckTreesBranchLengths(c.text, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    // The several trees a command reads from a file.
    std::string err, sTrees;
    bool bNoLen = false, bLabel = false;
    if (c.text.rfind("#NEXUS", 0) != 0) {
      EXPECT_FALSE(NarySupport::GetNHTreeMultFromText(c.text, sTrees, bNoLen, err, false, bLabel));
      EXPECT_NE(err.find(c.why), std::string::npos) << err;
    }
  }
  // A NEXUS file's first tree, read alone, is named by its name.
  std::uint8_t kind = 0;
  std::string tree, err;
  bool bNoLen = false, bLabel = false;
  const std::string nexus = "#NEXUS\nbegin trees;\n\ttree con_50 = [&U] ((A:1,B:2):1,C:0.5x);\nend;\n";
  EXPECT_FALSE(NarySupport::GetNHTreeFromText(kind, nexus, tree, bNoLen, err, false, bLabel));
  EXPECT_NE(err.find("\"0.5x\" of the tip C (character 21 of the tree con_50)"), std::string::npos) << err;
}
