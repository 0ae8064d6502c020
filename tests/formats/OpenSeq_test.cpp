#include "formats/OpenSeq.h"

#include "formats/SeqUtilDepend.h"
#include "formats/mMain.h"
#include "util/ErrHandler.h"

#include "FmtTestDir.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

SeqData MakeSet(std::vector<std::string> seqs, std::vector<std::string> names) {
  SeqData d;
  d.lNumSeq = static_cast<std::int32_t>(seqs.size());
  d.lSeqLen = static_cast<std::int32_t>(seqs[0].size());
  d.bAligned = true;
  d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  d.sSeq = std::move(seqs);
  d.sSeqName = std::move(names);
  return d;
}

bool SameData(const SeqData &a, const SeqData &b) {
  return a.sSeq == b.sSeq && a.sSeqName == b.sSeqName && a.lNumSeq == b.lNumSeq && a.lSeqLen == b.lSeqLen &&
         a.bAligned == b.bAligned && a.sSeqType == b.sSeqType;
}

class OpenSeqTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char *old = std::getenv("XDG_CONFIG_HOME")) savedXdg_ = old;
    char tmpl[] = "/tmp/orvak-openseq-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    fs::create_directory(dir_ + "/config");
    ::setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    mORVAK::ReleaseIni();
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    mORVAK::sCurFile = "/before.fas";
  }
  void TearDown() override {
    mORVAK::ReleaseIni();
    if (savedXdg_)
      ::setenv("XDG_CONFIG_HOME", savedXdg_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir_);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
  }

  std::string Write(const std::string &name, const std::string &text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The open dialog answers with this file and format code (of the
  // fixture's scripted boxes, or of those given).
  void Choose(const std::string &path, int code = 0, Ui::ScriptedUi *on = nullptr) {
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = path;
    r.iFilterIndex = code + 1;
    (on ? *on : *ui).QueueFile(r);
  }

  // An old data set in the buffer with one older saved copy below it.
  void LoadOld() {
    SeqData older = MakeSet({"UUUU"}, {"older"});
    SeqUtilDepend::PushSeqBuffer(older, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeq = MakeSet({"ACGU", "ACGA"}, {"old1", "old2"});
  }

  // A GenBank file whose reading stops on a program error: the road to
  // the error dialog (Abort, Retry, Ignore).
  struct FailingGenBankRead {
    FailingGenBankRead() {
      OpenSeq::InstallGenBankReader([](const std::string &, bool) -> bool {
        ErrHandler::Raise(5, "GenBankReader", "Invalid procedure call");
      });
    }
    ~FailingGenBankRead() { OpenSeq::InstallGenBankReader(nullptr); }
  };
  std::string FailingFile() { return Write("broken.gb", "LOCUS       broken\n"); }

  bool Shown(const std::string &text) {
    for (const auto &m : ui->messages)
      if (m.sPrompt == text) return true;
    return false;
  }
  bool ShownPart(const std::string &part) {
    for (const auto &m : ui->messages)
      if (m.sPrompt.find(part) != std::string::npos) return true;
    return false;
  }

  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  std::string dir_;
  std::optional<std::string> savedXdg_;
};

const char *kGood = ">a\nACGTACGT\n>b\nACGAACGA\n";

TEST_F(OpenSeqTest, CancelLeavesEverything) {
  LoadOld();
  const SeqData before = tSeq;
  tSeqMult.lNumSeq = 3;
  tSeqMult.NumSet = 2;
  shell->sDisplay = "something";
  EXPECT_FALSE(OpenSeq::FileOpen());
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  const auto &req = ui->fileRequests[0];
  EXPECT_EQ(req.sFilter, mMain::objSeqFmt().InFileFilter());
  EXPECT_EQ(req.iFilterIndex, mORVAK::objIni().GetDefaultInSeqFmt() + 1);
  EXPECT_EQ(req.sInitDir, mORVAK::objIni().GetDefaultOpenDir());
  EXPECT_TRUE(SameData(tSeq, before));
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
  EXPECT_EQ(tSeqMult.lNumSeq, 3); // the sets stay with the buffer they belong to
  EXPECT_EQ(shell->sDisplay, "something"); // a cancelled choice leaves the panel as it was
  tSeqMult = SeqMultData{};
}

TEST_F(OpenSeqTest, GoodFileIntoEmptyBuffer) {
  const std::string path = Write("good.fas", kGood);
  Choose(path);
  ASSERT_TRUE(OpenSeq::FileOpen());
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(tSeq.sSeq[0], "ACGUACGU");
  EXPECT_EQ(tSeq.sSeqType, "NonProtein");
  EXPECT_EQ(mORVAK::sCurFile, path);
  EXPECT_EQ(shell->StatusPanel(1), path);
  EXPECT_EQ(shell->StatusPanel(4), "2");
  EXPECT_EQ(mORVAK::objIni().GetRecentFilePath(0), path);
  EXPECT_NE(shell->sDisplay.find("a ACGTACGT"), std::string::npos) << shell->sDisplay;
  EXPECT_TRUE(ui->messages.empty()); // no replace question for an empty buffer
}

TEST_F(OpenSeqTest, EmptyFileWarns) {
  LoadOld();
  const SeqData before = tSeq;
  const std::string path = Write("empty.fas", "");
  Choose(path);
  EXPECT_FALSE(OpenSeq::FileOpen());
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The file named " + path + " is empty! Please try another file.");
  EXPECT_EQ(ui->messages[0].sTitle, "Warning!");
  EXPECT_TRUE(SameData(tSeq, before));
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
}

TEST_F(OpenSeqTest, AddToBufferJoinsNewBeforeOld) {
  LoadOld();
  Choose(Write("good.fas", kGood));
  ui->QueueAnswer(Ui::vbNo);
  ASSERT_TRUE(OpenSeq::FileOpen());
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("Replace sequences in the buffer?", 0), 0u);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "b", "old1", "old2"}));
  EXPECT_FALSE(tSeq.bAligned);
  EXPECT_EQ(iNumSaved, 0);
}

TEST_F(OpenSeqTest, FailuresLeaveBufferAsBefore) {
  struct Case {
    const char *name;
    const char *text;
    int replaceAnswer;
    const char *message; // "" = the read failure with the path
  } cases[] = {
      {"noseq.fas", "no record here\n", Ui::vbYes, ""},
      {"noseq.fas", "no record here\n", Ui::vbNo, ""},
      {"hole.fas", ">a\nACGT\n>b\n>c\nACGT\n", Ui::vbYes, OpenSeq::kPostProcessFailed},
      {"hole.fas", ">a\nACGT\n>b\n>c\nACGT\n", Ui::vbNo, OpenSeq::kPostProcessFailed},
  };
  for (const auto &c : cases) {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    LoadOld();
    const SeqData before = tSeq, saved = tSeqSaved1;
    const std::string path = Write(c.name, c.text);
    Ui::ScopedScriptedUi local;
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = path;
    local->QueueFile(r);
    local->QueueAnswer(c.replaceAnswer);
    local->QueueAnswer(Ui::vbYes); // a format question, when one comes, keeps FASTA
    EXPECT_FALSE(OpenSeq::FileOpen()) << c.name;
    const std::string expected = *c.message ? c.message : OpenSeq::ReadFailedMessage(path, 0);
    bool shown = false;
    for (const auto &m : local->messages) shown |= m.sPrompt == expected;
    EXPECT_TRUE(shown) << c.name << " " << c.replaceAnswer;
    EXPECT_TRUE(SameData(tSeq, before)) << c.name << " " << c.replaceAnswer;
    EXPECT_EQ(iNumSaved, 1);
    EXPECT_TRUE(SameData(tSeqSaved1, saved));
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    EXPECT_TRUE(shell->MenuEnabled("SeqRes"));
    EXPECT_NE(shell->sDisplay.find("old1"), std::string::npos);
  }
}

// Closing the sequence-type dialog after reading undoes the open: the
// buffer, its saved copies, the current file, the recent files, the sets
// of a multi-set file and the report on show stay as they were, and
// nothing is said. The dialog's stored choice (nucleotides, from another
// file) never types the protein read, which would turn its T into U.
TEST_F(OpenSeqTest, ClosedTypeDialogUndoesTheOpen) {
  const std::string path = Write("protein.fas", ">p1\nMKTLEFQUTW\n>p2\nMKTLEFQATW\n");
  const struct {
    const char *sWhat;
    bool bMenu;
    int replaceAnswer;
  } cases[] = {{"File | Open, replacing", true, Ui::vbYes},
               {"File | Open, adding", true, Ui::vbNo},
               {"a path given", false, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    LoadOld();
    const SeqData before = tSeq, saved = tSeqSaved1;
    tSeqMult.lNumSeq = 3;
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    localShell->sDisplay = "a report";
    localShell->iLastSeqType = 0;
    localShell->QueueSeqTypeCancel();
    if (c.bMenu) {
      Choose(path, 0, &*local);
      local->QueueAnswer(c.replaceAnswer);
    }
    EXPECT_FALSE(c.bMenu ? OpenSeq::FileOpen() : OpenSeq::ReadSeqFromPath(path));
    EXPECT_EQ(localShell->iSeqTypeAsked, 1);
    EXPECT_TRUE(SameData(tSeq, before));
    EXPECT_EQ(iNumSaved, 1);
    EXPECT_TRUE(SameData(tSeqSaved1, saved));
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    for (const auto &item : localShell->recent.items) EXPECT_EQ(item.sCaption, "");
    EXPECT_EQ(tSeqMult.lNumSeq, 3);
    EXPECT_EQ(localShell->sDisplay, "a report");
    EXPECT_EQ(local->messages.size(), c.bMenu ? 1u : 0u); // the replace question alone
  }
  tSeqMult = SeqMultData{};
}

TEST_F(OpenSeqTest, DuplicateChecksBelowFourHundred) {
  for (int n : {399, 400}) {
    std::string text;
    for (int i = 0; i < n; ++i) text += ">s" + std::to_string(i) + "\nACGU\n";
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    Ui::ScopedScriptedUi local;
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = Write("many.fas", text);
    local->QueueFile(r);
    local->QueueAnswer(Ui::vbNo); // keep the identical sequences
    ASSERT_TRUE(OpenSeq::FileOpen());
    bool asked = false;
    for (const auto &m : local->messages) asked |= m.sPrompt.rfind("Some sequences are identical.", 0) == 0;
    EXPECT_EQ(asked, n < 400) << n;
    EXPECT_EQ(tSeq.lNumSeq, n);
  }
  EXPECT_EQ(OpenSeq::ReadFlags(false, 399, SeqFmt::inFASTA).bDupNames, true);
  EXPECT_EQ(OpenSeq::ReadFlags(true, 400, SeqFmt::inFASTA).bDupNames, false);
  EXPECT_EQ(OpenSeq::ReadFlags(true, 400, SeqFmt::inFASTA).bAdd, true);
}

TEST_F(OpenSeqTest, FormatChoiceAgainstContent) {
  // "Unknown" takes the guess without a question.
  Choose(Write("good.fas", kGood), 22);
  ASSERT_TRUE(OpenSeq::FileOpen());
  EXPECT_FALSE(ShownPart("Are you sure"));
  EXPECT_EQ(mORVAK::objIni().Data().RecentFile[0].InFmtCode, 0);

  // PHYLIP chosen for FASTA text; No takes the guess.
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  Choose(Write("good2.fas", kGood), 6);
  ui->QueueAnswer(Ui::vbNo);
  ASSERT_TRUE(OpenSeq::FileOpen());
  EXPECT_TRUE(ShownPart("Are you sure you are right about the file format?"));
  EXPECT_EQ(tSeq.lNumSeq, 2);
}

TEST_F(OpenSeqTest, RefusedFormatsRestoreBuffer) {
  struct Case {
    int code;
    const char *part;
  } cases[] = {{8, "neXML not supported in this version"},
               {1, "files is not available in this version."},
               {2, "No sequence extracted. Please check file: "}};
  for (const auto &c : cases) {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    LoadOld();
    const SeqData before = tSeq;
    Ui::ScopedScriptedUi local;
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = Write("good.fas", kGood);
    r.iFilterIndex = c.code + 1;
    local->QueueFile(r);
    local->QueueAnswer(Ui::vbYes); // replace
    local->QueueAnswer(Ui::vbYes); // keep the chosen format
    local->QueueInput(std::string("1")); // UniGene: the coding sequences
    EXPECT_FALSE(OpenSeq::FileOpen());
    bool shown = false;
    for (const auto &m : local->messages) shown |= m.sPrompt.find(c.part) != std::string::npos;
    EXPECT_TRUE(shown) << c.code;
    EXPECT_TRUE(SameData(tSeq, before)) << c.code;
    EXPECT_EQ(iNumSaved, 1);
  }
}

TEST_F(OpenSeqTest, AbortInErrorDialogWithEmptyBuffer) {
  FailingGenBankRead failing;
  Choose(FailingFile(), SeqFmt::inGenBank);
  ui->QueueAnswer(Ui::vbAbort);
  EXPECT_FALSE(OpenSeq::FileOpen());
  EXPECT_EQ(shell->sDisplay, "The FileOpen operation has failed. There is no sequence\r\nin the buffer.");
  EXPECT_EQ(tSeq.lNumSeq, 0);
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
}

// The sequence-type question after File | Open proposes the kind the
// residues show, on ordinary files that EMBOSS and Biopython wrote
// (tests/data/seqdata/seqtype/make_seqtype.sh): amino acids with X and '*'
// and in lower case, and real short peptides, are proposed as amino acids;
// DNA with N and gaps, RNA and ambiguity codes in lower case as
// nucleotides, as are peptides made of A, C, G and T alone, which no
// letter tells from DNA. The proposal taken, nothing more is asked.
TEST_F(OpenSeqTest, TheTypeQuestionProposesWhatTheResiduesAre) {
  const std::string dir = std::string(ORVAK_TEST_DATA) + "/seqdata/seqtype/";
  struct Case {
    const char *file;
    std::int16_t proposed;
  } cases[] = {
      {"dna_n_gaps.fas", 0},     {"rna.fas", 0},      {"dna_iupac_lower.fas", 0}, {"protein_x_stop.fas", 1},
      {"protein_lower.fas", 1}, {"peptides.fas", 1}, {"peptides_acgt.fas", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = dir + c.file;
    r.iFilterIndex = SeqFmt::inFASTA + 1;
    local->QueueFile(r);
    localShell->QueueSeqType(c.proposed, 1);
    ASSERT_TRUE(OpenSeq::FileOpen());
    EXPECT_EQ(localShell->iSeqTypeAsked, 1);
    EXPECT_EQ(localShell->iLastProposedType, c.proposed);
    EXPECT_EQ(tSeq.sSeqType, c.proposed ? "AA" : "NonProtein");
    for (const auto &m : local->messages) EXPECT_EQ(m.sPrompt.find("look like amino acids"), std::string::npos);
  }
}

TEST_F(OpenSeqTest, ReadSeqFromPath) {
  LoadOld();
  const SeqData before = tSeq;

  // Content of no known format: a message, nothing changes, no exit.
  const std::string junk = Write("junk.txt", "nothing to see\n");
  EXPECT_FALSE(OpenSeq::ReadSeqFromPath(junk));
  EXPECT_TRUE(Shown(OpenSeq::ReadFailedText(junk) +
                    "\r\n\r\nIts content fits none of the sequence formats this program reads."));
  EXPECT_TRUE(SameData(tSeq, before));

  // A file whose registration fails.
  EXPECT_FALSE(OpenSeq::ReadSeqFromPath(Write("hole.fas", ">a\nACGT\n>b\n>c\nACGT\n")));
  EXPECT_TRUE(Shown(OpenSeq::kPostProcessFailed));
  EXPECT_TRUE(SameData(tSeq, before));
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(mORVAK::sCurFile, "/before.fas");

  // A good one replaces the buffer without a question.
  const std::size_t asked = ui->messages.size();
  const std::string good = Write("good.fas", kGood);
  ASSERT_TRUE(OpenSeq::ReadSeqFromPath(good));
  EXPECT_EQ(ui->messages.size(), asked);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(iNumSaved, 0);
  EXPECT_EQ(mORVAK::sCurFile, good);
  EXPECT_EQ(shell->StatusPanel(1), good);
}

// A sequencer trace is known by its signature, also packed with gzip:
// opened from its path, or from File | Open with a sequence format or
// "Unknown" chosen, it is read as a trace (one sequence, the type asked)
// instead of being refused as binary.
TEST_F(OpenSeqTest, TraceFileIsReadAsATraceOnBothRoads) {
  const std::string traces = std::string(ORVAK_TEST_DATA) + "/formats/trace/";
  for (const char *file : {"mini.scf", "mini.ab1", "mini.scf.gz"}) {
    // The type chosen in the open dialog; -1: opened by its path.
    for (const int type : {-1, int{SeqFmt::inFASTA}, int{SeqFmt::inUnknown}}) {
      const bool bMenu = type >= 0;
      SCOPED_TRACE(std::string(file) + (bMenu ? " menu, type " + std::to_string(type) : " path"));
      SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      Ui::ScopedScriptedUi local;
      ScopedRecordingShell localShell;
      const std::string path = Write(file, FmtTest::ReadAll(traces + file));
      if (bMenu) {
        Ui::FileDialogResult r;
        r.bCancelled = false;
        r.sFileName = path;
        r.iFilterIndex = type + 1;
        local->QueueFile(r);
      }
      ASSERT_TRUE(bMenu ? OpenSeq::FileOpen() : OpenSeq::ReadSeqFromPath(path));
      ASSERT_EQ(tSeq.lNumSeq, 1);
      EXPECT_EQ(tSeq.sSeq[0], "ACGUACGGUCAU");
      EXPECT_EQ(localShell->iSeqTypeAsked, 1);
      EXPECT_EQ(mORVAK::sCurFile, path);
      EXPECT_EQ(localShell->StatusPanel(1), path);
    }
  }
}

// A file that is no text (a picture renamed .fas) is refused at once: no
// question about memory, format, buffer or type comes before the refusal,
// and nothing changes.
TEST_F(OpenSeqTest, BinaryFileRefusedBeforeAnyQuestion) {
  LoadOld();
  const SeqData before = tSeq;
  const std::string png = Write("picture.fas", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20) +
                                                   std::string(400, '\x7f'));
  for (int code : {0, int{SeqFmt::inUnknown}}) {
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = png;
    r.iFilterIndex = code + 1;
    local->QueueFile(r);
    EXPECT_FALSE(OpenSeq::FileOpen());
    ASSERT_EQ(local->messages.size(), 1u) << code;
    EXPECT_EQ(local->messages[0].sPrompt, OpenSeq::ReadFailedText(png) + "\r\n\r\n" + OpenSeq::kNotText);
    EXPECT_EQ(local->messages[0].iFlags, Ui::vbExclamation);
    EXPECT_EQ(localShell->iSeqTypeAsked, 0);
    EXPECT_TRUE(SameData(tSeq, before));
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    EXPECT_NE(localShell->sDisplay.find("old1"), std::string::npos); // the buffer is shown again
  }
}

// A packed file that holds no trace (a packed text) and a file packed
// otherwise than with gzip are refused with the packer's name, before any
// question, on both roads.
TEST_F(OpenSeqTest, PackedFileIsRefusedWithItsPacker) {
  LoadOld();
  const SeqData before = tSeq;
  const struct {
    const char *name;
    std::string bytes;
    const char *reason;
  } cases[] = {
      // gzip -9 -n of ">a\nACGT\n"
      {"text.fas.gz",
       std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xb3\x4b\xe4\x72\x74\x76\x0f\xe1\x02\x00"
                   "\x30\x96\xda\xde\x08\x00\x00\x00",
                   28),
       "The file is packed with gzip (it holds binary data): unpack it first."},
      {"run.scf.bz2", std::string("BZh91AY&SY\x00\x01\xff\x9e", 14) + std::string(64, '\x07'),
       "The file is packed with bzip2 (it holds binary data): unpack it first."},
  };
  for (const auto &c : cases) {
    const std::string path = Write(c.name, c.bytes);
    for (const bool bMenu : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (bMenu ? " menu" : " path"));
      Ui::ScopedScriptedUi local;
      if (bMenu) {
        Ui::FileDialogResult r;
        r.bCancelled = false;
        r.sFileName = path;
        r.iFilterIndex = SeqFmt::inFASTA + 1;
        local->QueueFile(r);
      }
      EXPECT_FALSE(bMenu ? OpenSeq::FileOpen() : OpenSeq::ReadSeqFromPath(path));
      ASSERT_EQ(local->messages.size(), 1u);
      EXPECT_EQ(local->messages[0].sPrompt, OpenSeq::ReadFailedText(path) + "\r\n\r\n" + c.reason);
      EXPECT_TRUE(SameData(tSeq, before));
      EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    }
  }
}

// "Unknown" on a file that no reader takes: one plain message that names
// the file and says why, and nothing changes.
TEST_F(OpenSeqTest, UnknownTypeOnAFileOfNoFormatIsToldOnce) {
  LoadOld();
  const SeqData before = tSeq;
  const std::string path = Write("prose.txt", "Dear colleague,\nhere are the data.\n");
  Choose(path, SeqFmt::inUnknown);
  ui->QueueAnswer(Ui::vbYes); // replace the buffer
  EXPECT_FALSE(OpenSeq::FileOpen());
  ASSERT_EQ(ui->messages.size(), 2u); // the replace question, the refusal
  EXPECT_EQ(ui->messages[1].sPrompt, OpenSeq::ReadFailedText(path) + "\r\n\r\n" + ReadSeq::kFitsNoFormat);
  EXPECT_EQ(ui->messages[1].iFlags, Ui::vbInformation);
  EXPECT_TRUE(SameData(tSeq, before));
  EXPECT_EQ(iNumSaved, 1);
}

// Every way a file can give no sequences is said after the common sentence,
// on the command-line road (format guessed) and on the menu's (FASTA
// chosen).
TEST_F(OpenSeqTest, ReadFailureSaysWhy) {
  struct Case {
    const char *name;
    std::string text; // "-" for a file that is not there
    bool bMenu;       // File | Open with FASTA chosen, else the command-line road
    const char *reason;
  } cases[] = {
      {"missing.fas", "-", false, "The file does not exist."},
      {"empty.fas", "", false, "The file is empty."},
      {"binary.fas", std::string("ab\0cd", 5), false, OpenSeq::kNotText},
      {"prose.txt", "Dear colleague,\nhere are the data.\n", false,
       "Its content fits none of the sequence formats this program reads."},
      {"headers.fas", ">a\n>b\n", true,
       "The file holds record headers (lines beginning with \">\") but no sequence after the first one."},
      {"noseq.fas", "no record here\n", true, "No sequence was found in the file."},
      {"genbank.fas", "LOCUS       AB1   8 bp    DNA\nORIGIN\n        1 acgtacgt\n//\n", true,
       "The file is a GenBank file (it begins with LOCUS): open it with the file type \"GenBank\"."},
  };
  for (const auto &c : cases) {
    const std::string path = c.text == "-" ? dir_ + "/" + c.name : Write(c.name, c.text);
    Ui::ScopedScriptedUi local;
    if (c.bMenu) {
      Ui::FileDialogResult r;
      r.bCancelled = false;
      r.sFileName = path;
      r.iFilterIndex = 1;
      local->QueueFile(r);
      EXPECT_FALSE(OpenSeq::FileOpen()) << c.name;
    } else {
      EXPECT_FALSE(OpenSeq::ReadSeqFromPath(path)) << c.name;
    }
    ASSERT_FALSE(local->messages.empty()) << c.name;
    EXPECT_EQ(local->messages.back().sPrompt, OpenSeq::ReadFailedText(path) + "\r\n\r\n" + c.reason) << c.name;
  }
}

// A NUL byte in a FASTA sequence (a damaged file) is refused with its line
// on every road, also when it stands beyond the part the binary check
// looks at, and the buffer stays as it was.
TEST_F(OpenSeqTest, NulByteInAFastaFileIsRefusedWithItsLine) {
  const std::string near = std::string(">a\nACGT\n>b\nAC") + '\0' + "GT\n";
  const std::string far = ">a\n" + std::string(250000, 'A') + "\n>b\nAC" + '\0' + "GT\n";
  const std::string reason = "Line 4 holds a NUL byte (character code 0) in the sequence of the record \"b\". No "
                             "sequence holds such a byte: the file seems damaged.";
  for (const std::string *text : {&near, &far}) {
    for (const bool bMenu : {false, true}) {
      SCOPED_TRACE(std::string(text == &near ? "near" : "far") + (bMenu ? " menu" : " path"));
      SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
      iNumSaved = 0;
      LoadOld();
      const SeqData before = tSeq, saved = tSeqSaved1;
      const std::string path = Write("damaged.fas", *text);
      Ui::ScopedScriptedUi local;
      ScopedRecordingShell localShell;
      if (bMenu) {
        Ui::FileDialogResult r;
        r.bCancelled = false;
        r.sFileName = path;
        r.iFilterIndex = SeqFmt::inFASTA + 1;
        local->QueueFile(r);
        local->QueueAnswer(Ui::vbYes); // replace the buffer, when asked
      }
      EXPECT_FALSE(bMenu ? OpenSeq::FileOpen() : OpenSeq::ReadSeqFromPath(path));
      ASSERT_FALSE(local->messages.empty());
      EXPECT_EQ(local->messages.back().sPrompt, OpenSeq::ReadFailedText(path) + "\r\n\r\n" + reason);
      EXPECT_TRUE(SameData(tSeq, before));
      EXPECT_TRUE(SameData(tSeqSaved1, saved));
      EXPECT_EQ(iNumSaved, 1);
      EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
      EXPECT_NE(localShell->sDisplay.find("old1"), std::string::npos);
    }
  }
}

// A file saved with a UTF-8 byte-order mark (as Windows editors do) opens
// as the same file without it: from its path, and from File | Open with
// the format left to the guess.
TEST_F(OpenSeqTest, ByteOrderMarkIsPassedOver) {
  const std::string bom = "\xEF\xBB\xBF";
  ASSERT_TRUE(OpenSeq::ReadSeqFromPath(Write("bom.fas", bom + kGood)));
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "b"}));
  const std::string nexus = bom + "#NEXUS\r\nbegin data;\r\ndimensions ntax=2 nchar=4;\r\nmatrix\r\n"
                                  "a ACGT\r\nb ACGA\r\n;\r\nend;\r\n";
  Choose(Write("bom.nex", nexus), SeqFmt::inUnknown);
  ui->QueueAnswer(Ui::vbYes); // replace the buffer
  ASSERT_TRUE(OpenSeq::FileOpen());
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"ACGU", "ACGA"}));
  EXPECT_FALSE(ShownPart("fits none"));
}

// A FASTA file with a blank header line loads: the record is named by its
// position instead of being thrown away after the questions.
TEST_F(OpenSeqTest, BlankHeaderRecordIsNamedNotLost) {
  Choose(Write("blank.fas", ">a\nACGTACGT\n>   \nACGAACGA\n"));
  ASSERT_TRUE(OpenSeq::FileOpen());
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "Seq2"}));
  EXPECT_EQ(tSeq.sSeq[1], "ACGAACGA");
  EXPECT_TRUE(ShownPart("1 sequence has no name (a blank header line) and has been named by position: Seq2."));
}

// The report in the display panel stays through the questions of an open
// and through every way the open can end without new data, whatever the
// answer to "Replace sequences in the buffer?": only the new buffer, once
// registered, replaces it. The panel holds rich text here, so that any
// write into it (even of the same text) would show.
TEST_F(OpenSeqTest, ReportStaysUntilTheNewBufferIsShown) {
  const std::string kReport = "{\\rtf1 the report of the last analysis}";
  const std::string png = Write("picture.fas", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20) +
                                                   std::string(400, '\x7f'));
  const struct {
    const char *name;
    std::string path;   // "" : the open dialog is cancelled
    int code;           // the file type chosen
    std::vector<int> answers;
    std::optional<std::string> input; // UniGene's region question
  } cases[] = {
      {"cancelled", "", 0, {}, std::nullopt},
      {"no sequence, Yes", Write("noseq.fas", "no record here\n"), 0, {Ui::vbYes, Ui::vbYes}, std::nullopt},
      {"no sequence, No", Write("noseq.fas", "no record here\n"), 0, {Ui::vbNo, Ui::vbYes}, std::nullopt},
      {"registration fails, Yes", Write("hole.fas", ">a\nACGT\n>b\n>c\nACGT\n"), 0, {Ui::vbYes}, std::nullopt},
      {"registration fails, No", Write("hole.fas", ">a\nACGT\n>b\n>c\nACGT\n"), 0, {Ui::vbNo}, std::nullopt},
      {"empty file", Write("empty.fas", ""), 0, {}, std::nullopt},
      {"binary file", png, 0, {}, std::nullopt},
      {"neXML, No", Write("good.fas", kGood), 8, {Ui::vbNo, Ui::vbYes}, std::nullopt},
      {"UniGene question cancelled, Yes", Write("good.fas", kGood), 2, {Ui::vbYes, Ui::vbYes}, std::nullopt},
      // A region that is no 1, 2 or 3 is refused in words ("1.6" once read
      // the 5'UTRs, "abc" read nothing and blamed the file).
      {"UniGene region 1.6", Write("good.fas", kGood), 2, {Ui::vbYes, Ui::vbYes}, std::string("1.6")},
      {"UniGene region abc", Write("good.fas", kGood), 2, {Ui::vbYes, Ui::vbYes}, std::string("abc")},
      {"UniGene region 4", Write("good.fas", kGood), 2, {Ui::vbYes, Ui::vbYes}, std::string("4")},
      {"UniGene region 99999999999", Write("good.fas", kGood), 2, {Ui::vbYes, Ui::vbYes},
       std::string("99999999999")},
      {"Abort in the error dialog", FailingFile(), SeqFmt::inGenBank, {Ui::vbYes, Ui::vbAbort}, std::nullopt},
  };
  FailingGenBankRead failing;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    LoadOld();
    const SeqData before = tSeq;
    tSeqMult.lNumSeq = 3;
    tSeqMult.NumSet = 2;
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    localShell->SetDisplayRtf(kReport);
    localShell->panels = {{1, "/before.fas"}, {3, "4"}, {4, "2"}};
    if (!c.path.empty()) {
      Ui::FileDialogResult r;
      r.bCancelled = false;
      r.sFileName = c.path;
      r.iFilterIndex = c.code + 1;
      local->QueueFile(r);
    }
    for (int a : c.answers) local->QueueAnswer(a);
    local->QueueInput(c.input);
    EXPECT_FALSE(OpenSeq::FileOpen());
    EXPECT_EQ(localShell->sDisplay, kReport);
    EXPECT_TRUE(localShell->bDisplayIsRtf);
    EXPECT_TRUE(SameData(tSeq, before));
    EXPECT_EQ(iNumSaved, 1);
    EXPECT_EQ(tSeqMult.lNumSeq, 3);
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    EXPECT_EQ(localShell->panels[1], "/before.fas");
    EXPECT_EQ(localShell->panels[4], "2");
    if (c.input)
      EXPECT_TRUE(!local->messages.empty() &&
                  local->messages.back().sPrompt ==
                      "The region (1 CDS, 2 5'UTR, 3 3'UTR) must be a whole number from 1 to 3; \"" + *c.input +
                          "\" is not.")
          << (local->messages.empty() ? "" : local->messages.back().sPrompt);
  }
  tSeqMult = SeqMultData{};

  // Abort with nothing in the buffer says so only in a panel without a
  // report (AbortInErrorDialogWithEmptyBuffer).
  {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    localShell->SetDisplayRtf(kReport);
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = FailingFile();
    r.iFilterIndex = SeqFmt::inGenBank + 1;
    local->QueueFile(r);
    local->QueueAnswer(Ui::vbAbort);
    EXPECT_FALSE(OpenSeq::FileOpen());
    EXPECT_EQ(localShell->sDisplay, kReport);
  }

  // The command-line and sample-file road: a file that does not load leaves
  // the report (here the welcome text) too.
  for (const std::string &path : {Write("junk.txt", "nothing to see\n"), Write("hole.fas", ">a\nACGT\n>b\n>c\nACGT\n")}) {
    SCOPED_TRACE(path);
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    localShell->SetDisplayRtf(kReport);
    EXPECT_FALSE(OpenSeq::ReadSeqFromPath(path));
    EXPECT_EQ(localShell->sDisplay, kReport);
    EXPECT_TRUE(localShell->bDisplayIsRtf);
  }

  // Added to the buffer after No, the new sequences take the panel, and the
  // sets of the multi-set file go.
  LoadOld();
  tSeqMult.lNumSeq = 3;
  tSeqMult.NumSet = 2;
  Ui::ScopedScriptedUi local;
  ScopedRecordingShell localShell;
  localShell->SetDisplayRtf(kReport);
  Ui::FileDialogResult r;
  r.bCancelled = false;
  r.sFileName = Write("good.fas", kGood);
  r.iFilterIndex = 1;
  local->QueueFile(r);
  local->QueueAnswer(Ui::vbNo);
  ASSERT_TRUE(OpenSeq::FileOpen());
  EXPECT_FALSE(localShell->bDisplayIsRtf);
  EXPECT_NE(localShell->sDisplay.find("old1"), std::string::npos);
  EXPECT_NE(localShell->sDisplay.find("ACGAACGA"), std::string::npos);
  EXPECT_EQ(tSeqMult.lNumSeq, 0);
}

} // namespace

namespace {

// File | Open with the default type Pearson/FASTA on a GenBank file whose
// feature table holds partial locations (1246..>4358, 1423..>1500): the
// file is named and refused with the type to choose before any question,
// and nothing changes. "Unknown" and "GenBank" still take it to the
// GenBank road; an EMBL file opened as FASTA is named as EMBL.
TEST_F(OpenSeqTest, FileOfAnotherFormatOpenedAsFastaIsNamedAndRefusedBeforeAnyQuestion) {
  const std::string genbank = Write("emboss_gbbct1.gb", FmtTest::ReadAll(std::string(ORVAK_TEST_DATA) +
                                                                         "/genbank/emboss_gbbct1.gb"));
  const std::string embl = Write("emboss.embl", FmtTest::ReadAll(std::string(ORVAK_TEST_DATA) +
                                                                 "/formats/real/emboss.embl"));
  const struct {
    const std::string &path;
    std::int16_t chosen;
    const char *reason;
  } cases[] = {
      {genbank, SeqFmt::inFASTA,
       "The file is a GenBank file (it begins with LOCUS): open it with the file type \"GenBank\"."},
      {genbank, SeqFmt::inPHYLIP,
       "The file is a GenBank file (it begins with LOCUS): open it with the file type \"GenBank\"."},
      {embl, SeqFmt::inFASTA,
       "The file is an EMBL/SwissProt file (it begins with ID): open it with the file type \"EMBL/SwissProt\"."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path + " as " + std::to_string(c.chosen));
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    LoadOld();
    const SeqData before = tSeq, saved = tSeqSaved1;
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    localShell->sDisplay = "a report";
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = c.path;
    r.iFilterIndex = c.chosen + 1;
    local->QueueFile(r);
    EXPECT_FALSE(OpenSeq::FileOpen());
    // One message, the refusal: no replace, format or type question.
    ASSERT_EQ(local->messages.size(), 1u);
    EXPECT_EQ(local->messages[0].sPrompt, OpenSeq::ReadFailedText(c.path) + "\r\n\r\n" + c.reason);
    EXPECT_EQ(localShell->iSeqTypeAsked, 0);
    EXPECT_TRUE(SameData(tSeq, before));
    EXPECT_TRUE(SameData(tSeqSaved1, saved));
    EXPECT_EQ(iNumSaved, 1);
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    EXPECT_EQ(localShell->sDisplay, "a report");
  }

  // "Unknown" and "GenBank" hand the file to the GenBank road.
  std::vector<std::string> reached;
  OpenSeq::InstallGenBankReader([&](const std::string &sPath, bool) {
    reached.push_back(sPath);
    return false;
  });
  for (const std::int16_t chosen : {SeqFmt::inUnknown, SeqFmt::inGenBank}) {
    Ui::ScopedScriptedUi local;
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = genbank;
    r.iFilterIndex = chosen + 1;
    local->QueueFile(r);
    local->QueueAnswer(Ui::vbYes); // replace the buffer
    EXPECT_FALSE(OpenSeq::FileOpen());
  }
  OpenSeq::InstallGenBankReader(nullptr);
  EXPECT_EQ(reached, (std::vector<std::string>{genbank, genbank}));
}

// The general reader alone (recent files, other roads) takes nothing from
// such a file: the ">" of a partial location begins no record.
TEST_F(OpenSeqTest, GenBankTextReadAsFastaGivesNoRecord) {
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  NullProgress p;
  EXPECT_FALSE(SeqUtilDepend::ReadSeqFile(std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbbct1.gb",
                                          SeqFmt::inFASTA, seqs, names, n, len, p));
  EXPECT_EQ(n, 0);
}

} // namespace

// A file deleted while the replace question is open (a recent file removed
// from another window): a plain message names the file and says nothing
// was changed; the buffer, its saved copies and the current file stay,
// whichever the answer was.
TEST_F(OpenSeqTest, FileDeletedWhileTheReplaceQuestionIsOpenChangesNothing) {
  class DeletingUi : public Ui::ScriptedUi {
  public:
    std::string sPath;
    int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
      if (sPrompt.rfind("Replace sequences in the buffer?", 0) == 0) fs::remove(sPath);
      return ScriptedUi::MsgBox(sPrompt, iFlags, sTitle);
    }
  };
  for (const int answer : {Ui::vbYes, Ui::vbNo}) {
    LoadOld();
    const SeqData before = tSeq, saved1 = tSeqSaved1;
    const std::int16_t nSaved = iNumSaved;
    auto port = std::make_unique<DeletingUi>();
    DeletingUi *del = port.get();
    del->sPath = Write("recent.fas", kGood);
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = del->sPath;
    r.iFilterIndex = 1;
    del->QueueFile(r);
    del->QueueAnswer(answer);
    auto previous = Ui::Install(std::move(port));
    const bool bOpened = OpenSeq::FileOpen();
    const std::vector<Ui::ScriptedUi::Message> messages = del->messages;
    Ui::Install(std::move(previous));
    EXPECT_FALSE(bOpened);
    ASSERT_EQ(messages.size(), 2u) << answer;
    EXPECT_EQ(messages[1].sPrompt, "The file " + r.sFileName +
                                       " is no longer there: it was deleted or moved after it was chosen. Nothing "
                                       "was read, and the sequences in the buffer are as they were.");
    EXPECT_EQ(Ui::ButtonSet(messages[1].iFlags), Ui::vbOKOnly);
    EXPECT_TRUE(SameData(tSeq, before)) << answer;
    EXPECT_TRUE(SameData(tSeqSaved1, saved1)) << answer;
    EXPECT_EQ(iNumSaved, nSaved);
    EXPECT_EQ(mORVAK::sCurFile, "/before.fas");
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
  }
}
