#include "likelihood/CntML.h"

#include "platform/Random.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace CntML {

namespace {

std::int32_t Draw(std::int32_t m) {
  const auto i = static_cast<std::int32_t>(Random::Rnd() * m);
  return std::min(i, m - 1);
}

std::vector<std::int32_t> Starts(const std::vector<std::int16_t> &iNumAllele, std::int32_t m) {
  std::vector<std::int32_t> s(static_cast<std::size_t>(m) + 1, 0);
  for (std::int32_t k = 0; k < m; ++k) s[k + 1] = s[k] + iNumAllele[k];
  return s;
}

// Output locus p copies input locus order[p], for p < k.
Matrix CopyLoci(std::int32_t n, std::int32_t k, const Matrix &dData, const std::vector<std::int32_t> &order,
                const std::vector<std::int16_t> &iNumAllele, const std::vector<std::int32_t> &start,
                std::int32_t lTotal, std::vector<std::int32_t> *lColValue) {
  Matrix out(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(lTotal)));
  std::vector<std::int32_t> newVal;
  if (lColValue) newVal.reserve(static_cast<std::size_t>(lTotal));
  std::int32_t col = 0;
  for (std::int32_t p = 0; p < k; ++p) {
    const std::int32_t L = order[p];
    for (std::int32_t a = 0; a < iNumAllele[L]; ++a, ++col) {
      for (std::int32_t i = 0; i < n; ++i) out[i][col] = dData[i][start[L] + a];
      if (lColValue) newVal.push_back((*lColValue)[start[L] + a]);
    }
  }
  if (lColValue) *lColValue = std::move(newVal);
  return out;
}

} // namespace

Matrix BootstrapCharacters(std::int32_t n, std::int32_t m, const Matrix &dData) {
  Matrix out(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(m)));
  for (std::int32_t j = 0; j < m; ++j) {
    const std::int32_t c = Draw(m);
    for (std::int32_t i = 0; i < n; ++i) out[i][j] = dData[i][c];
  }
  return out;
}

Matrix JackknifeCharacters(std::int32_t n, std::int32_t m, std::int32_t k, const Matrix &dData) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(m));
  std::iota(order.begin(), order.end(), 0);
  for (std::int32_t i = m - 1; i >= 0; --i) std::swap(order[i], order[Draw(m)]);
  k = std::clamp(k, 0, m);
  Matrix out(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(k)));
  for (std::int32_t j = 0; j < k; ++j)
    for (std::int32_t i = 0; i < n; ++i) out[i][j] = dData[i][order[j]];
  return out;
}

Matrix BootstrapByLocus(std::int32_t n, std::int32_t m, const Matrix &dData, std::int32_t &lTotal,
                        const std::vector<std::int16_t> &iNumAllele, std::vector<std::int16_t> &iNewAllele,
                        std::vector<std::int32_t> *lColValue) {
  const auto start = Starts(iNumAllele, m);
  std::vector<std::int32_t> order(static_cast<std::size_t>(m));
  if (iNewAllele.size() < static_cast<std::size_t>(m)) iNewAllele.resize(static_cast<std::size_t>(m));
  lTotal = 0;
  for (std::int32_t i = 0; i < m; ++i) {
    order[i] = Draw(m);
    iNewAllele[i] = iNumAllele[order[i]];
    lTotal += iNewAllele[i];
  }
  return CopyLoci(n, m, dData, order, iNumAllele, start, lTotal, lColValue);
}

Matrix JackknifeByLocus(std::int32_t n, std::int32_t m, std::int32_t k, const Matrix &dData,
                        const std::vector<std::int16_t> &iNumAllele, std::vector<std::int16_t> &iNewAllele,
                        std::vector<std::int32_t> *lColValue) {
  const auto start = Starts(iNumAllele, m);
  std::vector<std::int32_t> order(static_cast<std::size_t>(m));
  std::iota(order.begin(), order.end(), 0);
  if (iNewAllele.size() < static_cast<std::size_t>(m)) iNewAllele.resize(static_cast<std::size_t>(m));
  std::copy(iNumAllele.begin(), iNumAllele.begin() + m, iNewAllele.begin());
  for (std::int32_t i = 0; i < m; ++i) {
    const std::int32_t j = Draw(m);
    std::swap(order[i], order[j]);
    iNewAllele[i] = iNumAllele[order[i]];
    iNewAllele[j] = iNumAllele[order[j]];
  }
  k = std::clamp(k, 0, m);
  std::int32_t lTotal = 0;
  for (std::int32_t p = 0; p < k; ++p) lTotal += iNewAllele[p];
  return CopyLoci(n, k, dData, order, iNumAllele, start, lTotal, lColValue);
}

} // namespace CntML
