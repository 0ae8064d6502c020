// Refinement of multiple alignments by a position weight matrix: the
// weights, the moves of isolated residues and of block edges, the two
// passes, and the refusal of alignments lacking a standard letter.
#include "alignment/mRefineAlign.h"

#include "AlignTestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Every weight of the standard letters, for a protein family and for a
// small nucleotide alignment with gaps, ambiguity codes and '?', at two
// pseudocount weights, against numpy:
//   cd tests/data/alignment && /usr/bin/python3 make_pwm_weights.py > pwm_weights.tsv
TEST(RefinePWM, WeightsMatchNumpyOverEveryColumn) {
  Ui::ScopedScriptedUi ui;
  const auto rows = AlignTest::ReadTsv(AlignTest::DataPath("pwm_weights.tsv"));
  int nCases = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r][0] != "case") continue;
    ++nCases;
    const std::string name = rows[r][1];
    SCOPED_TRACE(name + " eps " + rows[r][2]);
    const double eps = std::stod(rows[r][2]);
    const std::int32_t L = std::stoi(rows[r][3]);
    const bool bIsAA = name != "nuc6";
    Rows seqs;
    if (bIsAA) {
      seqs = AlignTest::ReadFasta(AlignTest::DataPath(name)).seqs;
    } else {
      ++r;
      ASSERT_EQ(rows[r][0], "rows");
      seqs.assign(rows[r].begin() + 1, rows[r].end());
    }
    const std::string sAlphabet = bIsAA ? mRefineAlign::kAAAlphabet : mRefineAlign::kNucAlphabet;
    mRefineAlign::PWM W;
    ASSERT_TRUE(mRefineAlign::GetSimpPWM(seqs, static_cast<std::int32_t>(seqs.size()), L, bIsAA, sAlphabet, W, eps));
    ASSERT_EQ(W.size(), sAlphabet.size());
    const std::size_t N = bIsAA ? 20 : 4;
    for (std::size_t x = 0; x < N; ++x) {
      const auto &want = rows[r + 1 + x];
      ASSERT_EQ(want[0], std::string(1, sAlphabet[x]));
      ASSERT_EQ(want.size(), static_cast<std::size_t>(L) + 1);
      for (std::int32_t i = 0; i < L; ++i)
        EXPECT_NEAR(W[x][i], std::stod(want[1 + i]), 1e-12) << sAlphabet[x] << " column " << i;
    }
    for (std::size_t x = N; x < W.size(); ++x)
      for (std::int32_t i = 0; i < L; ++i) EXPECT_EQ(W[x][i], 0.0) << sAlphabet[x] << " column " << i;
    r += N;
  }
  EXPECT_EQ(nCases, 3);
  EXPECT_TRUE(ui->messages.empty());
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
      // ... and when the better target still scores below 0.
      {"positive residue stays by negative targets", {"UA-A-AA", "GCAUCGG", "AUGAGAG"},
       {"UA-A-AA", "GCAUCGG", "AUGAGAG"}},
      // A one-site run between blocks: the left edge residue moves right.
      {"left edge moves", {"AC-GUA", "AACGUA", "AACGUA"}, {"A-CGUA", "AACGUA", "AACGUA"}},
      // Equal positive gains on both sides of a one-site run: the residue
      // after the run moves.
      {"tie goes right", {"AU-UU", "CAUAG", "GCUGU"}, {"AUU-U", "CAUAG", "GCUGU"}},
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

// Two passes over three simulated true alignments (one of them divergent
// and gappy) against the walk written from its description in Python with
// numpy weights:
//   cd tests/data/alignment && /usr/bin/python3 make_pwm_refined.py
TEST(RefinePWM, RefinedAlignmentsMatchTheWalkOverNumpyWeights) {
  const struct {
    const char *in, *want;
    bool bIsAA;
  } cases[] = {{"sim_aa12_true.fas", "refined_aa12.fas", true},
               {"sim_nuc12_true.fas", "refined_nuc12.fas", false},
               {"sim_nucdiv16_true.fas", "refined_nucdiv16.fas", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.in);
    Ui::ScopedScriptedUi ui;
    Rows rows = AlignTest::ReadFasta(AlignTest::DataPath(c.in)).seqs;
    if (!c.bIsAA)
      for (auto &s : rows) std::replace(s.begin(), s.end(), 'T', 'U');
    const Rows want = AlignTest::ReadFasta(AlignTest::DataPath(c.want)).seqs;
    ASSERT_EQ(rows.size(), want.size());
    EXPECT_TRUE(Refine(rows, c.bIsAA));
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], want[i]) << "row " << i;
    EXPECT_TRUE(ui->messages.empty());
  }
}

TEST(RefinePWM, AlignmentLackingAStandardLetterIsLeftWithOneMessageNamingTheLetter) {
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
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt,
              "The alignment was not refined: no sequence holds " + c.sLetter +
                  ", and the weights of its columns are measured against the frequency of every letter in the whole "
                  "alignment.");
    EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);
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
