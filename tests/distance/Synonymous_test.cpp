// Synonymous and nonsynonymous distances: the codon-site tables, the Li93
// per-pair correction (against R seqinr's kaks and PAML yn00), the joint
// F84 correction of the improved LPB93 method for chosen pairs and along
// sliding windows, and their reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "distance/MatDisLi.h"
#include "distance/mGenDist.h"
#include "distance/mMLComposite_F84.h"
#include "seqdata/mAACod.h"

namespace {

using MatDisLi::FoldClassT;
using MatDisLi::PairTsTvT;

struct Fasta {
  std::vector<std::string> names, seqs;
};

// A FASTA fixture, T read as U.
Fasta ReadFasta(const std::string &file) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/" + file);
  Fasta f;
  for (std::string line; std::getline(in, line);) {
    if (line.empty())
      continue;
    if (line[0] == '>') {
      f.names.push_back(line.substr(1));
      f.seqs.emplace_back();
    } else {
      for (char ch : line)
        f.seqs.back() += ch == 'T' ? 'U' : ch;
    }
  }
  return f;
}

// Rows of numbers of a fixture, grouped under its "# file ..." or "# name"
// lines (the key is the first word after "#" that is not "file").
std::map<std::string, std::vector<std::vector<double>>> ReadTable(const std::string &file) {
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/" + file);
  std::map<std::string, std::vector<std::vector<double>>> out;
  std::string key;
  for (std::string line; std::getline(in, line);) {
    if (line.empty())
      continue;
    std::istringstream is(line);
    if (line[0] == '#') {
      std::string w;
      is >> w >> w;
      if (w == "file")
        is >> w;
      if (w.find('.') != std::string::npos || w.find('_') != std::string::npos || w == "lysozymeSmall" ||
          w == "abglobin")
        key = w;
      continue;
    }
    std::vector<double> row;
    for (double v; is >> v;)
      row.push_back(v);
    out[key].push_back(row);
  }
  return out;
}

// The codon index of a codon text in UCAG order.
int32_t C(const char *s) {
  auto b = [](char c) { return c == 'U' ? 0 : c == 'C' ? 1 : c == 'A' ? 2 : 3; };
  return 16 * b(s[0]) + 4 * b(s[1]) + b(s[2]);
}

class SynonymousTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = tGenCode;
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName); // standard code
    MatDisLi::CodonDegeneracyTable(tGenCode.lNCBITable, cls_, *pair_);
  }
  void TearDown() override { tGenCode = saved_; }
  // The per-pair tally of sequences i and j.
  MatDisLi::Tally TallyOf(const std::vector<std::string> &s, int i, int j) {
    const auto L = static_cast<int32_t>(s[0].size());
    const auto codes = MatDisLi::RecodeSeqNuc(s, static_cast<int32_t>(s.size()), L);
    MatDisLi::Tally t;
    MatDisLi::TallyPairLi93(codes[i].data(), codes[j].data(), L, cls_, *pair_, t);
    return t;
  }
  GenCodeData saved_;
  FoldClassT cls_{};
  std::unique_ptr<PairTsTvT> pair_ = std::make_unique<PairTsTvT>();
};

TEST_F(SynonymousTest, FoldClassesOfTheStandardCode) {
  // Sense codons per class at each position: 0-fold, 2-fold, 4-fold.
  int count[3][3] = {};
  for (int32_t c = 0; c < 64; ++c) {
    const char *stops[] = {"UAA", "UAG", "UGA"};
    bool stop = false;
    for (auto s : stops)
      stop = stop || C(s) == c;
    if (!stop)
      for (int m = 0; m < 3; ++m)
        ++count[m][cls_[m][c] - 1];
  }
  EXPECT_EQ(count[0][0], 53);
  EXPECT_EQ(count[0][1], 8);
  EXPECT_EQ(count[1][0], 61);
  EXPECT_EQ(count[2][2], 32);
  EXPECT_EQ(count[2][1], 27);
  EXPECT_EQ(count[2][0], 2);
  const struct {
    const char *codon;
    int k0, k1, k2;
  } cases[] = {{"UUA", 2, 1, 2}, {"CUA", 2, 1, 3}, {"AGA", 2, 1, 2}, {"CGA", 2, 1, 3}, {"AUA", 1, 1, 2},
               {"AUG", 1, 1, 1}, {"UGG", 1, 1, 1}, {"UAA", 1, 2, 2}, {"UAG", 1, 1, 2}, {"UGA", 1, 2, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.codon);
    EXPECT_EQ(cls_[0][C(c.codon)], c.k0);
    EXPECT_EQ(cls_[1][C(c.codon)], c.k1);
    EXPECT_EQ(cls_[2][C(c.codon)], c.k2);
  }
}

TEST_F(SynonymousTest, PairTableCellsOfWorkedCodonPairs) {
  // Expected nonzero cells (class, first codon, second codon) of each pair;
  // every other cell of the pair must be 0.
  struct Cell {
    int k;
    const char *x, *y;
    double v;
  };
  const struct {
    const char *a, *b;
    std::vector<Cell> cells;
  } cases[] = {
      {"UUU", "UUC", {{1, "UUC", "UUU", 1.0}}},
      {"UUU", "UCA",
       {{0, "UCA", "UUU", 1.0}, {1, "UUU", "UCA", 0.5500359971202304}, {2, "UUU", "UCA", 0.44996400287976956}}},
      {"AGA", "CGA", {{1, "AGA", "CGA", 1.0}}},
      {"AGG", "UGG", {{0, "UGG", "AGG", 0.5}, {1, "UGG", "AGG", 0.5}}},
      {"AUU", "AUA", {{1, "AUA", "AUU", 1.0}}},
      // AUA-AUG, AGA-GGA, AGG-GGG: a nonsynonymous transition at the
      // isoleucine or arginine codon's 2-fold site counts as a
      // transversion there; the half at the other codon's 0-fold site is a
      // transition, as its bases are.
      {"AUA", "AUG", {{1, "AUA", "AUG", 0.5}, {0, "AUG", "AUA", 0.5}}},
      {"AGA", "GGA", {{1, "AGA", "GGA", 0.5}, {0, "GGA", "AGA", 0.5}}},
      {"AGG", "GGG", {{1, "AGG", "GGG", 0.5}, {0, "GGG", "AGG", 0.5}}},
      // CGG-UGG: no AGA/AGG, so both halves count by their bases.
      {"CGG", "UGG", {{1, "CGG", "UGG", 0.5}, {0, "CGG", "UGG", 0.5}}},
      // ACC-AUA (the pair that sets woodmouse's Ks apart): second
      // position a transition on 0-fold sites; third position synonymous
      // on both sides, a transition at AUA's 2-fold site (isoleucine) and a
      // transversion at ACC's 4-fold site. seqinr's two pathways
      // (ACC-ACA-AUA, ACC-AUC-AUA) count the same.
      {"AUA", "ACC", {{0, "ACC", "AUA", 1.0}, {1, "ACC", "AUA", 0.5}, {2, "AUA", "ACC", 0.5}}},
      {"UUA", "UAU", {}},
      {"UCU", "AGU", {{0, "UCU", "AGU", 2.0}}},
      {"UAA", "UAC", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.a) + "-" + c.b);
    const int32_t a = C(c.a), b = C(c.b);
    double expected[3][2][2] = {};
    for (const auto &cell : c.cells)
      expected[cell.k][C(cell.x) == b][C(cell.y) == b] += cell.v;
    for (int k = 0; k < 3; ++k)
      for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
          EXPECT_NEAR((*pair_)[k][x ? b : a][y ? b : a], expected[k][x][y], 1e-15) << k << x << y;
  }
  // Codons that differ at more than one position: the swapped kind stays
  // on the isoleucine or arginine codon's own 2-fold site. AUU-GUA: U-A at
  // AUU's third position is synonymous (a transition there) and at GUA's
  // 4-fold site a transversion. AGA-GGC: A-G at AGA's first position is a
  // transversion there and at GGC's 0-fold site a transition. AGA-CUA: A-C
  // is synonymous at AGA's first position (a transition) and at CUA's
  // 2-fold site (leucine to isoleucine) a transversion; likewise U-A at
  // AUU's third position and at AAA's 2-fold site (lysine to asparagine).
  // Each row: whether class k of the pair holds transitions, and
  // transversions.
  const struct {
    const char *a, *b;
    int k;
    bool ti, tv;
  } halves[] = {{"AUU", "GUA", 2, false, true},
                {"AGA", "GGC", 0, true, false},
                {"AGA", "CUA", 1, true, true},
                {"AUU", "AAA", 1, true, true}};
  for (const auto &h : halves) {
    SCOPED_TRACE(std::string(h.a) + "-" + h.b);
    const int32_t lo = std::min(C(h.a), C(h.b)), hi = std::max(C(h.a), C(h.b));
    EXPECT_EQ((*pair_)[h.k][hi][lo] > 0, h.ti);
    EXPECT_EQ((*pair_)[h.k][lo][hi] > 0, h.tv);
  }
  for (int k = 0; k < 3; ++k)
    for (int32_t c = 0; c < 64; ++c)
      EXPECT_EQ((*pair_)[k][c][c], 0.0);
}

TEST_F(SynonymousTest, IsoleucineRuleHoldsUnderTheMitochondrialCodeAndTablesAreRebuiltTheSame) {
  GenCodeData mito = tGenCode;
  std::string sName;
  mAACod::SetGeneticCode(2, mito, sName);
  FoldClassT cls{};
  auto pair = std::make_unique<PairTsTvT>(), again = std::make_unique<PairTsTvT>();
  MatDisLi::CodonDegeneracyTable(mito, cls, *pair);
  // AUU-AUA: the isoleucine codon's half a transition by the rule; AUA
  // encodes methionine here, so its half counts by its bases.
  EXPECT_DOUBLE_EQ((*pair)[1][C("AUA")][C("AUU")], 0.5);
  EXPECT_DOUBLE_EQ((*pair)[1][C("AUU")][C("AUA")], 0.5);
  MatDisLi::CodonDegeneracyTable(mito, cls, *again);
  EXPECT_TRUE(*pair == *again);
}

// Whether every compared codon pair of sequences i and j differs at one
// position at most. Codons that differ at two or three positions are
// counted along weighted pathways, with halves of each codon's classes;
// yn00 and seqinr's kaks count such codons by rules of their own, so only
// pairs without them can be compared with those programs.
bool SingleSiteOnly(const std::vector<std::string> &s, int i, int j) {
  for (std::size_t t = 0; t + 3 <= s[i].size(); t += 3) {
    int d = 0;
    for (std::size_t m = 0; m < 3; ++m)
      d += s[i][t + m] != s[j][t + m];
    if (d > 1)
      return false;
  }
  return true;
}

// The tallies of every such pair against PAML yn00's L(i), Ns(i) and
// Nv(i), and the per-pair (Kimura-corrected) Ks and Ka against its LPB93
// line (4 decimals).
TEST_F(SynonymousTest, PerPairTalliesAndKsKaMatchYn00) {
  const auto yn = ReadTable("yn00_lpb93.txt");
  int compared = 0;
  for (const auto &[file, key] : {std::pair{"lysozyme_small.fas", "lysozymeSmall"}, {"abglobin.fas", "abglobin"}}) {
    const Fasta f = ReadFasta(file);
    ASSERT_TRUE(yn.count(key));
    for (const auto &r : yn.at(key)) {
      const int i = static_cast<int>(r[0]), j = static_cast<int>(r[1]);
      if (!SingleSiteOnly(f.seqs, i, j))
        continue;
      ++compared;
      SCOPED_TRACE(std::string(file) + " pair " + std::to_string(i) + "," + std::to_string(j));
      const MatDisLi::Tally t = TallyOf(f.seqs, i, j);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(t.L[k], r[2 + k], 0.05);
        EXPECT_NEAR(t.S[k], r[5 + k], 5e-5);
        EXPECT_NEAR(t.V[k], r[8 + k], 5e-5);
      }
      MatDisLi::KsKa kk;
      ASSERT_TRUE(MatDisLi::CalcLi93KsKa(t, kk));
      EXPECT_NEAR(kk.Ks, r[17], 5e-5);
      EXPECT_NEAR(kk.Ka, r[18], 5e-5);
    }
  }
  EXPECT_GE(compared, 1);
}

// Ks, Ka and their variances on the pairs without codons that differ at
// more than one position: against Li's (1993) own formulas applied to the
// counts PAML yn00 made for the same pairs (li93_variances.txt), and
// against R seqinr's kaks. seqinr's covariance terms differ from the
// paper's, so its variances are compared where those terms vanish (no
// transversion at 4-fold sites for Ks, at 0-fold sites for Ka). Li's c is
// (a' + b')/2: with (a' - b')/2 the standard errors come out up to a
// quarter (Ks) and two fifths (Ka) too small.
TEST_F(SynonymousTest, KsKaAndVariancesMatchLi93AndSeqinr) {
  const auto li = ReadTable("li93_variances.txt");
  const auto ref = ReadTable("seqinr_kaks.txt");
  int compared = 0, seqinrKs = 0, seqinrKa = 0;
  for (const char *file : {"lysozyme_small.fas", "abglobin.fas", "kaks_single_site.fas"}) {
    const Fasta f = ReadFasta(file);
    ASSERT_TRUE(ref.count(file));
    std::map<std::pair<int, int>, std::vector<double>> byPair;
    if (li.count(file))
      for (const auto &r : li.at(file))
        byPair[{static_cast<int>(r[0]), static_cast<int>(r[1])}] = r;
    for (const auto &r : ref.at(file)) {
      const int i = static_cast<int>(r[0]), j = static_cast<int>(r[1]);
      if (!SingleSiteOnly(f.seqs, i, j))
        continue;
      SCOPED_TRACE(std::string(file) + " pair " + std::to_string(i) + "," + std::to_string(j));
      const MatDisLi::Tally t = TallyOf(f.seqs, i, j);
      MatDisLi::KsKa kk;
      ASSERT_TRUE(MatDisLi::CalcLi93KsKaVar(t, kk));
      EXPECT_NEAR(kk.Ks, r[2], 1e-10);
      EXPECT_NEAR(kk.Ka, r[3], 1e-10);
      if (t.V[2] == 0) {
        EXPECT_NEAR(kk.VarKs, r[4], 1e-9 * r[4]);
        ++seqinrKs;
      }
      if (t.V[0] == 0) {
        EXPECT_NEAR(kk.VarKa, r[5], 1e-9 * r[5]);
        ++seqinrKa;
      }
      const auto it = byPair.find({i, j});
      if (it != byPair.end()) {
        ++compared;
        EXPECT_NEAR(kk.Ks, it->second[2], 1e-9);
        EXPECT_NEAR(kk.Ka, it->second[3], 1e-9);
        EXPECT_NEAR(kk.VarKs, it->second[4], 1e-8 * it->second[4]);
        EXPECT_NEAR(kk.VarKa, it->second[5], 1e-8 * it->second[5]);
      }
    }
  }
  EXPECT_GE(compared, 3);
  EXPECT_GE(seqinrKs, 3);
  EXPECT_GE(seqinrKa, 1);
}

// A site class with no more transitions than half its transversions is
// corrected by the maximum-likelihood K80 fit, which reaches the boundary
// kappa = 0 where the transitions are too few for the model: its A is
// then 0 (no transitional substitutions), where the formulas give a value
// below 0 and the stopped alternation one above it. Class terms against
// SciPy's fit (k80_ml_scipy.txt): tallies with (S, V, L) = (1.5, 1, 12) at
// the 0-fold sites (the formulas), (0, 1, 10) at the 2-fold and
// (0.5, 7, 20) at the 4-fold sites (both at kappa = 0); Ks and Ka by Li's
// combination of those terms, with and without the variances.
TEST_F(SynonymousTest, ClassesWithFewTransitionsTakeTheMaximumLikelihoodTerms) {
  std::map<std::string, std::pair<double, double>> ab; // "S V L" -> (A, B)
  std::ifstream in(std::string(ORVAK_TEST_DATA) + "/distance/k80_ml_scipy.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream is(line);
    std::string w, s, v, n;
    if (!(is >> w >> s >> v >> n) || w != "k80")
      continue;
    double x;
    std::vector<double> rest;
    while (is >> x)
      rest.push_back(x);
    ab[s + " " + v + " " + n] = {rest[5], rest[6]};
  }
  MatDisLi::Tally t;
  t.S = {1.5, 0, 0.5};
  t.V = {1, 1, 7};
  t.L = {12, 10, 20};
  const std::pair<double, double> w[3] = {ab.at("1.5 1 12"), ab.at("0 1 10"), ab.at("0.5 7 20")};
  MatDisLi::KsKa r, rv;
  ASSERT_TRUE(MatDisLi::CalcLi93KsKa(t, r));
  ASSERT_TRUE(MatDisLi::CalcLi93KsKaVar(t, rv));
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(r.A[k], w[k].first, 1e-8) << k;
    EXPECT_NEAR(r.B[k], w[k].second, 1e-8) << k;
  }
  EXPECT_NEAR(r.A[1], 0.0, 1e-15);
  EXPECT_NEAR(r.A[2], 0.0, 1e-15);
  const double Ks = (10 * w[1].first + 20 * w[2].first) / 30 + w[2].second;
  const double Ka = (12 * w[0].second + 10 * w[1].second) / 22 + w[0].first;
  EXPECT_NEAR(r.Ks, Ks, 1e-8);
  EXPECT_NEAR(r.Ka, Ka, 1e-8);
  EXPECT_NEAR(rv.Ks, Ks, 1e-8);
  EXPECT_NEAR(rv.Ka, Ka, 1e-8);
}

// The Li93 illustration report, read back: for every pair of
// lysozyme_small.fas without multiple-hit codons, its Num.Sites, Ns(i),
// Nv(i), A(i) and B(i) rows against PAML yn00's L(i), Ns(i), Nv(i), A(i)
// and B(i) (yn00_lpb93.txt, to yn00's decimals), Ks and Ka against Li's
// formulas on yn00's counts (li93_variances.txt, to the report's five
// decimals) and SE(Ks), SE(Ka) against the square roots of the variances
// there.
TEST_F(SynonymousTest, IllustrationReportRowsMatchYn00AndLi93) {
  const Fasta f = ReadFasta("lysozyme_small.fas");
  const auto yn = ReadTable("yn00_lpb93.txt").at("lysozymeSmall");
  const auto li = ReadTable("li93_variances.txt").at("lysozyme_small.fas");
  std::vector<int32_t> first, second;
  std::vector<std::vector<double>> ynRow, liRow;
  for (const auto &r : yn) {
    const int i = static_cast<int>(r[0]), j = static_cast<int>(r[1]);
    if (!SingleSiteOnly(f.seqs, i, j))
      continue;
    for (const auto &q : li)
      if (static_cast<int>(q[0]) == i && static_cast<int>(q[1]) == j) {
        first.push_back(i + 1), second.push_back(j + 1);
        ynRow.push_back(r), liRow.push_back(q);
      }
  }
  ASSERT_GE(first.size(), 3u);
  const auto n = static_cast<int32_t>(first.size());
  std::string sOut;
  std::vector<double> Ks, Ka;
  bool bInapplicable = true;
  ASSERT_TRUE(MatDisLi::IllustrateLi93(f.seqs, f.names, static_cast<int32_t>(f.seqs.size()),
                                       static_cast<int32_t>(f.seqs[0].size()), 1, sOut, first, second, n, Ks, Ka,
                                       bInapplicable, nullptr));
  std::size_t at = 0;
  for (int32_t p = 0; p < n; ++p) {
    const auto &r = ynRow[p], &q = liRow[p];
    const std::string head = f.names[first[p] - 1] + " - " + f.names[second[p] - 1] + "\r\n";
    at = sOut.find(head, at);
    ASSERT_NE(at, std::string::npos) << head;
    SCOPED_TRACE(head);
    // Three numbers after a row's label, from this pair's block on.
    auto row = [&](const std::string &label) {
      const std::size_t k = sOut.find("\r\n" + label, at);
      std::istringstream is(sOut.substr(k + 2 + 14, 30));
      std::vector<double> v(3);
      is >> v[0] >> v[1] >> v[2];
      return v;
    };
    const std::vector<double> L = row("Num.Sites"), S = row("Ns(i)"), V = row("Nv(i)"), A = row("A(i)"),
                              B = row("B(i)");
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(L[k], r[2 + k], 0.05) << k;
      EXPECT_NEAR(S[k], r[5 + k], 6e-6) << k;
      EXPECT_NEAR(V[k], r[8 + k], 6e-6) << k;
      EXPECT_NEAR(A[k], r[11 + k], 6e-5) << k;
      EXPECT_NEAR(B[k], r[14 + k], 6e-5) << k;
    }
    double ks = 0, seKs = 0, ka = 0, seKa = 0;
    const std::size_t k = sOut.find("\r\nKs = ", at);
    ASSERT_EQ(std::sscanf(sOut.c_str() + k, "\r\nKs = %lf  SE(Ks) = %lf\r\nKa = %lf  SE(Ka) = %lf", &ks, &seKs, &ka,
                          &seKa),
              4);
    EXPECT_NEAR(ks, q[2], 6e-6);
    EXPECT_NEAR(ka, q[3], 6e-6);
    EXPECT_NEAR(seKs, std::sqrt(q[4]), 6e-6);
    EXPECT_NEAR(seKa, std::sqrt(q[5]), 6e-6);
    ++at;
  }
}

// Stop codons inside genes, found in the frame asked for under the code
// given: one followed in its sequence by a codon of four bases; a stop at a
// gene's end (after it only gaps, unresolved codons or a trailing
// incomplete codon) is left alone.
TEST_F(SynonymousTest, StopCodonsInsideGenesAreFoundInTheirFrame) {
  GenCodeData mito = tGenCode;
  std::string sName;
  mAACod::SetGeneticCode(2, mito, sName); // vertebrate mitochondrial: UGA is Trp, AGA a stop
  const struct {
    std::vector<std::string> seqs;
    int32_t lStart;
    bool bMito;
    std::string text; // StopColumnsText of the columns found ("" for none)
  } cases[] = {
      {{"AUGUGAAAA", "AUGUGGAAA"}, 0, false, "codon 2 (sites 4-6: UGA in a)"},
      {{"AUGUGAAAA", "AUGUGAAAA"}, 0, false, "codon 2 (sites 4-6: UGA in all 2 sequences)"},
      {{"AUGUGAAAA", "AUGUGAAAA"}, 0, true, ""},
      {{"AUGAGAAAA", "AUGCGGAAA"}, 0, true, "codon 2 (sites 4-6: AGA in a)"},
      {{"AUGAGAAAA", "AUGCGGAAA"}, 0, false, ""},
      {{"AUGUCCUAGUAG", "AUGUAAUAGUAG", "AUGUAGUAGUAA"}, 0, false,
       "codon 2 (sites 4-6: UAA in b and 1 other sequence); codon 3 (sites 7-9: UAG in all 3 sequences)"},
      {{"AUGAAAUAA", "AUGAAAUAG"}, 0, false, ""},     // at the genes' ends
      {{"AUGUAA---NNN", "AUG---AAACCC"}, 0, false, ""}, // only gaps and N after it
      {{"AUGUAA---AAA", "AUGAAA---AAA"}, 0, false, "codon 2 (sites 4-6: UAA in a)"},
      {{"ATGTGAAAA", "ATGTGGAAA"}, 0, false, "codon 2 (sites 4-6: UGA in a)"}, // T read as U
      {{"CAUGUAGCCCA", "CAUGUACCCCA"}, 1, false, "codon 2 (sites 5-7: UAG in a)"},
      {{"CAUGUAGCCCA", "CAUGUACCCCA"}, 0, false, ""}, // another frame
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.seqs[0] + " from site " + std::to_string(c.lStart + 1) + (c.bMito ? " mito" : ""));
    const auto L = static_cast<int32_t>(c.seqs[0].size()), n = static_cast<int32_t>(c.seqs.size());
    const auto cols = MatDisLi::StopCodonsInGenes(c.seqs, n, L, c.lStart, c.bMito ? mito : tGenCode);
    EXPECT_EQ(MatDisLi::StopColumnsText(cols, c.lStart, {"a", "b", "c"}, n), c.text);
  }
  std::vector<std::string> many(3, std::string(36, 'A'));
  for (int k = 0; k < 11; ++k)
    many[1].replace(static_cast<std::size_t>(3 * k), 3, "UAA");
  const auto cols = MatDisLi::StopCodonsInGenes(many, 3, 36, 0, tGenCode);
  EXPECT_EQ(cols.size(), 11u);
  EXPECT_EQ(MatDisLi::CountStops(cols), 11);
  const std::string text = MatDisLi::StopColumnsText(cols, 0, {}, 3);
  EXPECT_EQ(text.rfind("codon 1 (sites 1-3: UAA in sequence 2); codon 2 ", 0), 0u) << text;
  const std::string tail = "; codon 10 (sites 28-30: UAA in sequence 2); and 1 more";
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// woodmouse.fas (ape's woodmouse, a vertebrate mitochondrial gene) read
// from site 1 up to site 963: in the Standard code its Trp codons UGA are
// stops, in nine codon columns of every sequence.
class WoodmouseStopsTest : public SynonymousTest {
protected:
  void SetUp() override {
    SynonymousTest::SetUp();
    const Fasta f = ReadFasta("woodmouse.fas");
    names_ = f.names;
    seqs_ = f.seqs;
    for (auto &s : seqs_)
      s.resize(963);
  }
  // The sequences without the codon columns that hold a stop inside a gene
  // or a letter other than a base in any sequence, as the distance dialog
  // deletes them.
  std::vector<std::string> Deleted() const {
    const auto stops = MatDisLi::StopCodonsInGenes(seqs_, 15, 963, 0, tGenCode);
    std::vector<std::string> out(seqs_.size());
    for (std::size_t c = 0; c < 963; c += 3) {
      bool keep = std::none_of(stops.begin(), stops.end(), [&](const auto &x) { return 3u * x.lCodon == c; });
      for (const auto &s : seqs_)
        keep = keep && s.find_first_not_of("ACGU", c) >= c + 3;
      for (std::size_t i = 0; keep && i < seqs_.size(); ++i)
        out[i] += seqs_[i].substr(c, 3);
    }
    return out;
  }
  std::vector<std::string> names_, seqs_;
};

// The Li93 distances classed a stop codon's sites and never counted its
// differences; with a frame off by two the whole Ks matrix stayed below
// 0.008 and No305-No304 came out 0, although the pair differs by twelve
// synonymous changes. Stop codons inside genes are refused with the codons
// named and how many remain; the same data under the vertebrate
// mitochondrial code have none and are computed.
TEST_F(WoodmouseStopsTest, Li93DistanceRefusesStopCodonsInsideGenesAndNamesThem) {
  std::vector<double> packed{-1};
  bool bConv = false;
  std::string sErr;
  EXPECT_FALSE(MatDisLi::Li93Distance(seqs_, 15, 963, 0, 0.5, packed, bConv, sErr));
  EXPECT_EQ(packed, std::vector<double>{-1});
  for (const char *part : {"stop codons of the Standard code inside their genes: codon 27 (sites 79-81: UGA in all 15 "
                           "sequences); codon 28 (sites 82-84: UGA in all 15 sequences); codon 74 ",
                           "codon 269 (sites 805-807: UGA in all 15 sequences). 9 of the 321 codons hold one in at "
                           "least one sequence; 312 codons remain without them."})
    EXPECT_NE(sErr.find(part), std::string::npos) << sErr;
  // Under the vertebrate mitochondrial code only the unresolved codons go.
  std::string sName;
  mAACod::SetGeneticCode(2, tGenCode, sName);
  const std::vector<std::string> s = Deleted();
  ASSERT_EQ(s[0].size(), 900u);
  ASSERT_TRUE(MatDisLi::Li93Distance(s, 15, 900, 0, 0.5, packed, bConv, sErr)) << sErr;
  ASSERT_EQ(packed.size(), 105u);
  EXPECT_NEAR(packed[0], 0.0403, 5e-5); // No304-No305
}

// With the stop codon columns deleted (291 codons remain) the per-pair
// Li93 values agree with R seqinr's kaks (seqinr_woodmouse.txt): Ks and Ka
// with seqinr run on the same codons; Ks also with seqinr run on the codons
// with their stops, since seqinr counts a stop's sites as nondegenerate,
// which Ks does not read. Compared are the pairs that both programs count
// alike: no codon pair differing at more than one position, no class on
// the maximum-likelihood route (2P <= Q); pairs holding AUA against AUG
// are among them. The all-pairs distances (F84 jointly over the pairs, not
// seqinr's method) come out near seqinr's.
TEST_F(WoodmouseStopsTest, WithoutTheStopCodonsLi93MatchesSeqinr) {
  const auto ref = ReadTable("seqinr_woodmouse.txt");
  ASSERT_TRUE(ref.count("with_stops") && ref.count("no_stops"));
  const std::vector<std::string> s = Deleted();
  ASSERT_EQ(s[0].size(), 873u);
  const auto codes = MatDisLi::RecodeSeqNuc(s, 15, 873);
  std::vector<double> packed;
  bool bConv = false;
  std::string sErr;
  ASSERT_TRUE(MatDisLi::Li93Distance(s, 15, 873, 0, 0.5, packed, bConv, sErr)) << sErr;
  auto alike = [&](int i, int j, const MatDisLi::Tally &t) {
    for (int k = 0; k < 3; ++k)
      if (t.V[k] > 0 && 2 * t.S[k] <= t.V[k])
        return false;
    return SingleSiteOnly(s, i, j);
  };
  int compared = 0;
  for (const char *key : {"with_stops", "no_stops"}) {
    const auto &rows = ref.at(key);
    ASSERT_EQ(rows.size(), 105u);
    for (std::size_t q = 0; q < rows.size(); ++q) {
      const auto &r = rows[q];
      const int i = static_cast<int>(r[0]), j = static_cast<int>(r[1]);
      SCOPED_TRACE(std::string(key) + " pair " + names_[i] + "-" + names_[j]);
      const MatDisLi::Tally t = TallyOf(s, i, j);
      MatDisLi::KsKa kk;
      ASSERT_TRUE(MatDisLi::CalcLi93KsKa(t, kk));
      if (r[2] > 0.02)
        EXPECT_NEAR(packed[q], r[2], 0.25 * r[2]);
      if (!alike(i, j, t))
        continue;
      ++compared;
      EXPECT_NEAR(kk.Ks, r[2], 1e-10);
      if (std::string(key) == "no_stops")
        EXPECT_NEAR(kk.Ka, r[3], 1e-10);
    }
  }
  EXPECT_GE(compared, 100);
  // No305-No304: seqinr's 0.0387 per pair; 0.0405 jointly.
  EXPECT_NEAR(ref.at("with_stops")[0][2], 0.0387078, 1e-7);
  EXPECT_NEAR(packed[0], 0.0405, 5e-5);
}

} // namespace
