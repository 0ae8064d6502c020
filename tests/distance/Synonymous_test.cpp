// Synonymous and nonsynonymous distances: the codon-site tables, the Li93
// per-pair correction (against R seqinr's kaks and PAML yn00), the joint
// F84 correction of the improved LPB93 method for chosen pairs and along
// sliding windows, and their reports.
#include <gtest/gtest.h>

#include <cmath>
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
      {"AUA", "AUG", {{1, "AUA", "AUG", 0.5}, {0, "AUA", "AUG", 0.5}}},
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
  // AGA-GGA: first-position change away from arginine counts as a transversion.
  EXPECT_DOUBLE_EQ((*pair_)[0][C("AGA")][C("GGA")] + (*pair_)[1][C("AGA")][C("GGA")], 1.0);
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
  EXPECT_DOUBLE_EQ((*pair)[1][C("AUA")][C("AUU")], 1.0);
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

// Ks and Ka against R seqinr's kaks, on the pairs without codons that
// differ at more than one position.
TEST_F(SynonymousTest, KsKaMatchSeqinrKaks) {
  const auto ref = ReadTable("seqinr_kaks.txt");
  int compared = 0;
  for (const char *file : {"lysozyme_small.fas", "abglobin.fas", "kaks_single_site.fas"}) {
    const Fasta f = ReadFasta(file);
    ASSERT_TRUE(ref.count(file));
    for (const auto &r : ref.at(file)) {
      const int i = static_cast<int>(r[0]), j = static_cast<int>(r[1]);
      if (!SingleSiteOnly(f.seqs, i, j))
        continue;
      ++compared;
      SCOPED_TRACE(std::string(file) + " pair " + std::to_string(i) + "," + std::to_string(j));
      MatDisLi::KsKa kk;
      ASSERT_TRUE(MatDisLi::CalcLi93KsKaVar(TallyOf(f.seqs, i, j), kk));
      EXPECT_NEAR(kk.Ks, r[2], 1e-10);
      EXPECT_NEAR(kk.Ka, r[3], 1e-10);
    }
  }
  EXPECT_GE(compared, 2);
}

// The variances are the delta method of Li (1993): the gradient of Ks and
// Ka in each class's P and Q (here by central differences) against the
// multinomial covariance of P and Q, Var P = P(1-P)/L, Var Q = Q(1-Q)/L,
// Cov = -PQ/L.
TEST_F(SynonymousTest, VariancesAreTheDeltaMethodOfKsAndKa) {
  MatDisLi::Tally t;
  t.L = {268, 40, 64};
  t.S = {5, 7, 9};
  t.V = {4, 3, 6};
  MatDisLi::KsKa r;
  ASSERT_TRUE(MatDisLi::CalcLi93KsKaVar(t, r));
  double vKs = 0, vKa = 0;
  for (int k = 0; k < 3; ++k) {
    const double P = t.S[k] / t.L[k], Q = t.V[k] / t.L[k], h = 1e-6;
    auto grad = [&](bool bQ) {
      MatDisLi::Tally up = t, dn = t;
      (bQ ? up.V : up.S)[k] += h * t.L[k];
      (bQ ? dn.V : dn.S)[k] -= h * t.L[k];
      MatDisLi::KsKa ru, rd;
      MatDisLi::CalcLi93KsKa(up, ru);
      MatDisLi::CalcLi93KsKa(dn, rd);
      return std::pair{(ru.Ks - rd.Ks) / (2 * h), (ru.Ka - rd.Ka) / (2 * h)};
    };
    const auto [sP, aP] = grad(false);
    const auto [sQ, aQ] = grad(true);
    const double L = t.L[k];
    vKs += (sP * sP * P * (1 - P) + sQ * sQ * Q * (1 - Q) - 2 * sP * sQ * P * Q) / L;
    vKa += (aP * aP * P * (1 - P) + aQ * aQ * Q * (1 - Q) - 2 * aP * aQ * P * Q) / L;
  }
  EXPECT_NEAR(r.VarKs, vKs, 1e-9);
  EXPECT_NEAR(r.VarKa, vKa, 1e-9);
}

} // namespace
