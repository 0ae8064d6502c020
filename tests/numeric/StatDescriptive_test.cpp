// Descriptive statistics, moments and the correlation / covariance builders.
// Reference numbers come from R 4.2 and SciPy 1.10 (commands beside them).
#include "TestSupport.h"
#include "RecordingProgress.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "numeric/MathStat.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"
#include "platform/ScriptedUi.h"

namespace SD = StatDescriptive;
using Matrix = std::vector<std::vector<double>>;

namespace {

const std::vector<double> kX = {2.5, 3.1, 4.7, 1.2, 8.9, 5.5, 3.3, 7.1, 6.0, 2.2, 9.4, 4.4};
const std::vector<int> kW = {1, 2, 1, 3, 1, 2, 2, 1, 1, 2, 1, 3};
const std::vector<float> kY = {1.1f, 2.0f, 3.9f, 0.5f, 7.7f, 5.0f, 2.9f, 6.1f, 6.6f, 1.0f, 8.8f, 3.0f};

} // namespace

// R: x <- c(2.5,3.1,4.7,1.2,8.9,5.5,3.3,7.1,6.0,2.2,9.4,4.4); w <- c(1,2,1,3,1,2,2,1,1,2,1,3)
//    mean(x); var(x); sd(x); m <- weighted.mean(x,w); sum(w*(x-m)^2)/(sum(w)-1)
// SciPy: stats.skew(x, bias=False), stats.kurtosis(x, bias=False)
TEST(StatDescriptive, AgreesWithROnASample) {
  const int32_t n = 12;
  EXPECT_NEAR(SD::SimpleMean(kX, n), 4.8583333333333334, 1e-14);
  EXPECT_NEAR(SD::SampleVariance(kX, n), 6.8608333333333338, 1e-12);
  double m = 0, sd = 0;
  SD::MeanAndSD(kX, n, m, sd);
  EXPECT_NEAR(m, 4.8583333333333334, 1e-14);
  EXPECT_NEAR(sd, 2.6193192499833491, 1e-12);

  double sumw = 0;
  EXPECT_NEAR(SD::AMean(kX, n, kW, sumw), 4.18, 1e-14);
  EXPECT_EQ(sumw, 20);
  double wm = 0;
  EXPECT_NEAR(SD::WeightedVariance(kX, n, kW, wm, sumw), 5.602736842105263, 1e-12);
  EXPECT_NEAR(wm, 4.18, 1e-14);

  double skew = 0, kurt = 0;
  EXPECT_TRUE(PrintUtil::Moments(kX, n, m, sd, skew, kurt));
  EXPECT_NEAR(m, 4.8583333333333334, 1e-14);
  EXPECT_NEAR(sd, 2.6193192499833491, 1e-12);
  EXPECT_NEAR(skew, 0.5010183040775679, 1e-12);
  EXPECT_NEAR(kurt, -0.702775507947484, 1e-12);

  // R: y <- c(1.1,2.0,3.9,0.5,7.7,5.0,2.9,6.1,6.6,1.0,8.8,3.0); cor(x, y)  (y held as floats here)
  EXPECT_NEAR(SD::Correl(kX, kY, n), 0.98024296411568146, 1e-7);
}

TEST(StatDescriptive, SmallCasesAndNeutralValues) {
  double sumw = 0, m = 0, sd = -1;
  EXPECT_DOUBLE_EQ(SD::AMean(std::vector<double>{1, 4}, 2, std::vector<double>{2, 1}, sumw), 2.0);
  EXPECT_EQ(sumw, 3);
  EXPECT_DOUBLE_EQ(SD::WeightedVariance(std::vector<double>{1, 4}, 2, std::vector<double>{2, 1}, m, sumw), 3.0);
  EXPECT_DOUBLE_EQ(m, 2.0);
  // All weights 1 give the plain mean.
  EXPECT_DOUBLE_EQ(SD::AMean(kX, 12, std::vector<int>(12, 1), sumw), SD::SimpleMean(kX, 12));
  // Nothing to spread over: variance 0 and the single item as mean.
  EXPECT_EQ(SD::WeightedVariance(std::vector<double>{7}, 1, std::vector<double>{2}, m, sumw), 0);
  EXPECT_EQ(m, 7);

  SD::MeanAndSD(std::vector<double>{5.5}, 1, m, sd);
  EXPECT_EQ(m, 5.5);
  EXPECT_EQ(sd, 0);
  SD::MeanAndSD(std::vector<int>{2, 4, 4, 4, 5, 5, 7, 9}, 8, m, sd);
  EXPECT_DOUBLE_EQ(m, 5);
  EXPECT_DOUBLE_EQ(sd, std::sqrt(32.0 / 7));
  // Equal items of some size leave a rounding residue, never a spread.
  SD::MeanAndSD(std::vector<double>{1000.1, 1000.1, 1000.1}, 3, m, sd);
  EXPECT_EQ(sd, 0);
  // Small items keep their spread (a slow clock's tree lengths; R:
  // sd(c(1, 1.1, 1.3) * 1e-8) = 1.5275252316519467e-09).
  SD::MeanAndSD(std::vector<double>{1e-8, 1.1e-8, 1.3e-8}, 3, m, sd);
  EXPECT_NEAR(sd, 1.5275252316519467e-09, 1e-23);
  EXPECT_EQ(SD::SampleVariance(kX, 1), 0);
  EXPECT_EQ(SD::SimpleMean(kX, 0), 0);

  double skew = 1, kurt = 1;
  // Three values have a skewness (R: m3 / m2^1.5 * sqrt(n (n-1)) / (n-2)
  // = 1.63005916171189) but no kurtosis.
  PrintUtil::Moments(std::vector<double>{1, 2, 9}, 3, m, sd, skew, kurt);
  EXPECT_NEAR(skew, 1.63005916171189, 1e-12);
  EXPECT_EQ(kurt, 0);
  PrintUtil::Moments(std::vector<double>{2, 2, 2, 2}, 4, m, sd, skew, kurt);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(sd, 0);
  EXPECT_EQ(skew, 0);
  EXPECT_EQ(kurt, 0);

  // Zero divisors raise instead of returning infinities.
  EXPECT_EQ(TestSupport::ErrNum([&] { SD::AMean(std::vector<double>{1, 2}, 2, std::vector<double>{1, -1}, sumw); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([&] { SD::MeanAndSD(kX, 0, m, sd); }), 11);
  EXPECT_EQ(TestSupport::ErrNum([&] { PrintUtil::Moments(kX, 0, m, sd, skew, kurt); }), 11);
  // A count beyond the array is a subscript error, not a read past the end.
  EXPECT_EQ(TestSupport::ErrNum([&] { SD::SimpleMean(kX, 13); }), 9);
}

// More than 46,341 items: the count products no longer fit 32 bits, which
// must not matter. x = 0,1,...,n-1 has variance n (n + 1) / 12.
TEST(StatDescriptive, LongSamplesDoNotOverflow) {
  const int32_t n = 100000;
  std::vector<int32_t> x(n);
  for (int32_t i = 0; i < n; ++i)
    x[i] = i;
  const double expected = static_cast<double>(n) * (n + 1) / 12;
  EXPECT_NEAR(SD::SampleVariance(x, n), expected, expected * 1e-12);
  double m = 0, sd = 0, skew = 1, kurt = 0;
  PrintUtil::Moments(x, n, m, sd, skew, kurt);
  EXPECT_NEAR(sd * sd, expected, expected * 1e-12);
  EXPECT_NEAR(skew, 0, 1e-9);
  // The excess kurtosis of a uniform sample tends to -1.2.
  EXPECT_NEAR(kurt, -1.2, 1e-4);
}

TEST(StatDescriptive, EmptyMeanAsksAndReturnsZero) {
  for (int answer : {Ui::vbAbort, Ui::vbRetry, Ui::vbIgnore}) {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(answer);
    double sumw = -1;
    double r = -1;
    const long err = TestSupport::ErrNum([&] { r = SD::AMean(std::vector<double>{}, 0, std::vector<double>{}, sumw); });
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sTitle, "Error!");
    EXPECT_EQ(ui->messages[0].sPrompt,
              "AMean:\r\nThe input array is empty. The result is unpredictable if you choose to ignore.");
    EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbAbortRetryIgnore);
    if (answer == Ui::vbIgnore) {
      EXPECT_EQ(err, 0);
      EXPECT_EQ(r, 0);
      EXPECT_EQ(sumw, 0);
    } else {
      EXPECT_EQ(err, 1);
    }
  }
  // Inside a handler the error chain grows and the neutral value comes back.
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbAbort);
  OrvakError outer(5, "Caller", "first");
  ErrHandler::Handling h(outer);
  double sumw = -1;
  EXPECT_EQ(SD::AMean(std::vector<double>{}, 0, std::vector<double>{}, sumw), 0);
  EXPECT_NE(outer.Description.find("The input array is empty."), std::string::npos);
  EXPECT_NE(outer.Source.find("AMean"), std::string::npos);
}

TEST(StatDescriptive, CorrelCases) {
  // A constant series has no co-deviation: 0 without a division.
  EXPECT_EQ(SD::Correl(std::vector<double>{5, 5, 5}, std::vector<double>{1, 2, 4}, 3), 0);
  EXPECT_DOUBLE_EQ(SD::Correl(std::vector<int>{1, 2, 3}, std::vector<int>{2, 4, 6}, 3), 1);
  EXPECT_DOUBLE_EQ(SD::Correl(std::vector<int>{1, 2, 3}, std::vector<int>{6, 4, 2}, 3), -1);

  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbAbort);
  EXPECT_EQ(SD::Correl(std::vector<double>{1}, std::vector<double>{2}, 1), 0);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sTitle, "Error!");
  EXPECT_EQ(ui->messages[0].sPrompt, "Correl:\r\nThe two input arrays each have fewer than 2 elements. "
                                     "Impossible to calculate correlation coefficient.");
}

TEST(StatDescriptive, CorrelBootstrap) {
  EXPECT_EQ(SD::detail::BootstrapSampleSize(30), 30);
  EXPECT_EQ(SD::detail::BootstrapSampleSize(1999), 1999);
  EXPECT_EQ(SD::detail::BootstrapSampleSize(5000), 2000);

  // A perfectly linear sample stays perfectly linear in every resample that
  // holds two distinct pairs; with 5000 pairs that is every resample.
  const int32_t n = 5000;
  std::vector<double> x(n), y(n);
  for (int32_t i = 0; i < n; ++i) {
    x[i] = i;
    y[i] = 3.0 * i + 1;
  }
  NullProgress bar;
  double r = 0, mr = 0, sdr = -1;
  SD::CorrelBootstrap(x, y, n, 20, r, mr, sdr, &bar);
  EXPECT_DOUBLE_EQ(r, 1);
  EXPECT_NEAR(mr, 1, 1e-12);
  EXPECT_EQ(sdr, 0);
  EXPECT_EQ(bar.lMax, 20);
  EXPECT_EQ(bar.lValue, 0);

  // A noisy sample: the bootstrap mean lies close to the full-sample r.
  std::vector<double> x2(300), y2(300);
  for (int32_t i = 0; i < 300; ++i) {
    x2[i] = i % 17;
    y2[i] = (i % 17) + ((i * 7919) % 13) * 0.5;
  }
  SD::CorrelBootstrap(x2, y2, 300, 200, r, mr, sdr, nullptr);
  EXPECT_NEAR(r, SD::Correl(x2, y2, 300), 1e-15);
  EXPECT_NEAR(mr, r, 0.03);
  EXPECT_GT(sdr, 0);
  EXPECT_LT(sdr, 0.1);

  // Too few pairs: the box, and nothing written.
  Ui::ScopedScriptedUi ui;
  r = mr = sdr = -7;
  SD::CorrelBootstrap(x, y, 1, 20, r, mr, sdr, &bar);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("CorrelBootstrap:\r\nThe two input arrays", 0), 0u);
  EXPECT_EQ(r, -7);
  EXPECT_EQ(sdr, -7);
}

TEST(StatDescriptive, GetMultMean) {
  const Matrix t = {{1, 2, 3}, {4, 5, 6}};
  std::vector<double> m;
  SD::GetMultMean(t, m, 3, 2, true);
  EXPECT_EQ(m, (std::vector<double>{2.5, 3.5, 4.5}));
  SD::GetMultMean(t, m, 2, 3, false);
  EXPECT_EQ(m[0], 2);
  EXPECT_EQ(m[1], 5);
  EXPECT_EQ(TestSupport::ErrNum([&] { SD::GetMultMean(t, m, 2, 0, false); }), 1);
}

// R: d <- matrix(c(1,2,NA,4,5,6.5, 2,NA,6,8,9,13, 0.5,1,1.5,NA,3,2, 3,1,4,1,5,9), ncol=4)
//    cor(d, use="pairwise.complete.obs"); cov(d, use="pairwise.complete.obs")
TEST(StatDescriptive, PairwiseMissingAgreesWithR) {
  const double M = -99;
  const Matrix d = {{1, 2, 0.5, 3}, {2, M, 1, 1}, {M, 6, 1.5, 4}, {4, 8, M, 1}, {5, 9, 3, 5}, {6.5, 13, 2, 9}};
  const Matrix rCor = {{1, 0, 0, 0},
                       {0.99431689387251132, 1, 0, 0},
                       {0.81421986905097388, 0.72242196196147057, 1, 0},
                       {0.74538624172347678, 0.68466592502484613, 0.55203721432081554, 1}};
  const Matrix rCov = {{4.95, 0, 0, 0}, {10.5, 16.3, 0, 0}, {2.3125, 3.5, 0.925, 0}, {5.55, 8.2, 1.575, 8.9666666666666668}};
  Matrix r(4, std::vector<double>(4, 42)), c(4, std::vector<double>(4, 42));
  SD::CorrelMatrixMissing(d, r, 6, 4, M);
  MathStat::CovarMatrixMissing(d, c, 6, 4, M);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      if (i > j)
        EXPECT_NEAR(r[i][j], rCor[i][j], 1e-13) << i << "," << j;
      else
        EXPECT_EQ(r[i][j], 42); // diagonal and upper triangle untouched
      if (i >= j)
        EXPECT_NEAR(c[i][j], rCov[i][j], 1e-12) << i << "," << j;
      else
        EXPECT_EQ(c[i][j], 42);
    }

  // The small case: rows 0 and 3 only, the pairs (1, 2) and (4, 8).
  const Matrix s = {{1, 2}, {2, M}, {M, 6}, {4, 8}};
  EXPECT_DOUBLE_EQ(SD::CorrelPairwiseMissing(s, 4, 2, 0, 1, M), 1);
  EXPECT_DOUBLE_EQ(MathStat::CovarPairwiseMissing(s, 4, 2, 0, 1, M), 9);
  // Fewer than two common rows, or no spread: 0 rather than a division by 0.
  const Matrix few = {{1, M}, {M, 2}, {3, 4}};
  EXPECT_EQ(MathStat::CovarPairwiseMissing(few, 3, 2, 0, 1, M), 0);
  EXPECT_EQ(SD::CorrelPairwiseMissing(few, 3, 2, 0, 1, M), 0);
}

// R: e <- matrix(c(1,2,3,4,5, 2,1,4,3,6, 10,8,6,5,1), ncol=3); cor(e); cov(e)
TEST(StatDescriptive, CompleteMatricesInBothOrientations) {
  const Matrix byCol = {{1, 2, 10}, {2, 1, 8}, {3, 4, 6}, {4, 3, 5}, {5, 6, 1}};
  Matrix byRow(3, std::vector<double>(5));
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j)
      byRow[j][i] = byCol[i][j];
  const Matrix rCor = {{1, 0, 0}, {0.82199493652678635, 1, 0}, {-0.97913004865232933, -0.88149136525948291, 1}};
  const Matrix rCov = {{2.5, 0, 0}, {2.5, 3.7, 0}, {-5.25, -5.75, 11.5}};
  for (bool inCols : {true, false}) {
    Matrix r(3, std::vector<double>(3, 42)), c(3, std::vector<double>(3, 42));
    EXPECT_TRUE(SD::CorrelMatrix(inCols ? byCol : byRow, r, 5, 3, inCols));
    EXPECT_TRUE(inCols ? SD::CovarMatrix(byCol, c, 5, 3, true) : SD::CovarMatrix(byRow, c, 3, 5, false));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        if (i > j)
          EXPECT_NEAR(r[i][j], rCor[i][j], 1e-14);
        else
          EXPECT_EQ(r[i][j], 42);
        if (i >= j)
          EXPECT_NEAR(c[i][j], rCov[i][j], 1e-13);
        else
          EXPECT_EQ(c[i][j], 42);
      }
  }
  // The correlations do not depend on the units of a variable: near
  // 1E-100 the sums of squares underflowed and every correlation was 0.
  for (double sc : {1e-9, 1e-100, 1e-200, 1e-300, 1e150}) {
    Matrix scaled = byCol, r(3, std::vector<double>(3, 42));
    for (auto &row : scaled) {
      row[1] *= sc;
      row[2] *= 1e-3 * sc;
    }
    SD::CorrelMatrix(scaled, r, 5, 3, true);
    for (int i = 1; i < 3; ++i)
      for (int j = 0; j < i; ++j)
        EXPECT_NEAR(r[i][j], rCor[i][j], 1e-14) << sc << " " << i << j;
  }
  // A constant variable has no correlation; written as 0.
  const Matrix flat = {{1, 7}, {2, 7}, {3, 7}};
  Matrix r(2, std::vector<double>(2, 42));
  SD::CorrelMatrix(flat, r, 3, 2, true);
  EXPECT_EQ(r[1][0], 0);

  // Cross-products leave the diagonal and the upper triangle alone.
  Matrix q(3, std::vector<double>(3, 42));
  std::vector<double> means;
  MathStat::CrossProducts(byCol, q, 5, 3, &means, true);
  EXPECT_EQ(q[0][0], 42);
  EXPECT_EQ(q[0][1], 42);
  EXPECT_DOUBLE_EQ(q[1][0], 10);
  EXPECT_EQ(means, (std::vector<double>{3, 3.2, 6}));
}

// A large correlation matrix moves the bar over its rows and asks for
// Cancel as it goes (not only at its end): the first question stops it
// part way, false; without Cancel it runs to lNumVar and gives true.
TEST(StatDescriptive, CorrelMatrixShowsProgressAndStopsOnCancel) {
  const int nObs = 200, nVar = 300; // 9 million products
  Matrix data(nObs, std::vector<double>(nVar));
  for (int i = 0; i < nObs; ++i)
    for (int j = 0; j < nVar; ++j)
      data[i][j] = std::sin(0.1 * i * (j + 1) + j);
  Matrix r(nVar, std::vector<double>(nVar, 0.0));
  TestSupport::RecordingProgress run, stop(1);
  EXPECT_TRUE(SD::CorrelMatrix(data, r, nObs, nVar, true, &run));
  EXPECT_EQ(run.lMin, 0);
  EXPECT_EQ(run.lMax, nVar);
  ASSERT_GE(run.values.size(), 4u);
  EXPECT_EQ(run.values.back(), nVar);
  EXPECT_FALSE(SD::CorrelMatrix(data, r, nObs, nVar, true, &stop));
  ASSERT_EQ(stop.values.size(), 1u);
  EXPECT_LT(stop.values[0], nVar);
}
