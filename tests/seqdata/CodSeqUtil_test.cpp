#include "seqdata/CodSeqUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Progress.h"
#include "util/ErrHandler.h"

namespace {

using Seqs = std::vector<std::string>;

// tGenCode is global: each test starts from the start-up tables and leaves
// the record as it found it.
class CodSeqUtil : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = tGenCode;
    tGenCode = GenCodeData{};
    ::CodSeqUtil::InitCodonTables();
  }
  void TearDown() override { tGenCode = saved_; }
  static void UseStandardCode() {
    std::string s;
    mAACod::SetGeneticCode(1, tGenCode, s);
  }
  static void UseVertebrateMitochondrialCode() {
    std::string s;
    mAACod::SetGeneticCode(2, tGenCode, s);
  }
  static std::string Rows(const ::CodSeqUtil::StopMatrix &m) {
    std::string s;
    for (const auto &r : m)
      s += std::string(r.data(), 3) + " ";
    return s;
  }
  GenCodeData saved_;
};

namespace C = ::CodSeqUtil;

// The start-up code is the one the sequence-type dialog shows first, the
// standard code, complete with its number, name and start codons, so that
// a command run before any data set was typed as coding reads that code.
TEST_F(CodSeqUtil, StartupTablesAreTheStandardCode) {
  EXPECT_EQ(tGenCode.AA, "KNKNTTTTRSRSIIMIQHQHPPPPRRRRLLLLEDEDAAAAGGGGVVVV*Y*YSSSS*CWCLFLF");
  EXPECT_EQ(tGenCode.sCodon[0], "AAA");
  EXPECT_EQ(tGenCode.sCodon[7], "ACU");
  EXPECT_EQ(tGenCode.sCodon[63], "UUU");
  for (int k = 1; k < 64; ++k)
    EXPECT_LT(tGenCode.sCodon[k - 1], tGenCode.sCodon[k]);
  EXPECT_EQ(tGenCode.sAA3[48], "end");
  EXPECT_EQ(tGenCode.sAA3[8], "Arg"); // AGA
  EXPECT_EQ(tGenCode.sAA3[12], "Ile"); // AUA
  EXPECT_EQ(tGenCode.sAA3[56], "end"); // UGA
  EXPECT_EQ(tGenCode.sAA3[63], "Phe");
  // Arg 6, Ile 3, Met 1, Trp 1 and three stops, as the standard code has.
  EXPECT_EQ(tGenCode.NumCodPerAA[1], 6);
  EXPECT_EQ(tGenCode.NumCodPerAA[9], 3);
  EXPECT_EQ(tGenCode.NumCodPerAA[12], 1);
  EXPECT_EQ(tGenCode.NumCodPerAA[17], 1);
  EXPECT_EQ(tGenCode.NumCodPerAA[20], 3);
  EXPECT_EQ(tGenCode.lNumStart, 3);
  EXPECT_EQ(tGenCode.lNCBITable, 1);
  EXPECT_EQ(tGenCode.sLongName, "Standard");
  // Exactly what setting code 1 writes.
  GenCodeData standard = tGenCode;
  UseStandardCode();
  EXPECT_EQ(standard.AA, tGenCode.AA);
  EXPECT_EQ(standard.sAA3, tGenCode.sAA3);
  EXPECT_EQ(standard.NumCodPerAA, tGenCode.NumCodPerAA);
  EXPECT_EQ(standard.StartCodon, tGenCode.StartCodon);
  // The record holds the same tables before anyone has called the fill.
  const GenCodeData fresh = C::StartupCodonTables();
  EXPECT_EQ(fresh.AA, tGenCode.AA);
  EXPECT_EQ(fresh.NumCodPerAA, tGenCode.NumCodPerAA);
  EXPECT_EQ(fresh.lNCBITable, 1);
  EXPECT_EQ(fresh.sCodon, tGenCode.sCodon);
}

TEST_F(CodSeqUtil, CodonToAAFollowsTheCurrentCode) {
  EXPECT_EQ(C::CodonToAA("UGA"), '*');
  EXPECT_EQ(C::CodonToAA("AGA"), 'R');
  EXPECT_EQ(C::CodonToAA("AUG"), 'M');
  EXPECT_EQ(C::CodonToAA("AUA"), 'I');
  UseVertebrateMitochondrialCode();
  EXPECT_EQ(C::CodonToAA("UGA"), 'W');
  EXPECT_EQ(C::CodonToAA("AUA"), 'M');
  EXPECT_EQ(C::CodonToAA("AGA"), '*');
  EXPECT_EQ(C::CodonToAA("AGG"), '*');
  EXPECT_EQ(C::CodonToAA("---"), '-');
  for (const char *bad : {"--A", "ATG", "aug", "", "AU", "NNN", "A-G", "AUGA"})
    EXPECT_EQ(C::CodonToAA(bad), '?') << bad;
}

TEST_F(CodSeqUtil, CodonComparisons) {
  struct Diff {
    const char *a, *b, *pattern;
  };
  for (const Diff &d : {Diff{"AAA", "AAA", "000"}, Diff{"AAA", "GAC", "101"}, Diff{"ACG", "UGA", "111"},
                        Diff{"AAA", "AAC", "001"}, Diff{"AAA", "ACA", "010"}, Diff{"AAA", "ACC", "011"},
                        Diff{"AAA", "CAA", "100"}, Diff{"AAA", "CCA", "110"}})
    EXPECT_EQ(C::GetCodonDiffPattern(d.a, d.b), d.pattern) << d.a << " " << d.b;

  EXPECT_TRUE(C::IsTransitionCode(1, 3));
  EXPECT_TRUE(C::IsTransitionCode(3, 1));
  EXPECT_TRUE(C::IsTransitionCode(0, 2));
  EXPECT_FALSE(C::IsTransitionCode(0, 3));
  EXPECT_FALSE(C::IsTransitionCode(2, 2));
  EXPECT_FALSE(C::IsTransitionCode(1, 2));

  struct Single {
    std::uint8_t a[3], b[3];
    bool ok;
    std::int16_t pos, kind;
  };
  const Single cases[] = {{{0, 0, 0}, {0, 2, 0}, true, 1, 0},  {{0, 0, 0}, {0, 1, 0}, true, 1, 1},
                          {{0, 0, 0}, {0, 0, 0}, false, 7, 7}, {{0, 0, 0}, {1, 1, 0}, false, 7, 7},
                          {{1, 0, 0}, {3, 0, 0}, true, 0, 0},  {{0, 0, 3}, {0, 0, 0}, true, 2, 1},
                          {{0, 1, 0}, {0, 1, 2}, true, 2, 0},  {{0, 0, 0}, {0, 1, 1}, false, 7, 7}};
  for (const auto &c : cases) {
    std::int16_t pos = 7, kind = 7;
    EXPECT_EQ(C::GetSingleDiffPos(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2], pos, kind), c.ok);
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ(kind, c.kind);
  }
}

TEST_F(CodSeqUtil, StopCodonsOfTheCurrentCode) {
  std::int32_t n = -1;
  C::StopMatrix m;
  std::vector<std::uint8_t> idx;
  C::GetStopCodons(n, m);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Rows(m), "UAA UAG UGA ");

  UseVertebrateMitochondrialCode();
  C::GetStopCodonIndices(n, m, idx);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Rows(m), "AGA AGG UAA UAG ");
  EXPECT_EQ(idx, (std::vector<std::uint8_t>{8, 10, 48, 50}));
  EXPECT_EQ(m[2][0], 85); // character codes: U A A
  EXPECT_EQ(m[2][1], 65);
}

// A sequence of 6-site blocks, one per digit: "1" UAACCC, "2" CUAACC and
// "3" CCUAAC put one standard-code stop into frame 1, 2 or 3; "0" CCCCCC
// has none. Blocks do not disturb each other's counts.
std::string Blocks(const std::string &digits) {
  std::string s;
  for (char d : digits)
    s += d == '1' ? "UAACCC" : d == '2' ? "CUAACC" : d == '3' ? "CCUAAC" : "CCCCCC";
  return s;
}

TEST_F(CodSeqUtil, FrameWithFewestStops) {
  UseStandardCode();
  std::int32_t n = 0;
  C::StopMatrix m;
  C::GetStopCodons(n, m);
  struct Case {
    std::string seq;
    std::int16_t frame;
  };
  const Case cases[] = {
      {"AAAAAAAAA", 1},   // no stops
      {"AUGUAAGCC", 3},   // c1 = 1, c2 = c3 = 0: the tie goes to the higher frame
      {"GUAAGUAAG", 1},   // frame 1 free of stops wins
      {"UAAA", 1},        // fewer than 5 sites
      {"UUAACCCCC", 1},   // the U of UUA hides the frame-2 UAA: nothing is counted
      {Blocks("13") + "UUAACC", 2}, // 1, 0, 1: the frame-2 UAA behind UUA is not counted
      {Blocks("0220"), 1},
      {Blocks("122"), 3},   // 1, 2, 0
      {Blocks("12233"), 1}, // 1, 2, 2
      {Blocks("13"), 2},    // 1, 0, 1
      {Blocks("123"), 3},   // 1, 1, 1
      {Blocks("1123"), 3},  // 2, 1, 1
      {Blocks("11233"), 2}, // 2, 1, 2
  };
  for (const auto &c : cases) {
    const std::string &s = c.seq;
    EXPECT_EQ(C::GetFrameFewestStops(s, static_cast<std::int32_t>(s.size()), false, n, m), c.frame) << c.seq;
    const C::ByteSeq b(s.begin(), s.end());
    EXPECT_EQ(C::GetFrameFewestStops(b, static_cast<std::int32_t>(b.size()), false, n, m), c.frame) << c.seq;
  }
  EXPECT_THROW(C::GetFrameFewestStops(std::string("AAAAAA"), 9, false, n, m), OrvakError);
}

// Sequences with one standard-code stop in the frame named, 12 sites.
const std::string kStop1 = "UAACCCCCCCCC";
const std::string kStop2 = "CCCCUAACCCCC";
const std::string kStop3 = "CCCCCUAACCCC";
// Stops in all three frames.
const std::string kStopAll = "UAACUAACCCCUAACCCC";

TEST_F(CodSeqUtil, InferReadingFrameFromStopTotals) {
  UseStandardCode();
  struct Case {
    Seqs seqs;
    std::int16_t frame;
  };
  const Case cases[] = {
      {{kStop1, kStop2, kStop3}, 1},                          // 1, 1, 1: tie to the lower frame
      {{kStop1, kStop1, kStop1, kStop2, kStop3}, 2},          // 3, 1, 1
      {{kStop2, kStop2, kStop3, kStop3, kStop3, kStop3, kStop3}, 1}, // 0, 2, 5
      {{kStop1, kStop3}, 2},                                  // 1, 0, 1
      {{kStop1, kStop2, kStop2}, 3},                          // 1, 2, 0
      {{kStop2, kStop1, kStop1, kStop3}, 2},                  // 2, 1, 1
      {{kStop1, kStop1, kStop2, kStop3, kStop3}, 2},          // 2, 1, 2
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const auto &c = cases[k];
    std::vector<std::int32_t> list{99};
    std::int32_t count = -1;
    const auto n = static_cast<std::int32_t>(c.seqs.size());
    EXPECT_EQ(C::InferReadingFrame(c.seqs, n, 12, list, count), c.frame) << k;
    EXPECT_EQ(count, 0);
  }
  std::vector<std::int32_t> list;
  std::int32_t count = 0;

  // Sequences with stops in every frame are listed by index from 0; the
  // byte-array form gives the same.
  const Seqs s = {kStop1 + "CCCCCC", kStopAll, kStop2 + "CCCCCC", kStopAll};
  EXPECT_EQ(C::InferReadingFrame(s, 4, 18, list, count), 3); // totals 3, 3, 2
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list, (std::vector<std::int32_t>{1, 3}));
  std::vector<C::ByteSeq> b;
  for (const auto &q : s)
    b.emplace_back(q.begin(), q.end());
  EXPECT_EQ(C::InferReadingFrame(b, 4, 18, list, count), 3);
  EXPECT_EQ(count, 2);

  // A sequence shorter than the sites to scan.
  EXPECT_THROW(C::InferReadingFrame(Seqs{kStop1, "AUG"}, 2, 12, list, count), OrvakError);
}

// Four sequences that all start with the standard stop UAA (stop totals 4,
// 0, 0) and vary at one codon position only, from site 4 on.
Seqs VaryingAt(int pos) {
  Seqs s(4, std::string(15, 'C'));
  for (int k = 0; k < 4; ++k) {
    s[k].replace(0, 3, "UAA");
    for (int j = 3; j < 15; ++j)
      if (j % 3 == pos)
        s[k][j] = "ACGU"[(k + j) % 4];
  }
  return s;
}

TEST_F(CodSeqUtil, EntropyFallbackWhenTwoFramesHaveNoStops) {
  UseStandardCode();
  std::vector<std::int32_t> list;
  std::int32_t count = 0;
  // Sites 1, 4, 7 ... most variable: they are third positions, frame 2.
  EXPECT_EQ(C::InferReadingFrame(VaryingAt(0), 4, 15, list, count), 2);
  EXPECT_EQ(C::InferReadingFrame(VaryingAt(1), 4, 15, list, count), 3);
  // Sites 3, 6, 9 ... most variable point at frame 1, which has stops.
  EXPECT_EQ(C::InferReadingFrame(VaryingAt(2), 4, 15, list, count), 0);
}

TEST_F(CodSeqUtil, EntropyTotalsAreRoundedAtEveryAddition) {
  // Frame-1 first positions: three columns split 3:1 (0.562 each), rounded
  // totals 1, 2, 3. Third positions: one column of four letters (1.386) and
  // one split 3:1, rounded totals 1, 2. Unrounded the third positions would
  // win (1.95 > 1.69). N and '-' count as A.
  const Seqs s = {"ACAACAACC", "NCCACAACC", "ACG-CAACC", "CCUGCGUCC"};
  EXPECT_EQ(C::InferFrameBySiteEntropy(s, 4, 9, 4, 0, 0), 2);
  EXPECT_EQ(C::InferFrameBySiteEntropy(s, 4, 9, 0, 4, 0), 0);

  struct Case {
    double S1, S2, S3;
    std::int16_t frame;
  };
  // E1 = E2 = E3 = 0 for identical sequences: the "E1 = E2" rule.
  const Seqs same(3, "AUGAUGAUG");
  for (const Case &c : {Case{1, 1, 0, 3}, Case{1, 0, 1, 2}, Case{1, 0, 0, 0}, Case{0, 0, 0, 0}})
    EXPECT_EQ(C::InferFrameBySiteEntropy(same, 3, 9, c.S1, c.S2, c.S3), c.frame);
}

TEST_F(CodSeqUtil, TrimToCompleteCodons) {
  struct Case {
    Seqs in;
    std::int16_t frame;
    std::int32_t L;
    Seqs out;
  };
  const Case cases[] = {
      // Frame 2, L = 10: sites 2..10 are three codons; unresolved columns go.
      {{"CAUGAAAGGG", "CAUGA-AGGG"}, 2, 10, {"AUGGGG", "AUGGGG"}},
      {{"CAUGAAAGGN", "CAUGAAAGGG"}, 2, 10, {"AUGAAA", "AUGAAA"}},
      {{"CAUGAAAGG?", "CNUGAAAGGG"}, 2, 10, {"AAA", "AAA"}},
      {{"GCAUGCCCA", "GCAUGCCCA"}, 3, 9, {"AUGCCC", "AUGCCC"}},     // frame 3 keeps 6 of 9
      {{"AUGCCCAU", "AUGCCCAU"}, 1, 8, {"AUGCCC", "AUGCCC"}},       // frame 1 drops the tail
      {{"AUGCCCAUGXX", "AUGCCCAUG"}, 1, 9, {"AUGCCCAUG", "AUGCCCAUG"}}, // only L sites are read
      {{"NNN", "AAA"}, 1, 3, {"", ""}},                                  // nothing survives
      {{"A", "A"}, 3, 1, {"", ""}},
  };
  for (const auto &c : cases) {
    Seqs s = c.in;
    std::int16_t f = c.frame;
    std::int32_t L = c.L;
    C::TrimToCompleteCodons(s, f, 2, L);
    EXPECT_EQ(s, c.out) << c.in[0];
    EXPECT_EQ(f, 1);
    EXPECT_EQ(L, static_cast<std::int32_t>(c.out[0].size()));
  }
  Seqs s = {"AUGAUG"};
  std::int16_t f = 0;
  std::int32_t L = 6;
  EXPECT_THROW(C::TrimToCompleteCodons(s, f, 1, L), OrvakError);
  f = 1;
  L = 9;
  EXPECT_THROW(C::TrimToCompleteCodons(s, f, 1, L), OrvakError);
  EXPECT_EQ(s[0], "AUGAUG");
  EXPECT_EQ(L, 9);
}

TEST_F(CodSeqUtil, TrimEachToCodonsInItsOwnFrame) {
  UseStandardCode();
  Seqs s = {"AUGUAAGCC", "AAANAAAAA", "AU", "CAUGGCCA"};
  NullProgress pb;
  pb.lValue = 7;
  std::string report;
  C::TrimEachToCodons(s, 4, pb, report);
  // Frame 3 for the first (codons from site 3); frame 1 for the others.
  EXPECT_EQ(s, (Seqs{"GUAAGC", "AAAAAA", "", "CAUGGC"}));
  EXPECT_EQ(pb.lMin, 0);
  EXPECT_EQ(pb.lMax, 4);
  EXPECT_EQ(pb.lValue, 0);
  EXPECT_EQ(report, "");
  report = "x";
  C::TrimEachToCodons(s, 0, pb, report);
  EXPECT_EQ(report, "Sequences with embedded stop codons: x");
}

SeqData Buffer(Seqs s, bool bAligned, std::int16_t frame) {
  SeqData d;
  d.lNumSeq = static_cast<std::int32_t>(s.size());
  d.sSeq = std::move(s);
  d.sSeqName.assign(d.sSeq.size(), "n");
  d.lSeqLen = 0;
  for (const auto &q : d.sSeq)
    d.lSeqLen = std::max(d.lSeqLen, static_cast<std::int32_t>(q.size()));
  d.bAligned = bAligned;
  d.iReadingFrame = frame;
  d.sSeqType = "Standard";
  d.bIsDNA = true;
  return d;
}

TEST_F(CodSeqUtil, ExtractCodonPosition) {
  UseStandardCode();
  struct Case {
    std::int16_t p;
    SeqData buf;
    bool bComplete;
    Seqs out;
    std::int32_t L;
  };
  const Case cases[] = {
      {3, Buffer({"123456789", "abcdefghi"}, true, 2), false, {"147", "adg"}, 3},
      {3, Buffer({"123456789", "abcdefghi"}, true, 1), false, {"369", "cfi"}, 3},
      {1, Buffer({"123456789", "abcdefghi"}, true, 3), false, {"369", "cfi"}, 3},
      {2, Buffer({"AUGCC", "AUGCCAUG"}, false, 0), true, {"UC", "UCG"}, 3},
      {1, Buffer({"AUGUAAGCC", "AAAAAAAA"}, false, 0), false, {"GAC", "AAA"}, 3},
  };
  for (const auto &c : cases) {
    SeqData d = c.buf;
    std::string msg = "old";
    C::ExtractCodonPos(c.p, d, msg, c.bComplete);
    EXPECT_EQ(d.sSeq, c.out);
    EXPECT_EQ(d.lSeqLen, c.L);
    EXPECT_EQ(d.sSeqType, "");
    EXPECT_EQ(msg, "");
    EXPECT_EQ(d.iReadingFrame, c.buf.iReadingFrame);
  }
  SeqData d = Buffer({"AUGAUG"}, true, 0);
  std::string msg;
  EXPECT_THROW(C::ExtractCodonPos(1, d, msg, false), OrvakError);
  EXPECT_THROW(C::ExtractCodonPos(4, d, msg, false), OrvakError);
}

TEST_F(CodSeqUtil, ExtractCodonPositionsOneAndTwo) {
  struct Case {
    std::int16_t frame;
    const char *in, *out;
  };
  // Sites counted from 1: frame 1 keeps 1 2 4 5 7 8; frame 2 drops site 1
  // (a third position); frame 3 keeps site 1 and drops site 2.
  for (const Case &c : {Case{1, "12345678", "124578"}, Case{2, "12345678", "23568"}, Case{3, "12345678", "13467"},
                        Case{1, "1234567", "12457"}, Case{3, "1", "1"}}) {
    SeqData d = Buffer({c.in, c.in}, true, c.frame);
    std::string msg;
    C::ExtractCodonPos12(d, msg);
    EXPECT_EQ(d.sSeq[0], c.out) << c.frame << " " << c.in;
    EXPECT_EQ(d.sSeq[1], c.out);
    EXPECT_EQ(d.lSeqLen, static_cast<std::int32_t>(std::string(c.out).size()));
    EXPECT_EQ(d.sSeqType, "");
  }
}

} // namespace
