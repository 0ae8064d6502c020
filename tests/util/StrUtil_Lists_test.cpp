#include "util/StrUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(StrUtilLists, IdenticalSeqsListsEveryPairInScanOrder) {
  // Pairs come ordered by the later sequence, then the earlier one.
  const std::vector<std::string> seqs{"ACGU", "AAAA", "ACGU", "AAAA", "ACGU", "CCCC"};
  const std::vector<std::string> names{"a", "b", "c", "d", "e", "f"};
  std::string out = "old";
  EXPECT_TRUE(StrUtil::ListIdenticalSeqs(seqs, names, 6, out));
  EXPECT_EQ(out, "a..c\r\nb..d\r\na..e\r\nc..e\r\n");
}

TEST(StrUtilLists, IdenticalSeqsNoneOrOnlyCountedOnes) {
  const std::vector<std::string> seqs{"AC", "ac", "GU", "AC"};
  const std::vector<std::string> names{"a", "b", "c", "d"};
  std::string out;
  // Exact comparison: case matters; the fourth sequence is outside lNum.
  EXPECT_FALSE(StrUtil::ListIdenticalSeqs(seqs, names, 3, out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(StrUtil::ListIdenticalSeqs(seqs, names, 0, out));
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::ListIdenticalSeqs(seqs, names, 5, out); }), 9);
}

TEST(StrUtilLists, DuplicateNamesAppendsLaterItemFirst) {
  const std::vector<std::string> names{"x", "y", "x", "z", "x"};
  std::string out = "head\r\n";
  EXPECT_TRUE(StrUtil::ListDuplicateNames(names, 5, out));
  EXPECT_EQ(out, "head\r\nItem 3 : Item 1\r\nItem 5 : Item 1\r\nItem 5 : Item 3\r\n");
  std::string none;
  EXPECT_FALSE(StrUtil::ListDuplicateNames({"a", "b"}, 2, none));
  EXPECT_EQ(none, "");
}

TEST(StrUtilLists, DuplicateNamesStopsAfterTwentyOneLines) {
  // 30 pairs of equal names: a0 a0 a1 a1 ...
  std::vector<std::string> names;
  for (int i = 0; i < 30; ++i) names.insert(names.end(), 2, "n" + std::to_string(i));
  std::string out;
  EXPECT_TRUE(StrUtil::ListDuplicateNames(names, 60, out));
  std::size_t lines = 0;
  for (std::size_t p = out.find("\r\n"); p != std::string::npos; p = out.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 21u);
  EXPECT_EQ(out.substr(out.rfind("Item", out.size() - 3)), "Item 41\r\n");
}

} // namespace
