#include "RecordingProgress.h"
#include "comparative/BinaryTreeEval.h"

#include "ComparativeFixtures.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/ErrHandler.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>

using namespace ComparativeFixtures;

namespace {

SeqData Buffer8() {
  const auto d = ReadBinary8();
  SeqData s;
  s.sSeq = d.sSeq;
  s.sSeqName = d.sName;
  s.lNumSeq = 8;
  s.lSeqLen = 12;
  s.bAligned = true;
  s.sSeqType = "Binary";
  return s;
}

// The states are the first two distinct characters that are no gap or
// missing value ('-', '?', 'N'), whichever sequence holds them; a third is
// found where it first occurs.
TEST(BinarySymbols, StatesAreTheFirstTwoThatAreNoGapOrMissingValue) {
  const struct {
    std::vector<std::string> seq;
    std::string sSymbols;
  } cases[] = {
      {{"00001", "1"}, "01"},   {{"0000", "0-01"}, "01"}, {{"-0", "1"}, "01"}, {{"?1", "0"}, "10"},
      {{"N?-", "-1", "0"}, "10"}, {{"RYRY"}, "RY"},         {{"aaa", "aa"}, "a"}, {{"??", "-N"}, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(BinaryTreeEval::FindSymbols(c.seq, static_cast<int32_t>(c.seq.size())), c.sSymbols) << c.seq[0];
  int32_t i = -1, j = -1;
  EXPECT_FALSE(BinaryTreeEval::FindThirdState({"01?", "-N1"}, 2, 3, "01", i, j));
  ASSERT_TRUE(BinaryTreeEval::FindThirdState({"01?", "-N1", "0A1"}, 3, 3, "01", i, j));
  EXPECT_EQ(i, 2);
  EXPECT_EQ(j, 1);
  EXPECT_EQ(BinaryTreeEval::MissingCodes({"0?1", "-N?"}, 2), "?-N");
}

// The checks before the tree file, in order, each ending the command with
// the report left on show. Data the model cannot take are refused in
// words: a third state (named with its sequence and site), one state only,
// no state at all. A first character "?" used to become state 0, and the
// rest stopped on the error dialog after the tree file.
TEST(BinaryTreeCommand, RefusesUnfitBuffers) {
  struct Case {
    const char *sWhat;
    std::function<void(SeqData &)> change;
    std::string sMessage;
  };
  const std::vector<Case> cases = {
      {"empty", [](SeqData &s) { s = SeqData{}; }, "Please read a sequence file first."},
      {"nucleotides", [](SeqData &s) { s.sSeqType = "NonProtein"; }, "This function is for binary data only."},
      {"two sequences",
       [](SeqData &s) {
         s.lNumSeq = 2;
         s.sSeq.resize(2);
         s.sSeqName.resize(2);
       },
       "You must have at least three sequences to make a tree."},
      {"unaligned", [](SeqData &s) { s.bAligned = false; }, "The sequences are not aligned. Operation aborted."},
      {"duplicate name", [](SeqData &s) { s.sSeqName[5] = "B"; },
       "The name B occurs more than once in the data. Each OTU needs a name of its own."},
      {"a third state", [](SeqData &s) { s.sSeq[3][4] = 'A'; },
       "Sequence D holds a third state \"A\" at site 5, besides \"0\" and \"1\". Binary characters have two "
       "states; gaps and missing values are written '-', '?' or 'N'."},
      {"a third state, the first character missing", [](SeqData &s) { s.sSeq[0][0] = '?', s.sSeq[3][4] = '2'; },
       "Sequence D holds a third state \"2\" at site 5, besides \"1\" and \"0\". Binary characters have two "
       "states; gaps and missing values are written '-', '?' or 'N'."},
      {"one state",
       [](SeqData &s) {
         for (auto &q : s.sSeq)
           std::replace(q.begin(), q.end(), '1', '?');
         s.sSeq[0][0] = 'N';
       },
       "The data hold one state only (\"0\", with \"N\" and \"?\" read as gaps or missing values): every tree has "
       "the same likelihood (lnL 0), and no rate of change can be estimated. Tree evaluation with binary data needs "
       "characters with two states."},
      {"no state",
       [](SeqData &s) {
         for (auto &q : s.sSeq)
           q.assign(q.size(), '-');
       },
       "The data hold no state: every character is a gap or missing value (\"-\"). Tree evaluation with binary "
       "data needs characters with two states."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(DataPath("tree8.nwk"));
    RecordingShell shell;
    shell.sDisplay = "untouched";
    SeqData s = Buffer8();
    c.change(s);
    BinaryTreeEval::PhylMLBinaryCommand(s, shell);
    ASSERT_EQ(ui->messages.size(), 1u) << c.sWhat;
    EXPECT_EQ(ui->messages[0].sPrompt, c.sMessage) << c.sWhat;
    EXPECT_EQ(shell.sDisplay, "untouched") << c.sWhat;
    EXPECT_TRUE(ui->fileRequests.empty()) << c.sWhat;
  }
}

TEST(BinaryTreeCommand, CancelledFileDialogEndsSilently) {
  Ui::ScopedScriptedUi ui;
  RecordingShell shell;
  BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Open tree file");
  EXPECT_EQ(ui->messages.size(), 1u); // the introduction only
  EXPECT_EQ(shell.sDisplay, "");
}

// Cancel in the main window's progress window during the fits (the shell's
// bar reports it) ends the command with errCancel, which the menu command
// takes quietly: the display keeps what it showed, nothing more is said.
TEST(BinaryTreeCommand, CancelDuringTheFitsLeavesTheDisplay) {
  class CancelledShell : public RecordingShell {
  public:
    Progress &ProgressBar() override { return stop; }
    TestSupport::StoppedProgress stop;
  };
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(DataPath("tree8.nwk"));
  CancelledShell shell;
  shell.sDisplay = "untouched";
  long lErr = 0;
  try {
    BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  } catch (const OrvakError &e) {
    lErr = e.Number;
  }
  EXPECT_EQ(lErr, ErrHandler::errCancel);
  EXPECT_EQ(shell.sDisplay, "untouched");
  EXPECT_EQ(ui->messages.size(), 1u); // the introduction only
}

TEST(BinaryTreeCommand, OneTreeReportWithPatternTables) {
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(DataPath("tree8.nwk"));
  RecordingShell shell;
  BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  const std::string &r = shell.sDisplay;
  ASSERT_EQ(r.rfind("States: 0 = \"0\", 1 = \"1\".\r\n\r\nFitting the two-parameter model:\r\nAlpha = 2.52", 0), 0u) << r;
  EXPECT_NE(r.find("\r\nlnL = -62.4225"), std::string::npos);
  EXPECT_NE(r.find("Number of site pattern = 11\r\n\r\nPatternInd  PatternFreq           lnL\r\n"),
            std::string::npos);
  // Pattern 1 is sites 1 and 9 (the same column): two sites.
  EXPECT_NE(r.find("PatternInd  PatternFreq           lnL\r\n         1            2"), std::string::npos);
  EXPECT_NE(r.find("\r\n\r\n\r\nFitting the one-parameter model:\r\nAlpha = 2.36"), std::string::npos);
  EXPECT_EQ(r.find("Beta", r.find("one-parameter")), std::string::npos);
  // 37 characters a pattern row.
  const std::size_t p = r.find("\r\n", r.find("PatternInd")) + 2;
  EXPECT_EQ(r.find("\r\n", p) - p, 37u);
}

// The number after sKey in the report, searching from pos.
double After(const std::string &r, const std::string &sKey, std::size_t pos = 0) {
  const std::size_t p = r.find(sKey, pos);
  EXPECT_NE(p, std::string::npos) << sKey;
  return p == std::string::npos ? 0 : std::stod(r.substr(p + sKey.size()));
}

// The rows of the pattern table that follows position pos: index, count, lnL.
std::vector<std::array<double, 3>> PatternRows(const std::string &r, std::size_t pos) {
  std::vector<std::array<double, 3>> v;
  std::size_t p = r.find("PatternInd  PatternFreq           lnL\r\n", pos);
  if (p == std::string::npos)
    return v;
  p = r.find("\r\n", p) + 2;
  for (std::size_t e; (e = r.find("\r\n", p)) != std::string::npos && e > p; p = e + 2) {
    std::istringstream w(r.substr(p, e - p));
    std::array<double, 3> a{};
    w >> a[0] >> a[1] >> a[2];
    v.push_back(a);
  }
  return v;
}

// Every number of the one-tree report against R: the rates and lnL of both
// fits, and each pattern's count and lnL at the fitted rates (the lnL of
// any of its sites, phytools::fitMk at the optimum). The same tree with
// its branch lengths in units 1E+9 times smaller (years for billions of
// years) gives the same likelihoods and rates 1E+9 times smaller, which
// show their digits (R's times 1E-09).
TEST(BinaryTreeCommand, OneTreeReportNumbersMatchR) {
  for (double unit : {1.0, 1e9}) {
    TestSupport::ScratchDir dir;
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(dir.Write("t.nwk", ScaledTree(ReadText("tree8.nwk"), unit)));
    RecordingShell shell;
    const SeqData buf = Buffer8();
    BinaryTreeEval::PhylMLBinaryCommand(buf, shell);
    const std::string &r = shell.sDisplay;
    const auto r2 = FixtureNumbers("binary_fixtures.txt", "joint2");
    const auto r1 = FixtureNumbers("binary_fixtures.txt", "joint1");
    ASSERT_EQ(r2.size(), 3u);
    ASSERT_EQ(r1.size(), 2u);
    const std::size_t one = r.find("Fitting the one-parameter model:");
    ASSERT_NE(one, std::string::npos);
    EXPECT_NEAR(After(r, "\r\nAlpha = ") * unit, r2[0], 2e-3) << unit;
    EXPECT_NEAR(After(r, "\r\nBeta = ") * unit, r2[1], 2e-3) << unit;
    EXPECT_NEAR(After(r, "\r\nlnL = "), r2[2], 2e-6) << unit;
    EXPECT_NEAR(After(r, "\r\nAlpha = ", one) * unit, r1[0], 2e-6) << unit;
    EXPECT_NEAR(After(r, "\r\nlnL = ", one), r1[1], 2e-6) << unit;
    // Patterns in order of first occurrence along the sites.
    std::vector<std::string> sPat;
    std::vector<int> iFirst, nCount;
    for (int j = 0; j < 12; ++j) {
      std::string col;
      for (const auto &q : buf.sSeq)
        col += q[static_cast<std::size_t>(j)];
      const auto it = std::find(sPat.begin(), sPat.end(), col);
      if (it == sPat.end()) {
        sPat.push_back(col);
        iFirst.push_back(j + 1);
        nCount.push_back(1);
      } else {
        ++nCount[static_cast<std::size_t>(it - sPat.begin())];
      }
    }
    for (int block = 0; block < 2; ++block) {
      const auto rows = PatternRows(r, block == 0 ? 0 : one);
      ASSERT_EQ(rows.size(), sPat.size()) << block;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto site = FixtureNumbers("binary_fixtures.txt", "sitelnL " + std::to_string(iFirst[k]) + " ");
        ASSERT_EQ(site.size(), 2u);
        EXPECT_EQ(rows[k][0], static_cast<double>(k + 1));
        EXPECT_EQ(rows[k][1], nCount[k]) << k;
        EXPECT_NEAR(rows[k][2], site[static_cast<std::size_t>(block)], block == 0 ? 2e-4 : 2e-5) << block << " " << k;
      }
    }
  }
}

// A tree with negative lengths, as distance trees give them: the fits took
// them as negative times and stopped on a site likelihood of 0. They are
// taken as 0, the report names them, and the two-rate fit is phytools' on
// the tree with those lengths at 0 (binary_negative.R). In a file of
// several trees the note names the tree.
TEST(BinaryTreeCommand, NegativeLengthsAreTakenAsZeroAndNamed) {
  const auto r2 = FixtureNumbers("binary_negative.txt", "joint2");
  ASSERT_EQ(r2.size(), 3u);
  const std::string t = ReadText("tree8_negative.nwk");
  const std::string sNote = "2 branch lengths of the tree were negative and were set to 0 for the likelihood, as a "
                            "negative length is no amount of evolution: the branch to A (-0.02); the branch to A, B "
                            "and C (-0.03).";
  for (int nTree : {1, 2}) {
    TestSupport::ScratchDir dir;
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(dir.Write("t.nwk", nTree == 1 ? t : ReadText("tree8.nwk") + t));
    RecordingShell shell;
    BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
    std::string r;
    for (char c : shell.sDisplay) {
      const bool blank = c == ' ' || c == '\r' || c == '\n';
      if (!blank || (!r.empty() && r.back() != ' ')) r += blank ? ' ' : c;
    }
    EXPECT_TRUE(ui->messages.size() == 1) << ui->messages.back().sPrompt; // the opening note only
    if (nTree == 1) {
      EXPECT_NEAR(After(shell.sDisplay, "\r\nAlpha = "), r2[0], 2e-3);
      EXPECT_NEAR(After(shell.sDisplay, "\r\nBeta = "), r2[1], 2e-3);
      EXPECT_NEAR(After(shell.sDisplay, "\r\nlnL = "), r2[2], 2e-6);
      EXPECT_NE(r.find(sNote), std::string::npos) << shell.sDisplay;
    } else {
      std::string sNote2 = sNote;
      sNote2.replace(sNote2.find("the tree"), 8, "tree 2");
      EXPECT_NE(r.find(sNote2), std::string::npos) << shell.sDisplay;
      EXPECT_EQ(r.find("tree 1 "), std::string::npos) << shell.sDisplay;
      EXPECT_EQ(r.find("Problem with tree reading"), std::string::npos) << shell.sDisplay;
    }
  }
}

// With a first sequence that begins with "1", state 0 is "1": the report
// says so, and its Alpha is R's rate from "1" to "0".
TEST(BinaryTreeCommand, ReportNamesTheStatesWhenTheFirstSymbolIsOne) {
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(DataPath("tree8.nwk"));
  RecordingShell shell;
  SeqData buf = Buffer8();
  std::swap(buf.sSeq[0], buf.sSeq[2]); // C ("110010011101") first
  std::swap(buf.sSeqName[0], buf.sSeqName[2]);
  BinaryTreeEval::PhylMLBinaryCommand(buf, shell);
  const std::string &r = shell.sDisplay;
  ASSERT_EQ(r.rfind("States: 0 = \"1\", 1 = \"0\".\r\n\r\n", 0), 0u) << r;
  const auto r2 = FixtureNumbers("binary_fixtures.txt", "joint2");
  EXPECT_NEAR(After(r, "\r\nAlpha = "), r2[1], 2e-3);
  EXPECT_NEAR(After(r, "\r\nBeta = "), r2[0], 2e-3);
  EXPECT_NEAR(After(r, "\r\nlnL = "), r2[2], 2e-6);
}

TEST(BinaryTreeCommand, SeveralTreesMarkTheOnesThatCannotBeUsed) {
  TestSupport::ScratchDir dir;
  const std::string t = ReadText("tree8.nwk");
  const std::string sBad = "((A:0.1,B:0.1):0.1,(C:0.1,D:0.1,E:0.1,F:0.1,G:0.1,A:0.1):0.2);\n";
  const std::string sMissing = "((A:0.1,B:0.1):0.1,(C:0.1,D:0.1,E:0.1,F:0.1,G:0.1):0.2);\n";
  // Tree 3 is tree 1 in units 1E+9 times smaller: rates 1E+9 times smaller.
  const std::string sFile = dir.Write("three.nwk", t + sBad + ScaledTree(t, 1e9) + sMissing);
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(sFile);
  RecordingShell shell;
  BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  const std::string &r = shell.sDisplay;
  EXPECT_EQ(r.rfind("States: 0 = \"0\", 1 = \"1\".\r\n\r\n"
                    "Fitting the two-parameter model:\r\nTree          Alpha          Beta             lnL\r\n"
                    "1           2.52",
                    0),
            0u)
      << r;
  EXPECT_NE(r.find("\r\n2*   \r\n3    "), std::string::npos);
  EXPECT_NE(r.find("\r\n4*   \r\n\r\n\r\nFitting the one-parameter model:\r\nTree          Alpha             lnL\r\n1"),
            std::string::npos);
  EXPECT_NE(r.find("* Problem with tree reading.\r\nTree 2: The tree holds the name A more than once.\r\n"
                   "Tree 4: The tree lacks H of the data.\r\n"),
            std::string::npos);
  // The numbers of tree 1 (and 3, the same tree in other units) against R.
  const auto r2 = FixtureNumbers("binary_fixtures.txt", "joint2");
  const auto r1 = FixtureNumbers("binary_fixtures.txt", "joint1");
  for (const auto &[sRow, unit] : {std::pair{"\r\n1    ", 1.0}, std::pair{"\r\n3    ", 1e9}}) {
    std::istringstream two(r.substr(r.find(sRow) + 7, 44));
    double a = 0, b = 0, l = 0;
    two >> a >> b >> l;
    EXPECT_NEAR(a * unit, r2[0], 2e-3) << sRow;
    EXPECT_NEAR(b * unit, r2[1], 2e-3) << sRow;
    EXPECT_NEAR(l, r2[2], 2e-5) << sRow;
    std::istringstream one(r.substr(r.find(sRow, r.find("one-parameter")) + 7, 30));
    one >> a >> l;
    EXPECT_NEAR(a * unit, r1[0], 2e-5) << sRow;
    EXPECT_NEAR(l, r1[1], 2e-5) << sRow;
  }
  // Row widths: 49 and 35 characters.
  const std::size_t p = r.find("1    ");
  EXPECT_EQ(r.find("\r\n", p) - p, 49u);
  const std::size_t q = r.find("1    ", r.find("one-parameter"));
  EXPECT_EQ(r.find("\r\n", q) - q, 35u);
}

// Gaps and missing values ('?' first of all, '-' and 'N') are tips that
// may hold either state, left out of the root's frequencies: both fits and
// every pattern's lnL are phytools' with tip priors (1, 1)
// (binary_missing.R). The first state met is "1" (A begins with "?"), so
// the report's Alpha is R's rate from 1 to 0.
TEST(BinaryTreeCommand, MissingValuesAreTipsOfEitherState) {
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(DataPath("tree8.nwk"));
  RecordingShell shell;
  SeqData buf = Buffer8();
  buf.sSeq = ReadBinary("binary8_missing.fas").sSeq;
  BinaryTreeEval::PhylMLBinaryCommand(buf, shell);
  ASSERT_EQ(ui->messages.size(), 1u) << ui->messages.back().sPrompt; // the introduction only
  const std::string &r = shell.sDisplay;
  ASSERT_EQ(r.rfind("States: 0 = \"1\", 1 = \"0\"; \"?\", \"-\" and \"N\" (gaps or missing values) may be either "
                    "state.\r\n\r\n",
                    0),
            0u)
      << r;
  const auto r2 = FixtureNumbers("binary_missing.txt", "joint2");
  const auto r1 = FixtureNumbers("binary_missing.txt", "joint1");
  ASSERT_EQ(r2.size(), 3u);
  ASSERT_EQ(r1.size(), 2u);
  const std::size_t one = r.find("Fitting the one-parameter model:");
  ASSERT_NE(one, std::string::npos);
  EXPECT_NEAR(After(r, "\r\nAlpha = "), r2[1], 2e-3);
  EXPECT_NEAR(After(r, "\r\nBeta = "), r2[0], 2e-3);
  EXPECT_NEAR(After(r, "\r\nlnL = "), r2[2], 2e-6);
  EXPECT_NEAR(After(r, "\r\nAlpha = ", one), r1[0], 2e-5);
  EXPECT_NEAR(After(r, "\r\nlnL = ", one), r1[1], 2e-6);
  // Every site a pattern of its own, in site order.
  for (int block = 0; block < 2; ++block) {
    const auto rows = PatternRows(r, block == 0 ? 0 : one);
    ASSERT_EQ(rows.size(), 12u) << block;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const auto site = FixtureNumbers("binary_missing.txt", "sitelnL " + std::to_string(k + 1) + " ");
      ASSERT_EQ(site.size(), 2u);
      EXPECT_EQ(rows[k][1], 1) << k;
      EXPECT_NEAR(rows[k][2], site[static_cast<std::size_t>(block)], block == 0 ? 2e-4 : 2e-5) << block << " " << k;
    }
  }
}

TEST(BinaryTreeCommand, TreeFileChecks) {
  TestSupport::ScratchDir dir;
  struct Case {
    std::string sText, sMessageStart;
  };
  const std::vector<Case> cases = {
      {"((A,B),C)", "Error in "},
      {"((A,B),(C,D),(E,F),(G,H));", "This function requires a tree with branch lengths."},
      {"((A:0.1,B:0.2):0.1,(C:0.1,D:0.1,E:0.1,F:0.1,G:0.1,H:0.1,X:0.1):0.2);",
       "Error in reading tree in "},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(dir.Write("t.nwk", c.sText));
    RecordingShell shell;
    BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
    ASSERT_EQ(ui->messages.size(), 2u) << c.sText;
    EXPECT_EQ(ui->messages[1].sPrompt.rfind(c.sMessageStart, 0), 0u) << ui->messages[1].sPrompt;
    EXPECT_EQ(shell.sDisplay, "");
  }
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(dir.Write("t.nwk", cases[2].sText));
  RecordingShell shell;
  BinaryTreeEval::PhylMLBinaryCommand(Buffer8(), shell);
  EXPECT_NE(ui->messages[1].sPrompt.find("The tree's tip X is not a name of the data."), std::string::npos);
}

} // namespace
