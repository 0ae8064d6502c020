#include "TestSupport.h"
#include "seqdata/PostRead.h"

#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/mAACod.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

SeqData MakeSet(std::vector<std::string> seqs, std::vector<std::string> names = {}) {
  SeqData d;
  if (names.empty())
    for (std::size_t i = 0; i < seqs.size(); ++i) names.push_back("s" + std::to_string(i + 1));
  d.lNumSeq = static_cast<std::int32_t>(seqs.size());
  for (const auto &s : seqs) d.lSeqLen = std::max<std::int32_t>(d.lSeqLen, static_cast<std::int32_t>(s.size()));
  d.sSeq = std::move(seqs);
  d.sSeqName = std::move(names);
  return d;
}

// Settings in a private folder, an empty buffer and stack, a recording main
// window and scripted message boxes for every test.
class PostReadTest : public ::testing::Test {
protected:
  void SetUp() override {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
    mORVAK::sCurFile = "/data/x.fas";
  }
  void TearDown() override {
    SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    iNumSaved = 0;
  }

  TestSupport::ScopedSettings settings_;

  // Registration with only the given switches on; non-protein unless the
  // test queued another type.
  bool Run(SeqData &d, PostRead::Flags f = {}) {
    f.bAskType = true;
    return PostRead::PostProcessSeq(d, f, 0, "/data/x.fas", d.sSeqType);
  }

  std::vector<std::string> Prompts() {
    std::vector<std::string> v;
    for (const auto &m : ui->messages) v.push_back(m.sPrompt);
    return v;
  }

  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
};

TEST_F(PostReadTest, AlignedFlagAndLength) {
  SeqData a = MakeSet({"ACGUACGUAC", "ACGUACGUACGU"});
  a.lSeqLen = 0;
  ASSERT_TRUE(Run(a));
  EXPECT_FALSE(a.bAligned);
  EXPECT_EQ(a.lSeqLen, 12);

  SeqData b = MakeSet({"ACGUACGUAC", "ACGUACGUAA", "ACGUACGUCC"});
  ASSERT_TRUE(Run(b));
  EXPECT_TRUE(b.bAligned);
  EXPECT_EQ(b.lSeqLen, 10);
}

TEST_F(PostReadTest, NamesAndUpperCase) {
  SeqData d = MakeSet({"acgu", "acga", "acgg", "accc", "aggg", "uuuu"},
                      {"123", "12a", "(a)b", "a)b", " -1.5e3 ", "1e"});
  ASSERT_TRUE(Run(d));
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"X123", "12a", "_a_b", "a)b", "X -1.5e3 ", "1e"}));
  EXPECT_EQ(d.sSeq[0], "ACGU");
  int shown = 0;
  for (const auto &p : Prompts()) shown += p == "The letter 'X' has been added to sequence names that are pure numbers.";
  EXPECT_EQ(shown, 1);
}

// The block-wise passes (32 and 16 bytes) against the rule byte by byte:
// random texts of every length around the block widths, with bytes on both
// sides of a..z.
TEST(NormaliseResidues, MatchesTheRuleByteByByte) {
  std::mt19937 rng(5);
  const std::string pool = std::string("acgtuACGTUn-?.*`{@[zZ xX", 24) + std::string("\x80\xe1\xfa\xff\x01", 5);
  for (std::size_t len = 0; len < 70; ++len) {
    for (int round = 0; round < 20; ++round) {
      std::string s;
      const bool bClean = round % 2 == 0;
      for (std::size_t i = 0; i < len; ++i) s += bClean ? "acgtACGT-"[rng() % 9] : pool[rng() % pool.size()];
      for (const bool bT2U : {true, false}) {
        std::string want = s;
        bool bOdd = false;
        for (char &c : want) {
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
          if (bT2U && c == 'T') c = 'U';
          bOdd |= std::string_view("ACGU-").find(c) == std::string_view::npos;
        }
        for (auto *fn : {&PostRead::NormaliseResidues, &PostRead::NormaliseResiduesBy16}) {
          std::string got = s;
          EXPECT_EQ(fn(got, bT2U), bT2U && bOdd) << s;
          EXPECT_EQ(got, want) << s;
        }
      }
    }
  }
}

TEST_F(PostReadTest, NumericNameTest) {
  struct Case {
    const char *text;
    bool numeric;
  } cases[] = {{"0", true},   {"+.5", true}, {"1.", true}, {"  42  ", true}, {"1E-3", true},
               {"", false},   {"-", false},  {".", false}, {"1e", false},   {"1 2", false},
               {"0x1F", false}, {"12a", false}};
  for (const auto &c : cases) EXPECT_EQ(PostRead::IsNumericName(c.text), c.numeric) << c.text;
}

TEST_F(PostReadTest, TypeDecidesTheAlphabet) {
  struct Case {
    std::int16_t type;
    const char *seqType;
    const char *seq;
    bool bIsDNA;
  } cases[] = {{1, "AA", "MTTV", false}, {3, "Binary", "TTAT", false}, {0, "NonProtein", "ACUU", true}};
  for (const auto &c : cases) {
    SeqData d = MakeSet({c.type == 0 ? "ACTT" : c.seq});
    shell->QueueSeqType(c.type, 1);
    ASSERT_TRUE(Run(d));
    EXPECT_EQ(d.sSeqType, c.seqType);
    EXPECT_EQ(d.sSeq[0], c.seq);
    EXPECT_EQ(d.bIsDNA, c.bIsDNA);
  }
}

// The type dialog closed without a choice gives back the choice it stored
// last, which answered other data: here amino acids, so DNA would keep T
// as threonine and a protein would lose its T to U. The registration takes
// the type the dialog opened with instead, or ends when the caller can put
// its buffer back (bCancelEnds), with the letters as read.
TEST_F(PostReadTest, ClosedTypeDialogTakesTheProposalOrEndsTheRegistration) {
  const GenCodeData code = tGenCode;
  constexpr std::int16_t kNone = PostRead::Flags::kNoProposal;
  const struct {
    const char *sWhat, *seq;
    std::int16_t iStored, iProposed, iCurrentCode;
    bool bCancelEnds;
    std::vector<int> answers; // to "Read as nucleotides ...", when it comes
    PostRead::Outcome outcome;
    const char *seqType, *seqAfter;
  } cases[] = {
      {"DNA after amino acids", "ACGTT", mAACod::kAminoAcid, kNone, 1, false, {}, PostRead::Outcome::kDone,
       "NonProtein", "ACGUU"},
      {"protein after nucleotides", "MKTLEFQUT", mAACod::kNonProtein, kNone, 1, false, {}, PostRead::Outcome::kDone,
       "AA", "MKTLEFQUT"},
      {"coding proposed by the caller", "AUGAAATTT", mAACod::kAminoAcid, mAACod::kCoding, 2, false, {},
       PostRead::Outcome::kDone, "VertMtDNA", "AUGAAAUUU"},
      {"the open can be undone", "ACGTT", mAACod::kAminoAcid, kNone, 1, true, {}, PostRead::Outcome::kCancelled, "",
       "ACGTT"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    std::string sShort;
    mAACod::SetGeneticCode(c.iCurrentCode, tGenCode, sShort);
    localShell->iLastSeqType = c.iStored;
    localShell->QueueSeqTypeCancel();
    SeqData d = MakeSet({c.seq});
    PostRead::Flags f;
    f.bAskType = true;
    f.iProposedType = c.iProposed;
    f.bCancelEnds = c.bCancelEnds;
    EXPECT_EQ(PostRead::Register(d, f, 0, "/data/x.fas", ""), c.outcome);
    EXPECT_EQ(d.sSeqType, c.seqType);
    EXPECT_EQ(d.sSeq[0], c.seqAfter);
    EXPECT_TRUE(local->messages.empty());
  }
  // Asked again after "Choose the type again", the dialog opens on amino
  // acids; closed, it takes them.
  Ui::ScopedScriptedUi local;
  ScopedRecordingShell localShell;
  localShell->QueueSeqType(mAACod::kNonProtein, 1);
  localShell->QueueSeqTypeCancel();
  local->QueueAnswer(2);
  SeqData d = MakeSet({"MKXXXX**XXAT"});
  ASSERT_TRUE(Run(d));
  EXPECT_EQ(d.sSeqType, "AA");
  EXPECT_EQ(d.sSeq[0], "MKXXXX**XXAT");
  tGenCode = code;
}

// Nucleotides whose letters held both T and U hold both as U from here
// on: the record says so (bTAndU), so that no later type change turns them
// into amino acids as if one of the letters had been read. A registration
// of the buffer's own letters (after an edit) keeps what was lost before.
TEST_F(PostReadTest, NucleotidesReadFromBothTAndUAreMarked) {
  const struct {
    std::vector<std::string> seqs;
    std::int16_t type;
    PostRead::Letters letters;
    bool bBefore, bTAndU, bRNA;
  } cases[] = {
      {{"ACGT", "ACGU"}, 0, PostRead::Letters::kAsRead, false, true, false},
      {{"ACGt", "ACGA"}, 0, PostRead::Letters::kWithT, false, false, false},
      {{"ACGu", "ACGA"}, 0, PostRead::Letters::kAsRead, true, false, true},
      {{"MTU"}, 1, PostRead::Letters::kAsRead, false, false, false},
      {{"ACGU"}, 0, PostRead::Letters::kKeep, true, true, false},
      {{"ACGU"}, 2, PostRead::Letters::kWithT, true, false, false},
  };
  for (const auto &c : cases) {
    SeqData d = MakeSet(c.seqs);
    d.bTAndU = c.bBefore;
    shell->QueueSeqType(c.type, 1);
    PostRead::Flags f;
    f.letters = c.letters;
    ASSERT_TRUE(Run(d, f));
    EXPECT_EQ(d.bTAndU, c.bTAndU) << c.seqs[0];
    EXPECT_EQ(d.bRNA, c.bRNA) << c.seqs[0];
  }
  // RNA joined to DNA: the joined U came from both letters.
  SeqData kept = MakeSet({"ACGT"}, {"k1"});
  shell->QueueSeqType(0, 1);
  PostRead::Flags f;
  f.letters = PostRead::Letters::kAsRead;
  ASSERT_TRUE(Run(kept, f));
  SeqUtilDepend::PushSeqBuffer(kept, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  SeqData rna = MakeSet({"ACGU"}, {"n1"});
  shell->QueueSeqType(0, 1);
  f.bAdd = true;
  ASSERT_TRUE(Run(rna, f));
  EXPECT_EQ(rna.lNumSeq, 2);
  EXPECT_TRUE(rna.bTAndU);
  EXPECT_FALSE(rna.bRNA);
}

// The question on unresolved bases is answered with one of two buttons: 0
// codes them as '?', 1 (the default, also when the box is closed) leaves
// every letter as read, N included.
TEST_F(PostReadTest, UnresolvedBases) {
  struct Case {
    const char *seq;
    std::vector<int> answers;
    const char *result;
    std::size_t asked;
  } cases[] = {
      {"ACGTN", {1}, "ACGUN", 1},
      {"nttcgRYKMSWBDHV?", {1}, "NUUCGRYKMSWBDHV?", 1},
      {"ACGTR.", {0}, "ACGU??", 1},
      {"nACGT-NRY.?", {0}, "?ACGU-?????", 1},
      {"acgtrn", {}, "ACGURN", 1}, // closed without an answer: left as they are
      {"AC-GT", {}, "AC-GU", 0},   // nothing unresolved: no question
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi local;
    for (int a : c.answers) local->QueueAnswer(a);
    SeqData d = MakeSet({c.seq});
    ASSERT_TRUE(Run(d));
    EXPECT_EQ(d.sSeq[0], c.result) << c.seq;
    std::size_t asked = 0;
    for (const auto &m : local->messages) asked += !m.buttons.empty();
    EXPECT_EQ(asked, c.asked) << c.seq;
  }
}

TEST_F(PostReadTest, UnresolvedQuestionSpeaksForTheProgramWithTwoButtons) {
  SeqData d = MakeSet({"ACN"});
  ASSERT_TRUE(Run(d));
  ASSERT_EQ(ui->messages.size(), 1u);
  const auto &m = ui->messages[0];
  EXPECT_EQ(m.buttons, (std::vector<std::string>{PostRead::kCodeUnresolved, PostRead::kLeaveUnresolved}));
  EXPECT_EQ(m.iFlags, Ui::vbQuestion);
  EXPECT_EQ(m.sPrompt.rfind("Some sequences contain unresolved bases", 0), 0u);
  // An N in a file is ordinary: the question asks nobody to report faults.
  for (const char *firstPerson : {" me ", " me.", " I ", "Thank you", "report", "mail"})
    EXPECT_EQ(m.sPrompt.find(firstPerson), std::string::npos) << firstPerson;
  EXPECT_EQ(ui->inputPrompts.size(), 0u); // nothing to type any more
}

// Residues that are mostly no nucleotide codes, read as nucleotides, would
// all become unresolved bases: the choice is questioned with the counts,
// and No brings the type dialog back.
TEST_F(PostReadTest, ProteinReadAsNucleotidesIsQuestioned) {
  const char *kProtein = "MKALIVLGLVLLSVTVQGKVFERCELAR"; // 28 residues, 22 not A C G T U -, 11 no IUPAC code
  // No letter of E, F, I, L, P, Q (the dialog proposes nucleotides), but
  // mostly X and '*', which are no nucleotide code either.
  const char *kUnknownResidues = "MKXXXX**XXAC";
  struct Case {
    const char *seq;
    std::vector<std::int16_t> types; // the type dialog's answers in turn
    std::vector<int> answers;        // to the question, when it comes
    int asked;
    const char *seqType;
    std::int16_t proposedLast; // the type the last dialog opened with
  } cases[] = {
      {kProtein, {0}, {0}, 1, "AA", 1},                     // amino acids, as the question suggests
      {kProtein, {0}, {}, 1, "AA", 1},                      // ... its default
      {kProtein, {0, 1}, {2}, 1, "AA", 1},                  // the dialog again, amino acids
      {kProtein, {0, 0}, {2, 1}, 2, "NonProtein", 1},       // again nucleotides, then nucleotides all the same
      {kProtein, {1}, {}, 0, "AA", 1},                      // amino acids chosen: nothing to ask
      {"ACGTNNNNRYKMSWBDHV-?acgt", {0}, {}, 0, "NonProtein", 0}, // ambiguity codes are nucleotide codes
      {kUnknownResidues, {0}, {1}, 1, "NonProtein", 0},     // nucleotides all the same
      {kUnknownResidues, {0, 1}, {2}, 1, "AA", 1},          // asked again: amino acids proposed now
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    for (std::int16_t t : c.types) localShell->QueueSeqType(t, 1);
    for (int a : c.answers) local->QueueAnswer(a);
    SeqData d = MakeSet({c.seq});
    ASSERT_TRUE(Run(d)) << c.seq;
    EXPECT_EQ(d.sSeqType, c.seqType) << c.seq;
    int asked = 0;
    for (const auto &m : local->messages)
      if (m.sPrompt.rfind("Read as nucleotides, ", 0) == 0) {
        ++asked;
        if (std::string(c.seq) == kProtein)
          EXPECT_EQ(m.sPrompt.rfind("Read as nucleotides, 22 of the 28 residues (78.6%) would be unresolved bases, "
                                    "and 11 of them (39.3%) are no nucleotide code at all",
                                    0),
                    0u);
        EXPECT_EQ(m.iFlags, Ui::vbExclamation);
        EXPECT_EQ(m.buttons, (std::vector<std::string>{PostRead::kReadAsAminoAcids, PostRead::kReadAsNucleotides,
                                                        PostRead::kChooseTypeAgain}));
      }
    EXPECT_EQ(asked, c.asked) << c.seq;
    EXPECT_EQ(localShell->iSeqTypeAsked, static_cast<int>(c.types.size())) << c.seq;
    EXPECT_EQ(localShell->iLastProposedType, c.proposedLast) << c.seq;
  }
}

// Binary characters (0 and 1) are proposed as binary; read as nucleotides
// they are questioned as binary characters, not as amino acids.
TEST_F(PostReadTest, BinaryCharactersAreProposedAndQuestionedAsBinary) {
  struct Case {
    std::vector<std::int16_t> types;
    std::vector<int> answers;
    const char *seqType;
    std::int16_t proposedLast;
  } cases[] = {
      {{3}, {}, "Binary", 3},        // the proposal taken
      {{0}, {0}, "Binary", 3},       // nucleotides chosen, then binary as the question suggests
      {{0, 3}, {2}, "Binary", 3},    // the dialog again, binary proposed
      {{0}, {1}, "NonProtein", 3},   // nucleotides all the same
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi local;
    ScopedRecordingShell localShell;
    for (std::int16_t t : c.types) localShell->QueueSeqType(t, 1);
    for (int a : c.answers) local->QueueAnswer(a);
    SeqData d = MakeSet({"0110-?10", "10011001"});
    ASSERT_TRUE(Run(d));
    EXPECT_EQ(d.sSeqType, c.seqType);
    EXPECT_EQ(localShell->iLastProposedType, c.proposedLast);
    std::size_t asked = 0;
    for (const auto &m : local->messages)
      if (m.sPrompt.rfind("Read as nucleotides, ", 0) == 0) {
        ++asked;
        EXPECT_NE(m.sPrompt.find("The sequences look like binary characters."), std::string::npos) << m.sPrompt;
        EXPECT_EQ(m.buttons, (std::vector<std::string>{PostRead::kReadAsBinary, PostRead::kReadAsNucleotides,
                                                        PostRead::kChooseTypeAgain}));
      }
    EXPECT_EQ(asked, c.answers.size());
  }
}

// A blank header (">   ") gives a sequence without a name; it is named by
// its position, never thrown away, and the user is told.
TEST_F(PostReadTest, SequencesWithoutNamesAreNamedByPosition) {
  SeqData d = MakeSet({"ACGU", "ACGA", "ACGG", "ACCC"}, {"Seq2", "", "  ", "d"});
  ASSERT_TRUE(Run(d));
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"Seq2", "Seq2_2", "Seq3", "d"}));
  EXPECT_EQ(Prompts().back(), "2 sequences have no name (a blank header line) and have been named by position: "
                              "Seq2_2, Seq3.");
}

TEST_F(PostReadTest, MatchDots) {
  struct Case {
    bool dots;
    int answer;
    const char *second;
  } cases[] = {{true, 1, "ACCA"}, {true, 0, "??CA"}, {false, 1, "..CA"}};
  for (const auto &c : cases) {
    ui->QueueAnswer(c.answer);
    SeqData d = MakeSet({"ACGU", "..CA"});
    PostRead::Flags f;
    f.bDots = c.dots;
    ASSERT_TRUE(Run(d, f));
    EXPECT_EQ(d.sSeq[0], "ACGU");
    EXPECT_EQ(d.sSeq[1], c.second) << c.dots << c.answer;
  }
}

TEST_F(PostReadTest, EmptySequenceRefused) {
  SeqData d = MakeSet({"acgu", "", "acga"}, {"one", "two", "three"});
  EXPECT_FALSE(Run(d));
  EXPECT_EQ(Prompts().back(), "two has an empty sequence. Please check your input file.");
  EXPECT_EQ(d.sSeq[0], "ACGU");
  EXPECT_FALSE(shell->bDataMenus);
}

TEST_F(PostReadTest, NoSequenceAsksNothing) {
  SeqData d;
  EXPECT_FALSE(Run(d));
  EXPECT_EQ(shell->iSeqTypeAsked, 0);
  EXPECT_TRUE(ui->messages.empty());
}

TEST_F(PostReadTest, FailingStepEndsAfterFewAttempts) {
  // A type dialog that keeps giving a coding type without a genetic code.
  for (int i = 0; i < 10; ++i) shell->QueueSeqType(2, 0);
  SeqData d = MakeSet({"ACGU"});
  EXPECT_FALSE(Run(d));
  EXPECT_GE(shell->iSeqTypeAsked, 2);
  EXPECT_LE(shell->iSeqTypeAsked, 3);

  // Without the question: a type string that names no type.
  SeqData e = MakeSet({"ACGU"});
  e.sSeqType = "";
  EXPECT_FALSE(PostRead::PostProcessSeq(e, PostRead::Flags{}, 0, "p", e.sSeqType));
}

TEST_F(PostReadTest, JoinKeptCopy) {
  struct Case {
    int keptLen;
    bool aligned;
  } cases[] = {{100, false}, {90, true}};
  for (const auto &c : cases) {
    SeqData kept = MakeSet({std::string(static_cast<std::size_t>(c.keptLen), 'A'),
                            std::string(static_cast<std::size_t>(c.keptLen), 'C')},
                           {"k1", "k2"});
    kept.bAligned = true;
    kept.sSeqType = "NonProtein";
    SeqUtilDepend::PushSeqBuffer(kept, tSeqSaved1, tSeqSaved2, tSeqSaved3);
    SeqData d = MakeSet({std::string(90, 'G'), std::string(90, 'U')}, {"n1", "n2"});
    PostRead::Flags f;
    f.bAdd = true;
    ASSERT_TRUE(Run(d, f));
    EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"n1", "n2", "k1", "k2"}));
    EXPECT_EQ(d.lNumSeq, 4);
    EXPECT_EQ(d.bAligned, c.aligned);
    EXPECT_EQ(d.lSeqLen, c.keptLen);
    EXPECT_EQ(iNumSaved, 0);
    EXPECT_FALSE(shell->MenuEnabled("SeqRes"));
  }
}

TEST_F(PostReadTest, IdenticalSequencesMerged) {
  ui->QueueAnswer(Ui::vbYes);
  SeqData d = MakeSet({"ACGU", "ACGU", "ACGU", "CCCC"}, {"A", "B", "C", "D"});
  PostRead::Flags f;
  f.bIdentical = true;
  f.bDisplay = true;
  ASSERT_TRUE(Run(d, f));
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"A_B_C", "D"}));
  EXPECT_EQ(d.lNumSeq, 2);
  EXPECT_NE(Prompts()[0].find("Do you wish to keep only unique sequences in ORVAK's buffer?"), std::string::npos);
  EXPECT_NE(shell->sDisplay.find("There are 4 sequences in file: /data/x.fas\r\n\r\nORVAK has kept 2 unique "
                                 "sequences."),
            std::string::npos);
}

TEST_F(PostReadTest, IdenticalSequencesKeptAndListed) {
  ui->QueueAnswer(Ui::vbNo);
  SeqData d = MakeSet({"ACGU", "ACGU", "ACGA"}, {"a", "a", "b"});
  PostRead::Flags f;
  f.bIdentical = f.bDupNames = f.bDisplay = true;
  ASSERT_TRUE(Run(d, f));
  EXPECT_EQ(d.lNumSeq, 3);
  EXPECT_EQ(Prompts()[1].rfind("Many functions in ORVAK assume all sequences to be unique", 0), 0u);
  EXPECT_NE(shell->sDisplay.find("The following sequence pairs are identical to each other:\r\na..a\r\n\r\n"
                                 "\r\n\r\nThe following sequence pairs have identical names:\r\nItem 2 : Item 1\r\n"
                                 "\r\nMany functions in this program assume"),
            std::string::npos);
}

TEST_F(PostReadTest, MergeKeepsLastOfEachGroup) {
  SeqData d = MakeSet({"AA", "CC", "AA", "GG", "CC", "AA"}, {"a", "b", "c", "d", "e", "f"});
  PostRead::MergeIdenticalSeqs(d, d.sSeqName, d.lNumSeq);
  EXPECT_EQ(d.sSeq, (std::vector<std::string>{"GG", "CC", "AA"}));
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"d", "b_e", "a_c_f"}));
  EXPECT_EQ(d.lNumSeq, 3);
  EXPECT_TRUE(ui->messages.empty());

  SeqData longNames = MakeSet({"AA", "AA"}, {"abcdefghij", "klmnopqrs"});
  PostRead::MergeIdenticalSeqs(longNames, longNames.sSeqName, longNames.lNumSeq);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(ui->messages[0].sPrompt.find("Some sequence names have become too long"), std::string::npos);
}

TEST_F(PostReadTest, MenusCaptionRecentAndStatus) {
  shell->QueueSeqType(2, 1);
  shell->QueueSeqType(0, 1);
  shell->menuCaption["SeqChType"] = "Change Seq. Type";
  SeqData d = MakeSet({"AUGAAAUUU", "AUGAAGUUC"});
  PostRead::Flags f;
  f.bRecent = f.bStatus = true;
  ASSERT_TRUE(PostRead::PostProcessSeq(d, f.bAdd, f.bIdentical, f.bDupNames, f.bDots, true, f.bClearSaved,
                                       f.bRecent, f.bDisplay, f.bStatus, 5, "/data/y.meg", d.sSeqType));
  EXPECT_EQ(d.sSeqType, "Standard");
  EXPECT_TRUE(shell->bDataMenus);
  EXPECT_TRUE(shell->MenuEnabled("SeqAA"));
  EXPECT_TRUE(shell->MenuEnabled("SeqCodPos12"));
  EXPECT_FALSE(shell->MenuEnabled("SeqCod"));
  EXPECT_TRUE(shell->MenuEnabled("SeqCodView1"));
  EXPECT_EQ(shell->MenuCaption("SeqChType"), "Change Seq. Type (Current:Standard)");
  EXPECT_EQ(shell->StatusPanel(1), "/data/y.meg");
  EXPECT_EQ(shell->StatusPanel(3), "9");
  EXPECT_EQ(shell->StatusPanel(4), "2");
  EXPECT_EQ(mORVAK::objIni().GetRecentFilePath(0), "/data/y.meg");
  EXPECT_EQ(mORVAK::objIni().GetRecentFileSeqType(0), "Standard");

  // Non-coding: the caption gets the blank.
  SeqData e = MakeSet({"ACGU"});
  ASSERT_TRUE(Run(e));
  EXPECT_EQ(shell->MenuCaption("SeqChType"), "Change Seq. Type (Current: NonProtein)");
  EXPECT_EQ(e.iReadingFrame, 0);
}

// The menus that follow the type are set by every registration, whatever
// the data read before: coding, non-coding and amino acids read in turn,
// asked or registered again with the record's own type.
TEST_F(PostReadTest, TypeMenusFollowEveryRegistration) {
  const char *const kCodonMenus[] = {"SeqAA", "SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12", "SeqCodView1"};
  const struct {
    const char *seq;
    std::int16_t iType; // -1: registered again with the record's type
    const char *sType;
    bool bCodonMenus;
  } opens[] = {
      {"AUGAAAUUU", mAACod::kCoding, "Standard", true}, {"ACGUACGU", mAACod::kNonProtein, "NonProtein", false},
      {"AUGAAAUUU", mAACod::kCoding, "Standard", true}, {"MKTLEFQ", mAACod::kAminoAcid, "AA", false},
      {"AUGAAAUUU", mAACod::kCoding, "Standard", true}, {"ACGUACGU", -1, "NonProtein", false},
      {"AUGAAAUUU", -1, "Standard", true},
  };
  for (const auto &o : opens) {
    SCOPED_TRACE(std::string(o.sType) + " " + o.seq);
    SeqData d = MakeSet({o.seq, o.seq});
    PostRead::Flags f;
    if (o.iType >= 0) {
      shell->QueueSeqType(o.iType, 1);
      f.bAskType = true;
    } else {
      d.sSeqType = o.sType;
    }
    ASSERT_TRUE(PostRead::PostProcessSeq(d, f, 0, "/data/x.fas", d.sSeqType));
    EXPECT_EQ(d.sSeqType, o.sType);
    for (const char *m : kCodonMenus) EXPECT_EQ(shell->MenuEnabled(m), o.bCodonMenus) << m;
    EXPECT_FALSE(shell->MenuEnabled("SeqCod"));
  }
}

TEST_F(PostReadTest, UpdateCodonMenusFollowsType) {
  SeqData d = MakeSet({"ACGU"});
  d.sSeqType = "AA";
  d.iReadingFrame = 2;
  PostRead::UpdateCodonMenus(d);
  EXPECT_EQ(d.iReadingFrame, 0);
  for (const char *m : {"SeqAA", "SeqCod", "SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12", "SeqRes"})
    EXPECT_FALSE(shell->MenuEnabled(m)) << m;
  // Binary characters have no triplets: no frame, no codon menus.
  d.sSeqType = "Binary";
  d.iReadingFrame = 1;
  PostRead::UpdateCodonMenus(d);
  EXPECT_EQ(d.iReadingFrame, 0);
  for (const char *m : {"SeqAA", "SeqCod", "SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12"})
    EXPECT_FALSE(shell->MenuEnabled(m)) << m;
  d.sSeqType = "Standard";
  d.iReadingFrame = 2;
  PostRead::UpdateCodonMenus(d);
  EXPECT_EQ(d.iReadingFrame, 2);
  EXPECT_TRUE(shell->MenuEnabled("SeqCodPos3"));
  EXPECT_FALSE(shell->MenuEnabled("SeqCod"));
}

TEST_F(PostReadTest, EmbeddedStopsListed) {
  shell->QueueSeqType(2, 1);
  // Stops at sites 0, 4 and 8: one in every frame.
  SeqData d = MakeSet({"UAAAUAAAUAAAAA", "AAAAAAAAAAAAAA"}, {"stop", "free"});
  ASSERT_TRUE(Run(d));
  bool found = false;
  for (const auto &m : ui->messages)
    if (m.sTitle == "Warning!") {
      EXPECT_EQ(m.sPrompt, "The following sequences have embedded stop codons:\r\n0 stop\r\n");
      found = true;
    }
  EXPECT_TRUE(found);
}

// Data typed binary are read as two-state characters, never as codons:
// letters that would hold stops in every frame as nucleotides get no
// frame, no warning and no codon menus.
TEST_F(PostReadTest, BinaryDataGetNoFrameNorCodonMenus) {
  shell->QueueSeqType(3, 1);
  SeqData d = MakeSet({"UAAAUAAAUAAAAA", "AAAAAAAAAAAAAA"}, {"stop", "free"});
  ASSERT_TRUE(Run(d));
  EXPECT_EQ(d.sSeqType, "Binary");
  EXPECT_EQ(d.iReadingFrame, 0);
  for (const auto &m : ui->messages) EXPECT_NE(m.sTitle, "Warning!") << m.sPrompt;
  for (const char *m : {"SeqAA", "SeqCodPos1", "SeqCodPos2", "SeqCodPos3", "SeqCodPos12", "SeqCodView1"})
    EXPECT_FALSE(shell->MenuEnabled(m)) << m;
}

TEST_F(PostReadTest, ClearSavedAndDisplay) {
  SeqData kept = MakeSet({"AAAA"});
  SeqUtilDepend::PushSeqBuffer(kept, tSeqSaved1, tSeqSaved2, tSeqSaved3);
  SeqData d = MakeSet({"ACGU"}, {"shown"});
  PostRead::Flags f;
  f.bClearSaved = f.bDisplay = true;
  ASSERT_TRUE(Run(d, f));
  EXPECT_EQ(iNumSaved, 0);
  EXPECT_EQ(tSeqSaved1.lNumSeq, 0);
  EXPECT_NE(shell->sDisplay.find("shown"), std::string::npos);
}

} // namespace
