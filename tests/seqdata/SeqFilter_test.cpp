#include "seqdata/SeqFilter.h"

#include "platform/Progress.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// An aligned sequence of L columns with letters from column a to b.
std::string Covering(std::int32_t L, std::int32_t a, std::int32_t b) {
  std::string s(static_cast<std::size_t>(L), '-');
  for (std::int32_t i = a; i <= b; ++i) s[static_cast<std::size_t>(i)] = 'A';
  return s;
}

TEST(SeqFilter, RemoveNonOverlapDropsTheShorterOfTwoDisjointSeqs) {
  std::vector<std::string> seqs{Covering(200, 0, 60), Covering(200, 120, 199)};
  std::vector<std::string> names{"left", "right"};
  std::int32_t n = 2;
  std::string report;
  SeqUtilDepend::RemoveNonOverlapSeqs(seqs, names, n, 200, report);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(names, std::vector<std::string>{"right"});
  EXPECT_EQ(seqs.size(), 1u);
  EXPECT_EQ(report, "The following sequences were removed:\r\n\r\n1. left\r\n");

  // A full-length sequence is protected and the positions in the report are
  // those before the removal.
  seqs = {Covering(200, 0, 199), Covering(200, 0, 60), Covering(200, 120, 199)};
  names = {"full", "left", "right"};
  n = 3;
  SeqUtilDepend::RemoveNonOverlapSeqs(seqs, names, n, 200, report);
  EXPECT_EQ(names, (std::vector<std::string>{"full", "right"}));
  EXPECT_EQ(report, "The following sequences were removed:\r\n\r\n2. left\r\n");
}

TEST(SeqFilter, RemoveNonOverlapKeepsOverlappingSets) {
  std::vector<std::string> seqs{Covering(200, 10, 120), Covering(200, 100, 190), Covering(200, 60, 140)};
  std::vector<std::string> names{"a", "b", "c"};
  const auto before = seqs;
  std::int32_t n = 3;
  std::string report = "old";
  SeqUtilDepend::RemoveNonOverlapSeqs(seqs, names, n, 200, report);
  EXPECT_EQ(report, "");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(seqs, before);
}

TEST(SeqFilter, RemoveNonOverlapSequenceInsideAnotherOnesGap) {
  // "gapped" has letters at 0-9 and 120-139 and a long gap between; "inner"
  // (30-79) lies inside that gap. Its span 49 does not exceed L - gapLen =
  // 300 - 111, so "inner" goes.
  std::string gapped = Covering(300, 0, 9);
  for (int i = 120; i < 140; ++i) gapped[static_cast<std::size_t>(i)] = 'C';
  std::vector<std::string> seqs{Covering(300, 30, 79), gapped};
  std::vector<std::string> names{"inner", "gapped"};
  std::int32_t n = 2;
  std::string report;
  SeqUtilDepend::RemoveNonOverlapSeqs(seqs, names, n, 300, report);
  EXPECT_EQ(names, std::vector<std::string>{"gapped"});
}

TEST(SeqFilter, KeepLongestIsoformPerRunOfNames) {
  std::vector<std::string> seqs{"AAAAA", "AAAAAAA", "CCC", "GGGGGGGGG"};
  std::vector<std::string> names{"g1", "g1", "g2", "g1"};
  std::int32_t n = 4;
  NullProgress progress;
  SeqUtilDepend::KeepLongestIsoform(seqs, names, n, progress);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(seqs, (std::vector<std::string>{"AAAAAAA", "CCC", "GGGGGGGGG"}));
  EXPECT_EQ(names, (std::vector<std::string>{"g1", "g2", "g1"}));
  EXPECT_EQ(progress.lMax, 4);

  seqs = {"AC", "GU", "A"};
  names = {"x", "x", "X"}; // names compare case-sensitively
  n = 3;
  SeqUtilDepend::KeepLongestIsoform(seqs, names, n, progress);
  EXPECT_EQ(seqs, (std::vector<std::string>{"AC", "A"}));
}

TEST(SeqFilter, DeleteLeadingSitesMovesTheFrame) {
  struct Case {
    std::int32_t N;
    std::int16_t frameIn, frameOut;
    std::string type;
    bool aligned;
  };
  const std::vector<Case> cases{
      {4, 1, 3, "Standard", true}, {4, 2, 1, "Standard", true}, {5, 1, 2, "Standard", true},
      {5, 3, 1, "Standard", true}, {3, 2, 2, "Standard", true}, {4, 1, 1, "NonProtein", true},
      {4, 1, 1, "AA", true},       {4, 1, 1, "Standard", false}, {4, 0, 0, "Standard", true},
  };
  for (const Case &c : cases) {
    std::vector<std::string> seqs{"ACGUACGU", "ACG"};
    std::int16_t f = c.frameIn;
    std::int32_t L = 8;
    SeqUtilDepend::DeleteLeadingSites(c.N, seqs, c.aligned, c.type, f, 2, L);
    EXPECT_EQ(f, c.frameOut) << c.N << " " << c.frameIn << " " << c.type;
    EXPECT_EQ(L, 8 - c.N);
    EXPECT_EQ(seqs[0], std::string("ACGUACGU").substr(static_cast<std::size_t>(c.N)));
    EXPECT_EQ(seqs[1], "");
  }
}

TEST(SeqFilter, DropNonResidueSeqsMarksDropped) {
  std::vector<std::string> seqs{"CCUU", "ACGU", "uucg"};
  std::vector<std::int32_t> idx{10, 11, 12};
  std::vector<bool> dropped(3, false);
  std::int32_t n = 3;
  SeqUtilDepend::DropNonResidueSeqs(seqs, idx, true, n, dropped);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(seqs, (std::vector<std::string>{"ACGU", "uucg"})); // lower-case g counts
  EXPECT_EQ(idx, (std::vector<std::int32_t>{11, 12}));
  EXPECT_EQ(dropped, (std::vector<bool>{true, false, false}));

  // Amino acids: S or D keeps a sequence too.
  seqs = {"WWS", "LLL", "KDK"};
  idx = {0, 1, 2};
  dropped.assign(3, false);
  n = 3;
  SeqUtilDepend::DropNonResidueSeqs(seqs, idx, false, n, dropped);
  EXPECT_EQ(seqs, (std::vector<std::string>{"WWS", "KDK"}));
  EXPECT_EQ(dropped, (std::vector<bool>{false, true, false}));
}

} // namespace
