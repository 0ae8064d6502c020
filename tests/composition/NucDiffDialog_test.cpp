// The commands that open the nucleotide-differences dialog, its search in
// the lists and the checks of its "Go!" button.
#include "composition/mNucDiffDialog.h"

#include "NucCompTestData.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

using namespace mNucDiff;

namespace {

struct Opened {
  int calls = 0;
  bool bTwoSets = false, bLarge = false;
};

NucDiffFn Recorder(Opened &o, bool bComplete = true) {
  return [&o, bComplete](const SeqData &, bool bTwoSets, bool bLarge, std::string &sOut) {
    ++o.calls;
    o.bTwoSets = bTwoSets;
    o.bLarge = bLarge;
    sOut = "report";
    return bComplete;
  };
}

SeqData Many(int n, bool bAligned = true) {
  return NucCompTest::MakeSeqs(std::vector<std::string>(static_cast<size_t>(n), "ACGU"), {}, bAligned);
}

} // namespace

TEST(NucDiffCommands, DetailedOutputModes) {
  struct Case {
    int n;
    std::string file;
    bool bLarge;
  };
  for (const Case &c : {Case{291, "a.fas", false}, Case{292, "a.fas", true}, Case{400, "anc.rst", false},
                        Case{400, "anc.Mp", false}}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    Opened o;
    AnaNucDiffDetailedCommand(Many(c.n), *shell, c.file, {"1..2"}, Recorder(o));
    EXPECT_EQ(o.calls, 1) << c.n << c.file;
    EXPECT_EQ(o.bLarge, c.bLarge) << c.n << c.file;
    EXPECT_FALSE(o.bTwoSets);
    EXPECT_EQ(shell->sDisplay, "report");
  }
}

TEST(NucDiffCommands, RefusalsKeepThePanel) {
  struct Case {
    SeqData data;
    std::string file;
    bool bTwoSets;
    std::string message;
  };
  const std::vector<Case> cases = {
      {Many(3, false), "a.fas", false, "The sequences are not aligned. Operation aborted."},
      {Many(1), "a.fas", false, "At least two sequences are needed"},
      {Many(3, false), "a.fas", true, "The sequences are not aligned. Operation aborted."},
      {Many(1), "a.MP", true, "The input file format is RST or MP"},
      {Many(1), "a.fas", true, "For comparison between two sets of sequences, you need at least two sequences."},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "old";
    Opened o;
    if (c.bTwoSets) AnaTwoSetsCommand(c.data, *shell, c.file, Recorder(o));
    else AnaNucDiffDetailedCommand(c.data, *shell, c.file, {}, Recorder(o));
    EXPECT_EQ(o.calls, 0) << c.message;
    ASSERT_EQ(ui->messages.size(), 1u) << c.message;
    EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.message, 0), 0u) << ui->messages[0].sPrompt;
    EXPECT_EQ(shell->sDisplay, "old");
  }
  // A window closed without a report leaves the panel as it was.
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  shell->sDisplay = "old";
  Opened o;
  AnaTwoSetsCommand(Many(3), *shell, "a.fas", Recorder(o, false));
  EXPECT_TRUE(o.bTwoSets);
  EXPECT_EQ(shell->sDisplay, "old");
}

TEST(NucDiffDialog, FindInTheLists) {
  const std::vector<std::string> pairs = {"01..02", "01..12", "03..04", "03..12", "11..12"};
  const std::vector<std::string> names = {"06. Mouse", "07. Mole", "08. Rat", "09. mouse2"};
  struct Case {
    const std::vector<std::string> *list;
    std::string text;
    bool bExact;
    std::vector<int> hits;
  };
  const std::vector<Case> cases = {
      {&pairs, "^03", false, {2, 3}},          {&pairs, "12$", false, {1, 3, 4}},
      {&pairs, "1..1", false, {1, 4}},         {&names, "^Mo", false, {0, 1}},
      {&names, "Mouse", true, {}},             {&names, "07. mole", true, {1}},
      {&names, "mouse", false, {3}},           {&names, "^M$", false, {}},
      {&names, "", false, {}},
  };
  for (const Case &c : cases) EXPECT_EQ(FindEntries(*c.list, c.text, c.bExact), c.hits) << c.text;
}

TEST(NucDiffDialog, GoRefusesIncompleteChoices) {
  const SeqData d = Many(3);
  NullProgress progress;
  GoInput in;
  in.mode = Mode::Pair;
  EXPECT_EQ(RunGo(in, d, "a.fas", progress).sMessage, kMsgChooseRight);
  in.right = std::vector<std::string>(32768, "1..2");
  EXPECT_EQ(RunGo(in, d, "a.fas", progress).sMessage, kMsgTooMany);
  in.mode = Mode::TwoSet;
  in.right = {"1. s1", "2. s2", "3. s3"};
  in.left.clear();
  const GoResult r = RunGo(in, d, "a.fas", progress);
  EXPECT_EQ(r.sMessage, kMsgChooseLeft);
  EXPECT_FALSE(r.bDone);
}

TEST(NucDiffDialog, TwoSetsPassTheSmallerSetFirst) {
  const SeqData d = NucCompTest::MakeSeqs({"ACGUACGU", "ACGUACGA", "ACGAACGU", "ACGUACCU"}, {"n1", "n2", "n3", "n4"});
  NullProgress progress;
  struct Case {
    std::vector<std::string> left, right;
    std::string firstRow;
  };
  const std::vector<Case> cases = {
      {{"1. n1", "2. n2", "3. n3"}, {"4. n4"}, "n4 vs. n1"},
      {{"1. n1", "2. n2"}, {"3. n3", "4. n4"}, "n3 vs. n1"},
      {{"1. n1"}, {"2. n2", "3. n3", "4. n4"}, "n1 vs. n2"},
  };
  for (const Case &c : cases) {
    GoInput in;
    in.mode = Mode::TwoSet;
    in.left = c.left;
    in.right = c.right;
    const GoResult r = RunGo(in, d, "a.fas", progress);
    ASSERT_TRUE(r.bDone);
    const std::string &s = r.report.sReport;
    const size_t at = s.find(std::string(78, '-'));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(s.substr(at + 80, c.firstRow.size()), c.firstRow);
  }
}
