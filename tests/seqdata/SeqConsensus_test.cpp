#include "seqdata/SeqConsensus.h"

#include "platform/Random.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SeqConsensus, MajorityWithWholeDataTieBreak) {
  struct Case {
    std::vector<std::string> seqs;
    std::int32_t L;
    std::string want;
  };
  const std::vector<Case> cases{
      {{"AC", "AC", "GU"}, 2, "AC"},
      {{"A", "G"}, 1, "A"},            // tie everywhere: first of A C G U
      {{"AG", "GG"}, 2, "GG"},         // site tie broken by A 1 : G 3
      {{"AG", "GG", "A-"}, 2, "AG"},
      {{"AR", "GR"}, 2, "AA"},         // R halves: A 2, G 2 in the whole set
      {{"ACGU", "ACGA"}, 4, "ACGA"},   // last site: A 3 against U 1 overall
      {{"C-", "C-", "A-"}, 2, "CC"},   // gap column: most frequent base
      {{"RA", "RC", "CC"}, 2, "CC"},   // R R C: A 1, G 1, C 1 at site 0; C leads overall
      {{"YA", "UU"}, 2, "UU"},         // Y half C, half U
  };
  for (const Case &c : cases)
    EXPECT_EQ(SeqUtil::GetConsensusSeq(c.seqs, static_cast<std::int32_t>(c.seqs.size()), c.L), c.want)
        << c.seqs[0] << "/" << c.seqs[1];
}

TEST(SeqConsensus, CodesOutsideTheTableAndShortSequencesFail) {
  EXPECT_EQ(TestSupport::ErrNum([] { SeqUtil::GetConsensusSeq({"AZ", "AA"}, 2, 2); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([] { SeqUtil::GetConsensusSeq({"ac", "AA"}, 2, 2); }), 9);
  EXPECT_EQ(TestSupport::ErrNum([] { SeqUtil::GetConsensusSeq({"A", "AA"}, 2, 2); }), 9);
}

TEST(SeqConsensus, AminoAcidConsensus) {
  EXPECT_EQ(SeqUtil::GetConsensusSeqAA({"MKW", "MRW", "LR-"}, 3, 3), "MRW");
  // Tie at site 0 (L 1, K 1), K more frequent overall; gap column -> K.
  EXPECT_EQ(SeqUtil::GetConsensusSeqAA({"L-K", "K-K"}, 2, 3), "KKK");
}

TEST(SeqConsensus, RandomSeqsFollowTheCumulativeFrequencies) {
  Random::Seed(7);
  std::vector<std::vector<std::uint8_t>> out;
  auto only = [&](const std::vector<std::uint8_t> &s, const std::string &letters) {
    for (std::uint8_t b : s)
      if (letters.find(static_cast<char>(b)) == std::string::npos) return false;
    return true;
  };
  SeqUtil::MakeRandomSeqs(2, {50, 7}, true, {1, 0, 0, 0}, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].size(), 7u);
  EXPECT_TRUE(only(out[0], "A") && only(out[1], "A"));
  SeqUtil::MakeRandomSeqs(1, {50}, true, {0, 0, 0, 0}, out);
  EXPECT_TRUE(only(out[0], "U"));
  SeqUtil::MakeRandomSeqs(1, {50}, true, {0.5, 0.5, 0, 0.9}, out);
  EXPECT_TRUE(only(out[0], "AC"));
  SeqUtil::MakeRandomSeqs(1, {50}, false, std::vector<double>(20, 0.0), out);
  EXPECT_TRUE(only(out[0], "V"));

  // Roughly the asked composition over many draws.
  SeqUtil::MakeRandomSeqs(1, {20000}, true, {0.1, 0.2, 0.3, 0.4}, out);
  std::array<int, 4> cnt{};
  for (std::uint8_t b : out[0]) ++cnt[std::string("ACGU").find(static_cast<char>(b))];
  EXPECT_NEAR(cnt[0] / 20000.0, 0.1, 0.02);
  EXPECT_NEAR(cnt[3] / 20000.0, 0.4, 0.02);

  EXPECT_EQ(TestSupport::ErrNum([&] { SeqUtil::MakeRandomSeqs(1, {0}, true, {0.25, 0.25, 0.25, 0.25}, out); }), 9);
}

TEST(SeqConsensus, EncodeByAlphabet) {
  std::vector<std::int32_t> lens;
  const auto enc = SeqUtil::EncodeByAlphabet({"GUNA", "", "CC"}, 3, "ACGU", lens);
  ASSERT_EQ(enc.size(), 3u);
  EXPECT_EQ(enc[0], (std::vector<std::uint8_t>{2, 3, 0, 0}));
  EXPECT_TRUE(enc[1].empty());
  EXPECT_EQ(enc[2], (std::vector<std::uint8_t>{1, 1}));
  EXPECT_EQ(lens, (std::vector<std::int32_t>{4, 0, 2}));
  // A repeated letter keeps its last position.
  EXPECT_EQ(SeqUtil::EncodeByAlphabet({"AB"}, 1, "ABA", lens)[0], (std::vector<std::uint8_t>{2, 1}));
  EXPECT_EQ(TestSupport::ErrNum([&] { SeqUtil::EncodeByAlphabet({"a"}, 1, "ACGU", lens); }), 9);
}

TEST(SeqConsensus, MoveUnderscoreNamesLast) {
  std::vector<std::string> seqs{"1", "2", "3", "4"};
  std::vector<std::string> names{"a_1", "b", "c_2", "d"};
  SeqUtil::MoveUnderscoreNamesLast(seqs, names, 4);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "c_2", "a_1"}));
  EXPECT_EQ(seqs, (std::vector<std::string>{"2", "4", "3", "1"}));
  names = {"b", "d"};
  seqs = {"x", "y"};
  SeqUtil::MoveUnderscoreNamesLast(seqs, names, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "d"}));
}

} // namespace
