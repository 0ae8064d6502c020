// The tree window shows and saves sequence names as they are, whatever
// characters they hold: a tree written with quoted names is drawn with
// the names, its picture shows them, the saved file reads back to them,
// and a re-rooted tree keeps them.
#include "trees/NHTreeRead.h"
#include "treeview/NaryformModel.h"

#include "NewickTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A tree of the awkward names with lengths, as the tree builders write it.
std::string AwkwardTree() {
  const auto &names = TestSupport::AwkwardNames();
  auto root = std::make_unique<MyNode>();
  MyNode *inner = root->NewChild();
  inner->BranchLen = 0.5;
  for (std::size_t k = 0; k < names.size(); ++k) {
    MyNode *t = (k < 3 ? inner : root.get())->NewChild();
    t->Tip = true;
    t->Caption = names[k];
    t->BranchLen = 0.1 * static_cast<double>(k + 1);
  }
  std::string s;
  double len = 0;
  NHTreeRead::WriteNHTree(*root, s, len);
  return s + ";";
}

} // namespace

TEST(TreeWindowNames, ShownSavedAndReRootedWithTheNamesAsTheyAre) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  NaryformModel m;
  m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()); };
  TreePlotPort::PlotTreeRequest req;
  req.sTree = AwkwardTree();
  ASSERT_TRUE(m.PlotTree(req));
  EXPECT_EQ(m.lNumOTU, static_cast<std::int32_t>(TestSupport::AwkwardNames().size()));
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
    if (m.tree.Nodes[i].Tip)
      shown.push_back(m.tree.Labels[i].Caption);
  EXPECT_EQ(NewickTest::Sorted(shown), NewickTest::Sorted(TestSupport::AwkwardNames()));
  std::vector<std::string> drawn;
  for (const auto &t : m.picture.texts)
    drawn.push_back(t.s);
  for (const auto &name : TestSupport::AwkwardNames())
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), name), drawn.end()) << name;
  ui->QueueFile(dir / "tree.dnd");
  ASSERT_TRUE(m.SaveTreeText());
  const std::string saved = TestSupport::ReadAll(dir / "tree.dnd");
  EXPECT_EQ(saved, AwkwardTree() + "\n");
  EXPECT_EQ(NewickTest::Tips(saved), TestSupport::AwkwardNames());
  // Re-rooted at the inner node: the copied text keeps every name.
  m.ChooseNode(false);
  std::int32_t inner = -1;
  for (std::size_t i = 1; i < m.tree.Nodes.size() && inner < 0; ++i)
    if (!m.tree.Nodes[i].Tip)
      inner = static_cast<std::int32_t>(i);
  ASSERT_TRUE(m.ClickLabel(inner));
  std::string rerooted;
  ASSERT_TRUE(m.RerootedText(rerooted));
  EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(rerooted)), NewickTest::Sorted(TestSupport::AwkwardNames()));
  // The re-rooted tree as saved (the tree on screen) keeps them too.
  ui->QueueFile(dir / "rerooted.dnd");
  ASSERT_TRUE(m.SaveTreeText());
  EXPECT_EQ(NewickTest::Sorted(NewickTest::Tips(TestSupport::ReadAll(dir / "rerooted.dnd"))),
            NewickTest::Sorted(TestSupport::AwkwardNames()));
}

TEST(TreeWindowNames, ConsensusSavedWithItsNamesAndExactSupport) {
  // Parentheses and colons inside quoted names are no groups or support
  // values: each group keeps its own value (66.7 stays 66.7).
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  NaryformModel m;
  m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()); };
  TreePlotPort::PlotTreeRequest req;
  req.TreeTypeNH0Dated1MRC2 = 2;
  req.bNoBranch = true;
  req.sTree = "(('O''Brien''s (strain 2)':[100]0.1,('x[1];y':[100]0.1,'chrM:1-16569':[100]0.1):[33.3]0.1):[66.7]0.1,"
              "'Homo sapiens':[100]0.1,'gi|5,6':[100]0.1);";
  ASSERT_TRUE(m.PlotTree(req));
  ui->QueueFile(dir / "c.tre");
  ASSERT_TRUE(m.SaveTreeText());
  EXPECT_EQ(TestSupport::ReadAll(dir / "c.tre"),
            "(('O''Brien''s (strain 2)',('x[1];y','chrM:1-16569')33.3)66.7,'Homo sapiens','gi|5,6');\n");
}
