// Relative-rate test: codon tables, site patterns, starting values and the
// two likelihoods (closed-form HKY85; codon model through exp(Q)).
#include "clock/mCodRates.h"

#include "numeric/LAPACK.h"
#include "seqdata/CodSeqUtil.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>

namespace mCodRates {

namespace {

int NucCode(char c) {
  switch (c) {
  case 'A': return 0;
  case 'C': return 1;
  case 'G': return 2;
  case 'U':
  case 'T': return 3;
  default: return -1;
  }
}

void AddSitePattern(std::vector<SitePatternData> &list, int a, int b, int c) {
  for (SitePatternData &p : list)
    if (p.iState[0] == a && p.iState[1] == b && p.iState[2] == c) {
      ++p.lCount;
      return;
    }
  SitePatternData p;
  p.iState = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), static_cast<std::int16_t>(c)};
  p.lCount = 1;
  list.push_back(p);
}

} // namespace

std::vector<double> ExpM(const std::vector<double> &Q, std::int32_t n) {
  const auto un = static_cast<std::size_t>(n);
  double norm = 0;
  for (std::size_t i = 0; i < un; ++i) {
    double r = 0;
    for (std::size_t j = 0; j < un; ++j)
      r += std::fabs(Q[i * un + j]);
    norm = std::max(norm, r);
  }
  int s = 0;
  if (norm > 0.5)
    s = static_cast<int>(std::ceil(std::log2(norm / 0.5)));
  const double scale = std::ldexp(1.0, -s);
  std::vector<double> A(Q.size());
  for (std::size_t k = 0; k < Q.size(); ++k)
    A[k] = Q[k] * scale;
  // Taylor series of exp(A), ||A|| <= 0.5; A is sparse (a codon has at most
  // nine single-step neighbours), so each term T A costs n x (non-zeros).
  std::vector<std::vector<std::pair<std::size_t, double>>> rows(un);
  for (std::size_t m = 0; m < un; ++m)
    for (std::size_t j = 0; j < un; ++j)
      if (A[m * un + j] != 0)
        rows[m].push_back({j, A[m * un + j]});
  std::vector<double> P(un * un, 0.0), T(un * un, 0.0), U(un * un);
  for (std::size_t i = 0; i < un; ++i)
    P[i * un + i] = T[i * un + i] = 1.0;
  for (int k = 1; k <= 30; ++k) {
    std::fill(U.begin(), U.end(), 0.0);
    for (std::size_t i = 0; i < un; ++i) {
      double *u = &U[i * un];
      for (std::size_t m = 0; m < un; ++m) {
        const double t = T[i * un + m];
        if (t == 0)
          continue;
        for (const auto &[j, a] : rows[m])
          u[j] += t * a;
      }
    }
    double big = 0;
    for (std::size_t x = 0; x < U.size(); ++x) {
      U[x] /= k;
      P[x] += U[x];
      big = std::max(big, std::fabs(U[x]));
    }
    T.swap(U);
    if (big < 1e-17)
      break;
  }
  for (int q = 0; q < s; ++q) {
    std::fill(U.begin(), U.end(), 0.0);
    for (std::size_t i = 0; i < un; ++i)
      for (std::size_t m = 0; m < un; ++m) {
        const double p = P[i * un + m];
        if (p == 0)
          continue;
        const double *b = &P[m * un];
        double *u = &U[i * un];
        for (std::size_t j = 0; j < un; ++j)
          u[j] += p * b[j];
      }
    P.swap(U);
  }
  return P;
}

void Engine::BuildCodonTables() {
  static const char kOrder[] = "UCAG";
  byteSenseCodon.clear();
  byteSenseAA.clear();
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      for (int c = 0; c < 4; ++c) {
        const std::string cod{kOrder[a], kOrder[b], kOrder[c]};
        const char aa = CodSeqUtil::CodonToAA(cod);
        if (aa == '*' || aa == '?')
          continue;
        byteSenseCodon.push_back(cod);
        byteSenseAA += aa;
      }
  iNumSenseCodon = static_cast<std::int32_t>(byteSenseCodon.size());
  // Single-step pairs (both directions), neighbours in increasing order.
  pairs.clear();
  neighbours.assign(byteSenseCodon.size(), {});
  for (std::int32_t i = 0; i < iNumSenseCodon; ++i)
    for (std::int32_t j = 0; j < iNumSenseCodon; ++j) {
      if (i == j)
        continue;
      int diff = 0, last = -1;
      for (int p = 0; p < 3; ++p)
        if (byteSenseCodon[i][p] != byteSenseCodon[j][p]) {
          ++diff;
          last = p;
        }
      if (diff != 1)
        continue;
      neighbours[static_cast<std::size_t>(i)].push_back(j);
      pairs.push_back({i, j, NucCode(byteSenseCodon[j][last]), byteSenseAA[i] == byteSenseAA[j]});
    }
}

std::int32_t Engine::GetSitePatterns(std::int32_t lSeqLen, const std::string &s1, const std::string &s2,
                                     const std::string &s3, std::array<double, 6> &counts) {
  tNucPattern.clear();
  tCodPattern.clear();
  counts.fill(0);
  std::array<double, 4> base{};
  std::int32_t used = 0;
  std::string cod[3];
  const std::size_t L = std::min<std::size_t>({static_cast<std::size_t>(std::max(lSeqLen, 0)), s1.size(), s2.size(),
                                               s3.size()});
  for (std::size_t s = 0; s < L; ++s) {
    const int c[3] = {NucCode(s1[s]), NucCode(s2[s]), NucCode(s3[s])};
    if (c[0] < 0 || c[1] < 0 || c[2] < 0)
      continue;
    ++used;
    for (int k = 0; k < 3; ++k)
      base[static_cast<std::size_t>(c[k])] += 1;
    AddSitePattern(tNucPattern, c[0], c[1], c[2]);
    const int pr[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int q = 0; q < 3; ++q) {
      const int a = c[pr[q][0]], b = c[pr[q][1]];
      if (a == b)
        continue;
      if (CodSeqUtil::IsTransitionCode(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)))
        counts[static_cast<std::size_t>(q)] += 1;
      else
        counts[static_cast<std::size_t>(q + 3)] += 1;
    }
    static const char kLetter[] = "ACGU";
    for (int k = 0; k < 3; ++k)
      cod[k] += kLetter[c[k]];
    if (cod[0].size() == 3) {
      int idx[3] = {-1, -1, -1};
      for (int k = 0; k < 3; ++k) {
        auto it = std::find(byteSenseCodon.begin(), byteSenseCodon.end(), cod[k]);
        if (it != byteSenseCodon.end())
          idx[k] = static_cast<int>(it - byteSenseCodon.begin());
      }
      if (idx[0] >= 0 && idx[1] >= 0 && idx[2] >= 0)
        AddSitePattern(tCodPattern, idx[0], idx[1], idx[2]);
      for (auto &x : cod)
        x.clear();
    }
  }
  if (used == 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "RunRATest",
                      "The three sequences share no site with A, C, G or U in all of them.");
  for (int k = 0; k < 4; ++k)
    dNucFreq[static_cast<std::size_t>(k)] = base[static_cast<std::size_t>(k)] / (3.0 * used);
  const double pur = dNucFreq[0] + dNucFreq[2], pyr = dNucFreq[1] + dNucFreq[3];
  if (pur == 0 || pyr == 0)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "RunRATest",
                      "The HKY85 model needs both purines and pyrimidines among the used sites.");
  dClassFreq = {pur, pyr, pur, pyr};
  for (int k = 0; k < 4; ++k)
    dClassRatio[static_cast<std::size_t>(k)] = (1 - dClassFreq[static_cast<std::size_t>(k)]) / dClassFreq[static_cast<std::size_t>(k)];
  dCodFreq.assign(byteSenseCodon.size(), 0.0);
  double sum = 0;
  for (std::size_t k = 0; k < byteSenseCodon.size(); ++k) {
    double f = 1;
    for (int p = 0; p < 3; ++p)
      f *= dNucFreq[static_cast<std::size_t>(NucCode(byteSenseCodon[k][p]))];
    dCodFreq[k] = f;
    sum += f;
  }
  if (sum > 0)
    for (double &f : dCodFreq)
      f /= sum;
  return used;
}

void Engine::InitAlphaBeta(std::int32_t N, const std::array<double, 6> &counts) {
  double dA[3], dB[3];
  for (int q = 0; q < 3; ++q) {
    const double P = counts[static_cast<std::size_t>(q)] / N, Q = counts[static_cast<std::size_t>(q + 3)] / N;
    dA[q] = 0.5 * std::log(1 / (1 - 2 * P - Q)) - 0.25 * std::log(1 / (1 - 2 * Q));
    dB[q] = 0.5 * std::log(1 / (1 - 2 * Q));
  }
  // pairs: 0 = (1,2), 1 = (1,3), 2 = (2,3)
  auto split = [](const double d[3], std::array<double, 3> &out) {
    out[0] = (d[0] + d[1] - d[2]) / 2;
    out[1] = (d[0] + d[2] - d[1]) / 2;
    out[2] = (d[1] + d[2] - d[0]) / 2;
    for (double &x : out)
      if (!(x >= 0) || !std::isfinite(x))
        x = 0.0000001;
  };
  split(dA, dAlpha);
  split(dB, dBeta);
}

void Engine::GetNucPMat() {
  for (int b = 0; b < 3; ++b) {
    PNuc[b].assign(16, 0.0);
    const double a = dAlpha[static_cast<std::size_t>(b)], c = dBeta[static_cast<std::size_t>(b)];
    const double E1 = std::exp(-c);
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 4; ++j) {
        const double pj = dNucFreq[static_cast<std::size_t>(j)], W = dClassFreq[static_cast<std::size_t>(j)],
                     K = dClassRatio[static_cast<std::size_t>(j)];
        const double E2 = std::exp(-(W * a + (1 - W) * c));
        double P;
        if (j == k)
          P = pj * (1 + K * E1) + ((W - pj) / W) * E2;
        else if (CodSeqUtil::IsTransitionCode(static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(j)))
          P = pj * (1 + K * E1 - E2 / W);
        else
          P = pj * (1 - E1);
        PNuc[b][static_cast<std::size_t>(k * 4 + j)] = P;
      }
  }
}

double Engine::NucLnL() {
  GetNucPMat();
  dLnL = 0;
  for (const SitePatternData &p : tNucPattern) {
    double S = 0;
    for (int j = 0; j < 4; ++j)
      S += dNucFreq[static_cast<std::size_t>(j)] * PNuc[0][static_cast<std::size_t>(j * 4 + p.iState[0])] *
           PNuc[1][static_cast<std::size_t>(j * 4 + p.iState[1])] * PNuc[2][static_cast<std::size_t>(j * 4 + p.iState[2])];
    dLnL += p.lCount * std::log(S);
  }
  return dLnL;
}

void Engine::GetCodPMat(int b) {
  const auto n = static_cast<std::size_t>(iNumSenseCodon);
  std::vector<double> Q(n * n, 0.0);
  const auto ub = static_cast<std::size_t>(b);
  for (const Pair &p : pairs)
    Q[static_cast<std::size_t>(p.from) * n + static_cast<std::size_t>(p.to)] =
        (p.syn ? dAlpha[ub] : dBeta[ub]) * dNucFreq[static_cast<std::size_t>(p.nuc)];
  for (std::size_t i = 0; i < n; ++i) {
    double s = 0;
    for (std::size_t j = 0; j < n; ++j)
      s += j == i ? 0 : Q[i * n + j];
    Q[i * n + i] = -s;
  }
  // The codon process is reversible with the codon frequencies as its
  // stationary distribution, so exp(Q) comes from the symmetric matrix
  // D^1/2 Q D^-1/2 (D = diag(frequencies)) and its eigen decomposition;
  // scaling and squaring serves when a frequency is 0.
  bool bSym = true;
  for (double f : dCodFreq)
    bSym = bSym && f > 0;
  if (bSym) {
    std::vector<double> S(n * n), w;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        const double a = std::sqrt(dCodFreq[i] / dCodFreq[j]) * Q[i * n + j];
        const double c = std::sqrt(dCodFreq[j] / dCodFreq[i]) * Q[j * n + i];
        S[i * n + j] = 0.5 * (a + c);
      }
    std::string sErr;
    if (LAPACK::dsyevSymmetric(iNumSenseCodon, S, w, sErr)) {
      std::vector<double> E(n);
      for (std::size_t k = 0; k < n; ++k)
        E[k] = std::exp(w[k]);
      std::vector<double> P(n * n);
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
          double s = 0;
          const double *vi = &S[i * n], *vj = &S[j * n];
          for (std::size_t k = 0; k < n; ++k)
            s += vi[k] * E[k] * vj[k];
          P[i * n + j] = std::max(0.0, std::sqrt(dCodFreq[j] / dCodFreq[i]) * s);
        }
      PCod[b] = std::move(P);
      return;
    }
  }
  PCod[b] = ExpM(Q, iNumSenseCodon);
}

double Engine::CodLnL() {
  const auto n = static_cast<std::size_t>(iNumSenseCodon);
  dLnL = 0;
  for (const SitePatternData &p : tCodPattern) {
    double L = 0;
    for (std::size_t a = 0; a < n; ++a)
      L += dCodFreq[a] * PCod[0][a * n + static_cast<std::size_t>(p.iState[0])] *
           PCod[1][a * n + static_cast<std::size_t>(p.iState[1])] * PCod[2][a * n + static_cast<std::size_t>(p.iState[2])];
    dLnL += p.lCount * std::log(L);
  }
  return dLnL;
}

double Engine::SetParam(bool bNuc, bool bAlpha, int b, bool bTied, double x) {
  auto &v = bAlpha ? dAlpha : dBeta;
  v[static_cast<std::size_t>(b)] = x;
  const bool bBoth = bTied && b == 1;
  if (bBoth)
    v[0] = x;
  if (bNuc)
    return NucLnL();
  GetCodPMat(b);
  if (bBoth)
    GetCodPMat(0);
  return CodLnL();
}

} // namespace mCodRates
