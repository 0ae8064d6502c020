// The DNAML engine: maximum-likelihood trees of aligned nucleotide
// sequences under the F84 model.
//
// Two parts behind one call. The tree search (with quick add, global
// rearrangements, jumbled input order, several kept trees, or a restart
// from a partial tree) is fastDNAml, run as an outside program with its
// input on standard input in a private run folder of its own; its exit code
// and its "ERROR:" lines are checked, and a failed run raises an error
// instead of yielding a tree. Every tree it returns, and every user tree,
// is then evaluated by our own F84 likelihood (F84Likelihood.h), which
// gives the log-likelihood of each tree, of each site pattern and the
// pattern counts, which fastDNAml does not print.
//
// The input texts are those of a DNAML run: the option header
// (GetDNAMLOptionText), the sequences interleaved in blocks of 50 sites
// (GetDNAMLDataText) and, for user trees, their number and the trees.
#pragma once

#include "platform/ProcessRunner.h"
#include "platform/Progress.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DnamlEngine {

inline constexpr const char *kDefaultProgram = "/usr/bin/fastDNAml";

// The choices of a DNAML run (the options dialog's state).
struct DnamlOptions {
  bool bQuickAdd = true;
  bool bGlobal = false;
  int32_t lCrossGlobal = 1, lCrossLocal = 1;
  bool bJumble = false;
  int32_t lJumbleSeed = 0;
  int32_t lNumTreeKeep = 1; // K
  bool bUserTree = false;
  bool bUseBranchLen = false; // user trees keep their lengths fixed
  bool bRestart = false;      // the tree given starts the search
  bool bEstimateTTR = true;
  double dTTR = 2.0;          // the estimate (used when bEstimateTTR)
  std::string sUserTTR = "2"; // the ratio box's text as typed
  std::array<double, 4> dFreq{0.25, 0.25, 0.25, 0.25}; // A, C, G, T
  int32_t lOutgroup = 0;      // 0-based
};

// The ratio the run uses: dTTR rounded to 4 decimals when estimated,
// otherwise the leading number of sUserTTR (a decimal comma read as a
// point); 2 when the box holds no number.
double RatioValue(const DnamlOptions &o);
// The text of the "T" line: the same value as written for the engine.
std::string RatioText(const DnamlOptions &o);

// The option header: "n L 3" and the letters K G U L J Q O F (as they
// apply; R for a restart) and T, LF; the lines "K  k", "G g l", "J seed",
// "O outgroup+1", "T ratio"; with bWithFreq the four frequencies with 5
// decimals each followed by a blank. K is o.lNumTreeKeep.
std::string GetDNAMLOptionText(const DnamlOptions &o, int32_t n, int32_t L, bool bWithFreq);

// The sequences interleaved in blocks of 50 sites, names left-aligned in w
// columns (cut to w), LF line ends.
std::string GetDNAMLDataText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                             int32_t L, int32_t n, int32_t w);

// What one engine call returns.
struct Output {
  std::string sTrees;            // Newick trees with the coded names, each ending ";" and CR LF
  std::vector<double> dLnL;      // per tree; user trees: 2T (result order, then input order)
  std::vector<double> dPatLnL;   // per tree, per pattern (pattern p of tree t at p + P t)
  std::vector<int32_t> lPatCount; // sites of each pattern
  int32_t lNumPattern = 0;
  std::string sInfo;             // what fastDNAml printed (empty for user trees)
  // Sequences the search took as one (see AlikeGroups), with the coded
  // names: "xzxz3 and xzxz5 as xzxz1" per group, "; " between groups.
  // Empty when every sequence was searched on its own.
  std::string sCollapsed;
  double dTTRUsed = 2.0;
  std::array<double, 4> dFreqUsed{};
};

using Runner = std::function<ProcessRunner::Result(const ProcessRunner::Request &)>;

struct RunSettings {
  std::string sProgram = kDefaultProgram;
  Runner runner = ProcessRunner::Run;
  // Zero: a limit from the size of the search (SearchTimeLimit).
  std::chrono::milliseconds timeout{0};
  Progress *progress = nullptr; // a Cancel there stops the run (error 32755)
};

// Sequences a likelihood search cannot tell apart: no difference at any
// site where both have a base (A, C, G, T/U; ambiguity codes and gaps
// differ from nothing). Each sequence's group is given by the index of
// its representative (rep[i] == i for a representative). The most
// complete sequences are taken first, so a representative is the group's
// fullest sequence and no two representatives are alike. fastDNAml never
// ends on four or more such sequences; the search is made on the
// representatives and the others are put back beside theirs with
// branches of length 0.
std::vector<int32_t> AlikeGroups(const std::vector<std::string> &sSeq);

// The time limit of a fastDNAml search of n sequences and P site patterns
// (ProcessRunner::LimitForWork with work growing with n * n * P, the kept
// trees and global rearrangements).
std::chrono::milliseconds SearchTimeLimit(int32_t n, int32_t P, const DnamlOptions &o);

// One engine call: a search keeping K trees (o.lNumTreeKeep), a restart
// from sTreeText (o.bRestart), or the evaluation of the user trees of
// sTreeText (o.bUserTree; one ";"-ended tree a line). sSeq and sName are the
// working sequences and their coded names. With bWithFreq the dialog's
// frequencies are used, otherwise those of the data (as fastDNAml does).
// User trees are checked (OTU count and names) before anything runs; a bad
// tree raises error 5 naming the tree. A fastDNAml run that fails raises
// error 1 with its message; a missing program error 53. A search on data
// with fewer than three sequences that differ (AlikeGroups) is refused
// with error 5 before anything runs; alike sequences are searched as one
// and put back (Output::sCollapsed), except for a restart from a partial
// tree, which is then refused.
Output Run(const DnamlOptions &o, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
           bool bWithFreq, const std::string &sTreeText, const RunSettings &rs = {});

// The search step as a plain function, for other front ends: the best tree
// of the sequences (names as given; they are coded for the engine and put
// back) under the options, with its log-likelihood, or the error text.
struct SearchResult {
  bool bOK = false;
  std::string sTree; // Newick with the real names, ";"-ended
  double dLnL = 0;
  std::string sError;
};
SearchResult Search(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                    const DnamlOptions &o, bool bWithFreq, const RunSettings &rs = {});

// The search keeping o.lNumTreeKeep trees (best first), or the restart
// from sStartTree when it is not empty, on sequences with the names given
// (placeholders). Three sequences give their one tree. Trees come back
// with the names as given, each ";"-ended; errors as text.
struct SearchTreesResult {
  bool bOK = false;
  std::string sError;
  std::vector<std::string> sTrees;
  std::vector<double> dLnL;
};
SearchTreesResult SearchTrees(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              const DnamlOptions &o, bool bWithFreq, const std::string &sStartTree,
                              const RunSettings &rs = {});

} // namespace DnamlEngine
