// The relative-rate test: patterns, the two likelihoods against direct
// numeric likelihoods (scipy expm), the matrix exponential, fits, report.
#include "RecordingProgress.h"
#include "clock/mCodRates.h"

#include "ClockTestSupport.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

namespace {

const char *kS1 = "AUGGCUAAAGGUCUGCCAGAUUUCACGGGACAUUUAGCCGUAACGAGUCCU";
const char *kS2 = "AUGGCAAAAGGCCUGCCGGAUUUUACGGGUCAUCUAGCAGUGACGAGCCCC";
const char *kS3 = "AUGGCGAAGGGACUCCCUGACUUCACAGGCCACUUGGCUGUCACUAGUCCA";

class RATest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = tGenCode;
    std::string sName;
    mAACod::SetGeneticCode(1, tGenCode, sName);
  }
  void TearDown() override { tGenCode = saved_; }
  GenCodeData saved_;
};

} // namespace

TEST_F(RATest, LikelihoodsMatchDirectNumericOnes) {
  mCodRates::Engine e;
  e.BuildCodonTables();
  EXPECT_EQ(e.iNumSenseCodon, 61);
  std::array<double, 6> counts{};
  const std::int32_t N = e.GetSitePatterns(51, kS1, kS2, kS3, counts);
  EXPECT_EQ(N, 51);
  for (const auto &row : ClockTest::Rows("ratest_lnl.txt")) {
    for (int b = 0; b < 3; ++b) {
      e.dAlpha[static_cast<std::size_t>(b)] = std::stod(row[static_cast<std::size_t>(1 + b)]);
      e.dBeta[static_cast<std::size_t>(b)] = std::stod(row[static_cast<std::size_t>(4 + b)]);
    }
    double lnl;
    if (row[0] == "nuc") {
      lnl = e.NucLnL();
    } else {
      for (int b = 0; b < 3; ++b)
        e.GetCodPMat(b);
      lnl = e.CodLnL();
    }
    // The second codon row has rates a 15-term series cannot handle.
    EXPECT_NEAR(lnl, std::stod(row[7]), 1e-7) << row[0] << " " << row[1];
  }
}

TEST_F(RATest, TransitionProbabilitiesByEitherMethodAgree) {
  mCodRates::Engine e;
  e.BuildCodonTables();
  std::array<double, 6> c{};
  e.GetSitePatterns(51, kS1, kS2, kS3, c);
  e.dAlpha = {0, 0, 80};
  e.dBeta = {0, 0, 60};
  e.GetCodPMat(0);
  e.GetCodPMat(2);
  const auto n = static_cast<std::size_t>(e.iNumSenseCodon);
  // The same rate matrix by scaling and squaring.
  std::vector<double> Q(n * n, 0.0);
  for (const auto &p : e.pairs)
    Q[static_cast<std::size_t>(p.from) * n + static_cast<std::size_t>(p.to)] =
        (p.syn ? 80.0 : 60.0) * e.dNucFreq[static_cast<std::size_t>(p.nuc)];
  for (std::size_t i = 0; i < n; ++i) {
    double s = 0;
    for (std::size_t j = 0; j < n; ++j)
      s += Q[i * n + j];
    Q[i * n + i] = -s;
  }
  const std::vector<double> P = mCodRates::ExpM(Q, e.iNumSenseCodon);
  for (std::size_t i = 0; i < n; ++i) {
    double s = 0;
    for (std::size_t j = 0; j < n; ++j) {
      EXPECT_NEAR(e.PCod[0][i * n + j], i == j ? 1.0 : 0.0, 1e-12);
      EXPECT_NEAR(e.PCod[2][i * n + j], P[i * n + j], 1e-10);
      s += P[i * n + j];
    }
    EXPECT_NEAR(s, 1.0, 1e-12);
  }
  EXPECT_EQ(e.pairs.size() % 2, 0u);
  for (const auto &nb : e.neighbours)
    EXPECT_LE(nb.size(), 9u);
}

TEST_F(RATest, ExcludedSitesLeaveCountsPatternsAndCodons) {
  mCodRates::Engine e;
  e.BuildCodonTables();
  std::array<double, 6> c{};
  // Site 5 has a gap in one sequence: codons are 1-2-3, 4-6-7, 8-9-10.
  const std::int32_t N = e.GetSitePatterns(10, "AUGCAUGGCC", "AUGC-UGGCU", "AUGCRUGGCC", c);
  EXPECT_EQ(N, 9);
  ASSERT_EQ(e.tCodPattern.size(), 3u);
  EXPECT_EQ(e.byteSenseCodon[static_cast<std::size_t>(e.tCodPattern[1].iState[0])], "CUG");
  EXPECT_EQ(e.byteSenseCodon[static_cast<std::size_t>(e.tCodPattern[2].iState[1])], "GCU");
  EXPECT_EQ(c[0], 1); // one transition between 1 and 2 (C/U at site 10)
  EXPECT_EQ(c[3], 0);
  // A stop codon in one sequence drops the codon site, not the nucleotides.
  const std::int32_t N2 = e.GetSitePatterns(6, "UAAGCU", "UACGCU", "UAUGCC", c);
  EXPECT_EQ(N2, 6);
  EXPECT_EQ(e.tCodPattern.size(), 1u);
}

// A column with a gap or N in one sequence is left out whole: the base
// frequencies are those of the sites used (they sum to 1; over all sites
// they summed to 49/51 here), and both likelihoods equal those of the
// three sequences with the two columns deleted.
TEST_F(RATest, ColumnsLeftOutCountNeitherInTheFrequenciesNorInTheLikelihoods) {
  std::string s1 = kS1, s2 = kS2, s3 = kS3;
  s2[6] = '-';
  s3[20] = 'N';
  std::string d1, d2, d3;
  for (std::size_t i = 0; i < s1.size(); ++i)
    if (i != 6 && i != 20) {
      d1 += s1[i];
      d2 += s2[i];
      d3 += s3[i];
    }
  mCodRates::Engine a, b;
  a.BuildCodonTables();
  b.BuildCodonTables();
  std::array<double, 6> ca{}, cb{};
  EXPECT_EQ(a.GetSitePatterns(51, s1, s2, s3, ca), 49);
  EXPECT_EQ(b.GetSitePatterns(49, d1, d2, d3, cb), 49);
  double sum = 0;
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(a.dNucFreq[static_cast<std::size_t>(k)], b.dNucFreq[static_cast<std::size_t>(k)]) << k;
    sum += a.dNucFreq[static_cast<std::size_t>(k)];
  }
  EXPECT_NEAR(sum, 1.0, 1e-15);
  EXPECT_EQ(ca, cb);
  for (mCodRates::Engine *e : {&a, &b}) {
    e->dAlpha = {0.3, 0.2, 0.5};
    e->dBeta = {0.1, 0.15, 0.2};
    for (int k = 0; k < 3; ++k)
      e->GetCodPMat(k);
  }
  EXPECT_NEAR(a.NucLnL(), b.NucLnL(), 1e-9);
  EXPECT_NEAR(a.CodLnL(), b.CodLnL(), 1e-9);
}

TEST_F(RATest, FitsNeverLowerTheLikelihoodAndTiedParametersStayEqual) {
  mCodRates::Engine e;
  e.BuildCodonTables();
  std::array<double, 6> c{};
  const std::int32_t N = e.GetSitePatterns(51, kS1, kS2, kS3, c);
  e.InitAlphaBeta(N, c);
  const double start = e.NucLnL();
  e.Fit(true, false, false, 10, nullptr);
  const double full = e.dLnL;
  EXPECT_GE(full, start);
  EXPECT_NEAR(full, e.NucLnL(), 1e-12); // the kept value is a fresh evaluation
  e.Fit(true, true, true, 10, nullptr);
  EXPECT_EQ(e.dAlpha[0], e.dAlpha[1]);
  EXPECT_EQ(e.dBeta[0], e.dBeta[1]);
  EXPECT_LE(e.dLnL, full + 1e-6);
}

TEST_F(RATest, ReportHasBothAnalysesAndItsTests) {
  std::string sOut;
  NullProgress pb;
  // One codon cycle keeps the test quick; the layout is the same.
  mCodRates::RunRATest(51, "one", kS1, "two", kS2, "out", kS3, sOut, &pb, true, 10, 1);
  EXPECT_EQ(sOut.rfind("\r\nRelative-rate tests based on the maximum likelihood method with both the\r\n", 0), 0u);
  for (const char *s : {"Ingroup1: one\r\n", "Nucleotide site patterns", "Codon site patterns", "Full model      ",
                        "Full Model      ", "Constrain Betas ", "Alpha: synonymous substitutions",
                        "'Constrain beta' versus 'constrain both'", "Constrain both      2"})
    EXPECT_NE(sOut.find(s), std::string::npos) << s;
  EXPECT_EQ(pb.lValue, 1);
  std::string sNuc;
  mCodRates::RunRATest(51, "one", kS1, "two", kS2, "out", kS3, sNuc, nullptr, false);
  EXPECT_EQ(sNuc.find("Codon"), std::string::npos);
  EXPECT_NE(sNuc.find("nucleotide-based HKY85 model."), std::string::npos);
}

TEST_F(RATest, DataWithoutATestAreRefusedWithAMessage) {
  std::string sOut;
  EXPECT_THROW(mCodRates::RunRATest(4, "a", "AGAG", "b", "AGGA", "c", "GAAG", sOut, nullptr, false), OrvakError);
  EXPECT_THROW(mCodRates::RunRATest(3, "a", "---", "b", "ACG", "c", "ACG", sOut, nullptr, false), OrvakError);
  // Three sequences without a difference (a site with N left out): every
  // rate fits at 0 and every model alike.
  try {
    mCodRates::RunRATest(12, "a", "AUGGCUNGCUAG", "b", "AUGGCUAGCUAG", "c", "AUGGCUCGCUAG", sOut, nullptr, true);
    ADD_FAILURE() << "no refusal";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Source, "RunRATest");
    EXPECT_EQ(e.Description.rfind("The three sequences are identical at every site used", 0), 0u) << e.Description;
  }
}

TEST_F(RATest, EveryTestRowHasTheChiSquareProbabilityOfItsDegreesOfFreedom) {
  // Each row's chi-square is twice the difference of the printed
  // log-likelihoods, and its P is R's pchisq(x, df, lower.tail = FALSE) at
  // that statistic (ratest_pchisq.txt): df 1, 1, 2 against the full model,
  // 1 and 1 for the nested pairs, in both analyses.
  std::map<std::string, std::vector<double>> R; // "analysis/row": df, x, P
  for (const auto &row : ClockTest::Rows("ratest_pchisq.txt"))
    R[row[0] + "/" + row[1]] = {std::stod(row[2]), std::stod(row[3]), std::stod(row[4])};
  ASSERT_EQ(R.size(), 10u);
  std::string sOut;
  NullProgress pb;
  mCodRates::RunRATest(51, "one", kS1, "two", kS2, "out", kS3, sOut, &pb, true, 10, 1);
  std::vector<std::string> L;
  {
    std::istringstream in(sOut);
    for (std::string line; std::getline(in, line);)
      L.push_back(line.substr(0, line.find('\r')));
  }
  int nRows = 0;
  for (const char *analysis : {"nuc", "cod"}) {
    const std::string sHead = std::string(analysis) == "nuc" ? "Nucleotide analysis" : "Codon analysis";
    std::size_t i = 0;
    while (i < L.size() && L[i].find(sHead) == std::string::npos)
      ++i;
    ASSERT_LT(i, L.size()) << sHead;
    // The log-likelihoods: full, both constrained, alphas, betas.
    double lnL[4] = {};
    int got = 0;
    for (; i < L.size() && got < 4; ++i)
      for (const char *lbl : {"Full model", "Full Model", "Constrain Both", "Constrain Alphas", "Constrain Betas"})
        if (L[i].rfind(lbl, 0) == 0)
          lnL[got++] = std::stod(L[i].substr(L[i].rfind(' ')));
    ASSERT_EQ(got, 4) << sHead;
    const auto check = [&](const std::string &sRow, double x, double p, double dLR) {
      SCOPED_TRACE(std::string(analysis) + " " + sRow);
      const auto &r = R.at(std::string(analysis) + "/" + sRow);
      EXPECT_NEAR(x, dLR, 2e-3);   // twice the printed difference
      EXPECT_NEAR(x, r[1], 6e-4);  // the statistic R was given
      EXPECT_NEAR(p, r[2], 6e-6);  // R's upper tail with the row's df
      ++nRows;
    };
    struct Full {
      const char *label, *key;
      int iConstrained;
    } full[] = {{"Constrain alpha     1", "alpha", 2}, {"Constrain beta      1", "beta", 3},
                {"Constrain both      2", "both", 1}};
    for (const Full &f : full) {
      std::size_t k = i;
      while (k < L.size() && L[k].rfind(f.label, 0) != 0)
        ++k;
      ASSERT_LT(k, L.size()) << f.label;
      // Figures as words: a wide one keeps its blank instead of joining
      // its neighbour.
      double x = 0, p = 0;
      ASSERT_TRUE(std::istringstream(L[k].substr(21)) >> x >> p) << L[k];
      check(f.key, x, p, 2 * (lnL[0] - lnL[f.iConstrained]));
    }
    struct Nested {
      const char *title, *key;
      int iFrom;
    } nested[] = {{"'Constrain alpha' versus 'constrain both'", "alpha_both", 2},
                  {"'Constrain beta' versus 'constrain both'", "beta_both", 3}};
    for (const Nested &nst : nested) {
      std::size_t k = i;
      while (k < L.size() && L[k] != nst.title)
        ++k;
      ASSERT_LT(k + 4, L.size()) << nst.title;
      EXPECT_EQ(L[k + 2], "DF                   1");
      ASSERT_EQ(L[k + 3].rfind("Chi-square", 0), 0u);
      ASSERT_EQ(L[k + 4].rfind("P   ", 0), 0u);
      check(nst.key, std::stod(L[k + 3].substr(10)), std::stod(L[k + 4].substr(1)), 2 * (lnL[nst.iFrom] - lnL[1]));
    }
  }
  EXPECT_EQ(nRows, 10);
}

// Cancel during the codon fits (the main window's progress window, which
// they report to) ends the test with errCancel at their next cycle, so
// that the command leaves the report as it was; it ran on to its end.
TEST_F(RATest, CancelDuringTheCodonFitsEndsTheTest) {
  TestSupport::StoppedProgress stop;
  std::string sOut;
  long lErr = 0;
  try {
    mCodRates::RunRATest(51, "one", kS1, "two", kS2, "out", kS3, sOut, &stop, true);
  } catch (const OrvakError &e) {
    lErr = e.Number;
  }
  EXPECT_EQ(lErr, ErrHandler::errCancel);
}
