// The DNAML run of the options dialog, engine side: the result tables, the
// ratio estimate, the four jobs (search, restart from a partial tree, user
// trees, bootstrap or jackknife with a consensus tree) for one data set and
// the search and user-tree jobs over several data sets, with their reports
// and captions; and the reading of a user-tree file.
//
// The window fills a DnamlJob and calls RunJob; everything here is plain
// C++ and runs headless. Sequences handed in carry placeholder names
// ("xzxz" + index); display names travel separately and are put back into
// every returned tree.
#pragma once

#include "likelihood/DnamlEngine.h"
#include "platform/Progress.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace DnamlRun {

// The most resamples a DNAML or DNAML+ run takes (each is a whole tree
// search: more is no run that ends).
inline constexpr std::int32_t kMaxNumResample = 100000;

inline constexpr const char *kOTUPrefix = "xzxz";

// ---- Tables (CR LF lines) ------------------------------------------------------

// "Likelihood at each site pattern": pattern number (11), count (9),
// log-likelihood (16, 5 decimals), then "Total log-likelihood for the
// tree: " and the sum of count x log-likelihood (4 decimals, at least 9
// columns, never cut).
std::string GetSitePatternLnLText(const std::vector<double> &dPatLnL, const std::vector<int32_t> &lCount,
                                  int32_t lNumPattern);
// "Tree              lnL  TreeLen": one row per tree of the text.
std::string GetTreeTable(const std::string &sTrees, const std::vector<double> &dLnL);
// "Tree   SeqLen   F84TTR            lnL  TreeLen": one row per tree, each
// with the data set at the same position; the first column is the row's
// number, or its data set's number from pSetNo (when sets were left out).
std::string GetTreeTableMult(const std::string &sTrees, const std::vector<int32_t> &lSeqLen,
                             const std::vector<double> &dTTR, const std::vector<double> &dLnL,
                             const std::vector<int32_t> *pSetNo = nullptr);

// ---- Base frequencies -------------------------------------------------------------

// The base frequencies (A, C, G, U) the options offer as "All sites": pooled
// over the first L sites of the n sequences, ambiguity codes shared out over
// their bases, and unresolved bases left out as N is: a '?' (the file's N as
// coded when it was opened) is missing data, as the likelihood takes it,
// not a quarter of each base. A set without any base raises error 11.
std::array<double, 4> PooledBaseFreq(const std::vector<std::string> &sSeq, int32_t n, int32_t L);

// ---- Ratio ------------------------------------------------------------------------

// The transition/transversion ratio that maximises the likelihood of one
// tree (branch lengths optimised at every trial ratio), by Brent's method
// within maxIter steps and relative tolerance dTol. With bFixedBracket
// the search runs from 2 within 0.5 to 20 on sTree (placeholder names);
// otherwise a quick distance tree is built first (into sTree), whose F84
// ratio e starts the search within e/3 to min(4e, 20): without such a tree
// dTTR = 2 and the result is 0; e above 20 gives dTTR = 20 and 0.
// Returns the minimised negative log-likelihood (0: no estimate).
double EstimateTTR(double &dTTR, const std::vector<std::string> &sSeq, int32_t n, int32_t L, bool bFixedBracket,
                   Progress *progress, int32_t maxIter, double dTol, std::string &sTree);

// ---- User-tree files --------------------------------------------------------------

struct UserTreeFile {
  bool bOK = false;
  std::string sMessage, sTitle; // why the file was refused (shown by the caller)
  std::string sNotice;          // a notice to show even when accepted
  std::string sTreeText;        // trees with placeholder names, "CR LF" after each
  std::vector<std::string> sTreeArr;
  int32_t lNumUserTree = 0;
  bool bHasLengths = false;
};

// Reads the trees of a tree file's text for the data: from the first "("
// to the last ";", comments, blanks and line breaks removed, one tree a
// line, names coded. Every tree must name each of the n sequences once
// (the message says which tree does not). With bMult only the first tree is
// kept (sNotice says so when there were more).
UserTreeFile ReadUserTrees(const std::string &sPath, const std::string &sFileText,
                           const std::vector<std::string> &sName, int32_t n, bool bMult, int32_t lNumSet);

// The notice shown for every accepted tree file.
std::string UserTreeNotice();

// ---- Jobs ---------------------------------------------------------------------------

struct DnamlJob {
  DnamlEngine::DnamlOptions o;
  int16_t iRunMode = 0; // 0 search, 1 user trees, 2 restart
  bool bMult = false;
  bool bResample = false, bBootstrap = true, bOutTrees = false;
  int32_t lNumResample = 10;
  std::vector<std::string> sName; // display names
  // Single data set: the sequences (placeholder names are made here).
  std::vector<std::string> sSeq;
  // Several data sets.
  std::vector<std::vector<std::string>> vSeqSet;
  std::vector<int32_t> lSeqLen;
  std::string sMultFile;
  // From the run mode.
  std::string sTreeText;
  std::vector<std::string> sTreeArr;
  int32_t lNumUserTree = 0;
  std::string sInitTree;
  std::string sVersion; // the program's version text for the captions
  DnamlEngine::RunSettings rs;
};

struct JobResult {
  // Several data sets of which none gave a result: why, set by set (the
  // dialog tells it and stays); the rest is then empty.
  std::string sNoResult;
  std::string sReport;
  std::string sPlotTree; // tree for the tree window ("" none)
  int iPlotType = 0;     // 0 tree with lengths, 2 consensus
  double dTTR = 2;       // the ratio used (estimated or given)
};

// Runs the job the dialog's state chooses. Messages for the user (too few
// samples) raise error 5 with the message text. progress2 carries the
// per-set ratio estimate of the multi-set run. Errors of the engine pass
// to the caller.
JobResult RunJob(DnamlJob &job, Progress *progress = nullptr, Progress *progress2 = nullptr);

// Bootstrap (or jackknife) trees of one data set and their consensus rooted
// at the outgroup, names put back. Raises the first error of a replicate.
void RunDNAMLResample(const DnamlJob &job, std::string &sConsensus, std::string &sTreesOut, Progress *progress);

// The search of every data set of the job (one kept tree each, the ratio
// estimated per set when chosen) with their consensus and table. A set of
// gaps or of letters that are no bases, or whose search fails, is left out
// of both and named with its reason under the table ("Data set 2 gave no
// tree: ..." lines, also in *psLeftOut). False when no set gave a tree.
bool RunDNAMLMult(const DnamlJob &job, std::string &sConsensus, std::string &sTrees, std::string &sTable,
                  Progress *progress, Progress *progress2, std::string *psLeftOut = nullptr);

// The DNAML search of one data set of a multi-set record, for the batch
// runner: the tree with the display names, its log-likelihood and the ratio
// used (estimated when the options say so).
struct OneSetResult {
  std::string sTree;
  double dLnL = 0;
  double dTTR = 2;
};
OneSetResult RunOneSet(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                       const DnamlEngine::DnamlOptions &o, const DnamlEngine::RunSettings &rs = {},
                       Progress *progress = nullptr);

// Bootstrap or jackknife trees of one data set and their consensus, for
// other front ends: the names as given (placeholders stay placeholders),
// support values as annotations; errors as text, but a cancel (progress
// says Cancelled()) raises errCancel.
struct ConsensusResult {
  bool bOK = false;
  std::string sError;
  std::string sConsensus;
  std::string sTrees; // the replicate trees
};
ConsensusResult ResampledConsensus(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                   const DnamlEngine::DnamlOptions &o, bool bBootstrap, int32_t lNumResample,
                                   Progress *progress = nullptr, const DnamlEngine::RunSettings &rs = {});

} // namespace DnamlRun
