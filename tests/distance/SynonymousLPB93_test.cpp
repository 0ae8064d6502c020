// The improved LPB93 method (joint F84 correction) for chosen pairs, along
// sliding windows and for all pairs (Li93 distances), its reports, the
// cases that get the failure value 9, and the menu command's flow.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "distance/MatDisLi.h"
#include "distance/mGenDist.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "util/StrUtil.h"

namespace {

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  std::size_t p = 0;
  for (std::size_t q; (q = s.find("\r\n", p)) != std::string::npos; p = q + 2)
    out.push_back(s.substr(p, q - p));
  if (p < s.size())
    out.push_back(s.substr(p));
  return out;
}

std::vector<std::string> Lysozyme(std::vector<std::string> *names = nullptr) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/lysozyme_small.fas");
  std::vector<std::string> seqs;
  for (std::string line; std::getline(in, line);) {
    if (line.empty())
      continue;
    if (line[0] == '>') {
      seqs.emplace_back();
      if (names)
        names->push_back(line.substr(1));
    } else {
      for (char ch : line)
        seqs.back() += ch == 'T' ? 'U' : ch;
    }
  }
  return seqs;
}

class LPB93Test : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = tGenCode;
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
    seqs_ = Lysozyme(&names_);
    L_ = static_cast<int32_t>(seqs_[0].size());
  }
  void TearDown() override { tGenCode = saved_; }
  GenCodeData saved_;
  std::vector<std::string> seqs_, names_;
  int32_t L_ = 0;
};

// With one item the joint fit is exact, so each class reproduces the
// closed-form F84 distance of its own proportions and frequencies.
TEST_F(LPB93Test, SinglePairReproducesClosedFormF84PerClass) {
  MatDisLi::FoldClassT cls{};
  auto pair = std::make_unique<MatDisLi::PairTsTvT>();
  MatDisLi::CodonDegeneracyTable(tGenCode, cls, *pair);
  const auto code = MatDisLi::RecodeSeqNuc(seqs_, 7, L_);
  MatDisLi::Tally t;
  MatDisLi::TallyPairLi93(code[2].data(), code[0].data(), L_, cls, *pair, t);
  MatDisLi::JointFit fit;
  MatDisLi::FitJointF84({t}, fit);
  ASSERT_TRUE(fit.ok[0]);
  const auto &f = fit.f2;
  const double R = f[0] + f[1], Y = f[2] + f[3];
  const double P = t.S[1] / t.L[1], Q = t.V[1] / t.L[1];
  const double d = mGenDist::CalcF84DistFromProp(P, Q, R, Y, f[0] * f[1], f[2] * f[3], R * Y, R * R, Y * Y,
                                                 R * R * Y * Y);
  EXPECT_NEAR(fit.item[0].A[1] + fit.item[0].B[1], d, 1e-7);
  EXPECT_NEAR(fit.item[0].A[1] / fit.item[0].B[1], fit.R2, 1e-9);
}

TEST_F(LPB93Test, ChosenPairsReportAndSharedEstimates) {
  std::string sOut;
  std::vector<double> Ks, Ka;
  // The same pair twice: computed twice, with the same values.
  ASSERT_TRUE(MatDisLi::GetKsKaLPB93(seqs_, names_, 7, L_, 1, sOut, {1, 3, 1}, {2, 7, 2}, 3, Ks, Ka));
  ASSERT_EQ(Ks.size(), 3u);
  EXPECT_DOUBLE_EQ(Ks[0], Ks[2]);
  EXPECT_DOUBLE_EQ(Ka[0], Ka[2]);
  const auto ln = Lines(sOut);
  EXPECT_EQ(ln[0], "Synonymous and nonsynonymous substitutions (Ks and Ka, respectively) from the improved LPB93");
  EXPECT_EQ(ln[11], "Nucleotide frequencies by 2-fold and (0,4)-fold");
  EXPECT_EQ(ln[12], std::string(59, '-'));
  EXPECT_EQ(ln[13], "i-fold             A        G        C        T        F84R");
  EXPECT_EQ(ln[14].size(), 59u);
  EXPECT_EQ(ln[14].substr(0, 11), "2-fold     ");
  EXPECT_EQ(ln[15].substr(0, 11), "(0+4)-fold ");
  EXPECT_EQ(ln[18], "Hsa_Human - Hla_gibbon");
  EXPECT_EQ(ln[19], std::string(47, '-'));
  EXPECT_EQ(ln[20], "i-fold:                 0          2          4");
  EXPECT_EQ(ln[21], "Num.Sites           249.0       91.5       49.5");
  EXPECT_EQ(ln[22], "Ns(i)             2.00000    1.00000    3.00000");
  // The pair's sites and differences are PAML yn00's L(i), Ns(i) and Nv(i)
  // (yn00_lpb93.txt, pair 1 0).
  EXPECT_EQ(ln[23], "Nv(i)             2.00000    0.00000    0.00000");
  EXPECT_EQ(ln[27], "Ks = " + StrUtil::FormatNumWidth(Ks[0], 9, 5) + "  Ka = " + StrUtil::FormatNumWidth(Ka[0], 9, 5));
  EXPECT_EQ(ln[29], "Cgu/Can_colobus - Cja_marmoset");
  // Ks and Ka follow from the printed A and B by the method's formulas.
  std::istringstream a(ln[24].substr(14)), b(ln[25].substr(14));
  double A0, A2, A4, B0, B2, B4;
  a >> A0 >> A2 >> A4;
  b >> B0 >> B2 >> B4;
  EXPECT_NEAR(Ks[0], (91.5 * A2 + 49.5 * A4) / 141.0 + B4, 2e-5);
  EXPECT_NEAR(Ka[0], A0 + (249 * B0 + 91.5 * B2) / 340.5, 2e-5);
  // Adding pairs changes the shared estimates, so every pair's values.
  std::vector<double> Ks1, Ka1;
  MatDisLi::GetKsKaLPB93(seqs_, names_, 7, L_, 1, sOut, {1}, {2}, 1, Ks1, Ka1);
  EXPECT_NE(Ks1[0], Ks[0]);
}

// The oracle rows of lpb93_joint.txt (make_lpb93_joint.py: yn00's sites
// and differences, Biopython's site classes, SciPy's joint F84 fits).
struct JointRows {
  std::vector<double> freq;                    // f2 A G C T, R2, f04 A G C T, R04
  std::vector<std::vector<double>> item;       // A0 A2 A4 B0 B2 B4 Ks Ka
};
JointRows Joint(const std::string &set) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/lpb93_joint.txt");
  JointRows r;
  for (std::string line; std::getline(in, line);) {
    std::istringstream ls(line);
    std::string kind, name;
    ls >> kind >> name;
    if (name != set)
      continue;
    std::vector<double> v;
    if (kind == "item") {
      int i, j, w;
      ls >> i >> j >> w;
    }
    for (double x; ls >> x;)
      v.push_back(x);
    if (kind == "freq")
      r.freq = v;
    else
      r.item.push_back(v);
  }
  return r;
}

// The numbers of a report line after its label of width w.
std::vector<double> Numbers(const std::string &line, std::size_t w) {
  std::istringstream ls(line.substr(w));
  std::vector<double> v;
  for (double x; ls >> x;)
    v.push_back(x);
  return v;
}

// The two frequency rows (frequencies to the five printed decimals, F84R
// to four) against the oracle's freq line.
void ExpectFreqRows(const std::vector<std::string> &ln, std::size_t at, const std::vector<double> &want,
                    const std::string &what) {
  ASSERT_EQ(want.size(), 10u) << what;
  ASSERT_EQ(ln[at - 1], "i-fold             A        G        C        T        F84R") << what;
  for (int r = 0; r < 2; ++r) {
    const auto got = Numbers(ln[at + r], 11);
    ASSERT_EQ(got.size(), 5u) << what << " [" << ln[at + r] << "]";
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(got[c], want[5 * r + c], 0.5e-5 + 1e-9) << what << " row " << r << " column " << c;
    EXPECT_NEAR(got[4], want[5 * r + 4], 0.5e-4 + 1e-6) << what << " F84R of row " << r;
  }
}

// Chosen pairs: the frequency table with both F84 ratios, and each pair's
// A(i) and B(i) rows and its Ks and Ka, against the independent joint fit
// of lpb93_joint.txt, to the printed decimals.
TEST_F(LPB93Test, ChosenPairsReportReadsTheIndependentJointF84Fit) {
  const JointRows want = Joint("chosen");
  ASSERT_EQ(want.item.size(), 3u);
  std::string sOut;
  std::vector<double> Ks, Ka;
  ASSERT_TRUE(MatDisLi::GetKsKaLPB93(seqs_, names_, 7, L_, 1, sOut, {1, 3, 7}, {2, 4, 6}, 3, Ks, Ka));
  const auto ln = Lines(sOut);
  ExpectFreqRows(ln, 14, want.freq, "chosen pairs");
  for (std::size_t q = 0; q < 3; ++q) {
    const std::size_t b = 18 + 11 * q; // the pair's name line
    const std::string what = "pair " + std::to_string(q) + " " + ln[b];
    ASSERT_EQ(ln[b + 6].rfind("A(i)", 0), 0u) << what;
    const auto A = Numbers(ln[b + 6], 14), B = Numbers(ln[b + 7], 14);
    ASSERT_EQ(A.size(), 3u) << what;
    ASSERT_EQ(B.size(), 3u) << what;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(A[k], want.item[q][k], 0.5e-5 + 1e-6) << what << " A, class " << k;
      EXPECT_NEAR(B[k], want.item[q][3 + k], 0.5e-5 + 1e-6) << what << " B, class " << k;
    }
    ASSERT_EQ(ln[b + 9].rfind("Ks = ", 0), 0u) << what;
    EXPECT_NEAR(std::stod(ln[b + 9].substr(5, 9)), want.item[q][6], 0.5e-5 + 1e-6) << what;
    EXPECT_NEAR(std::stod(ln[b + 9].substr(21, 9)), want.item[q][7], 0.5e-5 + 1e-6) << what;
    EXPECT_NEAR(Ks[q], want.item[q][6], 1e-6) << what;
    EXPECT_NEAR(Ka[q], want.item[q][7], 1e-6) << what;
  }
}

// Sliding windows: each pair's own frequency table and F84 ratios, and
// its Ks and Ka rows of the window table, against the independent joint fit
// over the pair's windows (lpb93_joint.txt). The (0+4)-fold fit of pair
// 3..4 runs to the bound of K, so of that pair only the frequencies and
// the 2-fold ratio are read.
TEST_F(LPB93Test, WindowReportReadsTheIndependentJointF84FitOfEachPair) {
  std::string sOut;
  std::vector<double> Ks, Ka;
  ASSERT_TRUE(MatDisLi::KsKaSlidingWindow(seqs_, names_, 7, L_, 1, sOut, {3, 7}, {4, 6}, 2, Ks, Ka, 120, 60));
  const auto ln = Lines(sOut);
  auto find = [&](const std::string &start) {
    std::size_t at = 0;
    while (at < ln.size() && ln[at].rfind(start, 0) != 0)
      ++at;
    return at;
  };
  const JointRows w34 = Joint("win_3_4"), w76 = Joint("win_7_6");
  ASSERT_EQ(w76.item.size(), 6u);
  std::size_t at = find("Cgu/Can_colobus..Pne_langur");
  ASSERT_LT(at + 6, ln.size());
  std::vector<double> want = w34.freq;
  ASSERT_EQ(want.size(), 10u);
  const auto got = Numbers(ln[at + 5], 11);
  ASSERT_EQ(got.size(), 5u);
  want[9] = got[4]; // at the bound: not read
  ExpectFreqRows(ln, at + 4, want, "win_3_4");
  at = find("Cja_marmoset..Ssc_squirrelM");
  ASSERT_LT(at + 6, ln.size());
  ExpectFreqRows(ln, at + 4, w76.freq, "win_7_6");
  const std::size_t t = find("Sliding window size = 120");
  ASSERT_LT(t + 9, ln.size());
  ASSERT_EQ(ln[t + 8].substr(0, 17), "7..6       Ks    ");
  const auto ks = Numbers(ln[t + 8], 17), ka = Numbers(ln[t + 9], 17);
  ASSERT_EQ(ks.size(), 6u) << ln[t + 8];
  ASSERT_EQ(ka.size(), 6u) << ln[t + 9];
  for (int w = 0; w < 6; ++w) {
    EXPECT_NEAR(ks[w], w76.item[w][6], 0.5e-5 + 1e-6) << "Ks, window " << w;
    EXPECT_NEAR(ka[w], w76.item[w][7], 0.5e-5 + 1e-6) << "Ka, window " << w;
    EXPECT_NEAR(Ks[6 + w], w76.item[w][6], 1e-6) << "Ks, window " << w;
    EXPECT_NEAR(Ka[6 + w], w76.item[w][7], 1e-6) << "Ka, window " << w;
  }
}

TEST_F(LPB93Test, InputsAreLeftAsTheyWereAndASecondCallAgrees) {
  const auto before = seqs_;
  std::vector<double> d1, d2;
  MatDisLi::FoldClassT cls{};
  auto pair = std::make_unique<MatDisLi::PairTsTvT>();
  MatDisLi::CodonDegeneracyTable(tGenCode, cls, *pair);
  std::string sNote;
  MatDisLi::GetLi93Dist(seqs_, 7, L_, cls, *pair, d1, 0, true, &sNote, 0.5);
  MatDisLi::GetLi93Dist(seqs_, 7, L_, cls, *pair, d2, 0, true, &sNote, 0.5);
  EXPECT_EQ(seqs_, before);
  EXPECT_EQ(d1, d2);
  ASSERT_EQ(d1.size(), 21u);
  for (double d : d1)
    EXPECT_TRUE(d > 0 && d < 1) << d;
  EXPECT_TRUE(sNote.empty());
}

// Pairs and windows that the formulas cannot serve get 9 and are named;
// nothing stops the run.
TEST_F(LPB93Test, PairWithoutComparedCodonsGetsNineAndIsNamed) {
  std::vector<std::string> s = seqs_;
  s.push_back(std::string(static_cast<std::size_t>(L_), '-'));
  std::vector<std::string> names = names_;
  names.push_back("gaps");
  std::string sOut;
  std::vector<double> Ks, Ka;
  ASSERT_TRUE(MatDisLi::GetKsKaLPB93(s, names, 8, L_, 1, sOut, {1, 1}, {8, 2}, 2, Ks, Ka));
  EXPECT_EQ(Ks[0], 9.0);
  EXPECT_EQ(Ka[0], 9.0);
  EXPECT_LT(Ks[1], 1.0);
  EXPECT_NE(sOut.find("Ks and Ka cannot be computed"), std::string::npos);

  MatDisLi::FoldClassT cls{};
  auto pair = std::make_unique<MatDisLi::PairTsTvT>();
  MatDisLi::CodonDegeneracyTable(tGenCode, cls, *pair);
  std::vector<double> d;
  std::string sNote;
  MatDisLi::GetLi93Dist(s, 8, L_, cls, *pair, d, 1, true, &sNote, 0.5);
  EXPECT_EQ(d[21], 9.0); // pair (7, 0), the first with the gapped sequence
  EXPECT_NE(sNote.find("1..8"), std::string::npos);
  // A single pair has Ka of no spread: the weighted value uses the mean of Ks.
  MatDisLi::GetLi93Dist(seqs_, 2, L_, cls, *pair, d, 2, true, &sNote, 0.5);
  ASSERT_EQ(d.size(), 1u);
  std::vector<double> ks;
  MatDisLi::GetLi93Dist(seqs_, 2, L_, cls, *pair, ks, 0, true, nullptr, 0.5);
  EXPECT_NEAR(d[0], ks[0], 1e-12);
  EXPECT_NE(sNote.find("cannot be rescaled"), std::string::npos);
}

TEST_F(LPB93Test, QueryTwinMarksNegativeAndFailedPairsWithNine) {
  MatDisLi::FoldClassT cls{};
  auto pair = std::make_unique<MatDisLi::PairTsTvT>();
  MatDisLi::CodonDegeneracyTable(tGenCode, cls, *pair);
  std::vector<std::string> s = {seqs_[0], std::string(static_cast<std::size_t>(L_), 'N'), seqs_[1]};
  std::vector<double> d(2, -1);
  MatDisLi::GetLi93DistToQuery(s, 3, L_, cls, *pair, 0, d, 0.5);
  EXPECT_NEAR(d[0], 0.0298516399249, 1e-9); // seqinr kaks, pair (1, 0)
  EXPECT_EQ(d[1], 9.0);
  std::vector<double> keep = {7, 7};
  MatDisLi::GetLi93DistToQuery(s, 3, L_, cls, *pair, 3, keep, 0.5);
  EXPECT_EQ(keep, (std::vector<double>{7, 7}));
}

TEST(SlidingWindows, LayoutOfWindows) {
  const struct {
    int32_t L, W, S;
    bool ok;
    int32_t nWin, u, lastStart, lastMid, secondMid;
  } cases[] = {
      {300, 120, 15, true, 13, 0, 180, 240, 75},
      {303, 120, 15, true, 14, 3, 183, 243, 75},
      {301, 120, 15, true, 13, 0, 180, 240, 75}, // the trailing partial codon takes no part
      {300, 300, 15, true, 1, 0, 0, 150, -1},
      {300, 121, 15, false, 0, 0, 0, 0, 0},
      {300, 120, 16, false, 0, 0, 0, 0, 0},
      {300, 303, 15, false, 0, 0, 0, 0, 0},
      {300, 0, 15, false, 0, 0, 0, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.L) + " " + std::to_string(c.W) + " " + std::to_string(c.S));
    MatDisLi::Windows w;
    std::string sErr;
    ASSERT_EQ(MatDisLi::MakeWindows(c.L, c.W, c.S, w, sErr), c.ok);
    if (!c.ok) {
      EXPECT_FALSE(sErr.empty());
      continue;
    }
    EXPECT_EQ(w.nWin, c.nWin);
    EXPECT_EQ(w.u, c.u);
    EXPECT_EQ(w.start.back(), c.lastStart);
    EXPECT_EQ(w.mid.back(), c.lastMid);
    if (c.secondMid >= 0) {
      EXPECT_EQ(w.mid[1], c.secondMid);
    }
  }
}

TEST_F(LPB93Test, WindowReportTableAndWholeGeneWindow) {
  std::string sOut;
  std::vector<double> Ks, Ka;
  // L = 390, W = 120, S = 60: windows at 0, 60, 120, 180, 240 and the last
  // at 270 (30 sites of its own, 90 borrowed).
  ASSERT_TRUE(MatDisLi::KsKaSlidingWindow(seqs_, names_, 7, L_, 1, sOut, {1, 2}, {6, 7}, 2, Ks, Ka, 120, 60));
  const auto ln = Lines(sOut);
  EXPECT_EQ(ln[11], "(The last window has 30 nucleotides and 'borrowed' 90 nucleotides from the second last window.)");
  EXPECT_EQ(ln[13], "Hsa_Human..Ssc_squirrelM");
  ASSERT_EQ(Ks.size(), 12u);
  auto at = [&](const std::string &start) {
    for (std::size_t i = 0; i < ln.size(); ++i)
      if (ln[i].rfind(start, 0) == 0)
        return i;
    return ln.size();
  };
  const std::size_t t = at("Sliding window size = 120");
  ASSERT_LT(t + 8, ln.size());
  EXPECT_EQ(ln[t + 1], "Step length = 60");
  EXPECT_EQ(ln[t + 2], std::string(77, '='));
  EXPECT_EQ(ln[t + 3], "           Window         0         1         2         3         4         5");
  EXPECT_EQ(ln[t + 4], "Pair       MidWin        60       120       180       240       300       330");
  EXPECT_EQ(ln[t + 5], std::string(77, '-'));
  EXPECT_EQ(ln[t + 6].substr(0, 17), "1..6       Ks    ");
  EXPECT_EQ(ln[t + 6].substr(17, 10), StrUtil::FormatNumWidth(Ks[0], 10, 5));
  EXPECT_EQ(ln[t + 9].substr(0, 17), "           Ka    ");
  EXPECT_EQ(ln[t + 10], std::string(77, '='));

  // One window over the whole gene is the chosen-pair computation of that
  // pair alone.
  std::vector<double> Ks1, Ka1, KsW, KaW;
  MatDisLi::GetKsKaLPB93(seqs_, names_, 7, L_, 1, sOut, {3}, {5}, 1, Ks1, Ka1);
  MatDisLi::KsKaSlidingWindow(seqs_, names_, 7, L_, 1, sOut, {3}, {5}, 1, KsW, KaW, L_, 3);
  ASSERT_EQ(KsW.size(), 1u);
  EXPECT_NEAR(KsW[0], Ks1[0], 1e-12);
  EXPECT_NEAR(KaW[0], Ka1[0], 1e-12);
  EXPECT_EQ(sOut.find("borrowed"), std::string::npos);
}

TEST_F(LPB93Test, WindowInAGappedStretchGetsNineAndWidthOutOfFrameIsRefused) {
  std::vector<std::string> s = seqs_;
  for (int32_t i = 0; i < 120; ++i)
    s[1][static_cast<std::size_t>(i)] = '-';
  std::string sOut;
  std::vector<double> Ks, Ka;
  ASSERT_TRUE(MatDisLi::KsKaSlidingWindow(s, names_, 7, L_, 1, sOut, {1}, {2}, 1, Ks, Ka, 120, 30));
  EXPECT_EQ(Ks[0], 9.0);
  EXPECT_EQ(Ka[0], 9.0);
  EXPECT_LT(Ks[4], 9.0);
  EXPECT_NE(sOut.find("Pair 1..2: Ks and Ka cannot be computed in window(s) 0"), std::string::npos);
  EXPECT_FALSE(MatDisLi::KsKaSlidingWindow(s, names_, 7, L_, 1, sOut, {1}, {2}, 1, Ks, Ka, 100, 30));
  EXPECT_NE(sOut.find("multiples of 3"), std::string::npos);
}

} // namespace

namespace {

// The Li93 run of the distance-tree dialog: the same distances as the
// all-pairs operation, the same again on a second call, and a kind outside
// the list refused.
TEST_F(LPB93Test, Li93RunOfTheDistanceTreeAgreesWithAllPairsAndRepeats) {
  const auto cls = std::make_unique<MatDisLi::FoldClassT>();
  const auto pair = std::make_unique<MatDisLi::PairTsTvT>();
  MatDisLi::CodonDegeneracyTable(tGenCode, *cls, *pair);
  const auto n = static_cast<int32_t>(seqs_.size());
  const std::vector<std::string> before = seqs_;
  for (int16_t kind : {0, 1, 2}) {
    std::vector<double> ref, first, second;
    MatDisLi::GetLi93Dist(seqs_, n, L_, *cls, *pair, ref, static_cast<uint8_t>(kind), true, nullptr, 0.5);
    bool bConv = false;
    std::string sErr;
    ASSERT_TRUE(MatDisLi::Li93Distance(seqs_, n, L_, kind, 0.5, first, bConv, sErr));
    EXPECT_TRUE(bConv);
    ASSERT_TRUE(MatDisLi::Li93Distance(seqs_, n, L_, kind, 0.5, second, bConv, sErr));
    ASSERT_EQ(first.size(), static_cast<size_t>(n * (n - 1) / 2));
    for (size_t k = 0; k < first.size(); ++k) {
      EXPECT_EQ(first[k], ref[k]);
      EXPECT_EQ(second[k], first[k]);
    }
  }
  EXPECT_EQ(seqs_, before);
  std::vector<double> d;
  bool bConv = true;
  std::string sErr;
  EXPECT_FALSE(MatDisLi::Li93Distance(seqs_, n, L_, 3, 0.5, d, bConv, sErr));
  EXPECT_FALSE(sErr.empty());
  // A pair with nothing to compare: 9 for it, and the run says so.
  std::vector<std::string> gapped = seqs_;
  gapped[1].assign(gapped[1].size(), '-');
  ASSERT_TRUE(MatDisLi::Li93Distance(gapped, n, L_, 0, 0.5, d, bConv, sErr));
  EXPECT_FALSE(bConv);
  EXPECT_EQ(d[0], MatDisLi::kFail);
}

} // namespace
