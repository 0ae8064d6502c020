// Finding the best nucleotide substitution model: seven models (GTR, TN93,
// HKY85, F84, F81, K80, JC69) fitted by baseml to one alignment on one
// fixed unrooted tree, compared by AIC, AICc, BIC and likelihood-ratio
// tests between nested models.
//
// baseml has no "series of models" mode: it runs once per model, each run
// in its own private folder (PamlRun), the seven runs side by side on the
// task pool. The report marks no model as the best; the reader compares
// the criteria columns and the tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "likelihood/PamlRun.h"

class Progress;

namespace BestNucModel {

inline constexpr int kNumModel = 7;
// Row order of the report, index 0 to 6.
inline constexpr std::array<const char *, kNumModel> kModelName = {"GTR", "TN93", "HKY85", "F84",
                                                                   "F81", "K80",  "JC69"};
// The parameter counts the criteria use (one more than the free rate and
// frequency parameters; branch lengths and a fixed gamma shape not counted).
inline constexpr std::array<int, kNumModel> kNumParam = {9, 6, 5, 5, 4, 2, 1};
// baseml's model numbers.
inline constexpr std::array<int, kNumModel> kBasemlModel = {7, 6, 4, 3, 2, 1, 0};

struct ModelFit {
  double dLnL = 0;
  std::vector<std::string> sRates; // the values as baseml printed them
};

struct Fits {
  std::array<ModelFit, kNumModel> model;
  std::vector<std::string> sBaseFreq; // T, C, A, G as printed in the GTR run
};

struct RunOptions {
  double dKappa = 2;              // starting kappa
  double dAlpha = 0;              // gamma shape fixed for all models; 0: one rate
  bool bKeepBranchLengths = false; // keep the tree's lengths instead of estimating them
  // Starts baseml; tests hand in a fake. Empty: the real program.
  std::function<ProcessRunner::Result(const ProcessRunner::Request &)> runner;
  // Shows the count of finished fits (0..7) and hears Cancel: the runs
  // still going are stopped and errCancel is raised, nothing returned.
  Progress *progress = nullptr;
};

// Reads the values of one model's run from its main output (index 0..6).
// Raises OrvakError when a marker or value is missing.
ModelFit ReadModelOutput(int iModel, const std::string &sOut, std::vector<std::string> *psBaseFreq);

// Runs baseml for the seven models on sTree (placeholder names sCodedName,
// unrooted). Raises OrvakError naming the model whose run failed, or
// errCancel when opt.progress reports Cancelled().
Fits FitModels(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
               const std::string &sTree, const RunOptions &opt);

// Criteria of one model: k parameters, n sites.
double AIC(double dLnL, int k);
double AICc(double dLnL, int k, int32_t n);
double BIC(double dLnL, int k, int32_t n);

// Whether the general model of each row fits worse than a model nested in
// it (failed to converge), row order as kModelName.
std::array<bool, kNumModel> ConvergenceFlags(const Fits &f);

// One likelihood-ratio test of the report: indices of the general and the
// special model, degrees of freedom.
struct LrtPair {
  int iGeneral, iSpecial, iDF;
};
const std::vector<LrtPair> &LrtPairs();

// The report for fits on the tree sTreeNamed (sequence names), n = lSeqLen
// sites. bRootRemoved adds the line saying the given tree was rooted and
// its root was removed; bKeptLengths the line saying branch lengths were
// kept, followed by sLengthNote (the negative lengths set to 0) when that
// is not empty.
std::string BuildReport(const Fits &f, int32_t lSeqLen, const std::string &sTreeNamed, double dAlpha,
                        bool bRootRemoved, bool bKeptLengths, const std::string &sLengthNote = {});

// The whole run: sNHTree holds the tree with placeholder names on entry
// and with the sequence names on return. True with the report in sOut;
// false with the reason in sErr (a tree that does not name every sequence
// once, missing branch lengths when they are to be kept, a failed baseml
// run, an unreadable output); a cancel raises errCancel. Kept lengths that are negative (a distance
// tree's) are fitted as 0 and the report names them.
bool TestNucModels(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
                   const std::vector<std::string> &sSeqName, int32_t lNumSeq, int32_t lSeqLen, double dKappa,
                   double dAlpha, std::string &sNHTree, std::string &sOut, std::string &sErr,
                   bool bKeepBranchLengths = false, const RunOptions *pOpt = nullptr);

} // namespace BestNucModel
