// The relative-rate test: patterns, the two likelihoods against direct
// numeric likelihoods (scipy expm), the matrix exponential, fits, report.
#include "clock/mCodRates.h"

#include "ClockTestSupport.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cmath>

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
}
