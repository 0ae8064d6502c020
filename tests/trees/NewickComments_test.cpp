// Comments in tree text wherever they stand: after a length as Bayesian
// programs write them (A:0.1[&rate=1]), before a length ((C,D)[note]:0.5),
// after a name, before the tree, holding commas, colons, parentheses,
// semicolons or quotes. Every reader of tree text reads the lengths, names
// and labels as R ape and Biopython read them (tests/data/trees/comments,
// made by the scripts there), and only the support values of the annotated
// dialect (":[95]0.5") make a tree a consensus tree.
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"
#include "trees/TreeTools.h"
#include "trees/mEvolverTree.h"
#include "trees/mPatristic.h"
#include "util/ErrHandler.h"

#include "BrokenTreeTexts.h"
#include "NewickTestSupport.h"
#include "PlainWords.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

namespace {

const std::string kDir = std::string(ORVAK_TEST_DATA) + "/trees/comments/";

std::vector<std::string> Cases() {
  std::istringstream in(TestSupport::ReadAll(kDir + "cases.nwk"));
  std::vector<std::string> v;
  for (std::string line; std::getline(in, line);)
    if (!line.empty())
      v.push_back(line);
  return v;
}

// The branch lines without the labels of internal nodes (the tree files of
// the outside builders drop them).
std::vector<std::string> WithoutLabels(std::vector<std::string> v) {
  for (std::string &s : v)
    s.erase(s.rfind('|') + 1);
  return v;
}

// The tip names the branch lines hold, sorted.
std::vector<std::string> TipsOf(const std::vector<std::string> &branches) {
  std::vector<std::string> tips;
  for (const std::string &s : branches) {
    const std::string t = s.substr(0, s.find('|'));
    if (t.find(',') == std::string::npos)
      tips.push_back(t);
  }
  std::sort(tips.begin(), tips.end());
  return tips;
}

} // namespace

TEST(NewickComments, EveryReaderReadsTheTreesAsApeAndBiopython) {
  const std::vector<std::string> cases = Cases();
  const auto ape = NewickTest::OracleBranches(TestSupport::ReadAll(kDir + "ape.txt"));
  const auto bio = NewickTest::OracleBranches(TestSupport::ReadAll(kDir + "biopython.txt"));
  TestSupport::ScratchDir dir;
  ASSERT_GE(cases.size(), 15u);
  for (std::size_t k = 1; k <= cases.size(); ++k) {
    const std::string &text = cases[k - 1];
    SCOPED_TRACE("case " + std::to_string(k) + ": " + text);
    const bool bApe = ape.count(static_cast<int>(k)) > 0, bBio = bio.count(static_cast<int>(k)) > 0;
    ASSERT_TRUE(bApe || bBio);
    const std::vector<std::string> want = bApe ? ape.at(static_cast<int>(k)) : bio.at(static_cast<int>(k));
    if (bApe && bBio)
      EXPECT_EQ(ape.at(static_cast<int>(k)), bio.at(static_cast<int>(k))); // the oracles agree

    // The Newick reader.
    EXPECT_EQ(NewickTest::Branches(text), want) << "ReadNHTree";
    // The cleaning every window and command takes a file or the clipboard
    // through: an ordinary tree with its lengths.
    std::uint8_t kind = 9;
    std::string sTree, err;
    bool bNoLen = true, bLabel = false;
    ASSERT_TRUE(NarySupport::GetNHTreeFromText(kind, text, sTree, bNoLen, err, false, bLabel)) << err;
    EXPECT_EQ(kind, NarySupport::kTreeNH);
    EXPECT_FALSE(bNoLen);
    EXPECT_EQ(NewickTest::Branches(sTree), want) << "GetNHTreeFromText: " << sTree;
    // Several trees of a file.
    std::string sTrees;
    ASSERT_TRUE(NarySupport::GetNHTreeMultFromText(text + "\n" + text + "\n", sTrees, bNoLen, err, false, bLabel))
        << err;
    std::istringstream lines(sTrees);
    int nTrees = 0;
    for (std::string line; std::getline(lines, line); ++nTrees)
      EXPECT_EQ(NewickTest::Branches(line), want) << "GetNHTreeMultFromText: " << line;
    EXPECT_EQ(nTrees, 2);
    // A NEXUS trees block.
    kind = NarySupport::kTreeNH;
    ASSERT_TRUE(NarySupport::GetNHTreeFromText(kind, "#NEXUS\nbegin trees;\n  tree one = " + text + "\nend;\n", sTree,
                                               bNoLen, err, false, bLabel))
        << err;
    EXPECT_EQ(NewickTest::Branches(sTree), want) << "NEXUS: " << sTree;
    // The tree files of the outside builders (node labels dropped).
    const std::string sFile = dir.Write("case" + std::to_string(k) + ".tre", text + "\n" + text + "\n");
    std::vector<std::string> trees;
    std::int32_t n = 0;
    bool bRooted = false, bSetLen = false;
    ASSERT_TRUE(Phylogeny::TreeNoFrill(sFile, false, trees, n, bRooted, err, bSetLen)) << err;
    ASSERT_EQ(n, 2);
    for (const std::string &t : trees)
      EXPECT_EQ(WithoutLabels(NewickTest::Branches(t)), WithoutLabels(want)) << "TreeNoFrill: " << t;
    EXPECT_EQ(WithoutLabels(NewickTest::Branches(Phylogeny::ReadTreeFile(dir.Write("one.tre", text)))),
              WithoutLabels(want))
        << "ReadTreeFile";
    // Names and counts from the text alone.
    std::vector<std::string> names;
    NHTreeRead::ExtractOTUNames(text, names, n);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, TipsOf(want)) << "ExtractOTUNames";
    names.clear();
    bool bMore = false;
    NHTreeRead::GetTreeOTUNames(text, names, n, bRooted, bMore);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, TipsOf(want)) << "GetTreeOTUNames";
    EXPECT_FALSE(bMore);
    std::int32_t nodes = 0;
    ASSERT_TRUE(NHTreeRead::GetTreeInfo(text, nodes, n, bRooted));
    EXPECT_EQ(static_cast<std::size_t>(n), TipsOf(want).size()) << "GetTreeInfo";
  }
}

// Only a number in brackets right after ":" is a support value; any other
// bracket is a comment, however it looks, and a tree with comments keeps
// its lengths (it was drawn as a consensus tree without them, with the
// comment read as a support of 0).
TEST(NewickComments, OnlySupportValuesMakeAConsensusTree) {
  const struct {
    std::string text;
    std::uint8_t kind;
    double support; // of the group (A,B) when the tree is a consensus tree
  } cases[] = {
      {"((A:0.1[&rate=1],B:0.2):0.5,C:0.3);", NarySupport::kTreeNH, 0},
      {"((A:0.1,B:0.2)[note]:0.5,C:0.3);", NarySupport::kTreeNH, 0},
      {"((A:0.1,B:0.2)[95]:0.5,C:0.3);", NarySupport::kTreeNH, 0},
      {"((A:0.1,B:0.2):[&prob=0.95]0.5,C:0.3);", NarySupport::kTreeNH, 0},
      {"((A:0.1,B:0.2):0.5,C:0.3)[0.5000];", NarySupport::kTreeNH, 0}, // a PHYLIP tree weight
      {"((A:[1]0.1,B:[1]0.1):[95]0.5,C:[1]0.1);", NarySupport::kTreeConsensus, 95},
      {"((A:[1]0.1[&x=1],B:[1]0.1)[&y={1,2}]:[ 66.7 ]0.5[z],C:[1]0.1);", NarySupport::kTreeConsensus, 67},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    std::uint8_t kind = 9;
    std::string sTree, err;
    bool bNoLen = false, bLabel = false;
    ASSERT_TRUE(NarySupport::GetNHTreeFromText(kind, c.text, sTree, bNoLen, err, false, bLabel)) << err;
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(bNoLen, c.kind == NarySupport::kTreeConsensus);
    std::unique_ptr<MyNode> root;
    if (c.kind == NarySupport::kTreeNH) {
      EXPECT_EQ(NewickTest::Branches(sTree),
                (std::vector<std::string>{"A,B|0.5|", "A|0.1|", "B|0.2|", "C|0.3|"}));
      continue;
    }
    ASSERT_TRUE(NHTreeRead::ReadNHTreeSupport(sTree, root, false, err)) << err;
    ASSERT_EQ(root->NumChildren(), 2u);
    EXPECT_EQ(root->Child(0)->BootstrapVal, c.support);
    EXPECT_DOUBLE_EQ(root->Child(0)->BranchLen, 0.5);
    EXPECT_EQ(root->Child(0)->Caption, "");
  }
  // The annotated reader takes a group without its value as a length alone
  // (it read ":10.5" as 0.5, taking the "1" for a bracket).
  std::string t = "((A:[1]0.1,B:[1]0.1):10.5,(C:[1]0.1,D:[1]0.1):[80]2.5);";
  std::unique_ptr<MyNode> root;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTreeSupport(t, root, false, err)) << err;
  EXPECT_DOUBLE_EQ(root->Child(0)->BranchLen, 10.5);
  EXPECT_EQ(root->Child(0)->BootstrapVal, 0);
  EXPECT_DOUBLE_EQ(root->Child(1)->BranchLen, 2.5);
  EXPECT_EQ(root->Child(1)->BootstrapVal, 80);
}

// Text functions look past comments: the commas, colons, parentheses and
// semicolons inside one are no tree text.
TEST(NewickComments, TextOperationsPassCommentsOver) {
  const std::string t = "((A:0.1[&r={1,2}],B:0.2[(x:1)])[n;1]:0.5,C:0.3);";
  std::string s = t;
  Phylogeny::StripBranchLen(s);
  EXPECT_EQ(NewickTest::Branches(s), (std::vector<std::string>{"A,B|0.0001|", "A|0|", "B|0|", "C|0|"})) << s;
  EXPECT_DOUBLE_EQ(Phylogeny::GetNHTreeLen(t), 1.1);
  EXPECT_TRUE(NHTreeRead::IsRootedTree(t));
  EXPECT_EQ(NHTreeRead::StripComments(t, false), "((A:0.1,B:0.2):0.5,C:0.3);");
  EXPECT_EQ(NHTreeRead::StripComments("((A:[1]0.1[c],B:[1]0.1):[95]0.5,C:[1]0.1)[&R];", true),
            "((A:[1]0.1,B:[1]0.1):[95]0.5,C:[1]0.1);");
  EXPECT_TRUE(NHTreeRead::HasSupportValues("((A,B):[95]0.5,C);"));
  EXPECT_TRUE(NHTreeRead::HasSupportValues("((A,B): [1e2]0.5,C);"));
  for (const char *none : {"((A,B):[&x]0.5,C);", "((A,B)[95]:0.5,C);", "((A,B):[]0.5,C);", "((A,B):[95,C);",
                           "(('A:[95]',B):0.5,C);"})
    EXPECT_FALSE(NHTreeRead::HasSupportValues(none)) << none;
}

namespace {

// A reader of this subsystem: given a file's path and its text, true when
// it took the tree; its message in sWhy.
struct Reader {
  const char *sName;
  std::function<bool(const std::string &sPath, const std::string &sText, std::string &sWhy)> read;
};

std::vector<Reader> Readers() {
  auto first = [](const std::string &t) { return t.substr(0, t.find(';') + 1); };
  return {
      {"ReadNHTree",
       [](const std::string &, const std::string &t, std::string &why) {
         std::unique_ptr<MyNode> r;
         return NHTreeRead::ReadNHTree(t, r, false, why);
       }},
      {"ReadNHTreeSupport",
       [](const std::string &, const std::string &t, std::string &why) {
         std::unique_ptr<MyNode> r;
         std::string s = t;
         return NHTreeRead::ReadNHTreeSupport(s, r, false, why);
       }},
      {"ReadNHTreeRootAtClade",
       [](const std::string &, const std::string &t, std::string &why) {
         std::unique_ptr<MyNode> r;
         return NHTreeRead::ReadNHTreeRootAtClade(t, r, true, why, {"Ant"});
       }},
      {"a file or the clipboard (GetNHTreeFromText)",
       [](const std::string &, const std::string &t, std::string &why) {
         std::uint8_t kind = 0;
         std::string tree;
         bool bNoLen = false, bLabel = false;
         return NarySupport::GetNHTreeFromText(kind, t, tree, bNoLen, why, false, bLabel);
       }},
      {"a NEXUS trees block",
       [first](const std::string &, const std::string &t, std::string &why) {
         std::uint8_t kind = 0;
         std::string tree;
         bool bNoLen = false, bLabel = false;
         return NarySupport::GetNHTreeFromText(kind, "#NEXUS\nbegin trees;\ntree one = " + first(t) + "\nend;\n",
                                               tree, bNoLen, why, false, bLabel);
       }},
      {"several trees (GetNHTreeMultFromText)",
       [](const std::string &, const std::string &t, std::string &why) {
         std::string trees;
         bool bNoLen = false, bLabel = false;
         return NarySupport::GetNHTreeMultFromText(t + t, trees, bNoLen, why, false, bLabel);
       }},
      {"TreeNoFrill and the reader of each tree (distance methods, binary characters, comparative methods)",
       [](const std::string &path, const std::string &, std::string &why) {
         std::vector<std::string> trees;
         std::int32_t n = 0;
         bool bRooted = false, bSetLen = false;
         if (!Phylogeny::TreeNoFrill(path, false, trees, n, bRooted, why, bSetLen))
           return false;
         for (const std::string &t : trees) {
           std::unique_ptr<MyNode> r;
           if (!NHTreeRead::ReadNHTree(t, r, false, why))
             return false;
         }
         return true;
       }},
      {"Get Patristic Distances",
       [](const std::string &path, const std::string &, std::string &why) {
         Ui::ScopedScriptedUi ui;
         ui->QueueFile(path);
         const bool ok = !mPatristic::GetPatristicDistCommand(nullptr).empty();
         why = ui->messages.empty() ? "" : ui->messages[0].sPrompt;
         return ok;
       }},
      {"Robinson-Foulds",
       [](const std::string &, const std::string &t, std::string &why) {
         TestSupport::ScratchDir dir;
         Ui::ScopedScriptedUi ui;
         TreePlotPort::ScopedRecordingPort plots;
         mEvolverTree::RFParam p;
         p.sTreeFileN = dir.Write("two.tre", t + t); // the tree twice
         const bool ok = !mEvolverTree::RFDistCommand(p, nullptr).empty();
         why = ui->messages.empty() ? "" : ui->messages[0].sPrompt;
         return ok;
       }},
      {"New OTU on each branch",
       [](const std::string &, const std::string &t, std::string &why) {
         TreeTools::NewOTUTree n;
         return TreeTools::ReadNewOTUTree(t, n, why);
       }},
      {"Rooting",
       [](const std::string &, const std::string &t, std::string &why) {
         TreeTools::RootTree r;
         return TreeTools::CheckRootTree(t, false, r, why);
       }},
  };
}

} // namespace

// Tree texts no reader may take (tests/BrokenTreeTexts.h): a comment that
// never closes (a tree after its "[" is inside it), a "]" that closes
// none, a tree nested 100,000 deep. Every reader refuses them in words
// that say what is wrong, without a crash (the deep tree overflowed the
// stack of recursive walks; an open comment raised error 5 or was drawn).
// A tree as deep as the readers take is read.
TEST(NewickComments, BrokenCommentsAndDeepTreesAreRefusedByEveryReader) {
  for (const BrokenTreeTexts::Case &c : BrokenTreeTexts::Cases()) {
    TestSupport::ScratchDir dir;
    const std::string path = dir.Write("t.tre", c.sText);
    for (const Reader &r : Readers()) {
      SCOPED_TRACE(std::string(r.sName) + ": " + c.sName);
      std::string why;
      try {
        EXPECT_FALSE(r.read(path, c.sText, why));
      } catch (const OrvakError &e) {
        ADD_FAILURE() << "raised error " << e.Number << ": " << e.Description.substr(0, 300);
        continue;
      }
      // The reason (the plain reader's own error text goes on with the tree
      // after a line break, which the commands leave out).
      const std::string reason =
          why.rfind("Error in input tree: ", 0) == 0 ? why.substr(0, why.find("\r\n")) : why;
      EXPECT_TRUE(c.Said(reason)) << reason.substr(0, 300);
      EXPECT_LT(reason.size(), 600u);
      if (reason.size() < 600u)
        EXPECT_EQ(PlainWords::RoutineNamed(reason), "") << reason;
    }
  }
  const std::string deep = BrokenTreeTexts::DeepestRead() + "\n";
  TestSupport::ScratchDir dir;
  const std::string path = dir.Write("deep.tre", deep);
  for (const Reader &r : Readers()) {
    // Robinson-Foulds takes resolved trees only, the rooting a tree whose
    // groups are not nested one in one.
    if (std::string(r.sName) == "Robinson-Foulds" || std::string(r.sName) == "Rooting")
      continue;
    SCOPED_TRACE(r.sName);
    std::string why;
    EXPECT_TRUE(r.read(path, deep, why)) << why.substr(0, 300);
  }
  // The place of a bracket in a file of several trees, and outside them.
  std::string why;
  EXPECT_FALSE(NHTreeRead::CheckTreesBranchLengths("((A,B),C);\n((A,B)],C);\n", why));
  EXPECT_EQ(why, "The \"]\" at character 7 of tree 2 closes no comment: a comment is written [like this], and a name "
                 "holds no \"]\" unless it is in quotes.");
  EXPECT_FALSE(NHTreeRead::CheckTreesBranchLengths("((A,B),C);\n((A,B),C);\n[end", why));
  EXPECT_EQ(why, "The comment \"[\" after tree 2 is never closed by \"]\": a comment is written [like this].");
  // Brackets in quoted names are no comments.
  EXPECT_TRUE(NHTreeRead::CheckTreesBranchLengths("(('A]',B),'[C');", why)) << why;
}
