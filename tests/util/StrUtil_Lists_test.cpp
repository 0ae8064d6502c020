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

namespace {

TEST(StrUtilTables, SpacesToTabsFoldsBlankRuns) {
  EXPECT_EQ(StrUtil::SpacesToTabs("   a"), "\ta");
  EXPECT_EQ(StrUtil::SpacesToTabs("a  b\t  c d"), "a\tb\tc\td");
  EXPECT_EQ(StrUtil::SpacesToTabs("x"), "x");
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::SpacesToTabs(""); }), 9);
}

TEST(StrUtilTables, KeepRightNColsJoinsTheLeftFields) {
  struct Case {
    std::string in;
    int32_t n;
    std::string out;
  };
  const std::vector<Case> cases{
      {"a\tb\tc", 2, "a b\tc"},
      {"a\tb\tc", 1, "a\tb\tc"},
      {"a\tb\tc\td", 3, "a b\tc\td"},
      {"a\tb", 4, "a\tb"},                    // fewer tabs than N - 1: unchanged
      {"  a\tb\tc  \r\nx\ty\tz", 2, "a b\tc\nx y\tz"}, // lines trimmed, breaks unified
      {"a\tb\tc\r\n\r\n", 2, "a b\tc\n\n"},
  };
  for (const Case &c : cases) {
    std::string text = c.in;
    EXPECT_EQ(StrUtil::KeepRightNCols(text, c.n), c.out) << c.in;
    EXPECT_EQ(text, "");
  }
}

TEST(StrUtilTables, TransposeTabTable) {
  std::string text = "h1\th2\th3\r\n1\t2\t3\r\n4\t5\r\n  \r\n\r\n";
  const std::string want = "h1\t1\t4\t\r\nh2\t2\t5\t\r\nh3\t3\t\t\r\n";
  EXPECT_EQ(StrUtil::TransposeTabTable(text, "\r\n"), want);
  EXPECT_EQ(text, want);

  std::string wide = "a\tb\r\n1\t2\t3";
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::TransposeTabTable(wide, "\r\n"); }), 9);
  std::string empty;
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::TransposeTabTable(empty, "\r\n"); }), 9);
}

TEST(StrUtilTables, CompareListsJoinsOnKeys) {
  std::vector<std::string> l1{"g2\tx", "g9\ty", "g1\tz"};
  std::vector<std::string> l2{"10\t g1 ", "20\tg2", "30\tg3"};
  std::string out;
  StrUtil::CompareLists(l1, l2, 2, 2, 1, 2, out, false);
  EXPECT_EQ(out, "g2\tx\t20\tg2\r\ng1\tz\t10\t g1 \r\n");
  // The second list comes back ordered by its keys.
  EXPECT_EQ(l2, (std::vector<std::string>{"10\t g1 ", "20\tg2", "30\tg3"}));
}

TEST(StrUtilTables, CompareListsReportsUniqueLines) {
  std::vector<std::string> l1{"c\t3", "a\t1", "q\t0"};
  std::vector<std::string> l2{"b", "a", "z", "c"};
  std::string out;
  StrUtil::CompareLists(l1, l2, 2, 3, 1, 1, out, true);
  EXPECT_EQ(out, "Unique in List1\r\nq\t0\r\n\r\nUnique in List2\r\nb\r\nz");
  EXPECT_EQ(l1, (std::vector<std::string>{"a\t1", "c\t3", "q\t0"}));
  EXPECT_EQ(l2, (std::vector<std::string>{"b", "z"}));

  std::vector<std::string> same1{"x", "y"}, same2{"y", "x"};
  StrUtil::CompareLists(same1, same2, 1, 1, 1, 1, out, true);
  EXPECT_EQ(out, "");

  std::vector<std::string> shortLine{"a\tb"}, other{"a"};
  EXPECT_EQ(TestSupport::ErrNum([&] { StrUtil::CompareLists(shortLine, other, 0, 0, 3, 1, out, false); }), 9);
}

} // namespace
