#include "motifs/Perceptron.h"

#include "platform/Progress.h"

#include <algorithm>
#include <cmath>

namespace mPerceptron {

std::int32_t WindowScore(const Matrix &W, const std::uint8_t *sym, std::int32_t lNumSite) {
  double sum = 0;
  for (std::int32_t j = 0; j < lNumSite; ++j)
    sum = std::nearbyint(sum + W[sym[j]][j]);
  return ClampToInt32(sum);
}

std::int32_t ClampToInt32(double v) {
  // Weights read from a file may be anything; a score stays a 32-bit number.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(v);
}

bool EncodeSites(const PerceptronTrainData &d, std::int32_t s, PerceptronModel &m, PerceptronTrainParam &p,
                 std::string &sErr) {
  const std::int32_t n = d.lNumLetter, L = d.lSeqLen;
  if (s < 0 || s >= L) {
    sErr = "The step size (" + std::to_string(s) + ") must be smaller than the length of the training sequences (" +
           std::to_string(L) + ").";
    return false;
  }
  if (s > 0 && n * n > 256) {
    sErr = "The site-dependence perceptron needs an alphabet of at most 16 letters; the training alphabet has " +
           std::to_string(n) + ". Please choose the simple perceptron.";
    return false;
  }
  m.sFeature.clear();
  if (s == 0) {
    for (char c : d.sAlphabet)
      m.sFeature.emplace_back(1, c);
  } else {
    for (char a : d.sAlphabet)
      for (char b : d.sAlphabet)
        m.sFeature.push_back(std::string{a, b});
  }
  m.lNumFeature = static_cast<std::int32_t>(m.sFeature.size());
  m.lNumSite = L - s;
  p.lSiteDependOrder = s;
  auto code = [&](const ByteMatrix &in, std::int32_t cnt, ByteMatrix &out) {
    out.assign(static_cast<std::size_t>(cnt), std::vector<std::uint8_t>(static_cast<std::size_t>(m.lNumSite)));
    for (std::int32_t i = 0; i < cnt; ++i)
      for (std::int32_t j = 0; j < m.lNumSite; ++j)
        out[i][j] = s == 0 ? in[i][j] : static_cast<std::uint8_t>(n * in[i][j] + in[i][j + s]);
  };
  code(d.vCodePos, d.lNumPos, p.FeaturePos);
  code(d.vCodeNeg, d.lNumNeg, p.FeatureNeg);
  m.sSite.clear();
  for (std::int32_t j = 1; j <= m.lNumSite; ++j)
    m.sSite.push_back(std::to_string(j));
  return true;
}

bool TrainPerceptron(const PerceptronTrainParam &p, std::int32_t nPos, std::int32_t nNeg, PerceptronModel &m,
                     std::string &sErr, Progress *pb) {
  if (nPos < 1 || nNeg < 1) {
    sErr = std::string("The training set holds only one class: the ") + (nPos < 1 ? "positive" : "negative") +
           " group is empty. A perceptron needs sequences in both groups.";
    return false;
  }
  const std::int32_t S = m.lNumSite;
  m.dWeight.assign(static_cast<std::size_t>(m.lNumFeature), std::vector<double>(static_cast<std::size_t>(S), 0.0));
  auto &W = m.dWeight;
  // Steps that balance the two groups.
  double h = 1, g = 1;
  if (nPos > nNeg)
    g = static_cast<double>(nPos) / nNeg;
  else if (nNeg > nPos)
    h = static_cast<double>(nNeg) / nPos;
  std::vector<bool> bInvariant(static_cast<std::size_t>(S), true);
  const std::uint8_t *first = nPos > 0 ? p.FeaturePos[0].data() : p.FeatureNeg[0].data();
  for (std::int32_t j = 0; j < S; ++j) {
    for (const auto &row : p.FeaturePos)
      if (row[j] != first[j]) bInvariant[j] = false;
    for (const auto &row : p.FeatureNeg)
      if (row[j] != first[j]) bInvariant[j] = false;
  }
  auto add = [&](const std::vector<std::uint8_t> &row, double d) {
    for (std::int32_t j = 0; j < S; ++j)
      W[row[j]][j] += d;
  };
  for (std::int32_t i = 0; i < nNeg; ++i)
    add(p.FeatureNeg[i], -g);
  for (std::int32_t i = 0; i < nPos; ++i)
    add(p.FeaturePos[i], h);
  for (auto &r : W)
    for (double &v : r)
      v = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
  if (pb) pb->SetRange(0, std::max(p.lMaxIteration, 1));
  std::int32_t iter = 0;
  for (;;) {
    bool bUpdate = false;
    for (std::int32_t i = 0; i < nNeg; ++i)
      if (WindowScore(W, p.FeatureNeg[i].data(), S) >= 0) {
        add(p.FeatureNeg[i], -g);
        bUpdate = true;
      }
    for (std::int32_t i = 0; i < nPos; ++i)
      if (WindowScore(W, p.FeaturePos[i].data(), S) < 0) {
        add(p.FeaturePos[i], h);
        bUpdate = true;
      }
    ++iter;
    if (iter > p.lMaxIteration) break;
    if (pb) pb->SetValue(iter);
    if (!bUpdate) break;
  }
  if (pb) pb->SetValue(0);
  for (std::int32_t j = 0; j < S; ++j)
    if (bInvariant[j])
      for (auto &r : W)
        r[j] = 0;
  m.lScoreNeg.resize(static_cast<std::size_t>(nNeg));
  m.lScorePos.resize(static_cast<std::size_t>(nPos));
  for (std::int32_t i = 0; i < nNeg; ++i)
    m.lScoreNeg[i] = WindowScore(W, p.FeatureNeg[i].data(), S);
  for (std::int32_t i = 0; i < nPos; ++i)
    m.lScorePos[i] = WindowScore(W, p.FeaturePos[i].data(), S);
  m.lNumIteration = iter;
  return true;
}

void ScanSeq(const std::vector<std::uint8_t> &t, std::int32_t n, const Matrix &W, std::int32_t lNumSite,
             std::int32_t s, std::int32_t lCutoff, std::vector<std::int32_t> &lStart, std::vector<std::int32_t> &lScore,
             Progress *pb) {
  lStart.clear();
  lScore.clear();
  const auto len = static_cast<std::int32_t>(t.size());
  if (pb) pb->SetRange(0, std::max(len, 1));
  std::vector<std::uint8_t> sym(static_cast<std::size_t>(std::max(lNumSite, 0)));
  for (std::int32_t p = 0; p <= len - lNumSite - s; ++p) {
    for (std::int32_t k = 0; k < lNumSite; ++k)
      sym[k] = s == 0 ? t[p + k] : static_cast<std::uint8_t>(n * t[p + k] + t[p + k + s]);
    const std::int32_t sc = WindowScore(W, sym.data(), lNumSite);
    if (sc > lCutoff) {
      lStart.push_back(p);
      lScore.push_back(sc);
    }
    if (pb && (p & 1023) == 0) pb->SetValue(p);
  }
  if (pb) pb->SetValue(0);
}

std::vector<std::uint8_t> ReverseComplement(const std::vector<std::uint8_t> &code) {
  std::vector<std::uint8_t> r(code.rbegin(), code.rend());
  for (auto &c : r)
    if (c <= 3) c = static_cast<std::uint8_t>(3 - c);
  return r;
}

} // namespace mPerceptron
