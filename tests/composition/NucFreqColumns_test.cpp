// Every printed column of the nucleotide-frequency report read against R:
// the per-sequence base and dinucleotide tables with their tests, both
// heterogeneity blocks, the pooled summary and the n-mer expectations.
// The figures come from brown_nucfreq.txt, made by
//   cd tests/data/composition/nucleotide && Rscript nucfreq_brown.R > brown_nucfreq.txt
// (seqinr counts, chisq.test and pchisq; P values to 15 digits, which the
// report shows in exponent form where four decimals would show 0: each
// sequence's test of equal base frequencies near 1E-23 printed 0.0000);
// the pooled dinucleotide counts are EMBOSS compseq's (brown_compseq2.txt).
#include "composition/mNucFreq.h"

#include "FigureText.h"
#include "NucCompTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

using namespace mNucFreq;
using NucCompTest::Fields;
using NucCompTest::LineStarting;

namespace {

// The fixture's lines by their first word (and the second for "seq",
// "small" and "farseq", which name a sequence): the numbers that follow.
std::map<std::string, std::vector<std::string>> RFigures() {
  std::map<std::string, std::vector<std::string>> m;
  std::ifstream in(NucCompTest::Fixture("brown_nucfreq.txt"));
  for (std::string line; std::getline(in, line);) {
    auto f = Fields(line);
    if (f.empty()) continue;
    std::string key = f[0];
    f.erase(f.begin());
    if (key == "seq" || key == "small" || key == "farseq") {
      key += " " + f[0];
      f.erase(f.begin());
    }
    m[key] = f;
  }
  return m;
}

double Num(const std::vector<std::string> &f, size_t i) { return std::stod(f.at(i)); }

// A printed figure with d decimals agrees with the oracle's value.
void ExpectPrinted(const std::string &printed, double want, int d, const std::string &what) {
  EXPECT_NEAR(std::stod(printed), want, 0.5 * std::pow(10.0, -d) + 1e-9) << what << " printed " << printed;
}

// Compseq's word counts, T written as U.
std::map<std::string, double> Compseq(const std::string &file) {
  std::map<std::string, double> m;
  std::ifstream in(NucCompTest::Fixture(file));
  for (std::string line; std::getline(in, line);) {
    const auto f = Fields(line);
    if (f.size() == 3 && f[0] == "Total") m["Total"] = std::stod(f[2]);
    if (f.size() != 5 || f[0] == "#" || f[0] == "Other") continue;
    m[f[0]] = std::stod(f[1]);
  }
  return m;
}

const std::vector<std::string> kSmall = {"AACAGAUACAAGUCAAUGCAAAGA", "CCGUUACGGUCAGUUCCAGUCUGC",
                                         "GAUUACAGAUUACAGGGCCAUUAG", "UUGCAUGCAGUCGAUCAGUUACGA"};
const std::vector<std::string> kSmallNames = {"s1", "s2", "s3", "s4"};

// AACG and UUGC repeated 60 times: every test far in the tail.
std::vector<std::string> FarSeqs() {
  std::vector<std::string> v(2);
  for (int i = 0; i < 60; ++i) {
    v[0] += "AACG";
    v[1] += "UUGC";
  }
  return v;
}

} // namespace

// Section Ia: counts, Sum, X2, ProbX2 and the four proportions, in both
// layouts (one decimal and X2 to two with dinucleotides, whole counts and X2
// to three without); section IIa: the sixteen counts (pooled against compseq),
// Sum, X2 and P.
TEST(NucFreqColumns, PerSequenceTablesAgreeWithR) {
  const auto R = RFigures();
  const SeqData d = NucCompTest::ReadFixture("brown.fas");
  const Counts c = CountSeqs(d.sSeq, false, true, nullptr);
  struct Set {
    std::string key;
    std::vector<std::string> names;
    Counts c;
  };
  for (const Set &set : {Set{"seq", d.sSeqName, c}, Set{"small", kSmallNames, CountSeqs(kSmall, false, true, nullptr)}})
    for (const bool bLayoutA : {true, false}) {
      const std::string ia = PartIa(set.c, set.names, 11, bLayoutA, true, nullptr);
      for (const auto &name : set.names) {
        const auto &r = R.at(set.key + " " + name);
        const auto f = Fields(LineStarting(ia, name + " "));
        ASSERT_EQ(f.size(), 12u) << name;
        double sum = 0;
        for (int b = 0; b < 4; ++b) sum += std::stod(f[1 + b]);
        EXPECT_EQ(std::stod(f[5]), sum) << name;
        for (int b = 0; b < 4; ++b) {
          ExpectPrinted(f[1 + b], Num(r, 2 + b) * sum, bLayoutA ? 1 : 0, name + " count");
          ExpectPrinted(f[8 + b], Num(r, 2 + b), 4, name + " proportion");
        }
        ExpectPrinted(f[6], Num(r, 0), bLayoutA ? 2 : 3, name + " X2");
        FigureText::ExpectShows(f[7], Num(r, 1), 4, name + " ProbX2");
      }
    }

  const auto di = Compseq("brown_compseq2.txt");
  const std::string iia = PartIIa(c, d.sSeqName, 11, true, nullptr);
  std::vector<double> pooled(16, 0);
  double sumAll = 0;
  for (const auto &name : d.sSeqName) {
    const auto &r = R.at("seq " + name);
    const auto f = Fields(LineStarting(iia, name + " "));
    ASSERT_EQ(f.size(), 20u) << name;
    for (int k = 0; k < 16; ++k) pooled[k] += std::stod(f[1 + k]);
    sumAll += std::stod(f[17]);
    ExpectPrinted(f[18], Num(r, 6), 3, name + " dinucleotide X2");
    FigureText::ExpectShows(f[19], Num(r, 7), 4, name + " dinucleotide P");
  }
  const char *lab[16] = {"AA", "AC", "AG", "AT", "CA", "CC", "CG", "CT", "GA", "GC", "GG", "GT", "TA", "TC", "TG", "TT"};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(pooled[k], di.at(lab[k])) << lab[k];
  EXPECT_EQ(sumAll, di.at("Total"));

  const std::vector<std::string> kFarNames = {"f1", "f2"};
  for (const auto &[key, seqs, names] :
       {std::tuple{std::string("small"), kSmall, kSmallNames}, std::tuple{std::string("farseq"), FarSeqs(), kFarNames}}) {
    const Counts sc = CountSeqs(seqs, false, true, nullptr);
    const std::string sia = PartIa(sc, names, 11, false, true, nullptr), siia = PartIIa(sc, names, 11, true, nullptr);
    for (const auto &name : names) {
      const auto &r = R.at(key + " " + name);
      const auto fa = Fields(LineStarting(sia, name + " "));
      ASSERT_EQ(fa.size(), 12u) << name;
      FigureText::ExpectShows(fa[7], Num(r, 1), 4, name + " ProbX2");
      const auto f = Fields(LineStarting(siia, name + " "));
      ASSERT_EQ(f.size(), 20u) << name;
      ExpectPrinted(f[18], Num(r, 6), 3, name + " dinucleotide X2");
      FigureText::ExpectShows(f[19], Num(r, 7), 4, name + " dinucleotide P");
    }
  }
}

// Sections Ib and IIb: Pearson and likelihood-ratio statistics, their df and
// p, and the coefficient (Cramer's V on the 5 x 4 and 5 x 16 tables, the
// corrected contingency coefficient on a 4 x 4 one).
TEST(NucFreqColumns, HeterogeneityBlocksAgreeWithR) {
  const auto R = RFigures();
  const SeqData d = NucCompTest::ReadFixture("brown.fas");
  const Counts c = CountSeqs(d.sSeq, false, true, nullptr);
  for (const auto &[key, text] : {std::pair{std::string("het"), PartIb(c, true, false)},
                                  std::pair{std::string("het"), PartIb(c, false, false)},
                                  std::pair{std::string("hetdi"), PartIIb(c, true, false)}}) {
    const auto &r = R.at(key);
    const auto x2 = Fields(LineStarting(text, "Chi-square"));
    const auto g = Fields(LineStarting(text, "Likelihood_ratio_chi-square"));
    const auto v = Fields(LineStarting(text, "Cramer's V"));
    ASSERT_EQ(x2.size(), 4u) << key;
    ASSERT_EQ(g.size(), 4u) << key;
    ASSERT_EQ(v.size(), 3u) << key;
    ExpectPrinted(x2[1], Num(r, 0), 2, key + " X2");
    EXPECT_EQ(x2[2], r[1]) << key;
    FigureText::ExpectShows(x2[3], Num(r, 2), 4, key + " P of X2");
    ExpectPrinted(g[1], Num(r, 3), 2, key + " G");
    EXPECT_EQ(g[2], r[1]) << key;
    FigureText::ExpectShows(g[3], Num(r, 4), 4, key + " P of G");
    ExpectPrinted(v[2], Num(r, 5), 4, key + " Cramer's V");
  }
  const auto &r = R.at("smallhet");
  const std::string ib = PartIb(CountSeqs(kSmall, false, false, nullptr), false, false);
  const auto x2 = Fields(LineStarting(ib, "Chi-square"));
  ASSERT_EQ(x2.size(), 4u);
  ExpectPrinted(x2[1], Num(r, 0), 2, "small X2");
  EXPECT_EQ(x2[2], r[1]);
  FigureText::ExpectShows(x2[3], Num(r, 2), 4, "small P");
  const auto cc = Fields(LineStarting(ib, "Conting. coef. C"));
  ASSERT_EQ(cc.size(), 4u);
  ExpectPrinted(cc[3], Num(r, 3), 4, "small contingency coefficient");
  // Two sequences of other bases: P of 9.5E-52 and 8.3E-72 (0.0000); 400
  // times as long, P below the double range and a G of 1.3E+05, which ran
  // into its name.
  for (const int times : {1, 400}) {
    const auto &f = R.at(times == 1 ? "farhet" : "bighet");
    std::vector<std::string> seqs = FarSeqs();
    for (std::string &q : seqs) {
      const std::string unit = q;
      for (int i = 1; i < times; ++i) q += unit;
    }
    const std::string far = PartIb(CountSeqs(seqs, false, false, nullptr), false, false);
    const auto fx = Fields(LineStarting(far, "Chi-square ")),
               fg = Fields(LineStarting(far, "Likelihood_ratio_chi-square "));
    ASSERT_GE(fx.size(), 4u) << far;
    ASSERT_GE(fg.size(), 4u) << far;
    FigureText::ExpectShows(fx[1], Num(f, 0), 2, "far X2");
    EXPECT_EQ(fx[2], f[1]);
    FigureText::ExpectP(fx, 3, Num(f, 2), 4, "far P of X2");
    FigureText::ExpectShows(fg[1], Num(f, 3), 2, "far G");
    FigureText::ExpectP(fg, 3, Num(f, 4), 4, "far P of G");
  }
}

// The summary: pooled counts and proportions, mean GC% and GT%, pooled
// dinucleotide counts with their expectations, Sum, X2 and p; then the
// 3-mer table's counts and expectations from the pooled proportions.
TEST(NucFreqColumns, SummaryAndNmerExpectationsAgreeWithR) {
  const auto R = RFigures();
  const SeqData d = NucCompTest::ReadFixture("brown.fas");
  const Counts c = CountSeqs(d.sSeq, false, true, nullptr);
  std::array<double, 4> prop{};
  bool bDef = false;
  const std::string sum = Summary(c, true, prop, bDef);
  ASSERT_TRUE(bDef);
  const auto &p = R.at("pooled");
  const auto mono = Compseq("brown_compseq1.txt"), di = Compseq("brown_compseq2.txt");
  const auto obs = Fields(LineStarting(sum, "ObsN "));
  const auto pr = Fields(LineStarting(sum, "Prop "));
  ASSERT_EQ(obs.size(), 5u);
  ASSERT_EQ(pr.size(), 5u);
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(std::stod(obs[1 + b]), mono.at(std::string(1, "ACGT"[b])));
    ExpectPrinted(pr[1 + b], Num(p, b), 4, "pooled proportion");
  }
  ExpectPrinted(LineStarting(sum, "GC% = ").substr(6), Num(p, 4), 4, "GC%");
  ExpectPrinted(LineStarting(sum, "GT% = ").substr(6), Num(p, 5), 4, "GT%");
  // The dinucleotide rows come second: the first "ObsN" is the bases'.
  const auto lines = NucCompTest::Lines(sum);
  std::vector<std::string> diObs, diExp;
  for (const auto &l : lines) {
    if (l.rfind("ObsN", 0) == 0) diObs = Fields(l);
    if (l.rfind("ExpN", 0) == 0) diExp = Fields(l);
  }
  ASSERT_EQ(diObs.size(), 17u);
  ASSERT_EQ(diExp.size(), 17u);
  const auto &e = R.at("pooledexp");
  const char *lab[16] = {"AA", "AC", "AG", "AT", "CA", "CC", "CG", "CT", "GA", "GC", "GG", "GT", "TA", "TC", "TG", "TT"};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(std::stod(diObs[1 + k]), di.at(lab[k])) << lab[k];
    ExpectPrinted(diExp[1 + k], Num(e, k), 2, std::string("expected ") + lab[k]);
  }
  EXPECT_EQ(LineStarting(sum, "Sum = "), "Sum = " + std::to_string(static_cast<int>(di.at("Total"))));
  ExpectPrinted(LineStarting(sum, "X2  = ").substr(6), Num(p, 6), 4, "pooled X2");
  // Brown's p of 6.5E-15 (it printed 0.0000); the short sequences give one
  // that the decimals show.
  FigureText::ExpectShows(LineStarting(sum, "p   = ").substr(6), Num(p, 7), 4, "pooled p");
  std::array<double, 4> smallProp{};
  const std::string small = Summary(CountSeqs(kSmall, false, true, nullptr), true, smallProp, bDef);
  ExpectPrinted(LineStarting(small, "X2  = ").substr(6), Num(R.at("smallpooled"), 0), 4, "small pooled X2");
  FigureText::ExpectShows(LineStarting(small, "p   = ").substr(6), Num(R.at("smallpooled"), 1), 4, "small pooled p");

  const std::string nmer = ReportNmerFreq(d.sSeq, c.n, 3, prop, true);
  const auto &w = R.at("nmer3");
  ASSERT_EQ(w.size(), 64u);
  const auto rows = NucCompTest::Lines(nmer);
  for (size_t k = 0; k < 64; ++k) {
    const auto f = Fields(rows.at(4 + k));
    ASSERT_EQ(f.size(), 3u) << k;
    const size_t colon = w[k].find(':');
    EXPECT_EQ(f[1], w[k].substr(0, colon)) << f[0];
    ExpectPrinted(f[2], std::stod(w[k].substr(colon + 1)), 2, "expected " + f[0]);
  }
}
