#include "shell/MainCommands.h"

#include "formats/cSeqFmt.h"
#include "genbank/GBRead.h"

#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqAnaCommands.h"
#include "seqdata/SeqData.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

SeqData MakeSet(const std::string &sFirstName, int n) {
  SeqData d;
  for (int i = 0; i < n; ++i) {
    d.sSeq.push_back("ACGUACGU");
    d.sSeqName.push_back(sFirstName + std::to_string(i));
  }
  d.lNumSeq = n;
  d.lSeqLen = 8;
  d.bAligned = true;
  d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  return d;
}

void ResetBuffer() {
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeqMult = SeqMultData{};
}

// A private settings folder and a data folder for each test.
class MainCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::path(TempDir::NewRunFolder("maincmd"));
    fs::create_directories(dir_ / "cfg");
    const char *old = std::getenv("XDG_CONFIG_HOME");
    oldXdg_ = old ? old : "";
    hadXdg_ = old != nullptr;
    ::setenv("XDG_CONFIG_HOME", (dir_ / "cfg").c_str(), 1);
    mORVAK::ReleaseIni();
    ResetBuffer();
  }
  void TearDown() override {
    mORVAK::ReleaseIni();
    if (hadXdg_)
      ::setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    ResetBuffer();
    fs::remove_all(dir_);
  }
  std::string WriteFile(const std::string &name, const std::string &text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  // Puts an entry at the top of the recent list (index 0).
  void AddRecent(const std::string &path, std::uint8_t iFmt, const std::string &type) {
    RecordingRecentMenu menu;
    mORVAK::objIni().AddRecentFile(menu, path, iFmt, type);
  }

  fs::path dir_;
  std::string oldXdg_;
  bool hadXdg_ = false;
};

} // namespace

TEST_F(MainCommandsTest, RestoreKeepsSeqResEnabledWhileCopiesRemain) {
  ScopedRecordingShell shell;
  SeqData older = MakeSet("old", 2), newer = MakeSet("new", 3), now = MakeSet("now", 1);
  tSeq = older;
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeq = newer;
  tSeq.sSeqType = "Standard"; // coding
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  tSeq = now;

  // The codon menus follow the type of each copy restored.
  MainCommands::RestoreSequences();
  EXPECT_EQ(tSeq.sSeqName[0], "new0");
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_TRUE(shell->menuEnabled["SeqRes"]);
  EXPECT_TRUE(shell->menuEnabled["SeqAA"]);
  EXPECT_TRUE(shell->menuEnabled["SeqCodView1"]);
  EXPECT_TRUE(shell->bDataMenus);
  EXPECT_EQ(shell->panels[3], "8");
  EXPECT_EQ(shell->panels[4], "3");
  EXPECT_NE(shell->sDisplay.find("new2"), std::string::npos);

  MainCommands::RestoreSequences();
  EXPECT_EQ(tSeq.sSeqName[0], "old0");
  EXPECT_FALSE(shell->menuEnabled["SeqRes"]);
  EXPECT_FALSE(shell->menuEnabled["SeqAA"]); // non-protein
  EXPECT_FALSE(shell->menuEnabled["SeqCodView1"]);
  EXPECT_EQ(shell->panels[4], "2");

  // Nothing left to pop: the buffer stays and is shown again.
  shell->sDisplay.clear();
  MainCommands::RestoreSequences();
  EXPECT_EQ(tSeq.sSeqName[0], "old0");
  EXPECT_NE(shell->sDisplay.find("old1"), std::string::npos);
  EXPECT_FALSE(shell->menuEnabled["SeqRes"]);
}

// Random sequences that replace the buffer name no file; Restore
// Sequences brings back a file's data saved before them and names that
// file again, in the status bar and for the reports.
TEST_F(MainCommandsTest, RestoreAfterRandomSequencesNamesTheFileAgain) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  tSeq = MakeSet("file", 3);
  mORVAK::sCurFile = "/data/genes.fas";
  shell->panels[1] = "/data/genes.fas";
  // A command that changes the buffer saves a copy first.
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  SeqUtil::SeqRandomSeqCommand(tSeq, *shell, [](SeqUtil::RndSeqParams &p) {
    p.lNumSeq = 2;
    p.lSeqLen = 5;
    p.bAdd = false;
    return true;
  });
  ASSERT_EQ(tSeq.sSeqName[0], "RndSeq1");
  ASSERT_EQ(shell->panels[1], "File: none (random sequences, not saved)");
  ASSERT_EQ(mORVAK::sCurFile, "");
  // The random sequences saved in their turn keep their own description.
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  shell->panels[1] = "changed";

  MainCommands::RestoreSequences();
  EXPECT_EQ(tSeq.sSeqName[0], "RndSeq1");
  EXPECT_EQ(shell->panels[1], "File: none (random sequences, not saved)");
  EXPECT_EQ(mORVAK::sCurFile, "");
  MainCommands::RestoreSequences();
  EXPECT_EQ(tSeq.sSeqName[0], "file0");
  EXPECT_EQ(shell->panels[1], "/data/genes.fas");
  EXPECT_EQ(mORVAK::sCurFile, "/data/genes.fas");
  EXPECT_EQ(shell->panels[4], "3");
  mORVAK::sCurFile.clear();
}

TEST_F(MainCommandsTest, DeleteOwnTempFilesTakesOnlyVekTmpFiles) {
  for (const char *n : {"vek1A.TMP", "VEKFF.tmp", "vek.tmp", "other.tmp", "vek12.txt", "myvek1.tmp"})
    WriteFile(n, "x");
  fs::create_directories(dir_ / "vekdir.tmp");
  EXPECT_EQ(MainCommands::DeleteOwnTempFiles(dir_.string()), 3);
  EXPECT_FALSE(fs::exists(dir_ / "vek1A.TMP"));
  EXPECT_FALSE(fs::exists(dir_ / "vek.tmp"));
  EXPECT_TRUE(fs::exists(dir_ / "other.tmp"));
  EXPECT_TRUE(fs::exists(dir_ / "vek12.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "myvek1.tmp"));
  EXPECT_TRUE(fs::exists(dir_ / "vekdir.tmp"));
  EXPECT_EQ(MainCommands::DeleteOwnTempFiles((dir_ / "missing").string()), 0);
  EXPECT_EQ(MainCommands::DeleteOwnTempFiles(""), 0);
}

TEST_F(MainCommandsTest, RecentFileMissingLeavesBufferAndCurrentFile) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  tSeq = MakeSet("keep", 2);
  mORVAK::sCurFile = "/before.fas";
  const std::string gone = (dir_ / "gone.fas").string();
  AddRecent(gone, 0, "NonProtein");

  MainCommands::OpenRecentFile(0);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Cannot find the file " + gone + ". You might have moved it elsewhere.");
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeqName[1], "keep1");
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
}

TEST_F(MainCommandsTest, RecentNeXMLIsRefusedBeforeTheBufferIsTouched) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  tSeq = MakeSet("keep", 2);
  const std::string path = WriteFile("a.xml", "<nex:nexml/>");
  AddRecent(path, 8, "NonProtein");

  MainCommands::OpenRecentFile(0);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("neXML not supported in this version, please see the program's web site at ", 0),
            0u);
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(iNumSaved, 0);
}

TEST_F(MainCommandsTest, RecentFastaReadsWithRememberedTypeWithoutAsking) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  const std::string path = WriteFile("r.fas", ">s1\nACGTACGTAC\n>s2\nACGTACGTAA\n");
  AddRecent(path, 0, "NonProtein");

  MainCommands::OpenRecentFile(0);
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeqName[1], "s2");
  EXPECT_EQ(tSeq.sSeqType, "NonProtein");
  EXPECT_EQ(shell->iSeqTypeAsked, 0);
  EXPECT_EQ(mORVAK::sCurFile, path);
  EXPECT_NE(shell->sDisplay.find("s2"), std::string::npos);
  EXPECT_NE(shell->panels[1].find(path), std::string::npos);
  EXPECT_EQ(shell->menuCaption["SeqChType"], "Change Seq. Type (Current:NonProtein)");
}

// A recent file spelt as RNA is shown with U, as Save writes it back.
TEST_F(MainCommandsTest, RecentRNAFileIsShownWithU) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  const std::string path = WriteFile("r.fas", ">s1\nACGUACGUAC\n>s2\nACGUACGUAA\n");
  AddRecent(path, 0, "NonProtein");

  MainCommands::OpenRecentFile(0);
  ASSERT_EQ(tSeq.lNumSeq, 2);
  EXPECT_TRUE(tSeq.bRNA);
  EXPECT_NE(shell->sDisplay.find("ACGUACGUAC"), std::string::npos) << shell->sDisplay;
}

TEST_F(MainCommandsTest, RecentFailedReadAfterNoBringsTheBufferBack) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  tSeq = MakeSet("keep", 2);
  tSeq.sSeqType = "AA";
  mORVAK::sCurFile = "/before.fas";
  shell->panels[1] = "/before.fas";
  const std::string path = WriteFile("empty.fas", "no records here\n");
  AddRecent(path, 0, "NonProtein");
  ui->QueueAnswer(Ui::vbNo);

  MainCommands::OpenRecentFile(0);
  ASSERT_GE(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Replace File in the buffer?");
  EXPECT_EQ(ui->messages[0].sTitle, "File-reading Dialog");
  EXPECT_EQ(ui->messages.back().sPrompt, "Failed to read the sequences. Please check file: " + path +
                                              "\r\n\r\nNo sequence was found in the file.");
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeqName[0], "keep0");
  // The kept copy keeps its own type.
  EXPECT_EQ(tSeq.sSeqType, "AA");
  EXPECT_EQ(iNumSaved, 0);
  EXPECT_FALSE(shell->menuEnabled["SeqRes"]);
  EXPECT_NE(shell->sDisplay.find("keep1"), std::string::npos);
  // The kept copy was saved while the new path was already current; the
  // file it belongs to is the one before.
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
  EXPECT_EQ(shell->panels[1], "/before.fas");
  mORVAK::sCurFile.clear();
}

// A file that no longer reads (or reads but cannot be registered) costs
// nothing, whichever answer the replace question got: the buffer, its saved
// copies, the current file, the status bar and the menus stay as they were,
// and the buffer is shown again.
TEST_F(MainCommandsTest, RecentFileThatFailsKeepsTheBufferWhateverTheAnswer) {
  const struct {
    const char *name;
    const char *text;
    const char *message;
  } files[] = {
      {"empty.fas", "", "Failed to read the sequences. Please check file: "},
      {"noseq.fas", "no records here\n", "Failed to read the sequences. Please check file: "},
      {"hole.fas", ">a\nACGT\n>b\n>c\nACGT\n", "Failed to postprocess the sequences."},
  };
  for (const auto &f : files) {
    for (int answer : {Ui::vbYes, Ui::vbNo}) {
      SCOPED_TRACE(std::string(f.name) + (answer == Ui::vbYes ? " Yes" : " No"));
      ResetBuffer();
      ScopedRecordingShell shell;
      Ui::ScopedScriptedUi ui;
      SeqData older = MakeSet("older", 1);
      SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      tSeq = MakeSet("keep", 2);
      tSeq.sSeqType = "AA";
      const SeqData before = tSeq;
      mORVAK::sCurFile = "/before.fas";
      shell->panels = {{1, "/before.fas"}, {3, "8"}, {4, "2"}};
      shell->bDataMenus = true;
      shell->menuEnabled["SeqRes"] = true;
      const std::string path = WriteFile(f.name, f.text);
      AddRecent(path, 0, "NonProtein");
      ui->QueueAnswer(answer);

      MainCommands::OpenRecentFile(0);
      ASSERT_GE(ui->messages.size(), 2u);
      EXPECT_EQ(ui->messages[0].sPrompt, "Replace File in the buffer?");
      EXPECT_EQ(ui->messages.back().sPrompt.rfind(f.message, 0), 0u) << ui->messages.back().sPrompt;
      EXPECT_EQ(tSeq.sSeqName, before.sSeqName);
      EXPECT_EQ(tSeq.sSeq, before.sSeq);
      EXPECT_EQ(tSeq.lNumSeq, 2);
      EXPECT_EQ(tSeq.lSeqLen, 8);
      EXPECT_EQ(tSeq.sSeqType, "AA"); // not the entry's type
      ASSERT_EQ(iNumSaved, 1);
      EXPECT_EQ(tSeqSaved1.sSeqName, older.sSeqName);
      EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
      EXPECT_EQ(shell->panels[1], "/before.fas");
      EXPECT_EQ(shell->panels[3], "8");
      EXPECT_EQ(shell->panels[4], "2");
      EXPECT_TRUE(shell->bDataMenus);
      EXPECT_TRUE(shell->menuEnabled["SeqRes"]);
      EXPECT_NE(shell->sDisplay.find("keep1"), std::string::npos);
    }
  }
}

// A missing file is refused before the panel or the buffer is touched.
TEST_F(MainCommandsTest, RecentMissingFileLeavesThePanel) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  shell->sDisplay = "a report";
  AddRecent((dir_ / "gone.fas").string(), 0, "NonProtein");
  MainCommands::OpenRecentFile(0);
  EXPECT_EQ(shell->sDisplay, "a report");
}

// The report in the panel stays through "Replace File in the buffer?" and
// through a file that then fails, whatever the answer; the sets of a
// multi-set file stay with the buffer. Only the registered file replaces
// the report (and the sets).
TEST_F(MainCommandsTest, RecentFileKeepsTheReportUntilTheNewBufferIsShown) {
  const std::string kReport = "{\\rtf1 the report of the last analysis}";
  const std::string noseq = WriteFile("noseq.fas", "no records here\n");
  const std::string hole = WriteFile("hole.fas", ">a\nACGT\n>b\n>c\nACGT\n");
  const std::string good = WriteFile("good.fas", ">s1\nACGT\n>s2\nACGA\n");
  const std::string nexml = WriteFile("sets.xml", "<nex:nexml/>\n");
  const struct {
    std::string path;
    std::uint8_t iFmt;
    int answer;
    bool bLoads;
  } cases[] = {
      {noseq, 0, Ui::vbYes, false}, {noseq, 0, Ui::vbNo, false}, {hole, 0, Ui::vbYes, false},
      {hole, 0, Ui::vbNo, false},   {nexml, 8, Ui::vbNo, false}, {good, 0, Ui::vbNo, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path + (c.answer == Ui::vbYes ? " Yes" : " No"));
    ResetBuffer();
    ScopedRecordingShell shell;
    Ui::ScopedScriptedUi ui;
    tSeq = MakeSet("keep", 2);
    tSeqMult.lNumSeq = 3;
    tSeqMult.NumSet = 2;
    shell->SetDisplayRtf(kReport);
    AddRecent(c.path, c.iFmt, "NonProtein");
    ui->QueueAnswer(c.answer);
    MainCommands::OpenRecentFile(0);
    if (c.bLoads) {
      EXPECT_NE(shell->sDisplay.find("s2"), std::string::npos);
      EXPECT_NE(shell->sDisplay.find("keep1"), std::string::npos);
      EXPECT_EQ(tSeqMult.lNumSeq, 0);
    } else {
      EXPECT_EQ(shell->sDisplay, kReport);
      EXPECT_TRUE(shell->bDisplayIsRtf);
      EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"keep0", "keep1"}));
      EXPECT_EQ(tSeqMult.lNumSeq, 3);
    }
  }
}

TEST_F(MainCommandsTest, RecentGenBankGoesThroughTheExtractionChoice) {
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbrod1.gb", std::ios::binary);
  const std::string path =
      WriteFile("r.gb", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  AddRecent(path, 1, "NonProtein");
  int nAsked = 0;
  mGB::SetWhat2XDialog([&](const GBIndexData &, mGB::What2XChoice &c) {
    ++nAsked;
    c.What2X = 0; // whole sequences
    c.IncludeLOCUS1SpName2Both3 = 1;
    return true;
  });
  MainCommands::OpenRecentFile(0);
  mGB::SetWhat2XDialog(nullptr);
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(nAsked, 1);
  EXPECT_EQ(tSeq.lNumSeq, 3);
  EXPECT_EQ(mORVAK::sCurFile, path);
}

// A trace file on the recent list is read by the trace reader, as from
// File | Open, with the remembered type and no question; a damaged one is
// told in the words of File | Open (plain message, OK only: never the
// error dialog) and the buffer stays as it was.
TEST_F(MainCommandsTest, RecentTraceFileReadsThroughTheTraceReader) {
  const std::string scf = [] {
    std::ifstream in(std::string(ORVAK_TEST_DATA) + "/formats/trace/mini.scf", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  {
    ScopedRecordingShell shell;
    Ui::ScopedScriptedUi ui;
    const std::string path = WriteFile("run1.scf", scf);
    AddRecent(path, SeqFmt::inTrace, "NonProtein");
    MainCommands::OpenRecentFile(0);
    EXPECT_TRUE(ui->messages.empty()) << ui->messages[0].sPrompt;
    ASSERT_EQ(tSeq.lNumSeq, 1);
    EXPECT_EQ(tSeq.sSeqName[0], "run1");
    EXPECT_EQ(tSeq.sSeq[0], "ACGUACGGUCAU");
    EXPECT_EQ(shell->iSeqTypeAsked, 0);
    EXPECT_EQ(mORVAK::sCurFile, path);
    EXPECT_NE(shell->sDisplay.find("run1"), std::string::npos) << shell->sDisplay;
  }
  ScopedRecordingShell shell;
  Ui::ScopedScriptedUi ui;
  tSeq = MakeSet("keep", 2);
  mORVAK::sCurFile = "/before.fas";
  shell->sDisplay = "a report";
  const std::string cut = WriteFile("cut.scf", scf.substr(0, 300));
  AddRecent(cut, SeqFmt::inTrace, "NonProtein");
  MainCommands::OpenRecentFile(0);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Replace File in the buffer?");
  EXPECT_EQ(ui->messages[1].sPrompt, "Failed to read the sequences. Please check file: " + cut +
                                         "\r\n\r\nThe SCF header claims more data than the file holds.");
  EXPECT_EQ(ui->messages[1].iFlags, Ui::vbInformation);
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeqName[0], "keep0");
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
  EXPECT_EQ(shell->sDisplay, "a report");
}

// A recent file deleted while "Replace File in the buffer?" is open (from
// another window): a plain message names the file and says nothing was
// changed, not the error dialog's "File not found"; the buffer, its saved
// copies, the current file and the report stay, whatever the answer and
// whatever the entry's format.
TEST_F(MainCommandsTest, RecentFileDeletedWhileTheReplaceQuestionIsOpenChangesNothing) {
  class DeletingUi : public Ui::ScriptedUi {
  public:
    std::string sPath;
    int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
      if (sPrompt == "Replace File in the buffer?") fs::remove(sPath);
      return ScriptedUi::MsgBox(sPrompt, iFlags, sTitle);
    }
  };
  const struct {
    const char *name;
    std::uint8_t iFmt;
  } entries[] = {{"recent.fas", 0}, {"recent.scf", SeqFmt::inTrace}, {"recent.gb", SeqFmt::inGenBank}};
  for (const auto &e : entries) {
    for (const int answer : {Ui::vbYes, Ui::vbNo}) {
      SCOPED_TRACE(std::string(e.name) + (answer == Ui::vbYes ? " Yes" : " No"));
      ResetBuffer();
      ScopedRecordingShell shell;
      SeqData older = MakeSet("older", 1);
      SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      tSeq = MakeSet("keep", 2);
      const SeqData before = tSeq;
      mORVAK::sCurFile = "/before.fas";
      shell->sDisplay = "a report";
      auto port = std::make_unique<DeletingUi>();
      DeletingUi *del = port.get();
      del->sPath = WriteFile(e.name, ">a\nACGT\n");
      AddRecent(del->sPath, e.iFmt, "NonProtein");
      del->QueueAnswer(answer);
      auto previous = Ui::Install(std::move(port));
      MainCommands::OpenRecentFile(0);
      const std::vector<Ui::ScriptedUi::Message> messages = del->messages;
      Ui::Install(std::move(previous));
      ASSERT_EQ(messages.size(), 2u);
      EXPECT_EQ(messages[1].sPrompt, "The file " + (dir_ / e.name).string() +
                                         " is no longer there: it was deleted or moved after it was chosen. Nothing "
                                         "was read, and the sequences in the buffer are as they were.");
      EXPECT_EQ(Ui::ButtonSet(messages[1].iFlags), Ui::vbOKOnly);
      EXPECT_EQ(tSeq.sSeqName, before.sSeqName);
      EXPECT_EQ(tSeq.sSeq, before.sSeq);
      ASSERT_EQ(iNumSaved, 1);
      EXPECT_EQ(tSeqSaved1.sSeqName, older.sSeqName);
      EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
      EXPECT_EQ(shell->sDisplay, "a report");
    }
  }
}
