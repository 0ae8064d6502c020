// SnapGene packets: sequence, text packets in file order, binary packets
// left out, and files cut short refused whole.
#include "formats/ReadSnapGene.h"

#include "FmtTestDir.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Packet(int type, const std::string &data) {
  Bytes b = {std::uint8_t(type), std::uint8_t(data.size() >> 24), std::uint8_t(data.size() >> 16),
             std::uint8_t(data.size() >> 8), std::uint8_t(data.size())};
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes File(int dnaByte, std::initializer_list<Bytes> packets) {
  Bytes b = Packet(9, std::string("SnapGene") + char(0) + char(dnaByte) + std::string(4, '\0'));
  for (const Bytes &p : packets) b.insert(b.end(), p.begin(), p.end());
  return b;
}

TEST(SnapGeneTest, FixtureFile) {
  std::string info = "old\r\n", seq;
  std::int32_t len = 0;
  bool dna = false;
  mSnapGene::ReadSnapGene(std::string(ORVAK_TEST_DATA) + "/formats/snapgene/mini.dna", info, seq, len, dna);
  EXPECT_TRUE(dna);
  EXPECT_EQ(seq, "atgcatgcTTAA");
  EXPECT_EQ(len, 12);
  EXPECT_EQ(info, "old\r\nSequence: \r\n\r\natgcatgcTTAA\r\n\r\n"
                  "Packet 6\r\n\r\n<Notes><Description>Tiny & test <plasmid></Description></Notes>\r\n\r\n"
                  "Packet 10\r\n\r\n<Features><Feature name=\"ori\"/></Features>\r\n\r\n");
}

TEST(SnapGeneTest, LastSequenceWinsAndFlagsByteIsDropped) {
  const std::string big(1000, 'G');
  std::string info, seq;
  std::int32_t len = 0;
  bool dna = true;
  mSnapGene::ReadSnapGeneBytes(File(2, {Packet(0, "\x01" "AC"), Packet(3, std::string(20, 'z')),
                                        Packet(0, "\x05" + big), Packet(5, "  x &#65;&#x42; &foo; ")}),
                               info, seq, len, dna);
  EXPECT_FALSE(dna);
  EXPECT_EQ(seq, big);
  EXPECT_EQ(len, 1000);
  EXPECT_NE(info.find("Sequence: \r\n\r\nAC\r\n\r\n"), std::string::npos);
  EXPECT_EQ(info.find('z'), std::string::npos);
  EXPECT_NE(info.find("Packet 5\r\n\r\nx AB &foo;\r\n\r\n"), std::string::npos);
}

TEST(SnapGeneTest, DamagedFilesRaiseAndChangeNothing) {
  Bytes cut = File(1, {Packet(0, "\x01" "ACGTACGTACGT")});
  cut.resize(cut.size() - 4);
  Bytes huge = File(1, {Packet(0, "\x01" "ACGTACGTACGT")});
  huge[20] = 0x80; // top byte of the length
  const struct {
    const char *name;
    Bytes bytes;
    long err;
  } cases[] = {{"cut short", cut, ErrHandler::errInputPastEnd},
               {"length overflow", huge, ErrHandler::errOverflow},
               {"shorter than the header", Bytes(10, 0), ErrHandler::errInputPastEnd}};
  for (const auto &c : cases) {
    std::string info = "keep", seq = "keep";
    std::int32_t len = 3;
    bool dna = false;
    EXPECT_EQ(TestSupport::ErrNum([&] { mSnapGene::ReadSnapGeneBytes(c.bytes, info, seq, len, dna); }), c.err)
        << c.name;
    EXPECT_EQ(info + seq, "keepkeep") << c.name;
    EXPECT_EQ(len, 3) << c.name;
  }
}

TEST(SnapGeneTest, OpenCommandLoadsOneSequenceAndShowsTheInformation) {
  // The open dialog moves the current folder; put it back at the end.
  TestSupport::KeepCwd keepCwd;
  FmtTest::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  const std::string path = std::string(ORVAK_TEST_DATA) + "/formats/snapgene/mini.dna";
  ui->QueueFile(path);
  ASSERT_TRUE(mSnapGene::OpenSnapGeneFile());
  ASSERT_EQ(tSeq.lNumSeq, 1);
  EXPECT_EQ(tSeq.sSeqName[0], "WholeSeq");
  EXPECT_EQ(tSeq.sSeq[0], "AUGCAUGCUUAA");
  EXPECT_EQ(mORVAK::sCurFile, path);
  EXPECT_EQ(ui->fileRequests[0].sTitle, "Open SnapGene .dna file");
  EXPECT_NE(shell->sDisplay.find("\r\n\r\nSequence: "), std::string::npos);

  // A damaged file leaves the loaded sequence in place.
  FmtTest::ScratchDir dir;
  Bytes cut = File(1, {Packet(0, "\x01" "ACGTACGTACGT")});
  cut.resize(cut.size() - 4);
  ui->QueueFile(dir.Write("cut.dna", std::string(cut.begin(), cut.end())));
  EXPECT_FALSE(mSnapGene::OpenSnapGeneFile());
  EXPECT_EQ(tSeq.sSeq[0], "AUGCAUGCUUAA");
  EXPECT_EQ(mORVAK::sCurFile, path);

  // The type dialog closed after reading: the loaded sequence, the current
  // file and the panel stay, and nothing is said.
  shell->sDisplay = "a report";
  const std::size_t nMessages = ui->messages.size();
  const Bytes other = File(1, {Packet(0, "\x01" "ACGTTT")});
  ui->QueueFile(dir.Write("other.dna", std::string(other.begin(), other.end())));
  shell->QueueSeqTypeCancel();
  EXPECT_FALSE(mSnapGene::OpenSnapGeneFile());
  EXPECT_EQ(tSeq.sSeq[0], "AUGCAUGCUUAA");
  EXPECT_EQ(mORVAK::sCurFile, path);
  EXPECT_EQ(shell->sDisplay, "a report");
  EXPECT_EQ(ui->messages.size(), nMessages);
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}

// A file that is no SnapGene file (a FASTA file chosen by mistake, a file
// without the SnapGene header), a damaged one or one without a sequence is
// refused with its name and the reason, not sent to the error dialog, and
// nothing changes: buffer, current file, status bar, menus and report.
TEST(SnapGeneTest, OpenCommandRefusesOtherFilesBeforeAnythingChanges) {
  TestSupport::KeepCwd keepCwd;
  FmtTest::ScopedSettings settings;
  FmtTest::ScratchDir dir;
  Bytes cut = File(1, {Packet(0, "\x01" "ACGTACGTACGT")});
  cut.resize(cut.size() - 4);
  Bytes noCookie = File(1, {Packet(0, "\x01" "ACGT")});
  noCookie[5] = 'X';
  const Bytes noSeq = File(1, {Packet(6, "<Notes/>")});
  const struct {
    const char *name;
    std::string text;
    const char *reason;
  } cases[] = {
      {"seqs.fas", ">No305\nNTTCGAAAAACACACCCACTACTAAAANTTATCAGTCACTCCTTCATCGACCTCCCCACCCC\n",
       "It does not begin with the SnapGene header (a packet of type 9 holding the word \"SnapGene\")."},
      {"nocookie.dna", std::string(noCookie.begin(), noCookie.end()),
       "It does not begin with the SnapGene header (a packet of type 9 holding the word \"SnapGene\")."},
      {"cut.dna", std::string(cut.begin(), cut.end()), "The SnapGene file is damaged or cut short: "},
      {"noseq.dna", std::string(noSeq.begin(), noSeq.end()), "It holds no sequence."},
      {"empty.dna", "", "It does not begin with the SnapGene header"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    tSeq.sSeq = {"ACGU", "ACGA"};
    tSeq.sSeqName = {"a", "b"};
    tSeq.lNumSeq = 2;
    tSeq.lSeqLen = 4;
    mORVAK::sCurFile = "/seqs.fas";
    shell->panels = {{1, "/seqs.fas"}, {3, "4"}, {4, "2"}};
    shell->bDataMenus = true;
    shell->SetDisplayRtf("{\\rtf1 a report}");
    const std::string path = dir.Write(c.name, c.text);
    ui->QueueFile(path);
    EXPECT_FALSE(mSnapGene::OpenSnapGeneFile());
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbExclamation);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + path + " cannot be read as a SnapGene file:\r\n\r\n" +
                                                c.reason,
                                            0),
              0u)
        << ui->messages[0].sPrompt;
    EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(mORVAK::sCurFile, "/seqs.fas");
    EXPECT_EQ(shell->panels[1], "/seqs.fas");
    EXPECT_EQ(shell->panels[4], "2");
    EXPECT_TRUE(shell->bDataMenus);
    EXPECT_EQ(shell->sDisplay, "{\\rtf1 a report}");
    EXPECT_TRUE(shell->bDisplayIsRtf);
  }
  SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
}

} // namespace
