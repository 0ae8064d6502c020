// Li93 distances: per-pair tallies, the Kimura two-parameter correction
// with its variances, the joint F84 correction and the all-pairs and query
// operations.
#include "distance/MatDisLi.h"

#include "distance/CompositePairs.h"
#include "distance/mMLComposite_F84.h"
#include "distance/mMLK80Dis.h"
#include "numeric/DataTool.h"
#include "numeric/StatDescriptive.h"
#include "util/ErrHandler.h"

#include <cmath>

namespace MatDisLi {
namespace {

constexpr const char *kCRLF = "\r\n";

uint8_t NucCode(char ch) {
  switch (ch) {
  case 'U': return 1;
  case 'C': return 2;
  case 'A': return 3;
  case 'G': return 4;
  default: return 0;
  }
}

// a and b of a class after the K80 fallback where it applies; P and Q the
// observed proportions.
void CorrectedAB(double S, double V, double L, double &P, double &Q, double &a, double &b) {
  P = S / L;
  Q = V / L;
  a = 1 - 2 * P - Q;
  b = 1 - 2 * Q;
  if (2 * P > Q && b > 0 && a > 0)
    return;
  double kappa = 0, dTol = 1e-6, Pe = 0, Qe = 0;
  mMLK80Dis::CalcMLK80Dist(S, V, L, kappa, dTol, true, Pe, Qe);
  a = 1 - 2 * Pe - Qe;
  b = 1 - 2 * Qe;
}

bool Combine(const Tally &t, KsKa &r) {
  const auto &L = t.L;
  if (L[1] + L[2] <= 0 || L[0] + L[1] <= 0) {
    r.Ks = r.Ka = kFail;
    return false;
  }
  r.Ks = (L[1] * r.A[1] + L[2] * r.A[2]) / (L[1] + L[2]) + r.B[2];
  r.Ka = (L[0] * r.B[0] + L[1] * r.B[1]) / (L[0] + L[1]) + r.A[0];
  return true;
}

} // namespace

CodeSeq RecodeNuc(const std::string &s, int32_t lStart, int32_t lLen) {
  if (lStart < 0 || lLen < 0 || static_cast<int64_t>(lStart) + lLen > static_cast<int64_t>(s.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, "RecodeSeqNuc", "A sequence is shorter than the sites asked for.");
  CodeSeq c(static_cast<std::size_t>(lLen));
  for (int32_t i = 0; i < lLen; ++i)
    c[i] = NucCode(s[static_cast<std::size_t>(lStart + i)]);
  return c;
}

std::vector<CodeSeq> RecodeSeqNuc(const std::vector<std::string> &vSeq, int32_t lNumSeq, int32_t lSeqLen) {
  if (lNumSeq < 0 || static_cast<int32_t>(vSeq.size()) < lNumSeq)
    ErrHandler::Raise(ErrHandler::errSubscript, "RecodeSeqNuc");
  std::vector<CodeSeq> out(static_cast<std::size_t>(lNumSeq));
  for (int32_t s = 0; s < lNumSeq; ++s)
    out[s] = RecodeNuc(vSeq[s], 0, lSeqLen);
  return out;
}

std::vector<CodeSeq> GetSeqNucCodes(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen) {
  return RecodeSeqNuc(sSeq, lNumSeq, lSeqLen);
}

void TallyPairLi93(const uint8_t *a, const uint8_t *b, int32_t lSeqLen, const FoldClassT &lFoldClass,
                   const PairTsTvT &dPairTsTv, Tally &t) {
  for (int32_t i = 0; i + 3 <= lSeqLen; i += 3) {
    if (!a[i] || !a[i + 1] || !a[i + 2] || !b[i] || !b[i + 1] || !b[i + 2])
      continue;
    const int32_t ca = 16 * (a[i] - 1) + 4 * (a[i + 1] - 1) + (a[i + 2] - 1);
    const int32_t cb = 16 * (b[i] - 1) + 4 * (b[i + 1] - 1) + (b[i + 2] - 1);
    const int32_t lo = ca < cb ? ca : cb, hi = ca < cb ? cb : ca;
    for (int m = 0; m < 3; ++m) {
      const int32_t k1 = lFoldClass[m][lo] - 1, k2 = lFoldClass[m][hi] - 1;
      t.L[k1] += 0.5;
      t.L[k2] += 0.5;
      t.N[a[i + m]][k1] += 1;
      t.N[b[i + m]][k1] += 1;
      t.V[m] += dPairTsTv[m][lo][hi];
      t.S[m] += dPairTsTv[m][hi][lo];
    }
  }
}

bool CalcLi93KsKa(const Tally &t, KsKa &r) {
  r = KsKa{};
  for (int k = 0; k < 3; ++k) {
    if (t.L[k] <= 0)
      continue;
    double P, Q, a, b;
    CorrectedAB(t.S[k], t.V[k], t.L[k], P, Q, a, b);
    r.A[k] = -0.5 * std::log(a) + 0.25 * std::log(b);
    r.B[k] = -0.5 * std::log(b);
  }
  return Combine(t, r);
}

bool CalcLi93KsKaVar(const Tally &t, KsKa &r) {
  r = KsKa{};
  std::array<double, 3> P{}, Q{}, a1{}, b1{}, c{}, VarA{}, VarB{};
  for (int k = 0; k < 3; ++k) {
    if (t.L[k] <= 0)
      continue;
    double a, b;
    CorrectedAB(t.S[k], t.V[k], t.L[k], P[k], Q[k], a, b);
    r.A[k] = -0.5 * std::log(a) + 0.25 * std::log(b);
    r.B[k] = -0.5 * std::log(b);
    // The variances of Li (1993), with c = (a' + b')/2 as that paper and
    // Kimura's total-distance variance have it (R seqinr's kaks agrees);
    // it is not the slope of A in Q, which would be (a' - b')/2.
    a1[k] = 1 / a;
    b1[k] = 1 / b;
    c[k] = (a1[k] + b1[k]) / 2;
    const double u = a1[k] * P[k] + c[k] * Q[k];
    VarA[k] = (c[k] * c[k] * Q[k] + a1[k] * a1[k] * P[k] - u * u) / t.L[k];
    VarB[k] = b1[k] * b1[k] * Q[k] * (1 - Q[k]) / t.L[k];
  }
  if (!Combine(t, r))
    return false;
  const auto &L = t.L;
  const double L12 = L[1] + L[2], L01 = L[0] + L[1];
  r.VarKs = (L[1] * L[1] * VarA[1] + L[2] * L[2] * VarA[2]) / (L12 * L12) + VarB[2] -
            2 * b1[2] * Q[2] * (a1[2] * P[2] - c[2] * (1 - Q[2])) / L12;
  r.VarKa = (L[0] * L[0] * VarB[0] + L[1] * L[1] * VarB[1]) / (L01 * L01) + VarA[0] -
            2 * b1[0] * Q[0] * (a1[0] * P[0] - c[0] * (1 - Q[0])) / L01;
  return true;
}

bool CalcPairKsKa(const uint8_t *a, const uint8_t *b, int32_t lSeqLen, const FoldClassT &lFoldClass,
                  const PairTsTvT &dPairTsTv, double &Ka, double &Ks) {
  Tally t;
  TallyPairLi93(a, b, lSeqLen, lFoldClass, dPairTsTv, t);
  KsKa r;
  const bool ok = CalcLi93KsKa(t, r);
  Ks = r.Ks;
  Ka = r.Ka;
  return ok;
}

void FitJointF84(const std::vector<Tally> &t, JointFit &fit) {
  const std::size_t n = t.size();
  fit = JointFit{};
  fit.item.assign(n, KsKa{});
  fit.ok.assign(n, false);
  // Base counts by class in the order A, G, C, U (codes 3, 4, 2, 1).
  constexpr int kCode[4] = {3, 4, 2, 1};
  auto freq = [&](std::initializer_list<int> classes, std::array<double, 4> &f) {
    double tot = 0;
    f.fill(0.0);
    for (const auto &x : t)
      for (int k : classes)
        for (int b = 0; b < 4; ++b)
          f[b] += x.N[kCode[b]][k];
    for (double v : f)
      tot += v;
    if (tot > 0)
      for (double &v : f)
        v /= tot;
  };
  // One estimation over the listed (item, class) cells; each cell's
  // distance is split into transitions A = d R/(R + 1) and transversions.
  auto estimate = [&](const std::vector<std::pair<std::size_t, int>> &cells, const std::array<double, 4> &f,
                      double &R) {
    if (cells.empty() || !mMLComposite_F84::FrequenciesUsable(f[0], f[1], f[2], f[3]))
      return false;
    std::vector<double> P, Q, d;
    for (const auto &[i, k] : cells) {
      P.push_back(t[i].S[k] / t[i].L[k]);
      Q.push_back(t[i].V[k] / t[i].L[k]);
    }
    bool bConv = true;
    mMLComposite_F84::GetF84CompositeDist(P, Q, static_cast<int32_t>(cells.size()), f[0], f[1], f[2], f[3], d, R,
                                          bConv, 100, 100);
    for (std::size_t q = 0; q < cells.size(); ++q) {
      auto &it = fit.item[cells[q].first];
      const int k = cells[q].second;
      it.A[k] = d[q] * R / (R + 1);
      it.B[k] = d[q] - it.A[k];
    }
    return true;
  };
  std::vector<std::pair<std::size_t, int>> c2, c04;
  for (std::size_t i = 0; i < n; ++i) {
    if (t[i].L[1] > 0)
      c2.emplace_back(i, 1);
  }
  for (int k : {0, 2})
    for (std::size_t i = 0; i < n; ++i)
      if (t[i].L[k] > 0)
        c04.emplace_back(i, k);
  freq({1}, fit.f2);
  freq({0, 2}, fit.f04);
  fit.b2 = estimate(c2, fit.f2, fit.R2);
  fit.b04 = estimate(c04, fit.f04, fit.R04);
  for (std::size_t i = 0; i < n; ++i) {
    const auto &L = t[i].L;
    // A class with sites whose estimation could not run leaves the pair
    // without a value.
    const bool bMissing = (L[1] > 0 && !fit.b2) || ((L[0] > 0 || L[2] > 0) && !fit.b04);
    fit.ok[i] = Combine(t[i], fit.item[i]) && !bMissing;
    if (!fit.ok[i])
      fit.item[i].Ks = fit.item[i].Ka = kFail;
  }
}

bool GetLi93Dist(const std::vector<std::string> &vSeq, int32_t lNumSeq, int32_t lSeqLen, const FoldClassT &lFoldClass,
                 const PairTsTvT &dPairTsTv, std::vector<double> &dDist, uint8_t Ks0Ka1Wt2, bool bVector,
                 std::string *psNote, double dKsKaWt) {
  const std::vector<CodeSeq> code = RecodeSeqNuc(vSeq, lNumSeq, lSeqLen);
  std::vector<Tally> t;
  t.reserve(static_cast<std::size_t>(lNumSeq) * (lNumSeq > 0 ? lNumSeq - 1 : 0) / 2);
  std::vector<std::pair<int32_t, int32_t>> pair;
  for (int32_t i = 1; i < lNumSeq; ++i)
    for (int32_t j = 0; j < i; ++j) {
      t.emplace_back();
      TallyPairLi93(code[i].data(), code[j].data(), lSeqLen, lFoldClass, dPairTsTv, t.back());
      pair.emplace_back(i, j);
    }
  JointFit fit;
  FitJointF84(t, fit);
  const std::size_t p = t.size();
  std::vector<double> v(p, kFail);
  std::string sNote;
  std::vector<double> Ks, Ka;
  for (std::size_t q = 0; q < p; ++q) {
    if (!fit.ok[q]) {
      sNote += "Ks and Ka cannot be computed for the pair " +
               CompositePairs::PairLabel(pair[q].first, pair[q].second) +
               " (no compared codon, or no site of the classes needed); its distance is 9." + kCRLF;
      continue;
    }
    Ks.push_back(fit.item[q].Ks);
    Ka.push_back(fit.item[q].Ka);
  }
  if (Ks0Ka1Wt2 == 2 && !Ks.empty()) {
    const auto m = static_cast<int32_t>(Ks.size());
    double mKs = 0, sKs = 0, mKa = 0, sKa = 0;
    StatDescriptive::MeanAndSD(Ks, m, mKs, sKs);
    StatDescriptive::MeanAndSD(Ka, m, mKa, sKa);
    if (sKa > 0) {
      DataTool::RescaleMeanSD(Ka, m, mKs, sKs);
    } else {
      Ka.assign(Ka.size(), mKs);
      sNote += std::string("Ka is the same for every pair, so it cannot be rescaled to Ks; the weighted distance "
                           "takes the mean of Ks in its place.") +
               kCRLF;
    }
  }
  std::size_t r = 0;
  for (std::size_t q = 0; q < p; ++q) {
    if (!fit.ok[q])
      continue;
    switch (Ks0Ka1Wt2) {
    case 0: v[q] = Ks[r]; break;
    case 1: v[q] = Ka[r]; break;
    default: v[q] = dKsKaWt * Ks[r] + (1 - dKsKaWt) * Ka[r]; break;
    }
    ++r;
  }
  CompositePairs::Deliver(v, lNumSeq, bVector, dDist);
  if (psNote)
    *psNote = sNote;
  return true;
}

bool GetLi93DistToQuery(const std::vector<std::string> &vSeq, int32_t lNumSeq, int32_t lSeqLen,
                        const FoldClassT &lFoldClass, const PairTsTvT &dPairTsTv, int32_t Ks0Ka1Wt2,
                        std::vector<double> &dDist, double dKsKaWt) {
  if (lNumSeq < 1 || static_cast<int32_t>(dDist.size()) < lNumSeq - 1)
    ErrHandler::Raise(ErrHandler::errSubscript, "GetLi93DistToQuery");
  const std::vector<CodeSeq> code = RecodeSeqNuc(vSeq, lNumSeq, lSeqLen);
  const CodeSeq &q = code[static_cast<std::size_t>(lNumSeq - 1)];
  for (int32_t i = 0; i + 1 < lNumSeq; ++i) {
    double Ks = 0, Ka = 0;
    if (!CalcPairKsKa(code[i].data(), q.data(), lSeqLen, lFoldClass, dPairTsTv, Ka, Ks))
      Ks = Ka = kFail;
    if (Ks < 0 || !std::isfinite(Ks))
      Ks = kFail;
    if (Ka < 0 || !std::isfinite(Ka))
      Ka = kFail;
    switch (Ks0Ka1Wt2) {
    case 0: dDist[i] = Ks; break;
    case 1: dDist[i] = Ka; break;
    case 2: dDist[i] = (Ks == kFail || Ka == kFail) ? kFail : dKsKaWt * Ks + (1 - dKsKaWt) * Ka; break;
    default: break;
    }
  }
  return true;
}

} // namespace MatDisLi
