#include "sitevar/ViralRecomb.h"

#include "distance/MatDisLi.h"
#include "distance/mGTRDist.h"
#include "distance/mGenDist.h"
#include "distance/mGenDist_AA.h"
#include "distance/mGenDist_RefText.h"
#include "distance/mLSComposite3.h"
#include "distance/mMLComposite.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/TaskPool.h"
#include "seqdata/mAACod.h"
#include "treebuild/Resample.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <memory>

namespace ViralRecomb {

namespace {

const std::string CRLF = "\r\n";

struct CodonTables {
  MatDisLi::FoldClassT fold{};
  MatDisLi::PairTsTvT tstv{};
};

// The Li93 tables of the current code, built once per scan.
std::shared_ptr<CodonTables> g_cod;

std::vector<std::string> Window(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t start,
                                std::int32_t W) {
  std::vector<std::string> w(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    w[static_cast<std::size_t>(i)] = seqs[static_cast<std::size_t>(i)].substr(static_cast<std::size_t>(start),
                                                                             static_cast<std::size_t>(W));
  return w;
}

// Entries whose distance service may ask the user about a pair.
bool MayAsk(const ScanParam &p) { return p.Nuc0AA1Cod2 == 0 && p.iDist <= 2; }

} // namespace

std::int32_t CountWindows(std::int32_t L, std::int32_t W, std::int32_t S) { return S > 0 ? (L - W + S) / S : 0; }

const std::vector<std::string> &DistanceList(std::int32_t kind) {
  static const std::vector<std::string> nuc = {"P",      "PoissonP",       "JC69",           "K80",
                                               "TN84",   "F84",            "TN93",           "GTR",
                                               "LogDet", "Lake94",         "MLCompositeF84", "MLCompositeTN93",
                                               "LSCompositeF84", "LSCompositeTN93"};
  static const std::vector<std::string> aa = {"P", "PoissonP", "Grishin", "LogDet", "Lake94"};
  // Codons: Li93 and their one paralinear distance (no second name for it).
  static const std::vector<std::string> cod = {"Li93Ks", "Li93Ka", "Li93Weighted", "Lake94"};
  return kind == 1 ? aa : kind == 2 ? cod : nuc;
}

std::string CheckScan(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, const ScanParam &p) {
  // A window of 0 sites is refused here too: every sequence holds the
  // empty run.
  if (p.W >= 0) {
    const std::string gaps(static_cast<std::size_t>(p.W), '-');
    for (std::int32_t i = 0; i < n; ++i)
      if (sSeq[static_cast<std::size_t>(i)].find(gaps) != std::string::npos)
        return "Window size too small. Some sequences will have nothing but gaps.";
  }
  if (p.W <= 0) return "Please specify window size, which is typically in hundreds";
  if (p.S <= 0) return "Please specify the step size, which is typically between 5-50";
  if (p.Nuc0AA1Cod2 == 0 && p.dAlphaW < 0) return "The alpha value should not be negative.";
  if (p.Nuc0AA1Cod2 == 2 && p.W % 3 != 0)
    return "You should specify window size as multiples of 3 in order to make efficient use of data for codon-based "
           "analysis.";
  if (p.Nuc0AA1Cod2 == 2 && p.S % 3 != 0)
    return "You should specify step size as multiples of 3 in order to make efficient use of data for codon-based "
           "analysis.";
  if (n < 2) return kMsgTooFew;
  for (std::int32_t i = 0; i < n; ++i)
    if (static_cast<std::int32_t>(sSeq[static_cast<std::size_t>(i)].size()) < L)
      return "The sequences are not aligned.";
  if (p.W > L) return "The window is longer than the alignment (" + std::to_string(L) + " sites).";
  if (p.lNumRep < 1) return "The number of data sets should be at least 1.";
  return "";
}

bool QueryDistances(const std::vector<std::string> &s, std::int32_t n, std::int32_t L, const ScanParam &p,
                    std::vector<double> &Out) {
  Out.assign(static_cast<std::size_t>(n - 1), 0.0);
  const double a = p.dAlphaW;
  bool conv = true;
  if (p.Nuc0AA1Cod2 == 1) {
    if (p.iDist <= 2) return mGenDist::GetAAPoissonDistToQuery(s, n, L, Out, p.iDist);
    if (p.iDist == 3) return mGenDist::GetAALogDetDistToQuery(s, n, L, Out);
    return mGenDist::GetAALake94DistToQuery(s, n, L, Out);
  }
  if (p.Nuc0AA1Cod2 == 2) {
    if (p.iDist <= 2) {
      if (!g_cod) ErrHandler::Raise(ErrHandler::errOwnCheck, "QueryDistances", "No codon tables.");
      return MatDisLi::GetLi93DistToQuery(s, n, L, g_cod->fold, g_cod->tstv, p.iDist, Out, a);
    }
    return mGenDist::GetCodLake94DistToQuery(s, n, L, Out);
  }
  switch (p.iDist) {
  case 0: return mGenDist::GetNucPDistToQuery(s, n, L, Out, false);
  case 1: return mGenDist::GetNucPDistToQuery(s, n, L, Out, true);
  case 2: return mGenDist::GetJC69DistToQuery(s, n, L, Out);
  case 3: return mGenDist::GetK80DistToQuery(s, n, L, Out, true);
  case 4: return mGenDist::GetTN84DistToQuery(s, n, L, Out, true);
  case 5: return mGenDist::GetF84DistToQuery(s, n, L, Out, a, true);
  case 6: return mGenDist::GetTN93DistToQuery(s, n, L, Out, a, true);
  case 7: return mGTRDist::GetGTRDistToQuery(s, n, L, Out, true);
  case 8: return mGenDist::GetLogDetDistToQuery(s, n, L, Out, true);
  case 9: return mGenDist::GetLake94DistToQuery(s, n, L, Out, true);
  case 10:
  case 11: return mMLComposite::GetMLCompositeDistToQuery(s, n, L, p.iDist == 10 ? 0 : 1, Out, conv, 100, 100, nullptr, true);
  default:
    // The inner searches get the same limit as the outer ones: with none
    // they would not iterate at all.
    return mLSComposite3::GetLSCompositeDistToQuery(s, n, L, p.iDist == 12 ? 0 : 1, Out, 100, 100, 1e-10, 1e-8, true);
  }
}

void QueryLast(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t n, std::int32_t iQuery) {
  if (iQuery < 0 || iQuery >= n - 1) return;
  std::swap(sSeq[static_cast<std::size_t>(iQuery)], sSeq[static_cast<std::size_t>(n - 1)]);
  std::swap(sName[static_cast<std::size_t>(iQuery)], sName[static_cast<std::size_t>(n - 1)]);
}

namespace {

void Prepare(const ScanParam &p) {
  if (p.Nuc0AA1Cod2 != 2) return;
  auto t = std::make_shared<CodonTables>();
  MatDisLi::CodonDegeneracyTable(tGenCode.lNCBITable > 0 ? tGenCode.lNCBITable : 1, t->fold, t->tstv);
  g_cod = t;
}

std::string Report(bool bBoot, const std::vector<std::string> &sName, std::int32_t n, std::int32_t L,
                   const ScanParam &p) {
  const std::string &sDist = DistanceList(p.Nuc0AA1Cod2)[static_cast<std::size_t>(p.iDist)];
  std::string s = std::string(bBoot ? "BootScan of " : "DistPlot of ") + std::to_string(n) + " aligned sequences of " +
                  std::to_string(L) + " sites. Done with ORVAK (Vek 2013)" + CRLF;
  s += "Query sequence: " + sName[static_cast<std::size_t>(n - 1)] + CRLF;
  s += "Window size: " + std::to_string(p.W) + CRLF + "Step size: " + std::to_string(p.S) + CRLF;
  if (bBoot)
    s += std::string("The sequences are ") + (p.Boot1Jack2 == 1 ? "bootstrapped " : "jackknifed ") +
         std::to_string(p.lNumRep) + " times. " + CRLF;
  std::string sSentence, sRef;
  // The query distances correct multiple hits of each pair with K80.
  mGenDist::GetDistRefText(static_cast<std::uint8_t>(p.iDist), static_cast<std::int16_t>(p.Nuc0AA1Cod2), p.dAlphaW,
                           sSentence, sRef, true, true);
  s += "The " + mGenDist::DistanceWithSentence(sDist, sSentence) + CRLF + CRLF + (bBoot ? "References" : "References:") + CRLF + sRef;
  return s;
}

} // namespace

bool DistPlot(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
              std::int32_t L, const ScanParam &p, ScanResult &r, Progress &progress, std::string &sErr) {
  Prepare(p);
  r.m = CountWindows(L, p.W, p.S);
  r.WinStart.assign(static_cast<std::size_t>(r.m), 0.0);
  r.Series.assign(static_cast<std::size_t>(r.m), std::vector<double>(static_cast<std::size_t>(n - 1), 0.0));
  progress.SetRange(0, r.m);
  std::vector<double> d;
  for (std::int32_t k = 0; k < r.m; ++k) {
    r.WinStart[static_cast<std::size_t>(k)] = static_cast<double>(k) * p.S;
    if (!QueryDistances(Window(sSeq, n, k * p.S, p.W), n, p.W, p, d)) {
      sErr = "The distances of the window starting at site " + std::to_string(k * p.S + 1) +
             " could not be computed; the scan was stopped.";
      progress.SetValue(0);
      return false;
    }
    r.Series[static_cast<std::size_t>(k)] = d;
    progress.SetValue(k);
    if (progress.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "DistPlot", "Cancelled by the user.");
  }
  progress.SetValue(0);
  r.sOut = Report(false, sName, n, L, p);
  return true;
}

bool BootScan(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
              std::int32_t L, const ScanParam &p, ScanResult &r, Progress &progress, std::string &sErr) {
  Prepare(p);
  r.m = CountWindows(L, p.W, p.S);
  r.WinStart.assign(static_cast<std::size_t>(r.m), 0.0);
  r.Series.assign(static_cast<std::size_t>(r.m), std::vector<double>(static_cast<std::size_t>(n - 1), 0.0));
  std::vector<std::uint64_t> seeds(static_cast<std::size_t>(r.m));
  for (auto &s : seeds) s = Random::Generator()();
  std::vector<char> failed(static_cast<std::size_t>(r.m), 0);
  progress.SetRange(0, r.m);
  const auto one = [&](std::int64_t k) {
    std::mt19937_64 rng(seeds[static_cast<std::size_t>(k)]);
    const std::vector<std::string> win = Window(sSeq, n, static_cast<std::int32_t>(k) * p.S, p.W);
    std::vector<std::string> rep;
    std::vector<double> d;
    auto &row = r.Series[static_cast<std::size_t>(k)];
    for (std::int32_t b = 0; b < p.lNumRep; ++b) {
      std::int32_t len = p.W;
      if (p.Boot1Jack2 == 1) Resample::BootstrapSites(win, n, p.W, rep, false, &rng);
      else Resample::JackknifeSites(win, n, len, rep, false, &rng);
      if (!QueryDistances(rep, n, len, p, d)) {
        failed[static_cast<std::size_t>(k)] = 1;
        return;
      }
      std::int32_t best = 0;
      for (std::int32_t i = 1; i < n - 1; ++i)
        if (d[static_cast<std::size_t>(i)] < d[static_cast<std::size_t>(best)]) best = i;
      row[static_cast<std::size_t>(best)] += 1;
    }
    for (auto &v : row) v = v * 100.0 / p.lNumRep;
  };
  if (MayAsk(p)) {
    for (std::int32_t k = 0; k < r.m; ++k) {
      one(k);
      if (failed[static_cast<std::size_t>(k)]) break;
      progress.SetValue(k);
      if (progress.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "BootScan", "Cancelled by the user.");
    }
  } else {
    // Windows in chunks, so that the bar moves and Cancel is heard.
    const std::int32_t chunk = 16;
    for (std::int32_t k0 = 0; k0 < r.m; k0 += chunk) {
      const std::int32_t k1 = std::min(r.m, k0 + chunk);
      TaskPool::ParallelFor(k1 - k0, [&](std::int64_t j) { one(k0 + j); });
      progress.SetValue(k1 - 1);
      if (progress.Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "BootScan", "Cancelled by the user.");
    }
  }
  for (std::int32_t k = 0; k < r.m; ++k) {
    r.WinStart[static_cast<std::size_t>(k)] = static_cast<double>(k) * p.S + 1;
    if (failed[static_cast<std::size_t>(k)]) {
      sErr = "The distances of a replicate of the window starting at site " + std::to_string(k * p.S + 1) +
             " could not be computed; the scan was stopped.";
      progress.SetValue(0);
      return false;
    }
  }
  progress.SetValue(0);
  r.sOut = Report(true, sName, n, L, p);
  return true;
}

} // namespace ViralRecomb
