#include "formats/SeqUtilDepend.h"

#include "FmtTestDir.h"
#include "TestSupport.h"
#include "formats/ReadSeq.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Strs = std::vector<std::string>;

// The caller's arrays before a read; a failed read must leave them so.
struct Target {
  Strs seqs{"KEEP"};
  Strs names{"kept"};
  std::int32_t n = 1, len = 4;
  NullProgress progress;

  bool Read(const std::string &path, std::int16_t code) {
    return SeqUtilDepend::ReadSeqFile(path, code, seqs, names, n, len, progress);
  }
  bool Untouched() const { return seqs == Strs{"KEEP"} && names == Strs{"kept"} && n == 1 && len == 4; }
};

TEST(ReadSeqFile, FastaFileIntoArrays) {
  FmtTest::ScratchDir dir;
  Target t;
  ASSERT_TRUE(t.Read(dir.Write("a.fas", ">  a1 x\r\nac gt\r\n>b\r\nGG\r\n"), 0));
  EXPECT_EQ(t.seqs, (Strs{"ACGT", "GG"}));
  EXPECT_EQ(t.names, (Strs{"", "b"})); // FASTA names are not trimmed
  EXPECT_EQ(t.n, 2);
  EXPECT_EQ(t.len, 4);
}

TEST(ReadSeqFile, BadInputLeavesTheArraysAlone) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const struct {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"truncated record", ">only a header"},
      {"first record empty", ">a\n>b\nAC\n"},
      {"PHYLIP file read as FASTA", "2 4\nalpha     ACGT\nbeta      ACGA\n"},
  };
  for (const auto &c : cases) {
    Target t;
    EXPECT_FALSE(t.Read(dir.Write("bad", c.bytes), 0)) << c.what;
    EXPECT_TRUE(t.Untouched()) << c.what;
  }
  EXPECT_TRUE(ui->messages.empty()); // the caller reports a failed read
}

TEST(ReadSeqFile, MissingFastaFileRaises53) {
  FmtTest::ScratchDir dir;
  Target t;
  EXPECT_EQ(TestSupport::ErrNum([&] { t.Read(dir / "none.fas", 0); }), 53);
  EXPECT_TRUE(t.Untouched());
}

TEST(ReadSeqFile, CodesNotReadHereAnswerWithAMessageOrAReason) {
  FmtTest::ScratchDir dir;
  const std::string path = dir.Write("a.txt", ">a\nACGT\n");
  const struct {
    std::int16_t code;
    std::string message;
  } cases[] = {
      {1, "Error!!!\r\nUnknown sequence format."},
      {2, "Error!!!\r\nUnknown sequence format."},
      {8, "Error!!!\r\nUnknown sequence format."},
      {21, "Error!!!\r\nUnknown sequence format."},
      {23, "Error!!!\r\nUnknown sequence format."},
      {-1, "Error!!!\r\nUnknown sequence format."},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    Target t;
    EXPECT_FALSE(t.Read(path, c.code)) << c.code;
    EXPECT_TRUE(t.Untouched()) << c.code;
    ASSERT_EQ(ui->messages.size(), 1u) << c.code;
    EXPECT_EQ(ui->messages[0].sPrompt, c.message);
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);
  }
  // A format the program does not read, and "Unknown" left to a read:
  // no message here, the reason for the caller's refusal that names the
  // file.
  const struct {
    std::int16_t code;
    std::string reason;
  } refused[] = {
      {16, "This program does not read the Zuker format: save the file in another format (such as Pearson/FASTA) "
           "and open that."},
      {17, "This program does not read the Olsen format: save the file in another format (such as Pearson/FASTA) "
           "and open that."},
      {22, ReadSeq::kFitsNoFormat},
  };
  for (const auto &c : refused) {
    Ui::ScopedScriptedUi ui;
    Target t;
    EXPECT_FALSE(t.Read(path, c.code)) << c.code;
    EXPECT_TRUE(t.Untouched()) << c.code;
    EXPECT_TRUE(ui->messages.empty()) << c.code;
    EXPECT_EQ(SeqUtilDepend::LastReadFailure(), c.reason);
  }
  // An empty file fails before any reader is chosen, without a message.
  Ui::ScopedScriptedUi ui;
  Target t;
  EXPECT_FALSE(t.Read(dir.Write("empty", ""), 6));
  EXPECT_TRUE(ui->messages.empty());
}

TEST(ReadSeqFile, LargeFastaGoesThroughTheChunkedReader) {
  FmtTest::ScratchDir dir;
  // One byte under the limit: read whole (the progress bar is not used);
  // at the limit: in chunks (the bar counts one whole chunk).
  for (const std::int64_t size : {ReadSeq::kFASTAChunkLen - 1, ReadSeq::kFASTAChunkLen}) {
    std::string text = ">first one\nacgt\n>second\n";
    text += std::string(static_cast<std::size_t>(size) - text.size() - 1, 'c') + "\n";
    ASSERT_EQ(static_cast<std::int64_t>(text.size()), size);
    const std::string path = dir.Write("big.fas", text);
    text.clear();
    Target t;
    ASSERT_TRUE(t.Read(path, 0));
    ASSERT_EQ(t.n, 2);
    EXPECT_EQ(t.names, (Strs{"first", "second"}));
    EXPECT_EQ(t.seqs[0], "ACGT");
    EXPECT_EQ(t.seqs[1].size(), static_cast<std::size_t>(size) - 25);
    EXPECT_EQ(t.seqs[1].find_first_not_of('C'), std::string::npos);
    EXPECT_EQ(t.progress.lMax, size < ReadSeq::kFASTAChunkLen ? 100 : 1);
    // The chunked reader gives the longest length, the whole-text parser
    // the first sequence's.
    EXPECT_EQ(t.len, size < ReadSeq::kFASTAChunkLen ? 4 : static_cast<std::int32_t>(size - 25));
  }
}

// ---- Saving -------------------------------------------------------------

struct SaveCall {
  Strs seqs{"ACGT", "ACGA"};
  Strs names{"alpha", "beta"};
  bool bIsDNA = true;
  std::string sSeqType = "NonProtein";

  bool Save(const std::string &path, std::int16_t code, std::int32_t len = 4) {
    return SeqUtilDepend::SaveSeqFile(path, code, seqs, names, static_cast<std::int32_t>(seqs.size()), bIsDNA,
                                      sSeqType, nullptr, len);
  }
};

// Files on disk end their lines with LF alone, in every output format.
TEST(SaveSeqFile, WritesFastaPamlMegaAndPhylip) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  SaveCall c;
  ASSERT_TRUE(c.Save(dir / "o.fas", 0));
  EXPECT_EQ(FmtTest::ReadAll(dir / "o.fas"), ">alpha 4\nACGT\n>beta 4\nACGA\n");
  ASSERT_TRUE(c.Save(dir / "o.pml", 5));
  EXPECT_EQ(FmtTest::ReadAll(dir / "o.pml"), "2  4\n\nalpha\nACGT\n\nbeta\nACGA\n");
  ASSERT_TRUE(c.Save(dir / "o.phy", 2));
  EXPECT_EQ(FmtTest::ReadAll(dir / "o.phy"), "2 4\nalpha       ACGT\nbeta        ACGA\n");
  ui->QueueInput(std::string("t"));
  ASSERT_TRUE(c.Save(dir / "o.meg", 1));
  EXPECT_EQ(FmtTest::ReadAll(dir / "o.meg").substr(0, 14), "#mega\n!TITLE t");
  EXPECT_TRUE(ui->messages.empty()); // short names: no question
  for (const auto &[name, code] : {std::pair{"o.nex", 3}, std::pair{"o.msf", 6}, std::pair{"o.embl", 7}}) {
    ASSERT_TRUE(c.Save(dir / name, static_cast<std::int16_t>(code))) << name;
  }
  for (const char *name : {"o.fas", "o.pml", "o.phy", "o.meg", "o.nex", "o.msf", "o.embl"}) {
    const std::string t = FmtTest::ReadAll(dir / name);
    EXPECT_GT(t.size(), 10u) << name;
    EXPECT_EQ(t.find('\r'), std::string::npos) << name;
  }
}

// Binary characters saved as NEXUS are standard data with their states;
// R and Y recoded from nucleotides stay DNA codes; amino acids stay protein.
TEST(SaveSeqFile, NexusDeclaresTheDataTypeOfBinaryCharacters) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const struct {
    Strs seqs;
    bool bIsDNA;
    const char *sType, *sFormat;
  } cases[] = {
      {{"0110", "01-1"}, false, "Binary", "datatype=Standard symbols=\"01\" "},
      {{"RYRY", "RY-Y"}, true, "Binary", "datatype=DNA "},
      {{"MKVL", "MK-L"}, false, "AA", "datatype=Protein "},
  };
  for (const auto &k : cases) {
    SaveCall c;
    c.seqs = k.seqs;
    c.bIsDNA = k.bIsDNA;
    c.sSeqType = k.sType;
    ASSERT_TRUE(c.Save(dir / "b.nex", 3)) << k.sType; // NEXUS
    EXPECT_NE(FmtTest::ReadAll(dir / "b.nex").find(std::string(" format ") + k.sFormat), std::string::npos)
        << FmtTest::ReadAll(dir / "b.nex");
  }
}

TEST(SaveSeqFile, PhylipAsksAboutNamesLongerThanTen) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  SaveCall c;
  c.names = {"abcdefghijk", "b"};
  ui->QueueAnswer(Ui::vbNo);
  ui->QueueAnswer(Ui::vbYes);
  ASSERT_TRUE(c.Save(dir / "no.phy", 2));
  ASSERT_TRUE(c.Save(dir / "yes.phy", 2));
  EXPECT_EQ(FmtTest::ReadAll(dir / "no.phy"), "2 4\nabcdefghijk  ACGT\nb            ACGA\n");
  EXPECT_EQ(FmtTest::ReadAll(dir / "yes.phy"), "2 4\nabcdefghij  ACGT\nb           ACGA\n");
  ASSERT_EQ(ui->messages.size(), 3u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Do you want to limit file name to 10 characters long?");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbYesNo + Ui::vbInformation);
  // Cut as the user chose: the name cut is said after the file is saved.
  EXPECT_EQ(ui->messages[1].sPrompt, "Do you want to limit file name to 10 characters long?");
  EXPECT_NE(ui->messages[2].sPrompt.find("abcdefghijk  is written as  abcdefghij"), std::string::npos)
      << ui->messages[2].sPrompt;
}

TEST(SaveSeqFile, RefusedAndUnknownCodesWriteNothing) {
  FmtTest::ScratchDir dir;
  const struct {
    std::int16_t code;
    std::string message;
  } cases[] = {
      {4, "neXML not supported in this version. Please see the program's web site at "},
      {8, "Unknown format."},
      {9, "Unknown format."},
      {-1, "Unknown format."},
  };
  for (const auto &k : cases) {
    Ui::ScopedScriptedUi ui;
    SaveCall c;
    EXPECT_FALSE(c.Save(dir / "x.out", k.code)) << k.code;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.out")) << k.code;
    ASSERT_EQ(ui->messages.size(), 1u) << k.code;
    EXPECT_EQ(ui->messages[0].sPrompt.substr(0, k.message.size()), k.message);
  }
}

// A write that fails names the file and the reason and offers Retry or
// Cancel only: no Ignore that would carry on as if it had been saved.
TEST(SaveSeqFile, WriteFailureNamesTheFileAndOffersRetryOrCancel) {
  FmtTest::ScratchDir dir;
  Ui::ScopedScriptedUi ui;
  const std::string sPath = dir / "no/such/folder/o.fas";
  ui->QueueAnswer(Ui::vbRetry);
  ui->QueueAnswer(Ui::vbCancel);
  SaveCall c;
  EXPECT_FALSE(c.Save(sPath, 0));
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbRetryCancel);
  EXPECT_EQ(ui->messages[1].sPrompt, ui->messages[0].sPrompt);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + sPath + " could not be saved: Path not found.", 0), 0u)
      << ui->messages[0].sPrompt;
  EXPECT_NE(ui->messages[0].sPrompt.find("Nothing was written to " + sPath + "."), std::string::npos);
}

} // namespace
