#include "distance/mGapDist.h"

#include <cmath>
#include <string>

#include "distance/mGenDist_AA.h"

namespace mGapDist {

bool GetTN84DistVar(const mGenDist::Table4 &S, const mGenDist::Table4 &, std::int32_t n, const mGenDist::Counts4 &c1,
                    const mGenDist::Counts4 &c2, double &d, double &var) {
  const double s = S[1][0] + S[2][0] + S[2][1] + S[3][0] + S[3][1] + S[3][2];
  const double p = n > 0 ? s / n : 0.0;
  mGenDist::CalcTN84DistVar(p, c2, c1, n, S, d, var);
  return true;
}

bool GetLogDetDistVar(const mGenDist::Table4 &T, std::int32_t n, const mGenDist::Counts4 &c1,
                      const mGenDist::Counts4 &c2, double &d, double &var) {
  MatB::DblMatrix F(4, std::vector<double>(4));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) F[i][j] = T[i][j];
  const std::vector<double> r(c1.begin(), c1.end()), c(c2.begin(), c2.end());
  const bool ok = mGenDist::CalcParalinearDistVar(F, r, c, n, d, var, 4);
  double s1 = 0, s2 = 0;
  for (int i = 0; i < 4; ++i) s1 += c1[i], s2 += c2[i];
  // 9 marks a singular table and is not a distance to rescale.
  if (d != mGenDist::kSaturated && s1 > 0 && s2 > 0)
    d = std::exp(4.0 * std::log(static_cast<double>(n)) - 2.0 * std::log(s1) - 2.0 * std::log(s2)) * d;
  return ok;
}

namespace {
void Margins(const MatB::DblMatrix &F, std::vector<double> &r, std::vector<double> &c, double &n) {
  const std::size_t k = F.size();
  r.assign(k, 0.0);
  c.assign(k, 0.0);
  for (std::size_t i = 0; i < k; ++i)
    for (std::size_t j = 0; j < k; ++j) r[i] += F[i][j], c[j] += F[i][j];
  double sr = 0, sc = 0;
  for (std::size_t i = 0; i < k; ++i) sr += r[i], sc += c[i];
  n = std::nearbyint((sr + sc) / 2.0);
}
} // namespace

bool GetAAParalinearDistVar(std::string_view x, std::string_view y, double &d, double &var) {
  MatB::DblMatrix F;
  mGenDist::CountAAPairs(x, y, F, true);
  std::vector<double> r, c;
  double n = 0;
  Margins(F, r, c, n);
  return mGenDist::CalcParalinearDistVar(F, r, c, static_cast<std::int32_t>(n), d, var, 20);
}

bool GetAALogDetDistVar(std::string_view x, std::string_view y, std::int32_t L, double &d, double &var) {
  const bool ok = GetAAParalinearDistVar(x, y, d, var);
  d = mGenDist::AALogDetPair(std::string(x), std::string(y), L);
  return ok;
}

bool GetCodParalinearDistVar(std::string_view x, std::string_view y, double &d, double &var) {
  MatB::DblMatrix F;
  std::vector<double> r, c;
  std::int32_t k = 0;
  mGenDist::CodonPairTableSense(x, y, F, r, c, k);
  if (k == 0) {
    d = mGenDist::kSaturated;
    return false;
  }
  double n = 0;
  Margins(F, r, c, n);
  return mGenDist::CalcParalinearDistVar(F, r, c, static_cast<std::int32_t>(n), d, var, k);
}

} // namespace mGapDist
