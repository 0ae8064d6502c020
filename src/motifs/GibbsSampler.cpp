#include "motifs/GibbsSampler.h"

#include "platform/Progress.h"
#include "platform/TaskPool.h"

#include <algorithm>
#include <cmath>

namespace GibbsSampler {

namespace {

double Uniform(std::mt19937_64 &rng) {
  const double x = std::generate_canonical<double, 53>(rng);
  return x < 1.0 ? x : 0.0;
}

// u * (L - W) + 0.5 rounded to the nearest whole number, halves to even.
std::int32_t RandomStart(std::int32_t lLast, std::mt19937_64 &rng) {
  const double u = Uniform(rng);
  auto y = static_cast<std::int32_t>(std::nearbyint(u * lLast + 0.5));
  return std::clamp(y, 0, lLast);
}

std::vector<std::int32_t> RandomOrder(std::int32_t N, std::mt19937_64 &rng) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(N));
  for (std::int32_t i = 0; i < N; ++i)
    v[i] = i;
  for (std::int32_t i = N - 1; i > 0; --i) {
    auto k = static_cast<std::int32_t>(Uniform(rng) * (i + 1));
    std::swap(v[i], v[std::min(k, i)]);
  }
  return v;
}

struct Work {
  const Coded &cd;
  std::int32_t W, N;
  const std::vector<double> &b;
  double B;
  std::vector<std::int32_t> last; // L_i - W
  Matrix C, q;
  std::vector<double> c0, p;
  std::vector<std::int32_t> s;

  Work(const Coded &c, std::int32_t w, const std::vector<double> &bb, double BB)
      : cd(c), W(w), N(static_cast<std::int32_t>(c.seq.size())), b(bb), B(BB) {
    for (const auto &x : cd.seq)
      last.push_back(static_cast<std::int32_t>(x.size()) - W);
  }
  void Sweep(std::mt19937_64 &rng) {
    for (std::int32_t i : RandomOrder(N, rng))
      UpdateSite(C, c0, cd.seq[i], s[i], last[i], W, cd.K, N - 1, b, B);
  }
  double Score() {
    GetSiteFreq(C, c0, b, B, W, cd.K, N, q, p);
    return AlignScoreF(C, q, p, W, cd.K);
  }
  void Save(RunState &r, double F) const {
    r.F = F;
    r.C = C;
    r.c0 = c0;
    r.s = s;
  }
};

} // namespace

Coded CodeSeqs(const std::vector<std::string> &sSeq, std::int32_t N, const std::string &sCode) {
  Coded cd;
  cd.sSorted = sCode;
  std::sort(cd.sSorted.begin(), cd.sSorted.end());
  cd.K = static_cast<std::int32_t>(cd.sSorted.size());
  for (std::int32_t j = 0; j < cd.K; ++j) {
    const auto c = static_cast<unsigned char>(cd.sSorted[j]);
    if (c <= 90) cd.table[c] = static_cast<std::uint8_t>(j);
  }
  if (sCode.find('U') != std::string::npos && sCode.find('T') == std::string::npos)
    cd.table[static_cast<unsigned char>('T')] = cd.table[static_cast<unsigned char>('U')];
  cd.n.assign(static_cast<std::size_t>(cd.K), 0.0);
  cd.seq.resize(static_cast<std::size_t>(N));
  for (std::int32_t i = 0; i < N; ++i) {
    auto &v = cd.seq[i];
    v.reserve(sSeq[i].size());
    for (char ch : sSeq[i]) {
      const std::uint8_t x = cd.Code(static_cast<unsigned char>(ch));
      v.push_back(x);
      cd.n[x] += 1;
    }
  }
  return cd;
}

void CountSites(const Coded &cd, std::int32_t N, const std::vector<std::int32_t> &s, std::int32_t W, Matrix &C,
                std::vector<double> &c0) {
  C.assign(static_cast<std::size_t>(W), std::vector<double>(static_cast<std::size_t>(cd.K), 0.0));
  c0 = cd.n;
  for (std::int32_t i = 0; i < N; ++i)
    for (std::int32_t p = 0; p < W; ++p)
      C[p][cd.seq[i][s[i] + p]] += 1;
  for (std::int32_t p = 0; p < W; ++p)
    for (std::int32_t j = 0; j < cd.K; ++j)
      c0[j] -= C[p][j];
}

void GetSiteFreq(const Matrix &C, const std::vector<double> &c0, const std::vector<double> &b, double B,
                 std::int32_t W, std::int32_t K, double nSites, Matrix &q, std::vector<double> &p) {
  q.assign(static_cast<std::size_t>(W), std::vector<double>(static_cast<std::size_t>(K), 0.0));
  p.assign(static_cast<std::size_t>(K), 0.0);
  for (std::int32_t r = 0; r < W; ++r)
    for (std::int32_t j = 0; j < K; ++j)
      q[r][j] = (C[r][j] + b[j]) / (nSites + B);
  double tot = 0;
  for (std::int32_t j = 0; j < K; ++j)
    tot += c0[j];
  for (std::int32_t j = 0; j < K; ++j)
    p[j] = (c0[j] + b[j]) / (tot + B);
}

double AlignScoreF(const Matrix &C, const Matrix &q, const std::vector<double> &p, std::int32_t W, std::int32_t K) {
  double F = 0;
  for (std::int32_t r = 0; r < W; ++r)
    for (std::int32_t j = 0; j < K; ++j)
      if (C[r][j] != 0) F += C[r][j] * (std::log(q[r][j]) - std::log(p[j]));
  return F;
}

void UpdateSite(Matrix &C, std::vector<double> &c0, const std::vector<std::uint8_t> &seq, std::int32_t &s,
                std::int32_t lLastStart, std::int32_t W, std::int32_t K, std::int32_t nOther,
                const std::vector<double> &b, double B) {
  for (std::int32_t r = 0; r < W; ++r) {
    const auto x = seq[s + r];
    C[r][x] -= 1;
    c0[x] += 1;
  }
  Matrix q;
  std::vector<double> p;
  GetSiteFreq(C, c0, b, B, W, K, nOther, q, p);
  std::vector<double> lp(static_cast<std::size_t>(K));
  for (std::int32_t j = 0; j < K; ++j)
    lp[j] = std::log(p[j]);
  // Flat log-odds table, site-major, for the window scan.
  std::vector<double> Lo(static_cast<std::size_t>(W) * K);
  for (std::int32_t r = 0; r < W; ++r)
    for (std::int32_t j = 0; j < K; ++j)
      Lo[static_cast<std::size_t>(r) * K + j] = std::log(q[r][j]) - lp[j];
  std::int32_t best = 0;
  double bestS = 0;
  for (std::int32_t y = 0; y <= lLastStart; ++y) {
    double S = 0;
    const std::uint8_t *w = seq.data() + y;
    for (std::int32_t r = 0; r < W; ++r)
      S += Lo[static_cast<std::size_t>(r) * K + w[r]];
    if (y == 0 || S > bestS) {
      bestS = S;
      best = y;
    }
  }
  s = best;
  for (std::int32_t r = 0; r < W; ++r) {
    const auto x = seq[s + r];
    C[r][x] += 1;
    c0[x] -= 1;
  }
}

std::int32_t BestDiagonal(const std::vector<std::uint8_t> &motif, const std::vector<std::uint8_t> &seq) {
  const auto W = static_cast<std::int32_t>(motif.size());
  const auto L = static_cast<std::int32_t>(seq.size());
  std::int32_t best = 0, bestCount = -1;
  // Offsets from -(W - 1) to L - 1: every diagonal on which a letter pair lies.
  for (std::int32_t d = -(W - 1); d < L; ++d) {
    std::int32_t cnt = 0;
    for (std::int32_t r = std::max(0, -d); r < W && r + d < L; ++r)
      cnt += motif[r] == seq[r + d];
    if (cnt >= bestCount && cnt > 0) {
      bestCount = cnt;
      best = d;
    }
  }
  return best; // 0 when no letter is shared
}

void PseudoCounts(const Coded &cd, bool bUseAlpha, double alpha, std::vector<double> &b, double &B) {
  double tot = 0;
  for (double v : cd.n)
    tot += v;
  b.assign(static_cast<std::size_t>(cd.K), 0.0);
  for (std::int32_t j = 0; j < cd.K; ++j)
    b[j] = bUseAlpha ? alpha * cd.n[j] : cd.n[j] / tot;
  B = bUseAlpha ? alpha * tot : 1.0;
}

std::mt19937_64 RunGenerator(std::uint32_t seed, std::int32_t r) {
  std::seed_seq sq{seed, static_cast<std::uint32_t>(r)};
  return std::mt19937_64(sq);
}

RunState OneRun(const Coded &cd, std::int32_t W, const std::vector<double> &b, double B, std::int32_t lMaxLocalIter,
                const std::vector<std::uint8_t> *pMotif, std::mt19937_64 &rng) {
  Work w(cd, W, b, B);
  w.s.resize(static_cast<std::size_t>(w.N));
  for (std::int32_t i = 0; i < w.N; ++i) {
    if (pMotif) {
      const std::int32_t d = BestDiagonal(*pMotif, cd.seq[i]);
      w.s[i] = (d < 0 || d > w.last[i]) ? RandomStart(w.last[i], rng) : d;
    } else {
      w.s[i] = RandomStart(w.last[i], rng);
    }
  }
  CountSites(cd, w.N, w.s, W, w.C, w.c0);
  RunState best;
  w.Save(best, kStartF);
  for (std::int32_t t = 1; t <= lMaxLocalIter; ++t) {
    w.Sweep(rng);
    const double F = w.Score();
    if (F > best.F)
      w.Save(best, F);
    else if (F == best.F)
      break;
  }
  // Phase shifts from the starts the last sweep left.
  for (int dir : {+1, -1}) {
    for (std::int32_t k = 1; k <= 3; ++k) {
      const std::int32_t sh = dir * k;
      for (std::int32_t i = 0; i < w.N; ++i) {
        const std::int32_t y = w.s[i] + sh;
        w.s[i] = dir > 0 ? (y <= w.last[i] ? y : 0) : (y < 0 ? 0 : y);
      }
      CountSites(cd, w.N, w.s, W, w.C, w.c0);
      w.Sweep(rng);
      const double F = w.Score();
      if (!(F > best.F)) break;
      w.Save(best, F);
    }
  }
  return best;
}

SearchResult Search(const Coded &cd, std::int32_t W, const std::vector<double> &b, double B, const Options &opt,
                    Progress *pb) {
  SearchResult res;
  std::vector<std::uint8_t> motif;
  const bool bSeeded =
      !opt.sInitialMotif.empty() && static_cast<std::int32_t>(opt.sInitialMotif.size()) == W;
  if (bSeeded)
    for (char ch : opt.sInitialMotif)
      motif.push_back(cd.Code(static_cast<unsigned char>(ch)));
  const std::int32_t nRuns = bSeeded ? 1 : opt.lMaxGlobalIter;
  if (pb) pb->SetRange(0, std::max(opt.lMaxGlobalIter, 1));
  res.lNumRun = nRuns;
  // Runs in batches of the thread count: each run depends only on the seed
  // and its number, so the batch size changes the work done, not the result.
  const std::int32_t batch = std::max(1, TaskPool::NumThreads());
  std::vector<RunState> runs;
  for (std::int32_t r0 = 1; r0 <= nRuns; r0 += batch) {
    const std::int32_t nb = std::min(batch, nRuns - r0 + 1);
    runs.assign(static_cast<std::size_t>(nb), RunState{});
    TaskPool::ParallelFor(nb, [&](std::int64_t k) {
      auto rng = RunGenerator(opt.Seed, r0 + static_cast<std::int32_t>(k));
      runs[k] = OneRun(cd, W, b, B, opt.lMaxLocalIter, bSeeded ? &motif : nullptr, rng);
    });
    for (std::int32_t k = 0; k < nb; ++k) {
      const std::int32_t r = r0 + k;
      if (runs[k].F > res.best.F || res.best.C.empty()) {
        res.best = std::move(runs[k]);
      } else if (runs[k].F == res.best.F) {
        res.bConverged = true;
        res.lNumRun = r;
        return res;
      }
      if (pb) pb->SetValue(r);
      if (pb && pb->Cancelled()) {
        res.lNumRun = r;
        res.bCancelled = true;
        return res;
      }
    }
  }
  return res;
}

} // namespace GibbsSampler
