#include "structure/SecStructPairs.h"

#include <gtest/gtest.h>

namespace {

std::string ScoreOf(const std::vector<std::string> &names, const std::vector<std::string> &seqs, bool expectOk = true) {
  std::string report, error;
  EXPECT_EQ(SecStructPairs::Score(names, seqs, report, error), expectOk) << error;
  return expectOk ? report : error;
}

} // namespace

// Three strings worked by hand: pooled symmetric table C-C 6, E-E 9, H-H 5,
// C-H 1, E-H 1, C-E 0; p = 1/6, PAM distance 18.
TEST(SecStructPairs, ThreeStringsGiveTheHandWorkedModelAndScores) {
  const std::string r = ScoreOf({"A", "B", "C"}, {"CCHHHEEE", "CCHHEEEE", "CCCHHEEE"});
  EXPECT_EQ(r.substr(0, r.find("'PAM")), "Empirical AA frequencies\r\n\r\nC  0.291667\r\nE  0.416667\r\n"
                                          "H  0.291667\r\n\r\n");
  EXPECT_NE(r.find("'PAM18' matrix to score SS similarities\r\n"), std::string::npos);
  const auto head = r.find("Sequence_Pair");
  ASSERT_NE(head, std::string::npos);
  EXPECT_EQ(r.substr(head), "Sequence_Pair     pDiff    SimScore\r\n"
                            "B~A            0.125000       22.58\r\n"
                            "C~A            0.125000       24.03\r\n"
                            "C~B            0.250000       14.80\r\n");
}

TEST(SecStructPairs, GapsCountNeitherWayAndOtherSymbolsBelowIAreCoil) {
  // Site 4 has a gap: 7 sites compared, one E-H difference.
  const std::string gap = ScoreOf({"A", "B", "C"}, {"CCH-HEEE", "CCHHEEEE", "CCCHHEEE"});
  EXPECT_NE(gap.find("B~A            0.142857"), std::string::npos) << gap;
  // States in lower case are the same states.
  EXPECT_EQ(ScoreOf({"A", "B", "C"}, {"cchhhEEE", "CChheeee", "CCCHHeEE"}),
            ScoreOf({"A", "B", "C"}, {"CCHHHEEE", "CCHHEEEE", "CCCHHEEE"}));
  // G and "." read as coil: the same report as with C.
  EXPECT_EQ(ScoreOf({"A", "B", "C"}, {"GCHHHEEE", "C.HHEEEE", "CCCHHEEE"}),
            ScoreOf({"A", "B", "C"}, {"CCHHHEEE", "CCHHEEEE", "CCCHHEEE"}));
  // Symbols after the first string's length are ignored.
  EXPECT_EQ(ScoreOf({"A", "B", "C"}, {"CCHHHEEE", "CCHHEEEEHHH", "CCCHHEEE"}),
            ScoreOf({"A", "B", "C"}, {"CCHHHEEE", "CCHHEEEE", "CCCHHEEE"}));
}

TEST(SecStructPairs, DataWithoutAModelAreRefusedWithTheReason) {
  const struct {
    std::vector<std::string> seqs;
    const char *reason;
  } cases[] = {
      {{}, "There is no FASTA record (no line begins with \">\"); at least two"},
      {{"CCHHHEEE"}, "At least two"},
      {{"", "CCHH", "CCHH"}, "The record A holds no secondary-structure string."},
      {{"CCHH", "", "CCHH"}, "The record B holds no secondary-structure string."},
      {{"CCHHHEEE", "CCHH", "CCCHHEEE"}, "shorter than the first"},
      {{"CCHHSEEE", "CCHHEEEE", "CCCHHEEE"}, "\"S\" at site 5"},
      {{"CCHHUEEE", "CCHHEEEE", "CCCHHEEE"}, "\"U\" at site 5"},
      {{"cchhuEEE", "CCHHEEEE", "CCCHHEEE"}, "\"u\" at site 5"},
      {{"CC--", "--HH", "CCHH"}, "share no site without a gap"},
      {{"CCHHEE", "CCHHEE", "CCHHEE"}, "do not differ"},
      {{"CCHH", "CCHH", "CCCC"}, "never occurs"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < c.seqs.size(); ++k)
      names.push_back(std::string(1, static_cast<char>('A' + k)));
    EXPECT_NE(ScoreOf(names, c.seqs, false).find(c.reason), std::string::npos) << c.reason;
  }
}

TEST(SecStructPairs, PairLabelWidthIsTheTwoLongestNamesPlusOneAtLeastFourteen) {
  EXPECT_EQ(SecStructPairs::PairLabelWidth({std::string(20, 'a'), std::string(10, 'b'), "c", "dd"}), 31u);
  EXPECT_EQ(SecStructPairs::PairLabelWidth({"a", "b", "c"}), 14u);
  EXPECT_EQ(SecStructPairs::PairLabelWidth({std::string(9, 'a'), std::string(9, 'b')}), 19u);
}
