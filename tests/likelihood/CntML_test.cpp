#include "likelihood/CntML.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace CntML;

namespace {
// 2 species; loci of 2, 3 and 4 alleles; each value names its column.
Matrix Loci() {
  Matrix d(2, std::vector<double>(9));
  for (int i = 0; i < 2; ++i)
    for (int c = 0; c < 9; ++c) d[i][c] = 100 * i + c;
  return d;
}
const std::vector<std::int16_t> kAlleles = {2, 3, 4};
int LocusOf(double v) {
  const int c = static_cast<int>(v) % 100;
  return c < 2 ? 0 : (c < 5 ? 1 : 2);
}
} // namespace

TEST(CntMLResampling, CharactersKeepColumnsWhole) {
  Random::Seed(7);
  Matrix d = Loci();
  const Matrix in = d;
  Matrix b = BootstrapCharacters(2, 9, d);
  ASSERT_EQ(b[0].size(), 9u);
  for (int j = 0; j < 9; ++j) EXPECT_EQ(b[1][j], b[0][j] + 100); // a column moves as a whole
  Matrix k = JackknifeCharacters(2, 9, 9, d);
  std::vector<double> row = k[0];
  std::sort(row.begin(), row.end());
  EXPECT_EQ(row, in[0]); // all kept: a permutation
  EXPECT_EQ(JackknifeCharacters(2, 9, 4, d)[0].size(), 4u);
  EXPECT_EQ(d, in);
}

TEST(CntMLResampling, LociMoveWithAllTheirAlleles) {
  Random::Seed(11);
  Matrix d = Loci();
  for (int rep = 0; rep < 50; ++rep) {
    std::int32_t lTotal = 0;
    std::vector<std::int16_t> na(3);
    std::vector<std::int32_t> vals = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    Matrix b = BootstrapByLocus(2, 3, d, lTotal, kAlleles, na, &vals);
    EXPECT_GE(lTotal, 6);
    EXPECT_LE(lTotal, 12);
    EXPECT_EQ(na[0] + na[1] + na[2], lTotal);
    ASSERT_EQ(static_cast<int>(b[0].size()), lTotal);
    ASSERT_EQ(static_cast<int>(vals.size()), lTotal);
    int col = 0;
    for (int p = 0; p < 3; ++p)
      for (int a = 0; a < na[p]; ++a, ++col) {
        EXPECT_EQ(LocusOf(b[0][col]), LocusOf(b[0][col - a])); // one locus per run of columns
        EXPECT_EQ(vals[col], static_cast<int>(b[0][col]));   // values follow their columns
      }
  }
  std::vector<std::int16_t> na(3);
  Matrix j = JackknifeByLocus(2, 3, 3, d, kAlleles, na);
  ASSERT_EQ(j[0].size(), 9u);
  std::vector<double> row = j[0];
  std::sort(row.begin(), row.end());
  EXPECT_EQ(row, Loci()[0]);
  // m = 1: a copy of the input
  Matrix one(1, std::vector<double>{0.25, 0.75});
  std::int32_t t = 0;
  std::vector<std::int16_t> n1(1);
  EXPECT_EQ(BootstrapByLocus(1, 1, one, t, {2}, n1), one);
  EXPECT_EQ(d, Loci());
}
