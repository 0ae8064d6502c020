// One trace file through the outside reader, and the flow that loads a set
// of ABI files into the buffer.
#include "formats/TraceFiles.h"

#include "formats/ReadABI.h"

#include "FmtTestDir.h"
#include "outside/TraceLib.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
const std::string kTraceDir = std::string(ORVAK_TEST_DATA) + "/formats/trace/";

TEST(TraceReadTest, OneTraceFileGivesSequenceNameAndSummary) {
  FmtTest::ScratchDir dir;
  const std::string path = dir / "run1.scf";
  fs::copy_file(kTraceDir + "mini.scf", path);
  std::string p = path, summary, seq, name;
  std::int32_t len = -1;
  TraceLib::ReadOneTraceFile(p, summary, seq, name, len);
  EXPECT_EQ(seq, "ACGTACGGTCAT");
  EXPECT_EQ(len, 12);
  EXPECT_EQ(name, "run1");
  const std::string D(48, '-');
  EXPECT_EQ(summary.substr(0, summary.find("\r\n")), path);
  const std::string head = path + "\r\n" + D + "\r\nSCF trace file\r\nFormat: 1\r\n" + D + "\r\n";
  EXPECT_EQ(summary.substr(0, head.size()), head);
  EXPECT_EQ(summary.substr(summary.size() - 50), D + "\r\n");
  EXPECT_EQ(p, path);
}

TEST(TraceReadTest, AbiFileThroughTheOutsideReader) {
  std::string p = kTraceDir + "mini.ab1", summary, seq, name;
  std::int32_t len = 0;
  TraceLib::ReadOneTraceFile(p, summary, seq, name, len);
  EXPECT_EQ(seq, "ACGTACGGTCAT");
  EXPECT_EQ(name, "mini");
  EXPECT_NE(summary.find("\r\nFormat: 2\r\n"), std::string::npos);
}

// One ABI file, two roads (a trace file of any format, a set of ABI
// files): one answer, uncalled bases as N on both. The SCF and ZTR files
// io_lib made from it give that answer too.
TEST(TraceReadTest, AbiFileGivesOneAnswerOnBothRoads) {
  const std::string real = std::string(ORVAK_TEST_DATA) + "/formats/real/";
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  ABI::ReadABIFiles({real + "abiview.ab1"}, seqs, names, n, len);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(std::count(seqs[0].begin(), seqs[0].end(), 'N'), 31);
  for (const char *file : {"abiview.ab1", "abiview.scf", "abiview.ztr"}) {
    std::string p = real + file, summary, seq, name;
    std::int32_t l = 0;
    TraceLib::ReadOneTraceFile(p, summary, seq, name, l);
    EXPECT_EQ(seq, seqs[0]) << file;
    EXPECT_EQ(name, "abiview") << file;
  }
}

// The message names the file and says what is wrong with it; the fuzzing
// find whose damaged gzip packing took the program down is one of them.
TEST(TraceReadTest, RefusedFileRaisesWithItsReasonAndLeavesOutputs) {
  FmtTest::ScratchDir dir;
  std::string good = FmtTest::ReadAll(kTraceDir + "mini.scf");
  const std::string fuzzFind = FmtTest::ReadAll(std::string(ORVAK_TEST_DATA) + "/fuzz/trace_files/crash-cf35ccf430f9c8");
  const struct {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {std::string("\x01\x02\x03junk\xff\xfe", 9), "The format is not one of the trace formats."},
      {good.substr(0, 200), "The SCF header claims more data than the file holds."},
      {fuzzFind, "The gzip-packed data is damaged (unknown compression method)."},
  };
  for (const auto &c : cases) {
    std::string p = dir.Write("bad.scf", c.bytes), summary = "s", seq = "q", name = "n";
    std::int32_t len = 7;
    try {
      TraceLib::ReadOneTraceFile(p, summary, seq, name, len);
      ADD_FAILURE() << "no error";
    } catch (const OrvakError &e) {
      EXPECT_EQ(e.Number, 1);
      EXPECT_EQ(e.Description,
                "Function ReadAnyFormat failed. " + p + " not a trace file? Please check. " + c.reason);
      EXPECT_EQ(e.Source, "ReadOneTraceFile");
    }
    EXPECT_EQ(summary + seq + name, "sqn");
    EXPECT_EQ(len, 7);
  }
}

// ---- The set of ABI files -------------------------------------------------------

SeqData OldSet() {
  SeqData d;
  d.sSeq = {"ACGU", "ACGA"};
  d.sSeqName = {"old1", "old2"};
  d.lNumSeq = 2;
  d.lSeqLen = 4;
  d.bAligned = true;
  d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  return d;
}

class OpenABIFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    cwd_ = fs::current_path();
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    mORVAK::sCurFile = "/before.fas";
    abi_ = FmtTest::ReadAll(kTraceDir + "mini.ab1");
  }
  void TearDown() override {
    fs::current_path(cwd_);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
  }
  // The multi-select dialog's answer: one full path, or folder + names.
  void Choose(const std::vector<std::string> &names) {
    Ui::FileDialogResult r;
    r.bCancelled = false;
    if (names.size() == 1) {
      r.sFileName = dir / names[0];
    } else {
      r.sFileName = dir.str();
      for (const auto &n : names) r.sFileName += std::string(1, '\0') + n;
    }
    ui->QueueFile(r);
  }

  FmtTest::ScopedSettings settings;
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  fs::path cwd_;
  std::string abi_;
};

TEST_F(OpenABIFilesTest, OneFileNamesTheCurrentFileAndRegistersWithoutDisplay) {
  dir.Write("one.ab1", abi_);
  Choose({"one.ab1"});
  TraceFiles::OpenABIFiles();
  ASSERT_EQ(tSeq.lNumSeq, 1);
  EXPECT_EQ(tSeq.sSeqName[0], "one");
  EXPECT_EQ(tSeq.sSeq[0], "ACGUACGGUCAU");
  EXPECT_EQ(mORVAK::sCurFile, dir / "one.ab1");
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Open ABI files");
  EXPECT_TRUE(ui->fileRequests[0].bMulti);
  EXPECT_TRUE(shell->sDisplay.empty()); // registered, not shown
  EXPECT_TRUE(shell->bDataMenus);
}

TEST_F(OpenABIFilesTest, SeveralFilesJoinTheKeptBufferAndSkipABadOne) {
  dir.Write("a.ab1", abi_);
  std::string other = abi_;
  for (std::size_t at; (at = other.find("ACGTACGGTCAT")) != std::string::npos;) other.replace(at, 4, "TTTT");
  dir.Write("b.ab1", other);
  dir.Write("bad.ab1", "garbage");
  tSeq = OldSet();
  ui->QueueAnswer(Ui::vbNo); // keep the buffer: the new sequences join it
  Choose({"a.ab1", "bad.ab1", "b.ab1"});
  TraceFiles::OpenABIFiles();
  EXPECT_EQ(ui->messages[0].sTitle, "Warning");
  EXPECT_EQ(mORVAK::sCurFile, "MultiFiles");
  EXPECT_EQ(fs::current_path(), fs::path(dir.str()));
  bool bBadShown = false;
  for (const auto &m : ui->messages) bBadShown |= m.sPrompt == "bad.ab1Not an ABI file.";
  EXPECT_TRUE(bBadShown);
  ASSERT_EQ(tSeq.lNumSeq, 4);
  EXPECT_EQ(tSeq.sSeqName[0], "a");
  EXPECT_EQ(tSeq.sSeqName[2], "old1");
}

// Cancel in the file dialog voids the answer to the replace question:
// buffer, saved copies, panel and menus stay as they were.
TEST_F(OpenABIFilesTest, CancelledFileChoiceKeepsTheBufferWhateverTheAnswer) {
  for (int answer : {Ui::vbYes, Ui::vbNo}) {
    SCOPED_TRACE(answer);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    SeqData older = OldSet();
    older.sSeqName = {"older1", "older2"};
    SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeq = OldSet();
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    localShell->sDisplay = "the buffer on show";
    localShell->bDataMenus = true;
    local->QueueAnswer(answer);
    TraceFiles::OpenABIFiles(); // the dialog is cancelled
    ASSERT_EQ(local->fileRequests.size(), 1u);
    EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
    EXPECT_EQ(tSeq.lNumSeq, 2);
    ASSERT_EQ(iNumSaved, 1);
    EXPECT_EQ(tSeqSaved1.sSeqName, (std::vector<std::string>{"older1", "older2"}));
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    EXPECT_EQ(localShell->sDisplay, "the buffer on show");
    EXPECT_TRUE(localShell->bDataMenus);
    EXPECT_EQ(fs::current_path(), cwd_);
  }
}

TEST_F(OpenABIFilesTest, NothingReadableKeepsTheBuffer) {
  dir.Write("x.ab1", "not an abi file");
  tSeq = OldSet();
  ui->QueueAnswer(Ui::vbYes); // replace ... but nothing can be read
  Choose({"x.ab1"});
  TraceFiles::OpenABIFiles();
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
  EXPECT_EQ(ui->messages.back().sPrompt, dir / "x.ab1" + "Not an ABI file.");
}

} // namespace
