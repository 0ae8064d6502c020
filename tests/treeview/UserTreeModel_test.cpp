// The user-tree editor without its window: regrafting by dropping one
// label on another or on the waste bin, undo and kept topologies,
// calibration times, parsimony evaluation and the export to callers.
#include "treeview/UserTreeModel.h"

#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "treeview/ParsimonyPort.h"
#include "trees/NHTreeRead.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

UserTreeModel Editor(const std::string &sTree) {
  UserTreeModel m;
  m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()) + 60; };
  std::string t = sTree;
  EXPECT_TRUE(m.Start(t, true)) << sTree;
  return m;
}

// The label of a tip or of an internal node given by one of its tips'
// names joined by "+" (the node whose tips are exactly those).
std::int32_t Label(const UserTreeModel &m, const std::string &sWhat) {
  if (sWhat.find('+') == std::string::npos)
    return m.tree.FindLabel(sWhat);
  for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i) {
    std::string tips;
    std::vector<std::int32_t> stack{static_cast<std::int32_t>(i)};
    std::vector<std::string> names;
    while (!stack.empty()) {
      const std::int32_t k = stack.back();
      stack.pop_back();
      if (m.tree.Nodes[k].Children.empty())
        names.push_back(m.tree.Labels[k].Caption);
      for (std::int32_t c : m.tree.Nodes[k].Children)
        stack.push_back(c);
    }
    std::sort(names.begin(), names.end());
    for (const auto &n : names)
      tips += (tips.empty() ? "" : "+") + n;
    if (tips == sWhat)
      return static_cast<std::int32_t>(i);
  }
  return -1;
}

} // namespace

TEST(UserTreeEdit, DropsRegraftAsTheRulesSay) {
  Ui::ScopedScriptedUi ui;
  struct Case {
    const char *tree, *dragged, *target, *result;
  } cases[] = {
      {"(A,B,C,D);", "B", "A", "(C,D,(A,B));"},
      {"((A,B),C,D);", "C", "A", "((B,(A,C)),D);"},
      {"((A,B),(C,D));", "A", "C", "((D,(C,A)),B);"},
      {"(A,(B,C));", "A", "B", "(C,(B,A));"},
      {"(((A,B),C),D);", "A+B", "A+B+C", "((C,B,A),D);"},
      {"(A,B,C);", "A", "B", "(C,(B,A));"},
      {"(A,B);", "A", "B", "(A,B);"},
  };
  for (const Case &c : cases) {
    UserTreeModel m = Editor(c.tree);
    EXPECT_TRUE(m.Drop(Label(m, c.dragged), Label(m, c.target))) << c.tree;
    EXPECT_EQ(m.SavedTrees.back(), c.result) << c.tree << " " << c.dragged << " on " << c.target;
    EXPECT_EQ(m.SavedTrees.size(), 2u);
  }
}

TEST(UserTreeEdit, RefusedDropsLeaveTheKeptTreesAlone) {
  Ui::ScopedScriptedUi ui;
  UserTreeModel m = Editor("(((A,B),C),D);");
  EXPECT_FALSE(m.Drop(Label(m, "A+B+C"), Label(m, "A")));
  EXPECT_EQ(ui->messages.back().sPrompt, "You should not drop a clade onto a descendant of the clade.");
  EXPECT_EQ(m.SavedTrees.size(), 1u);
  // A tip on its own parent: a message, and the same text kept once more.
  EXPECT_TRUE(m.Drop(Label(m, "D"), Label(m, "A+B+C+D")));
  EXPECT_EQ(ui->messages.back().sPrompt, "There is no obvious operation by dropping a leaf onto its parental node.");
  EXPECT_EQ(m.SavedTrees.size(), 2u);
  EXPECT_EQ(m.SavedTrees[1], "(((A,B),C),D);");
}

TEST(UserTreeEdit, WasteBinRemovesClades) {
  Ui::ScopedScriptedUi ui;
  struct Case {
    const char *tree, *dropped, *result;
  } cases[] = {
      {"(A,B,C);", "A", "(B,C);"},
      {"(A,(B,C));", "A", "(C,B);"},
      {"((A,B),C);", "C", "(B,A);"},
      {"(A,B);", "A", "(B);"},
      {"((A,B),(C,D));", "A", "((C,D),B);"},
      {"((A),B,C);", "A", "(B,C);"}, // a node left without children goes too
  };
  for (const Case &c : cases) {
    UserTreeModel m = Editor(c.tree);
    EXPECT_TRUE(m.DropOnBin(Label(m, c.dropped))) << c.tree;
    EXPECT_EQ(m.SavedTrees.back(), c.result) << c.tree;
  }
}

TEST(UserTreeEdit, RegraftAndUndoOnASixTipTree) {
  Ui::ScopedScriptedUi ui;
  UserTreeModel m = Editor("(((A,B),C),(D,(E,F)));");
  const std::string t0 = m.SavedTrees.back();
  ASSERT_TRUE(m.Drop(Label(m, "E"), Label(m, "A")));
  const std::string t1 = m.SavedTrees.back();
  EXPECT_EQ(t1, "(((B,(A,E)),C),(D,F));");
  ASSERT_TRUE(m.Drop(Label(m, "C"), Label(m, "D")));
  const std::string t2 = m.SavedTrees.back();
  EXPECT_EQ(t2, "((F,(D,C)),(B,(A,E)));");
  ASSERT_TRUE(m.DropOnBin(Label(m, "B")));
  EXPECT_EQ(m.SavedTrees.back(), "((F,(D,C)),(A,E));");
  EXPECT_EQ(m.lNumOTU, 5);
  // Undo walks back one tree at a time, redrawing each.
  m.Undo();
  EXPECT_EQ(m.SavedTrees.back(), t2);
  EXPECT_EQ(m.lNumOTU, 6);
  m.Undo();
  EXPECT_EQ(m.SavedTrees.back(), t1);
  m.Undo();
  EXPECT_EQ(m.SavedTrees.back(), t0);
  EXPECT_FALSE(m.UndoEnabled());
  EXPECT_EQ(m.tree.Labels.size(), 11u);
  m.Undo();
  EXPECT_EQ(ui->messages.back().sPrompt, "There is no backed tree in memory");
}

TEST(UserTreeEdit, NumberOfKeptTopologies) {
  Ui::ScopedScriptedUi ui;
  UserTreeModel m = Editor("(A,B,C,D,E);");
  for (int i = 0; i < 7; ++i)
    m.RefreshTree("(A,B,C,D,E);");
  ASSERT_EQ(m.SavedTrees.size(), 8u);
  struct Case {
    std::optional<std::string> answer;
    std::int32_t limit;
    std::size_t kept;
    const char *message;
  } cases[] = {
      {"abc", 4, 8,
       "The number of saved trees should be an integer. The number of saved trees must be a whole number from 1 to "
       "2147483647; \"abc\" is not."},
      {std::nullopt, 4, 8, "The number of saved trees should be an integer."},
      {"0", 4, 8,
       "The number of saved trees should be at least 1. The number of saved trees must be a whole number from 1 to "
       "2147483647; \"0\" is not."},
      {"99999999999", 4, 8,
       "The number of saved trees should be an integer. The number of saved trees must be a whole number from 1 to "
       "2147483647; \"99999999999\" is not."},
      {"3", 3, 3, nullptr},
      // Taken exactly: 2.5 was rounded to 2.
      {"2.5", 3, 3,
       "The number of saved trees should be an integer. The number of saved trees must be a whole number from 1 to "
       "2147483647; \"2.5\" is not."},
      {"2", 2, 2, nullptr},
  };
  for (const Case &c : cases) {
    const std::size_t nMsg = ui->messages.size();
    ui->QueueInput(c.answer);
    m.AskMaxNumTree();
    EXPECT_EQ(m.MaxNumTree, c.limit) << c.answer.value_or("<cancel>");
    EXPECT_EQ(m.SavedTrees.size(), c.kept);
    if (c.message)
      EXPECT_EQ(ui->messages.back().sPrompt, c.message);
    else
      EXPECT_EQ(ui->messages.size(), nMsg);
  }
}

TEST(UserTreeEdit, CalibrationTimes) {
  Ui::ScopedScriptedUi ui;
  UserTreeModel m;
  m.bTreeForDating = true;
  std::string t = "((A,B),(C,D));";
  ASSERT_TRUE(m.Start(t, true));
  const std::int32_t ab = Label(m, "A+B");
  EXPECT_TRUE(m.tree.Labels[0].Visible); // the root can be calibrated too
  ui->QueueInput("0.5");
  m.Calibrate(ab);
  EXPECT_EQ(m.NodeCP.size(), 1u);
  EXPECT_EQ(m.tree.Labels[ab].BackColor, UserTreeModel::kCalibColor);
  // Letters ask again; a negative time is refused and asked again; 2 then.
  ui->QueueInput("soon");
  ui->QueueInput("-1");
  ui->QueueInput("2");
  m.Calibrate(ab);
  EXPECT_EQ(m.NodeCP.size(), 1u);
  EXPECT_DOUBLE_EQ(m.tree.Nodes[ab].Source->Dist2Tip, 2);
  EXPECT_EQ(ui->inputPrompts.size(), 4u);
  // The letters were told in words before the question came again.
  bool bToldLetters = false;
  for (const auto &msg : ui->messages)
    bToldLetters |= msg.sPrompt == "A calibration time must be a number of 0 or more; \"soon\" is not.";
  EXPECT_TRUE(bToldLetters);
  // Cancel, or an empty answer, leaves the time as it was and asks no more.
  for (std::optional<std::string> answer : {std::optional<std::string>(), std::optional<std::string>("  ")}) {
    const std::size_t nBefore = ui->inputPrompts.size();
    ui->QueueInput(answer);
    m.Calibrate(ab);
    EXPECT_EQ(ui->inputPrompts.size(), nBefore + 1);
    EXPECT_DOUBLE_EQ(m.tree.Nodes[ab].Source->Dist2Tip, 2);
    EXPECT_EQ(m.tree.Labels[ab].BackColor, UserTreeModel::kCalibColor);
  }
  // 0 takes the calibration away.
  ui->QueueInput("0");
  m.Calibrate(ab);
  EXPECT_TRUE(m.NodeCP.empty());
  EXPECT_EQ(m.tree.Labels[ab].BackColor, m.NormalBackColor);
  // A tip turns blue and asks nothing.
  const std::size_t nAsked = ui->inputPrompts.size();
  m.Calibrate(Label(m, "C"));
  EXPECT_EQ(ui->inputPrompts.size(), nAsked);
  EXPECT_EQ(m.tree.Labels[Label(m, "C")].BackColor, UserTreeModel::kTargetBackColor);
  // Outside dating mode nothing is asked.
  UserTreeModel plain = Editor("((A,B),(C,D));");
  plain.Calibrate(Label(plain, "A+B"));
  EXPECT_EQ(ui->inputPrompts.size(), nAsked);
}

TEST(UserTreeEdit, ExportChecksTheRootAndCalibrations) {
  Ui::ScopedScriptedUi ui;
  {
    UserTreeModel m;
    m.bTreeForDating = true;
    std::string t = "(A,B,C);";
    ASSERT_TRUE(m.Start(t, true));
    EXPECT_FALSE(m.Export());
    EXPECT_EQ(ui->messages.back().sPrompt.rfind("The root has more than two child nodes.", 0), 0u);
  }
  {
    UserTreeModel m;
    m.bTreeForDating = true;
    std::string t = "((A,B),C);";
    ASSERT_TRUE(m.Start(t, true));
    EXPECT_FALSE(m.Export());
    EXPECT_EQ(ui->messages.back().sPrompt.rfind("You have not set any calibration point.", 0), 0u);
    ui->QueueInput("1.5");
    m.Calibrate(Label(m, "A+B"));
    EXPECT_TRUE(m.Export());
    EXPECT_EQ(m.sTreeOut, "((A,B),C);");
    ASSERT_TRUE(m.MyRoot);
    EXPECT_EQ(m.NodeCP.size(), 1u);
    EXPECT_DOUBLE_EQ(m.NodeCP.begin()->second->Dist2Tip, 1.5);
  }
  struct Case {
    const char *tree, *out;
  } clock[] = {{"((A,B),C);", "((A,B),C);\r\n(A,B,C);"}, {"(A,(B,C));", "(A,(B,C));\r\n(B,C,A);"}};
  for (const Case &c : clock) {
    UserTreeModel m;
    m.bTreeForClockTest = true;
    std::string t = c.tree;
    ASSERT_TRUE(m.Start(t, true));
    EXPECT_TRUE(m.Export());
    EXPECT_EQ(m.sTreeOut, c.out);
    EXPECT_FALSE(m.bRooted);
    EXPECT_TRUE(m.bExported);
  }
}

// A root with a single child ("(((A,B),(C,D)));") has no two sides: Export
// says so in words in the three modes that need a rooted tree (the clock
// test's unrooted copy stopped at it with the error box), and dragging
// that child onto the root, as the message says, mends it.
TEST(UserTreeEdit, ExportRefusesARootWithASingleChildInWords) {
  for (int iMode = 0; iMode < 3; ++iMode) {
    Ui::ScopedScriptedUi ui;
    UserTreeModel m = Editor("(((A,B),(C,D)));");
    (iMode == 0 ? m.bTreeForClockTest : iMode == 1 ? m.bTreeForDating : m.bOutTreeRooted) = true;
    EXPECT_FALSE(m.Export()) << iMode;
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_EQ(ui->messages.back().sPrompt, "The root has a single child node. Please drag that node onto the root to "
                                           "make a rooted tree with two child nodes.");
    EXPECT_FALSE(m.bExported);
    std::int32_t lChild = -1; // the root's only child (its tips are the root's too)
    for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
      if (m.tree.Nodes[i].Source == m.MyRoot->Child(0))
        lChild = static_cast<std::int32_t>(i);
    ASSERT_TRUE(m.Drop(lChild, 0));
    ASSERT_EQ(m.MyRoot->Children.size(), 2u);
    if (iMode == 1) {
      ui->QueueInput("1.5");
      m.Calibrate(Label(m, "A+B"));
    }
    EXPECT_TRUE(m.Export()) << ui->messages.back().sPrompt;
    if (iMode == 0)
      EXPECT_EQ(m.sTreeOut, "((C,D),(A,B));\r\n(C,D,(A,B));");
  }
  // Without a mode that needs a root, the tree is handed over as it is.
  Ui::ScopedScriptedUi ui;
  UserTreeModel m = Editor("(((A,B),(C,D)));");
  EXPECT_TRUE(m.Export());
  EXPECT_EQ(m.sTreeOut, "(((A,B),(C,D)));");
}

TEST(UserTreeEdit, EvaluationShowsLengthAndIndicesAndKeepsThePrevious) {
  Ui::ScopedScriptedUi ui;
  SeqData seq;
  seq.sSeq = {"AAGGA", "AAGGC", "GGAAC", "GGAAT", "GAAAT"};
  seq.sSeqName = {"a", "b", "c", "d", "e"};
  seq.lNumSeq = 5;
  seq.lSeqLen = 5;
  UserTreeModel m = Editor("(((a,b),c),(d,e));");
  // Without the parsimony engine the evaluation says it is not there.
  ParsimonyPort::Install({});
  EXPECT_THROW(m.Evaluate(seq), OrvakError);
  // The engine (tested with the parsimony engine) gets the last saved tree.
  std::vector<std::string> asked;
  ParsimonyPort::Install([&](const std::vector<std::string> &, const std::vector<std::string> &names, std::int32_t n,
                             std::int32_t L, std::int32_t, std::int32_t, const std::string &sTree, double &NumStep,
                             double &CI, double &RI, double &RC) {
    EXPECT_EQ(names, seq.sSeqName);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(L, 5);
    asked.push_back(sTree);
    NumStep = asked.size() == 1 ? 8 : 7;
    CI = 6.0 / NumStep;
    RI = (11.0 - NumStep) / 5.0;
    RC = CI * RI;
    return true;
  });
  // Nothing evaluated yet: both labels empty (no placeholder number).
  EXPECT_EQ(m.lblCurLike, "");
  EXPECT_EQ(m.lblPrevLike, "");
  ASSERT_TRUE(m.Evaluate(seq));
  EXPECT_EQ(m.lblPrevLike, "");
  const std::string first = m.lblCurLike;
  EXPECT_EQ(first, "8,0.75,0.60,0.45");
  ASSERT_TRUE(m.Drop(Label(m, "c"), Label(m, "d")));
  ASSERT_TRUE(m.Evaluate(seq));
  EXPECT_EQ(m.lblPrevLike, first);
  EXPECT_EQ(m.lblCurLike, "7,0.86,0.80,0.69");
  ASSERT_EQ(asked.size(), 2U);
  EXPECT_EQ(asked[1], m.SavedTrees.back());
  ParsimonyPort::Install({});
}

TEST(UserTreeEdit, OpeningATextShowsItAsACladogramAndStartsAnew) {
  Ui::ScopedScriptedUi ui;
  UserTreeModel m = Editor("(A,B,C,D);");
  ASSERT_TRUE(m.Drop(Label(m, "B"), Label(m, "A")));
  EXPECT_FALSE(m.OpenText("((A:0.1,B:0.2):0.05,C:0.3)"));
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("A valid tree should end with", 0), 0u);
  EXPECT_EQ(m.SavedTrees.size(), 2u);
  // Parentheses that do not match are refused before the tree is cleared
  // (the window asks its question only after this check); a file is named.
  EXPECT_FALSE(m.CheckText("((A,B),C));"));
  EXPECT_EQ(ui->messages.back().sPrompt, "Error in input tree: Left and right parentheses do not match.");
  EXPECT_FALSE(m.OpenText("((A,B),C;", "/data/t.dnd"));
  EXPECT_EQ(ui->messages.back().sPrompt,
            "/data/t.dnd: Error in input tree: Left and right parentheses do not match.");
  EXPECT_EQ(m.SavedTrees.size(), 2u);
  EXPECT_TRUE(m.OpenText("  ((A:0.1,B:0.2):0.05,C:0.3);  "));
  ASSERT_EQ(m.SavedTrees.size(), 1u);
  EXPECT_EQ(m.SavedTrees.back(), "((A,B),C);");
  // A typo in a length is told, and the tree drawn stays.
  EXPECT_FALSE(m.OpenText("((A:0.1,B:x):0.05,C:0.3);"));
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("The branch length \"x\" of the tip B (character 11 of the tree) is not a "
                                              "number",
                                              0),
            0u)
      << ui->messages.back().sPrompt;
  EXPECT_EQ(m.SavedTrees.size(), 1u);
  // A text the reader refuses is refused with the reader's reason.
  try {
    std::string t = "((A:0.1,B:inf):0.05,C:0.3);";
    m.Start(t, false);
    ADD_FAILURE() << "no refusal";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Description.rfind("Failed to parse tree. Error in input tree: The branch length \"inf\" of the tip B", 0),
              0u)
        << e.Description;
  }
}

// A new type size kept the scale and widened the picture by the room the
// names grew, so at larger sizes the names ran past the window's edge. At
// every size the tree is scaled anew so that the widest name (the tips of a
// cladogram end level) ends 200 twips inside the frame; the arrows' spacing
// stays; names that alone are wider than the frame get a picture just wide
// enough for them and the tree its least width of 100 twips.
TEST(UserTreeEdit, EveryTypeSizeFitsTheTreeAndItsNamesToTheFrame) {
  Ui::ScopedScriptedUi ui;
  const auto laidOut = [](double frame, double size, int arrows) {
    auto m = std::make_unique<UserTreeModel>();
    UserTreeModel &r = *m;
    // 7.5 twips a letter a point, about a serif type's.
    r.measure = [&r](const std::string &s) { return 7.5 * r.LabelFontSize * static_cast<double>(s.size()) + 60; };
    r.FrameWidth = frame;
    std::string t = "((Gorilla_gorilla,Pongo),(Homo,(Pan,Hylobates_lar)));";
    EXPECT_TRUE(r.Start(t, true));
    for (int k = 0; k < std::abs(arrows); ++k)
      r.HorizontalSpacing(arrows > 0);
    r.SetFontSize(size);
    return m;
  };
  // Where the widest name's label ends, and where the tips' branches end.
  const auto ends = [](const UserTreeModel &m) {
    double name = 0, branch = 0;
    for (std::size_t i = 0; i < m.tree.Nodes.size(); ++i)
      if (m.tree.Nodes[i].Tip) {
        const NodeLabel &l = m.tree.Labels[i];
        name = std::max(name, l.Left + l.Width);
        branch = std::max(branch, l.Left - 2 * m.tree.Labels[0].Width);
      }
    return std::pair{name, branch};
  };
  const struct {
    double frame, size;
    int arrows; // pressed up (+) or down (-)
    bool bFits;
  } cases[] = {
      {9000, 8, 0, true},   {9000, 20, 0, true},  {9000, 36, 0, true}, {9000, 20, 3, true},
      {9000, 20, -3, true}, {6000, 48, 0, false}, {6000, 48, 2, false},
  };
  for (const auto &c : cases) {
    const auto m = laidOut(c.frame, c.size, c.arrows), fitted = laidOut(c.frame, c.size, 0);
    const std::string what = std::to_string(c.size) + " points, arrows " + std::to_string(c.arrows);
    const auto [name, branch] = ends(*m);
    const auto [name0, branch0] = ends(*fitted);
    EXPECT_NEAR(name0, fitted->picture.width - 200, 1e-6) << what;
    if (c.bFits)
      EXPECT_DOUBLE_EQ(fitted->picture.width, c.frame) << what;
    else
      EXPECT_NEAR(branch0 - 400, 100, 1e-6) << what;
    EXPECT_NEAR(branch - 400, std::pow(c.arrows > 0 ? 1.1 : 0.9, std::abs(c.arrows)) * (branch0 - 400), 1e-6) << what;
    EXPECT_NEAR(m->picture.width, std::max(c.frame, name + 200), 1e-6) << what;
  }
}

// The editor draws trees with lengths whose sums no double holds, or tiny
// ones, with every tip at a finite place inside its picture, the deeper
// further right; a new branch is half the deepest tip long.
TEST(UserTreeEdit, TreesOfExtremeDepthDrawEveryTip) {
  Ui::ScopedScriptedUi ui;
  const struct {
    const char *tree;
    double unit; // the length of a new branch
  } cases[] = {{"((A:1e308,B:0.1):1e308,C:0.3,D:0.2);", 1e308}, {"((A:1e-308,B:5e-309):1e-308,C:3e-309,D:2e-309);", 1e-308}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tree);
    UserTreeModel m;
    m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()) + 60; };
    std::string t = c.tree;
    ASSERT_TRUE(m.Start(t, false));
    std::vector<double> left;
    for (const char *name : {"A", "B", "C", "D"}) {
      const NodeLabel &l = m.tree.Labels.at(static_cast<std::size_t>(m.tree.FindLabel(name)));
      EXPECT_TRUE(std::isfinite(l.Left)) << name;
      EXPECT_GE(l.Left, 0) << name;
      EXPECT_LE(l.Left + l.Width, m.picture.width) << name;
      left.push_back(l.Left);
    }
    EXPECT_GT(left[0], left[1]);
    for (const TreeBox &b : m.picture.boxes)
      EXPECT_TRUE(std::isfinite(b.x + b.w));
    EXPECT_DOUBLE_EQ(m.UnitBranchLen, c.unit);
  }
}

// Edits of a tree whose lengths lie within a hair of the largest double
// give tree texts that read back, each length kept (rounded to 15 digits
// such a length reads as an overflow, and the edited tree was lost).
TEST(UserTreeEdit, EditsOfTreesWithTheLargestLengthsReadBack) {
  Ui::ScopedScriptedUi ui;
  const std::string kMax = "1.7976931348623157e308";
  const struct {
    const char *dragged, *target; // target "" for the waste bin
  } edits[] = {{"C", "D"}, {"B", "C"}, {"D", ""}};
  for (const auto &e : edits) {
    SCOPED_TRACE(e.dragged);
    UserTreeModel m;
    m.measure = [](const std::string &s) { return 60.0 * static_cast<double>(s.size()) + 60; };
    std::string t = "((A:" + kMax + ",B:1):" + kMax + ",C:1,D:1);";
    ASSERT_TRUE(m.Start(t, false));
    EXPECT_TRUE(*e.target ? m.Drop(Label(m, e.dragged), Label(m, e.target)) : m.DropOnBin(Label(m, e.dragged)));
    ASSERT_EQ(m.SavedTrees.size(), 2u);
    std::unique_ptr<MyNode> back;
    std::string err;
    ASSERT_TRUE(NHTreeRead::ReadNHTree(m.SavedTrees.back(), back, false, err)) << m.SavedTrees.back() << " " << err;
    EXPECT_FALSE(m.tree.Empty());
    double a = 0;
    TreeWalk::Preorder(*back, [&](MyNode &n) {
      if (n.Caption == "A")
        a = n.BranchLen;
    });
    EXPECT_EQ(a, std::numeric_limits<double>::max());
  }
}
