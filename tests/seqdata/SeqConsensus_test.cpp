#include "seqdata/SeqConsensus.h"

#include "platform/Random.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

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
      {{"RA", "RC", "CC"}, 2, "CC"},   // R R C: A 1, G 1, C 1 at site 0; C leads overall
      {{"YA", "UU"}, 2, "UU"},         // Y half C, half U
      // Sites where no sequence has a base get none, whatever the data set
      // holds elsewhere: a gap where most sequences have one, N otherwise.
      {{"C-", "C-", "A-"}, 2, "C-"},
      {{"CN", "CN", "AN"}, 2, "CN"},
      {{"A-?", "AN.", "A-?"}, 3, "A-N"}, // '.' is a gap too; '?' is no base
      {{"A-", "AN"}, 2, "AN"},           // one gap of two is not most
      {{"A--", "A-N", "ANN"}, 3, "A-N"},
      {{"AS", "AM"}, 2, "AN"},           // two-base codes other than R and Y are not counted
      {{"A-", "A-", "AR"}, 2, "AA"},     // a base among gaps stands
  };
  for (const Case &c : cases)
    EXPECT_EQ(SeqUtil::GetConsensusSeq(c.seqs, static_cast<std::int32_t>(c.seqs.size()), c.L), c.want)
        << c.seqs[0] << "/" << c.seqs[1];
}

TEST(SeqConsensus, LettersNoBaseStandsForAreNoBaseAndShortSequencesFail) {
  // A Z (or any other byte) in nucleotide data is counted as no base, not
  // refused: the other sequences decide the site.
  EXPECT_EQ(SeqUtil::GetConsensusSeq({"AZ", "AA"}, 2, 2), "AA");
  EXPECT_EQ(SeqUtil::GetConsensusSeq({"AZ", "AZ"}, 2, 2), "AN");
  EXPECT_EQ(SeqUtil::GetConsensusSeq({"A~", "Ac"}, 2, 2), "AN");
  EXPECT_EQ(TestSupport::ErrNum([] { SeqUtil::GetConsensusSeq({"A", "AA"}, 2, 2); }), 9);
}

TEST(SeqConsensus, AminoAcidConsensus) {
  EXPECT_EQ(SeqUtil::GetConsensusSeqAA({"MKW", "MRW", "LR-"}, 3, 3), "MRW");
  // Tie at site 0 (L 1, K 1), K more frequent overall; a gap column has no
  // amino acid.
  EXPECT_EQ(SeqUtil::GetConsensusSeqAA({"L-K", "K-K"}, 2, 3), "K-K");
  // No amino acid: X unless most sequences have a gap; B, Z, '*' and lower
  // case are no amino acid of the twenty.
  EXPECT_EQ(SeqUtil::GetConsensusSeqAA({"MX-B*", "M--Bz", "MX?-*"}, 3, 5), "MX-XX");
  // N is asparagine here, counted as such.
  EXPECT_EQ(SeqUtil::GetConsensusSeqAA({"N-", "N-"}, 2, 2), "N-");
}

// Against Biopython's consensus of two small alignments (Bio.Align.AlignInfo,
// tests/data/seqdata/consensus/make_expected.py): every site where
// Biopython gives one answer, the sites without a base among them.
TEST(SeqConsensus, AgreesWithBiopythonIncludingSitesWithoutBase) {
  const std::string dir = std::string(ORVAK_TEST_DATA) + "/seqdata/consensus/";
  std::ifstream expected(dir + "expected.txt");
  ASSERT_TRUE(expected);
  std::string name, want;
  int files = 0;
  while (expected >> name >> want) {
    std::ifstream in(dir + name);
    ASSERT_TRUE(in) << name;
    std::vector<std::string> seqs;
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      if (line[0] == '>') seqs.emplace_back();
      else seqs.back() += line;
    }
    // The buffer holds U for T.
    for (auto &q : seqs) std::replace(q.begin(), q.end(), 'T', 'U');
    std::replace(want.begin(), want.end(), 'T', 'U');
    const auto L = static_cast<std::int32_t>(want.size());
    const std::string got = SeqUtil::GetConsensusSeq(seqs, static_cast<std::int32_t>(seqs.size()), L);
    ASSERT_EQ(got.size(), want.size());
    int compared = 0, noBase = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
      if (want[i] == '*') continue;
      EXPECT_EQ(got[i], want[i]) << name << " site " << i + 1;
      ++compared;
      noBase += want[i] == '-' || want[i] == 'N';
    }
    EXPECT_GE(compared, 35) << name;
    EXPECT_GE(noBase, 12) << name;
    ++files;
  }
  EXPECT_EQ(files, 2);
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
