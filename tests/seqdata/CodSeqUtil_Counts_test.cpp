#include "seqdata/CodSeqUtil_Counts.h"

#include "seqdata/CodSeqUtil.h"
#include "seqdata/mAACod.h"
#include "util/StrUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using CodSeqUtil::AsBytes;

std::vector<std::uint8_t> Bytes(const std::string &s) { return {s.begin(), s.end()}; }

TEST(CodSeqCounts, AddCodonCountsSkipsUnresolvedAndTrailingCodons) {
  std::array<double, 64> table{};
  table[0] = 99;
  CodSeqUtil::AddCodonCounts(AsBytes("AUGAUGNNAUG"), table, 0);
  EXPECT_EQ(table[14], 2); // AUG = 16*0 + 4*3 + 2
  double others = 0;
  for (std::size_t i = 0; i < 64; ++i)
    if (i != 14) others += table[i];
  EXPECT_EQ(others, 0);
  CodSeqUtil::AddCodonCounts(AsBytes("AUGAUGNNAUG"), table, 1);
  EXPECT_EQ(table[14], 4);
  // A vector of integers works as well; lower case is not resolved.
  std::vector<std::int32_t> v(64, 0);
  CodSeqUtil::AddCodonCounts(AsBytes("UUUaugGGG"), v, 0);
  EXPECT_EQ(v[63], 1);
  EXPECT_EQ(v[42], 1); // GGG
  EXPECT_EQ(v[14], 0);
}

TEST(CodSeqCounts, CountCodonsSumsOverTheSet) {
  std::array<std::int32_t, 64> out{};
  out.fill(7);
  CodSeqUtil::CountCodons({Bytes("AXA"), Bytes("CAACAA"), Bytes("AAAUU"), Bytes("GGG")}, 3, out);
  EXPECT_EQ(out[16], 2); // CAA, AXA adds nothing
  EXPECT_EQ(out[0], 1);  // AAA
  EXPECT_EQ(out[42], 0); // the fourth sequence is beyond n
  EXPECT_EQ(TestSupport::ErrNum([&] { CodSeqUtil::CountCodons({}, 1, out); }), 9);
}

TEST(CodSeqCounts, CodonPairTable) {
  std::vector<std::vector<double>> pair;
  CodSeqUtil::CountCodonPairs(AsBytes("AAAUUUAAA"), AsBytes("AAAUUCGGG"), pair);
  ASSERT_EQ(pair.size(), 64u);
  EXPECT_EQ(pair[0][0], 1);
  EXPECT_EQ(pair[63][61], 1); // UUU against UUC
  EXPECT_EQ(pair[0][42], 1);
  double total = 0;
  for (const auto &row : pair)
    for (double d : row) total += d;
  EXPECT_EQ(total, 3);
}

TEST(CodSeqCounts, TsTvByCodonPosition) {
  std::array<double, 4> ts{}, tv{};
  CodSeqUtil::CountTsTvByCodonPos(AsBytes("AAA"), AsBytes("GAC"), 3, ts, tv);
  EXPECT_DOUBLE_EQ(ts[0], 1.0 / 3);
  EXPECT_DOUBLE_EQ(ts[1], 0);
  EXPECT_DOUBLE_EQ(ts[2], 0);
  EXPECT_DOUBLE_EQ(ts[3], 1.0 / 3);
  EXPECT_DOUBLE_EQ(tv[2], 1.0 / 3);
  EXPECT_DOUBLE_EQ(tv[3], 1.0 / 3);
  // C/U is a transition; gaps and N count for nothing; divided by L.
  CodSeqUtil::CountTsTvByCodonPos(AsBytes("CN-UAG"), AsBytes("UAAUAG"), 6, ts, tv);
  EXPECT_DOUBLE_EQ(ts[0], 1.0 / 6);
  EXPECT_DOUBLE_EQ(tv[3], 0);
  EXPECT_EQ(TestSupport::ErrNum([&] { CodSeqUtil::CountTsTvByCodonPos(AsBytes(""), AsBytes(""), 0, ts, tv); }), 5);
}

TEST(CodSeqCounts, NucCountsByCodonPos) {
  double table[3][4] = {{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}};
  CodSeqUtil::AddNucCountsByCodonPos(AsBytes("ACGU"), table, 0);
  EXPECT_EQ(table[0][0], 1);
  EXPECT_EQ(table[1][1], 1);
  EXPECT_EQ(table[2][2], 1);
  EXPECT_EQ(table[0][3], 0); // the final U is not in a complete codon
}

TEST(CodSeqCounts, CountsOfSitesOutsideCompleteCodons) {
  // GAUGCCU in frame 2: G at position 3, then AUG and CCU.
  auto c = CodSeqUtil::CountNucByCodonPos(AsBytes("GAUGCCU"), 7, 2);
  const std::array<std::int32_t, 13> want{1, 1, 0, 0, /*pos2*/ 0, 1, 0, 1, /*pos3*/ 0, 0, 2, 1, 0};
  EXPECT_EQ(c, want);
  // Frame 3 with two trailing sites: N at position 2 goes to "other".
  c = CodSeqUtil::CountNucByCodonPos(AsBytes("ANAAAGU"), 7, 3);
  //       site:      0   1   2 3 4   5   6
  //       position:  2   3   1 2 3   1   2
  EXPECT_EQ(c[12], 1);
  EXPECT_EQ(c[0], 1);     // A at position 1 (site 2)
  EXPECT_EQ(c[2], 1);     // G at position 1 (site 5)
  EXPECT_EQ(c[4], 2);     // A at position 2 (sites 0, 3)
  EXPECT_EQ(c[7], 1);     // U at position 2 (site 6)
  EXPECT_EQ(c[8], 1);     // A at position 3 (site 4)
}

class CodSeqCountsTabulate : public ::testing::Test {
protected:
  void SetUp() override {
    std::string s;
    mAACod::SetGeneticCode(1, tGenCode, s); // standard code: UAA UAG UGA stop
  }
};

TEST_F(CodSeqCountsTabulate, ReportOfOneSequenceInItsOwnFrame) {
  // Frame 1 starts with the stop UAA; frames 2 and 3 are free, and the tie
  // goes to frame 3: U at position 2, A at 3, codons AGC CAU, G at 1.
  std::string out;
  CodSeqUtil::TabulateNucByCodonPos({"UAAGCCAUG"}, {"s1"}, 1, false, out);
  const std::string pad(3, ' ');
  auto num = [](int v, int w) { return StrUtil::FormatNumWidth(v, w, 0); };
  const std::string want = pad + "           CodPos1                  CodPos2                  CodPos3\r\n" + pad +
                           " ------------------------ ------------------------ ------------------------\r\n" + pad +
                           "      A     C     G     U      A     C     G     U      A     C     G     U\r\n" +
                           "s1 " + num(1, 7) + num(1, 6) + num(1, 6) + num(0, 6) + num(1, 7) + num(0, 6) + num(1, 6) +
                           num(1, 6) + num(1, 7) + num(1, 6) + num(0, 6) + num(1, 6) + "\r\n";
  EXPECT_EQ(out, want);
}

TEST_F(CodSeqCountsTabulate, OneFrameListsSequencesWithStopsInEveryFrame) {
  // Sequence 1 has a stop in every frame: UAA at sites 0 (frame 1), 7
  // (frame 2) and 14 (frame 3).
  const std::vector<std::string> seqs{"GCUGCUGCUGCUGCUGCU", "UAACCCCUAACCCCUAAC"};
  std::string out;
  CodSeqUtil::TabulateNucByCodonPos(seqs, {"ok", "stops"}, 2, true, out);
  EXPECT_EQ(out.rfind("Warning!!! Sequences with embedded stop codons:\r\n1 stops\r\n\r\n      ", 0), 0u) << out;
  // Frame 1 for both: "ok" has G C U at positions 1 2 3 six times.
  const std::string row = StrUtil::PadStr("ok", 6, true) + StrUtil::FormatNumWidth(0, 7, 0) +
                          StrUtil::FormatNumWidth(0, 6, 0) + StrUtil::FormatNumWidth(6, 6, 0) +
                          StrUtil::FormatNumWidth(0, 6, 0);
  EXPECT_NE(out.find("\r\n" + row), std::string::npos) << out;
}

} // namespace
