// The structure commands' reports and edge cases.
#include "seqdata/CodSeqUtil.h"
#include "seqdata/mAACod.h"
#include "structure/RnaTreeDist.h"
#include "structure/SecondaryStruct.h"
#include "structure/rnafold.h"
#include "util/StrUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace {

using namespace SecondaryStruct;

std::string Data(const std::string &name) {
  std::ifstream f(std::string(ORVAK_TEST_DATA) + "/structure/" + name);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TEST(FoldRNAWindows, ColumnsFollowWindowAndStep) {
  std::string out;
  const std::string s40(40, 'A'), s100 = std::string(50, 'G') + std::string(50, 'C');
  FoldRNAWindows(0, 0, 1, {s40}, {"a"}, 1, 37.0, 40, 1, out, nullptr);
  EXPECT_EQ(out, "Minimum folding energy based on window size of 40, and step size of 1\r\n"
                 "Seq     Win1\r\na       0.00\r\n");
  FoldRNAWindows(0, 0, 1, {s100}, {"seq"}, 1, 37.0, 40, 30, out, nullptr);
  EXPECT_NE(out.find("Seq     Win1    Win2    Win3\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Win4"), std::string::npos);
  // Sequences shorter than the window, first or later: the whole sequence's
  // energy (GGGGAAAACCCC, -5.40 below, in both places).
  FoldRNAWindows(0, 0, 1, {"GGGGAAAACCCC", s100, "GGGGAAAACCCC", "GGG"}, {"s1", "s2", "s3", "s4"}, 4, 37.0, 40, 30,
                 out, nullptr);
  EXPECT_NE(out.find("\r\ns1     -5.40\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\r\ns3     -5.40\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\r\ns4      0.00\r\n"), std::string::npos) << out;
  // Energies: GGGGAAAACCCC folds to three GG/CC stacks (-3.3 each), the
  // mismatch A...A on G-C (-1.1) and a hairpin of 4 (5.6): -5.40; the next
  // window, AAAACCCCAAAA, cannot pair.
  FoldRNAWindows(0, 0, 1, {"GGGGAAAACCCCAAAA"}, {"w"}, 1, 37.0, 12, 4, out, nullptr);
  EXPECT_EQ(out, "Minimum folding energy based on window size of 12, and step size of 4\r\n"
                 "Seq     Win1    Win2\r\nw      -5.40    0.00\r\n");
  FoldRNAWindows(0, 0, 1, {s100}, {"seq"}, 1, 37.0, 40, 0, out, nullptr);
  EXPECT_EQ(out, "The step size must be at least 1.\r\n");
}

TEST(FoldRNAWholeSequences, FailedFoldsSayWhy) {
  std::vector<std::string> st, why;
  std::vector<double> e;
  std::vector<bool> ok;
  const std::vector<std::string> seqs{"GGGGAAAACCCC", std::string(5001, 'A')};
  FoldRNAMult(0, 0, 1, seqs, 2, 37.0, st, e, ok, nullptr, &why);
  const std::string rep = MFEReport({"one", "longname"}, st, e, ok, why, 2);
  EXPECT_EQ(rep, "one        -5.40 ((((....))))\r\nlongname Failed (longer than 5000 bases)\r\n");
}

// Records of a sequence/structure file split at their middle; a record
// that is no sequence followed by its structure is refused with the file
// and the record named and what is wrong, then the layout of such a file.
TEST(StructEnergies, FileRecordsAndReport) {
  std::vector<std::string> name, seq, st;
  int32_t bad = 0;
  std::string msg;
  ASSERT_TRUE(SplitSeqStructRecords("f.fstr", {"GGGAAACCC(((...)))", "GGGAAAUCC(((...)))"}, {"r1", "r2"}, 2, name,
                                    seq, st, bad, msg));
  ASSERT_EQ(seq.size(), 2u);
  EXPECT_EQ(name[1], "r2");
  EXPECT_EQ(seq[0], "GGGAAACCC");
  EXPECT_EQ(st[0], "(((...)))");
  EXPECT_EQ(seq[1], "GGGAAAUCC");
  const struct {
    std::vector<std::string> rec;
    int32_t bad;
    const char *said;
  } cases[] = {
      {{"GGGAAACC(((...)))"}, 1,
       "The first record of the file f.fstr (\">x1\") holds a sequence of 8 letters and a structure of 9 characters; "
       "the two should be of the same length."},
      {{"", "ACDEFGHIK"}, 1, "The first record of the file f.fstr (\">x1\") holds no sequence."},
      {{"GGGAAACCC"}, 1,
       "The first record of the file f.fstr (\">x1\") holds a sequence of 9 letters but no structure (brackets and "
       "dots)."},
      {{"NNNNNNNN"}, 1,
       "The first record of the file f.fstr (\">x1\") holds a sequence of 8 letters but no structure (brackets and "
       "dots)."},
      {{"(((...)))(((...)))"}, 1,
       "The first record of the file f.fstr (\">x1\") holds a structure of 18 characters but no sequence."},
      {{"GGGAAACCC(((...)))", "GGGAAAUC(((...)))U"}, 2,
       "Record 2 of the file f.fstr (\">x2\") holds a sequence of 8 letters and a structure of 10 characters; the "
       "two should be of the same length."},
      {{"GGGAAACCC(((...)))", ""}, 2, "Record 2 of the file f.fstr (\">x2\") holds no sequence."},
  };
  for (const auto &c : cases) {
    const int32_t n = static_cast<int32_t>(c.rec.size());
    EXPECT_FALSE(SplitSeqStructRecords("f.fstr", c.rec, {"x1", "x2"}, n, name, seq, st, bad, msg)) << c.said;
    EXPECT_EQ(bad, c.bad) << c.said;
    EXPECT_EQ(msg, c.said + std::string(kSeqStructLayout));
  }
  std::string rep;
  StructEnergies({"r1", "bad"}, {"GGGAAACCC", "GAGAAACCC"}, {"(((...)))", "(((...)))"}, 2, 37.0, rep, nullptr);
  EXPECT_NE(rep.find("\r\nr1                                 -1.2000\r\n"), std::string::npos) << rep;
  EXPECT_NE(rep.find("bad                             bases A and C"), std::string::npos) << rep;
}

TEST(StructDis, LengthCorrectionRescalingAndLayout) {
  std::vector<std::vector<double>> d;
  const std::vector<std::string> same{"GGGGAAAACCCCAAAA", "GGGGAAAACCCCAAAA", "AAAAAAAAAAAAAAAA"};
  ASSERT_TRUE(StructDis(0, 0, 1, 37.0, same, 3, d, true));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1][0], 0.0); // identical structures
  EXPECT_EQ(std::max(d[2][0], d[2][1]), 1.0);
  EXPECT_EQ(d[0][1] + d[0][2] + d[1][2] + d[0][0], 0.0);
  ASSERT_TRUE(StructDis(0, 0, 1, 37.0, same, 3, d, false));
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].size(), 3u);
  // Different lengths: residuals of the line over the length products are
  // rescaled to 0..1, so both ends are reached.
  const std::vector<std::string> diff{"GGGGAAAACC", "GGGAAAACCC", "GGGGGAAAACCCCCAAAAAA", "AAAAAAAAAAAAAAA"};
  ASSERT_TRUE(StructDis(0, 0, 1, 37.0, diff, 4, d, false));
  EXPECT_EQ(*std::min_element(d[0].begin(), d[0].end()), 0.0);
  EXPECT_EQ(*std::max_element(d[0].begin(), d[0].end()), 1.0);
  // Lengths 10, 10 and 20: the length products are 100, 200 and 200 in pair
  // order (0,1), (0,2), (1,2). The least-squares line passes through the
  // one point at 100 and halfway between the two at 200, so the residuals
  // are 0, +r and -r whatever the distances are (r > 0 when the two
  // distances to the long sequence differ), rescaled to 0.5 and 1 and 0.
  const std::vector<std::string> three{"GGGGAAAACC", "GGAAAAUCCA", "GGGGGAAAACCCCCAAAAAA"};
  std::vector<double> raw;
  std::string joined;
  for (const auto &s : three)
    joined += s;
  ASSERT_EQ(rnafold::getDistMatCol(0, 0, 1, joined, 3, {10, 10, 20}, 37.0, raw), 1);
  ASSERT_EQ(raw.size(), 3u);
  ASSERT_NE(raw[1], raw[2]);
  ASSERT_TRUE(StructDis(0, 0, 1, 37.0, three, 3, d, false));
  ASSERT_EQ(d.size(), 1u);
  const double far = raw[1] > raw[2] ? 1.0 : 0.0;
  EXPECT_NEAR(d[0][0], 0.5, 1e-12);
  EXPECT_NEAR(d[0][1], far, 1e-12);
  EXPECT_NEAR(d[0][2], 1.0 - far, 1e-12);
}

TEST(StructDist2Seq, ReportNamesOptionsAndAlignsStructures) {
  std::string out, err;
  ASSERT_TRUE(StructDist2Seq(0, 0, 1, 37.0, "GGGGAAAACCCC", "GGGAAACCCAAA", "s1", "second", out, err));
  EXPECT_NE(out.find("GU Pair allowed: Yes\r\nClosing GU Pair allowed: Yes\r\nLonely pair allowed: No\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("Folding temperature: 37\r\n"), std::string::npos);
  EXPECT_NE(out.find("s1     GGGGAAAACCCC\r\n       ((((....))))\r\ne1 = -5.4\r\n"), std::string::npos) << out;
  // GGGAAACCCAAA: two GG/CC stacks (-3.3 each), a hairpin of 3 (5.4) and
  // the 3' A on C-G (-1.7).
  EXPECT_NE(out.find("second GGGAAACCCAAA\r\n       (((...)))...\r\ne2 = -2.9\r\n"), std::string::npos) << out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("Aligned structure:\r\ns1     (\\S+)\r\nsecond (\\S+)\r\n")));
  EXPECT_EQ(m[1].length(), m[2].length());
  // Equal structures align column by column, without gaps.
  ASSERT_TRUE(StructDist2Seq(0, 0, 1, 37.0, "GGGGAAAACCCC", "GGGGAAAACCCC", "a", "b", out, err));
  EXPECT_NE(out.find("Aligned structure:\r\na ((((....))))\r\nb ((((....))))\r\n"), std::string::npos) << out;
}

// A sequence too long to fold is named, whichever of the two it is.
TEST(StructDist2Seq, ASequenceTooLongToFoldIsNamed) {
  const std::string sLong(5001, 'A');
  const struct {
    std::string a, b, why;
  } cases[] = {
      {sLong, "GGGGAAAACCCC", "The structures of s1 and s2 could not be compared: s1 is longer than 5000 bases."},
      {"GGGGAAAACCCC", sLong, "The structures of s1 and s2 could not be compared: s2 is longer than 5000 bases."},
  };
  for (const auto &c : cases) {
    std::string out, err;
    EXPECT_FALSE(StructDist2Seq(0, 0, 1, 37.0, c.a, c.b, "s1", "s2", out, err));
    EXPECT_EQ(err, c.why);
  }
}

TEST(AnticodonScan, YeastPheAgreesWithAragorn) {
  // ARAGORN names tRNA-Phe(gaa) for this sequence.
  ASSERT_NE(Data("trna_phe_yeast.aragorn.txt").find("tRNA-Phe(gaa)"), std::string::npos);
  CodSeqUtil::InitCodonTables();
  std::string shortName;
  mAACod::SetGeneticCode(1, tGenCode, shortName);
  const std::string seq = "GCGGAUUUAGCUCAGUUGGGAGAGCGCCAGACUGAAGAUCUGGAGGUCCUGUGUUCGAUCCACAGAAUUCGCACCA";
  std::string out;
  ASSERT_TRUE(FindAnticodon(0, 0, 1, {"tRNA-Phe"}, {seq}, 1, out, nullptr, 37.0));
  std::istringstream in(out);
  std::string line;
  for (int k = 0; k < 5; ++k)
    std::getline(in, line);
  std::getline(in, line);
  EXPECT_EQ(line.substr(0, 36), "tRNA-Phe             GAA      UUC  F") << out;
  // ARAGORN draws the anticodon arm as five pairs, C-G C-G A-U G-C A-U,
  // around the loop CUGAAGA: the stem-loop CCAGACUGAAGAUCUGG, bases 27 to 43.
  EXPECT_EQ(line.substr(36, 6), "     5") << out;
  EXPECT_EQ(line.substr(42, 25), StrUtil::PadStr("27CCAGACUGAAGAUCUGG43", 25, false)) << out;
  // The structure column: the minimum-free-energy structure is not the
  // cloverleaf here, so the sequence scan's stem-loop stands there, the
  // anticodon arm ARAGORN draws (pairs 27-43, 28-42, ..., 31-39) in blanks.
  EXPECT_EQ(line.substr(67), " " + std::string(26, ' ') + "(((((.......)))))" + std::string(33, ' ') + "\r") << out;
  EXPECT_NE(out.find("translation table 1: Standard"), std::string::npos);
}

TEST(AnticodonScan, SuboptimalStageListsTheFoldWithoutFlags) {
  // tRNA-Phe with 50 random bases after base 37: neither the fold with
  // lonely pairs forbidden, the scans nor the refolds find the arm, and the
  // first suboptimal structure of the fold without flags (rnafold's list)
  // that passes the stem-loop test gives the line.
  CodSeqUtil::InitCodonTables();
  std::string shortName;
  mAACod::SetGeneticCode(1, tGenCode, shortName);
  const std::string trna = "GCGGAUUUAGCUCAGUUGGGAGAGCGCCAGACUGAAGAUCUGGAGGUCCUGUGUUCGAUCCACAGAAUUCGCACCA";
  std::mt19937 rng(315);
  std::string intron;
  for (int k = 0; k < 50; ++k)
    intron += "ACGU"[rng() % 4];
  const std::string gene = trna.substr(0, 37) + intron + trna.substr(37);
  const int32_t len = static_cast<int32_t>(gene.size());
  int32_t count = 0;
  std::vector<double> energies;
  std::string buf, ac, wc, aa, sl;
  rnafold::getSubOpt(gene, std::string(gene.size(), '.'), 50, len, 37.0, 128, count, energies, buf);
  std::string first;
  int32_t stemLen = 0, score = 0;
  for (int32_t k = 0; k < count && first.empty(); ++k) {
    const std::string st = buf.substr(static_cast<size_t>(k * len), static_cast<size_t>(len));
    if (GetAnticodonStemLoop(st, gene, len, ac, wc, aa, sl, stemLen, score, false))
      first = st;
  }
  ASSERT_FALSE(first.empty());
  ASSERT_NE(first.find('('), std::string::npos);
  std::string out;
  ASSERT_TRUE(FindAnticodon(0, 0, 1, {"intron"}, {gene}, 1, out, nullptr, 37.0));
  const std::string want = StrUtil::PadStr("intron", 15, true) + StrUtil::PadStr(ac, 9, false) +
                           StrUtil::PadStr(wc, 9, false) + StrUtil::PadStr(aa, 3, false) +
                           StrUtil::FormatNumWidth(stemLen, 6, 0) + StrUtil::PadStr(sl, 25, false) + " " + first +
                           "\r\n";
  EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  EXPECT_EQ(sl, "27CCAGACUGAAGCUCG41");
}

TEST(AnticodonScan, StemLoopTestRules) {
  CodSeqUtil::InitCodonTables();
  std::string shortName;
  mAACod::SetGeneticCode(1, tGenCode, shortName);
  // Five-pair stem at 26..30, loop of 7, closing at 38..42 (0-based).
  std::string seq(76, 'A');
  const std::string arm = "GGGGGCUCAUAAGCCCCC"; // 26..42 holds 5 + 7 + 5 bases
  seq.replace(26, 17, arm.substr(0, 17));
  std::string st(76, '.');
  st.replace(26, 17, "(((((.......)))))");
  std::string ac, wc, aa, sl;
  int32_t len = 0, score = 0;
  ASSERT_TRUE(GetAnticodonStemLoop(st, seq, 76, ac, wc, aa, sl, len, score, false));
  EXPECT_EQ(ac, "CAU");
  EXPECT_EQ(wc, "AUG");
  EXPECT_EQ(aa, "M");
  EXPECT_EQ(len, 5);
  EXPECT_EQ(sl, "27" + seq.substr(26, 17) + "43");
  // Three pairs with a loop of 5 are refused; with a loop of 7 accepted.
  std::string st5(76, '.');
  st5.replace(28, 11, "(((.....)))");
  std::string seq5 = seq;
  seq5.replace(31, 5, "ACAUA"); // C before, A after the anticodon AUA... keep the flanking rule
  EXPECT_FALSE(GetAnticodonStemLoop(st5, seq5, 76, ac, wc, aa, sl, len, score, false));
  EXPECT_EQ(len, 0);
}

TEST(RNAPlotRecord, LayoutInvariantsAndFileSizes) {
  RNAPlotData p;
  ASSERT_TRUE(GetRNAPlotLayout(0, 0, 1, 37.0, "GGGGAAAACCCCAUAUGGGAAACCC", 25, p));
  EXPECT_EQ(p.lNumBase, 25);
  EXPECT_GT(p.sngWidth, 0.0f);
  EXPECT_GT(p.sngHeight, 0.0f);
  float minX = 1e9f, minY = 1e9f;
  for (int k = 0; k < 25; ++k) {
    minX = std::min(minX, p.sngX[k]);
    minY = std::min(minY, p.sngY[k]);
    if (k > 0) { // neighbours one unit (10) apart
      EXPECT_NEAR(std::hypot(p.sngX[k] - p.sngX[k - 1], p.sngY[k] - p.sngY[k - 1]), 10.0, 1e-3) << k;
    }
  }
  EXPECT_EQ(minX, 0.0f);
  EXPECT_EQ(minY, 0.0f);
  for (int k = 0; k < p.lNumPair; ++k) // paired bases one unit apart
    EXPECT_NEAR(std::hypot(p.sngX[p.lPairI[k]] - p.sngX[p.lPairJ[k]], p.sngY[p.lPairI[k]] - p.sngY[p.lPairJ[k]]),
                10.0, 1e-3);
  // File sizes: 20 bases with 6 pairs, 21 bases without pairs.
  RNAPlotData q;
  q.lNumBase = 20;
  q.lNumPair = 6;
  q.sngX.assign(20, 0);
  q.sngY.assign(20, 0);
  q.lPairI = {0, 1, 2, 10, 11, 12};
  q.lPairJ = {9, 8, 7, 19, 18, 17};
  EXPECT_EQ(PlotDataBytes(q).size(), 272u);
  ASSERT_TRUE(GetRNAPlotLayout(0, 0, 1, 37.0, std::string(21, 'A'), 21, p));
  EXPECT_EQ(p.lNumPair, 0);
  EXPECT_EQ(PlotDataBytes(p).size(), 320u);
  RNAPlotData back;
  std::string err;
  ASSERT_TRUE(ReadPlotDataBytes(PlotDataBytes(q) + "trailing bytes of an older file", back, err)) << err;
  EXPECT_EQ(back.lPairJ, q.lPairJ);
}

TEST(RNAPlotRecord, DamagedFilesAreRefused) {
  RNAPlotData q;
  q.lNumBase = 4;
  q.lNumPair = 0;
  q.sngX.assign(4, 1);
  q.sngY.assign(4, 2);
  q.lPairI.assign(3, 0);
  q.lPairJ.assign(3, 0);
  const std::string good = PlotDataBytes(q);
  RNAPlotData out;
  out.lNumBase = 99;
  std::string err;
  for (size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(ReadPlotDataBytes(good.substr(0, cut), out, err)) << cut;
    EXPECT_EQ(out.lNumBase, 99);
  }
  q.lNumPair = 1;
  q.lPairI = {0};
  q.lPairJ = {7}; // outside the 4 bases
  EXPECT_FALSE(ReadPlotDataBytes(PlotDataBytes(q), out, err));
  EXPECT_NE(err.find("outside"), std::string::npos);
}

} // namespace

// Tree edit distances worked by hand: a base pair is deleted or inserted
// for 2, an unpaired base for 1, and a pair never becomes two unpaired
// bases. ((((....)))).... against sixteen dots loses its four pairs (8) and
// keeps eight of the sixteen unpaired bases, inserting the other eight (8):
// 16. (((...))).......: its three pairs (6) and six of sixteen bases (6): 12.
// ((((....)))).... against (((...))).......: one pair (2), one loop base
// (1) and three tail bases (3): 6. The aligned structures show every base
// of each side once, matched bases in one column.
TEST(StructureEditDistance, PairsAgainstUnpairedWorkedByHand) {
  const struct {
    const char *a, *b;
    std::int32_t d;
    std::size_t alignedLen; // matched columns + the bases of each side without a partner
  } cases[] = {
      {"((((....))))....", "................", 16, 24},
      {"(((...))).......", "................", 12, 22},
      {"((((....))))....", "(((...))).......", 6, 19},
      {"(....)", "......", 4, 8},
      {"................", "................", 0, 16},
      {"((((....))))....", "((((....))))....", 0, 16},
      {"", "....", 4, 4},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(RnaTreeDist::Distance(c.a, c.b), c.d) << c.a << " " << c.b;
    EXPECT_EQ(RnaTreeDist::Distance(c.b, c.a), c.d) << c.b << " " << c.a;
    std::string x, y;
    EXPECT_EQ(RnaTreeDist::Align(c.a, c.b, x, y), c.d) << c.a << " " << c.b;
    EXPECT_EQ(x.size(), c.alignedLen) << x;
    EXPECT_EQ(y.size(), c.alignedLen) << y;
    // Each side's bases in order once, '_' where the other side has a base
    // without a partner here.
    std::string xs = x, ys = y;
    xs.erase(std::remove(xs.begin(), xs.end(), '_'), xs.end());
    ys.erase(std::remove(ys.begin(), ys.end(), '_'), ys.end());
    EXPECT_EQ(xs, c.a);
    EXPECT_EQ(ys, c.b);
  }
}
