// The per-pair Li93 Ks and Ka (the two-sequence report of the distance
// dialog and of Codon substitution pattern) against R seqinr's kaks
// (seqinr_li93.txt, made and compared by compare_li93_seqinr.R beside it):
// where the two programs agree exactly, what each counts differently where
// they do not, and how far apart that puts them on real and divergent genes
// (the figures README.md gives, printed as a table by the second test).
#include "distance/MatDisLi.h"
#include "seqdata/mAACod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

std::string Data(const std::string &file) { return std::string(ORVAK_TEST_DATA) + "/" + file; }

// The aligned sequences of a FASTA file, upper case, T read as U.
std::vector<std::string> ReadFasta(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> seqs;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '>') {
      seqs.emplace_back();
      continue;
    }
    for (char c : line) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      seqs.back() += c == 'T' ? 'U' : c;
    }
  }
  return seqs;
}

struct Seqinr {
  // "# pairs": codon1 codon2 ks ka (codons as seqinr writes them, with T).
  std::vector<std::pair<std::pair<std::string, std::string>, std::pair<double, double>>> pairs;
  // "# file NAME": (i, j) -> (ks, ka).
  std::map<std::string, std::map<std::pair<int, int>, std::pair<double, double>>> files;
};

Seqinr ReadSeqinr() {
  std::ifstream in(Data("codonsubst/seqinr_li93.txt"));
  Seqinr r;
  std::string section;
  for (std::string line; std::getline(in, line);) {
    std::istringstream is(line);
    if (line.rfind("# pairs", 0) == 0) {
      section = "pairs";
      continue;
    }
    if (line.rfind("# file ", 0) == 0) {
      is.ignore(7);
      is >> section;
      continue;
    }
    if (section == "pairs") {
      std::string x, y;
      double ks = 0, ka = 0;
      is >> x >> y >> ks >> ka;
      r.pairs.push_back({{x, y}, {ks, ka}});
    } else if (!section.empty()) {
      int i = 0, j = 0;
      double ks = 0, ka = 0;
      is >> i >> j >> ks >> ka;
      r.files[section][{i, j}] = {ks, ka};
    }
  }
  return r;
}

std::string ToU(std::string s) {
  for (char &c : s)
    if (c == 'T') c = 'U';
  return s;
}

class Li93AgainstSeqinr : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = tGenCode;
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
    MatDisLi::CodonDegeneracyTable(tGenCode, cls_, *pair_);
  }
  void TearDown() override { tGenCode = saved_; }
  MatDisLi::Tally TallyOf(const std::string &a, const std::string &b) {
    const auto L = static_cast<int32_t>(std::min(a.size(), b.size()) / 3 * 3);
    const auto ca = MatDisLi::RecodeNuc(a, 0, L), cb = MatDisLi::RecodeNuc(b, 0, L);
    MatDisLi::Tally t;
    MatDisLi::TallyPairLi93(ca.data(), cb.data(), L, cls_, *pair_, t);
    return t;
  }
  // What the two-sequence report prints for the pair.
  std::pair<double, double> KsKa(const std::string &a, const std::string &b) {
    const auto L = static_cast<int32_t>(std::min(a.size(), b.size()) / 3 * 3);
    const auto ca = MatDisLi::RecodeNuc(a, 0, L), cb = MatDisLi::RecodeNuc(b, 0, L);
    double Ka = 0, Ks = 0, VarKa = 0, VarKs = 0;
    std::string unused;
    MatDisLi::ReportPairLi93(ca.data(), cb.data(), L, cls_, *pair_, Ka, Ks, VarKa, VarKs, false, unused);
    return {Ks, Ka};
  }
  GenCodeData saved_;
  MatDisLi::FoldClassT cls_{};
  std::unique_ptr<MatDisLi::PairTsTvT> pair_ = std::make_unique<MatDisLi::PairTsTvT>();
};

// The one codon pair the two programs count differently when it is the
// only difference: CGG-UGG, whose differing site is 2-fold in CGG and
// 0-fold in UGG. At CGG's first position the transition to UGG leaves
// arginine; seqinr counts that half as a transversion (Li's kinds for the
// arginine codons), ORVAK swaps the kinds only where AGA or AGG is one of
// the two codons and counts both halves as the transition they are.
const std::set<std::pair<std::string, std::string>> kMixedPairs = {{"CGG", "UGG"}};

} // namespace

// Every pair of sense codons that differ at one position, after the same
// background: ORVAK's Ks and Ka equal seqinr's for all but CGG-UGG, among
// them AUA-AUG, AGA-GGA and AGG-GGG, whose 2-fold half is a transversion
// by Li's kinds for isoleucine and arginine and whose half at the other
// codon's 0-fold site a transition by its bases. For CGG-UGG, moving the
// 2-fold half from transitions to transversions in ORVAK's tallies gives
// seqinr's values exactly.
TEST_F(Li93AgainstSeqinr, SingleCodonDifferencesAgreeExceptCGGToUGG) {
  const Seqinr ref = ReadSeqinr();
  ASSERT_EQ(ref.pairs.size(), 263u);
  std::string bgA, bgB;
  for (const auto &[a, b, k] : {std::tuple{"GCU", "GCC", 6}, {"AAA", "AAG", 6}, {"GCU", "ACU", 6}, {"CUG", "CUG", 10}})
    for (int i = 0; i < k; ++i) {
      bgA += a;
      bgB += b;
    }
  std::set<std::pair<std::string, std::string>> differ;
  for (const auto &[codons, want] : ref.pairs) {
    const std::string x = ToU(codons.first), y = ToU(codons.second);
    SCOPED_TRACE(x + "-" + y);
    const auto [Ks, Ka] = KsKa(bgA + x, bgB + y);
    if (std::fabs(Ks - want.first) > 1e-10 || std::fabs(Ka - want.second) > 1e-10) {
      differ.insert({x, y});
      MatDisLi::Tally t = TallyOf(bgA + x, bgB + y);
      const int k2 = 1; // the 2-fold class
      t.S[k2] -= 0.5;
      t.V[k2] += 0.5;
      EXPECT_GT(std::fabs(Ks - want.first), 1e-3);
      MatDisLi::KsKa moved;
      ASSERT_TRUE(MatDisLi::CalcLi93KsKa(t, moved));
      EXPECT_NEAR(moved.Ks, want.first, 1e-10);
      EXPECT_NEAR(moved.Ka, want.second, 1e-10);
    }
  }
  EXPECT_EQ(differ, kMixedPairs);
}

namespace {

// The kind of a pair of aligned coding sequences, as the comparison sorts
// them: "multi" when some codon pair differs at two or three positions,
// else "ML" when some site class holds transversions and observed
// proportions that K80 with kappa >= 0 cannot meet (with a = 1 - 2P - Q and
// b = 1 - 2Q: a^2 >= b, or a or b not above 0; ORVAK then takes the
// maximum-likelihood fit, at kappa = 0 or at saturation, where seqinr keeps
// the formulas), else "mixed" when CGG meets UGG, else "alike". A class
// with no more transitions than half its transversions that the model does
// meet is fitted by maximum likelihood as well, which gives the formulas'
// values: such pairs are alike.
std::string KindOf(const std::string &a, const std::string &b, const MatDisLi::Tally &t) {
  bool multi = false, mixed = false;
  for (std::size_t c = 0; c + 3 <= std::min(a.size(), b.size()); c += 3) {
    const std::string x = a.substr(c, 3), y = b.substr(c, 3);
    if (x.find_first_not_of("ACGU") != std::string::npos || y.find_first_not_of("ACGU") != std::string::npos)
      continue;
    multi = multi || (x[0] != y[0]) + (x[1] != y[1]) + (x[2] != y[2]) > 1;
    mixed = mixed || kMixedPairs.count({std::min(x, y), std::max(x, y)}) > 0;
  }
  if (multi) return "multi";
  for (int k = 0; k < 3; ++k) {
    if (!(t.L[k] > 0 && t.V[k] > 0)) continue;
    const double P = t.S[k] / t.L[k], Q = t.V[k] / t.L[k], a = 1 - 2 * P - Q, b = 1 - 2 * Q;
    if (a <= 0 || b <= 0 || a * a >= b) return "ML";
  }
  return mixed ? "mixed" : "alike";
}

// ape's woodmouse as the distance dialog leaves it for Li93: sites 1-963
// without the codon columns that hold a stop codon or a letter other than
// A, C, G, U in any sequence.
std::vector<std::string> WoodmouseCodons(const std::vector<std::string> &seqs) {
  std::vector<std::string> out(seqs.size());
  for (std::size_t c = 0; c < 963; c += 3) {
    bool keep = true;
    for (const auto &s : seqs) {
      const std::string x = s.substr(c, 3);
      keep = keep && x != "UAA" && x != "UAG" && x != "UGA" && x.find_first_not_of("ACGU") == std::string::npos;
    }
    for (std::size_t i = 0; keep && i < seqs.size(); ++i) out[i] += seqs[i].substr(c, 3);
  }
  return out;
}

} // namespace

// Every pair of four sets. Pairs of the kind "alike" equal seqinr's to
// 1e-10; for the others the largest relative difference of Ks and of Ka is
// printed by set and kind, and the table must read as README.md says
// (figures in percent, to one decimal).
TEST_F(Li93AgainstSeqinr, DifferencesOnRealAndSimulatedGenes) {
  const Seqinr ref = ReadSeqinr();
  struct Set {
    std::string key;
    std::vector<std::string> seqs;
  };
  const std::vector<Set> sets = {
      {"lysozyme_small.fas", ReadFasta(Data("distance/lysozyme_small.fas"))},
      {"abglobin.fas", ReadFasta(Data("distance/abglobin.fas"))},
      {"woodmouse.fas", WoodmouseCodons(ReadFasta(Data("distance/woodmouse.fas")))},
      {"li93_divergent.fas", ReadFasta(Data("codonsubst/li93_divergent.fas"))},
  };
  ASSERT_EQ(sets[2].seqs.at(0).size(), 873u); // 291 codons, as in seqinr_li93.txt
  // (set, kind) -> pairs, largest |relative difference| of Ks and of Ka.
  struct Row {
    int n = 0;
    double ks = 0, ka = 0, dks = 0, dka = 0; // relative, absolute
  };
  std::map<std::pair<std::string, std::string>, Row> table;
  int alike = 0;
  for (const Set &s : sets) {
    ASSERT_TRUE(ref.files.count(s.key)) << s.key;
    const auto &want = ref.files.at(s.key);
    const auto n = static_cast<int>(s.seqs.size());
    ASSERT_EQ(want.size(), static_cast<std::size_t>(n * (n - 1) / 2)) << s.key;
    for (int i = 1; i < n; ++i)
      for (int j = 0; j < i; ++j) {
        SCOPED_TRACE(s.key + " pair " + std::to_string(i) + "," + std::to_string(j));
        const auto [Ks, Ka] = KsKa(s.seqs[i], s.seqs[j]);
        const auto [rKs, rKa] = want.at({i, j});
        const std::string kind = KindOf(s.seqs[i], s.seqs[j], TallyOf(s.seqs[i], s.seqs[j]));
        if (kind == "alike") {
          EXPECT_NEAR(Ks, rKs, 1e-10);
          EXPECT_NEAR(Ka, rKa, 1e-10);
          ++alike;
          continue;
        }
        Row &r = table[{s.key, kind}];
        ++r.n;
        r.ks = std::max(r.ks, std::fabs(Ks - rKs) / rKs);
        r.ka = std::max(r.ka, std::fabs(Ka - rKa) / rKa);
        r.dks = std::max(r.dks, std::fabs(Ks - rKs));
        r.dka = std::max(r.dka, std::fabs(Ka - rKa));
      }
  }
  std::printf("Li93 Ks and Ka against seqinr's kaks: %d pairs alike (equal); the others, largest difference in %% "
              "and in absolute terms\n",
              alike);
  std::printf("%-20s %-6s %5s %7s %7s %9s %9s\n", "set", "kind", "pairs", "Ks %", "Ka %", "Ks", "Ka");
  std::map<std::pair<std::string, std::string>, std::pair<double, double>> got;
  for (const auto &[key, r] : table) {
    std::printf("%-20s %-6s %5d %7.1f %7.1f %9.5f %9.5f\n", key.first.c_str(), key.second.c_str(), r.n, 100 * r.ks,
                100 * r.ka, r.dks, r.dka);
    got[key] = {std::round(1000 * r.ks) / 10, std::round(1000 * r.ka) / 10};
  }
  // The README's figures.
  const std::map<std::pair<std::string, std::string>, std::pair<double, double>> readme = {
      {{"lysozyme_small.fas", "multi"}, {5.4, 1.9}}, {{"abglobin.fas", "multi"}, {6.1, 4.9}},
      {{"woodmouse.fas", "ML"}, {0.0, 0.0}},          {{"woodmouse.fas", "multi"}, {0.1, 0.8}},
      {{"li93_divergent.fas", "multi"}, {4.5, 2.5}},
  };
  EXPECT_EQ(got, readme);
  EXPECT_EQ(alike, 80);
}
