// The Alignment menu's buffer commands: reading a file to align, laying
// coding sequences onto aligned proteins, and the multiple alignment of the
// buffer, each with a saved copy that "Restore Sequences" brings back.
#include "alignment/AlignCommands.h"

#include "AlignTestSupport.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

namespace {

class AlignCommandsFlow : public ::testing::Test {
protected:
  void SetUp() override {
    savedCode_ = tGenCode;
    saved_ = {tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3};
    savedNum_ = iNumSaved;
    savedFile_ = mORVAK::sCurFile;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    std::string s;
    mAACod::SetGeneticCode(1, tGenCode, s);
    mORVAK::sCurFile = "/data/current.fas";
    AlignTest::UseShippedMatrices();
  }
  void TearDown() override {
    tGenCode = savedCode_;
    tSeq = saved_[0];
    tSeqSaved1 = saved_[1];
    tSeqSaved2 = saved_[2];
    tSeqSaved3 = saved_[3];
    iNumSaved = savedNum_;
    mORVAK::sCurFile = savedFile_;
  }
  static void Load(std::vector<std::string> names, std::vector<std::string> seqs, const std::string &sType,
                   bool bAligned) {
    tSeq.sSeqName = std::move(names);
    tSeq.sSeq = std::move(seqs);
    tSeq.lNumSeq = static_cast<std::int32_t>(tSeq.sSeq.size());
    tSeq.lSeqLen = 0;
    for (const auto &s : tSeq.sSeq) tSeq.lSeqLen = std::max<std::int32_t>(tSeq.lSeqLen, s.size());
    tSeq.bAligned = bAligned;
    tSeq.sSeqType = sType;
    tSeq.bIsDNA = sType != "AA";
  }
  static AlignCommands::MultAlignDialogs Dialogs(int *kpzCalls = nullptr, int *clustalCalls = nullptr,
                                                 bool bClustalOk = true) {
    AlignCommands::MultAlignDialogs d;
    d.GetKPZParam = [kpzCalls](bool, mKPZ::KPZParam &) {
      if (kpzCalls) ++*kpzCalls;
      return true;
    };
    d.DoClustal = [clustalCalls, bClustalOk](std::vector<std::string> &seqs, std::vector<std::string> &,
                                             std::int32_t n, std::int32_t &L, bool &bAligned, bool, Progress &) {
      if (clustalCalls) ++*clustalCalls;
      if (!bClustalOk) return false;
      // A stand-in aligner: pads every row to the longest.
      L = 0;
      for (std::int32_t i = 0; i < n; ++i) L = std::max<std::int32_t>(L, seqs[i].size());
      for (auto &s : seqs) s.resize(L, '-');
      bAligned = true;
      return true;
    };
    return d;
  }

  TestSupport::ScopedSettings settings_;
  ScopedRecordingShell shell_;
  Ui::ScopedScriptedUi ui_;

private:
  GenCodeData savedCode_;
  std::vector<SeqData> saved_;
  std::int16_t savedNum_ = 0;
  std::string savedFile_;
};

TEST(CodonMapping, FrameCodonsAndGaps) {
  GenCodeData gc;
  std::string sShort;
  mAACod::SetGeneticCode(1, gc, sShort);
  const std::string aa = gc.AA;
  EXPECT_EQ(AlignCommands::MapNucToAlignedAA("AUGUUAGUUGAAAAA", "MLVE-K", aa), "AUGUUAGUUGAA---AAA");
  EXPECT_EQ(AlignCommands::MapNucToAlignedAA("GAUGUUAGUUGAAAAA", "ML-VEK", aa), "AUGUUA---GUUGAAAAA");
  EXPECT_EQ(AlignCommands::MapNucToAlignedAA("CCAUGUUAGUUGAAAAA", "MLV-EK", aa), "AUGUUAGUU---GAAAAA");
  EXPECT_EQ(TestSupport::ErrNum([&] { AlignCommands::MapNucToAlignedAA("AUGUUAGUU", "MLVEK", aa); }),
            ErrHandler::errSubscript);
}

TEST_F(AlignCommandsFlow, CodingSequencesTakeTheProteinAlignmentAndRestoreBringsItBack) {
  Load({"b", "a", "c"}, {"ML-VEK", "MLVE-K", "MLV-EK"}, "AA", true);
  const SeqData proteins = tSeq;
  TestSupport::ScratchDir dir;
  const std::string path =
      dir.Write("cds.fas", ">a\nATGTTAGTTGAAAAA\n>c\nCCATGTTAGTTGAAAAA\n>b\nGATGTTAGTTGAAAAA\n");
  ui_->QueueAnswer(Ui::vbYes);
  ui_->QueueFile(path);
  shell_->QueueSeqType(mAACod::kCoding, 1);
  NullProgress progress;
  AlignCommands::AlignCod2AA(progress);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"AUGUUAGUUGAA---AAA", "AUGUUAGUU---GAAAAA", "AUGUUA---GUUGAAAAA"}));
  EXPECT_EQ(tSeq.lSeqLen, 18);
  EXPECT_TRUE(tSeq.bAligned);
  EXPECT_EQ(tSeq.iReadingFrame, 1);
  EXPECT_EQ(tSeq.sSeqType, "Standard");
  EXPECT_TRUE(tSeq.bIsDNA);
  // The current data file is still the buffer's; Restore brings the
  // proteins back.
  EXPECT_EQ(mORVAK::sCurFile, "/data/current.fas");
  EXPECT_TRUE(shell_->menuEnabled["SeqRes"]);
  ASSERT_EQ(iNumSaved, 1);
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeq, proteins.sSeq);
  EXPECT_EQ(tSeq.sSeqName, proteins.sSeqName);
  EXPECT_EQ(tSeq.sSeqType, "AA");
}

TEST_F(AlignCommandsFlow, RefusalsLeaveBufferOrderAndCopiesAlone) {
  struct Case {
    const char *what;
    std::string file;
    std::string msgStart;
  };
  const std::vector<Case> cases = {
      {"a name that does not match", ">a\nATGTTAGTTGAAAAA\n>x\nCCATGTTAGTTGAAAAA\n>b\nGATGTTAGTTGAAAAA\n",
       "The names of the nucleotide sequences do not match"},
      {"one sequence more", ">a\nATGTTA\n>c\nATGTTA\n>b\nATGTTA\n>d\nATGTTA\n",
       "The number of the nucleotide sequences does not match"},
      {"too few codons", ">a\nATGTTAGTT\n>c\nCCATGTTAGTTGAAAAA\n>b\nGATGTTAGTTGAAAAA\n",
       "The nucleotide sequence a in "},
      // The buffer's proteins picked again in place of their genes.
      {"proteins for genes", ">b\nMLVEK\n>a\nMLVEK\n>c\nMLVEK\n", "The nucleotide sequence a in "},
      // No file: the file dialog cancelled.
      {"a cancelled file dialog", "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Load({"b", "a", "c"}, {"ML-VEK", "MLVE-K", "MLV-EK"}, "AA", true);
    SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    const SeqData before = tSeq;
    TestSupport::ScratchDir dir;
    ui_->messages.clear();
    ui_->QueueAnswer(Ui::vbYes);
    if (!c.file.empty()) ui_->QueueFile(dir.Write("cds.fas", c.file));
    shell_->QueueSeqType(mAACod::kCoding, 2);
    shell_->SetDisplayText("KEEP");
    NullProgress progress;
    AlignCommands::AlignCod2AA(progress);
    // A cancel keeps the report (a file read and refused has shown its
    // sequences, and the buffer is shown again).
    if (c.file.empty()) EXPECT_EQ(shell_->DisplayText(), "KEEP");
    // None ends in the error box.
    for (const auto &m : ui_->messages) EXPECT_NE(Ui::ButtonSet(m.iFlags), Ui::vbAbortRetryIgnore) << m.sPrompt;
    EXPECT_EQ(tSeq.sSeq, before.sSeq);
    EXPECT_EQ(tSeq.sSeqName, before.sSeqName);
    EXPECT_EQ(tSeq.sSeqType, "AA");
    EXPECT_EQ(iNumSaved, 1);
    EXPECT_EQ(tGenCode.lNCBITable, 1);
    EXPECT_EQ(mORVAK::sCurFile, "/data/current.fas");
    if (!c.msgStart.empty()) {
      ASSERT_FALSE(ui_->messages.empty());
      EXPECT_EQ(ui_->messages.back().sPrompt.rfind(c.msgStart, 0), 0u) << ui_->messages.back().sPrompt;
    }
    SeqUtilDepend::ClearSavedSeqs(tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
  }
}

// A file that gives no coding sequences is told once, by the reading,
// which names the file and says why; the buffer stays as it was.
TEST_F(AlignCommandsFlow, UnreadFileIsToldOnce) {
  TestSupport::ScratchDir dir;
  const struct {
    const char *what;
    std::string name, text;
    std::int16_t type;
    std::string said; // the one message after the question
  } cases[] = {
      {"a file of no format, type Unknown", "prose.txt", "Dear colleague,\nhere are the data.\n", 22,
       "\r\n\r\nIts content fits none of the sequence formats this program reads."},
      {"a GenBank file, type Pearson/FASTA", "lac.gb",
       TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbbct1.gb"), 0,
       "\r\n\r\nThe file is a GenBank file (it begins with LOCUS): open it with the file type \"GenBank\"."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Load({"b", "a"}, {"ML-VEK", "MLVE-K"}, "AA", true);
    const SeqData before = tSeq;
    ui_->messages.clear();
    ui_->QueueAnswer(Ui::vbYes); // proceed
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = dir.Write(c.name, c.text);
    r.iFilterIndex = c.type + 1;
    ui_->QueueFile(r);
    NullProgress progress;
    AlignCommands::AlignCod2AA(progress);
    ASSERT_EQ(ui_->messages.size(), 2u);
    EXPECT_EQ(ui_->messages[1].sPrompt, "Failed to read the sequences. Please check file: " + r.sFileName + c.said);
    EXPECT_EQ(tSeq.sSeq, before.sSeq);
    EXPECT_EQ(tSeq.sSeqName, before.sSeqName);
    EXPECT_EQ(iNumSaved, 0);
  }
}

TEST_F(AlignCommandsFlow, BufferChecksBeforeAnyFile) {
  struct Case {
    const char *what;
    std::vector<std::string> names, seqs;
    std::string type;
    bool aligned;
    std::string msg;
  };
  const std::vector<Case> cases = {
      {"one sequence", {"a"}, {"MK"}, "AA", true, "You need to have at least two sequences to align."},
      {"not proteins", {"a", "b"}, {"AUG", "AUG"}, "NonProtein", true,
       "The sequences in the buffer should be amino acid sequences, but the sequence type registered is NonProtein. "
       "If they are amino acid sequences, then please click Sequences|Change Seq. Type"},
      {"not aligned", {"a", "b"}, {"MKV", "MK"}, "AA", false, "The sequences in the buffer are not aligned."},
      {"names differing only in case are different", {"a", "A", "a"}, {"MK", "MK", "MK"}, "AA", true,
       "Sequence 3 and sequence 1 have the same name. This function requires all sequences have unique names."},
      {"an embedded stop", {"a", "b"}, {"MK*", "M*K"}, "AA", true,
       "Sequence b contains embedded stop codon(s) at position 2."},
      {"a stop then gaps is embedded", {"a", "b"}, {"MK*-", "M*--"}, "AA", true,
       "Sequence a contains embedded stop codon(s) at position 3."},
      {"an unresolved residue", {"a", "b"}, {"MK*", "M?*"}, "AA", true,
       "Sequence b contains unresolved codon at position 2."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.names, c.seqs, c.type, c.aligned);
    ui_->messages.clear();
    NullProgress progress;
    AlignCommands::AlignCod2AA(progress);
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].sPrompt.substr(0, c.msg.size()), c.msg);
    EXPECT_TRUE(ui_->fileRequests.empty());
  }
}

TEST_F(AlignCommandsFlow, ReadingAFileToAlignKeepsCurrentFileAndCopies) {
  Load({"a", "b"}, {"MK", "MV"}, "AA", true);
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  TestSupport::ScratchDir dir;
  SeqData rec;
  std::string sPath;
  // Cancel: nothing happens.
  AlignCommands::ReadSeqFileToAlign(rec, sPath);
  EXPECT_EQ(sPath, "");
  EXPECT_EQ(rec.lNumSeq, 0);
  ASSERT_EQ(ui_->fileRequests.size(), 1u);
  EXPECT_EQ(ui_->fileRequests[0].sTitle, "Select sequence file to align...");
  // An empty file: the warning, and the record stays empty.
  ui_->QueueFile(dir.Write("empty.fas", ""));
  AlignCommands::ReadSeqFileToAlign(rec, sPath);
  ASSERT_FALSE(ui_->messages.empty());
  EXPECT_EQ(ui_->messages.back().sTitle, "Warning!");
  EXPECT_EQ(ui_->messages.back().sPrompt, "The file named " + sPath + " is empty! Please try another file.");
  EXPECT_EQ(rec.lNumSeq, 0);
  // A GenBank file with the type Pearson/FASTA is named and refused as
  // File | Open refuses it (its "1246..>4358" once began a record).
  Ui::FileDialogResult gb;
  gb.bCancelled = false;
  gb.sFileName = dir.Write("lac.gb", TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/genbank/emboss_gbbct1.gb"));
  gb.iFilterIndex = 1;
  ui_->QueueFile(gb);
  const std::size_t nAsked = ui_->messages.size();
  AlignCommands::ReadSeqFileToAlign(rec, sPath);
  ASSERT_EQ(ui_->messages.size(), nAsked + 1);
  EXPECT_EQ(ui_->messages.back().sPrompt, "Failed to read the sequences. Please check file: " + gb.sFileName +
                                              "\r\n\r\nThe file is a GenBank file (it begins with LOCUS): open it "
                                              "with the file type \"GenBank\".");
  EXPECT_EQ(rec.lNumSeq, 0);
  // A good file fills the record only.
  ui_->QueueFile(dir.Write("nuc.fas", ">x\nACGTACGT\n>y\nACGAACGT\n"));
  AlignCommands::ReadSeqFileToAlign(rec, sPath);
  EXPECT_EQ(rec.lNumSeq, 2);
  EXPECT_EQ(rec.sSeq[0], "ACGUACGU");
  EXPECT_EQ(mORVAK::sCurFile, "/data/current.fas");
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"MK", "MV"}));
}

TEST_F(AlignCommandsFlow, OwnAlignerAlignsBufferWithSavedCopyAndReport) {
  Load({"a", "b", "c"}, {"MKVLAAGW", "MKLAAGW", "MRVLAGW"}, "AA", false);
  const SeqData before = tSeq;
  NullProgress progress;
  int calls = 0;
  AlignCommands::RunKPZAlign(Dialogs(&calls), progress);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(tSeq.bAligned);
  EXPECT_EQ(tSeq.lSeqLen, static_cast<std::int32_t>(tSeq.sSeq[0].size()));
  EXPECT_NE(shell_->sDisplay.find("Substitution matrix used: Blosum62"), std::string::npos);
  ASSERT_EQ(iNumSaved, 1);
  SeqUtilDepend::PopSeqBuffer();
  EXPECT_EQ(tSeq.sSeq, before.sSeq);
  EXPECT_FALSE(tSeq.bAligned);

  // A matrix this version does not ship: the reason is told, the buffer and
  // the report stay.
  AlignCommands::MultAlignDialogs d;
  d.GetKPZParam = [](bool, mKPZ::KPZParam &p) {
    p.lSubMatInd = 19;
    return true;
  };
  shell_->sDisplay = "KEEP";
  const std::size_t nSaid = ui_->messages.size();
  AlignCommands::RunKPZAlign(d, progress);
  EXPECT_EQ(shell_->sDisplay, "KEEP");
  ASSERT_EQ(ui_->messages.size(), nSaid + 1);
  EXPECT_EQ(ui_->messages.back().sPrompt.rfind("The substitution matrix StadenPep1 could not be read.", 0), 0u);
  EXPECT_EQ(tSeq.sSeq, before.sSeq);
  EXPECT_EQ(iNumSaved, 0);
}

TEST_F(AlignCommandsFlow, MultipleAlignmentChoosesAlignerByLength) {
  struct Case {
    const char *what;
    std::vector<std::string> seqs;
    std::string type;
    int kpz, clustal;
  };
  const std::vector<Case> cases = {
      {"12 bases go to the own aligner", {"ACGUACGUACGU", "ACGUACGUACG"}, "NonProtein", 1, 0},
      {"13 bases go to ClustalW", {"ACGUACGUACGUA", "ACGUACGUACG"}, "NonProtein", 0, 1},
      {"4 residues go to the own aligner", {"MKVL", "MKV"}, "AA", 1, 0},
      {"5 residues go to ClustalW", {"MKVLA", "MKV"}, "AA", 0, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Load({"a", "b"}, c.seqs, c.type, false);
    int kpz = 0, clustal = 0;
    NullProgress progress;
    AlignCommands::DoMultAlign(Dialogs(&kpz, &clustal), progress);
    EXPECT_EQ(kpz, c.kpz);
    EXPECT_EQ(clustal, c.clustal);
    EXPECT_TRUE(tSeq.bAligned);
    SeqUtilDepend::ClearSavedSeqs(tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
  }
}

TEST_F(AlignCommandsFlow, RowsWithoutResiduesAreReportedAndKept) {
  // C/T-only rows are aligned like any other; a row of gaps is kept.
  Load({"a", "gaps", "ct", "b"}, {"ACGUACGUACGUACGU", "----------------", "CCUUCCUUCCUUCC--", "ACGUACGUACGUAC--"},
       "Standard", true);
  ui_->QueueAnswer(Ui::vbYes); // the coding-data question
  int clustal = 0;
  NullProgress progress;
  AlignCommands::DoMultAlign(Dialogs(nullptr, &clustal), progress);
  EXPECT_EQ(clustal, 1);
  ASSERT_EQ(tSeq.lNumSeq, 4);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "gaps", "ct", "b"}));
  EXPECT_EQ(tSeq.sSeq[1], std::string(tSeq.lSeqLen, '-'));
  EXPECT_EQ(tSeq.sSeqType, "NonProtein");
  bool bReported = false;
  for (const auto &m : ui_->messages) bReported = bReported || m.sPrompt.find("gaps\r\n") != std::string::npos;
  EXPECT_TRUE(bReported);
}

// Proteins that lack an amino acid (no C, no W here) are aligned and the
// alignment stands without its polish and without a word about it.
TEST_F(AlignCommandsFlow, ClustalAlignmentOfProteinsLackingALetterStandsWithoutAWord) {
  Load({"a", "b", "c"}, {"MKVLAAGIVGLLLA", "MKVLAAGLVGLL", "MKVLSAGIVGLLLAQ"}, "AA", false);
  int clustal = 0;
  NullProgress progress;
  AlignCommands::DoMultAlign(Dialogs(nullptr, &clustal), progress);
  EXPECT_EQ(clustal, 1);
  EXPECT_TRUE(tSeq.bAligned);
  EXPECT_EQ(tSeq.sSeq[1], "MKVLAAGLVGLL---");
  for (const auto &m : ui_->messages) ADD_FAILURE() << m.sPrompt;
}

TEST_F(AlignCommandsFlow, MultipleAlignmentRefusalsChangeNothing) {
  // No to the coding-data question.
  Load({"a", "b"}, {"AUGAAAUUUGGGCCC", "AUGAAAUUUGGG"}, "Standard", false);
  ui_->QueueAnswer(Ui::vbNo);
  int clustal = 0;
  NullProgress progress;
  AlignCommands::DoMultAlign(Dialogs(nullptr, &clustal), progress);
  EXPECT_EQ(clustal, 0);
  EXPECT_EQ(ui_->messages.back().sTitle, "User input");
  // A failed run.
  ui_->QueueAnswer(Ui::vbYes);
  AlignCommands::DoMultAlign(Dialogs(nullptr, &clustal, false), progress);
  EXPECT_EQ(clustal, 1);
  EXPECT_EQ(ui_->messages.back().sPrompt, "Alignment unsuccessful. Sequences in the buffer not changed.");
  EXPECT_EQ(tSeq.sSeqType, "Standard");
  EXPECT_FALSE(tSeq.bAligned);
  EXPECT_EQ(iNumSaved, 0);
}

} // namespace
