// Reading distance matrices from text.
#include <gtest/gtest.h>

#include "distance/mGenDist_MatRead.h"
#include "util/ErrHandler.h"

#include <cstdio>

namespace {

using Mat = std::vector<std::vector<double>>;

struct Read {
  bool ok = false;
  Mat m;
  std::int32_t num = 0, n = 0;
  std::vector<std::string> names;
  std::string err;
};

Read R1(std::string text) {
  Read r;
  r.ok = mGenDist::GetMatFromFileStr(text, r.m, r.num, r.n, r.names, r.err);
  return r;
}

std::vector<double> Col(const Mat &m, std::size_t k) {
  std::vector<double> v;
  for (const auto &row : m) v.push_back(row[k]);
  return v;
}

TEST(MatRead, LayoutsGiveTheSamePackedMatrix) {
  const std::vector<double> want = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
  const std::string lower = "\r\n4\r\nA\r\nB 0.1\r\nC 0.2 0.3\r\nD 0.4 0.5 0.6\r\n";
  const std::string square = "4\nA x 0.1 0.2 0.4\nB 0.1 0 9 9\nC\t0.2 0.3 0 9\nD 0.4 0.5 0.6 z\n";
  const std::string upper = "4 A 0.1 0.2 0.4 B 0.3 0.5 C 0.6 D";
  for (const auto &t : {lower, square, upper}) {
    const auto r = R1(t);
    ASSERT_TRUE(r.ok) << t << r.err;
    EXPECT_EQ(r.num, 1);
    EXPECT_EQ(r.n, 4);
    EXPECT_EQ(r.names, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(Col(r.m, 0), want) << t;
  }
}

TEST(MatRead, UpperRowsExampleAndSeveralMatrices) {
  auto r = R1("3 a 0.1 0.2 b 0.3 c");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(Col(r.m, 0), (std::vector<double>{0.1, 0.2, 0.3}));
  r = R1("3\na\nb 1\nc 2 3\n3\nx\ny 4\nz 5 6\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.num, 2);
  EXPECT_EQ(r.names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Col(r.m, 1), (std::vector<double>{4, 5, 6}));
  // A second name that is a number makes lower rows look like upper rows.
  r = R1("3 a 2 0.1 c 0.2 0.3");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.names, (std::vector<std::string>{"a", "c", "0.3"}));
  EXPECT_EQ(r.m[0][0], 2);
}

TEST(MatRead, RefusalsAndErrors) {
  auto r = R1("3 a b 0.1 c . 0.3");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.err.find("missing value symbol"), std::string::npos);
  r = R1("3 a b 0.1 c d 0.2 0.3");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.err, "The names and values do not make whole matrices of 3 OTUs. Is there any OTU name or distance "
                   "value containing a space?");
  EXPECT_EQ(r.n, 3);
  EXPECT_THROW(R1("x a b 0.1 c 0.2 0.3"), OrvakError);
  EXPECT_THROW(R1("3 a b 0.1 c q 0.3"), OrvakError);
  EXPECT_THROW(R1("1 a"), OrvakError);
}

TEST(MatRead, MissingValues) {
  std::string t = "3 a b 0.1 c . 0.3";
  Mat m;
  std::int32_t num = 0, n = 0;
  std::vector<std::string> names;
  std::vector<std::vector<std::int32_t>> miss;
  std::vector<std::int32_t> nMiss;
  std::string err;
  ASSERT_TRUE(mGenDist::GetMatFromFileStrWithMissingD(t, m, num, n, names, miss, nMiss, err));
  EXPECT_EQ(nMiss[0], 1);
  EXPECT_EQ(miss[0][0], 1);
  EXPECT_EQ(m[1][0], 0);
  EXPECT_EQ(miss.size(), 3u); // round(3/2) + 1 slots, halves to even
  // n = 4: four missing values fit (S = 4), five do not.
  std::string ok4 = "4 a b . c . . d . 1 2", bad5 = "4 a b . c . . d . . 2";
  EXPECT_TRUE(mGenDist::GetMatFromFileStrWithMissingD(ok4, m, num, n, names, miss, nMiss, err));
  EXPECT_EQ(nMiss[0], 4);
  EXPECT_THROW(mGenDist::GetMatFromFileStrWithMissingD(bad5, m, num, n, names, miss, nMiss, err), OrvakError);
  // An upper-rows text starting with "." is taken as lower rows, where its
  // last name then stands in a distance place.
  std::string up = "3 a . 0.2 b 0.3 c";
  EXPECT_THROW(mGenDist::GetMatFromFileStrWithMissingD(up, m, num, n, names, miss, nMiss, err), OrvakError);
}

} // namespace

namespace {

using Packed = std::vector<std::vector<double>>;

struct PackedRead {
  bool ok = false;
  Packed m;
  std::int32_t n = 0;
  std::vector<std::string> names;
  std::string err;
};

PackedRead RP(const std::string &text) {
  PackedRead r;
  r.ok = mGenDist::ReadPackedMatrices(text, r.m, r.n, r.names, r.err);
  return r;
}

TEST(PackedMatRead, OneTrianglePerMatrixInEveryLayout) {
  const std::vector<double> want = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
  for (const std::string t : {"4\nA\nB 0.1\nC 0.2 0.3\nD 0.4 0.5 0.6\n", "4 A 0.1 0.2 0.4 B 0.3 0.5 C 0.6 D",
                              "4\nA x 0.1 0.2 0.4\nB 0.1 0 9 9\nC\t0.2 0.3 0 9\nD 0.4 0.5 0.6 z\n"}) {
    const auto r = RP(t + "\n" + t);
    ASSERT_TRUE(r.ok) << t;
    ASSERT_EQ(r.m.size(), 2u);
    EXPECT_EQ(r.m[0], want);
    EXPECT_EQ(r.m[1], want);
    EXPECT_EQ(r.names, (std::vector<std::string>{"A", "B", "C", "D"}));
  }
  // The first row can mislead a look at it (an unread upper cell that is
  // no number looks like the next name); the token count decides, as it
  // always did.
  const auto r = RP("2 a 0 x b 5 0");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(r.m[0], (std::vector<double>{5}));
}

// Whole-text refusals win over a bad token met before them, as when the
// text was split first and checked after.
TEST(PackedMatRead, TheWholeTextDecidesBeforeAnyBadToken) {
  auto r = RP("3 a b q c . 0.3");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.err.find("missing value symbol"), std::string::npos);
  r = RP("3 a b q c 0.2 0.3 extra");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.n, 3);
  EXPECT_NE(r.err.find("containing a space"), std::string::npos);
  // A "." at the very start or end has no blank on one side: no mark.
  EXPECT_THROW(RP("3 a b 0.1 c 0.2 ."), OrvakError);
  try {
    RP("3 a b 0.1 c zz 0.3 3 a b yy c 1 2");
    FAIL();
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 13);
    EXPECT_EQ(e.Description, "'zz' is not a number.");
  }
  // A huge count that the text can't hold is a layout refusal, not a
  // request for terabytes.
  EXPECT_FALSE(RP("1000000 a b").ok);
  EXPECT_FALSE(RP("100000 a b 1 c 2 3").ok);
}

TEST(PackedMatRead, NumbersAsTheCLocaleStreamReadsThem) {
  const struct {
    const char *tok;
    bool ok;
    double v;
  } cases[] = {{"+.5", true, 0.5},  {"-2.", true, -2},   {"1E+2", true, 100}, {"1e-400", true, 0},
               {"1e400", false, 0}, {"inf", false, 0},   {"nan", false, 0},   {"1e", false, 0},
               {"0x10", false, 0},  {"1.2.3", false, 0}, {".", false, 0},     {"1,5", false, 0}};
  for (const auto &c : cases) {
    const std::string t = std::string("2 a b ") + c.tok;
    if (c.ok) {
      const auto r = RP(t);
      ASSERT_TRUE(r.ok) << c.tok;
      EXPECT_DOUBLE_EQ(r.m[0][0], c.v) << c.tok;
    } else {
      EXPECT_THROW(RP(t), OrvakError) << c.tok;
    }
    EXPECT_EQ(mGenDist::IsNumberToken(c.tok), c.ok) << c.tok;
  }
}

// A file is read in pieces: tokens cut by a piece's end, a name longer
// than a piece, and CR LF breaks give what the text in memory gives.
TEST(PackedMatRead, StreamedFileEqualsTheTextInMemory) {
  const std::int32_t n = 420;
  std::string text = std::to_string(n) + "\r\n";
  for (std::int32_t i = 0; i < n; ++i) {
    text += i == 7 ? "long" + std::string(3 << 20, 'x') : "taxon" + std::to_string(i);
    for (std::int32_t j = 0; j < n; ++j) text += " " + std::to_string(i == j ? 0.0 : 0.001 * (i + j) + 1e-7 * i);
    text += "\r\n";
  }
  const auto mem = RP(text);
  ASSERT_TRUE(mem.ok);
  const std::string path = ::testing::TempDir() + "/packed_stream.phy";
  {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  PackedRead file;
  file.ok = mGenDist::ReadPackedMatricesFile(path, file.m, file.n, file.names, file.err);
  std::remove(path.c_str());
  ASSERT_TRUE(file.ok) << file.err;
  EXPECT_EQ(file.n, n);
  EXPECT_EQ(file.names, mem.names);
  EXPECT_EQ(file.names[7].size(), (3u << 20) + 4);
  EXPECT_EQ(file.m, mem.m);
  EXPECT_EQ(file.m[0][n * (n - 1) / 2 - 1], std::stod(std::to_string(0.001 * (2 * n - 3) + 1e-7 * (n - 1))));
  std::vector<std::vector<double>> m;
  std::int32_t k = 0;
  std::vector<std::string> names;
  std::string err;
  EXPECT_THROW(mGenDist::ReadPackedMatricesFile(path, m, k, names, err), OrvakError);
}

} // namespace
