// The main window's FTP commands, headless: the window is replaced by a
// fetch from a local FTP server; questions come from the scripted port.
#include "network/FtpCommands.h"

#include "LocalServer.h"
#include "TestSupport.h"
#include "formats/cSeqFmt.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/ErrHandler.h"
#include "util/WinAPI.h"
#include "util/mORVAK.h"
#include "genbank/GBRead.h"
#include "platform/Progress.h"

#include <gtest/gtest.h>

namespace {

class FtpCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!NetTest::PythonHas("pyftpdlib"))
      GTEST_SKIP() << "python3-pyftpdlib is not installed: no local FTP server";
    std::filesystem::create_directories(root_);
    dir_.Write("root/seqs.fas", ">s1\nACGTACGT\n>s2\nACGTACGA\n");
    dir_.Write("root/page.fas", "<html><body>Not found</body></html>\n");
    dir_.Write("root/lac.gb", TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbbct1.gb"));
    server_ = std::make_unique<NetTest::LocalServer>(NetTest::kScripts + "ftp_server.py",
                                                     std::vector<std::string>{root_, "jsmith", "pw"});
    ASSERT_TRUE(server_->Started()) << "the local FTP server did not start";
    host_ = "127.0.0.1:" + std::to_string(server_->Port());
    OldBuffer();
  }
  void OldBuffer() {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeq.sSeq = {"ACGU", "ACGA"};
    tSeq.sSeqName = {"old1", "old2"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 4;
    tSeq.bAligned = true;
    tSeq.bIsDNA = true;
    tSeq.sSeqType = "NonProtein";
  }
  void TearDown() override { SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3); }

  // The window fetches sName and hands it over in format iFmt.
  FtpCommands::Hooks FetchHooks(const std::string &sName, std::int16_t iFmt = SeqFmt::inFASTA) {
    FtpCommands::Hooks h;
    h.networkPresent = [] { return true; };
    h.openWindow = [this, sName, iFmt](const FtpCommands::TypeList &types) {
      EXPECT_GT(types.sFmt.size(), 21u);
      FtpCommands::Fetched f;
      Ftp::Session s(host_, "jsmith", "pw");
      if (!s.List().ok() || !s.Get(sName, local_).ok()) return f;
      f.sLocalFile = local_;
      f.sRemoteName = sName;
      f.sSource = host_ + ": " + s.RemoteDir() + sName;
      f.iFmt = iFmt;
      return f;
    };
    return h;
  }

  TestSupport::ScopedSettings settings_;
  TestSupport::ScratchDir dir_;
  std::string root_ = dir_ / "root";
  std::string local_ = dir_ / "local.copy";
  std::unique_ptr<NetTest::LocalServer> server_;
  std::string host_;
  Ui::ScopedScriptedUi ui_;
  ScopedRecordingShell shell_;
};

TEST_F(FtpCommandsTest, OpenReplacesOrAdds) {
  ui_->QueueAnswer(Ui::vbNo); // add
  ASSERT_TRUE(FtpCommands::FileOpenUNIX(FetchHooks("seqs.fas")));
  ASSERT_EQ(tSeq.lNumSeq, 4);
  EXPECT_EQ(tSeq.sSeqName[0], "s1");
  EXPECT_EQ(tSeq.sSeqName[3], "old2");

  ui_->QueueAnswer(Ui::vbYes); // replace
  ASSERT_TRUE(FtpCommands::FileOpenUNIX(FetchHooks("seqs.fas")));
  ASSERT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeq[1], "ACGUACGA");
}

// A file spelt as RNA is shown and sent back with U, as Save writes it.
TEST_F(FtpCommandsTest, RNAFileIsSentBackWithU) {
  dir_.Write("root/rna.fas", ">r1\nACGUACGU\n>r2\nACGUACGA\n");
  ui_->QueueAnswer(Ui::vbYes); // replace
  ASSERT_TRUE(FtpCommands::FileOpenUNIX(FetchHooks("rna.fas")));
  EXPECT_TRUE(tSeq.bRNA);
  Ftp::Session s(host_, "jsmith", "pw");
  ASSERT_TRUE(s.List().ok());
  std::string sent;
  ASSERT_TRUE(FtpCommands::UploadBuffer(s, 0, "back.fas", sent));
  EXPECT_EQ(TestSupport::ReadAll(root_ + "/back.fas"), ">r1 8\nACGUACGU\n>r2 8\nACGUACGA\n");
}

TEST_F(FtpCommandsTest, ClosedWindowAndUnreadableFileKeepTheBuffer) {
  // Neither empties the display panel's report.
  shell_->sDisplay = "a report";
  ui_->QueueAnswer(Ui::vbYes); // replace
  EXPECT_FALSE(FtpCommands::FileOpenUNIX(FetchHooks("missing.fas")));
  EXPECT_EQ(ui_->messages.back().sPrompt, "Operation cancelled.");
  EXPECT_EQ(tSeq.sSeqName[0], "old1");
  EXPECT_EQ(shell_->sDisplay, "a report");

  ui_->QueueAnswer(Ui::vbYes); // replace
  EXPECT_FALSE(FtpCommands::FileOpenUNIX(FetchHooks("page.fas")));
  ASSERT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeqName[0], "old1");
  bool bSaid = false;
  for (const auto &m : ui_->messages) bSaid |= m.sPrompt.rfind("Failed to read the sequences", 0) == 0;
  EXPECT_TRUE(bSaid);
  EXPECT_EQ(shell_->sDisplay, "a report");
}

// A fetched file of no known format, with the type "Unknown": one plain
// message naming the server's file and why, after the replace question.
TEST_F(FtpCommandsTest, FileOfNoFormatIsToldOnceWithWhy) {
  ui_->QueueAnswer(Ui::vbYes); // replace
  EXPECT_FALSE(FtpCommands::FileOpenUNIX(FetchHooks("page.fas", SeqFmt::inUnknown)));
  ASSERT_EQ(ui_->messages.size(), 2u);
  EXPECT_EQ(ui_->messages[1].sPrompt, "Failed to read the sequences. Please check file: " + host_ +
                                          ": ~/page.fas\r\n\r\nIts content fits none of the sequence formats this "
                                          "program reads.");
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
}

// A GenBank file fetched with the type Pearson/FASTA or "Trace files" is
// named and refused as File | Open refuses it, before the buffer is
// touched.
TEST_F(FtpCommandsTest, GenBankFileAsFastaIsRefusedWithTheTypeToChoose) {
  for (const std::int16_t type : {SeqFmt::inFASTA, SeqFmt::inTrace}) {
    SCOPED_TRACE(type);
    shell_->sDisplay = "a report";
    ui_->QueueAnswer(Ui::vbYes); // replace
    EXPECT_FALSE(FtpCommands::FileOpenUNIX(FetchHooks("lac.gb", type)));
    const std::string &said = ui_->messages.back().sPrompt;
    EXPECT_EQ(said.rfind("Failed to read the sequences. Please check file: " + host_ + ": ", 0), 0u) << said;
    EXPECT_TRUE(said.ends_with("lac.gb\r\n\r\nThe file is a GenBank file (it begins with LOCUS): open it with the "
                               "file type \"GenBank\".")) << said;
    EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"old1", "old2"}));
    EXPECT_EQ(shell_->sDisplay, "a report");
  }
}

// A trace file is one sequence named after the server file; a file the
// trace reader refuses is told in a plain message naming the server's file
// and why, and the buffer stays as it was.
TEST_F(FtpCommandsTest, TraceFileOpenedAsOneSequence) {
  // Replacing leaves no type to go by: a trace is read as nucleotides.
  std::filesystem::copy_file(std::string(ORVAK_TEST_DATA) + "/formats/real/abiview.scf", root_ + "/abiview.scf");
  ui_->QueueAnswer(Ui::vbYes); // replace
  ASSERT_TRUE(FtpCommands::FileOpenUNIX(FetchHooks("abiview.scf", SeqFmt::inTrace)));
  ASSERT_EQ(tSeq.lNumSeq, 1);
  EXPECT_EQ(tSeq.sSeqName[0], "abiview");
  EXPECT_EQ(tSeq.sSeqType, "NonProtein");
  EXPECT_GT(tSeq.lSeqLen, 500);

  OldBuffer();
  std::filesystem::copy_file(std::string(ORVAK_TEST_DATA) + "/formats/trace/mini.scf", root_ + "/run 7.scf");
  ui_->QueueAnswer(Ui::vbNo); // add
  ASSERT_TRUE(FtpCommands::FileOpenUNIX(FetchHooks("run 7.scf", SeqFmt::inTrace)));
  ASSERT_EQ(tSeq.lNumSeq, 3);
  EXPECT_EQ(tSeq.sSeqName[0], "run 7");
  EXPECT_EQ(tSeq.sSeq[0], "ACGUACGGUCAU"); // nucleotides are kept with U
  EXPECT_EQ(tSeq.sSeqName[2], "old2");

  ui_->QueueAnswer(Ui::vbYes); // replace
  const std::size_t before = ui_->messages.size();
  EXPECT_FALSE(FtpCommands::FileOpenUNIX(FetchHooks("seqs.fas", SeqFmt::inTrace)));
  ASSERT_EQ(tSeq.lNumSeq, 3);
  EXPECT_EQ(tSeq.sSeqName[0], "run 7");
  ASSERT_EQ(ui_->messages.size(), before + 2); // the replace question, the refusal
  const auto &m = ui_->messages.back();
  EXPECT_EQ(m.sPrompt, "Failed to read the sequences. Please check file: " + host_ + ": ~/seqs.fas" +
                           "\r\n\r\nThe file is a FASTA file (its records begin with \">\"): open it with the file "
                           "type \"Pearson/FASTA\".");
  EXPECT_EQ(m.iFlags, Ui::vbInformation);
}

TEST_F(FtpCommandsTest, UploadWritesLfLinesAndRefusesUnalignedPhylip) {
  Ftp::Session s(host_, "jsmith", "pw");
  ASSERT_TRUE(s.List().ok());
  std::string sent;
  ASSERT_TRUE(FtpCommands::UploadBuffer(s, 0, "out.fas", sent));
  const std::string up = TestSupport::ReadAll(root_ + "/out.fas");
  EXPECT_EQ(up, sent);
  EXPECT_EQ(up.find('\r'), std::string::npos);
  EXPECT_EQ(up.rfind(">old1 4\nACGT\n>old2 4\nACGA\n", 0), 0u) << up; // files carry T
  EXPECT_EQ(tSeq.sSeq[0], "ACGU");                                     // the buffer keeps U
  EXPECT_EQ(ui_->messages.back().sPrompt, "File has been saved to ~/out.fas on " + host_);

  tSeq.bAligned = false;
  EXPECT_FALSE(FtpCommands::UploadBuffer(s, 2, "out.phy", sent));
  EXPECT_EQ(ui_->messages.back().sPrompt,
            "PHYLIP format requires aligned sequences, but your sequences are not aligned. Operation aborted.");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/out.phy"));

  // Binary characters in PAML: refused in words, nothing sent.
  tSeq.bAligned = true;
  tSeq.sSeq = {"0101", "0110"};
  tSeq.sSeqType = "Binary";
  tSeq.bIsDNA = false;
  const std::size_t before = ui_->messages.size();
  EXPECT_FALSE(FtpCommands::UploadBuffer(s, 5, "out.pml", sent));
  ASSERT_EQ(ui_->messages.size(), before + 1);
  EXPECT_EQ(ui_->messages.back().sPrompt.rfind("PAML files cannot hold characters written as digits", 0), 0u)
      << ui_->messages.back().sPrompt;
  EXPECT_FALSE(std::filesystem::exists(root_ + "/out.pml"));
}

// The local copy is a file of the program's temporary folder: the status
// bar names the server's file, and the recent list (which can only open
// local files) stays as it was, for a GenBank file and for any other.
TEST_F(FtpCommandsTest, StatusBarNamesTheServerFileAndRecentListStaysClean) {
  mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &c) {
    c.What2X = 0; // whole sequences
    c.IncludeLOCUS1SpName2Both3 = 1;
    return true;
  });
  std::filesystem::copy_file(std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbrod1.gb", root_ + "/rod.gb");
  std::string sFolder, sPrefix = "orvakftp";
  local_ = WinAPI::MakeTempFileName(sFolder, sPrefix);
  const auto recentBefore = settings_.ini().Data().lNumRecent;
  for (const auto &[name, fmt] : {std::pair<std::string, std::int16_t>{"seqs.fas", SeqFmt::inFASTA},
                                  std::pair<std::string, std::int16_t>{"rod.gb", SeqFmt::inGenBank}}) {
    ui_->QueueAnswer(Ui::vbYes); // replace
    ASSERT_TRUE(FtpCommands::FileOpenUNIX(FetchHooks(name, fmt))) << name;
    EXPECT_EQ(shell_->StatusPanel(1), host_ + ": ~/" + name);
    if (fmt == SeqFmt::inFASTA) { // the file holds two sequences of 8 bases
      EXPECT_EQ(shell_->StatusPanel(3), "8");
      EXPECT_EQ(shell_->StatusPanel(4), "2");
    } else { // three records, the longest (Z46957) of 1493 bases
      EXPECT_EQ(shell_->StatusPanel(3), "1493");
      EXPECT_EQ(shell_->StatusPanel(4), "3");
    }
    EXPECT_EQ(mORVAK::sCurFile, name);
    EXPECT_EQ(settings_.ini().Data().lNumRecent, recentBefore) << name;
    EXPECT_GT(tSeq.lNumSeq, 0);
  }
  std::filesystem::remove(local_);
}

// A window that closed after saying why (a name that did not resolve) is
// not followed by "Operation cancelled."; one closed by the user is.
TEST_F(FtpCommandsTest, WindowThatToldWhyIsNotFollowedByCancelled) {
  FtpCommands::Hooks h;
  h.networkPresent = [] { return true; };
  h.openWindow = [](const FtpCommands::TypeList &) {
    FtpCommands::Fetched f;
    f.bTold = true;
    return f;
  };
  shell_->sDisplay = "a report";
  ui_->QueueAnswer(Ui::vbYes); // replace
  EXPECT_FALSE(FtpCommands::FileOpenUNIX(h));
  ASSERT_EQ(ui_->messages.size(), 1u); // the replace question only
  EXPECT_EQ(shell_->sDisplay, "a report"); // the report stays
  h.openWindow = [](const FtpCommands::TypeList &) { return FtpCommands::Fetched{}; };
  ui_->QueueAnswer(Ui::vbYes); // replace
  EXPECT_FALSE(FtpCommands::FileOpenUNIX(h));
  EXPECT_EQ(ui_->messages.back().sPrompt, "Operation cancelled.");
  EXPECT_EQ(tSeq.sSeqName[0], "old1");
}

// An upload the user cancels says nothing and leaves nothing on the server.
TEST_F(FtpCommandsTest, CancelledUploadSaysNothing) {
  class Cancel : public NullProgress {
  public:
    bool Cancelled() override { return true; }
  } cancel;
  Ftp::Session s(host_, "jsmith", "pw");
  ASSERT_TRUE(s.List().ok());
  s.Options().progress = &cancel;
  std::string sent;
  bool bRan = false;
  EXPECT_FALSE(FtpCommands::UploadBuffer(s, 0, "out.fas", sent, [&](const std::function<Net::Reply()> &send) {
    bRan = true;
    return send();
  }));
  EXPECT_TRUE(bRan);
  EXPECT_TRUE(ui_->messages.empty());
  EXPECT_TRUE(sent.empty());
}

} // namespace
