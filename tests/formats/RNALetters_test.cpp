// Files spelt as RNA (U and no T) come back with U from the roads that
// write the buffer or the data sets, files spelt as DNA with T, whatever
// format they were read from and are written in. The inputs were written
// by Biopython (tests/data/formats/rna/make_inputs.py); the buffer holds U
// either way.
#include "formats/BatchConv.h"
#include "formats/OpenSeq.h"
#include "formats/ReadMultSet.h"
#include "formats/SaveSeq.h"
#include "formats/SeqUtilDepend.h"
#include "formats/cSeqFmt.h"

#include "FmtTestDir.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using Strs = std::vector<std::string>;
using FmtTest::ScratchDir;

const std::string kRna = std::string(ORVAK_TEST_DATA) + "/formats/rna/";

// A file's sequences as our readers give them: upper case, no letter
// turned.
Strs Letters(const std::string &sPath, std::int16_t code) {
  Strs s, n;
  std::int32_t k = 0, len = 0;
  NullProgress p;
  EXPECT_TRUE(SeqUtilDepend::ReadSeqFile(sPath, code, s, n, k, len, p)) << sPath;
  return s;
}

struct Output {
  const char *sName;
  int iFilterIndex;    // in the Save dialog
  std::int16_t inCode; // to read it back
};
const Output kOutputs[] = {{"out.fas", 1, SeqFmt::inFASTA}, {"out.phy", 3, SeqFmt::inPHYLIP},
                           {"out.nex", 4, SeqFmt::inNEXUS}};

class RNALetters : public ::testing::Test {
protected:
  ScratchDir dir;
  FmtTest::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;

  void SetUp() override { SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3); }
  void TearDown() override {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    mORVAK::sCurFile.clear();
  }

  // File | Open of a file, read as non-protein nucleotides.
  void Open(const std::string &sPath) {
    shell->QueueSeqType(0, 1);
    ASSERT_TRUE(OpenSeq::ReadSeqFromPath(sPath)) << sPath;
  }

  void Save(const Output &o) {
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = dir / o.sName;
    r.iFilterIndex = o.iFilterIndex;
    ui->QueueFile(r);
    ASSERT_EQ(SaveSeq::FileConvert(tSeq).status, SaveSeq::ConvertStatus::Saved) << o.sName;
  }
};

// Each Biopython file opened, shown and saved in FASTA, PHYLIP and NEXUS:
// the saved letters are the file's, and the display shows them too.
TEST_F(RNALetters, SaveWritesTheLettersTheFileWasReadWith) {
  const struct {
    const char *sFile;
    std::int16_t inCode;
  } inputs[] = {{"rna4.fas", SeqFmt::inFASTA}, {"rna4.phy", SeqFmt::inPHYLIP}, {"rna4.nex", SeqFmt::inNEXUS},
                {"dna4.fas", SeqFmt::inFASTA}, {"dna4.phy", SeqFmt::inPHYLIP}, {"dna4.nex", SeqFmt::inNEXUS}};
  for (const auto &in : inputs) {
    SCOPED_TRACE(in.sFile);
    const bool bRNA = in.sFile[0] == 'r';
    const Strs want = Letters(kRna + in.sFile, in.inCode);
    ASSERT_EQ(want[0].substr(0, 6), bRNA ? "AAGCUU" : "AAGCTT");
    Open(kRna + in.sFile);
    EXPECT_EQ(tSeq.sSeq[0].substr(0, 6), "AAGCUU"); // the buffer's own alphabet
    EXPECT_NE(shell->sDisplay.find(want[0].substr(0, 10)), std::string::npos) << shell->sDisplay;
    EXPECT_EQ(shell->sDisplay.find(bRNA ? "AAGCTT" : "AAGCUU"), std::string::npos) << shell->sDisplay;
    for (const Output &o : kOutputs) {
      SCOPED_TRACE(o.sName);
      Save(o);
      EXPECT_EQ(Letters(dir / o.sName, o.inCode), want);
    }
  }
}

// What Save writes from rna4.fas is byte for byte the file Biopython read
// (read_outputs.py): the same letters, and the NEXUS file as RNA.
TEST_F(RNALetters, BiopythonReadsTheSavedFilesAsTheRNARead) {
  Open(kRna + "rna4.fas");
  const Strs want = Letters(kRna + "rna4.fas", SeqFmt::inFASTA);
  for (const Output &o : kOutputs) {
    SCOPED_TRACE(o.sName);
    Save(o);
    const std::string sFixture = kRna + "orvak_rna4" + std::string(o.sName).substr(3);
    EXPECT_EQ(FmtTest::ReadAll(dir / o.sName), FmtTest::ReadAll(sFixture));
    Strs seqs;
    std::istringstream tsv(FmtTest::ReadAll(sFixture + ".biopython.tsv"));
    for (std::string line; std::getline(tsv, line);) {
      const auto a = line.find('\t'), b = line.find('\t', a + 1);
      seqs.push_back(line.substr(a + 1, b - a - 1));
      EXPECT_EQ(line.substr(b + 1), std::string(o.inCode == SeqFmt::inNEXUS ? "RNA" : "")) << line;
    }
    EXPECT_EQ(seqs, want);
  }
}

// A PAML reconstruction report holds DNA: its reader spells the bases
// with U already, and the file is written with T all the same.
TEST_F(RNALetters, ReconstructionsReadWithUAreWrittenWithT) {
  Open(std::string(ORVAK_TEST_DATA) + "/formats/real/rst");
  Save(kOutputs[0]);
  const Strs s = Letters(dir / "out.fas", SeqFmt::inFASTA);
  ASSERT_FALSE(s.empty());
  for (const std::string &q : s) {
    EXPECT_EQ(q.find('U'), std::string::npos) << q;
    EXPECT_NE(q.find('T'), std::string::npos) << q;
  }
}

// RNA added to RNA stays RNA; DNA added to RNA (or RNA to DNA) is written
// with T, as every file of mixed letters is.
TEST_F(RNALetters, AddedSequencesKeepRNAOnlyWhenBothAreRNA) {
  const std::string sRnaMore = dir.Write("more_rna.fas", ">x\nGGGAAACCCUUU\n>y\nGGGAAACCAUUU\n");
  const std::string sDnaMore = dir.Write("more_dna.fas", ">x\nGGGAAACCCTTT\n>y\nGGGAAACCATTT\n");
  const struct {
    std::string first, added;
    const char *sWant; // sequence x as written
  } cases[] = {{kRna + "rna4.fas", sRnaMore, "GGGAAACCCUUU"},
               {kRna + "rna4.fas", sDnaMore, "GGGAAACCCTTT"},
               {kRna + "dna4.fas", sRnaMore, "GGGAAACCCTTT"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first + " + " + c.added);
    Open(c.first);
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = c.added;
    r.iFilterIndex = SeqFmt::inFASTA + 1;
    ui->QueueFile(r);
    ui->QueueAnswer(Ui::vbNo); // add the new sequences to those in the buffer
    shell->QueueSeqType(0, 1);
    ASSERT_TRUE(OpenSeq::FileOpen());
    ASSERT_EQ(tSeq.lNumSeq, 6);
    Save(kOutputs[0]);
    const Strs s = Letters(dir / "out.fas", SeqFmt::inFASTA);
    EXPECT_EQ(s[0], c.sWant);
    EXPECT_EQ(s[2].substr(0, 6), std::string(c.sWant).back() == 'U' ? "AAGCUU" : "AAGCTT");
  }
}

// A multi-set file spelt as RNA gives data sets that are exported with U,
// one spelt as DNA with T, in every format of the export, all sets in one
// file or one file per set. A U in one set and a T in another is no RNA
// file: T.
TEST_F(RNALetters, DataSetsAreExportedWithTheLettersTheyWereReadWith) {
  const std::int16_t inCode[] = {0, 5, 6, 7, 9}; // FASTA, MEGA, PHYLIP, NEXUS, PAML
  const struct {
    std::string sFile;
    Strs want; // the first set as written
  } cases[] = {
      {kRna + "rna4x2.phy", Letters(kRna + "rna4.phy", SeqFmt::inPHYLIP)},
      {kRna + "dna4x2.phy", Letters(kRna + "dna4.phy", SeqFmt::inPHYLIP)},
      {dir.Write("mixed.phy", " 3 4\na ACGU\nb ACGA\nc ACGG\n 3 4\na ACGT\nb ACGA\nc ACGG\n"),
       {"ACGT", "ACGA", "ACGG"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sFile);
    shell->QueueSeqType(0, 1);
    SeqMultData t;
    NullProgress pr;
    ASSERT_TRUE(ReadSeq::ReadMultSet(c.sFile, ReadSeq::kMultPHYLIP, t, pr));
    ASSERT_EQ(t.NumSet, 2);
    for (std::int16_t iFmt = 0; iFmt <= 4; ++iFmt)
      for (std::int32_t M : {1, 2}) {
        SCOPED_TRACE(std::to_string(iFmt) + " M " + std::to_string(M));
        std::string rep;
        mBatch::ExportMultSet(t, iFmt, M, dir / "sets.txt", rep, nullptr);
        Strs got = Letters(M == 1 ? dir / "sets.txt" : dir / ("sets_1" + mBatch::ExportExtension(iFmt)), inCode[iFmt]);
        got.resize(std::min(got.size(), c.want.size())); // the first set
        EXPECT_EQ(got, c.want);
      }
  }
}

} // namespace
