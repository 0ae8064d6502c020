// Sequence names in tree text: names that hold the characters Newick gives
// a meaning (chrM:1-16569, gi|5,6, Homo sapiens, quotes, brackets,
// semicolons, parentheses) are written quoted and come back unchanged
// through every reader, text operation, placeholder coding and NEXUS
// translation; placeholders are put back in one pass.
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"

#include "NewickTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::vector<std::string> &Names() { return TestSupport::AwkwardNames(); }

// ((n0:0.1,n1:0.2):0.05,(n2:0.3,n3:0.4):0.06,n4:0.5,...) as a node tree.
std::unique_ptr<MyNode> NamedTree(const std::vector<std::string> &names) {
  auto root = std::make_unique<MyNode>();
  for (std::size_t k = 0; k < names.size(); ++k) {
    MyNode *parent = root.get();
    if (k < 4) {
      if (k % 2 == 0) {
        parent = root->NewChild();
        parent->BranchLen = 0.05 + 0.01 * static_cast<double>(k / 2);
      } else {
        parent = root->Children.back().get();
      }
    }
    MyNode *t = parent->NewChild();
    t->Tip = true;
    t->Caption = names[k];
    t->BranchLen = 0.1 * static_cast<double>(k + 1);
  }
  return root;
}

std::string Written(const std::vector<std::string> &names) {
  std::string s;
  double len = 0;
  NHTreeRead::WriteNHTree(*NamedTree(names), s, len);
  return s + ";";
}

std::vector<std::string> TipCaptions(const MyNode &root) {
  std::vector<std::string> v;
  TreeWalk::Preorder(const_cast<MyNode &>(root), [&](MyNode &n) {
    if (n.Children.empty())
      v.push_back(n.Caption);
  });
  return v;
}

std::vector<std::string> ReadTips(const std::string &sTree) { return NewickTest::Tips(sTree); }

} // namespace

TEST(NewickNames, QuotedOnlyWhereTreeTextNeedsIt) {
  struct Case {
    const char *name, *label;
  } cases[] = {
      {"Pan_troglodytes", "Pan_troglodytes"},
      {"NC_012920.1", "NC_012920.1"},
      {"chrM:1-16569", "'chrM:1-16569'"},
      {"gi|5,6", "'gi|5,6'"},
      {"Homo sapiens", "'Homo sapiens'"},
      {"O'Brien", "'O''Brien'"},
      {"A(1)", "'A(1)'"},
      {"x[1];y", "'x[1];y'"},
      {"", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(NewickLabel::Quote(c.name), c.label);
    EXPECT_EQ(NewickLabel::Unquote(c.label), c.name);
  }
  // A quote that does not open a label, or is never closed, is a
  // character of the name, as in unquoted text.
  EXPECT_EQ(ReadTips("(O'Brien:1,B:2,'C:3);"), (std::vector<std::string>{"O'Brien", "B", "'C"}));
}

TEST(NewickNames, EveryNameSurvivesTheWritersAndTheReaders) {
  const std::string tree = Written(Names());
  EXPECT_EQ(tree.substr(0, 56), "(('chrM:1-16569':0.10000000,'NC_012920.1:577-647':0.2000");
  EXPECT_EQ(ReadTips(tree), Names());
  std::unique_ptr<MyNode> root;
  std::string err;
  ASSERT_TRUE(NHTreeRead::ReadNHTree(tree, root, false, err)) << err;
  EXPECT_DOUBLE_EQ(root->Child(0)->Child(1)->BranchLen, 0.2);
  EXPECT_DOUBLE_EQ(root->Child(2)->BranchLen, 0.5);
  EXPECT_EQ(root->Index, static_cast<int>(Names().size())); // commas of names do not count
  // Written again from what was read, the text is the same.
  std::string again;
  double len = 0;
  NHTreeRead::WriteNHTree(*root, again, len);
  EXPECT_EQ(again + ";", tree);
  std::string topo;
  NHTreeRead::WriteNHTopology(*root, topo);
  EXPECT_EQ(ReadTips(topo + ";"), Names());

  // The text queries count and name the tips, not the characters of names.
  std::int32_t nodes = 0, tips = 0;
  bool rooted = false;
  ASSERT_TRUE(NHTreeRead::GetTreeInfo(tree, nodes, tips, rooted));
  EXPECT_EQ(tips, static_cast<std::int32_t>(Names().size()));
  // The root's own children decide, not the commas of names (gi|5,6).
  EXPECT_EQ(NHTreeRead::IsRootedTree(tree), root->Children.size() == 2);
  EXPECT_EQ(rooted, root->Children.size() == 2);
  std::vector<std::string> names;
  NHTreeRead::ExtractOTUNames(tree, names, tips);
  EXPECT_EQ(names, Names());
  bool more = false;
  NHTreeRead::GetTreeOTUNames(tree, names, tips, rooted, more);
  EXPECT_EQ(names, Names());
  // A quoted name with a blank is one name (a bare one counts as two).
  more = false;
  NHTreeRead::GetTreeOTUNames("(('Homo sapiens',B),(C,D));", names, tips, rooted, more);
  EXPECT_EQ(names, (std::vector<std::string>{"Homo sapiens", "B", "C", "D"}));
  EXPECT_FALSE(more);
  EXPECT_EQ(tips, 4);
  EXPECT_NEAR(Phylogeny::GetNHTreeLen(tree), 5.5 + 0.05 + 0.06, 1e-9);

  // Lengths and labels taken away or added leave the names whole.
  std::string t = tree;
  Phylogeny::StripBranchLen(t);
  EXPECT_EQ(t, topo + ";");
  EXPECT_EQ(ReadTips(Phylogeny::SetUniformBranchLen(t, "1")), Names());
  std::string labelled = tree.substr(0, tree.size() - 1) + "'root: (1)';";
  ASSERT_EQ(ReadTips(labelled), Names());
  std::unique_ptr<MyNode> withLabel;
  ASSERT_TRUE(NHTreeRead::ReadNHTree(labelled, withLabel, false, err));
  EXPECT_EQ(withLabel->Caption, "root: (1)");
  Phylogeny::RemoveNodeLabels(labelled);
  EXPECT_EQ(labelled, tree);
  t = tree;
  Phylogeny::ConvertLenToSupport(t);
  std::unique_ptr<MyNode> support;
  ASSERT_TRUE(NHTreeRead::ReadNHTreeSupport(t, support, false, err)) << err;
  EXPECT_EQ(TipCaptions(*support), Names());
}

TEST(NewickNames, PastedAndFiledTreesKeepQuotedNames) {
  // Blanks, line breaks and comments outside names go; inside they stay.
  std::string pasted = Written(Names());
  for (std::size_t p = pasted.find(','); p != std::string::npos; p = pasted.find(',', p + 3))
    if (NewickLabel::Mask(pasted)[p] == ',')
      pasted.insert(p + 1, " \r\n");
  pasted = "[&U] " + pasted;
  std::uint8_t kind = 9;
  std::string sTree, err;
  bool noLen = false, label = false;
  ASSERT_TRUE(NarySupport::GetNHTreeFromText(kind, pasted, sTree, noLen, err, true, label)) << err;
  EXPECT_EQ(kind, NarySupport::kTreeNH);
  EXPECT_FALSE(noLen);
  EXPECT_EQ(ReadTips(sTree), Names());
  std::string several;
  ASSERT_TRUE(NarySupport::GetNHTreeMultFromText(pasted + "\n" + pasted, several, noLen, err, false, label));
  EXPECT_EQ(std::count(several.begin(), several.end(), '\n'), 2);
  EXPECT_EQ(ReadTips(several.substr(0, several.find('\n'))), Names());

  TestSupport::ScratchDir dir;
  std::vector<std::string> trees;
  std::int32_t k = 0;
  bool rooted = false, setLen = false;
  ASSERT_TRUE(Phylogeny::TreeNoFrill(dir.Write("t.tre", pasted + "\n" + pasted + "\n"), true, trees, k, rooted, err,
                                     setLen))
      << err;
  ASSERT_EQ(k, 2);
  EXPECT_EQ(ReadTips(trees[1]), Names());
  EXPECT_EQ(NewickLabel::Mask(trees[1]).find(':'), std::string::npos); // lengths stripped, names kept
  EXPECT_EQ(ReadTips(Phylogeny::ReadTreeFile(dir.Write("u.tre", pasted))), Names());

  // Removing tips by name finds them however they are written.
  std::string t = Written(Names());
  NHTreeRead::RemoveOTUsFromNHTree(t, {"gi|5,6", "Pan_troglodytes", "Homo sapiens"}, 3);
  std::vector<std::string> rest = Names();
  for (const char *gone : {"gi|5,6", "Pan_troglodytes", "Homo sapiens"})
    rest.erase(std::find(rest.begin(), rest.end(), gone));
  EXPECT_EQ(ReadTips(t), rest);
}

TEST(NewickNames, PlaceholdersGoOutAndComeBackInOnePass) {
  const auto &names = Names();
  const auto n = static_cast<std::int32_t>(names.size());
  std::string coded = Written(names);
  Phylogeny::CodeOTUNames(coded, names, n, true, "xzxz");
  std::vector<std::string> want;
  for (std::int32_t k = 0; k < n; ++k)
    want.push_back("xzxz" + std::to_string(k));
  EXPECT_EQ(ReadTips(coded), want);
  // Two copies decoded with one replacement per name and copy; the name
  // "xzxz0" that comes in is not taken for a placeholder again.
  std::string both = coded + "\r\n" + coded, err;
  std::vector<std::string> list = names;
  Phylogeny::DecodeOTUNames(n, both, list, true, 2, "xzxz");
  EXPECT_EQ(list, names); // the caller's names stay as they are
  EXPECT_EQ(both, Written(names) + "\r\n" + Written(names));
  // The names of the issue: codes of a program that took every name.
  std::string s = "(XZ_0:1,XZ_1:2,XZ_2:3);";
  std::vector<std::string> three = {"a long name 1", "XZ_0", "c"};
  Phylogeny::DecodeOTUNames(3, s, three, true, -1, "XZ_");
  EXPECT_EQ(ReadTips(s), three);
  // Bare numbers with lengths (the empty prefix), one-based.
  s = "((1:0.1,2:0.2):0.3,3:0.4);";
  Phylogeny::DecodeOTUNames(3, s, three, false, 1, "");
  EXPECT_EQ(ReadTips(s), three);
  // Consense's letter codes.
  s = "((S0:100,S1:100):60,S2:100);";
  Phylogeny::DecodeConsenseNames(three, "S", 3, s);
  EXPECT_EQ(ReadTips(s), three);
  // The report text of a run gets the names as they are.
  s = "Tip xzxz3 and tip xzxz2.";
  Phylogeny::DecodeOTUNames(n, s, list, true, -1, "xzxz", false);
  EXPECT_EQ(s, "Tip Homo sapiens and tip gi|5,6.");
  // Renaming by whole tip labels: the name that equals a later key stays.
  EXPECT_EQ(Phylogeny::RenameTipLabels("(a:1,'b c':2,d:3);", {"a", "b c", "x y"}, {"x y", "a", "z"}),
            "('x y':1,a:2,d:3);");
}

TEST(NewickNames, NexusTranslationKeepsNames) {
  std::string tree = Written(Names());
  const std::string nexus = NHTreeRead::NewickToNexus(tree);
  EXPECT_NE(nexus.find("\r\n4 'Homo sapiens',\r\n"), std::string::npos) << nexus;
  std::string back = nexus, err;
  ASSERT_TRUE(NarySupport::NexusTreeToNewick(back, err)) << err;
  EXPECT_EQ(ReadTips(back), Names());
  // A table written on one line, quoted names holding commas and
  // semicolons, and a name that is another entry's code.
  std::string text = "#NEXUS\nbegin trees;\n translate 1 2, 2 'gi|5,6', 3 'a;b';\n tree t = ((1:1,2:2):1,3:3);\nend;\n";
  ASSERT_TRUE(NarySupport::NexusTreeToNewick(text, err)) << err;
  EXPECT_EQ(ReadTips(text), (std::vector<std::string>{"2", "gi|5,6", "a;b"}));
}

TEST(NewickNames, WrittenTextIsTheFixtureOtherReadersRead) {
  // tests/data/trees/quoted_names: the same text read by R ape and
  // Biopython, which find every tip and length (see the README there).
  const std::string dir = std::string(ORVAK_TEST_DATA) + "/trees/quoted_names/";
  EXPECT_EQ(Written(Names()) + "\n", TestSupport::ReadAll(dir + "awkward_names.nwk"));
  // Biopython's labels: the names themselves, except the two that hold a
  // quote (its reader does not undo the doubled quote).
  const std::string bio = TestSupport::ReadAll(dir + "biopython_phylo.tsv");
  for (const auto &name : Names())
    if (name.find('\'') == std::string::npos)
      EXPECT_NE(bio.find("\n" + name + "\t"), std::string::npos) << name;
}
