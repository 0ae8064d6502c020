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
  EXPECT_EQ(ui->messages.back().sPrompt.rfind("GetMatFromFileStr failed:\r\n", 0), 0u);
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
  OpenOtherData::Installed().scoreSecStructPairs = [&ss] { ++ss; };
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
