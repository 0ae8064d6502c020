#include "seqdata/SeqAnaCommands.h"

#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

SeqData MakeSet(std::vector<std::string> seqs, std::string type = "NonProtein") {
  SeqData d;
  d.lNumSeq = static_cast<std::int32_t>(seqs.size());
  for (std::int32_t i = 0; i < d.lNumSeq; ++i) d.sSeqName.push_back("s" + std::to_string(i + 1));
  d.lSeqLen = static_cast<std::int32_t>(seqs[0].size());
  d.sSeq = std::move(seqs);
  d.bAligned = true;
  d.bIsDNA = type != "AA";
  d.sSeqType = std::move(type);
  return d;
}

// ---- Consensus command ---------------------------------------------------

TEST(SeqAnaCommands, ConsensusIsShownButNotKept) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d = MakeSet({"ACGU", "ACGA"});
  const SeqData before = d;
  SeqUtil::SeqGetConsCommand(d, *shell);
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_NE(shell->sDisplay.find("Consensus"), std::string::npos);
  EXPECT_NE(shell->sDisplay.find("When there is a tie, the consensus character is resolved by the global \r\n"
                                 "nucleotide frequencies."),
            std::string::npos);
  // The consensus row (ACGA, shown with T for U in DNA displays or as is).
  const std::size_t row = shell->sDisplay.find("Consensus");
  const std::string line = shell->sDisplay.substr(row, shell->sDisplay.find("\r\n", row) - row);
  EXPECT_NE(line.find("ACGA"), std::string::npos) << line;
  EXPECT_EQ(shell->sDisplay.find("No sequence has"), std::string::npos);
  EXPECT_EQ(d.lNumSeq, before.lNumSeq);
  EXPECT_EQ(d.sSeq, before.sSeq);
  EXPECT_EQ(d.sSeqName, before.sSeqName);
}

TEST(SeqAnaCommands, ConsensusRefusesUnalignedAndNamesAminoAcids) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d = MakeSet({"ACGU", "ACG"});
  d.bAligned = false;
  SeqUtil::SeqGetConsCommand(d, *shell);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The sequences are not aligned");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);
  EXPECT_EQ(shell->sDisplay, "");

  SeqData aa = MakeSet({"MKW", "MRW", "LRW"}, "AA");
  SeqUtil::SeqGetConsCommand(aa, *shell);
  EXPECT_NE(shell->sDisplay.find("global \r\namino acid frequencies."), std::string::npos);
  EXPECT_NE(shell->sDisplay.find("MRW"), std::string::npos);
  EXPECT_EQ(aa.lNumSeq, 3);
}

// Sites where every sequence has a gap or an unknown residue: the
// consensus has none there (no base borrowed from the rest of the data
// set), and the note says how many such sites there are and how they show.
TEST(SeqAnaCommands, ConsensusHasNoResidueWhereNoSequenceHasOne) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  struct Case {
    std::vector<std::string> seqs;
    const char *type, *row, *note;
  } cases[] = {
      {{"UUU-NG", "UUU-N-"}, "NonProtein", "UUU-NG",
       "\r\nNo sequence has a nucleotide at 2 sites: the consensus has a gap there where most sequences have one, "
       "and N elsewhere."},
      {{"AUG---NNN", "AUG---NNN", "AUG---NNN"}, "Standard", "AUG---NNN",
       "\r\nNo sequence has a nucleotide at 6 sites: the consensus has a gap there where most sequences have one, "
       "and N elsewhere."},
      {{"MKX-", "MK--", "MKX-"}, "AA", "MKX-",
       "\r\nNo sequence has an amino acid at 2 sites: the consensus has a gap there where most sequences have one, "
       "and X elsewhere."},
  };
  for (const auto &c : cases) {
    SeqData d = MakeSet(c.seqs, c.type);
    shell->sDisplay.clear();
    SeqUtil::SeqGetConsCommand(d, *shell);
    const std::size_t row = shell->sDisplay.find("Consensus");
    ASSERT_NE(row, std::string::npos);
    std::string line = shell->sDisplay.substr(row, shell->sDisplay.find("\r\n", row) - row);
    std::replace(line.begin(), line.end(), 'T', 'U');
    EXPECT_NE(line.find(c.row), std::string::npos) << line;
    EXPECT_NE(shell->sDisplay.find(std::string(" frequencies.") + c.note), std::string::npos) << shell->sDisplay;
    EXPECT_EQ(d.lNumSeq, static_cast<std::int32_t>(c.seqs.size()));
  }
  EXPECT_TRUE(ui->messages.empty());
}

// With nothing loaded, the commands say so instead of "not aligned" or an
// empty report, and ask nothing.
TEST(SeqAnaCommands, EmptyBufferIsSaidToBeEmpty) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  shell->sDisplay = "before";
  SeqData empty;
  empty.bAligned = true;
  SeqUtil::SeqGetConsCommand(empty, *shell);
  SeqUtil::AnaPolyCommand(empty, *shell);
  ASSERT_EQ(ui->messages.size(), 2u);
  for (const auto &m : ui->messages) EXPECT_EQ(m.sPrompt, SeqUtil::kNoSequences);
  EXPECT_TRUE(ui->inputPrompts.empty());
  EXPECT_EQ(shell->sDisplay, "before");
}

TEST(SeqAnaCommands, ConsensusOfALetterNoBaseStandsForLeavesBufferAlone) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d = MakeSet({"AZ", "AA"}); // Z is no nucleotide: the other sequence decides
  SeqUtil::SeqGetConsCommand(d, *shell);
  EXPECT_TRUE(ui->messages.empty()); // no error box
  EXPECT_NE(shell->sDisplay.find("Consensus AA"), std::string::npos) << shell->sDisplay;
  EXPECT_EQ(d.lNumSeq, 2);
  EXPECT_EQ(d.sSeq, (std::vector<std::string>{"AZ", "AA"}));
}

// ---- Random sequence command -----------------------------------------------

TEST(SeqAnaCommands, BufferFrequenciesIgnoreOtherCharacters) {
  SeqData d = MakeSet({std::string(30, 'A') + std::string(20, 'C'), std::string(20, 'G') + std::string(30, 'U') +
                                                                        std::string(10, '-')});
  const auto f = SeqUtil::GetBufferResidueFreqs(d, true);
  ASSERT_EQ(f.size(), 4u);
  EXPECT_DOUBLE_EQ(f[0], 0.3);
  EXPECT_DOUBLE_EQ(f[1], 0.2);
  EXPECT_DOUBLE_EQ(f[3], 0.3);
  SeqData aa = MakeSet({"AAXX**", "RR--"}, "AA");
  const auto g = SeqUtil::GetBufferResidueFreqs(aa, false);
  EXPECT_DOUBLE_EQ(g[0], 0.5);
  EXPECT_DOUBLE_EQ(g[1], 0.5);
  SeqData gaps = MakeSet({"----"});
  EXPECT_EQ(SeqUtil::GetBufferResidueFreqs(gaps, true), std::vector<double>(4, 0.0));
}

TEST(SeqAnaCommands, RandomSeqsAddedToTheBuffer) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Random::Seed(3);
  SeqData d = MakeSet({"ACGUA", "ACGUA", "ACGUA", "ACGUA", "ACGUA"}, "Standard");
  d.iReadingFrame = 1;
  SeqUtil::RndSeqParams seen;
  SeqUtil::SeqRandomSeqCommand(d, *shell, [&](SeqUtil::RndSeqParams &p) {
    seen = p;
    p.lNumSeq = 3;
    p.lSeqLen = 10;
    p.dFreq = {0.25, 0.25, 0.25, 0.25};
    p.bAdd = true;
    return true;
  });
  EXPECT_EQ(seen.lNumSeq, 5);
  EXPECT_EQ(seen.lSeqLen, 5);
  EXPECT_TRUE(seen.bIsNuc);
  ASSERT_EQ(seen.dFreq.size(), 4u);
  EXPECT_DOUBLE_EQ(seen.dFreq[0], 0.4); // A 2 of ACGUA

  EXPECT_EQ(d.lNumSeq, 8);
  EXPECT_EQ(d.sSeqName[5], "RndSeq6");
  EXPECT_EQ(d.sSeqName[7], "RndSeq8");
  EXPECT_EQ(d.sSeq[7].size(), 10u);
  EXPECT_EQ(d.sSeq[7].find_first_not_of("ACGU"), std::string::npos);
  EXPECT_EQ(d.lSeqLen, 10);
  EXPECT_FALSE(d.bAligned); // first 5 long, last 10
  EXPECT_EQ(d.sSeqType, "NonProtein");
  EXPECT_EQ(d.iReadingFrame, 0);
  EXPECT_TRUE(shell->bDataMenus);
  // The coding data are non-coding now: their menus follow.
  for (const char *m : {"SeqAA", "SeqCodPos3", "SeqCodView1"}) EXPECT_FALSE(shell->MenuEnabled(m)) << m;
  EXPECT_EQ(shell->MenuCaption("SeqChType"), "Change Seq. Type (Current:NonProtein)");
  EXPECT_EQ(shell->panels[3], "10");
  EXPECT_EQ(shell->panels[4], "8");
  EXPECT_NE(shell->sDisplay.find("RndSeq8"), std::string::npos);
}

// New random sequences are the program's own DNA, written with T, whatever
// letters the file before them was read with; added to the buffer they
// share its letters.
TEST(SeqAnaCommands, RandomSeqsHaveTheLettersOfDNAOrOfTheBufferTheyJoin) {
  for (bool bAdd : {false, true}) {
    SCOPED_TRACE(bAdd);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData d = MakeSet({"ACGUA", "ACGUA", "ACGUA"});
    d.bRNA = true;
    d.bTAndU = true;
    SeqUtil::SeqRandomSeqCommand(d, *shell, [&](SeqUtil::RndSeqParams &p) {
      p.bAdd = bAdd;
      return true;
    });
    EXPECT_EQ(d.bRNA, bAdd);
    EXPECT_EQ(d.bTAndU, bAdd);
  }
}

// Binary characters give random sequences neither residue frequencies nor
// lengths nor a buffer to add to: the dialog opens as for an empty buffer
// and what it makes replaces them.
TEST(SeqAnaCommands, RandomSeqsReplaceBinaryCharacters) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d = MakeSet({"0110?", "01-01"}, "Binary");
  SeqUtil::RndSeqParams seen;
  SeqUtil::SeqRandomSeqCommand(d, *shell, [&](SeqUtil::RndSeqParams &p) {
    seen = p;
    p.lNumSeq = 3;
    p.lSeqLen = 6;
    p.dFreq = {0.25, 0.25, 0.25, 0.25};
    return true;
  });
  EXPECT_EQ(seen.lNumSeq, 0);
  EXPECT_EQ(seen.lSeqLen, 0);
  EXPECT_EQ(d.lNumSeq, 3);
  EXPECT_EQ(d.sSeq[0].find_first_not_of("ACGU"), std::string::npos);
  EXPECT_EQ(d.sSeqType, "NonProtein");
}

TEST(SeqAnaCommands, RandomSeqsReplaceOrFollowBufferLengths) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  SeqData d = MakeSet({"ACGUACG", "ACG"});
  d.bAligned = false;
  d.lSeqLen = 7;
  mORVAK::sCurFile = "/data/old.fas";
  shell->panels[1] = mORVAK::sCurFile;
  SeqUtil::SeqRandomSeqCommand(d, *shell, [](SeqUtil::RndSeqParams &p) {
    p.bSameLen = true;
    p.bIsNuc = false;
    p.dFreq.assign(20, 0.05);
    return true;
  });
  EXPECT_EQ(d.lNumSeq, 2);
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"RndSeq1", "RndSeq2"}));
  EXPECT_EQ(d.sSeq[0].size(), 7u);
  EXPECT_EQ(d.sSeq[1].size(), 3u);
  EXPECT_EQ(d.lSeqLen, 7);
  EXPECT_EQ(d.sSeqType, "AA");
  EXPECT_FALSE(d.bIsDNA);
  // The old file no longer holds the buffer's sequences.
  EXPECT_EQ(shell->panels[1], "File: none (random sequences, not saved)");
  EXPECT_EQ(mORVAK::sCurFile, "");

  // Cancel: unchanged, the report kept, with the menus enabled.
  shell->bDataMenus = false;
  shell->sDisplay = "KEEP";
  const SeqData before = d;
  SeqUtil::SeqRandomSeqCommand(d, *shell, [](SeqUtil::RndSeqParams &) { return false; });
  EXPECT_EQ(d.sSeq, before.sSeq);
  EXPECT_TRUE(shell->bDataMenus);
  EXPECT_EQ(shell->sDisplay, "KEEP");

  // Zero sequences are refused with a message.
  SeqUtil::SeqRandomSeqCommand(d, *shell, [](SeqUtil::RndSeqParams &p) {
    p.lNumSeq = 0;
    return true;
  });
  EXPECT_EQ(d.sSeq, before.sSeq);
  ASSERT_EQ(ui->messages.size(), 1u);
}

// Adding to a buffer: aligned only when every sequence, old and new, has
// one length; a consensus of a set that is not is refused, not failed.
TEST(SeqAnaCommands, RandomSeqsAddedSetTheAlignedFlagFromAllLengths) {
  struct Case {
    std::vector<std::string> buffer;
    std::int32_t lAdd; // length of the two added sequences
    bool bAligned;
    std::int32_t lSeqLen;
  };
  const std::vector<Case> cases{
      {{"ACGUACGU", "ACG"}, 8, false, 8},     // first and last equal, the middle not
      {{"ACGUAC", "ACGUAC"}, 6, true, 6},     // one length throughout
      {{"ACGUAC", "ACGUAC"}, 4, false, 6},    // shorter additions: the longest stays
      {{"ACGUAC", "ACGUAC"}, 9, false, 9},    // longer additions
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    SeqData d = MakeSet(c.buffer);
    d.bAligned = c.buffer.front().size() == c.buffer.back().size() && c.buffer[0].size() == c.buffer[1].size();
    mORVAK::sCurFile = "/data/old.fas";
    shell->panels[1] = mORVAK::sCurFile;
    SeqUtil::SeqRandomSeqCommand(d, *shell, [&](SeqUtil::RndSeqParams &p) {
      p.lNumSeq = 2;
      p.lSeqLen = c.lAdd;
      p.dFreq = {0.25, 0.25, 0.25, 0.25};
      p.bAdd = true;
      return true;
    });
    ASSERT_EQ(d.lNumSeq, 4);
    EXPECT_EQ(d.bAligned, c.bAligned) << c.buffer[1] << " + " << c.lAdd;
    EXPECT_EQ(d.lSeqLen, c.lSeqLen) << c.buffer[1] << " + " << c.lAdd;
    EXPECT_EQ(shell->panels[3], std::to_string(c.lSeqLen));
    EXPECT_EQ(shell->panels[1], "/data/old.fas"); // added to the file's sequences: the name stays
    EXPECT_EQ(mORVAK::sCurFile, "/data/old.fas");
    SeqUtil::SeqGetConsCommand(d, *shell);
    if (c.bAligned) {
      EXPECT_TRUE(ui->messages.empty());
    } else {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt, "The sequences are not aligned");
    }
    EXPECT_EQ(d.lNumSeq, 4); // the consensus row is never kept
  }
}

// ---- Poly-X command ----------------------------------------------------

struct PolyCase {
  std::string input;
  std::string mustContain; // "" : refused with a message, the panel kept as it was
};

TEST(SeqAnaCommands, PolyXInputForms) {
  const SeqData d = MakeSet({"AAAAAAGCCAAAAAAA", "AACAAAAAAAAAGG"});
  const std::vector<PolyCase> cases{
      {"A,6,6", "SeqName                         SeqLen    ObsN  FindAt"},
      {"  A,2N9,15 ", "Search for AANAAAAAAAAA"},
      {"A,2-29,6", "LenCh"},
      {"A,2n9,15", ""}, // neither N nor "-": refused, the panel kept
  };
  for (const PolyCase &c : cases) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "old";
    ui->QueueInput(c.input);
    SeqUtil::AnaPolyCommand(d, *shell);
    ASSERT_EQ(ui->inputPrompts.size(), 1u);
    EXPECT_EQ(ui->inputPrompts[0].rfind("Input in three forms:\r\n1. the character", 0), 0u);
    if (c.mustContain.empty()) {
      EXPECT_EQ(shell->sDisplay, "old") << c.input;
      EXPECT_EQ(ui->messages.size(), 1u) << c.input;
    } else {
      EXPECT_NE(shell->sDisplay.find(c.mustContain), std::string::npos) << c.input;
      EXPECT_TRUE(ui->messages.empty()) << c.input;
    }
  }
}

TEST(SeqAnaCommands, PolyXReportsOfTheForms) {
  const SeqData d = MakeSet({"AAAAAAGCCAAAAAAA", "AACAAAAAAAAAGG"});
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  ui->QueueInput("A,6,6");
  SeqUtil::AnaPolyCommand(d, *shell);
  // Only the exact run of six at 0; the run of seven does not count.
  const std::string line = StrUtil::PadStr("s1", 30, true) + "      16       1  0\r\n";
  EXPECT_NE(shell->sDisplay.find(line), std::string::npos) << shell->sDisplay;
  EXPECT_NE(shell->sDisplay.find("Observed Total: 1\r\n"), std::string::npos);

  ui->QueueInput("A,2N9,14");
  SeqUtil::AnaPolyCommand(d, *shell);
  EXPECT_NE(shell->sDisplay.find(StrUtil::PadStr("s2", 30, true) + "      14       1    C  0\r\n"), std::string::npos)
      << shell->sDisplay;

  ui->QueueInput("a,6,6"); // lower case is taken as typed and finds nothing
  SeqUtil::AnaPolyCommand(d, *shell);
  EXPECT_NE(shell->sDisplay.find("Observed Total: 0"), std::string::npos);
}

TEST(SeqAnaCommands, PolyXCancelAndMalformedInput) {
  const SeqData d = MakeSet({"AAAA"});
  for (const std::optional<std::string> &in : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "kept";
    ui->QueueInput(in);
    SeqUtil::AnaPolyCommand(d, *shell);
    EXPECT_EQ(shell->sDisplay, "kept");
    EXPECT_TRUE(ui->messages.empty());
  }
  for (const std::string in : {"A,6", ",6,6", "A,6,x", "A,0,6", "A,xN3,6", "A,-,6", "A,0-4,6"}) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "kept";
    ui->QueueInput(in);
    SeqUtil::AnaPolyCommand(d, *shell);
    EXPECT_EQ(shell->sDisplay, "kept") << in;
    EXPECT_EQ(ui->messages.size(), 1u) << in;
  }
}

} // namespace
