#include "numeric/MultiVar.h"
#include "RecordingProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <sstream>
#include <algorithm>

#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"

using MultiVar::Matrix;
using TestSupport::ErrNum;

// Reference values: tests/data/numeric/multivar_oracles.R (R 4.2.2, ca 0.71.1),
// output in multivar_oracles.out. Eigenvectors and scores are compared up to the
// sign of each column, which no solver fixes.
namespace {

const Matrix kPcaData{{2.5, 2.4, 1.2}, {0.5, 0.7, 3.1}, {2.2, 2.9, 0.8}, {1.9, 2.2, 1.5},
                      {3.1, 3.0, 0.2}, {2.3, 2.7, 1.1}, {2.0, 1.6, 2.0}, {1.0, 1.1, 2.6}};
const std::vector<std::string> kPcaNames{"alpha", "beta", "gamma"};

// Column k of Got equals column k of Want or its negative.
void ExpectColumnsUpToSign(const Matrix &Got, const Matrix &Want, size_t nCol, double tol) {
  for (size_t k = 0; k < nCol; ++k) {
    const double sign = (Got[0][k] * Want[0][k] < 0) ? -1.0 : 1.0;
    for (size_t i = 0; i < Want.size(); ++i)
      EXPECT_NEAR(sign * Got[i][k], Want[i][k], tol) << "row " << i << " col " << k;
  }
}

std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < s.size()) {
    const size_t q = s.find("\r\n", p);
    if (q == std::string::npos) {
      out.push_back(s.substr(p));
      break;
    }
    out.push_back(s.substr(p, q - p));
    p = q + 2;
  }
  return out;
}

} // namespace

TEST(MultiVar, PcaCorrelationMatchesPrcomp) {
  // prcomp(X, scale.=TRUE): sdev^2, rotation, x.
  const std::vector<double> wantVal{2.90452808858538081, 0.08587355504721629, 0.00959835636739905};
  const Matrix wantVec{{-0.570870348670796, 0.784680561806194, 0.241626697473601},
                       {-0.576938437346312, -0.592769360643759, 0.561931067475704},
                       {0.584165288699079, 0.181386055157238, 0.791106828736559}};
  const Matrix wantScore{{-0.8275183386094171, 0.2379477439957051, 0.0779788920543700},
                         {2.8550316627715540, -0.1147893038481610, -0.0523108485030301},
                         {-1.2025829790800335, -0.4682669543064473, -0.0111637162242920},
                         {-0.0966914295707821, -0.1339849026478982, 0.0196158634268960},
                         {-2.2553445510329420, 0.1999078712546459, -0.1790154852153309},
                         {-0.9533903039554836, -0.1781770907027360, 0.1343298569175417},
                         {0.5444796888512566, 0.4713670762438338, 0.0673918275850668},
                         {1.9360162506258489, -0.0140044399889415, -0.0568263900412219}};
  Matrix data = kPcaData;
  Matrix score, vec;
  std::vector<double> val(3);
  std::string report;
  NullProgress bar;
  MultiVar::DoPCA(data, 8, 3, kPcaNames, true, score, 3, val, vec, &bar, false, true, false, 0, report, 1e-5);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(val[k], wantVal[k], 1e-9);
  ExpectColumnsUpToSign(vec, wantVec, 3, 1e-6);
  ExpectColumnsUpToSign(score, wantScore, 3, 1e-6);
  // The caller's data come back standardised.
  for (int j = 0; j < 3; ++j) {
    double s = 0, q = 0;
    for (int i = 0; i < 8; ++i)
      s += data[i][j], q += data[i][j] * data[i][j];
    EXPECT_NEAR(s, 0, 1e-12);
    EXPECT_NEAR(q / 7, 1, 1e-12);
  }
  const auto lines = Lines(report);
  EXPECT_EQ(lines[0], "Number of rows: 8");
  EXPECT_EQ(lines[1], "Number of columns: 3");
  EXPECT_EQ(lines[3], "Correlation matrix:");
  const auto head = std::find(lines.begin(), lines.end(), "       Eigenvalue  Difference  Proportion  Cumulative");
  ASSERT_NE(head, lines.end());
  EXPECT_EQ(*(head - 1), "");
  EXPECT_EQ(head[1], "PC  1      2.9045      2.8187      0.9682      0.9682");
  EXPECT_EQ(head[2], "PC  2      0.0859      0.0763      0.0286      0.9968");
  EXPECT_EQ(head[3], "PC  3      0.0096                  0.0032      1.0000");
  EXPECT_EQ(head[4], "");
  EXPECT_EQ(head[5], "");
  EXPECT_EQ(head[6], "Eigenvectors:");
  EXPECT_EQ(head[7], std::string(20, ' ') + "     PC1     PC2     PC3");
  EXPECT_EQ(head[8].substr(0, 20), "alpha               ");
  EXPECT_EQ(head[8].size(), 44u);
}

namespace {

// Report lines up to "Eigenvectors:" alike; the loadings under it alike up
// to the sign of each of the first nLive components.
void ExpectSameReportUpToSigns(const std::string &sGot, const std::string &sWant, int nLive) {
  const auto G = Lines(sGot), W = Lines(sWant);
  ASSERT_EQ(G.size(), W.size());
  const auto at = std::find(W.begin(), W.end(), "Eigenvectors:") - W.begin();
  ASSERT_LT(static_cast<size_t>(at), W.size());
  for (long i = 0; i <= at + 1; ++i)
    EXPECT_EQ(G[i], W[i]) << "line " << i;
  std::vector<std::vector<double>> g, w;
  for (size_t i = at + 2; i < W.size(); ++i) {
    std::istringstream gl(G[i]), wl(W[i]);
    std::string gName, wName;
    gl >> gName;
    wl >> wName;
    EXPECT_EQ(gName, wName);
    g.emplace_back(nLive);
    w.emplace_back(nLive);
    for (int k = 0; k < nLive; ++k)
      gl >> g.back()[k], wl >> w.back()[k];
  }
  for (int k = 0; k < nLive; ++k) {
    size_t iBig = 0;
    for (size_t i = 0; i < w.size(); ++i)
      if (std::fabs(w[i][k]) > std::fabs(w[iBig][k]))
        iBig = i;
    const double sign = g[iBig][k] * w[iBig][k] < 0 ? -1 : 1;
    for (size_t i = 0; i < w.size(); ++i)
      EXPECT_NEAR(sign * g[i][k], w[i][k], 1.01e-4) << W[at + 2 + i] << " PC" << k + 1;
  }
}

} // namespace

// The components through the observations' cross products (the road of
// tables of far more columns than rows) are those of the correlation
// matrix: on the prcomp data (more rows than columns), on the 0/1 coding
// of motif sites with '?' and '-' (rank 5 in 21 columns, columns without
// co-variation) and on a table of 5 rows and 40 columns, the eigenvalues,
// the report up to the loadings, the loadings and the scores of the
// components with variance are the same as on the road of the full matrix,
// up to each component's sign.
TEST(MultiVar, PcaThroughTheRowsGivesTheComponentsOfTheColumns) {
  Matrix sites;
  int32_t nSite = 0;
  std::vector<std::string> siteNames;
  ASSERT_TRUE(MultiVar::CharToBinary({"0010100101", "001?001-10", "-0?0000?01", "1010001101", "1011011?10",
                                      "-011010111"},
                                     6, 10, sites, nSite, siteNames, nullptr));
  Matrix wide(5, std::vector<double>(40));
  std::vector<std::string> wideNames;
  for (int j = 0; j < 40; ++j) {
    wideNames.push_back("w" + std::to_string(j + 1));
    for (int i = 0; i < 5; ++i)
      wide[i][j] = std::sin(0.3 + 1.7 * i * (j % 7 + 1) + 0.11 * j);
  }
  const struct {
    Matrix data;
    std::vector<std::string> names;
    int nPC;
  } tables[] = {{kPcaData, kPcaNames, 3}, {sites, siteNames, 5}, {wide, wideNames, 4}};
  for (const auto &t : tables) {
    SCOPED_TRACE(t.names[0] + " ...");
    const int32_t n = static_cast<int32_t>(t.data.size()), p = static_cast<int32_t>(t.names.size());
    Matrix dc = t.data, dr = t.data, sc, sr, vc, vr;
    std::vector<double> ec, er;
    std::string rc, rr;
    ASSERT_TRUE(MultiVar::DoPCA(dc, n, p, t.names, true, sc, t.nPC, ec, vc, nullptr, true, true, false, 0, rc, 1e-5,
                                true, MultiVar::PCARoad::Columns));
    ASSERT_TRUE(MultiVar::DoPCA(dr, n, p, t.names, true, sr, t.nPC, er, vr, nullptr, true, true, false, 0, rr, 1e-5,
                                true, MultiVar::PCARoad::Rows));
    ASSERT_EQ(er.size(), ec.size());
    for (size_t k = 0; k < ec.size(); ++k)
      EXPECT_NEAR(er[k], ec[k], 1e-12 * p) << "eigenvalue " << k + 1;
    EXPECT_GT(ec[t.nPC - 1], 1e-3);
    ExpectColumnsUpToSign(vr, vc, t.nPC, 1e-9);
    ExpectColumnsUpToSign(sr, sc, t.nPC, 1e-9);
    ExpectSameReportUpToSigns(rr, rc, t.nPC);
  }
  // More components than the rank (4 for 5 rows): the eigenvalues beyond
  // it are 0, their scores 0, and their eigenvectors unit vectors
  // orthogonal to all the others.
  Matrix d = wide, score, vec;
  std::vector<double> val;
  std::string report;
  ASSERT_TRUE(MultiVar::DoPCA(d, 5, 40, wideNames, true, score, 9, val, vec, nullptr, true, true, false, 0, report,
                              1e-5, true, MultiVar::PCARoad::Rows));
  ASSERT_EQ(vec.size(), 40u);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(val[k] == 0, k >= 4) << k;
    for (int i = 0; i < 5 && k >= 4; ++i)
      EXPECT_EQ(score[i][k], 0.0);
    for (int l = 0; l <= k; ++l) {
      double dot = 0;
      for (int j = 0; j < 40; ++j)
        dot += vec[j][k] * vec[j][l];
      EXPECT_NEAR(dot, k == l ? 1 : 0, 1e-12) << k << "," << l;
    }
  }
}

// The rows' road asks for Cancel as it goes; Cancel at any question ends
// the analysis with the report as it was. A correlation matrix of more
// columns than the caller shows is left out of the report, in words.
TEST(MultiVar, PcaThroughTheRowsStopsOnCancelAndLeavesOutLargeMatrices) {
  const int32_t n = 6, p = 1500;
  Matrix data(n, std::vector<double>(p));
  std::vector<std::string> names;
  for (int j = 0; j < p; ++j) {
    names.push_back("v" + std::to_string(j + 1));
    for (int i = 0; i < n; ++i)
      data[i][j] = std::sin(0.7 + 1.3 * i * (j % 11 + 1) + 0.01 * j);
  }
  Matrix score, vec;
  std::vector<double> val;
  std::string report = "kept";
  TestSupport::RecordingProgress run;
  Matrix d = data;
  ASSERT_TRUE(MultiVar::DoPCA(d, n, p, names, true, score, 2, val, vec, &run, true, true, false, 0, report, 1e-5, true,
                              MultiVar::PCARoad::Auto, 1000));
  const auto L = Lines(report);
  const auto at = std::find(L.begin(), L.end(), "Correlation matrix:");
  ASSERT_NE(at, L.end());
  EXPECT_EQ(at[1], "(not shown: the 1500 columns have 1124250 correlations, too many to show)");
  EXPECT_EQ(at[2], "");
  EXPECT_NE(report.find("PC1500"), std::string::npos);
  EXPECT_GE(run.iAsked, 3);
  for (int stopAt = 1; stopAt <= run.iAsked; ++stopAt) {
    SCOPED_TRACE(stopAt);
    TestSupport::RecordingProgress stop(stopAt);
    std::string kept = "kept";
    d = data;
    EXPECT_FALSE(MultiVar::DoPCA(d, n, p, names, true, score, 2, val, vec, &stop, true, true, false, 0, kept, 1e-5,
                                 true, MultiVar::PCARoad::Auto, 1000));
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(stop.iAsked, stopAt);
  }
}

// The size a PCA or CA needs, before anything is made: 100 sequences in
// 17,980 columns take some tens of megabytes through the sequences (not
// the 2.6 GB of each copy of the columns' matrix); with 900 columns the
// columns' road and the printed correlations; the need grows with the
// table and the components.
TEST(MultiVar, MemoryNeedsFollowTheRoad) {
  const double wide = MultiVar::PCAMemoryNeed(100, 17980, 2, 1000);
  EXPECT_GT(wide, 15e6);
  EXPECT_LT(wide, 100e6);
  EXPECT_GT(MultiVar::PCAMemoryNeed(100, 17980, 2, 0), 1.5e9); // its 161,631,210 correlations printed
  EXPECT_GT(MultiVar::PCAMemoryNeed(20000, 17980, 2, 1000), 2 * 2.5e9); // more rows: the columns' road
  EXPECT_GT(MultiVar::PCAMemoryNeed(100, 900, 2, 1000), 2 * 900.0 * 900 * 8);
  EXPECT_GT(MultiVar::PCAMemoryNeed(100, 17980, 50, 1000), wide);
  // A covariance matrix is formed, decomposed and printed whole on any
  // table, the print limit aside.
  EXPECT_GT(MultiVar::PCAMemoryNeed(100, 17980, 2, 1000, false), 2 * 17980.0 * 17980 * 8 + 1.5e9);
  // On a narrow table both take the columns' road; the covariances add
  // their diagonal to the text.
  EXPECT_GT(MultiVar::PCAMemoryNeed(100, 900, 2, 1000, false), MultiVar::PCAMemoryNeed(100, 900, 2, 1000));
  EXPECT_LT(MultiVar::PCAMemoryNeed(100, 900, 2, 1000, false), 1.01 * MultiVar::PCAMemoryNeed(100, 900, 2, 1000));
  const double ca = MultiVar::CAMemoryNeed(100, 17980, 2);
  EXPECT_GT(ca, 2 * 100.0 * 17980 * 8);
  EXPECT_LT(ca, 100e6);
  EXPECT_GT(MultiVar::CAMemoryNeed(20000, 17980, 2), 17980.0 * 17980 * 8);
  EXPECT_TRUE(MultiVar::UsesRowsRoad(100, 1001));
  EXPECT_FALSE(MultiVar::UsesRowsRoad(100, 1000));
  EXPECT_FALSE(MultiVar::UsesRowsRoad(2000, 1500));
}

// Components from 100 on are numbered as whole numbers (PC100, not
// "PC 1E+02"), in the same columns as PC  1.
TEST(MultiVar, PcaComponentNumbersStayWholeNumbers) {
  const int32_t m = 101, n = 4;
  Matrix data(n, std::vector<double>(m));
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < m; ++j)
      data[i][j] = std::sin(1.0 + i * 0.7 + j * 1.3) + (i == j % n ? 1.0 : 0.0);
  std::vector<std::string> names;
  for (int32_t j = 1; j <= m; ++j)
    names.push_back("v" + std::to_string(j));
  Matrix score, vec;
  std::vector<double> val(m);
  std::string report;
  MultiVar::DoPCA(data, n, m, names, true, score, 2, val, vec, nullptr, false, true, false, 0, report, 1e-5);
  const auto lines = Lines(report);
  const auto head = std::find(lines.begin(), lines.end(), "       Eigenvalue  Difference  Proportion  Cumulative");
  ASSERT_NE(head, lines.end());
  ASSERT_GT(lines.end() - head, m);
  EXPECT_EQ(head[1].substr(0, 5), "PC  1");
  EXPECT_EQ(head[99].substr(0, 5), "PC 99");
  EXPECT_EQ(head[100].substr(0, 5), "PC100");
  EXPECT_EQ(head[101].substr(0, 5), "PC101");
  EXPECT_EQ(head[100].size(), head[1].size());
  EXPECT_EQ(report.find("E+"), std::string::npos);
}

TEST(MultiVar, PcaCovarianceMatchesPrcomp) {
  // prcomp(X): sdev^2, rotation, x (first two components asked for).
  const std::vector<double> wantVal{2.26719870562248627, 0.06087132378774442, 0.00800139916119713};
  const Matrix wantVec{{-0.534871970575559, 0.802660264552807},
                       {-0.558825498160940, -0.570330066503834},
                       {0.633739723938618, 0.174528264042677}};
  const Matrix wantScore{{-0.7122144202788063, 0.2028726314817374}, {2.5116383432292837, -0.1012830828862717},
                         {-1.0846614677620559, -0.3929017867530923}, {-0.0894042211196976, -0.1122990347363769},
                         {-2.0021726254593237, 0.1677424862684439}, {-0.8362616480058382, -0.1462112677842421},
                         {0.5092737426886194, 0.3974291636425429}, {1.7038022967078192, -0.0153491092327405}};
  Matrix data = kPcaData;
  Matrix score, vec;
  std::vector<double> val(3);
  std::string report = "old";
  MultiVar::DoPCA(data, 8, 3, kPcaNames, false, score, 2, val, vec, nullptr, false, true, false, 0, report, 1e-5);
  EXPECT_EQ(data, kPcaData); // covariance: data untouched
  ASSERT_EQ(vec.size(), 3u);
  ASSERT_EQ(vec[0].size(), 2u);
  ASSERT_EQ(score[0].size(), 2u);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(val[k], wantVal[k], 1e-9);
  ExpectColumnsUpToSign(vec, wantVec, 2, 1e-6);
  ExpectColumnsUpToSign(score, wantScore, 2, 1e-6);
  const auto lines = Lines(report);
  EXPECT_EQ(lines[3], "Covariance matrix:");
  // The table still lists every component.
  EXPECT_NE(report.find("PC  3      0.0080"), std::string::npos);
  EXPECT_NE(report.find(std::string(20, ' ') + "     PC1     PC2\r\n"), std::string::npos);
}

TEST(MultiVar, PcaDoesNotDependOnTheUnits) {
  // The data of PcaCovarianceMatchesPrcomp in other units. Correlations:
  // the same components. Covariances: eigenvalues times s^2, the same
  // eigenvectors and proportions; near 1E-9 the eigen routine's absolute
  // tolerance took the tiny matrix as converged at once, and near 1E-200
  // every covariance underflowed to 0 ("Division by zero").
  const std::vector<double> wantVal{2.26719870562248627, 0.06087132378774442, 0.00800139916119713};
  const Matrix wantVec{{-0.534871970575559, 0.802660264552807},
                       {-0.558825498160940, -0.570330066503834},
                       {0.633739723938618, 0.174528264042677}};
  Matrix refData = kPcaData, refScore, refVec;
  std::vector<double> refVal(3);
  std::string refReport;
  MultiVar::DoPCA(refData, 8, 3, kPcaNames, true, refScore, 3, refVal, refVec, nullptr, true, true, false, 0, refReport,
                  1e-5);
  for (double s : {1e-9, 1e-100, 1e-200}) {
    Matrix data = kPcaData;
    for (auto &row : data)
      for (double &x : row)
        x *= s;
    Matrix score, vec;
    std::vector<double> val(3);
    std::string report;
    MultiVar::DoPCA(data, 8, 3, kPcaNames, true, score, 3, val, vec, nullptr, true, true, false, 0, report, 1e-5);
    EXPECT_EQ(report, refReport) << s;
    data = kPcaData;
    for (auto &row : data)
      for (double &x : row)
        x *= s;
    MultiVar::DoPCA(data, 8, 3, kPcaNames, false, score, 2, val, vec, nullptr, false, true, false, 0, report, 1e-5);
    for (int k = 0; s * s > 0 && k < 3; ++k) // at 1e-200 the eigenvalues themselves underflow
      EXPECT_NEAR(val[k] / (s * s), wantVal[k], 1e-9 * wantVal[k]) << s;
    ExpectColumnsUpToSign(vec, wantVec, 2, 1e-6);
    // proportions 0.97054, 0.02605 and 0.00342 of the total; the
    // eigenvalues and their differences, in the squared units of the data,
    // keep their digits in exponent form (they printed as 0.0000), also
    // below the smallest double at 1E-200.
    const int k10 = static_cast<int>(std::lround(-std::log10(s)));
    auto cell = [&](double v, std::size_t w = 12) { // v s^2 with 4 decimals, right-aligned in w
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.4E", v);
      std::string t(buf);
      const int e10 = std::stoi(t.substr(t.find('E') + 1)) - 2 * k10;
      std::snprintf(buf, sizeof buf, "E%+03d", e10);
      t = t.substr(0, t.find('E')) + buf;
      return std::string(w - t.size(), ' ') + t;
    };
    EXPECT_NE(report.find("PC  1" + cell(wantVal[0]) + cell(wantVal[0] - wantVal[1]) + "      0.9705      0.9705\r\n" +
                          "PC  2" + cell(wantVal[1]) + cell(wantVal[1] - wantVal[2]) + "      0.0261      0.9966\r\n" +
                          "PC  3" + cell(wantVal[2]) + "                  0.0034      1.0000\r\n"),
              std::string::npos)
        << report;
    // the covariance matrix likewise (R: cov(data) = 0.6883928571,
    // 0.6510714286, 0.7307142857, -0.7583928571, -0.8053571429,
    // 0.9169642857, times s^2), its columns as wide as the negative
    // ones need to keep 4 decimals below 1E-99 (they lost one)
    const std::size_t w = k10 < 50 ? 12 : 13;
    EXPECT_NE(report.find("Covariance matrix:\r\nalpha " + cell(0.6883928571, w) + "\r\nbeta  " +
                          cell(0.6510714286, w) + cell(0.7307142857, w) + "\r\ngamma " + cell(-0.7583928571, w) +
                          cell(-0.8053571429, w) + cell(0.9169642857, w) + "\r\n"),
              std::string::npos)
        << report;
  }
}

TEST(MultiVar, PcaTwoVariablesStandardScores) {
  // r = cor(x, y); eigenvalues 1 + |r| and 1 - |r|.
  Matrix data{{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 5}};
  Matrix score, vec;
  std::vector<double> val(2);
  std::string report;
  MultiVar::DoPCA(data, 5, 2, {"x", "y"}, true, score, 2, val, vec, nullptr, true, true, false, 0, report, 1e-5);
  const double r = 0.8; // sxy = 8, sxx = syy = 10
  EXPECT_NEAR(val[0], 1 + r, 1e-10);
  EXPECT_NEAR(val[1], 1 - r, 1e-10);
  for (int k = 0; k < 2; ++k) {
    double s = 0, q = 0;
    for (int i = 0; i < 5; ++i)
      s += score[i][k], q += score[i][k] * score[i][k];
    EXPECT_NEAR(s / 5, 0, 1e-12);
    EXPECT_NEAR(q / 4, 1, 1e-12);
  }
  EXPECT_NE(report.find("PC  1      1.8000      1.6000      0.9000      0.9000\r\n"
                        "PC  2      0.2000                  0.1000      1.0000\r\n"),
            std::string::npos);
}

// Figures within the rounding of the computation print as 0 and give
// proportion 0; figures that are small but not 0 keep their digits.
//  - Covariances of x, y = 2x + 1 and a constant 0.1 over 7 rows (whose
//    rounded mean differs from 0.1 in its last bit): the constant's
//    (co)variances are 0; the eigenvalues are var x + var y = 14/3 + 56/3
//    and two 0s, not rounding noise.
//  - Covariances of a (1 .. 8), b = +-1.1E-9 and c = +-0.7E-9 (without
//    co-variation with a or each other) and d = b + c: a graded matrix
//    whose eigenvalues are var a = 6, those of the block of b, c and d,
//    3.1476E-18 and 7.3808E-19 (numpy eigvalsh of the block scaled by
//    1E+18: their own digits, far below 6 x 8 x 2.2E-16), and 0 (within
//    the rounding of the small variables it lies along, not of 6; it
//    printed as 3.2E-34).
TEST(MultiVar, PcaRoundingNoiseIsZeroAndSmallFiguresStay) {
  std::vector<std::string> L;
  auto row = [&](const std::string &head) {
    const auto it = std::find_if(L.begin(), L.end(), [&](const std::string &l) { return l.rfind(head, 0) == 0; });
    return it == L.end() ? std::string() : *it;
  };
  Matrix data, score, vec;
  std::vector<double> val;
  std::string report;
  for (int i = 1; i <= 7; ++i)
    data.push_back({double(i), 2.0 * i + 1, 0.1});
  MultiVar::DoPCA(data, 7, 3, {"x", "y", "z"}, false, score, 3, val, vec, nullptr, false, true, false, 0, report, 1e-5);
  L = Lines(report);
  EXPECT_EQ(row("z "), "z    0.0000   0.0000   0.0000") << report;
  EXPECT_EQ(row("PC  1"), "PC  1     23.3333     23.3333      1.0000      1.0000") << report;
  EXPECT_EQ(row("PC  2"), "PC  2      0.0000      0.0000      0.0000      1.0000") << report;
  EXPECT_EQ(row("PC  3"), "PC  3      0.0000                  0.0000      1.0000") << report;
  EXPECT_EQ(val[1], 0.0);
  EXPECT_EQ(val[2], 0.0);
  // The scores of a component without variance are 0.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(score[i][1], 0.0) << i;

  data.clear();
  const double sb[8] = {1, -1, -1, 1, 1, -1, -1, 1}, sc[8] = {1, 1, -1, -1, -1, -1, 1, 1};
  for (int i = 0; i < 8; ++i)
    data.push_back({double(i + 1), sb[i] * 1.1e-9, sc[i] * 0.7e-9, sb[i] * 1.1e-9 + sc[i] * 0.7e-9});
  MultiVar::DoPCA(data, 8, 4, {"a", "b", "c", "d"}, false, score, 4, val, vec, nullptr, false, true, false, 0, report,
                  1e-5);
  L = Lines(report);
  EXPECT_EQ(row("PC  1").substr(0, 17), "PC  1      6.0000") << report;
  EXPECT_EQ(row("PC  2").substr(0, 17), "PC  2  3.1476E-18") << report;
  EXPECT_EQ(row("PC  3").substr(0, 17), "PC  3  7.3808E-19") << report;
  EXPECT_EQ(row("PC  4"), "PC  4      0.0000                  0.0000      1.0000") << report;
  EXPECT_NEAR(val[1], 3.14763674e-18, 1e-26);
  EXPECT_NEAR(val[2], 7.38077546e-19, 1e-26);
  EXPECT_EQ(val[3], 0.0);
}

TEST(MultiVar, PcaFailuresAndLimits) {
  Ui::ScopedScriptedUi ui;
  Matrix one{{1}, {2}};
  Matrix score{{9}}, vec;
  std::vector<double> val{7};
  std::string report = "keep";
  MultiVar::DoPCA(one, 2, 1, {"a"}, true, score, 1, val, vec, nullptr, false, true, false, 0, report, 1e-5);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "There are < 2 variables: inappropriate for PCA.");
  EXPECT_EQ(report, "keep");
  EXPECT_EQ(val, std::vector<double>{7});
  EXPECT_EQ(score, (Matrix{{0}, {0}}));

  // A constant variable under the correlation option: error 11, data kept.
  Matrix flat{{1, 0.1}, {2, 0.1}, {3, 0.1}};
  const Matrix before = flat;
  EXPECT_EQ(ErrNum([&] {
              MultiVar::DoPCA(flat, 3, 2, {"a", "b"}, true, score, 2, val, vec, nullptr, false, false, false, 0,
                              report, 1e-5);
            }),
            ErrHandler::errDivisionByZero);
  EXPECT_EQ(flat, before);

  // More components than variables: capped.
  Matrix data = kPcaData;
  MultiVar::DoPCA(data, 8, 3, kPcaNames, true, score, 5, val, vec, nullptr, true, false, false, 0, report, 1e-5);
  EXPECT_EQ(score[0].size(), 3u);
  EXPECT_EQ(vec[0].size(), 3u);
}

TEST(MultiVar, PcaMissingCodesStayOutOfScores) {
  const double miss = -999;
  Matrix data = kPcaData;
  data[3][1] = miss;
  data[6][2] = miss;
  Matrix score, vec;
  std::vector<double> val(3);
  std::string report;
  MultiVar::DoPCA(data, 8, 3, kPcaNames, true, score, 3, val, vec, nullptr, false, false, true, miss, report, 1e-5);
  EXPECT_EQ(data[3][1], miss);
  EXPECT_EQ(data[6][2], miss);
  // A cell counted as its code would put the row near 999 x 0.57.
  for (const auto &row : score)
    for (double x : row)
      EXPECT_LT(std::fabs(x), 5.0);
  double s = 0;
  for (const auto &row : score)
    s += row[0];
  EXPECT_NEAR(s, 0, 1e-12);
}

TEST(MultiVar, EigenDecomposeBothSolversAgree) {
  const Matrix A{{4, 1, 2}, {1, 3, 0.5}, {2, 0.5, 5}};
  Matrix a1 = A, a2 = A, v1, v2;
  std::vector<double> e1, e2(3);
  MultiVar::EigenDecompose(a1, 3, e1, v1, nullptr);
  NullProgress bar;
  MultiVar::EigenDecompose(a2, 3, e2, v2, &bar);
  EXPECT_EQ(a1, A); // the library path leaves the matrix
  ASSERT_EQ(e1.size(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(e1[k], e2[k], 1e-9);
  EXPECT_GT(e1[0], e1[1]);
  EXPECT_GT(e1[1], e1[2]);
  ExpectColumnsUpToSign(v1, v2, 3, 1e-6);
  // A v = lambda v for the first column.
  for (int i = 0; i < 3; ++i) {
    double s = 0;
    for (int j = 0; j < 3; ++j)
      s += A[i][j] * v1[j][0];
    EXPECT_NEAR(s, e1[0] * v1[i][0], 1e-9);
  }
}

TEST(MultiVar, SortEigenDescMovesColumns) {
  std::vector<double> val{1, 3, 2};
  Matrix vec{{10, 30, 20}, {11, 31, 21}};
  vec.push_back({12, 32, 22});
  MultiVar::SortEigenDesc(val, vec, 3);
  EXPECT_EQ(val, (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(vec, (Matrix{{30, 20, 10}, {31, 21, 11}, {32, 22, 12}}));
}

namespace {
const Matrix kCaTable{{10, 4, 3, 2, 1}, {3, 12, 5, 1, 2}, {2, 3, 15, 6, 1}, {1, 2, 4, 11, 9}};
}

TEST(MultiVar, RaMatchesCaPackage) {
  // ca(N): sv, rowcoord, colcoord (standard coordinates).
  const std::vector<double> sv{0.576601304707598, 0.420398569081331, 0.373841250249010};
  const Matrix rowcoord{{1.178943242320780, 1.071532066044393, -1.145387210870108},
                        {0.865549616612455, -0.223259341334777, 1.555111067427859},
                        {-0.245033318016734, -1.423711049695787, -0.711054226222179},
                        {-1.365578016372232, 0.820167476725863, 0.234764954613341}};
  const Matrix colcoord{{1.3582214996671105, 1.192066381091595, -1.333434044353033},
                        {0.9609769958677442, -0.115965012022780, 1.581541081044403},
                        {-0.0817840948021228, -1.407544025730495, -0.533734163678052},
                        {-1.1505456091249546, 0.285369755397477, -0.323609849005030},
                        {-1.2840752435184615, 1.204499749368208, 0.692738569778774}};
  Matrix S, rv, cv, rs, cs;
  std::vector<double> ev, corr;
  NullProgress bar;
  ASSERT_TRUE(MultiVar::RA(kCaTable, 4, 5, S, ev, rv, cv, rs, cs, corr, &bar));
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_NEAR(ev[0], 1.0, 1e-12);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(ev[k + 1], sv[k] * sv[k], 1e-10);
    // The rows and columns of an axis are one singular pair: the
    // correlation is the singular value itself, and the column scores
    // take the sign the row scores take.
    EXPECT_NEAR(corr[k], sv[k], 1e-10);
    const double sr = rs[0][k + 1] * rowcoord[0][k] < 0 ? -1 : 1;
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(sr * rs[i][k + 1], rowcoord[i][k], 1e-8);
    for (int j = 0; j < 5; ++j)
      EXPECT_NEAR(sr * cs[j][k + 1], colcoord[j][k], 1e-8);
  }
  // The trivial axis: constant scores of 1 (up to sign).
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(std::fabs(rs[i][0]), 1.0, 1e-10);
  // The bar ran once over its range through both decompositions and is
  // back at 0.
  EXPECT_EQ(bar.lMax, 1000);
  EXPECT_EQ(bar.lValue, 0);
  EXPECT_NEAR(S[0][0], 10 / std::sqrt(20.0 * 16.0), 1e-15);
}

// The bar of a large table runs once over 0 .. 1000 through the cross
// products and both decompositions and ends at 0; Cancel is asked inside
// the cross products too (a sink that stops at its first question halts
// them before the first decomposition): false.
TEST(MultiVar, RaShowsProgressAndStopsOnCancel) {
  const int nRow = 100, nCol = 300;
  Matrix t(nRow, std::vector<double>(nCol));
  for (int i = 0; i < nRow; ++i)
    for (int j = 0; j < nCol; ++j)
      t[i][j] = 1 + (i * j + i + 2 * j) % 7;
  Matrix S, rv, cv, rs, cs;
  std::vector<double> ev, corr;
  TestSupport::RecordingProgress run, stop(1);
  ASSERT_TRUE(MultiVar::RA(t, nRow, nCol, S, ev, rv, cv, rs, cs, corr, &run));
  EXPECT_EQ(run.lMax, 1000);
  ASSERT_GE(run.values.size(), 6u);
  for (std::size_t i = 1; i + 1 < run.values.size(); ++i)
    EXPECT_GE(run.values[i], run.values[i - 1]);
  EXPECT_EQ(run.values[run.values.size() - 2], 1000);
  EXPECT_EQ(run.values.back(), 0);
  // The decomposition's share starts where the cross products of the
  // rows (100^2 x 300 / 2 of 1.08E+7 units of work) end: about 138.
  EXPECT_FALSE(MultiVar::RA(t, nRow, nCol, S, ev, rv, cv, rs, cs, corr, &stop));
  ASSERT_GE(stop.values.size(), 2u);
  EXPECT_LT(stop.values[stop.values.size() - 2], 139);
  EXPECT_EQ(stop.values.back(), 0);
}

// Tables whose axes share an eigenvalue, worked by hand. N1 = 2 on the
// diagonal and 1 elsewhere (3 x 3): M = N1 / 4 has singular values 1,
// 1/4, 1/4. N2, the 0/1 coding of the sequences AA, AC, CA, CC (columns
// A1 C1 A2 C2): M M' = N2 N2' / 4 has eigenvalues 1, 1/2, 1/2, 0, so
// singular values 1, 0.7071, 0.7071, 0. N3 = the identity (3 x 3): every
// singular value is 1, the trivial one among them. N4: N2's rows twice
// (more rows than columns), the singular values of N2. N5: N2 and AA
// again; N5' Dr^-1 N5 Dc^-1 has the
// characteristic polynomial x (x - 1) (x^2 - x + 35/144): eigenvalues 1,
// 7/12, 5/12, 0. On every axis the correlation of the row and column
// scores is +s_k, and the column scores follow from the row scores by the
// transition formula
//   colscore(j, k) = sum_i N(i, j) rowscore(i, k) / (c(j) s_k)
// (each side's scores the averages of the other's), not from an
// eigenvector chosen apart. The trivial axis is constant, 1.
TEST(MultiVar, RaPairsRowAndColumnAxesAlsoOnTiedEigenvalues) {
  const Matrix N2{{1, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 0}, {0, 1, 0, 1}};
  Matrix N4 = N2;
  N4.insert(N4.end(), N2.begin(), N2.end());
  const double h = std::sqrt(0.5);
  const struct {
    Matrix N;
    std::vector<double> s;
  } tables[] = {{{{2, 1, 1}, {1, 2, 1}, {1, 1, 2}}, {1, 0.25, 0.25}},
                {N2, {1, h, h, 0}},
                {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 1, 1}},
                {N4, {1, h, h, 0}},
                {{{1, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}},
                 {1, std::sqrt(7.0 / 12), std::sqrt(5.0 / 12), 0}}};
  for (size_t t = 0; t < std::size(tables); ++t) {
    SCOPED_TRACE("table " + std::to_string(t + 1));
    const Matrix &N = tables[t].N;
    const int nRow = static_cast<int>(N.size()), nCol = static_cast<int>(N[0].size());
    const std::vector<double> &want = tables[t].s;
    Matrix S, rv, cv, rs, cs;
    std::vector<double> ev, corr;
    ASSERT_TRUE(MultiVar::RA(N, nRow, nCol, S, ev, rv, cv, rs, cs, corr, nullptr));
    const int m = std::min(nRow, nCol);
    ASSERT_EQ(corr.size(), static_cast<size_t>(m - 1));
    std::vector<double> r(nRow, 0), c(nCol, 0);
    for (int i = 0; i < nRow; ++i)
      for (int j = 0; j < nCol; ++j)
        r[i] += N[i][j], c[j] += N[i][j];
    for (int i = 0; i < nRow; ++i)
      EXPECT_NEAR(rs[i][0], 1.0, 1e-12);
    for (int j = 0; j < nCol; ++j)
      EXPECT_NEAR(cs[j][0], 1.0, 1e-12);
    for (int k = 1; k < m; ++k) {
      EXPECT_NEAR(corr[k - 1], want[k], 1e-12) << "axis " << k;
      EXPECT_NEAR(ev[k], want[k] * want[k], 1e-12) << "axis " << k;
      if (want[k] == 0)
        continue;
      for (int j = 0; j < nCol; ++j) {
        double avg = 0;
        for (int i = 0; i < nRow; ++i)
          avg += N[i][j] * rs[i][k];
        EXPECT_NEAR(cs[j][k], avg / c[j] / want[k], 1e-10) << "axis " << k << " column " << j;
      }
    }
    // The axes of each side are orthonormal, the trivial one included.
    for (int k = 0; k < m; ++k)
      for (int l = 0; l <= k; ++l) {
        double dr = 0, dc = 0;
        for (int i = 0; i < nRow; ++i)
          dr += rv[i][k] * rv[i][l];
        for (int j = 0; j < nCol; ++j)
          dc += cv[j][k] * cv[j][l];
        EXPECT_NEAR(dr, k == l ? 1 : 0, 1e-12) << k << "," << l;
        EXPECT_NEAR(dc, k == l ? 1 : 0, 1e-12) << k << "," << l;
      }
  }
}

TEST(MultiVar, DoCaReportAndPlots) {
  GraphPort::ScopedRecordingPort port;
  Matrix m = kCaTable;
  std::string report;
  const std::vector<std::string> rows{"r1", "row2", "r3", "r4"}, cols{"A", "B", "C", "D", "E"};
  ASSERT_TRUE(MultiVar::DoCA(m, 4, 5, rows, cols, 2, true, report, nullptr, true));
  const auto L = Lines(report);
  ASSERT_GE(L.size(), 10u);
  EXPECT_EQ(L[0], "Correspondence analysis (Reciprocal averaging)");
  EXPECT_EQ(L[1], "");
  EXPECT_EQ(L[2], "M matrix:");
  EXPECT_EQ(L[3].substr(0, 10), "    0.5590"); // 10 / sqrt(20 x 16)
  EXPECT_EQ(L[7], "");
  EXPECT_EQ(L[8], "Eigenvalues:");
  EXPECT_EQ(L[9], "   1   1.00000");
  EXPECT_EQ(L[10], "   2   0.33247");
  EXPECT_EQ(L[11], "   3   0.17673");
  EXPECT_EQ(L[13], "The first 2 eigenvectors for the P matrix (P = M*M'):");
  EXPECT_EQ(L[14].size(), 20u);
  EXPECT_EQ(L[19], "Row ordination:");
  EXPECT_EQ(L[20].substr(0, 5), "r1   ");
  EXPECT_EQ(L[20].size(), 25u);
  EXPECT_EQ(L[25], "The first 2 eigenvectors for the Q matrix (Q = M'*M):");
  EXPECT_EQ(L[32], "Column ordination:");
  EXPECT_EQ(L[33].size(), 22u);
  EXPECT_EQ(L[39], "Row-Column correlations:");
  EXPECT_EQ(L[40].substr(0, 3), "1  ");
  EXPECT_NE(L[40].find("0.5766"), std::string::npos);
  EXPECT_EQ(L.size(), 42u);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");

  ASSERT_EQ(port->calls.size(), 2u);
  const auto &r = port->calls[0];
  EXPECT_EQ(r.XCount, 4);
  EXPECT_EQ(r.XName, "CA1");
  EXPECT_EQ(r.ZName, "CA2");
  EXPECT_EQ(r.GraphType, 9);
  EXPECT_TRUE(r.XAllowNeg && r.ZAllowNeg);
  EXPECT_EQ(r.DataLabel, rows);
  EXPECT_NEAR(std::fabs(r.XArray[0]), 1.178943242320780, 1e-8);
  EXPECT_NEAR(std::fabs(r.ZArray[0]), 1.071532066044393, 1e-8);
  EXPECT_EQ(port->calls[1].XCount, 5);
  EXPECT_EQ(port->calls[1].DataLabel, cols);
}

TEST(MultiVar, DoCaNegativeCellsAsk) {
  GraphPort::ScopedRecordingPort port;
  Ui::ScopedScriptedUi ui;
  Matrix m = kCaTable;
  m[1][2] = -2.5;
  const Matrix before = m;
  std::string report = "keep";
  const std::vector<std::string> rows{"a", "b", "c", "d"}, cols{"A", "B", "C", "D", "E"};
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_FALSE(MultiVar::DoCA(m, 4, 5, rows, cols, 2, true, report, nullptr, false));
  EXPECT_EQ(m, before);
  EXPECT_EQ(report, "keep");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "Minimum value is -2.5 in the input matrix. Correspondence analysis required all values to be "
            "non-negative. Do you wish to add 2.5 to every value in the data matrix?");
  EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbYesNo);

  ui->QueueAnswer(Ui::vbYes);
  EXPECT_TRUE(MultiVar::DoCA(m, 4, 5, rows, cols, 2, false, report, nullptr, false));
  EXPECT_EQ(m[1][2], 0.0);
  EXPECT_EQ(m[0][0], 12.5);
  EXPECT_EQ(Lines(report)[3], "   1   1.00000");
  EXPECT_TRUE(port->calls.empty());
}

TEST(MultiVar, DoCaFaults) {
  Matrix m = kCaTable;
  std::string report;
  const std::vector<std::string> rows{"a", "b", "c", "d"}, cols{"A", "B", "C", "D", "E"};
  EXPECT_EQ(ErrNum([&] { MultiVar::DoCA(m, 4, 5, rows, cols, 4, false, report, nullptr, false); }),
            ErrHandler::errSubscript);
  EXPECT_EQ(ErrNum([&] { MultiVar::DoCA(m, 4, 5, rows, cols, 0, false, report, nullptr, false); }),
            ErrHandler::errSubscript);
  for (auto &x : m[2])
    x = 0;
  EXPECT_EQ(ErrNum([&] { MultiVar::DoCA(m, 4, 5, rows, cols, 2, false, report, nullptr, false); }),
            ErrHandler::errDivisionByZero);
}

TEST(MultiVar, CharToBinaryCodesVariableSites) {
  // Site 1 constant; site 2 A/G; site 3 c/C (case counts); site 4 with a gap.
  const std::vector<std::string> seq{"TAcT", "TGCT", "TACA", "TGc-"};
  Matrix bin;
  int32_t nCol = -1;
  std::vector<std::string> names;
  ASSERT_TRUE(MultiVar::CharToBinary(seq, 4, 4, bin, nCol, names, nullptr));
  EXPECT_EQ(nCol, 7);
  EXPECT_EQ(MultiVar::CountBinaryColumns(seq, 4, 4), 7);
  EXPECT_EQ(MultiVar::CountBinaryColumns(seq, 4, 3), 4);
  EXPECT_EQ(names, (std::vector<std::string>{"A2", "G2", "c3", "C3", "T4", "A4", "-4"}));
  EXPECT_EQ(bin, (Matrix{{1, 0, 1, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 0, 0}, {1, 0, 0, 1, 0, 1, 0}, {0, 1, 1, 0, 0, 0, 1}}));

  // Fed to the correspondence analysis: equal row sums, trivial axis 1.
  GraphPort::ScopedRecordingPort port;
  std::string report;
  ASSERT_TRUE(MultiVar::DoCA(bin, 4, nCol, seq, names, 2, false, report, nullptr, false));
  EXPECT_EQ(Lines(report)[3], "   1   1.00000");

  // No variable site: empty outputs; a short sequence: error 9.
  ASSERT_TRUE(MultiVar::CharToBinary({"ACGT", "ACGT"}, 2, 4, bin, nCol, names, nullptr));
  EXPECT_EQ(nCol, 0);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(bin.size(), 2u);
  EXPECT_EQ(ErrNum([&] { MultiVar::CharToBinary({"ACGT", "AC"}, 2, 4, bin, nCol, names, nullptr); }),
            ErrHandler::errSubscript);
}
