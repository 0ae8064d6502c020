// Amino-acid property scales and dissimilarity tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "distance/CAADis.h"
#include "distance/Phenetics.h"
#include "distance/mAAProperty.h"
#include "util/ErrHandler.h"

namespace {

TEST(AAProperty, VectorEntriesAndMeans) {
  const auto v = mAAProperty::GetAAPropVal(2);
  EXPECT_EQ(v[0], 31);
  EXPECT_EQ(v[7], 3);
  EXPECT_EQ(v[20], 55);
  EXPECT_EQ(v[21], 84);
  double s = 0;
  for (int i = 0; i < 20; ++i) s += v[i];
  EXPECT_DOUBLE_EQ(v[22], s / 20);
  EXPECT_THROW(mAAProperty::GetAAPropVal(17), OrvakError);
}

TEST(AAProperty, IndexLookup) {
  const std::pair<const char *, int> cases[] = {{"PolarRequirementWoese66", 7}, {"PolarReq", 7}, {"TurnIndex", 16},
                                                {"polarityg74", 0}, {"Grantham", 0}, {"", 0}, {"VolumeG74", 2}};
  for (auto [name, idx] : cases) EXPECT_EQ(Phenetics::GetAAPropIndex(name), idx) << name;
}

TEST(AAProperty, PropMatrixLeavesNonResiduesAlone) {
  std::vector<std::string> seqs = {"AGa-", "GA"};
  std::vector<std::vector<double>> m(4, std::vector<double>(2, -1.0));
  Phenetics::GetAAPropMatrix(seqs, 4, 2, 2, m);
  EXPECT_EQ(m[0][0], 31);
  EXPECT_EQ(m[1][0], 3);
  EXPECT_EQ(m[2][0], -1); // lower case is no residue
  EXPECT_EQ(m[3][0], -1);
  EXPECT_EQ(m[0][1], 3);
  EXPECT_EQ(m[2][1], -1); // shorter sequence: the rest of its column untouched
}

double G(const CAADis &d, char a, char b) { return d.GetDist(a, b); }

TEST(CAADis, GranthamAndExtension) {
  CAADis d;
  EXPECT_EQ(G(d, 'A', 'R'), 0); // before any initialisation
  CAADis::Table copy{};
  ASSERT_TRUE(d.Initialize(true, 0, 0, &copy));
  const struct {
    char a, b;
    double v;
  } cases[] = {{'A', 'R', 111}, {'R', 'A', 111}, {'L', 'I', 5},     {'W', 'W', 0},     {'B', 'A', 118},
               {'B', 'D', 11.5}, {'B', 'N', 11.5}, {'B', 'B', 11.5}, {'Z', 'E', 14.5},  {'Z', 'Z', 14.5},
               {'Z', 'B', 48.25}, {'X', 'A', 94.3}, {'X', 'B', 103.85}, {'X', 'Z', 83.75}, {'*', 'A', 214},
               {'*', 'X', 214},  {'*', '*', 0},     {'-', 'A', 214},   {'-', '*', 0},     {'-', '?', 0}};
  for (auto c : cases) EXPECT_NEAR(G(d, c.a, c.b), c.v, 1e-9) << c.a << c.b;
  EXPECT_NEAR(G(d, 'X', 'X'), 94.905, 1e-9);
  EXPECT_EQ(copy[1][0], 111);
  EXPECT_EQ(copy[0][1], 0);
  std::int16_t i1 = -1, i2 = -1;
  EXPECT_EQ(d.GetDistI('R', 'A', i1, i2), 111);
  EXPECT_EQ(i1, 1);
  EXPECT_EQ(i2, 0);
  EXPECT_THROW(G(d, 'a', 'R'), OrvakError);
}

TEST(CAADis, StopTakesLargestPairValue) {
  const struct {
    bool comp;
    int sel, prop;
    double v;
  } cases[] = {{true, 1, 0, 5.1189}, {true, 2, 0, 256.5}, {true, 3, 0, 5.38}, {false, 0, 8, 9},
               {false, 0, 14, 0.227352925}};
  for (auto c : cases) {
    CAADis d;
    d.Initialize(c.comp, static_cast<std::uint8_t>(c.sel), c.prop);
    EXPECT_NEAR(G(d, '*', 'A'), c.v, 1e-12) << c.sel << "/" << c.prop;
  }
}

TEST(CAADis, AllSlotsAndErrors) {
  CAADis d;
  double g, m, my;
  EXPECT_THROW(d.GetDistAll('A', 'R', g, m, my), OrvakError);
  EXPECT_THROW(d.Initialize(true, 4, 0), OrvakError);
  EXPECT_THROW(d.Initialize(false, 0, 17), OrvakError);
  d.InitializeAllCompDistMat();
  EXPECT_EQ(G(d, 'W', 'D'), 5.38);
  d.GetDistAllInd(0, 1, g, m, my);
  EXPECT_EQ(g, 111);
  EXPECT_EQ(m, 2.9152);
  EXPECT_EQ(my, 67.1);
  EXPECT_THROW(d.GetDistAllInd(0, 24, g, m, my), OrvakError);
}

// The scales that come from published tables, all twenty residues of each,
// against the AAindex entries that R's seqinr ships:
//   Rscript -e 'library(seqinr); data(aaindex)
//     for (k in c("GRAR740101", "GRAR740102", "GRAR740103", "SNEP660101", "SNEP660102", "SNEP660103",
//                 "SNEP660104", "KYTJ820101", "FASG760101")) cat(k, aaindex[[k]]$I, "\n")'
// Grantham's (1974) composition, polarity and volume, Sneath's (1966) four
// factors and the Kyte-Doolittle hydropathy exactly; the molecular weights
// (Fasman 1976) to the 0.05 that some of ours are rounded by.
TEST(AAProperty, PublishedScalesMatchAAindex) {
  const struct {
    int idx;
    double tol;
    double v[20]; // A R N D C Q E G H I L K M F P S T W Y V
  } scales[] = {
      {0, 1e-12, {0, 0.65, 1.33, 1.38, 2.75, 0.89, 0.92, 0.74, 0.58, 0, 0, 0.33, 0, 0, 0.39, 1.42, 0.71, 0.13, 0.2, 0}},
      {1, 1e-12, {8.1, 10.5, 11.6, 13, 5.5, 10.5, 12.3, 9, 10.4, 5.2, 4.9, 11.3, 5.7, 5.2, 8, 9.2, 8.6, 5.4, 6.2, 5.9}},
      {2, 1e-12, {31, 124, 56, 54, 55, 85, 83, 3, 96, 111, 111, 119, 105, 132, 32.5, 32, 61, 170, 136, 84}},
      {3, 1e-12, {0.239, 0.211, 0.249, 0.171, 0.22, 0.26, 0.187, 0.16, 0.205, 0.273, 0.281, 0.228, 0.253, 0.234,
                  0.165, 0.236, 0.213, 0.183, 0.193, 0.255}},
      {4, 1e-12, {0.33, -0.176, -0.233, -0.371, 0.074, -0.254, -0.409, 0.37, -0.078, 0.149, 0.129, -0.075, -0.092,
                  -0.011, 0.37, 0.022, 0.136, -0.011, -0.138, 0.245}},
      {5, 1e-12, {-0.11, 0.079, -0.136, -0.285, -0.184, -0.067, -0.246, -0.073, 0.32, 0.001, -0.008, 0.049, -0.041,
                  0.438, -0.016, -0.153, -0.208, 0.493, 0.381, -0.155}},
      {6, 1e-12, {-0.062, -0.167, 0.166, -0.079, 0.38, -0.025, -0.184, -0.017, 0.056, -0.309, -0.264, -0.371, 0.077,
                  0.074, -0.036, 0.47, 0.348, 0.05, 0.22, -0.212}},
      {8, 1e-12, {1.8, -4.5, -3.5, -3.5, 2.5, -3.5, -3.5, -0.4, -3.2, 4.5, 3.8, -3.9, 1.9, 2.8, -1.6, -0.8, -0.7, -0.9,
                  -1.3, 4.2}},
      {10, 0.05 + 1e-9, {89.09, 174.2, 132.12, 133.1, 121.15, 146.15, 147.13, 75.07, 155.16, 131.17, 131.17, 146.19,
                         149.21, 165.19, 115.13, 105.09, 119.12, 204.24, 181.19, 117.15}},
  };
  const char *kResidues = "ARNDCQEGHILKMFPSTWYV";
  for (const auto &sc : scales) {
    const auto v = mAAProperty::GetAAPropVal(sc.idx);
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(v[i], sc.v[i], sc.tol) << "scale " << sc.idx << " " << kResidues[i];
  }
}

// The scales that no single AAindex entry holds as they stand, all twenty
// residues, against the published tables they agree with:
// - 7: Woese's 1966 polar requirement as tabulated by Higgs (2009, Biology
//   Direct 4:16, Table 1, column 9). AAindex WOEC730101 (Woese 1973) has
//   the later values for C, W and Y (5.5, 5.3, 5.7).
// - 9: the isoelectric points of AAindex ZIMJ680104 (Zimmerman et al.
//   1968), with C 5.07 and T 6.16 of Higgs's column 4 (Zimmerman: 5.05,
//   5.66); R is 11.15 here, 10.76 in both.
// - 11: 3 for the seven residues whose side chain ionises (R D C E H K Y).
// - 12, 13: the carboxyl and amino pK of Lehninger's table of the amino
//   acids (Table 3-1), except T (2.71 and 10.43 here; 2.11 and 9.62 there)
//   and, for the amino group, R 9.09, C 10.78, I 9.62 and P 10.6 here
//   (9.04, 10.28, 9.68, 10.96 there).
//   Rscript -e 'library(seqinr); data(aaindex); for (k in c("WOEC730101", "ZIMJ680104")) cat(k, aaindex[[k]]$I, "\n")'
TEST(AAProperty, PolarRequirementIsoelectricPointAndPKScalesMatchPublishedTables) {
  const struct {
    int idx;
    double v[20]; // A R N D C Q E G H I L K M F P S T W Y V
  } scales[] = {
      {7, {7, 9.1, 10, 13, 4.8, 8.6, 12.5, 7.9, 8.4, 4.9, 4.9, 10.1, 5.3, 5, 6.6, 7.5, 6.6, 5.2, 5.4, 5.6}},
      {9, {6, 11.15, 5.41, 2.77, 5.07, 5.65, 3.22, 5.97, 7.59, 6.02, 5.98, 9.74, 5.74, 5.48, 6.3, 5.68, 6.16, 5.89, 5.66,
           5.96}},
      {12, {2.34, 2.17, 2.02, 1.88, 1.96, 2.17, 2.19, 2.34, 1.82, 2.36, 2.36, 2.18, 2.28, 1.83, 1.99, 2.21, 2.71, 2.38, 2.2,
            2.32}},
      {13, {9.69, 9.09, 8.8, 9.6, 10.78, 9.13, 9.67, 9.6, 9.17, 9.62, 9.6, 8.95, 9.21, 9.13, 10.6, 9.15, 10.43, 9.39, 9.11,
            9.62}},
  };
  const std::string kResidues = "ARNDCQEGHILKMFPSTWYV";
  for (const auto &sc : scales) {
    const auto v = mAAProperty::GetAAPropVal(sc.idx);
    for (int i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(v[i], sc.v[i]) << "scale " << sc.idx << " " << kResidues[i];
  }
  const auto dg = mAAProperty::GetAAPropVal(11);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(dg[i], std::string("RDCEHKY").find(kResidues[i]) == std::string::npos ? 2 : 3) << kResidues[i];
  EXPECT_DOUBLE_EQ(dg[20], 2.5); // B: N 2, D 3
  EXPECT_DOUBLE_EQ(dg[22], 2.35);
}

// Grantham's (1974) distance of every pair of different residues is his
// formula, 50.723 sqrt(1.833 dc^2 + 0.1018 dp^2 + 0.000399 dv^2), on the
// composition, polarity and volume of AAindex (GRAR740101-3, as above)
// rounded to a whole number, except for S-G, which his published table
// gives as 56 (the formula gives 55.27).
TEST(CAADis, GranthamTableIsGranthamsFormulaOnAAindexProperties) {
  const double c[20] = {0, 0.65, 1.33, 1.38, 2.75, 0.89, 0.92, 0.74, 0.58, 0, 0, 0.33, 0, 0, 0.39, 1.42, 0.71, 0.13, 0.2, 0};
  const double p[20] = {8.1, 10.5, 11.6, 13, 5.5, 10.5, 12.3, 9, 10.4, 5.2, 4.9, 11.3, 5.7, 5.2, 8, 9.2, 8.6, 5.4, 6.2, 5.9};
  const double v[20] = {31, 124, 56, 54, 55, 85, 83, 3, 96, 111, 111, 119, 105, 132, 32.5, 32, 61, 170, 136, 84};
  const char *kResidues = "ARNDCQEGHILKMFPSTWYV";
  CAADis d;
  ASSERT_TRUE(d.Initialize(true, 0, 0));
  for (int i = 1; i < 20; ++i)
    for (int j = 0; j < i; ++j) {
      const double f = 50.723 * std::sqrt(1.833 * (c[i] - c[j]) * (c[i] - c[j]) + 0.1018 * (p[i] - p[j]) * (p[i] - p[j]) +
                                           0.000399 * (v[i] - v[j]) * (v[i] - v[j]));
      const double want = kResidues[i] == 'S' && kResidues[j] == 'G' ? 56 : std::round(f);
      EXPECT_EQ(G(d, kResidues[i], kResidues[j]), want) << kResidues[i] << kResidues[j] << " " << f;
    }
}

// Miyata, Miyazawa and Yasunaga's (1979) distance of every pair of
// different residues is their formula, sqrt((dP / sP)^2 + (dV / sV)^2), on
// Grantham's polarity and volume (AAindex GRAR740102-3, as above), sP and
// sV the standard deviations (n - 1) of |dP| and |dV| over the 190 pairs
// (2.16310 and 34.4982), rounded to the table's four decimals.
TEST(CAADis, MiyataTableIsMiyatasFormulaOnGranthamsPolarityAndVolume) {
  const double p[20] = {8.1, 10.5, 11.6, 13, 5.5, 10.5, 12.3, 9, 10.4, 5.2, 4.9, 11.3, 5.7, 5.2, 8, 9.2, 8.6, 5.4, 6.2, 5.9};
  const double v[20] = {31, 124, 56, 54, 55, 85, 83, 3, 96, 111, 111, 119, 105, 132, 32.5, 32, 61, 170, 136, 84};
  const char *kResidues = "ARNDCQEGHILKMFPSTWYV";
  auto sd = [](const double *x) {
    std::vector<double> d;
    for (int i = 1; i < 20; ++i)
      for (int j = 0; j < i; ++j) d.push_back(std::fabs(x[i] - x[j]));
    double m = 0, ss = 0;
    for (double y : d) m += y;
    m /= static_cast<double>(d.size());
    for (double y : d) ss += (y - m) * (y - m);
    return std::sqrt(ss / static_cast<double>(d.size() - 1));
  };
  const double sP = sd(p), sV = sd(v);
  EXPECT_NEAR(sP, 2.16310, 1e-5);
  EXPECT_NEAR(sV, 34.4982, 1e-4);
  CAADis d;
  ASSERT_TRUE(d.Initialize(true, 1, 0));
  for (int i = 1; i < 20; ++i)
    for (int j = 0; j < i; ++j) {
      const double f = std::hypot((p[i] - p[j]) / sP, (v[i] - v[j]) / sV);
      EXPECT_NEAR(G(d, kResidues[i], kResidues[j]), std::round(f * 1e4) / 1e4, 1e-12)
          << kResidues[i] << kResidues[j] << " " << f;
      EXPECT_EQ(G(d, kResidues[j], kResidues[i]), G(d, kResidues[i], kResidues[j]));
    }
}

} // namespace
