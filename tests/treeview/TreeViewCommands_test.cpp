// View Tree Files decides by the file, not by the type chosen in the open
// dialog: a file of several trees is listed in the display panel with
// their number said, one tree is drawn as its text shows.
#include "treeview/TreeViewCommands.h"

#include "BrokenTreeTexts.h"
#include "NewickTestSupport.h"
#include "PlainWords.h"
#include "TestSupport.h"
#include "treeview/NaryformModel.h"
#include "treeview/UserTreeModel.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "trees/Phylogeny.h"
#include "trees/TreePlotPort.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const std::string kData = std::string(ORVAK_TEST_DATA) + "/treeview/";

// The number of trees R's ape found in a fixture (three.ape.txt).
int ApeCount(const std::string &sFile) {
  std::istringstream in(TestSupport::ReadAll(kData + "three.ape.txt"));
  std::string name;
  int n = -1;
  while (in >> name >> n)
    if (name == sFile) return n;
  return -1;
}

// The open dialog's answer: the file and the type chosen in it.
void QueueChosen(Ui::ScriptedUi &ui, const std::string &sPath, int iFilter) {
  Ui::FileDialogResult res;
  res.bCancelled = false;
  res.sFileName = sPath;
  res.iFilterIndex = iFilter;
  ui.QueueFile(res);
}

} // namespace

TEST(CountTrees, CountsTreesNotSemicolons) {
  struct Case {
    std::string sText;
    int n;
  } cases[] = {
      {"(a,b);", 1},
      {"(a,b);\n(b,a);\n", 2},
      {"(a,'x;y',c);", 1},                 // a ";" in a quoted name
      {"((a,b)[w;0.5],c);", 1},            // a ";" in a comment
      {"(a,b,c)[first; (weight 0.5)];", 1}, // a ";" then a "(" in a comment
      {";\n;(a,b);", 1},                   // empty statements
      {"(a,b)", 0},                        // not closed by ";"
      {"no tree", 0},
      {"#NEXUS\nbegin trees;\n tree t1 = (a,b,c);\nend;", 1},
      {"#NEXUS\n[trees; here]\nBEGIN TREES;\n TREE treeless = (a,b,c);\n Tree t2=(a,c,b);\nEND;", 2},
  };
  for (const Case &c : cases) EXPECT_EQ(TreeViewCommands::CountTrees(c.sText), c.n) << c.sText;
  // The NEXUS trees the program writes itself (UTREE statements).
  std::string sTrees = "(a,b,c);\n(a,c,b);\n(b,c,a);\n", sNexus;
  std::int32_t n = 0;
  Phylogeny::WriteNexusTrees(sTrees, n, sNexus);
  EXPECT_EQ(TreeViewCommands::CountTrees(sNexus), 3) << sNexus;
  for (const char *f : {"three.nwk", "three.nex"})
    EXPECT_EQ(TreeViewCommands::CountTrees(TestSupport::ReadAll(kData + f)), ApeCount(f)) << f;
}

TEST(ViewTreeFile, TheFileDecidesWhateverTheFilter) {
  TestSupport::ScratchDir dir;
  const std::string one = dir.Write("one.nhm", "((a:1,b:1):1,c:2);\n");
  const std::string plain = dir.Write("plain.mrc", "((a:1,b:1):1,c:2);\n");
  struct Case {
    std::string sPath;
    int iFilter;
    int nTrees;      // 0: drawn
    int iTreeType;   // when drawn
  } cases[] = {
      {kData + "three.nwk", 1, 3, 0},         // the default filter on a file of several trees
      {kData + "three.nex", 4, 3, 0},
      {one, 3, 0, 0},                         // one tree under the several-trees filter
      {kData + "consensus3.mrc", 1, 0, 2},    // a consensus tree under the default filter
      {plain, 2, 0, 0},                       // an ordinary tree under the consensus filter
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plots;
    ScopedRecordingShell shell;
    shell->sDisplay = "last report";
    QueueChosen(*ui, c.sPath, c.iFilter);
    TreeViewCommands::ViewTreeFile();
    if (c.nTrees) {
      EXPECT_TRUE(plots->trees.empty()) << c.sPath;
      // A Newick file as it is; a NEXUS file's trees with their names
      // translated, one a line, so that a tree copied from the panel names
      // its tips (copied from the file, it named them by their codes).
      EXPECT_EQ(shell->sDisplay, c.sPath.ends_with(".nex") ? "((Mus,Rattus),(Homo,Pan),Gallus);\r\n"
                                                             "((Mus,Homo),(Rattus,Pan),Gallus);\r\n"
                                                             "((Mus,Gallus),(Homo,Pan),Rattus);\r\n"
                                                           : TestSupport::ReadAll(c.sPath));
      ASSERT_EQ(ui->messages.size(), 1u) << c.sPath;
      EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + c.sPath + " holds " + std::to_string(c.nTrees) +
                                                  " trees. The trees have been retrieved.",
                                              0),
                0u)
          << ui->messages[0].sPrompt;
    } else {
      ASSERT_EQ(plots->trees.size(), 1u) << c.sPath;
      EXPECT_EQ(plots->trees[0].TreeTypeNH0Dated1MRC2, c.iTreeType) << c.sPath;
      EXPECT_TRUE(ui->messages.empty()) << c.sPath;
      EXPECT_EQ(shell->sDisplay, "last report");
    }
  }
}

TEST(ViewTreeFile, AFileThatCannotBeReadIsNamed) {
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  QueueChosen(*ui, dir / "gone.dnd", 1);
  TreeViewCommands::ViewTreeFile();
  EXPECT_TRUE(plots->trees.empty());
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The tree file could not be read: File not found: " + dir / "gone.dnd");
}

// A tree file with comments wherever Bayesian and other programs put them
// (tests/data/trees/comments: after a length, before one, after a name,
// before the tree) is drawn as the ordinary tree it is, with its lengths
// and without a label made of a comment, "Ignore branch lengths" unticked;
// ticked and unticked again it is the same tree, and it is saved with its
// lengths: as R ape and Biopython read it. (It was taken for a consensus
// tree: a cladogram, a stray label "0", and (A,B,(C,D)); saved.)
TEST(ViewTreeFile, CommentsAnywhereLeaveTheLengthsAsApeReadsThem) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/trees/comments/";
  const auto ape = NewickTest::OracleBranches(TestSupport::ReadAll(sDir + "ape.txt"));
  const auto bio = NewickTest::OracleBranches(TestSupport::ReadAll(sDir + "biopython.txt"));
  std::istringstream cases(TestSupport::ReadAll(sDir + "cases.nwk"));
  int k = 0;
  for (std::string text; std::getline(cases, text);) {
    ++k;
    SCOPED_TRACE("case " + std::to_string(k) + ": " + text);
    const auto &want = ape.count(k) ? ape.at(k) : bio.at(k);
    Ui::ScopedScriptedUi ui;
    TreePlotPort::ScopedRecordingPort plots;
    TestSupport::ScratchDir dir;
    QueueChosen(*ui, dir.Write("t.tre", text + "\n"), 1);
    TreeViewCommands::ViewTreeFile();
    ASSERT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
    ASSERT_EQ(plots->trees.size(), 1u);
    TreePlotPort::PlotTreeRequest req = plots->trees[0];
    EXPECT_EQ(req.TreeTypeNH0Dated1MRC2, TreePlotPort::kNH);
    EXPECT_FALSE(req.bNoBranch);
    req.bFresh = false;
    NaryformModel m;
    m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()); };
    ASSERT_TRUE(m.PlotTree(req));
    EXPECT_EQ(NewickTest::Branches(*m.RootAsMyNode), want);
    EXPECT_FALSE(m.bNoBranch);
    for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
      if (!m.tree.Nodes[i].Tip)
        EXPECT_NE(m.tree.Labels[i].Tag, "0"); // the text drawn beside a group
    m.IgnoreBranchLengths(true);
    m.IgnoreBranchLengths(false);
    EXPECT_EQ(NewickTest::Branches(*m.RootAsMyNode), want);
    ui->QueueFile(dir / "saved.dnd");
    ASSERT_TRUE(m.SaveTreeText());
    EXPECT_EQ(NewickTest::Branches(TestSupport::ReadAll(dir / "saved.dnd")), want);
  }
  EXPECT_GE(k, 15);
}

// A text without a tree is refused in words that fit where it came from:
// a file is named as the file, never told to be the clipboard; a text
// pasted from the clipboard gets the advice to look at the clipboard. For
// every command that reads one tree from a file or from the clipboard.
TEST(TreeFromFileOrClipboard, AFileWithoutATreeIsNamedAsTheFile) {
  const char *const kClipboard = "valid tree in the clipboard";
  for (const std::string text : {"no tree here", "((A,B),C)", "A;B;"}) {
    SCOPED_TRACE(text);
    TestSupport::ScratchDir dir;
    const std::string path = dir.Write("t.dnd", text + "\n");
    TreePlotPort::ScopedRecordingPort plots;
    std::vector<std::string> fromFile, fromClipboard;
    {
      Ui::ScopedScriptedUi ui;
      QueueChosen(*ui, path, 1);
      TreeViewCommands::ViewTreeFile(); // View Tree Files
      ui->QueueFile(path);
      std::string s;
      EXPECT_FALSE(TreeViewCommands::UserTreeText(s)); // Draw user tree, a file
      UserTreeModel editor;
      EXPECT_FALSE(editor.OpenText(text, path)); // the editor's File | Open
      for (const auto &m : ui->messages)
        fromFile.push_back(m.sPrompt);
    }
    {
      Ui::ScopedScriptedUi ui;
      TreeViewCommands::PasteTree(text); // Paste tree into tree display panel
      NaryformModel window;
      EXPECT_FALSE(window.PasteTree(text)); // the tree window's Paste tree
      UserTreeModel editor;
      EXPECT_FALSE(editor.CheckText(text)); // the editor's Paste
      for (const auto &m : ui->messages)
        fromClipboard.push_back(m.sPrompt);
    }
    EXPECT_TRUE(plots->trees.empty());
    ASSERT_EQ(fromFile.size(), 3u);
    for (const std::string &m : fromFile) {
      EXPECT_NE(m.find(path + ": "), std::string::npos) << m;
      EXPECT_EQ(m.find("clipboard"), std::string::npos) << m;
    }
    EXPECT_EQ(fromFile[0].rfind("Error encountered:\r\n" + path + ": ", 0), 0u) << fromFile[0];
    ASSERT_EQ(fromClipboard.size(), 3u);
    for (const std::string &m : fromClipboard)
      EXPECT_NE(m.find(kClipboard), std::string::npos) << m;
  }
}

// A tree text no reader can take (a comment that never closes, a "]" that
// closes none, a tree nested 100,000 deep) is refused in words by every road
// that reads one tree: one message that says what is wrong, never the error
// box of an error number, and nothing drawn. (The windows showed "Error 5,
// Invalid procedure call", drew a tree standing inside an open comment, and
// crashed on the deep tree.) A tree as deep as the readers take is drawn.
TEST(TreeFromFileOrClipboard, BrokenCommentsAndDeepTreesAreRefusedInWords) {
  for (const BrokenTreeTexts::Case &c : BrokenTreeTexts::Cases()) {
    SCOPED_TRACE(c.sName);
    TestSupport::ScratchDir dir;
    const std::string path = dir.Write("t.dnd", c.sText);
    TreePlotPort::ScopedRecordingPort plots;
    Ui::ScopedScriptedUi ui;
    QueueChosen(*ui, path, 1);
    TreeViewCommands::ViewTreeFile(); // View Tree Files
    ui->QueueFile(path);
    std::string s;
    EXPECT_FALSE(TreeViewCommands::UserTreeText(s)); // Draw user tree, a file
    UserTreeModel editor;
    EXPECT_FALSE(editor.OpenText(c.sText, path)); // the editor's File | Open
    TreeViewCommands::PasteTree(c.sText);         // Paste tree into tree display panel
    NaryformModel window;
    EXPECT_FALSE(window.PasteTree(c.sText)); // the tree window's Paste tree
    EXPECT_FALSE(editor.CheckText(c.sText)); // the editor's Paste
    EXPECT_TRUE(plots->trees.empty());
    EXPECT_EQ(ui->messages.size(), 6u);
    for (const auto &m : ui->messages) {
      EXPECT_TRUE(c.Said(m.sPrompt)) << m.sPrompt.substr(0, 300);
      EXPECT_EQ(m.sPrompt.find("Error 5"), std::string::npos) << m.sPrompt.substr(0, 300);
      EXPECT_LT(m.sPrompt.size(), 600u); // the reason, not the text
      EXPECT_EQ(PlainWords::RoutineNamed(m.sPrompt), "") << m.sPrompt;
    }
  }
  TestSupport::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  QueueChosen(*ui, dir.Write("deep.dnd", BrokenTreeTexts::DeepestRead() + "\n"), 1);
  TreeViewCommands::ViewTreeFile();
  EXPECT_TRUE(ui->messages.empty());
  ASSERT_EQ(plots->trees.size(), 1u);
  NaryformModel m;
  m.measure = [](const std::string &t) { return 60.0 * static_cast<double>(t.size()); };
  TreePlotPort::PlotTreeRequest req = plots->trees[0];
  req.bFresh = false;
  ASSERT_TRUE(m.PlotTree(req));
  EXPECT_EQ(NewickTest::Tips(m.ShownText()).size(), 8u);
}
