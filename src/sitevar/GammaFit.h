// The gamma shape of substitution rates over sites from substitution
// counts on a tree: the sites where every sequence has a base, a
// neighbour-joining tree on their composite F84 distances, a baseml F84
// reconstruction of the ancestors on it, transitions and transversions
// per site over its 2n - 3 branches, the F84 site-pattern estimate of the
// substitutions at each site (mGamma.h) and the maximum-likelihood
// negative-binomial shape of those numbers. Optionally repeated on
// bootstrapped or jackknifed sites, one shape per data set.
#pragma once

#include "likelihood/GammaShape.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace GammaFit {

struct Options {
  bool bResample = false;
  bool bBootstrap = true; // else the delete-half jackknife
  bool bGraph = true;     // offer the graph of the single run
  std::int32_t lNumSet = 0;
};

// What a single run found, for the graph: the site patterns in ascending
// order of k (k as substitutions over the whole tree).
struct Result {
  std::string sOut;
  std::vector<double> k;
  std::vector<std::int32_t> N;
  double dAlpha = 0;
  std::int32_t lNumSetDone = 0; // resampled runs: data sets with a line
};

// The run; false with the reason in sErr (nothing usable in the result).
// A resampled data set whose reconstruction fails is skipped. rng draws
// the resampled sites.
bool ComputeAlpha(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
                  std::int32_t lSeqLen, const std::string &sCurFile, const Options &opt, std::mt19937_64 &rng,
                  Result &res, std::string &sErr, Progress *pb, const mMLComposite::RunnerFn &runner = {});

// The site-pattern part of a single run from per-site counts on nb
// branches: table rows and the shape (used by ComputeAlpha, open to
// tests). False with the reason.
bool PatternReport(const std::vector<std::int32_t> &Ns, const std::vector<std::int32_t> &Nv, std::int32_t nb,
                   const double pi[4], std::string &sTable, double &dTTR, Result &res, std::string &sErr);

// The dialog: options out; false when cancelled.
using GetOptionsFn = std::function<bool(Options &opt)>;

inline constexpr const char *kMsgTooFew = "At least three aligned sequences are needed to estimate alpha.";

// The menu command "Fit gamma distribution to substitutions". Unaligned
// data, amino acids and fewer than three sequences are refused before the
// dialog.
void AnaAlphaCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                     const GetOptionsFn &getOptions, const mMLComposite::RunnerFn &runner = {});

} // namespace GammaFit
