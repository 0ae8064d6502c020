// File | Open other molecular data file for distance matrices (read from
// PHYLIP dnadist output), tip dates, and the kinds whose analyses are
// installed from elsewhere.
#include "TestSupport.h"
#include "formats/OpenOther.h"
#include "formats/ReadSeq.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "shell/OpenOtherData.h"
#include "alignment/ImputeDistFile.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <filesystem>

using TestSupport::ScopedSettings;
using TestSupport::ScratchDir;
using TestSupport::KeepCwd;

namespace {


const std::string kData = std::string(ORVAK_TEST_DATA) + "/multset/";

struct Captured {
  std::vector<std::string> names;
  std::int32_t n = 0;
  std::vector<std::vector<double>> mat;
  int calls = 0;
};

struct Services {
  explicit Services(Captured &c) {
    OpenOtherData::Installed() = {};
    OpenOtherData::Installed().runDistMat = [&c](const std::vector<std::string> &names, std::int32_t n,
                                                 const std::vector<std::vector<double>> &mat, std::int16_t &st,
                                                 bool, std::string &sOut, std::string &, std::string &) {
      ++c.calls;
      c.names = names;
      c.n = n;
      c.mat = mat;
      st = 0;
      sOut = "tree report";
      return true;
    };
  }
  ~Services() { OpenOtherData::Installed() = {}; }
};

double Dist(const Captured &c, int i, int j) {
  if (i < j) std::swap(i, j);
  return c.mat[0][static_cast<std::size_t>(i * (i - 1) / 2 + j)];
}

void LoadBuffer() {
  tSeq.lNumSeq = 2;
  tSeq.sSeqName = {"a", "b"};
  tSeq.sSeq = {"ACGU", "ACGA"};
}

} // namespace

// dnadist writes the same F84 matrix square and lower-triangular; both
// reach the tree dialog with PHYLIP's numbers and names.
TEST(OpenOtherDistMatrix, DnadistSquareAndLowerGiveTheSameMatrix) {
  KeepCwd cwd;
  for (const char *file : {"mtprim300_dnadist_square.dis", "mtprim300_dnadist_lower.dis"}) {
    ScopedSettings settings;
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    Captured c;
    Services svc(c);
    LoadBuffer();
    ui->QueueFile(kData + file);
    ui->QueueInput("1");
    OpenOtherData::OpenKind(OpenOther::kDistMatrix);
    ASSERT_EQ(c.calls, 1) << file;
    EXPECT_EQ(c.n, 9);
    ASSERT_EQ(c.mat.size(), 1u); // one matrix of 36 distances
    ASSERT_EQ(c.mat[0].size(), 36u);
    EXPECT_EQ(c.names.front(), "human");
    EXPECT_EQ(c.names.back(), "lemur");
    EXPECT_DOUBLE_EQ(Dist(c, 1, 0), 0.091859);
    EXPECT_DOUBLE_EQ(Dist(c, 8, 7), 0.295190);
    EXPECT_DOUBLE_EQ(Dist(c, 7, 3), 0.378954);
    EXPECT_EQ(shell->sDisplay, "tree report");
    EXPECT_EQ(tSeq.lNumSeq, 0); // the buffer gave way to the matrix
    EXPECT_EQ(ui->inputPrompts.back(), OpenOtherData::PurposePrompt());
  }
}

TEST(OpenOtherDistMatrix, RefusalsCancelAndOtherAnswersKeepTheBuffer) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Captured c;
  Services svc(c);
  LoadBuffer();
  // Cancelled file dialog: nothing happens.
  OpenOtherData::OpenKind(OpenOther::kDistMatrix);
  EXPECT_EQ(tSeq.lNumSeq, 2);
  // A missing distance belongs to the other kind.
  ui->QueueFile(d.Write("m.dis", "3\nA\nB 0.1\nC . 0.2\n"));
  OpenOtherData::OpenKind(OpenOther::kDistMatrix);
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("No distance matrix could be read from ", 0), 0u);
  EXPECT_EQ(tSeq.lNumSeq, 2);
  // Answers other than 1 .. 4 do nothing.
  for (const char *answer : {"5", "x", ""}) {
    ui->QueueFile(kData + std::string("mtprim300_dnadist_lower.dis"));
    ui->QueueInput(std::string(answer));
    OpenOtherData::OpenKind(OpenOther::kDistMatrix);
  }
  EXPECT_EQ(c.calls, 0);
  // Clock test without its analysis installed.
  ui->QueueFile(kData + std::string("mtprim300_dnadist_lower.dis"));
  ui->QueueInput("2");
  OpenOtherData::OpenKind(OpenOther::kDistMatrix);
  EXPECT_EQ(ui->messages.back().sPrompt,
            "\"Testing the molecular clock hypothesis\" is not available in this version.");
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}

TEST(OpenOtherTipDates, YearsFractionsAndDayMonthYear) {
  std::vector<double> d;
  std::string sMsg;
  ASSERT_TRUE(OpenOtherData::TipDates({"Duck@1995", "Goose@1989.5", "Swan@01031990", "Hen/2001"}, d, sMsg));
  EXPECT_DOUBLE_EQ(d[0], 1995);
  EXPECT_DOUBLE_EQ(d[1], 1989.5);
  EXPECT_DOUBLE_EQ(d[2], 1990 + 59.5 / 365); // the middle of 1 March
  EXPECT_DOUBLE_EQ(d[3], 2001);
  EXPECT_FALSE(OpenOtherData::TipDates({"Duck@1995", "Goose"}, d, sMsg));
  EXPECT_EQ(sMsg, "OTU 2 is not in the format of 'Name@Year' or 'Name/Year' format required by ORVAK's tipdating "
                  "function.");
  EXPECT_FALSE(OpenOtherData::TipDates({"Duck@31021990"}, d, sMsg)); // 31 February
  EXPECT_EQ(sMsg.rfind("OTU 1 (Duck@31021990) has no date", 0), 0u);
  EXPECT_EQ(OpenOtherData::DayOfYear(1, 3, 2000), 61); // leap year
  EXPECT_EQ(OpenOtherData::DayOfYear(31, 12, 1900), 365);
}

TEST(OpenOtherKinds, AnalysesThatReadTheirOwnFileRunOnlyWhenInstalled) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  OpenOtherData::Installed() = {};
  OpenOtherData::OpenKind(OpenOther::kContChar);
  EXPECT_EQ(ui->messages.back().sPrompt, "\"Continuous character file\" is not available in this version.");
  OpenOtherData::OpenKind(OpenOther::kDistMatrixMissing);
  EXPECT_EQ(ui->messages.back().sPrompt, "\"Imputing missing distances\" is not available in this version.");
  int ss = 0;
  OpenOtherData::Installed().scoreSecStructPairs = [&ss](const OpenOther::GiveUpFn &) { ++ss; };
  OpenOtherData::OpenKind(OpenOther::kSecStruct);
  EXPECT_EQ(ss, 1);
  EXPECT_TRUE(OpenOtherData::Handles(OpenOther::kDistMatrix));
  EXPECT_FALSE(OpenOtherData::Handles(OpenOther::kSnapGene));
  OpenOtherData::Installed() = {};
}

// Several matrices one after another (one per resampled data set) reach the
// tree dialog as one packed triangle each.
TEST(OpenOtherDistMatrix, SeveralMatricesArriveOneTrianglePerMatrix) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Captured c;
  Services svc(c);
  ui->QueueFile(d.Write("two.dis", "3\nA\nB 0.1\nC 0.2 0.3\n3\nA\nB 0.4\nC 0.5 0.6\n"));
  ui->QueueInput("1");
  OpenOtherData::OpenKind(OpenOther::kDistMatrix);
  ASSERT_EQ(c.calls, 1);
  EXPECT_EQ(c.mat, (std::vector<std::vector<double>>{{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}}));
}

namespace {

const std::string kReport = "{\\rtf1 the report of the last analysis}";

// What the user has before the command: two sequences and an older saved
// copy, the sets of a multi-set file, their file in the status bar, the
// data menus on and a report on show.
void LoadUserData(RecordingShell &sh) {
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  SeqData older;
  older.sSeq = {"UUUU"};
  older.sSeqName = {"older"};
  older.lNumSeq = 1;
  older.lSeqLen = 4;
  SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeq.sSeq = {"ACGU", "ACGA"};
  tSeq.sSeqName = {"a", "b"};
  tSeq.lNumSeq = 2;
  tSeq.lSeqLen = 4;
  tSeqMult.lNumSeq = 3;
  tSeqMult.NumSet = 2;
  mORVAK::sCurFile = "/seqs.fas";
  sh.panels = {{1, "/seqs.fas"}, {3, "4"}, {4, "2"}};
  sh.bDataMenus = true;
  sh.menuEnabled["SeqRes"] = true;
  sh.SetDisplayRtf(kReport);
}

void ExpectUserDataKept(RecordingShell &sh) {
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(tSeqMult.lNumSeq, 3);
  EXPECT_EQ(mORVAK::sCurFile, "/seqs.fas");
  EXPECT_EQ(sh.panels[1], "/seqs.fas");
  EXPECT_EQ(sh.panels[3], "4");
  EXPECT_EQ(sh.panels[4], "2");
  EXPECT_TRUE(sh.bDataMenus);
  EXPECT_TRUE(sh.menuEnabled["SeqRes"]);
  EXPECT_EQ(sh.sDisplay, kReport);
  EXPECT_TRUE(sh.bDisplayIsRtf);
}

void ExpectGivenUpFor(RecordingShell &sh, const std::string &sPath) {
  EXPECT_EQ(tSeq.lNumSeq, 0);
  EXPECT_EQ(iNumSaved, 0);
  EXPECT_EQ(tSeqMult.lNumSeq, 0);
  EXPECT_EQ(mORVAK::sCurFile, sPath);
  EXPECT_EQ(sh.panels[1], sPath);
  EXPECT_EQ(sh.panels[3], "0");
  EXPECT_EQ(sh.panels[4], "0");
  EXPECT_FALSE(sh.bDataMenus);
  EXPECT_FALSE(sh.menuEnabled["SeqRes"]);
}

} // namespace

// Every kind of File | Open other molecular data file that this module
// opens gives up the buffer (with its saved copies, the multi-set record,
// the current file, the status bar and the data menus) only when results
// of its file are shown. A cancelled file choice or question, a file in
// another layout (refused with the reason), a wrong answer and an analysis
// cancelled or failed leave all of it, and the report on show, as they
// were.
TEST(OpenOtherKinds, BufferAndReportGoOnlyForResults) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  const std::string kFasta = std::string(ORVAK_TEST_DATA) + "/distance/woodmouse.fas";
  const std::string kLower = kData + "mtprim300_dnadist_lower.dis";
  const std::string kMissing = d.Write("missing.dis", "4\nA\nB 0.1\nC 0.2 0.25\nD . 0.3 0.35\n");
  const std::string kDated = d.Write("dated.dis", "3\nDuck@1995\nGoose@1990 0.1\nSwan@1980 0.2 0.3\n");
  // The tree window's outcome: 0 a tree, 1 cancelled, 2 an error.
  int iTree = 0;
  const struct {
    const char *name;
    std::uint8_t kind;
    std::string file; // "" : the file dialog is cancelled
    std::optional<std::string> answer;
    int iTree;
    const char *message; // the start of the one message shown; "" none
    bool bResults;
  } cases[] = {
      {"matrix, file dialog cancelled", OpenOther::kDistMatrix, "", std::nullopt, 0, "", false},
      {"matrix, a FASTA file", OpenOther::kDistMatrix, kFasta, std::nullopt, 0, "No distance matrix could be read from ", false},
      {"matrix, a missing distance", OpenOther::kDistMatrix, kMissing, std::nullopt, 0,
       "No distance matrix could be read from ", false},
      {"matrix, purpose cancelled", OpenOther::kDistMatrix, kLower, std::nullopt, 0, "", false},
      {"matrix, no purpose", OpenOther::kDistMatrix, kLower, std::string(" "), 0, "", false},
      {"matrix, purpose 5", OpenOther::kDistMatrix, kLower, std::string("5"), 0, "\"5\" is none of the purposes", false},
      {"matrix, purpose a word", OpenOther::kDistMatrix, kLower, std::string("tree"), 0,
       "\"tree\" is none of the purposes", false},
      {"matrix, tree cancelled", OpenOther::kDistMatrix, kLower, std::string("1"), 1, "Operation cancelled by user.",
       false},
      {"matrix, tree failed", OpenOther::kDistMatrix, kLower, std::string("1"), 2, "no tree", false},
      {"matrix, clock test not here", OpenOther::kDistMatrix, kLower, std::string("2"), 0,
       "\"Testing the molecular clock hypothesis\" is not available", false},
      {"matrix, tip dates without dates", OpenOther::kDistMatrix, kLower, std::string("4"), 0, "OTU 1 is not in",
       false},
      {"matrix, tree", OpenOther::kDistMatrix, kLower, std::string("1"), 0, "", true},
      {"matrix, tip dating", OpenOther::kDistMatrix, kDated, std::string("4"), 0, "", true},
      {"missing, file dialog cancelled", OpenOther::kDistMatrixMissing, "", std::nullopt, 0, "", false},
      {"missing, a FASTA file", OpenOther::kDistMatrixMissing, kFasta, std::nullopt, 0,
       "No distance matrix could be read from ", false},
      {"missing, imputed", OpenOther::kDistMatrixMissing, kMissing, std::nullopt, 0, "", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    OpenOtherData::Installed() = {};
    iTree = c.iTree;
    OpenOtherData::Installed().runDistMat = [&iTree](const std::vector<std::string> &, std::int32_t,
                                                     const std::vector<std::vector<double>> &, std::int16_t &st, bool,
                                                     std::string &sOut, std::string &sErr, std::string &) {
      st = static_cast<std::int16_t>(iTree);
      sOut = "tree report";
      sErr = "no tree";
      return iTree == 0;
    };
    OpenOtherData::Installed().tipDating = [](std::int16_t &st, const std::vector<std::string> &, std::int32_t,
                                              const std::vector<double> &, const std::vector<std::vector<double>> &,
                                              std::string &sOut, std::string &) {
      st = 0;
      sOut = "dating report";
      return true;
    };
    OpenOtherData::Installed().impute = &ImputeDist::ImputeDistMatFile;
    LoadUserData(*shell);
    if (!c.file.empty()) ui->QueueFile(c.file);
    ui->QueueInput(c.answer);
    OpenOtherData::OpenKind(c.kind);
    if (*c.message) {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt.rfind(c.message, 0), 0u) << ui->messages[0].sPrompt;
    } else {
      EXPECT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
    }
    if (c.bResults) {
      ExpectGivenUpFor(*shell, c.file);
      EXPECT_FALSE(shell->bDisplayIsRtf);
      EXPECT_NE(shell->sDisplay, kReport);
      EXPECT_FALSE(shell->sDisplay.empty());
    } else {
      ExpectUserDataKept(*shell);
    }
  }
  OpenOtherData::Installed() = {};
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeqMult = SeqMultData{};
}

// The imputation's results replace the report; a fault inside it is told
// with the file and the reason, and costs nothing.
TEST(OpenOtherKinds, MissingDistancesFaultKeepsEverything) {
  ScopedSettings settings;
  ScratchDir d;
  KeepCwd cwd;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  OpenOtherData::Installed() = {};
  OpenOtherData::Installed().impute = [](const std::string &, std::string &) -> bool {
    ErrHandler::Raise(ErrHandler::errDivisionByZero, "ImputeMissingDist", "The search did not converge.");
  };
  LoadUserData(*shell);
  const std::string path = d.Write("m.dis", "3\nA\nB 0.1\nC . 0.2\n");
  ui->QueueFile(path);
  OpenOtherData::OpenKind(OpenOther::kDistMatrixMissing);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "The missing distances in " + path + " could not be estimated:\r\n\r\nThe search did not converge.");
  ExpectUserDataKept(*shell);

  // A real imputation of the same file.
  OpenOtherData::Installed().impute = &ImputeDist::ImputeDistMatFile;
  ui->QueueFile(d.Write("m4.dis", "4\nA\nB 0.1\nC 0.2 0.25\nD . 0.3 0.35\n"));
  OpenOtherData::OpenKind(OpenOther::kDistMatrixMissing);
  EXPECT_EQ(shell->sDisplay.rfind("ORVAK function for estimating the missing distance(s)", 0), 0u) << shell->sDisplay;
  EXPECT_EQ(tSeq.lNumSeq, 0);
  OpenOtherData::Installed() = {};
  tSeqMult = SeqMultData{};
}

// The analyses that read their own file (continuous characters, secondary
// structure) are handed the buffer's give-up: it happens when, and only
// when, they call it with results.
TEST(OpenOtherKinds, OwnFileAnalysesGiveUpTheBufferThroughTheirCall) {
  for (std::uint8_t kind : {OpenOther::kContChar, OpenOther::kSecStruct}) {
    for (bool bResults : {false, true}) {
      SCOPED_TRACE(std::to_string(kind) + (bResults ? " results" : " refused"));
      Ui::ScopedScriptedUi ui;
      ScopedRecordingShell shell;
      LoadUserData(*shell);
      OpenOtherData::Installed() = {};
      int calls = 0;
      const OpenOtherData::CommandFn fn = [&](const OpenOther::GiveUpFn &giveUp) {
        ++calls;
        // Nothing is given up while the analysis asks and reads.
        EXPECT_EQ(tSeq.lNumSeq, 2);
        if (bResults) giveUp("/data/results.txt");
      };
      (kind == OpenOther::kContChar ? OpenOtherData::Installed().readContCharFile
                                    : OpenOtherData::Installed().scoreSecStructPairs) = fn;
      OpenOtherData::OpenKind(kind);
      EXPECT_EQ(calls, 1);
      if (bResults) {
        ExpectGivenUpFor(*shell, "/data/results.txt");
        EXPECT_EQ(shell->sDisplay, kReport); // the analysis shows its own report
      } else {
        ExpectUserDataKept(*shell);
      }
    }
  }
  OpenOtherData::Installed() = {};
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeqMult = SeqMultData{};
}
