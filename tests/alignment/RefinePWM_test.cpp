// Refinement of multiple alignments by a position weight matrix: the
// weights, the moves of isolated residues and of block edges, the two
// passes, and the refusal of alignments lacking a standard letter.
#include "alignment/mRefineAlign.h"

#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

bool Refine(Rows &rows, bool bIsAA = false) {
  return mRefineAlign::RefineMSAByPWM(rows, static_cast<std::int32_t>(rows.size()),
                                      static_cast<std::int32_t>(rows[0].size()), bIsAA);
}

TEST(RefinePWM, WeightsCompareColumnCountsWithTheMeanCount) {
  Ui::ScopedScriptedUi ui;
  mRefineAlign::PWM W;
  ASSERT_TRUE(mRefineAlign::GetSimpPWM({"AC", "GU"}, 2, 2, false, mRefineAlign::kNucAlphabet, W, 0.0001));
  ASSERT_EQ(W.size(), 16u);
  // A once in column 0 of its one occurrence over 2 columns: log2(2) less
  // a little for the pseudocounts; absent from column 1: about log2(eps L).
  EXPECT_NEAR(W[0][0], 0.999567299659574, 1e-12);
  EXPECT_NEAR(W[0][1], -12.28828934218097, 1e-12);
  // The gap and ambiguity rows stay 0.
  EXPECT_EQ(W[4][0], 0.0);
  EXPECT_EQ(W[15][1], 0.0);
}

struct RefineCase {
  const char *what;
  Rows in, want;
};

TEST(RefinePWM, ResiduesMoveAcrossGapsWhereTheirColumnsFavourThem) {
  const RefineCase cases[] = {
      // The worked example: pass 1 moves G left into the run, pass 2 moves U.
      {"two passes", {"ACGU-ACG", "ACGUAACG", "AC-GUACG", "ACGUAACG"},
       {"ACGU-ACG", "ACGUAACG", "ACGU-ACG", "ACGUAACG"}},
      // An isolated G below its column's mean always moves, though both
      // targets score lower; equal targets send it right.
      {"negative residue moves right", {"AAC-G-CAA", "GGGAUAGGG", "GGGAUAGGG"},
       {"AAC--GCAA", "GGGAUAGGG", "GGGAUAGGG"}},
      // An isolated G at home in its column stays when neither target
      // scores above 0.
      {"positive residue stays", {"AAC-G-CAA", "AAUAGAUAA", "AAUAGAUAA"},
       {"AAC-G-CAA", "AAUAGAUAA", "AAUAGAUAA"}},
      // A one-site run between blocks: the left edge residue moves right.
      {"left edge moves", {"AC-GUA", "AACGUA", "AACGUA"}, {"A-CGUA", "AACGUA", "AACGUA"}},
      // A last residue after a gap is the edge of a block of its own.
      {"last residue moves left", {"ACGUACGU-A", "ACGUACGUAC", "ACGUACGUAC"},
       {"ACGUACGUA-", "ACGUACGUAC", "ACGUACGUAC"}},
      {"last residue stays", {"ACGUACGU-A", "ACGUACGUAA", "ACGUACGUAA"},
       {"ACGUACGU-A", "ACGUACGUAA", "ACGUACGUAA"}},
      // No internal gap: nothing moves; leading and trailing gaps stay.
      {"no internal gap", {"--GUACGU", "ACGUACGU", "ACGUAC--"}, {"--GUACGU", "ACGUACGU", "ACGUAC--"}},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    Rows rows = c.in;
    EXPECT_TRUE(Refine(rows)) << c.what;
    EXPECT_EQ(rows, c.want) << c.what;
    EXPECT_TRUE(ui->messages.empty()) << c.what;
  }
}

TEST(RefinePWM, AlignmentLackingAStandardLetterIsLeftWithTheMessagesOfBothPasses) {
  struct Case {
    Rows rows;
    bool bIsAA;
    std::string sLetter;
  } cases[] = {
      {{"AA-A", "ACCA"}, false, "G"},
      // Amino acids in the alphabet's order: R is missing before W.
      {{"ANDCQEGHILKMFPSTYV-", "ANDCQEGHILKMFPSTYVA"}, true, "R"},
  };
  for (auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    const Rows before = c.rows;
    EXPECT_FALSE(Refine(c.rows, c.bIsAA));
    EXPECT_EQ(c.rows, before);
    ASSERT_EQ(ui->messages.size(), 4u);
    EXPECT_EQ(ui->messages[0].sPrompt,
              "The frequency of " + c.sLetter +
                  " is 0. You should specify a set of background frequencies instead of using the frequencies in "
                  "the input sequences as background frequencies.");
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);
    EXPECT_EQ(ui->messages[1].sPrompt, "Error in GetSimpPWM");
    EXPECT_EQ(ui->messages[2].sPrompt, ui->messages[0].sPrompt);
    EXPECT_EQ(ui->messages[3].sPrompt, "Error in GetSimpPWM");
  }
}

TEST(RefinePWM, LettersOutsideTheAlphabetAndShortRowsAreHandledWithoutReadingPastTheEnd) {
  Ui::ScopedScriptedUi ui;
  // Lower case and digits count as the alphabet's unknown letter; a row
  // shorter than the alignment is walked over its own length.
  Rows rows = {"ACGU-a9G", "ACGUAACG", "AC-GU", "ACGUAACG"};
  EXPECT_TRUE(Refine(rows));
  EXPECT_EQ(rows[2].size(), 5u);
  EXPECT_EQ(rows[0].size(), 8u);
}

} // namespace
