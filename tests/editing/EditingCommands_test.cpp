#include "editing/EditingCommands.h"

#include "editing/BufferCommands.h"
#include "editing/PairDiff.h"
#include "editing/SeqEditCommand.h"
#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

namespace {

using EditingCommands::ManipOutcome;

// The buffer and its saved copies, restored after each test.
class EditingCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = {tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3};
    nSaved_ = iNumSaved;
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
  }
  void TearDown() override {
    tSeq = saved_[0];
    tSeqSaved1 = saved_[1];
    tSeqSaved2 = saved_[2];
    tSeqSaved3 = saved_[3];
    iNumSaved = nSaved_;
  }
  static void Load(std::vector<std::string> seqs, std::vector<std::string> names, bool bAligned = true) {
    tSeq.sSeq = std::move(seqs);
    tSeq.sSeqName = std::move(names);
    tSeq.lNumSeq = static_cast<std::int32_t>(tSeq.sSeq.size());
    tSeq.lSeqLen = 0;
    for (const auto &s : tSeq.sSeq) tSeq.lSeqLen = std::max(tSeq.lSeqLen, static_cast<std::int32_t>(s.size()));
    tSeq.bAligned = bAligned;
    tSeq.bIsDNA = true;
    tSeq.sSeqType = "NonProtein";
  }
  std::array<SeqData, 4> saved_;
  std::int16_t nSaved_ = 0;
};

TEST_F(EditingCommandsTest, ManipulationKeepsUndoStackHonest) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Load({"ACGU", "ACGA"}, {"a", "b"});
  // Cancel: nothing changed and the pushed copy is taken back off.
  EditingCommands::SeqManipulateCommand(*shell, [] { return ManipOutcome{false, false, true}; });
  EXPECT_EQ(iNumSaved, 0);
  EXPECT_TRUE(ui->messages.empty());
  // A failing dialog: the buffer comes back as it was, with a message that
  // says why in the error's words and names no routine of the program.
  EditingCommands::SeqManipulateCommand(*shell, [] {
    tSeq.sSeq[0] = "XXXX";
    ErrHandler::Raise(ErrHandler::errOwnCheck, "SeqManipulate", "No site is left.");
    return ManipOutcome{};
  });
  EXPECT_EQ(tSeq.sSeq[0], "ACGU");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The sequences could not be changed: No site is left.\r\nOriginal sequences "
                                     "restored.");
  // A completed run: shown, restorable, identical sequences reported.
  EditingCommands::SeqManipulateCommand(*shell, [] {
    tSeq.sSeq[1] = "ACGU";
    return ManipOutcome{true, true, false};
  });
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(tSeqSaved1.sSeq[1], "ACGA");
  EXPECT_TRUE(shell->menuEnabled["SeqRes"]);
  EXPECT_NE(ui->messages.back().sPrompt.find("Some sequences have become identical."), std::string::npos);
  EXPECT_EQ(shell->panels[4], "2");
}

TEST_F(EditingCommandsTest, ARunOnFilesLeavesBufferAndSavedCopiesAsTheyWere) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Load({"ACGU", "ACGA"}, {"a", "b"});
  tSeqSaved1 = tSeq;
  tSeqSaved1.sSeq[0] = "OLD1";
  iNumSaved = 1;
  EditingCommands::SeqManipulateCommand(*shell, [] { return ManipOutcome{true, false, false, true}; });
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"ACGU", "ACGA"}));
  // The older copy is still the one "Restore Sequences" gives back.
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(tSeqSaved1.sSeq[0], "OLD1");
  EXPECT_TRUE(shell->menuEnabled["SeqRes"]);
  EXPECT_NE(shell->sDisplay.find("ACG"), std::string::npos);
  EXPECT_TRUE(ui->messages.empty());
}

TEST_F(EditingCommandsTest, EmptyBufferIsRefused) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  bool bOpened = false;
  EditingCommands::SeqManipulateCommand(*shell, [&] { bOpened = true; return ManipOutcome{}; });
  EXPECT_FALSE(bOpened);
  EXPECT_EQ(ui->messages.at(0).sPrompt, "There is no sequence in ORVAK's buffer.");
}

TEST_F(EditingCommandsTest, DuplicatesKeepFirstPlace) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Load({"AC", "GG", "AC"}, {"x1", "y", "x2"});
  EditingCommands::SeqDelDupCommand(*shell);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"x1_x2", "y"}));
  EXPECT_NE(shell->sDisplay.find("There are originally 3 sequences."), std::string::npos);
  EXPECT_NE(shell->sDisplay.find("x1_x2: x1 x2"), std::string::npos);
  // Case differs: no duplicates.
  Load({"ac", "AC"}, {"p", "q"});
  EditingCommands::SeqDelDupCommand(*shell);
  EXPECT_EQ(tSeq.lNumSeq, 2);
}

TEST_F(EditingCommandsTest, PatternDeletionRefusesEmptyingTheBuffer) {
  Ui::ScopedScriptedUi ui;
  SeqData d;
  d.sSeq = {"A", "AAA", "AA"};
  d.sSeqName = {"ab$x", "abc", "zab"};
  d.lNumSeq = 3;
  d.lSeqLen = 3;
  EXPECT_TRUE(BufferCommands::NameMatches("ab$x", "^ab$"));
  EXPECT_FALSE(BufferCommands::NameMatches("abc", "^ab$"));
  EXPECT_EQ(BufferCommands::DeleteByPattern(d, "ab"), 3);
  EXPECT_EQ(d.lNumSeq, 3);
  EXPECT_EQ(BufferCommands::DeleteByPattern(d, "c$"), 2);
  EXPECT_EQ(d.lSeqLen, 2); // the longest kept
}

TEST_F(EditingCommandsTest, TrimNearIdenticalRules) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Load({"ACGU", "ACG"}, {"a", "b"}, false);
  EditingCommands::SeqTrimNearIdenticalCommand(*shell);
  EXPECT_EQ(ui->messages.at(0).sPrompt, "The sequences are not aligned. Operation aborted.");

  // Three identical sequences with equal gaps: A against B, then B against C;
  // the gap counts as a difference (1 in 10, below the limit of 0.15).
  Load({"ACGUACGUAC", "ACGUACGUAC", "ACGUACGUAC", "-CGUACGUAC"}, {"A", "B", "C", "gappy"});
  NullProgress progress;
  SeqData d = tSeq;
  std::string r = BufferCommands::TrimNearIdentical(d, 85, "f.fas", progress);
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"C"}));
  EXPECT_EQ(r.substr(0, 28), "3 sequences were removed. \r\n");
  EXPECT_LT(r.find("A vs B"), r.find("B vs C"));
  EXPECT_NE(r.find("gappy vs C"), std::string::npos); // more gaps goes, whatever the order

  // No site in common: not counted as nearly identical.
  SeqData e = tSeq;
  e.sSeq = {"ACGU----", "----ACGU"};
  e.sSeqName = {"p", "q"};
  e.lNumSeq = 2;
  e.lSeqLen = 8;
  r = BufferCommands::TrimNearIdentical(e, 99.5, "", progress);
  EXPECT_EQ(e.lNumSeq, 2);
  EXPECT_EQ(r, "No sequence has been removed because no sequence-pair is more similar than the user-specified "
               "threshold of 99.5%.\r\n\r\n1 pair of sequences shares no site at which both hold a resolved "
               "nucleotide (A, C, G, T or U), so it was not compared and neither sequence was removed for it:\r\n"
               "  p vs q\r\n");

  // Nothing to count differences of (sequences of gaps, 'N' and missing
  // characters; a letter the nucleotide counter does not know): refused in
  // words before the threshold is asked, the buffer and report kept.
  for (const auto &[seqs, sSaid] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--N-", "N-N-"}, "hold no nucleotide"},
           {{"ACGU", "ACZU"}, "the character 'Z' of b is no nucleotide"},
           // '?' and ambiguity codes are no nucleotide to compare.
           {{"?-N?", "N??R"}, "hold no nucleotide"},
           // One sequence with bases: nothing to compare it with.
           {{"AC--", "--NN"}, "No two sequences hold a resolved nucleotide"},
           {{"AC--", "--GU"}, "No two sequences hold a resolved nucleotide"}}) {
    Load(seqs, {"a", "b"});
    shell->sDisplay = "the user's report";
    ui->messages.clear();
    EditingCommands::SeqTrimNearIdenticalCommand(*shell);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].sPrompt.find(sSaid), std::string::npos) << ui->messages[0].sPrompt;
    EXPECT_EQ(tSeq.lNumSeq, 2);
    EXPECT_EQ(shell->sDisplay, "the user's report");
  }

  // Through the command, with a reply that is not a number first.
  Load({"ACGU", "ACGU"}, {"a", "b"});
  ui->QueueInput("abc");
  ui->QueueAnswer(Ui::vbRetry);
  ui->QueueInput("100");
  EditingCommands::SeqTrimNearIdenticalCommand(*shell);
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_NE(shell->sDisplay.find("threshold of 100%."), std::string::npos);
}

// Sequences with nothing to compare are never a reason to remove one, and
// every removed sequence is named. A table of buffers: the threshold, the
// names kept, and what the report says (or the refusal, said before the
// threshold is asked, with the buffer and the report kept).
TEST_F(EditingCommandsTest, TrimNearIdenticalRemovesOnlyWhatItComparedAndNamesIt) {
  const std::string a = "ACGUACGUACGUACGUACGU", b = "ACGUACGUACGUACGUACGA", c = "UUGCAAGCUUGCAAGCUUGC",
                    d = "GGAUCCGAUCGGAUCCGAUC", e = "CAUGCAUGGCAUGCAUGGCA";
  const std::string allN(20, 'N'), gaps(20, '-'), halfN = std::string(10, 'N') + std::string(10, '-');
  const std::string sLeft3 = "\r\nThese sequences hold no resolved nucleotide (A, C, G, T or U), only gaps and "
                             "unresolved characters, so they were compared with no other sequence and were left in "
                             "the data:\r\n  allN\r\n  gaps\r\n  halfN\r\n";
  const struct {
    const char *what;
    std::vector<std::string> seqs, names;
    const char *sReply;
    std::vector<std::string> kept;
    std::string sReport; // the whole report, or the refusal
    bool bRefused;
  } cases[] = {
      {"only gaps, N and '?'",
       {"--N?-NNN", "NNNN----", "????????", "N-?-N-?-", "--------"},
       {"s1", "s2", "s3", "s4", "s5"},
       nullptr,
       {"s1", "s2", "s3", "s4", "s5"},
       "The sequences hold no nucleotide (A, C, G, T or U), only gaps, 'N', '?' and other unresolved codes, so no two "
       "of them can be compared.",
       true},
      {"five distinct sequences beside three with nothing resolved",
       {a, allN, c, gaps, d, halfN, e, b.substr(0, 10) + "UUUUUUUUUU"},
       {"a", "allN", "c", "gaps", "d", "halfN", "e", "b2"},
       "99.5",
       {"a", "allN", "c", "gaps", "d", "halfN", "e", "b2"},
       "No sequence has been removed because no sequence-pair is more similar than the user-specified threshold of "
       "99.5%.\r\n" + sLeft3,
       false},
      // The same with a close pair: the removed one is named, the
      // sequences without a base stay, whatever their gaps.
      {"a close pair beside three with nothing resolved",
       {a, allN, c, gaps, d, halfN, b},
       {"a", "allN", "c", "gaps", "d", "halfN", "b"},
       "90",
       {"allN", "c", "gaps", "d", "halfN", "b"},
       "Only one sequence is moved.\r\nThe first of the following sequence pairs is removed:f.fas\r\nN.Diff - the "
       "number of nucleotide differences between the two sequences.\r\nRaw D - N.Diff divided by Sequence "
       "Length.\r\n\r\nPair          N.Diff        Raw D\r\na vs b             1       0.0500\r\n" + sLeft3,
       false},
  };
  for (const auto &t : cases) {
    SCOPED_TRACE(t.what);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    Load(t.seqs, t.names);
    mORVAK::sCurFile = "f.fas";
    shell->sDisplay = "the user's report";
    if (t.sReply) ui->QueueInput(std::string(t.sReply));
    EditingCommands::SeqTrimNearIdenticalCommand(*shell);
    mORVAK::sCurFile.clear();
    EXPECT_EQ(tSeq.sSeqName, t.kept);
    EXPECT_EQ(tSeq.lNumSeq, static_cast<std::int32_t>(t.kept.size()));
    if (t.bRefused) {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt, t.sReport);
      EXPECT_TRUE(ui->inputPrompts.empty());
      EXPECT_EQ(shell->sDisplay, "the user's report");
    } else {
      EXPECT_TRUE(ui->messages.empty());
      EXPECT_EQ(shell->sDisplay, t.sReport);
    }
  }
}

// Rows whose only resolved letters are U are resolved nucleotides like any
// other: of two equal rows of U beside a third sequence, the first goes
// (equal gaps), with no difference in 10 sites.
TEST_F(EditingCommandsTest, TrimNearIdenticalTakesRowsOfUAsResolved) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const std::string row(10, 'U');
  Load({row, row, "ACGUACGUAC"}, {"u1", "u2", "other"});
  mORVAK::sCurFile = "f.fas";
  ui->QueueInput("99.5");
  EditingCommands::SeqTrimNearIdenticalCommand(*shell);
  mORVAK::sCurFile.clear();
  EXPECT_TRUE(ui->messages.empty()) << ui->messages.at(0).sPrompt;
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"u2", "other"}));
  EXPECT_EQ(shell->sDisplay,
            "Only one sequence is moved.\r\nThe first of the following sequence pairs is removed:f.fas\r\nN.Diff - the "
            "number of nucleotide differences between the two sequences.\r\nRaw D - N.Diff divided by Sequence "
            "Length.\r\n\r\nPair        N.Diff        Raw D\r\nu1 vs u2         0       0.0000\r\n");
}

// Amino-acid differences, worked by hand. Codes are shared out over their
// members by the frequencies pooled over the whole buffer, a code counting
// evenly for its members. In the first buffer D pools 9 + 10/2 + 10/20 =
// 14.5, N 1 + 5 + 0.5 = 6.5 and each other residue 0.5, of 30; B is then D
// with 14.5/21 and N with 6.5/21, X any residue by its frequency:
//   DDDDDDDDDN against BBBBBBBBBB: 10 - (9 * 14.5 + 6.5) / 21 = 3.48 -> 3
//   DDDDDDDDDN against XXXXXXXXXX: 10 - (9 * 14.5 + 6.5) / 30 = 5.43 -> 5
//   BBBBBBBBBB against XXXXXXXXXX: 10 - 10 * (14.5^2 + 6.5^2) / 630 = 5.99 -> 6
// (shared evenly they would be 5, 10 and 10). A gap, a stop or another
// character counts as a difference, against itself too; a letter beyond
// the twenty (U) equals only itself; a pair without a residue in common
// has no site compared.
TEST(PairDiff, AminoAcidDifferencesShareCodesByPooledFrequencies) {
  const struct {
    std::vector<std::string> seqs;
    std::int32_t i, j, nDiff, nSites;
  } cases[] = {
      {{"DDDDDDDDDN", "BBBBBBBBBB", "XXXXXXXXXX"}, 0, 1, 3, 10},
      {{"DDDDDDDDDN", "BBBBBBBBBB", "XXXXXXXXXX"}, 0, 2, 5, 10},
      {{"DDDDDDDDDN", "BBBBBBBBBB", "XXXXXXXXXX"}, 1, 2, 6, 10},
      // Z is Q or E (Q 5/8, E 3/8): 4 - (3 * 5 + 3) / 8 = 1.75 -> 2; J the
      // same for L and I.
      {{"QQQE", "ZZZZ"}, 0, 1, 2, 4},
      {{"LLLI", "JJJJ"}, 0, 1, 2, 4},
      {{"EEEQ", "JJJJ"}, 0, 1, 4, 4},
      {{"UUA-*", "UUC-*"}, 0, 1, 3, 5},
      {{"UX", "UU"}, 0, 1, 1, 2},
      {{"MKT?", "MKTW"}, 0, 1, 1, 4}, // '?' is W only by W's share
      {{"--*A", "-*-."}, 0, 1, 0, 0},
  };
  for (const auto &c : cases) {
    const PairDiff::Counter counter(c.seqs, static_cast<std::int32_t>(c.seqs.size()),
                                    static_cast<std::int32_t>(c.seqs[0].size()), true);
    std::int32_t sites = static_cast<std::int32_t>(c.seqs[0].size());
    EXPECT_EQ(counter.Count(c.seqs[static_cast<std::size_t>(c.i)], c.seqs[static_cast<std::size_t>(c.j)], sites),
              c.nDiff)
        << c.seqs[static_cast<std::size_t>(c.i)] << " " << c.seqs[static_cast<std::size_t>(c.j)];
    EXPECT_EQ(sites, c.nSites) << c.seqs[static_cast<std::size_t>(c.i)];
  }
}

// Through the menu command, an amino-acid buffer is compared as amino
// acids: Z (E or Q) is no refused character, and two sequences differing
// in one residue of forty (none of them a base letter) are 97.5% identical.
TEST_F(EditingCommandsTest, TrimNearIdenticalComparesAminoAcids) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const std::string p = "MKWLLVEGEFWHPQSRIDYZNKLMEGTVEFPHWQRSIYDL";
  std::string q = p;
  q[4] = 'I';
  Load({p, q, "MKWLLVEGEF" + std::string(30, '-')}, {"p", "q", "short"});
  tSeq.bIsDNA = false;
  tSeq.sSeqType = "AA";
  ui->QueueInput("97");
  EditingCommands::SeqTrimNearIdenticalCommand(*shell);
  EXPECT_EQ(tSeq.sSeqName, (std::vector<std::string>{"q", "short"}));
  EXPECT_NE(shell->sDisplay.find("the number of amino acid differences"), std::string::npos) << shell->sDisplay;
  EXPECT_NE(shell->sDisplay.find("p vs q          1       0.0250"), std::string::npos) << shell->sDisplay;

  // Nothing but gaps and stops: refused in words, nothing asked.
  Load({"--*-", "-*--"}, {"a", "b"});
  tSeq.bIsDNA = false;
  tSeq.sSeqType = "AA";
  ui->messages.clear();
  ui->inputPrompts.clear();
  shell->sDisplay = "the user's report";
  EditingCommands::SeqTrimNearIdenticalCommand(*shell);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(ui->messages[0].sPrompt.find("hold no amino acid"), std::string::npos) << ui->messages[0].sPrompt;
  EXPECT_TRUE(ui->inputPrompts.empty());
  EXPECT_EQ(tSeq.lNumSeq, 2);
  EXPECT_EQ(shell->sDisplay, "the user's report");
}

TEST_F(EditingCommandsTest, ComplementChosenOnly) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Load({"ACGTN-", "AAAC", "GGGU"}, {"a", "b", "c"});
  EditingCommands::SeqGetCompCommand(*shell, [](std::vector<std::int32_t> &idx) {
    idx = {0, 2};
    return true;
  });
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"-NACGU", "AAAC", "ACCC"}));
  EXPECT_EQ(ui->messages.back().sTitle, "Information");
  tSeq.sSeqType = "AA";
  bool bAsked = false;
  EditingCommands::SeqGetCompCommand(*shell, [&](std::vector<std::int32_t> &) { return bAsked = true; });
  EXPECT_FALSE(bAsked);
}

TEST_F(EditingCommandsTest, SeqEditorKeptEditsAreRegistered) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Load({"ACGUACGUAC", "ACGUACGU"}, {"a", "b"}, false);
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &ex) {
    EXPECT_EQ(ex.lNumSeq, 2);
    EXPECT_EQ(ex.sSeq[1], "ACGTACGT");
    ex.sSeq = {"ACGUACGUAC", "ACGUACGU--", "ACG-------"};
    ex.sSeqName = {"a", "b", "c"};
    ex.lNumSeq = 3;
    ex.lSeqLen = 10;
    ex.bAligned = true;
    return true;
  });
  EXPECT_EQ(tSeq.lNumSeq, 3);
  EXPECT_EQ(tSeq.sSeqName[2], "c");
  EXPECT_TRUE(tSeq.bAligned);
  EXPECT_EQ(iNumSaved, 0); // the registration drops the saved copies
  EXPECT_EQ(shell->iSeqTypeAsked, 1);
  EXPECT_EQ(shell->panels[3], "10");
  EXPECT_EQ(shell->panels[4], "3");
}

// The editor shows the letters the views show and Save writes (T for DNA,
// U for RNA, amino acids as they are) and takes typed letters in them; the
// kept edits go back to the buffer's own form (nucleotides held with U)
// and files get them in the letters the buffer was read with. A T typed
// into DNA is a T in the file.
TEST_F(EditingCommandsTest, SeqEditorShowsAndTakesTheLettersTheBufferWasReadWith) {
  using Strs = std::vector<std::string>;
  const struct {
    const char *sWhat, *sType;
    bool bRNA;
    Strs held;            // the buffer before
    Strs shown;           // what the editor receives
    bool bShowT;          // the editor's letter for the base T/U
    Strs typed;           // what the user leaves in the editor
    std::int16_t iAnswer; // to the type question after editing
    Strs kept, file;      // the buffer after, and as Save writes it
  } cases[] = {
      {"DNA", "NonProtein", false, {"ACGUACGUAC", "ACGUACGU"}, {"ACGTACGTAC", "ACGTACGT"}, true,
       {"ACGTACGTAC", "ACGTTCGT"}, 0, {"ACGUACGUAC", "ACGUUCGU"}, {"ACGTACGTAC", "ACGTTCGT"}},
      {"RNA", "NonProtein", true, {"ACGUACGUAC", "ACGUACGU"}, {"ACGUACGUAC", "ACGUACGU"}, false,
       {"ACGUACGUAC", "ACGUUCGU"}, 0, {"ACGUACGUAC", "ACGUUCGU"}, {"ACGUACGUAC", "ACGUUCGU"}},
      {"DNA called a protein after editing", "NonProtein", false, {"ACGUACGUAC"}, {"ACGTACGTAC"}, true,
       {"ACGTACGTAC"}, 1, {"ACGTACGTAC"}, {"ACGTACGTAC"}},
      {"protein", "AA", false, {"MKTUWAV"}, {"MKTUWAV"}, false, {"MKTUWAVT"}, 1, {"MKTUWAVT"}, {"MKTUWAVT"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    Load(c.held, Strs(c.held.size(), "s"), false);
    for (std::size_t i = 0; i < c.held.size(); ++i) tSeq.sSeqName[i] += std::to_string(i);
    tSeq.sSeqType = c.sType;
    tSeq.bIsDNA = std::string(c.sType) != "AA";
    tSeq.bRNA = c.bRNA;
    shell->QueueSeqType(c.iAnswer, 1);
    SeqEditCommand::SeqEdit(*shell, [&](SeqEditCommand::Exchange &ex) {
      EXPECT_EQ(ex.sSeq, c.shown);
      EXPECT_EQ(ex.bShowT, c.bShowT);
      ex.sSeq = c.typed;
      return true;
    });
    EXPECT_EQ(tSeq.sSeq, c.kept);
    EXPECT_EQ(tSeq.bRNA, c.bRNA);
    EXPECT_EQ(ReadSeq::FileLetters(tSeq), c.file);
  }
}

// The type question after editing opens on the buffer's type, and a
// dialog closed without a choice keeps it: never the choice stored last,
// which answered other data.
TEST_F(EditingCommandsTest, SeqEditorTypeDialogClosedKeepsTheBuffersType) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  const GenCodeData code = tGenCode;
  Load({"AUGAAAUUU", "AUGAAGUUU"}, {"a", "b"});
  mAACod::SetSeqType(tGenCode, mAACod::kCoding, 2, tSeq);
  shell->QueueSeqType(mAACod::kAminoAcid, 1);
  std::int16_t iType = 0, iCode = 0;
  shell->GetSeqTypeParam(false, iType, iCode); // amino acids stored by another question
  shell->QueueSeqTypeCancel();
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &ex) {
    ex.sSeq[1] = "ATGAAGTTC";
    return true;
  });
  EXPECT_EQ(shell->iLastProposedType, mAACod::kCoding);
  EXPECT_EQ(tSeq.sSeqType, "VertMtDNA");
  EXPECT_EQ(tGenCode.lNCBITable, 2);
  EXPECT_EQ(tSeq.sSeq[1], "AUGAAGUUC");
  // Non-protein nucleotides are a proposal too, even where a few letters
  // read as kept (E, F) would make the residues propose amino acids.
  const std::string sLong = "ACGUACGUACGUACGUACGUACGUACGUACGUACGUACGUEF";
  Load({sLong, sLong}, {"a", "b"}, false);
  mAACod::SetSeqType(tGenCode, mAACod::kNonProtein, 0, tSeq);
  shell->QueueSeqTypeCancel();
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &ex) {
    ex.sSeq[1][0] = 'G';
    return true;
  });
  EXPECT_EQ(shell->iLastProposedType, mAACod::kNonProtein);
  EXPECT_EQ(tSeq.sSeqType, "NonProtein");
  tGenCode = code;
}

TEST_F(EditingCommandsTest, SeqEditorKeepingTheOriginalOrFailingLeavesTheBuffer) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  Load({"ACGUACGUAC", "ACGUACGU"}, {"a", "b"}, false);
  SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  // The user keeps the sequences of the opening: nothing asked, nothing
  // registered, the saved copies stay.
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &ex) {
    ex.sSeq[0] = "UUUU";
    return false;
  });
  EXPECT_EQ(tSeq.sSeq[0], "ACGUACGUAC");
  EXPECT_EQ(iNumSaved, 1);
  EXPECT_EQ(shell->iSeqTypeAsked, 0);
  EXPECT_EQ(shell->panels[4], "2");
  // A kept edit that the registration refuses (an empty sequence): the
  // buffer of the opening comes back, with a message.
  SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &ex) {
    ex.sSeq = {"ACGU", ""};
    ex.lSeqLen = 4;
    return true;
  });
  EXPECT_EQ(tSeq.sSeq, (std::vector<std::string>{"ACGUACGUAC", "ACGUACGU"}));
  EXPECT_EQ(tSeq.lSeqLen, 10);
  ASSERT_FALSE(ui->messages.empty());
  EXPECT_EQ(ui->messages.back().sPrompt, SeqEditCommand::kNotRegistered);
  // A failing editor changes nothing either; its error reaches the caller.
  EXPECT_THROW(
      SeqEditCommand::SeqEdit(*shell, [](SeqEditCommand::Exchange &) -> bool { throw std::runtime_error("x"); }),
      std::runtime_error);
  EXPECT_EQ(tSeq.lNumSeq, 2);
}


} // namespace
