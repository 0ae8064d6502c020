// Motif expansion and the exact-match report.
#include "search/mNucAAExactMatch.h"

#include "formats/ReadSeq.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ExactMatch, ExpandsBracedSitesInOrder) {
  struct Case {
    std::string motif;
    std::vector<std::string> patterns;
    std::int32_t m;
  };
  const std::vector<Case> cases = {
      {"A{CG}T{AG}", {"ACTA", "AGTA", "ACTG", "AGTG"}, 4},
      {"{C}A", {"CA"}, 2},
      {"{AA}C", {"AC", "AC"}, 2},
      {"A{CG", {"A{CG"}, 4},
      {"A}C", {"A}C"}, 3},
      {"A{}C", {}, 3},
  };
  for (const auto &c : cases) {
    std::vector<std::string> p;
    std::int32_t n = 0, m = 0;
    mNucAAExactMatch::ExpandMotif(c.motif, static_cast<std::int32_t>(c.motif.size()), p, n, m);
    EXPECT_EQ(p, c.patterns) << c.motif;
    EXPECT_EQ(n, static_cast<std::int32_t>(c.patterns.size())) << c.motif;
    EXPECT_EQ(m, c.m) << c.motif;
  }
  EXPECT_EQ(mNucAAExactMatch::PrepareMotif("t{ct}a", false), "U{CU}A");
  EXPECT_EQ(mNucAAExactMatch::PrepareMotif("t{ct}a", true), "T{CT}A");
  EXPECT_EQ(mNucAAExactMatch::CheckMotifChars("AC-G"),
            "Valid characters are a-z, A-Z, { and }, but you have entered - at position 3");
  EXPECT_EQ(mNucAAExactMatch::CheckMotifChars("a{CU}"), "");
}

TEST(ExactMatch, ReportLinesWindowsAndCounts) {
  std::vector<std::int32_t> cnt;
  std::string rep;
  const std::vector<std::string> seq = {"AAAA", "CCAACC", "GG"}, name = {"s1", "long1", "x"};
  mNucAAExactMatch::ExactMatchReport(seq, name, 3, "AA", 1, 3, cnt, rep);
  // Non-overlapping: AA in AAAA at 0 and 2; near an end the motif stands
  // alone, padded with blanks; a short sequence gets its length only.
  EXPECT_EQ(rep, "s1          4         0 AA           2 AA  \r\n"
                 "long1       6         2 CAAC\r\n"
                 "x           2\r\n");
  EXPECT_EQ(cnt, (std::vector<std::int32_t>{1, 0, 2, 0, 0, 0}));
  // {AA} gives the same pattern twice: each occurrence counts twice.
  mNucAAExactMatch::ExactMatchReport(seq, name, 3, "{AA}", 0, 0, cnt, rep);
  EXPECT_EQ(cnt[0], 2);
  for (const std::string bad : {"", "{}"})
    EXPECT_THROW(mNucAAExactMatch::ExactMatchReport(seq, name, 3, bad, 0, 0, cnt, rep), OrvakError) << bad;
  EXPECT_THROW(mNucAAExactMatch::ExactMatchReport(seq, name, 3, "A", -1, 0, cnt, rep), OrvakError);
}

TEST(ExactMatch, CountsAgreeWithPythonRe) {
  std::string text = FileUtil::GetFileText(ORVAK_TEST_DATA "/search/exact_motif.fas");
  std::vector<std::string> seq, name;
  std::int32_t n = 0, L = 0;
  ReadSeq::ReadFASTAStr(text, seq, name, n, L, true, false);
  ASSERT_EQ(n, 6);
  std::istringstream expected(FileUtil::GetFileText(ORVAK_TEST_DATA "/search/exact_motif_counts.txt"));
  std::string line;
  int nMotifs = 0;
  while (std::getline(expected, line)) {
    std::istringstream ls(line);
    std::string motif;
    ls >> motif;
    std::vector<std::int32_t> want;
    for (std::int32_t x; ls >> x;) want.push_back(x);
    std::vector<std::int32_t> cnt;
    std::string rep;
    mNucAAExactMatch::ExactMatchReport(seq, name, n, motif, 2, 0, cnt, rep);
    EXPECT_EQ(cnt, want) << motif;
    ++nMotifs;
  }
  EXPECT_EQ(nMotifs, 2);
}

} // namespace
