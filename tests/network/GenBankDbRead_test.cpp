// File | Read sequences from GenBank database, headless: the Entrez
// dialog is replaced by a request against the local stand-in server, the
// questions are answered by the scripted port.
#include "network/GenBankDbRead.h"

#include "EntrezSuite.h"
#include "TestSupport.h"
#include "genbank/GBRead.h"
#include "network/Entrez.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/WinAPI.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

namespace {

class ReadFromDb : public NetTest::EntrezSuite {
protected:
  void SetUp() override {
    EntrezSuite::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    hosts_.sBaseURL = Base();
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    mGB::SetWhat2XDialog([](const GBIndexData &, mGB::What2XChoice &c) {
      c.What2X = 0; // whole sequences
      c.IncludeLOCUS1SpName2Both3 = 1;
      return true;
    });
  }
  void TearDown() override { SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3); }

  void OldBuffer() {
    tSeq.sSeq = {"ACGU", "ACGA"};
    tSeq.sSeqName = {"old1", "old2"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 4;
    tSeq.bAligned = true;
    tSeq.bIsDNA = true;
    tSeq.sSeqType = "NonProtein";
  }

  // A command run whose dialog asks for sTerm as identifiers.
  bool Run(const std::string &sTerm, const std::string &sDocType, std::int64_t lFree = 0) {
    GenBankDbRead::Hooks h;
    h.networkPresent = [] { return true; };
    h.freeMemory = [lFree] { return lFree; };
    h.showDialog = [&](const std::string &sOut) {
      Entrez::Query q;
      q.sTerm = sTerm;
      q.sDocType = sDocType;
      Entrez::RunAndTell(hosts_, q, false, Net::Options{}, sOut);
    };
    return GenBankDbRead::FileGBCommand(h);
  }

  std::vector<std::string> Prompts() {
    std::vector<std::string> v;
    for (const auto &m : ui_->messages) v.push_back(m.sPrompt);
    return v;
  }

  TestSupport::ScopedSettings settings_;
  TestSupport::ScratchDir scratch_;
  TestSupport::KeepCwd cwd_;
  Ui::ScopedScriptedUi ui_;
  ScopedRecordingShell shell_;
  Entrez::Hosts hosts_;
};

const char *const kReplace = "Replace sequences in the buffer? Clicking the No button will result in the new "
                             "sequences being added to the set of existing sequences.";

TEST_F(ReadFromDb, FastaReplacesTheBuffer) {
  OldBuffer();
  const std::string path = scratch_ / "got.fas";
  ui_->QueueAnswer(Ui::vbYes); // replace
  ui_->QueueFile(path);
  ASSERT_TRUE(Run("AB000100-AB000101", "FASTA"));
  ASSERT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeqName[0], "AB000100.1");
  EXPECT_EQ(tSeq.sSeq[1], "UUGGCCAAACGGUA");
  EXPECT_EQ(ui_->fileRequests.at(0).sTitle, "Save FASTA file");
  EXPECT_EQ(TestSupport::ReadAll(path).substr(0, 12), ">AB000100.1 ");
  EXPECT_EQ(Prompts().at(0), kReplace);
  // The saved file is the current file: the status bar names it with the
  // length and count of what was read, and it heads the recent list as
  // FASTA (format 0) with its sequence type.
  EXPECT_EQ(mORVAK::sCurFile, path);
  EXPECT_EQ(shell_->StatusPanel(1), path);
  EXPECT_EQ(shell_->StatusPanel(3), "14");
  EXPECT_EQ(shell_->StatusPanel(4), "2");
  ASSERT_GT(settings_.ini().Data().lNumRecent, 0);
  EXPECT_EQ(settings_.ini().GetRecentFilePath(0), path);
  std::uint8_t iFmt = 99;
  settings_.ini().GetRecentFileFmt(0, iFmt);
  EXPECT_EQ(iFmt, 0);
  EXPECT_EQ(settings_.ini().GetRecentFileSeqType(0), tSeq.sSeqType);
}

TEST_F(ReadFromDb, FastaAddedToTheBuffer) {
  OldBuffer();
  ui_->QueueAnswer(Ui::vbNo); // add
  ui_->QueueFile(scratch_ / "got.fas");
  ASSERT_TRUE(Run("AB000100", "FASTA"));
  ASSERT_EQ(tSeq.lNumSeq, 4);
  EXPECT_EQ(tSeq.sSeqName[0], "AB000100.1");
  EXPECT_EQ(tSeq.sSeqName[3], "old2");
}

TEST_F(ReadFromDb, GenBankReadThroughTheGenBankReader) {
  const std::string path = scratch_ / "got.gb";
  ui_->QueueFile(path);
  ASSERT_TRUE(Run("AB000100", "GB"));
  ASSERT_GT(tSeq.lNumSeq, 0);
  // The record's n is kept (the unresolved-bases question answered by
  // default: leave them as they are).
  EXPECT_EQ(tSeq.sSeq[0].substr(0, 15), "GAGNNCCAGCUGCAG") << tSeq.sSeqName[0];
  EXPECT_EQ(ui_->fileRequests.at(0).sTitle, "Save GenBank file");
  EXPECT_EQ(TestSupport::ReadAll(path).substr(0, 5), "LOCUS");
}

TEST_F(ReadFromDb, GenBankAddedKeepsTheOldSequences) {
  OldBuffer();
  ui_->QueueAnswer(Ui::vbNo); // add
  ui_->QueueFile(scratch_ / "got.gb");
  ASSERT_TRUE(Run("AB000100", "GB"));
  ASSERT_GT(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeqName[static_cast<std::size_t>(tSeq.lNumSeq) - 1], "old2");
  // The record's n is kept (the unresolved-bases question answered by
  // default: leave them as they are).
  EXPECT_EQ(tSeq.sSeq[0].substr(0, 15), "GAGNNCCAGCUGCAG") << tSeq.sSeqName[0];
}

// A failed, empty or unusable retrieval (a server error, a page without
// records, a transfer cut short, no connection at all) says why, once, and
// nothing of a cancel the user did not make; the command ends with the
// buffer as it was, even after the user chose to replace it.
TEST_F(ReadFromDb, FailedRetrievalLeavesTheBuffer) {
  Entrez::Hosts closed;
  closed.sBaseURL = "http://127.0.0.1:1/entrez/eutils/"; // nothing listens on port 1
  const struct {
    const char *term;
    const Entrez::Hosts *hosts;
    const char *why;
  } cases[] = {
      {"error", &hosts_, "The server refused the request (status 500)."},
      {"htmlpage", &hosts_, "No sequence has been retrieved."},
      {"cut", &hosts_, "The transfer failed: "},
      {"AB000100", &closed, "The transfer failed: "},
  };
  for (const auto &[term, hosts, why] : cases) {
    OldBuffer();
    shell_->sDisplay = "a report";
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes); // replace
    GenBankDbRead::Hooks h;
    h.networkPresent = [] { return true; };
    h.showDialog = [&, t = std::string(term), pHosts = hosts](const std::string &sOut) {
      Entrez::Query q;
      q.sTerm = t;
      q.sDocType = "FASTA";
      Entrez::RunAndTell(*pHosts, q, false, Net::Options{}, sOut);
    };
    EXPECT_FALSE(GenBankDbRead::FileGBCommand(h));
    ASSERT_EQ(ui->messages.size(), 2u) << term << ": " << ui->messages.back().sPrompt;
    EXPECT_EQ(ui->messages[1].sPrompt.rfind(why, 0), 0u) << ui->messages[1].sPrompt;
    ASSERT_EQ(tSeq.lNumSeq, 2) << term;
    EXPECT_EQ(tSeq.sSeqName[0], "old1");
    EXPECT_EQ(shell_->sDisplay, "a report");
    EXPECT_TRUE(ui->fileRequests.empty());
  }
}

// The dialog's transfer settings reach the request the command makes: a
// silence limit ends a reply that does not come, leaving the buffer; a named
// proxy carries a request for a host that can't be reached otherwise.
TEST_F(ReadFromDb, TimeLimitAndProxyReachTheRequest) {
  OldBuffer();
  Net::Options quick;
  quick.lSilenceMs = 300;
  GenBankDbRead::Hooks h;
  h.networkPresent = [] { return true; };
  h.showDialog = [&](const std::string &sOut) {
    Entrez::Query q;
    q.sTerm = "slow";
    q.sDocType = "FASTA";
    Entrez::RunAndTell(hosts_, q, false, quick, sOut);
  };
  ui_->QueueAnswer(Ui::vbYes); // replace
  EXPECT_FALSE(GenBankDbRead::FileGBCommand(h));
  EXPECT_EQ(Prompts(), (std::vector<std::string>{kReplace, "The server sent nothing for 0.3 seconds; the transfer was stopped."}));
  EXPECT_EQ(tSeq.sSeqName[0], "old1");

  Net::Options proxied;
  proxied.sProxy = Net::ProxyFromSetting("HTTP=127.0.0.1:" + std::to_string(Port()));
  Entrez::Hosts unreachable;
  unreachable.sBaseURL = "http://eutils.example.invalid/entrez/eutils/";
  h.showDialog = [&](const std::string &sOut) {
    Entrez::Query q;
    q.sTerm = "AB000100";
    q.sDocType = "FASTA";
    Entrez::RunAndTell(unreachable, q, false, proxied, sOut);
  };
  ui_->QueueAnswer(Ui::vbYes); // replace
  ui_->QueueFile(scratch_ / "proxied.fas");
  ASSERT_TRUE(GenBankDbRead::FileGBCommand(h));
  EXPECT_EQ(tSeq.sSeqName.at(0), "AB000100.1");
  EXPECT_NE(Log().find("http://eutils.example.invalid/entrez/eutils/efetch.fcgi?db=nuccore&id=AB000100"),
            std::string::npos)
      << Log();
}

TEST_F(ReadFromDb, NoNetworkAndDiscardedTextChangeNothing) {
  OldBuffer();
  shell_->sDisplay = "a report";
  GenBankDbRead::Hooks h;
  h.networkPresent = [] { return false; };
  EXPECT_FALSE(GenBankDbRead::FileGBCommand(h));
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Your computer is not networked"});
  EXPECT_EQ(shell_->sDisplay, "a report");

  // Save dialog cancelled, "No" to discarding, cancelled again.
  ui_->messages.clear();
  ui_->QueueAnswer(Ui::vbYes); // replace
  ui_->QueueAnswer(Ui::vbNo);  // don't discard
  EXPECT_FALSE(Run("AB000100", "FASTA"));
  EXPECT_EQ(ui_->fileRequests.size(), 2u);
  EXPECT_EQ(Prompts().back(), "File operation cancelled, and retrieved sequences discarded.");
  EXPECT_EQ(tSeq.sSeqName[0], "old1");
  EXPECT_EQ(shell_->sDisplay, "a report");
}

TEST_F(ReadFromDb, LargeDownloadAsksBeforeReplacing) {
  OldBuffer();
  const std::string path = scratch_ / "got.fas";
  ui_->QueueAnswer(Ui::vbYes); // replace
  ui_->QueueFile(path);
  ui_->QueueAnswer(Ui::vbNo); // don't read the large file
  EXPECT_FALSE(Run("AB000100", "FASTA", 100)); // a fifth of 100 bytes is less than the file
  ASSERT_EQ(ui_->messages.size(), 2u);
  EXPECT_EQ(ui_->messages[1].sTitle, "Continue?");
  EXPECT_EQ(ui_->messages[1].sPrompt.rfind("You are handling a large file (" + path + " = 0 KB).", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(path)); // the file stays
  EXPECT_EQ(tSeq.sSeqName[0], "old1");
}

// The large-file question gives the file's length in whole kB (bytes
// divided by 1024, the remainder dropped).
TEST(LargeFileQuestion, LengthInWholeKB) {
  const std::pair<std::int64_t, const char *> cases[] = {{1023, " = 0 KB)"}, {1024, " = 1 KB)"}, {5000, " = 4 KB)"},
                                                         {314572800, " = 307200 KB)"}};
  for (const auto &[bytes, shown] : cases)
    EXPECT_EQ(GenBankDbRead::LargeFileQuestion("/d/x.gb", bytes).rfind(std::string("You are handling a large file (/d/x.gb") + shown, 0), 0u)
        << bytes;
}

// A save that fails (here: the disk is full at 30,000 bytes) leaves the
// user's file as it was, its mode too, and keeps the retrieved text; a
// save that works replaces the file keeping its mode and ends the text
// with a line break.
TEST(SaveRetrieved, FullDiskLeavesTheFileAndTheDownload) {
  TestSupport::ScratchDir dir;
  const std::string user = dir.Write("mine.fas", ">old\n" + std::string(20000, 'A') + "\n");
  ASSERT_EQ(TestSupport::ReadAll(user).size(), 20006u);
  std::filesystem::permissions(user, std::filesystem::perms(0644));
  std::string fetched = ">new\n";
  while (fetched.size() < 65536) fetched += "ACGTACGTAC";
  const std::string got = dir.Write("fetched.txt", fetched);
  const std::string why = TestSupport::WithFileSizeLimit(30000, [&] { return GenBankDbRead::SaveRetrieved(got, user); });
  EXPECT_NE(why.find("larger than this system allows"), std::string::npos) << why;
  EXPECT_EQ(TestSupport::ReadAll(user), ">old\n" + std::string(20000, 'A') + "\n");
  EXPECT_EQ(std::filesystem::status(user).permissions(), std::filesystem::perms(0644));
  EXPECT_EQ(TestSupport::ReadAll(got), fetched);
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"fetched.txt", "mine.fas"}));

  std::filesystem::permissions(user, std::filesystem::perms(0640));
  EXPECT_EQ(GenBankDbRead::SaveRetrieved(got, user), "");
  EXPECT_EQ(TestSupport::ReadAll(user), fetched + "\n");
  EXPECT_EQ(std::filesystem::status(user).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(TestSupport::ReadAll(got), fetched); // the caller removes it
  // A text that ends with its line break gets no second one.
  const std::string ends = dir.Write("ends.txt", ">x\nAC\n");
  EXPECT_EQ(GenBankDbRead::SaveRetrieved(ends, user), "");
  EXPECT_EQ(TestSupport::ReadAll(user), ">x\nAC\n");
}

// A save that fails says why and asks for a file again with the retrieved
// sequences kept; the second file is read, and the retrieved text is gone
// afterwards.
TEST_F(ReadFromDb, FailedSaveAsksAgainAndKeepsTheSequences) {
  OldBuffer();
  // A name taken by a folder: the save can't replace it.
  const std::string bad = scratch_ / "taken.fas";
  std::filesystem::create_directories(bad);
  const std::string good = scratch_ / "got.fas";
  ui_->QueueAnswer(Ui::vbYes); // replace
  ui_->QueueFile(bad);
  ui_->QueueFile(good);
  const auto before = TestSupport::FolderEntries(WinAPI::GetTempFolder());
  ASSERT_TRUE(Run("AB000100-AB000101", "FASTA"));
  ASSERT_EQ(ui_->fileRequests.size(), 2u);
  ASSERT_EQ(ui_->messages.size(), 2u) << ui_->messages.back().sPrompt;
  EXPECT_EQ(ui_->messages[1].sPrompt.rfind("The retrieved sequences could not be saved to " + bad + " (", 0), 0u)
      << ui_->messages[1].sPrompt;
  EXPECT_NE(ui_->messages[1].sPrompt.find("the sequences are kept: please choose another file."), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(bad));
  EXPECT_TRUE(std::filesystem::is_empty(bad));
  for (const std::string &e : TestSupport::FolderEntries(scratch_.str())) EXPECT_NE(e.rfind(".orvak-save", 0), 0u) << e;
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeqName[0], "AB000100.1");
  EXPECT_EQ(mORVAK::sCurFile, good);
  EXPECT_EQ(TestSupport::FolderEntries(WinAPI::GetTempFolder()), before); // the retrieved copy is gone
}

// A command that ends without new sequences leaves the display panel's
// report as it was.
TEST_F(ReadFromDb, CancelledRetrievalKeepsTheReport) {
  OldBuffer();
  shell_->sDisplay = "a report";
  ui_->QueueAnswer(Ui::vbNo); // add
  GenBankDbRead::Hooks h;
  h.networkPresent = [] { return true; };
  h.showDialog = [](const std::string &) {}; // Quit
  EXPECT_FALSE(GenBankDbRead::FileGBCommand(h));
  EXPECT_EQ(Prompts().back(), "Operation cancelled.");
  EXPECT_EQ(shell_->sDisplay, "a report");
  EXPECT_EQ(tSeq.lNumSeq, 2);
}

} // namespace
