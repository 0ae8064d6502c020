// Variances, covariances, correlations, regressions and analyses of variance
// of small samples shifted by offsets from 1E+3 to 1E+12 (genome positions,
// dates): sums of raw squares lose every digit there, deviations from the
// mean keep them. References: tests/data/numeric/offsets_exact.py (the exact
// figures of the very doubles used here, in rational arithmetic) and
// offsets.R (R's figures, themselves rounded at the largest offsets: its
// var is off by 1E-7 at 1E+12, its aov by 2E-5 at 1E+10), where R is
// checked as far as its own figures reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numeric/MathStat.h"
#include "numeric/MultiVar.h"
#include "numeric/PrintUtil.h"
#include "numeric/StatDescriptive.h"

#include "NumericFixture.h"

namespace {

using Matrix = std::vector<std::vector<double>>;

using Fixture = NumericFixture;

const Fixture &R() {
  static const Fixture f("offsets.txt");
  return f;
}
const Fixture &Exact() {
  static const Fixture f("offsets_exact.txt");
  return f;
}

std::vector<double> Shifted(double o, const std::vector<double> &v) {
  std::vector<double> out;
  for (double x : v)
    out.push_back(o + x);
  return out;
}

// |got - want| within rel times |want|.
::testing::AssertionResult Rel(double got, double want, double rel) {
  if (std::fabs(got - want) <= rel * std::fabs(want))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " against " << want << " (relative " << (got - want) / want << ")";
}

constexpr double kExact = 1e-12; // against the exact figures

} // namespace

TEST(LargeOffset, VarianceSdAndMomentsKeepTheSpread) {
  const auto &offs = R()("offsets");
  ASSERT_EQ(offs.size(), 5u);
  for (int k = 1; k <= 5; ++k) {
    const double o = offs[k - 1];
    const auto a = Shifted(o, R()("a0")), b = Shifted(o, R()("b0"));
    const auto &var = Exact()("exact_var", k);
    EXPECT_TRUE(Rel(StatDescriptive::SampleVariance(a, 3), var[0], kExact)) << o;
    EXPECT_TRUE(Rel(StatDescriptive::SampleVariance(b, 3), var[1], kExact)) << o;
    double m = 0, sd = 0, skew = 0, kurt = 0;
    StatDescriptive::MeanAndSD(a, 3, m, sd);
    EXPECT_TRUE(Rel(sd * sd, var[0], kExact)) << o;
    EXPECT_NEAR(m - o, 0.7 / 3, 1e-16 * o) << o;
    double wm = 0, sumW = 0;
    EXPECT_TRUE(Rel(StatDescriptive::WeightedVariance(a, 3, std::vector<double>(3, 1.0), wm, sumW), var[0], kExact))
        << o;
    PrintUtil::Moments(a, 3, m, sd, skew, kurt);
    EXPECT_TRUE(Rel(sd * sd, var[0], kExact)) << o;
    // The shape too (R's skewness, from its rounded mean, keeps 11 digits
    // at 1E+3 and 8 at 1E+6).
    const auto g3 = Shifted(o, R()("g3"));
    PrintUtil::Moments(g3, 6, m, sd, skew, kurt);
    EXPECT_TRUE(Rel(skew, Exact()("exact_skew_g3", k)[0], kExact)) << o;
    if (k == 1)
      EXPECT_TRUE(Rel(skew, R()("skew_g3", k)[0], 1e-9)) << o;
    EXPECT_TRUE(Rel(sd, Exact()("exact_sd", k)[2], kExact)) << o;
  }
}

TEST(LargeOffset, CorrelationCovarianceAndRegressionKeepTheCoVariation) {
  const auto &offs = R()("offsets");
  for (int k = 1; k <= 5; ++k) {
    const double o = offs[k - 1];
    const auto x = Shifted(o, R()("x0")), y = Shifted(o, R()("y0"));
    const auto &c = Exact()("exact_cov", k); // var x, cov x y, var y
    const double r = c[1] / std::sqrt(c[0] * c[2]);
    EXPECT_TRUE(Rel(StatDescriptive::Correl(x, y, 8), r, kExact)) << o;
    // The resamples of the bootstrap likewise (every resample of these
    // nearly collinear pairs that holds two distinct pairs has r > 0.98).
    double r0 = 0, mr = 0, sdr = 0;
    StatDescriptive::CorrelBootstrap(x, y, 8, 200, r0, mr, sdr, nullptr);
    EXPECT_TRUE(Rel(r0, r, kExact)) << o;
    EXPECT_NEAR(mr, r, 0.02) << o;
    if (k <= 4)
      EXPECT_TRUE(Rel(r, R()("cor", k)[0], 1e-12)) << o;
    // The table builders, with a row of missing values in the pairwise forms.
    Matrix t, tm;
    for (int i = 0; i < 8; ++i)
      t.push_back({x[i], y[i]});
    tm = t;
    tm.push_back({-999, o});
    Matrix R2(2, std::vector<double>(2, 0.0)), C2 = R2, M2 = R2;
    StatDescriptive::CorrelMatrix(t, R2, 8, 2, true);
    EXPECT_TRUE(Rel(R2[1][0], r, kExact)) << o;
    EXPECT_TRUE(Rel(StatDescriptive::CorrelPairwiseMissing(tm, 9, 2, 1, 0, -999), r, kExact)) << o;
    StatDescriptive::CovarMatrix(t, C2, 8, 2, true);
    MathStat::CovarMatrixMissing(tm, M2, 9, 2, -999);
    for (const Matrix *m : {&C2, &M2}) {
      EXPECT_TRUE(Rel((*m)[0][0], c[0], kExact)) << o;
      EXPECT_TRUE(Rel((*m)[1][0], c[1], kExact)) << o;
    }
    EXPECT_TRUE(Rel(C2[1][1], c[2], kExact)) << o;
    // M2[1][1] is y's variance over its own 9 rows (the missing x's row counts)
    double a = 0, b = 0, seB = 0, seA = 0, rr = 0, t1 = 0, p = 0;
    MathStat::LinearRegression(x, y, 8, a, b, seB, seA, rr, t1, p);
    EXPECT_TRUE(Rel(b, c[1] / c[0], kExact)) << o;
    EXPECT_TRUE(Rel(rr, r, kExact)) << o;
    if (k <= 4)
      EXPECT_TRUE(Rel(b, R()("slope", k)[0], 1e-9)) << o;
  }
}

TEST(LargeOffset, OneWayAnovaSumsOfSquaresAndF) {
  const auto &offs = R()("offsets");
  for (int k = 1; k <= 5; ++k) {
    const double o = offs[k - 1];
    const Matrix g = {Shifted(o, R()("g1")), Shifted(o, R()("g2")), Shifted(o, R()("g3"))};
    double sst = 0, ssb = 0, ssw = 0, msb = 0, msw = 0, f = 0, p = 0;
    int16_t dfb16 = 0;
    int32_t dfw = 0;
    std::vector<double> mean, sd;
    MathStat::OneWayANOVAMeanSD(g, 3, {5, 4, 6}, sst, ssb, ssw, msb, msw, dfb16, dfw, f, p, mean, sd);
    const auto &e = Exact()("exact_aov_ss", k); // between, within, F
    EXPECT_TRUE(Rel(ssb, e[0], kExact)) << o;
    EXPECT_TRUE(Rel(ssw, e[1], kExact)) << o;
    EXPECT_TRUE(Rel(sst, e[0] + e[1], kExact)) << o;
    EXPECT_TRUE(Rel(f, e[2], kExact)) << o;
    // R's aov keeps 7 digits at 1E+8 and 4 at 1E+10.
    if (k <= 3) {
      EXPECT_TRUE(Rel(f, R()("aov_F", k)[0], 1e-6)) << o;
      EXPECT_TRUE(Rel(p, R()("aov_p", k)[0], 1e-5)) << o;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(Rel(sd[i], Exact()("exact_sd", k)[i], kExact)) << o << " " << i;
      if (k <= 3)
        EXPECT_TRUE(Rel(sd[i], R()("aov_sd", k)[i], 1e-12)) << o << " " << i;
    }
  }
}

TEST(LargeOffset, CovariancePcaEigenvalues) {
  const auto &offs = R()("offsets");
  for (int k = 1; k <= 5; ++k) {
    const double o = offs[k - 1];
    const auto x = Shifted(o, R()("x0")), y = Shifted(o, R()("y0"));
    Matrix data;
    for (int i = 0; i < 8; ++i)
      data.push_back({x[i], y[i]});
    Matrix score, vec;
    std::vector<double> val(2);
    std::string report;
    MultiVar::DoPCA(data, 8, 2, {"x", "y"}, false, score, 2, val, vec, nullptr, false, true, false, 0, report, 1e-5);
    // The eigenvalues of the exact 2 x 2 covariance matrix.
    const auto &c = Exact()("exact_cov", k);
    const double h = (c[0] + c[2]) / 2, d = std::sqrt((c[0] - c[2]) * (c[0] - c[2]) / 4 + c[1] * c[1]);
    EXPECT_TRUE(Rel(val[0], h + d, 1e-10)) << o;
    EXPECT_TRUE(Rel(val[1], h - d, 1e-8)) << o;
    if (k <= 4)
      EXPECT_TRUE(Rel(val[1], R()("pca_ev", k)[1], 1e-8)) << o;
  }
}
