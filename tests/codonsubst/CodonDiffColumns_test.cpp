// The counting columns of the codon-difference summary and of the summary
// matrices for the seven aligned lysozyme genes, against codon pairs
// classed with Biopython's standard code (codondiff_lysozyme.txt, made by
//   cd tests/data/composition/codon && /usr/bin/python3 codondiff_lysozyme.py > codondiff_lysozyme.txt);
// and the counts of every report of the window for genes with stop codons
// (tests/data/codonsubst/codondiff_stops.py).
#include "codonsubst/mCodonSubst.h"

#include "codonusage/CodonTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace mCodonSubst;

namespace {

// Identical codons, then 7 synonymous and 7 nonsynonymous counts by
// differing sites (100 010 001 110 101 011 111).
using Tally = std::array<int, 15>;

struct Oracle {
  std::map<std::pair<int, int>, Tally> pairs; // 0-based
  Tally pooled{};
};

Oracle ReadOracle(const std::string &sPath = CodonTest::Fixture("codondiff_lysozyme.txt")) {
  Oracle o;
  std::istringstream in(TestSupport::ReadAll(sPath));
  for (std::string line; std::getline(in, line);) {
    const auto f = TestSupport::Words(line);
    Tally t{};
    for (size_t k = 0; k < 15; ++k) {
      t[k] = std::stoi(f.at(3 + k));
      o.pooled[k] += t[k];
    }
    o.pairs[{std::stoi(f[1]) - 1, std::stoi(f[2]) - 1}] = t;
  }
  return o;
}

class CodonDiffColumns : public ::testing::Test {
protected:
  void SetUp() override {
    savedCode_ = tGenCode;
    CodonTest::UseCode(1);
    std::vector<std::string> seqs, names;
    CodonTest::ReadFixture("lysozyme.fasta", seqs, names);
    d_ = CodonTest::Coding(seqs, names);
    d_.bAligned = true;
  }
  void TearDown() override { tGenCode = savedCode_; }
  GenCodeData savedCode_;
  SeqData d_;
};

// One table block (a pair's or the pooled one) read back as a Tally, with
// each Prop checked against its Freq over the block's sum.
Tally ReadBlock(const std::vector<std::string> &ln, size_t &i, const std::string &what) {
  Tally t{};
  int kind = -1, row = 0;
  int sums = 0;
  double total[2] = {0, 0};
  std::vector<std::pair<int, double>> props; // index in t, printed prop
  for (; i < ln.size() && sums < 2; ++i) {
    auto f = TestSupport::Words(ln[i]);
    if (f.empty()) continue;
    if (f[0] == "Identical") {
      t[0] = std::stoi(f.at(1));
      continue;
    }
    if (f[0] == "Synonymous" || f[0] == "Nonsynonymous") {
      kind = f[0] == "Synonymous" ? 0 : 1;
      row = 0;
      f.erase(f.begin());
    } else if (f[0] == "Sum") {
      EXPECT_EQ(kind, sums) << what;
      total[sums++] = std::stod(f.at(1));
      continue;
    } else if (kind < 0 || f[0].find_first_not_of("01") != std::string::npos) {
      continue;
    }
    static const char *kId[7] = {"100", "010", "001", "110", "101", "011", "111"};
    EXPECT_EQ(f.at(0), kId[row]) << what;
    const int idx = 1 + 7 * kind + row;
    t[static_cast<size_t>(idx)] = std::stoi(f.at(1));
    props.emplace_back(idx, std::stod(f.at(2)));
    ++row;
  }
  for (const auto &[idx, prop] : props) {
    const double sum = total[idx < 8 ? 0 : 1];
    EXPECT_NEAR(prop, sum > 0 ? t[static_cast<size_t>(idx)] / sum : 0.0, 0.0005 + 1e-9) << what << " prop " << idx;
  }
  int syn = 0, non = 0;
  for (int k = 0; k < 7; ++k) {
    syn += t[1 + k];
    non += t[8 + k];
  }
  EXPECT_EQ(total[0], syn) << what;
  EXPECT_EQ(total[1], non) << what;
  return t;
}

} // namespace

// Identical, Freq, Prop and Sum of every pair and of the pooled pairs.
TEST_F(CodonDiffColumns, SummaryCountsAgreeWithBiopython) {
  const Oracle o = ReadOracle();
  std::vector<std::string> labels;
  for (const auto &[p, t] : o.pairs) labels.push_back(std::to_string(p.first + 1) + ".." + std::to_string(p.second + 1));
  const auto ln = TestSupport::SplitLines(CodDiffSummary(d_, labels, "lysozyme.fasta", nullptr));
  size_t i = 0;
  int blocks = 0;
  for (const auto &[p, t] : o.pairs) {
    const std::string head = d_.sSeqName[p.first] + " vs. " + d_.sSeqName[p.second];
    while (i < ln.size() && ln[i] != head) ++i;
    ASSERT_LT(i, ln.size()) << head;
    EXPECT_EQ(ReadBlock(ln, i, head), t) << head;
    ++blocks;
  }
  while (i < ln.size() && ln[i] != "Output for pooled sequences:") ++i;
  ASSERT_LT(i, ln.size());
  EXPECT_EQ(ReadBlock(ln, i, "pooled"), o.pooled);
  EXPECT_EQ(blocks, 21);
}

// The six lower-triangle matrices: synonymous and nonsynonymous codon
// differences at one, two and three sites for every pair.
TEST_F(CodonDiffColumns, MatricesAgreeWithBiopython) {
  const Oracle o = ReadOracle();
  std::vector<std::string> labels;
  for (const auto &[p, t] : o.pairs) labels.push_back(std::to_string(p.second + 1) + ".." + std::to_string(p.first + 1));
  const auto ln = TestSupport::SplitLines(CodDiffMat(d_, labels, "lysozyme.fasta", nullptr));
  const char *kTitle[6] = {"Synonymous and differing at one", "Synonymous and differing at two",
                           "Synonymous and differing at three", "Nonsynonymous and differing at one",
                           "Nonsynonymous and differing at two", "Nonsynonymous and differing at three"};
  // Sites 1, 2, 3 of the 100 ... 111 classes.
  const int kSites[7] = {1, 1, 1, 2, 2, 2, 3};
  for (int m = 0; m < 6; ++m) {
    size_t i = 0;
    while (i < ln.size() && ln[i].rfind(kTitle[m], 0) != 0) ++i;
    ASSERT_LT(i, ln.size()) << kTitle[m];
    int cells = 0;
    for (int r = 1; r < 7; ++r) {
      while (i < ln.size() && (TestSupport::Words(ln[i]).empty() || TestSupport::Words(ln[i])[0] != d_.sSeqName[r])) ++i;
      ASSERT_LT(i, ln.size()) << kTitle[m] << " row " << r;
      const auto f = TestSupport::Words(ln[i]);
      ASSERT_EQ(f.size(), static_cast<size_t>(r + 1)) << ln[i];
      for (int c = 0; c < r; ++c) {
        const Tally &t = o.pairs.at({c, r});
        int want = 0;
        for (int k = 0; k < 7; ++k)
          if (kSites[k] == m % 3 + 1) want += t[static_cast<size_t>(1 + 7 * (m / 3) + k)];
        EXPECT_EQ(std::stoi(f[static_cast<size_t>(1 + c)]), want) << kTitle[m] << " " << r << "," << c;
        ++cells;
      }
    }
    EXPECT_EQ(cells, 21);
  }
}

// Genes with stop codons: against a sense codon one site away (TAC/TAA,
// TGG/TGA), against another stop (TAA/TAG, TAG/TGA), against a gap codon.
// A codon pair with a stop in either sequence is no substitution between
// amino acids, whichever sequence of the pair holds the stop: every report
// of the window leaves it out for the pair in either order, and for the
// buffer in either order (the matrices put the later sequence's row first).
TEST(CodonDiffStops, PairsWithAStopAreLeftOutWhicheverSequenceHoldsIt) {
  struct Restore {
    GenCodeData saved = tGenCode;
    ~Restore() { tGenCode = saved; }
  } restore;
  CodonTest::UseCode(1);
  const Oracle o = ReadOracle(std::string(ORVAK_TEST_DATA) + "/codonsubst/codondiff_stops.txt");
  ASSERT_EQ(o.pairs.size(), 10u);
  std::vector<std::string> seqs, names;
  {
    std::string text = TestSupport::ReadAll(std::string(ORVAK_TEST_DATA) + "/codonsubst/stops.fasta");
    std::int32_t n = 0, L = 0;
    ReadSeq::ReadFASTAStr(text, seqs, names, n, L, true, true);
  }
  ASSERT_EQ(seqs.size(), 5u);
  const char *kTitle[6] = {"Synonymous and differing at one", "Synonymous and differing at two",
                           "Synonymous and differing at three", "Nonsynonymous and differing at one",
                           "Nonsynonymous and differing at two", "Nonsynonymous and differing at three"};
  const int kSites[7] = {1, 1, 1, 2, 2, 2, 3};
  for (bool bReversed : {false, true}) {
    SeqData d = CodonTest::Coding(bReversed ? std::vector<std::string>(seqs.rbegin(), seqs.rend()) : seqs,
                                  bReversed ? std::vector<std::string>(names.rbegin(), names.rend()) : names);
    d.bAligned = true;
    // Buffer position of the oracle's sequence k (0-based).
    auto pos = [&](int k) { return bReversed ? 4 - k : k; };
    for (bool bLaterFirst : {false, true}) {
      const std::string what = std::string(bReversed ? "buffer reversed, " : "") +
                               (bLaterFirst ? "labels later..earlier" : "labels earlier..later");
      std::vector<std::string> labels;
      std::vector<std::pair<int, int>> shown; // buffer positions in label order
      for (const auto &[p, t] : o.pairs) {
        int a = pos(p.first), b = pos(p.second);
        if ((a > b) != bLaterFirst) std::swap(a, b);
        labels.push_back(std::to_string(a + 1) + ".." + std::to_string(b + 1));
        shown.emplace_back(a, b);
      }
      auto tally = [&](int a, int b) { return o.pairs.at({std::min(pos(a), pos(b)), std::max(pos(a), pos(b))}); };
      auto head = [&](int a, int b) { return d.sSeqName[a] + " vs. " + d.sSeqName[b]; };
      // Summary: every pair's block.
      {
        const auto ln = TestSupport::SplitLines(CodDiffSummary(d, labels, "stops.fasta", nullptr));
        size_t i = 0;
        for (const auto &[a, b] : shown) {
          while (i < ln.size() && ln[i] != head(a, b)) ++i;
          ASSERT_LT(i, ln.size()) << what << " " << head(a, b);
          EXPECT_EQ(ReadBlock(ln, i, head(a, b)), tally(a, b)) << what << " " << head(a, b);
        }
      }
      // Matrices: the cell of every pair.
      {
        const auto ln = TestSupport::SplitLines(CodDiffMat(d, labels, "stops.fasta", nullptr));
        for (int m = 0; m < 6; ++m) {
          size_t top = 0;
          while (top < ln.size() && ln[top].rfind(kTitle[m], 0) != 0) ++top;
          ASSERT_LT(top, ln.size()) << kTitle[m];
          for (const auto &[a, b] : shown) {
            const int r = std::max(a, b), c = std::min(a, b);
            size_t i = top;
            auto rowOf = [&](const std::string &l) {
              const auto w = TestSupport::Words(l);
              return !w.empty() && w[0] == d.sSeqName[r];
            };
            while (i < ln.size() && !rowOf(ln[i])) ++i;
            ASSERT_LT(i, ln.size()) << what << " " << kTitle[m] << " row " << r;
            const auto f = TestSupport::Words(ln[i]);
            const Tally t = tally(a, b);
            int want = 0;
            for (int k = 0; k < 7; ++k)
              if (kSites[k] == m % 3 + 1) want += t[static_cast<size_t>(1 + 7 * (m / 3) + k)];
            EXPECT_EQ(std::stoi(f.at(static_cast<size_t>(1 + c))), want)
                << what << " " << kTitle[m] << " " << head(a, b);
          }
        }
      }
      // Per-pair tables: the number of nonsynonymous differences.
      // One-step substitutions: the nonsynonymous differences at one site,
      // by codon position.
      {
        const auto all = TestSupport::SplitLines(CodDiffAllPairs(d, labels, "stops.fasta", nullptr));
        const auto one = TestSupport::SplitLines(All1Step(d, 0, labels, "stops.fasta", nullptr).sReport);
        size_t i = 0, j = 0;
        for (const auto &[a, b] : shown) {
          const Tally t = tally(a, b);
          int non = 0;
          for (int k = 8; k < 15; ++k) non += t[static_cast<size_t>(k)];
          while (i < all.size() && all[i] != head(a, b)) ++i;
          while (i < all.size() && all[i].rfind("Num NS: ", 0) != 0) ++i;
          ASSERT_LT(i, all.size()) << what << " " << head(a, b);
          EXPECT_EQ(all[i], "Num NS: " + std::to_string(non)) << what << " " << head(a, b);
          while (j < one.size() && one[j] != head(a, b)) ++j;
          while (j < one.size() && one[j].rfind("Sum ", 0) != 0) ++j;
          ASSERT_LT(j, one.size()) << what << " " << head(a, b);
          const auto f = TestSupport::Words(one[j]);
          ASSERT_EQ(f.size(), 5u) << one[j];
          EXPECT_EQ(f[1] + " " + f[2] + " " + f[3] + " " + f[4],
                    std::to_string(t[8]) + " " + std::to_string(t[9]) + " " + std::to_string(t[10]) + " " +
                        std::to_string(t[8] + t[9] + t[10]))
              << what << " " << head(a, b);
        }
      }
    }
  }
}
