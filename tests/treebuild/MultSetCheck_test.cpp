// The one check every job over data sets makes of each set before it runs
// it: a table of sets, each with the kind the sets were read as and the
// reason it is left out ("" when it runs).
#include "treebuild/MultSetCheck.h"

#include <gtest/gtest.h>

namespace {

using Strs = std::vector<std::string>;
using namespace MultSetCheck;

std::string Times(const std::string &s, int n) {
  std::string r;
  for (int k = 0; k < n; ++k) r += s;
  return r;
}

const std::string kNucA = Times("ACGUUGCAAC", 6), kNucB = Times("ACGAUGCAUC", 6);
const std::string kProtA = Times("MKVLAAGIVG", 6), kProtB = Times("MKILAEGLVG", 6);
const std::string kBinA = Times("0110100111", 6), kBinB = Times("0111100011", 6);

TEST(MultSetCheck, EachSetIsLeftOutWithItsReasonOrRuns) {
  const std::string sNoNuc =
      "No sequence of the data set holds a nucleotide (A, C, G, T or U); every site is a gap or an unknown letter.";
  const std::string sAAAmongNuc =
      "The data set holds amino acids (E, I and L, which are no nucleotide code), but the data sets were read as "
      "nucleotides.";
  const std::string sBinAmongNuc = "The data set holds binary characters (0 and 1), but the data sets were read as "
                                   "nucleotides.";
  const struct {
    const char *what;
    Strs set;
    std::int32_t lNumSeq, lSeqLen, kind;
    std::string sWhy;
  } cases[] = {
      {"nucleotides", {kNucA, kNucB}, 2, 60, kNuc, ""},
      {"codons run as nucleotides", {kNucA, kNucB}, 2, 60, kCod, ""},
      {"unaligned nucleotides", {kNucA, kNucB.substr(0, 31)}, 2, 0, kNuc, ""},
      {"one sequence with a base is enough", {Times("-", 60), "N?-A" + Times("N", 56)}, 2, 60, kNuc, ""},
      {"fewer sequences than the others",
       {kNucA},
       2,
       60,
       kNuc,
       "The data set does not hold the sequences of the other data sets (its part of the file could not be read)."},
      {"no sites", {"", ""}, 2, 0, kNuc, "The data set has no sites."},
      {"gaps and unknown letters", {Times("-", 60), Times("N?", 30)}, 2, 60, kNuc, sNoNuc},
      // Bases beyond the set's length are not looked at.
      {"a base beyond the length", {Times("-", 60) + "A", Times("-", 60)}, 2, 60, kNuc, sNoNuc},
      {"amino acids in a nucleotide file", {kProtA, kProtB}, 2, 60, kNuc, sAAAmongNuc},
      {"amino acids in a codon file", {kProtA, kProtB}, 2, 60, kCod, sAAAmongNuc},
      // Lower case is the same letter.
      {"amino acids in small letters", {"mkvlaagivg", "mkilaeglvg"}, 2, 10, kNuc,
       "The data set holds amino acids (E, I and L, which are no nucleotide code), but the data sets were read as "
       "nucleotides."},
      {"0 and 1 in a nucleotide file", {kBinA, kBinB}, 2, 60, kNuc, sBinAmongNuc},
      {"0 and 1 with gaps and missing states", {"01-?", "1?01"}, 2, 4, kNuc, sBinAmongNuc},
      {"0 and 1 in an amino-acid file",
       {kBinA, kBinB},
       2,
       60,
       kAA,
       "The data set holds binary characters (0 and 1), but the data sets were read as amino acids."},
      {"amino acids", {kProtA, kProtB}, 2, 60, kAA, ""},
      // Nucleotide letters are amino-acid letters: the user's choice.
      {"nucleotide letters read as amino acids", {kNucA, Times("ACGUNRACGU", 6)}, 2, 60, kAA, ""},
      // A stray letter in a nucleotide set is an unresolved base.
      {"two stray letters among nucleotides", {kNucA.substr(0, 58) + "EF", kNucB}, 2, 60, kNuc, ""},
      {"no amino acid", {Times("-", 20), Times("X?", 10)}, 2, 20, kAA,
       "No sequence of the data set holds an amino acid; every site is a gap or an unknown letter."},
      // Binary data sets: no job takes them, and their states are no
      // other kind.
      {"binary characters", {kBinA, kBinB}, 2, 60, kBinary, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(SetProblem(c.set, c.lNumSeq, c.lSeqLen, c.kind), c.sWhy) << c.what;
}

TEST(MultSetCheck, ASequenceWithNothingToAlignIsNamed) {
  EXPECT_EQ(EmptySequenceProblem({kNucA, "--N?", kNucB}, {"a", "b", "c"}, 3, kNuc),
            "Sequence b of the data set holds no nucleotide (A, C, G, T or U) (it is empty, or gaps and unknown "
            "letters).");
  EXPECT_EQ(EmptySequenceProblem({kNucA, kNucB}, {"a", "b"}, 2, kNuc), "");
}

} // namespace
