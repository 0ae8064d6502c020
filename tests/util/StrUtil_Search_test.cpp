#include "util/StrUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// First match at or after `from` by brute force.
int32_t NaiveFind(const std::string &text, const std::string &pat, int32_t from) {
  if (pat.empty()) return -1;
  for (std::size_t i = static_cast<std::size_t>(from); i + pat.size() <= text.size(); ++i)
    if (text.compare(i, pat.size(), pat) == 0) return static_cast<int32_t>(i);
  return -1;
}

std::string RandomText(std::mt19937 &gen, std::size_t len, const std::string &alphabet) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string s(len, ' ');
  for (char &c : s) c = alphabet[pick(gen)];
  return s;
}

TEST(StrUtilSearch, PrefixTableOfClassicPatterns) {
  std::vector<int32_t> t;
  StrUtil::KMPPrefixTable("ABABAC", t, 6);
  EXPECT_EQ(t, (std::vector<int32_t>{-1, 0, 0, 1, 2, 3, 0}));
  StrUtil::KMPPrefixTable("AAAA", t, 4);
  EXPECT_EQ(t, (std::vector<int32_t>{-1, 0, 1, 2, 0}));
  StrUtil::KMPPrefixTable("G", t, 1);
  EXPECT_EQ(t, (std::vector<int32_t>{-1, 0}));
}

TEST(StrUtilSearch, AgreesWithNaiveSearchOnRandomTexts) {
  std::mt19937 gen(20240611);
  // Small alphabets make many partial matches, the hard case for KMP.
  for (const std::string alphabet : {"AB", "ACGU", "ARNDCQEGHILKMFPSTWYV"}) {
    for (int round = 0; round < 300; ++round) {
      const std::string text = RandomText(gen, 1 + gen() % 120, alphabet);
      // Patterns: random ones, and pieces of the text itself (sure hits).
      std::string pat = RandomText(gen, 1 + gen() % 6, alphabet);
      if (round % 2 == 1) {
        const std::size_t a = gen() % text.size();
        pat = text.substr(a, 1 + gen() % 8);
      }
      const auto m = static_cast<int32_t>(pat.size());
      const auto n = static_cast<int32_t>(text.size());
      ASSERT_EQ(StrUtil::KMPSearch(text, pat, m, n), NaiveFind(text, pat, 0)) << text << " / " << pat;
      const auto from = static_cast<int32_t>(gen() % text.size());
      ASSERT_EQ(StrUtil::KMPSearchFrom(text, pat, m, n, from), NaiveFind(text, pat, from));
      std::vector<int32_t> table;
      StrUtil::KMPPrefixTable(pat, table, m);
      ASSERT_EQ(StrUtil::KMPSearchTable(text, pat, m, n, table, from), NaiveFind(text, pat, from));

      // All matches, non-overlapping, left to right.
      std::vector<int32_t> expected;
      for (int32_t p = NaiveFind(text, pat, 0); p >= 0; p = NaiveFind(text, pat, p + m)) expected.push_back(p);
      int32_t count = -1;
      std::vector<int32_t> pos;
      ASSERT_TRUE(StrUtil::KMPSearchAll(text, pat, m, n, count, pos));
      ASSERT_EQ(count, static_cast<int32_t>(expected.size()));
      if (count > 0) ASSERT_EQ(pos, expected);
    }
  }
}

TEST(StrUtilSearch, EdgesOfTheText) {
  EXPECT_EQ(StrUtil::KMPSearch("ACG", "ACGU", 4, 3), -1);      // pattern longer than text
  EXPECT_EQ(StrUtil::KMPSearch("CCCAGU", "AGU", 3, 6), 3);     // match ends on the last code
  EXPECT_EQ(StrUtil::KMPSearch("CCCAGU", "AGU", 3, 5), -1);    // ... but not beyond lTextLen
  EXPECT_EQ(StrUtil::KMPSearchFrom("AGUAGU", "AGU", 3, 6, 1), 3);
  EXPECT_EQ(StrUtil::KMPSearchFrom("AGUAGU", "AGU", 3, 6, 6), -1);
  EXPECT_EQ(StrUtil::KMPSearch("ACGU", "", 0, 4), -1);
  EXPECT_EQ(TestSupport::ErrNum([] { StrUtil::KMPSearch("AC", "A", 1, 3); }), 9);
}

TEST(StrUtilSearch, SearchAllCountsNonOverlappingMatches) {
  int32_t count = -1;
  std::vector<int32_t> pos;
  EXPECT_TRUE(StrUtil::KMPSearchAll("AAAAA", "AA", 2, 5, count, pos));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pos, (std::vector<int32_t>{0, 2}));

  EXPECT_TRUE(StrUtil::KMPSearchAll("CCCC", "AA", 2, 4, count, pos));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pos.size(), 101u);

  // More than the first 101 slots: the list grows.
  const std::string many(500, 'A');
  EXPECT_TRUE(StrUtil::KMPSearchAll(many, "A", 1, 500, count, pos));
  EXPECT_EQ(count, 500);
  ASSERT_EQ(pos.size(), 500u);
  EXPECT_EQ(pos[499], 499);
}

TEST(StrUtilSearch, Crc16MatchesXmodemCheckValues) {
  // Expected values from Python: binascii.crc_hqx(data, 0).
  struct Case {
    std::string text;
    int32_t crc;
  };
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<char>(i);
  const std::vector<Case> cases{{"123456789", 12739}, {"abc", 40406},           {"", 0},
                                {"A", 22757},         {"ACGUACGUNNNN-?", 3171}};
  for (const Case &c : cases) EXPECT_EQ(StrUtil::GetCRC16(c.text), c.crc) << c.text;
  EXPECT_EQ(StrUtil::GetCRC16(all), 32341); // codes above 127 and NUL count as bytes
}

} // namespace
