// The model fit of DNAML+: one baseml run that fits a nucleotide
// substitution model (optionally with gamma rates and a clock) to one or
// more given trees, and reads back the per-pattern log-likelihoods, the
// trees with fitted branch lengths, the model parameters and the tree
// comparisons, or, with ancestral reconstruction, the extant and
// reconstructed sequences.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "likelihood/PamlRun.h"

namespace DnamlPlus {

struct FitRequest {
  std::vector<std::string> sSeq;       // aligned, the same length
  std::vector<std::string> sCodedName; // placeholder names, as in the trees
  std::vector<std::string> sTrees;     // Newick, placeholder names, one per element
  int iModelCode = 3;                  // baseml's model number
  double dKappa = 2;
  bool bClock = false;
  bool bGetAnc = false;
  bool bGetSE = false;
  bool bFixAlpha = true;
  double dAlpha = 0;
  bool bUseBranch = false; // keep the trees' branch lengths as they are
  std::function<ProcessRunner::Result(const ProcessRunner::Request &)> runner;
};

struct FitResult {
  bool bOk = false;
  std::string sError;
  std::vector<double> dTreeLnL;     // one per tree
  std::vector<double> dSiteLnL;     // tree t, pattern p at t * P + p
  std::vector<double> dPatCount;    // P
  std::vector<std::string> sPattern; // P
  int32_t P = 0;
  std::vector<std::string> sFittedTrees; // placeholder names
  std::string sReport;                    // parameter table and tree comparisons
  int32_t lBestTree = 0;                  // 0-based, highest lnL
  bool bAlphaEstimated = false;
  double dAlpha = 0; // the estimate when bAlphaEstimated
  bool bSEDropped = false; // standard errors failed and the fit was run without them
  std::vector<PamlRun::Baseml::RstSequence> ancestral; // with bGetAnc: extant, then "node #.."
};

// The control values of the fit.
PamlRun::Baseml::Control FitControl(const FitRequest &req);

// Reads the main output and the lnf text of a run on nTree trees into res
// (everything but the ancestral sequences). sTextPassedIn follows the
// parameter table when there is one tree. Raises OrvakError when a part the
// report needs is missing.
void ReadFit(const std::string &sOut, const std::string &sLnf, int nTree, bool bAlphaEstimated,
             const std::string &sTextPassedIn, FitResult &res);

// One baseml run; bOk false with sError when it fails (never a result built
// from what a failed run left). A run with standard errors that fails is
// run again without them (bSEDropped says so).
FitResult RunBaseml(const FitRequest &req, const std::string &sTextPassedIn = "");

// Per-pattern blocks of an lnf file: one vector of (count, lnL, pattern)
// per tree.
struct LnfSite {
  double dCount = 0;
  double dLnL = 0;
  std::string sPattern;
};
std::vector<std::vector<LnfSite>> ReadLnfBlocks(const std::string &sLnf);

} // namespace DnamlPlus
