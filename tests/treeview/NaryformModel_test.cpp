// The tree window without its window: plotting tree texts, re-rooting and
// star trees by a node click, ignoring branch lengths and getting them
// back, pasting and saving tree text, and pictures for paper that leave
// the window's view alone; and the main window's tree commands.
#include "trees/NHTreeRead.h"
#include "trees/NewickLabel.h"
#include "treeview/NaryformModel.h"
#include "treeview/ShownTreeText.h"
#include "treeview/TreeViewCommands.h"
#include "treeview/UserTreeModel.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

NaryformModel Model() {
  NaryformModel m;
  m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()); };
  m.dTemplateLabelH = 90;
  return m;
}

TreePlotPort::PlotTreeRequest Req(const std::string &s, std::uint8_t type = 0, bool bNoBranch = false) {
  TreePlotPort::PlotTreeRequest r;
  r.TreeTypeNH0Dated1MRC2 = type;
  r.sTree = s;
  r.bNoBranch = bNoBranch;
  r.bFresh = false;
  return r;
}

// The label of the internal node whose Caption is sLabel in the MyNode tree.
std::int32_t NodeWithLabel(const NaryformModel &m, const std::string &sLabel) {
  for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
    if (m.tree.Nodes[i].Source->Caption == sLabel && !m.tree.Nodes[i].Tip)
      return static_cast<std::int32_t>(i);
  return -1;
}

} // namespace

TEST(TreeWindowModel, PlotsTextsAndRefusesWhatIsNoTree) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  EXPECT_FALSE(m.PlotTree(Req("((A,B),C;")));
  EXPECT_EQ(ui->messages.back().sPrompt, "Left and right parentheses do not match in the following tree:\r\n((A,B),C;");
  EXPECT_FALSE(m.HasTree());
  EXPECT_EQ(TestSupport::ErrNum([&] { m.PlotTree(Req(")A,B(;")); }), 1);
  // The refusal says why the reader refused the text.
  try {
    m.PlotTree(Req("((A:1,B:NaN),C:1);"));
    ADD_FAILURE() << "no refusal";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Description, "Failed to parse tree. Error in input tree: The branch length \"NaN\" of the tip B "
                             "(character 9 of the tree) is not a number (NaN): a branch length must be a finite "
                             "number.\r\n((A:1,B:NaN),C:1);");
  }
  ASSERT_TRUE(m.PlotTree(Req("((A:1,B:2):0.5,C:3);")));
  EXPECT_EQ(m.lNumOTU, 3);
  EXPECT_DOUBLE_EQ(m.tree.dMaxDepth, 3);
  // Names get 8 pt x 1 x 20 + 1000 twips; the rest of the width is the scale.
  EXPECT_DOUBLE_EQ(m.LabelRoom, 1160);
  EXPECT_DOUBLE_EQ(m.dHorzScale, (m.FrameWidth - 1160) / 3);
  EXPECT_DOUBLE_EQ(m.PictureHeight, 5 * 100 + m.dMaxTop);
}

// A tree a command built may nest deeper than the readers walk (a ladder of
// thousands of tips): both tree windows say so in words and open no
// picture, where the error box named a routine. One level less is drawn.
TEST(TreeWindowModel, ATreeTooDeepToWalkIsRefusedInWords) {
  const auto ladder = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
      s += "(T" + std::to_string(i) + ":1,";
    s += "A:1,B:1";
    for (int i = 0; i < depth; ++i)
      s += "):1";
    return s + ";";
  };
  const std::string sDeep = ladder(NHTreeRead::kMaxTreeDepth + 1);
  const std::string sWords = "This tree cannot be drawn. The groups of the tree are nested more than " +
                             std::to_string(NHTreeRead::kMaxTreeDepth) + " levels deep (at character ";
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  EXPECT_EQ(TestSupport::ErrNum([&] { EXPECT_FALSE(m.PlotTree(Req(sDeep))); }), 0);
  ASSERT_FALSE(ui->messages.empty());
  EXPECT_EQ(ui->messages.back().sPrompt.rfind(sWords, 0), 0u) << ui->messages.back().sPrompt;
  EXPECT_FALSE(m.HasTree());
  UserTreeModel editor;
  editor.measure = m.measure;
  std::string t = sDeep;
  const std::size_t nSaid = ui->messages.size();
  EXPECT_EQ(TestSupport::ErrNum([&] { EXPECT_FALSE(editor.Start(t, true)); }), 0);
  ASSERT_EQ(ui->messages.size(), nSaid + 1);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind(sWords, 0), 0u) << ui->messages.back().sPrompt;
  EXPECT_TRUE(m.PlotTree(Req(ladder(NHTreeRead::kMaxTreeDepth - 1))));
}

TEST(TreeWindowModel, TreesWithoutDepthAreDrawnNotRefused) {
  Ui::ScopedScriptedUi ui;
  for (const char *s : {"((A:0,B:0):0,C:0);", "((A:-1,B:-1):-2,C:-0.5);", "((A:1,B:1):-3,C:-1);"}) {
    NaryformModel m = Model();
    ASSERT_TRUE(m.PlotTree(Req(s))) << s;
    EXPECT_TRUE(std::isfinite(m.dHorzScale)) << s;
    EXPECT_GT(m.dHorzScale, 0) << s;
    for (const TreeLine &l : m.picture.lines)
      EXPECT_TRUE(std::isfinite(l.x1 + l.x2)) << s;
    // The view controls rescale without failing too.
    m.HorizontalSpacing(false);
    m.Resize(20000, 8000);
    EXPECT_TRUE(std::isfinite(m.dHorzScale)) << s;
  }
}

namespace {

// Every tip of the picture is drawn once, at a finite place inside it, and
// every line is finite; the x of each tip's text by its name.
std::map<std::string, double> TipPlaces(const NaryformModel &m, const TreePicture &pic) {
  std::map<std::string, double> x;
  for (const TreeCaption &t : pic.texts)
    if (t.s.size() == 1 && std::isupper(static_cast<unsigned char>(t.s[0]))) {
      EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y)) << t.s;
      EXPECT_GE(t.x, 0) << t.s;
      EXPECT_LE(t.x, pic.width) << t.s;
      EXPECT_EQ(x.count(t.s), 0u) << t.s;
      x[t.s] = t.x;
    }
  for (const TreeLine &l : pic.lines)
    EXPECT_TRUE(std::isfinite(l.x1 + l.x2 + l.y1 + l.y2));
  EXPECT_EQ(static_cast<std::int32_t>(x.size()), m.lNumOTU);
  return x;
}

} // namespace

// Lengths whose sums no double holds (1e308 twice on a path), tiny ones
// (1e-308, 5e-324) and mixes are drawn to scale: every tip at a finite
// place in the picture, a deeper tip further right, with the scale bar, on
// paper and after every re-rooting the tree allows (only C and D of the
// first tree were drawn: A and B lay at infinity). The picture's scale is
// that of the same tree in ordinary units.
TEST(TreeWindowModel, TreesOfExtremeDepthDrawEveryTipToScale) {
  Ui::ScopedScriptedUi ui;
  const struct {
    const char *tree, *same; // the tree, and the same shape in ordinary units
  } cases[] = {
      {"((A:1e308,B:0.1):1e308,C:0.3,D:0.2);", "((A:1,B:1e-309):1,C:3e-309,D:2e-309);"},
      {"((A:1e-308,B:5e-309):1e-308,C:3e-309,D:2e-309);", "((A:1,B:0.5):1,C:0.3,D:0.2);"},
      {"((A:1e308,B:1e-308):1e308,C:1e-308,D:1e307);", "((A:1,B:0):1,C:0,D:0.1);"},
      {"((A:1.7e308,B:1.7e308):1.7e308,(C:1.7e308,D:8.5e307):1.7e308);", "((A:1,B:1):1,(C:1,D:0.5):1);"},
      {"((A:5e-324,B:0):0,C:0,D:0);", "((A:1,B:0):0,C:0,D:0);"},
      {"((A:1e-308,B:0.1):0.2,C:0.3,D:0.2);", "((A:1e-308,B:0.1):0.2,C:0.3,D:0.2);"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tree);
    NaryformModel same = Model();
    ASSERT_TRUE(same.PlotTree(Req(c.same)));
    const std::map<std::string, double> want = TipPlaces(same, same.picture);
    NaryformModel m = Model();
    ASSERT_TRUE(m.PlotTree(Req(c.tree)));
    const std::map<std::string, double> x = TipPlaces(m, m.picture);
    for (const auto &[name, at] : want)
      EXPECT_NEAR(x.at(name), at, 1) << name;
    m.SetDrawScale(true);
    TipPlaces(m, m.picture);
    EXPECT_TRUE(std::isfinite(m.PictureHeight));
    TipPlaces(m, m.PictureFor(20000, 0, true));
    // Every node clicked in turn, on a fresh copy of the tree: a re-rooting
    // is made, and its text reads back, or it is refused in words because
    // two branches would join into one longer than a double holds.
    for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i) {
      NaryformModel r = Model();
      ASSERT_TRUE(r.PlotTree(Req(c.tree)));
      r.ChooseNode(false);
      const std::size_t nSaid = ui->messages.size();
      const bool bDone = r.ClickLabel(static_cast<std::int32_t>(i));
      if (bDone) {
        std::unique_ptr<MyNode> back;
        std::string err;
        EXPECT_TRUE(NHTreeRead::ReadNHTree(r.ShownText(), back, false, err)) << i << " " << r.ShownText() << err;
      } else if (i > 0) {
        ASSERT_EQ(ui->messages.size(), nSaid + 1) << i;
        EXPECT_EQ(ui->messages.back().sPrompt.rfind("The tree cannot be rerooted there: a branch", 0), 0u) << i;
        EXPECT_EQ(r.ShownText(), c.tree);
      }
      TipPlaces(r, r.picture);
    }
  }
}

// Re-rooting on a tip's branch joins the two branches at the root, any
// re-rooting away from a root of two children joins its two branches into
// one in the tree's text, and a star tree sums the lengths below the new
// root: where such a sum would overflow the click is refused in words and
// the tree, its text and its drawing stay as they were.
TEST(TreeWindowModel, ReRootingThatWouldOverflowALengthIsRefused) {
  const struct {
    const char *tree;
    const char *click; // a tip's name, an inner node's label, or "" for the root
    bool bStar;
    const char *said;
  } cases[] = {
      {"(A:1.5e308,(B:1,C:1):1.5e308);", "A", false, "The tree cannot be rerooted there"},
      {"((A:1e308,B:1):1e308,C:1,D:1);", "", true, "The star tree cannot be made there"},
      {"(((A:1,B:1):1,E:1):1e308,(C:1,D:1):1e308);", "A", false, "The tree cannot be rerooted there"},
      {"(((A:1,B:1)x:1,E:1):1e308,(C:1,D:1):1e308);", "x", false, "The tree cannot be rerooted there"},
      {"(((A:1,B:1)x:1,E:1):1e308,(C:1,D:1):1e308);", "x", true, "The star tree cannot be made there"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tree);
    Ui::ScopedScriptedUi ui;
    NaryformModel m = Model();
    ASSERT_TRUE(m.PlotTree(Req(c.tree)));
    const std::vector<TreeLine> lines = m.picture.lines;
    m.ChooseNode(c.bStar);
    const std::int32_t i = !*c.click ? 0 : m.tree.FindLabel(c.click) >= 0 ? m.tree.FindLabel(c.click)
                                                                          : NodeWithLabel(m, c.click);
    ASSERT_GE(i, 0);
    EXPECT_FALSE(m.ClickLabel(i));
    EXPECT_EQ(ui->messages.back().sPrompt,
              std::string(c.said) + ": a branch of the new tree would be longer than the largest number the program "
                                    "holds (about 1.8E+308). The tree is left as it was.");
    EXPECT_TRUE(m.sReRootTree.empty());
    EXPECT_EQ(m.ShownText(), c.tree);
    EXPECT_FALSE(m.bStar);
    ASSERT_EQ(m.picture.lines.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
      EXPECT_EQ(m.picture.lines[k].x2, lines[k].x2);
    TipPlaces(m, m.picture);
  }
}

TEST(TreeWindowModel, ReRootingMovesNodeLabelsWithTheirBranches) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  ASSERT_TRUE(m.PlotTree(Req("(((A:1,B:1)80:1,C:2)90:1,D:3);")));
  m.ChooseNode(false);
  EXPECT_EQ(ui->messages.back().sPrompt, "Click the node that you wish to root the tree by");
  // Internal nodes and tips alike can be clicked.
  for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
    EXPECT_TRUE(m.tree.Labels[i].Visible);
  ASSERT_TRUE(m.ClickLabel(NodeWithLabel(m, "80")));
  // The new root is (A,B); the old root stays as a one-child node.
  EXPECT_EQ(m.sReRootTree,
            "(A:1,B:1,(C:2,(D:3):1):1);");
  EXPECT_TRUE(m.RootAsMyNode->Caption.empty());
  // "80" now labels the branch to (C,...), "90" the branch beyond it.
  EXPECT_EQ(m.RootAsMyNode->Child(2)->Caption, "80");
  EXPECT_EQ(m.RootAsMyNode->Child(2)->Child(1)->Caption, "90");
  for (const NodeLabel &l : m.tree.Labels)
    EXPECT_FALSE(l.Visible);
  // The text the window was given stays as it was.
  EXPECT_EQ(m.TreeText(), "(((A:1,B:1)80:1,C:2)90:1,D:3);");
}

TEST(TreeWindowModel, StarTreeCollapsesEverythingBelowTheChosenNode) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  ASSERT_TRUE(m.PlotTree(Req("((A:1,B:2):0.5,(C:1,D:1):1);")));
  m.ChooseNode(true);
  EXPECT_TRUE(m.bStar);
  ASSERT_TRUE(m.ClickLabel(0));
  EXPECT_FALSE(m.bStar);
  EXPECT_EQ(m.sReRootTree, "((A:1.5,B:2.5):0.00000000,(C:2,D:2):0.00000000);");
}

TEST(TreeWindowModel, IgnoringBranchLengthsCanBeUndone) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  ASSERT_TRUE(m.PlotTree(Req("((A:1,B:2):0.5,C:3);")));
  m.IgnoreBranchLengths(true);
  EXPECT_TRUE(m.bNoBranch);
  EXPECT_EQ(m.TreeText(), "((A,B),C);");
  EXPECT_NEAR(m.tree.Nodes[4].BranchLen, 0.02, 1e-12); // C at cladogram length
  m.IgnoreBranchLengths(false);
  EXPECT_FALSE(m.bNoBranch);
  EXPECT_EQ(m.TreeText(), "((A:1,B:2):0.5,C:3);");
  EXPECT_DOUBLE_EQ(m.tree.Nodes[4].BranchLen, 3);
}

TEST(TreeWindowModel, PasteChecksTheTextBeforeReplacingTheTree) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  ASSERT_TRUE(m.PlotTree(Req("((A:1,B:2):0.5,C:3);")));
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_FALSE(m.PasteTree("((x,y),z);"));
  EXPECT_EQ(m.TreeText(), "((A:1,B:2):0.5,C:3);");
  // A text that is no tree, or one the window cannot read, is refused in
  // words without asking about the tree it would have replaced.
  for (const char *bad : {"not a tree", "((x,y),z));", "((x:1,y:x),z:1);"}) {
    const std::size_t n = ui->messages.size();
    EXPECT_FALSE(m.PasteTree(bad));
    ASSERT_EQ(ui->messages.size(), n + 1) << bad;
    EXPECT_EQ(ui->messages.back().iFlags, Ui::vbInformation) << bad << ": " << ui->messages.back().sPrompt;
    EXPECT_TRUE(m.HasTree());
    EXPECT_EQ(m.TreeText(), "((A:1,B:2):0.5,C:3);");
  }
  EXPECT_EQ(ui->messages[ui->messages.size() - 3].sPrompt.rfind("A valid tree should end with", 0), 0u);
  EXPECT_EQ(ui->messages[ui->messages.size() - 2].sPrompt,
            "Error in input tree: Left and right parentheses do not match.");
  // A consensus tree with support values comes in as one.
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_TRUE(m.PasteTree("  ((A:[95]0.1,B:[95]0.1):[80]0.2,C:[100]0.3);  "));
  EXPECT_EQ(m.TreeTypeNH0Dated1MRC2, 2);
  EXPECT_TRUE(m.bNoBranch);
  EXPECT_FALSE(m.bPasteVisible);
}

TEST(TreeWindowModel, SavingWritesTheTextOrSaysWhyItWasNot) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  NaryformModel m = Model();
  ASSERT_TRUE(m.PlotTree(Req("((A:1,B:2):0.5,C:3);")));
  ui->QueueFile(dir / "tree.dnd");
  EXPECT_TRUE(m.SaveTreeText());
  EXPECT_EQ(TestSupport::ReadAll(dir / "tree.dnd"), "((A:1,B:2):0.5,C:3);\n");
  EXPECT_EQ(ui->messages.back().sTitle, "File Saved");
  EXPECT_EQ(ui->fileRequests.back().sFilter, "DND Files (*.DND)|*.DND|");
  // A folder that does not exist, and a folder in the file's place: the
  // file named with why, Retry or Cancel (Cancel the default), no "File
  // Saved", the folder left as it was.
  std::filesystem::create_directory(dir / "taken.dnd");
  for (const std::string &target : {dir / "missing/tree.dnd", dir / "taken.dnd"}) {
    SCOPED_TRACE(target);
    ui->QueueFile(target);
    const std::size_t n = ui->messages.size();
    EXPECT_FALSE(m.SaveTreeText());
    // (The file dialog's own step may first say that the folder is not
    // there.)
    ASSERT_GT(ui->messages.size(), n);
    const Ui::ScriptedUi::Message &said = ui->messages.back();
    EXPECT_EQ(said.sPrompt.rfind("The file " + target + " could not be saved: ", 0), 0u) << said.sPrompt;
    EXPECT_NE(said.sPrompt.find("Nothing was written to " + target + "."), std::string::npos) << said.sPrompt;
    EXPECT_EQ(said.iFlags, Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2);
    EXPECT_EQ(said.sTitle, "File not written");
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.dnd"));
  // A disk that fills up while an older file is replaced: the old file
  // stays whole and the message says so.
  const std::string sOld = "(old:1,tree:2);\n" + std::string(4000, ' ') + "\n";
  dir.Write("tree.dnd", sOld);
  ASSERT_TRUE(m.PlotTree(Req("((" + std::string(3000, 'A') + ":1,B:2):0.5,C:3);")));
  const std::string said = TestSupport::WithFileSizeLimit(2000, [&] {
    ui->QueueFile(dir / "tree.dnd");
    const bool bSaved = m.SaveTreeText();
    return std::string(bSaved ? "saved " : "not saved ") + ui->messages.back().sPrompt;
  });
  EXPECT_EQ(said.rfind("not saved The file " + (dir / "tree.dnd") + " could not be saved: ", 0), 0u) << said;
  EXPECT_NE(said.find(dir / "tree.dnd" + " was not replaced: the old file is kept as it was."), std::string::npos)
      << said;
  EXPECT_EQ(TestSupport::ReadAll(dir / "tree.dnd"), sOld);
}

// The tip of the tree whose name is sName.
std::int32_t TipNamed(const NaryformModel &m, const std::string &sName) {
  for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
    if (m.tree.Nodes[i].Tip && m.tree.Nodes[i].Source->Caption == sName)
      return static_cast<std::int32_t>(i);
  return -1;
}

TEST(TreeWindowModel, ClickingATipRootsTheTreeOnItsBranch) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  ASSERT_TRUE(m.PlotTree(Req("((A:1,B:2):0.5,(C:1,D:1):1);")));
  m.ChooseNode(false);
  ASSERT_TRUE(m.ClickLabel(TipNamed(m, "D")));
  // The new root halves D's branch; the old root's single child is folded
  // into the branch above it in the text. The halves are written with the
  // digits they have; the folded branch is a sum of lengths and keeps the
  // decimals of the longer-written.
  EXPECT_EQ(m.ShownText(), "(D:0.5,(C:1,(A:1,B:2):1.5):0.5);");
  EXPECT_EQ(m.RootAsMyNode->NumChildren(), 2u);
  // On a root of two children, a click on one of them leaves no node with
  // a single child behind.
  ASSERT_TRUE(m.PlotTree(Req("((A:1,B:2):0.5,C:3);")));
  m.ChooseNode(false);
  ASSERT_TRUE(m.ClickLabel(TipNamed(m, "C")));
  EXPECT_EQ(m.ShownText(), "(C:1.5,(A:1,B:2):2.0);");
  TreeWalk::Preorder(*m.RootAsMyNode, [](MyNode &n) { EXPECT_NE(n.Children.size(), 1u); });
}

// Rooting on a tip's branch splits it in two: the halves add up to the
// branch exactly and are written with every digit they have, so that the
// text reads back as the same halves (rounded to the tree's 8 decimals,
// 5E-8 became 3E-8 + 3E-8 and 1E-12 became 1E-12 + 1E-12). Where a half
// joins the branch beyond a root of two, the sum keeps the digits of both.
TEST(TreeWindowModel, RootingOnATipKeepsTheSplitBranchWhole) {
  const struct {
    const char *tree, *tip;
    const char *tipText, *restText; // the two branches at the new root, as written
    double dBranch;                 // the tip's branch; 0: the halves do not meet again
  } cases[] = {
      {"((A:0.00000005,B:0.12345678):0.05,C:0.2,D:0.3);", "A", "A:0.000000025", "):0.000000025", 5e-8},
      {"((A:1e-12,B:1):0.5,C:1,D:1);", "A", "A:0.0000000000005", "):0.0000000000005", 1e-12},
      {"((A:0.3,B:1):0.5,C:1,D:1);", "A", "A:0.15", "):0.15", 0.3},
      {"(A:0.00000005,(B:0.1,C:0.2):0.3);", "A", "A:0.000000025", "):0.300000025", 0},
      {"((A:1,B:2):0.5,C:0.00000003);", "C", "C:0.000000015", "):0.500000015", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tree);
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    NaryformModel m = Model();
    ASSERT_TRUE(m.PlotTree(Req(c.tree)));
    m.ChooseNode(false);
    ASSERT_TRUE(m.ClickLabel(TipNamed(m, c.tip)));
    ASSERT_EQ(m.RootAsMyNode->NumChildren(), 2u);
    // In the window's tree the halves add up to the branch exactly.
    if (c.dBranch != 0)
      EXPECT_EQ(m.RootAsMyNode->Child(0)->BranchLen + m.RootAsMyNode->Child(1)->BranchLen, c.dBranch);
    ui->QueueFile(dir / "t.dnd");
    ASSERT_TRUE(m.SaveTreeText());
    std::string copied;
    ASSERT_TRUE(m.RerootedText(copied));
    for (std::string text : {TestSupport::ReadAll(dir / "t.dnd"), m.ShownText(), copied}) {
      SCOPED_TRACE(text);
      for (const std::string kept : {c.tipText, c.restText}) {
        const std::size_t p = text.find(kept);
        ASSERT_NE(p, std::string::npos) << kept;
        EXPECT_NE(std::string(",);").find(text[p + kept.size()]), std::string::npos) << kept;
      }
      // Read back, the halves are the same doubles and add up to the branch.
      std::unique_ptr<MyNode> back;
      std::string err;
      ASSERT_TRUE(NHTreeRead::ReadNHTree(text, back, false, err)) << err;
      ASSERT_EQ(back->NumChildren(), 2u);
      EXPECT_EQ(back->Child(0)->BranchLen, m.RootAsMyNode->Child(0)->BranchLen);
      if (c.dBranch != 0)
        EXPECT_EQ(back->Child(0)->BranchLen + back->Child(1)->BranchLen, c.dBranch);
    }
  }
}

// A tree without lengths of its own (read without any, drawn with "Ignore
// branch lengths", a consensus tree) is copied and saved as its topology
// with its node labels: Copy rerooted/star tree wrote the lengths made up
// for the drawing (A:0.01000000), and before any node was chosen put an
// empty text on the clipboard; it now copies the tree on screen.
TEST(TreeWindowModel, TreesWithoutLengthsAreCopiedWithoutLengths) {
  const struct {
    const char *what, *tree;
    std::uint8_t type;
    bool bNoBranch, bIgnore, bStar;
    const char *click;       // a tip's name or an internal node's label
    const char *asShown;     // every road before a click
    const char *rerooted;    // Copy rerooted/star tree after it
  } cases[] = {
      {"no lengths", "((A,B)80,(C,D)70,E);", 0, true, false, false, "A", "((A,B)80,(C,D)70,E);",
       "(A,(B,((C,D)70,E)80));"},
      {"no lengths, star", "((A,B)80,(C,D)70,E);", 0, true, false, true, "80", "((A,B)80,(C,D)70,E);",
       "(A,B,((C,D)70,E)80);"},
      {"no lengths, drawn with them", "((A,B),(C,D));", 0, false, false, false, "D", "((A,B),(C,D));",
       "(D,(C,(A,B)));"},
      {"lengths ignored", "((A:1,B:2)75:0.5,(C:1,D:1):1);", 0, false, true, false, "A", "((A,B)75,(C,D));",
       "(A,(B,(C,D)75));"},
      {"consensus", "((A:[100]0.1,B:[100]0.1):[66.7]0.1,C:[100]0.1,(D:[100]0.1,E:[100]0.1):[100]0.1);", 2, true,
       false, false, "D", "((A,B)66.7,C,(D,E)100);", "(D,(E,((A,B)66.7,C)100));"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    NaryformModel m = Model();
    ASSERT_TRUE(m.PlotTree(Req(c.tree, c.type, c.bNoBranch)));
    if (c.bIgnore)
      m.IgnoreBranchLengths(true);
    // Before any click: the tree on screen on every road.
    std::string copied;
    ASSERT_TRUE(m.RerootedText(copied));
    EXPECT_EQ(copied, c.asShown);
    EXPECT_EQ(m.ShownText(), c.asShown);
    m.ChooseNode(c.bStar);
    const std::int32_t at = m.tree.FindLabel(c.click) >= 0 ? TipNamed(m, c.click) : NodeWithLabel(m, c.click);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(m.ClickLabel(at));
    ASSERT_TRUE(m.RerootedText(copied));
    EXPECT_EQ(copied, c.rerooted);
    // Copy tree and Save tree in text: the same tree, no lengths either.
    EXPECT_EQ(m.ShownText(), c.rerooted);
    ui->QueueFile(dir / "t.dnd");
    ASSERT_TRUE(m.SaveTreeText());
    EXPECT_EQ(TestSupport::ReadAll(dir / "t.dnd"), std::string(c.rerooted) + "\n");
  }
  // A window without a tree says so and copies nothing.
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  std::string copied = "kept";
  EXPECT_FALSE(m.RerootedText(copied));
  EXPECT_EQ(ui->messages.back().sPrompt, "There is no tree in the window to copy.");
}

TEST(TreeWindowModel, SavedAndCopiedTreeIsTheTreeOnScreen) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  NaryformModel m = Model();
  ASSERT_TRUE(m.PlotTree(Req("(((A:1,B:1)80:1,C:2)90:1,D:3);")));
  // As it came: the text as received.
  EXPECT_EQ(m.ShownText(), "(((A:1,B:1)80:1,C:2)90:1,D:3);");
  m.ChooseNode(false);
  ASSERT_TRUE(m.ClickLabel(NodeWithLabel(m, "80")));
  ui->QueueFile(dir / "rerooted.dnd");
  ASSERT_TRUE(m.SaveTreeText());
  // The new rooting, the support labels on their branches, the old root's
  // single child folded into one branch of length 1 + 3.
  EXPECT_EQ(TestSupport::ReadAll(dir / "rerooted.dnd"), "(A:1,B:1,(C:2,D:4)80:1);\n");
  // With branch lengths ignored the text has none.
  ASSERT_TRUE(m.PlotTree(Req("((A:1,B:2)75:0.5,(C:1,D:1):1);")));
  m.IgnoreBranchLengths(true);
  m.ChooseNode(false);
  ASSERT_TRUE(m.ClickLabel(TipNamed(m, "A")));
  EXPECT_EQ(m.ShownText(), "(A,(B,(C,D)75));");
}

TEST(TreeWindowModel, ConsensusTreeIsSavedWithSupportAsNodeLabels) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  NaryformModel m = Model();
  // As the bootstrap runs hand it over: every branch "[support]0.1".
  const std::string sMRC = "((A:[100]0.1,B:[100]0.1):[66.7]0.1,C:[100]0.1,(D:[100]0.1,E:[100]0.1):[100]0.1);";
  TreePlotPort::PlotTreeRequest r = Req(sMRC, 2, true);
  ASSERT_TRUE(m.PlotTree(r));
  EXPECT_TRUE(m.bReRootEnabled);
  ui->QueueFile(dir / "cons.tre");
  ASSERT_TRUE(m.SaveTreeText());
  EXPECT_EQ(ui->fileRequests.back().sFilter,
            "Newick tree, support values as node labels (*.tre)|*.tre|Consensus tree, annotated (*.mrc)|*.mrc|");
  // No invented lengths; the support values as node labels.
  EXPECT_EQ(TestSupport::ReadAll(dir / "cons.tre"), "((A,B)66.7,C,(D,E)100);\n");
  // The annotated form, for the program's own readers, on request.
  Ui::FileDialogResult mrc;
  mrc.bCancelled = false;
  mrc.sFileName = dir / "cons.mrc";
  mrc.iFilterIndex = 2;
  ui->QueueFile(mrc);
  ASSERT_TRUE(m.SaveTreeText());
  EXPECT_EQ(TestSupport::ReadAll(dir / "cons.mrc"), sMRC + "\n");
  // A name whose last dot starts no extension of the chosen type gets the
  // type's: the annotated form is no Newick file of that name.
  mrc.sFileName = dir / "Homo.sapiens";
  ui->QueueFile(mrc);
  ASSERT_TRUE(m.SaveTreeText());
  EXPECT_EQ(TestSupport::ReadAll(dir / "Homo.sapiens.mrc"), sMRC + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "Homo.sapiens"));
  ui->QueueFile(dir / "cons.v2");
  ASSERT_TRUE(m.SaveTreeText());
  EXPECT_EQ(TestSupport::ReadAll(dir / "cons.v2.tre"), "((A,B)66.7,C,(D,E)100);\n");
  // Re-rooting a consensus tree works, and the labels follow their groups.
  m.ChooseNode(false);
  ASSERT_TRUE(m.ClickLabel(TipNamed(m, "D")));
  EXPECT_EQ(m.ShownText(), "(D,(E,((A,B)66.7,C)100));");
}

// The tips below drawn node i, sorted and joined ("ABC").
std::string TipsBelow(const NaryformModel &m, std::int32_t i) {
  std::string s;
  std::vector<std::int32_t> stack{i};
  while (!stack.empty()) {
    const std::int32_t k = stack.back();
    stack.pop_back();
    if (m.tree.Nodes[k].Tip)
      s += m.tree.Nodes[k].Source->Caption;
    for (std::int32_t c : m.tree.Nodes[k].Children)
      stack.push_back(c);
  }
  std::sort(s.begin(), s.end());
  return s;
}

// The support texts of the picture (every text that is no tip name), each
// with the tips below the node it is drawn beside.
std::vector<std::pair<std::string, std::string>> DrawnSupports(const NaryformModel &m) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const TreeCaption &t : m.picture.texts) {
    if (t.s.empty() || (t.s.size() == 1 && std::isalpha(static_cast<unsigned char>(t.s[0]))))
      continue; // a tip, or nothing drawn
    std::string at = "?";
    for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i) {
      const NodeLabel &l = m.tree.Labels[i];
      if (!m.tree.Nodes[i].Tip && t.y == l.Top && std::fabs(t.x - (l.Left + 40 + l.Width)) < 1e-9)
        at = TipsBelow(m, static_cast<std::int32_t>(i));
    }
    out.emplace_back(t.s, at);
  }
  std::sort(out.begin(), out.end());
  return out;
}

using Supports = std::vector<std::pair<std::string, std::string>>;

// A support value belongs to a split of the tips: after any re-rooting it
// is drawn beside the node whose group is one side of that split, once,
// and a node left in the middle of a branch or a group the tree never had
// shows none.
TEST(TreeWindowModel, ConsensusSupportsAreDrawnAtTheirSplitsAfterReRooting) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  // A rooted consensus (the root has two children) as UPGMA runs give it.
  const std::string sRooted =
      "((A:[100]0.1,B:[100]0.1):[100]0.1,(C:[100]0.1,(D:[100]0.1,E:[100]0.1):[80]0.1):[100]0.1);";
  ASSERT_TRUE(m.PlotTree(Req(sRooted, 2, true)));
  // The root's split AB|CDE once, DE|ABC.
  EXPECT_EQ(DrawnSupports(m), (Supports{{"100", "AB"}, {"80", "DE"}}));
  m.ChooseNode(false);
  std::int32_t de = -1;
  for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
    if (!m.tree.Nodes[i].Tip && TipsBelow(m, static_cast<std::int32_t>(i)) == "DE")
      de = static_cast<std::int32_t>(i);
  ASSERT_TRUE(m.ClickLabel(de));
  // Rooted on DE: the old root stands alone in the branch to AB (no value
  // there), CAB is the other side of DE's split.
  EXPECT_EQ(DrawnSupports(m), (Supports{{"100", "AB"}, {"80", "ABC"}}));
  EXPECT_EQ(m.ShownText(), "(D,E,(C,(A,B)100)80);");

  // Unrooted, then rooted on a tip's branch: the group of all other tips
  // is no split of the tree and shows no value, neither 0 nor the tip's.
  const std::string sMRC = "((A:[100]0.1,B:[100]0.1):[66.7]0.1,C:[100]0.1,(D:[100]0.1,E:[100]0.1):[100]0.1);";
  ASSERT_TRUE(m.PlotTree(Req(sMRC, 2, true)));
  EXPECT_EQ(DrawnSupports(m), (Supports{{"100", "DE"}, {"66.7", "AB"}}));
  m.ChooseNode(false);
  ASSERT_TRUE(m.ClickLabel(TipNamed(m, "D")));
  EXPECT_EQ(DrawnSupports(m), (Supports{{"100", "ABC"}, {"66.7", "AB"}}));
  // Rooted on C's branch from there: AB and DE keep their values.
  m.ChooseNode(false);
  ASSERT_TRUE(m.ClickLabel(TipNamed(m, "C")));
  EXPECT_EQ(DrawnSupports(m), (Supports{{"100", "DE"}, {"66.7", "AB"}}));
}

TEST(TreeWindowModel, SavedConsensusTreeIsTheFileApeRead) {
  // The file ape's read.tree read (tests/data/treeview/README.md): our
  // save of the same tree gives these bytes, and ape found no branch
  // lengths and the support values as node labels.
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  NaryformModel m = Model();
  const std::string sData = std::string(ORVAK_TEST_DATA) + "/treeview/";
  ASSERT_TRUE(m.PlotTree(Req(TestSupport::ReadAll(sData + "consensus3.mrc"), 2, true)));
  ui->QueueFile(dir / "c.tre");
  ASSERT_TRUE(m.SaveTreeText());
  EXPECT_EQ(TestSupport::ReadAll(dir / "c.tre"), TestSupport::ReadAll(sData + "consensus3.tre"));
  const std::string ape = TestSupport::ReadAll(sData + "consensus3.tre.ape.txt");
  EXPECT_NE(ape.find("edge.length: NULL"), std::string::npos) << ape;
  EXPECT_NE(ape.find("node.label: \"\" \"100\" \"66.7\" \"33.3\""), std::string::npos) << ape;
  EXPECT_NE(ape.find("tip.label: \"Pan_troglodytes\" \"Homo_sapiens\" \"Gallus_gallus\""), std::string::npos) << ape;
}

// The branches of a Newick text of one-letter tips: the tips below each
// branch (sorted, joined by blanks), its length and the text after ")".
// A node with a single child is no branch of its own: its length goes to
// the branch below it, as ape's collapse.singles counts it.
struct Branch {
  double len = 0;
  std::string label;
};
std::map<std::string, Branch> BranchesOf(const std::string &s) {
  std::map<std::string, Branch> out;
  std::size_t i = 0;
  auto number = [&] {
    std::size_t b = i;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == '-' ||
                            s[i] == 'e' || s[i] == '+'))
      ++i;
    return s.substr(b, i - b);
  };
  // Returns the tips below; adds the node's branch (unless it is the root).
  std::function<std::string(bool)> node = [&](bool bRoot) {
    std::vector<std::string> tips;
    std::string label;
    std::size_t nChild = 0;
    if (s[i] == '(') {
      do {
        ++i;
        const std::string t = node(false);
        ++nChild;
        std::istringstream in(t);
        for (std::string x; in >> x;)
          tips.push_back(x);
      } while (s[i] == ',');
      EXPECT_EQ(s[i], ')') << s;
      ++i;
      label = number();
    } else {
      tips.push_back(std::string(1, s[i++]));
    }
    double len = 0;
    if (s[i] == ':') {
      ++i;
      len = std::stod(number());
    }
    std::sort(tips.begin(), tips.end());
    std::string key;
    for (const std::string &t : tips)
      key += (key.empty() ? "" : " ") + t;
    if (!bRoot) {
      if (nChild == 1) {
        out[key].len += len; // the single child's branch already holds its own part
      } else {
        out[key].len += len;
        out[key].label = label;
      }
    }
    return key;
  };
  node(true);
  EXPECT_EQ(s.substr(i), ";") << s;
  return out;
}

// Every export of a re-rooted or star tree (the saved text, "Copy tree in
// PHYLIP format" and "Copy rerooted/star tree") holds the tree R's ape makes
// of the same input: the same branches by the tips below them, their lengths
// and, in the saved text, the support texts on the same branches.
TEST(TreeWindowModel, ReRootedAndStarTreeTextsAreTheTreesApeRoots) {
  // tests/data/treeview/reroot_cases.tsv, made by reroot_cases.R there.
  std::map<std::string, std::map<std::string, Branch>> ape;
  {
    std::istringstream in(TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/treeview/reroot_cases.tsv"));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::vector<std::string> f;
      std::istringstream cells(line);
      for (std::string c; std::getline(cells, c, '\t');)
        f.push_back(c);
      f.resize(4);
      ape[f[0]][f[1]] = Branch{std::stod(f[2]), f[3]};
    }
  }
  const std::map<std::string, std::string> trees = {
      {"T1", "((A:1,B:2)75:0.5,(C:1,D:1)60:1,E:0.7);"},
      {"T2", "(((A:1,B:1)80:1,C:2)90:1,D:3);"},
      {"T3", "((((A:0.1,B:0.2)91:0.3,C:0.4)82:0.15,(D:0.25,E:0.35)73:0.05)64:0.2,F:0.6,G:0.45);"}};
  const struct {
    const char *name, *tree, *at; // at: the tips of the clicked node, or one tip
    bool bStar;
  } cases[] = {{"t1_cd", "T1", "CD", false},     {"t1_ab", "T1", "AB", false},   {"t1_tipD", "T1", "D", false},
               {"t1_tipE", "T1", "E", false},    {"t2_ab", "T2", "AB", false},   {"t2_tipC", "T2", "C", false},
               {"t3_ab", "T3", "AB", false},     {"t3_de", "T3", "DE", false},   {"t3_tipB", "T3", "B", false},
               {"t3_star_abc", "T3", "ABC", true}, {"t1_star_root", "T1", "ABCDE", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Ui::ScopedScriptedUi ui;
    TestSupport::ScratchDir dir;
    NaryformModel m = Model();
    ASSERT_TRUE(m.PlotTree(Req(trees.at(c.tree))));
    m.ChooseNode(c.bStar);
    std::int32_t at = -1;
    for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
      if ((std::string(c.at).size() == 1) == m.tree.Nodes[i].Tip && TipsBelow(m, static_cast<std::int32_t>(i)) == c.at)
        at = static_cast<std::int32_t>(i);
    ASSERT_TRUE(m.ClickLabel(at));
    const auto &want = ape.at(c.name);
    ui->QueueFile(dir / "t.dnd");
    ASSERT_TRUE(m.SaveTreeText());
    std::string saved = TestSupport::ReadAll(dir / "t.dnd");
    ASSERT_EQ(saved.back(), '\n');
    saved.pop_back();
    EXPECT_EQ(saved, m.ShownText());
    std::string copied;
    ASSERT_TRUE(m.RerootedText(copied));
    for (const bool bCopied : {false, true}) {
      const std::string &text = bCopied ? copied : saved;
      SCOPED_TRACE(text);
      const auto got = BranchesOf(text);
      ASSERT_EQ(got.size(), want.size());
      for (const auto &[tips, b] : want) {
        auto it = got.find(tips);
        ASSERT_NE(it, got.end()) << "no branch above " << tips;
        EXPECT_NEAR(it->second.len, b.len, 1e-9) << tips;
        // The copied text has no internal-node texts.
        EXPECT_EQ(it->second.label, bCopied ? "" : b.label) << tips;
      }
    }
  }
}

// Every road out of the window writes a length read from text as it was
// written, however the tree was re-rooted: Save tree in text and Copy tree
// in PHYLIP format (the tree on screen) as Copy rerooted/star tree does,
// for a tree drawn from its text and for one handed in as nodes. A double
// holds 0.12345678901234567 as 0.12345678901234566: its 17 decimals are
// kept and read back as the same number.
TEST(TreeWindowModel, EveryRoadWritesTheLengthsAsTheyWereRead) {
  const std::string sTree = "((A:0.12345678901234567,B:0.4060)80:9.418803897e-07,(C:1,D:2.5E-1):0.5,E:0.7);";
  for (const bool bNodes : {false, true}) {
    for (const char *at : {"CD", "E"}) {
      SCOPED_TRACE(std::string(bNodes ? "nodes, " : "text, ") + at);
      Ui::ScopedScriptedUi ui;
      TestSupport::ScratchDir dir;
      NaryformModel m = Model();
      std::unique_ptr<MyNode> root;
      std::string err;
      ASSERT_TRUE(NHTreeRead::ReadNHTree(sTree, root, false, err)) << err;
      if (bNodes) {
        TreePlotPort::PlotTree2Request r;
        r.TreeStr = sTree;
        r.RootAsMyNode = root.get();
        r.lNumOTU = 5;
        m.PlotTree2(r);
      } else {
        ASSERT_TRUE(m.PlotTree(Req(sTree)));
      }
      m.ChooseNode(false);
      std::int32_t k = -1;
      for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
        if ((std::string(at).size() == 1) == m.tree.Nodes[i].Tip && TipsBelow(m, static_cast<std::int32_t>(i)) == at)
          k = static_cast<std::int32_t>(i);
      ASSERT_TRUE(m.ClickLabel(k));
      ui->QueueFile(dir / "t.dnd");
      ASSERT_TRUE(m.SaveTreeText());
      std::string copied;
      ASSERT_TRUE(m.RerootedText(copied));
      for (const std::string &text : {TestSupport::ReadAll(dir / "t.dnd"), m.ShownText(), copied}) {
        SCOPED_TRACE(text);
        // Each length whole: followed by the end of its node.
        for (const std::string kept : {"A:0.12345678901234566", "B:0.4060", ":0.0000009418803897", "D:0.25"}) {
          const std::size_t p = text.find(kept);
          ASSERT_NE(p, std::string::npos) << kept;
          EXPECT_NE(std::string(",);").find(text[p + kept.size()]), std::string::npos) << kept;
        }
        std::unique_ptr<MyNode> back;
        ASSERT_TRUE(NHTreeRead::ReadNHTree(text, back, false, err)) << err;
        EXPECT_EQ(back->FindNode("A")->BranchLen, 0.12345678901234567);
      }
    }
  }
}

TEST(ShownTreeTextTest, SupportLabelsAndNames) {
  EXPECT_EQ(ShownTreeText::SupportLabel(200.0 / 3), "66.7");
  EXPECT_EQ(ShownTreeText::SupportLabel(100.0 / 3), "33.3");
  EXPECT_EQ(ShownTreeText::SupportLabel(100.0000033), "100");
  EXPECT_EQ(ShownTreeText::SupportLabel(50), "50");
  EXPECT_EQ(ShownTreeText::SupportLabel(99.96), "100");
  EXPECT_EQ(NewickLabel::Quote("Mus_musculus"), "Mus_musculus");
  EXPECT_EQ(NewickLabel::Quote("Homo sapiens"), "'Homo sapiens'");
  EXPECT_EQ(NewickLabel::Quote("a:b,c"), "'a:b,c'");
  EXPECT_EQ(NewickLabel::Quote("O'Brien (1)"), "'O''Brien (1)'");
}

TEST(TreeWindowModel, PaperAndFilesLeaveTheWindowAsItWas) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  TreePlotPort::PlotTree2Request r;
  std::unique_ptr<MyNode> root;
  std::string err;
  std::string s = "((A:[95]0.1,B:[95]0.1):[80]0.2,C:[100]0.3);";
  ASSERT_TRUE(NHTreeRead::ReadNHTreeSupport(s, root, false, err));
  r.TreeTypeNH0Dated1MRC2 = 2;
  r.TreeStr = s;
  r.RootAsMyNode = root.get();
  r.lNumOTU = 3;
  m.PlotTree2(r);
  m.SetFontSize(10);
  const std::string before = m.tree.Labels[1].Caption;
  const double dVert = m.VertSpace;
  const auto lines = m.Redraw().lines.size();
  for (int i = 0; i < 3; ++i) {
    const TreePicture page = m.PictureFor(m.PictureWidth, 2000, false);
    EXPECT_FALSE(page.lines.empty());
  }
  EXPECT_DOUBLE_EQ(m.VertSpace, dVert);
  EXPECT_EQ(m.tree.Labels[1].Caption, before);
  EXPECT_DOUBLE_EQ(m.tree.Nodes[1].BranchLen, 0.01);
  EXPECT_EQ(m.Redraw().lines.size(), lines);
  // The caller's tree is not changed by the window.
  EXPECT_DOUBLE_EQ(root->Child(0)->BranchLen, 0.2);
}

TEST(TreeViewCommandsTest, ViewingTreeFilesKeepsTheCurrentDataFile) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  RecordingShell shell;
  ShellPort *previous = Shell::Install(&shell);
  TestSupport::ScratchDir dir;
  mORVAK::sCurFile = "/data/current.fas";
  struct Case {
    std::string content;
    int iFilter;
  } cases[] = {{"((a:1,b:1)95:2,c:3);", 1}, {"   \n ", 2}, {"(a,b);\n(b,a);\n", 3}, {"no tree", 4}};
  for (const Case &c : cases) {
    Ui::FileDialogResult res;
    res.bCancelled = false;
    res.sFileName = dir.Write("t" + std::to_string(c.iFilter), c.content);
    res.iFilterIndex = c.iFilter;
    ui->QueueFile(res);
    TreeViewCommands::ViewTreeFile();
    EXPECT_EQ(mORVAK::sCurFile, "/data/current.fas");
  }
  ASSERT_EQ(plots->trees.size(), 1u);
  EXPECT_EQ(plots->trees[0].sTree, "((a:1,b:1)95:2,c:3);");
  EXPECT_TRUE(plots->trees[0].bInNodeVisible);
  EXPECT_EQ(shell.sDisplay, "(a,b);\n(b,a);\n");
  EXPECT_EQ(ui->messages[0].sPrompt, "The file " + dir / "t2" + " seems empty. Please try another file.");
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("Error encountered:\r\n" + dir / "t4" + ": A valid tree should end with", 0),
            0u);
  // Cancelling asks nothing more.
  const std::size_t n = ui->messages.size();
  TreeViewCommands::ViewTreeFile();
  EXPECT_EQ(ui->messages.size(), n);
  Shell::Install(previous);
}

// A tree whose branch length is no finite number (x, 1.5x, NaN, inf,
// 1e400), or whose parentheses do not match (the window could not read
// it), is refused with the reason before any tree window takes it, in
// pasted text and in files of either dialect, the file named.
TEST(TreeViewCommandsTest, LengthsThatAreNoNumbersAreRefusedBeforeAnyWindow) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  TestSupport::ScratchDir dir;
  const std::string notNumber = ": a branch length must be a finite number.";
  const struct {
    std::string pasted, pastedWhy, file, fileText, fileWhy;
  } cases[] = {
      {"((a:1,b:NaN),c:1);",
       "The branch length \"NaN\" of the tip b (character 9 of the tree) is not a number (NaN)" + notNumber, "t.tre",
       "((a:1,b:1):1e400,c:1);\n",
       "The branch length \"1e400\" of an inner node (character 12 of the tree) is too large for a number" + notNumber},
      {"((a:1,b:1.5x),c:1);",
       "The branch length \"1.5x\" of the tip b (character 9 of the tree) is not a number" + notNumber, "c.tre",
       "((a:[1]0.1,b:[1]x):[95]0.5,c:[1]0.1);\n",
       "The branch length \"x\" of the tip b (character 17 of the tree) is not a number" + notNumber},
      {"((a:1,b:1),c:1));", "Error in input tree: Left and right parentheses do not match.", "p.tre",
       "((a:1,b:1),c:1;\n", "Error in input tree: Left and right parentheses do not match."},
  };
  for (const auto &c : cases) {
    ui->messages.clear();
    TreeViewCommands::PasteTree(c.pasted);
    Ui::FileDialogResult res;
    res.bCancelled = false;
    res.sFileName = dir.Write(c.file, c.fileText);
    res.iFilterIndex = 1;
    ui->QueueFile(res);
    TreeViewCommands::ViewTreeFile();
    EXPECT_TRUE(plots->trees.empty());
    ASSERT_EQ(ui->messages.size(), 2u) << c.pasted;
    EXPECT_EQ(ui->messages[0].sPrompt, c.pastedWhy);
    EXPECT_EQ(ui->messages[1].sPrompt, "Error encountered:\r\n" + dir / c.file + ": " + c.fileWhy);
  }
}

TEST(TreeViewCommandsTest, PasteAndUserTreeTexts) {
  Ui::ScopedScriptedUi ui;
  TreePlotPort::ScopedRecordingPort plots;
  TreeViewCommands::PasteTree("  ((a,b),c);  ");
  ASSERT_EQ(plots->trees.size(), 1u);
  EXPECT_TRUE(plots->trees[0].bNoBranch);
  EXPECT_TRUE(plots->trees[0].bFresh);
  // A PHYLIP tree file's weight comment does not make a consensus tree.
  TreeViewCommands::PasteTree("(a:1,(b:1,c:1):1)[0.1667];");
  ASSERT_EQ(plots->trees.size(), 2u);
  EXPECT_EQ(plots->trees[1].TreeTypeNH0Dated1MRC2, 0);
  EXPECT_FALSE(plots->trees[1].bNoBranch);

  const SeqData saved = tSeq;
  tSeq = SeqData{};
  tSeq.sSeqName = {"A", "B", "C", "D"};
  tSeq.sSeq = {"A", "A", "A", "A"};
  tSeq.lNumSeq = 4;
  std::string s;
  EXPECT_TRUE(TreeViewCommands::UserTreeText(s));
  EXPECT_EQ(s, "(A,B,C,D);");
  // Names that tree text gives a meaning to are quoted, so that the editor
  // gets them whole ("Homo sapiens" came back as Homosapiens, "a,b" as two
  // tips).
  tSeq.sSeqName = {"Homo sapiens", "a,b", " C ", "D"};
  EXPECT_TRUE(TreeViewCommands::UserTreeText(s));
  EXPECT_EQ(s, "('Homo sapiens','a,b',' C ',D);");
  tSeq.sSeqName = {"A", "B", "C", "D"};
  tSeq.lNumSeq = 3;
  TestSupport::ScratchDir dir;
  ui->QueueFile(dir.Write("t.dnd", "((A:0.1,B:0.2):0.05,C:0.3);\n"));
  EXPECT_TRUE(TreeViewCommands::UserTreeText(s));
  EXPECT_EQ(s, "((A,B),C);");
  // A file whose tree is refused is named.
  ui->QueueFile(dir.Write("x.dnd", "((A:0.1,B:x):0.05,C:0.3);\n"));
  EXPECT_FALSE(TreeViewCommands::UserTreeText(s));
  EXPECT_EQ(ui->messages.back().sPrompt.rfind(dir / "x.dnd" + ": The branch length \"x\" of the tip B", 0), 0u)
      << ui->messages.back().sPrompt;
  EXPECT_FALSE(TreeViewCommands::UserTreeText(s)); // cancelled
  tSeq = saved;
}

TEST(TreeWindowModel, ViewControlsScaleSpacingAndFont) {
  Ui::ScopedScriptedUi ui;
  NaryformModel m = Model();
  m.dTemplateLabelH = 190;
  ASSERT_TRUE(m.PlotTree(Req("((Alpha:1,Beta:2):0.5,Gamma:3);")));
  const double start = m.dHorzScale;
  for (int i = 0; i < 10; ++i)
    m.HorizontalSpacing(false);
  for (int i = 0; i < 10; ++i)
    m.HorizontalSpacing(true);
  EXPECT_NEAR(m.dHorzScale / start, std::pow(0.99, 10), 1e-12);
  // The picture never gets narrower than the frame.
  EXPECT_GE(m.PictureWidth, m.FrameWidth);
  // A font change keeps the scale; only the room for names follows.
  const double scale = m.dHorzScale;
  m.SetFontSize(12);
  EXPECT_DOUBLE_EQ(m.dHorzScale, scale);
  EXPECT_DOUBLE_EQ(m.LabelRoom, 12 * 5 * 20 + 1000);
  EXPECT_DOUBLE_EQ(m.picture.fontSize, 12);
  // Rows: the arrows' label height grows only while below 200 twips; at
  // 12 points the names' own height (in proportion to 8 points' 190) holds.
  EXPECT_DOUBLE_EQ(m.LabelH, 285);
  m.SetFontSize(8);
  m.VerticalSpacing(true);
  EXPECT_NEAR(m.LabelH, 209, 1e-9);
  m.VerticalSpacing(true);
  EXPECT_NEAR(m.LabelH, 209, 1e-9);
  EXPECT_NEAR(m.VertSpace, 121, 1e-9);
  // Line thickness: the pen is half of it.
  m.SetLineThick(12);
  EXPECT_EQ(m.picture.penWidth, 6);
  // "Draw scale" redraws with the bar and says where it is.
  m.SetDrawScale(true);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The scale is at the bottom of the tree.", 0), 0u);
  EXPECT_DOUBLE_EQ(m.PictureHeight, 5 * m.VertSpace + m.dMaxTop + 10 * m.VertSpace);
}
