// The letters sequences take to an outside program and back: the codings,
// the check of the rows given back and the lay-back of the caller's
// letters.
#include "seqdata/LetterRoundTrip.h"

#include <gtest/gtest.h>

namespace {

using LetterRoundTrip::Coding;

// Every class of letter through every coding: kept letters, lower case,
// U as T, the unknown residue for the rest, gaps as they are.
TEST(LetterCoding, EveryClassOfLetterGoesAsOneLetterTheProgramKeeps) {
  struct Case {
    const char *sWhat;
    Coding coding;
    std::string in, out;
  };
  const Case cases[] = {
      {"nucleotides", LetterRoundTrip::NucleotideCoding(), "ACGTU-acgtu-RYKMSWBDHVN-rykmswbdhvn-?*XOJZEFIL.0\t",
       "ACGTT-ACGTT-RYKMSWBDHVN-RYKMSWBDHVN-NNNNNNNNNNNNN"},
      {"amino acids", LetterRoundTrip::AminoCoding(),
       "ACDEFGHIKLMNPQRSTVWY-acdefghiklmnpqrstvwy-BZX-bzx-UOJ*?.0u\t",
       "ACDEFGHIKLMNPQRSTVWY-ACDEFGHIKLMNPQRSTVWY-BZX-BZX-XXXXXXXXX"},
      {"binary characters", LetterRoundTrip::BinaryCoding(), "01-?10A", "AC-NCAN"},
      {"BLAST+ amino acids", LetterRoundTrip::BlastAminoCoding(), "ACDEFGHIKLMNPQRSTVWYBZXUOJ*-uoj?.0",
       "ACDEFGHIKLMNPQRSTVWYBZXUOJ*-UOJXXX"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.coding.Code(c.in), c.out) << c.sWhat;
    ASSERT_EQ(c.coding.Code(c.in).size(), c.in.size()) << c.sWhat; // one letter for one
  }
}

TEST(LetterCoding, TheAlignersCodingFollowsTheKindAndBinaryLookingRows) {
  struct Case {
    std::int32_t iKind;
    std::vector<std::string> rows;
    std::string expect; // "0?1" coded
  };
  const Case cases[] = {
      {1, {"MKV"}, "XXX"},            // amino acids
      {3, {"ACGU"}, "ANC"},           // binary, whatever the rows hold
      {0, {"01?-1", "0?"}, "ANC"},    // nucleotides that hold only 0, 1 and ?
      {2, {"0101", "--"}, "ANC"},     // coding data aligned as nucleotides, likewise
      {0, {"0101", "01A"}, "NNN"},    // a base among them: nucleotides
      {0, {"?-?-", "?"}, "NNN"},      // no 0 or 1: nucleotides
  };
  for (const Case &c : cases)
    EXPECT_EQ(LetterRoundTrip::AlignerCoding(c.iKind, c.rows, static_cast<std::int32_t>(c.rows.size())).Code("0?1"),
              c.expect)
        << c.iKind << " " << c.rows[0];
  // Only the first n rows count.
  EXPECT_TRUE(LetterRoundTrip::LooksBinary({"0101", "ACGT"}, 1));
  EXPECT_FALSE(LetterRoundTrip::LooksBinary({"0101", "ACGT"}, 2));
}

TEST(LetterCoding, TheLettersThatWentAsTheUnknownResidueAreNamedOnce) {
  const Coding nuc = LetterRoundTrip::NucleotideCoding();
  std::string seen;
  // N and n are the unknown residue itself; U and lower case are bases.
  nuc.AddUnknowns({"AC?G*nNU", "u?X*", "JJJ"}, 2, seen);
  EXPECT_EQ(seen, "?*X");
  nuc.AddUnknowns({"X.?"}, 1, seen);
  EXPECT_EQ(seen, "?*X.");
}

// The check: the letters as sent, gaps left out, in order and case; the
// refusal names the sequence, the letter's place and the letters.
TEST(LetterCheck, RowsMustHoldTheLettersSentInOrderAndCase) {
  const std::vector<std::string> names = {"alpha", "beta"};
  const std::vector<std::string> original = {"AC?GT", "MKV*"};
  const std::vector<std::string> sent = {"ACNGT", "MKVX"};
  struct Case {
    std::string back0, back1;
    std::string expect; // "" accepted, else the end of the refusal
  };
  const Case cases[] = {
      {"AC-NGT", "-M-KVX", ""},
      {"ACNGT--", "MKVX", ""},
      // MUSCLE's way with '?': dropped, the bases after it moved up.
      {"AC-GT-", "MKVX",
       "letter 3 of sequence 1 (alpha) went as 'N' ('?' in the sequence) and came back as 'G'; the row came back "
       "with 4 of its 5 letters (letters counted without gaps)."},
      // A letter turned into another, the row's length kept.
      {"ACNGT", "MKV-N",
       "letter 4 of sequence 2 (beta) went as 'X' ('*' in the sequence) and came back as 'N' (letters counted without "
       "gaps)."},
      // Case counts.
      {"ACNgT", "MKVX", "letter 4 of sequence 1 (alpha) went as 'G' and came back as 'g' (letters counted without "
                        "gaps)."},
      {"ACN--", "MKVX", "sequence 1 (alpha) came back with 3 of its 5 letters: letter 4 and those after it are "
                        "missing (letters counted without gaps)."},
      {"ACNGT", "MKVXA-", "sequence 2 (beta) came back with 5 letters where 4 went: 'A' was added after letter 4 "
                          "(letters counted without gaps)."},
      {"ACNGT", "MKV\tX", "letter 4 of sequence 2 (beta) went as 'X' ('*' in the sequence) and came back as the "
                          "character of code 9; the row came back with 5 letters where 4 went (letters counted "
                          "without gaps)."},
  };
  for (const Case &c : cases) {
    const std::string why =
        LetterRoundTrip::CheckReturned(sent, {c.back0, c.back1}, 2, "MUSCLE", &names, &original);
    if (c.expect.empty()) {
      EXPECT_EQ(why, "") << c.back0 << " " << c.back1;
      continue;
    }
    EXPECT_EQ(why, "MUSCLE did not give back the letters it was given, so nothing was changed: " + c.expect);
  }
  // Without names and rows before coding, the number alone; rows beyond n
  // are not looked at.
  EXPECT_EQ(LetterRoundTrip::CheckReturned({"AC", "GG"}, {"AG", "TT"}, 1, "ClustalW"),
            "ClustalW did not give back the letters it was given, so nothing was changed: letter 2 of sequence 1 "
            "went as 'C' and came back as 'G' (letters counted without gaps).");
  EXPECT_EQ(LetterRoundTrip::CheckReturned({"AC", "GG"}, {"AC", "TT"}, 1, "ClustalW"), "");
}

// The lay-back puts the caller's letters back by place, also where the
// row holds the unknown residue itself or the caller's row holds gaps.
TEST(LetterLayBack, TheCallersLettersGoBackByPlace) {
  struct Case {
    std::string original, aligned, expect;
  };
  const Case cases[] = {
      {"N?N*", "-NN-NN", "-N?-N*"},
      {"A-?c", "A--NC-", "A--?c-"},
      {"ACGU", "ACGT", "ACGU"},
      {"", "---", "---"},
      // More letters than the original: those beyond stay (the check has
      // refused such rows before).
      {"AC", "ACGT", "ACGT"},
  };
  for (const Case &c : cases) EXPECT_EQ(LetterRoundTrip::LayBack(c.original, c.aligned), c.expect) << c.original;
  std::vector<std::string> rows = {"M-X", "XX", "untouched"};
  LetterRoundTrip::LayBack({"MU", "OJ", "abc"}, rows, 2);
  EXPECT_EQ(rows, (std::vector<std::string>{"M-U", "OJ", "untouched"}));
}

} // namespace
