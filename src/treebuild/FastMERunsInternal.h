// Helpers shared by the FastME runs (FastMERuns*.cpp only).
#pragma once

#include "treebuild/FastMERuns.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FastMERuns {

inline const std::string kCRLF = "\r\n";

namespace detail {

// The placeholder names of n OTUs and their name list.
struct Placeholders {
  std::vector<std::string> names;
  std::string sList;
  int32_t lListLen = 0;
};
Placeholders MakePlaceholders(int32_t n);

// The tree with its OTU names replaced by placeholders (0-based).
std::string CodeTree(const std::string &sTree, const std::vector<std::string> &names, int32_t n);
// Placeholders back to the names, at most lMaxRepl times each (-1: all).
void DecodeTrees(std::string &sText, const std::vector<std::string> &names, int32_t n, int32_t lMaxRepl);

// A message of the FastME library names the taxa by their placeholders:
// each placeholder (a whole word, index below n) becomes its name, in one
// pass, so a name that looks like a placeholder is left as it is.
void NameTaxa(std::string &sMsg, const std::vector<std::string> &names, int32_t n);

// Bartlett's test takes the logarithm of every variance, so each is given
// a small floor for a tree that fits exactly: 1e-12 of the square of the
// largest distance of the matrices (variances are in squared distance
// units), so that the test gives the same statistic at any scale; a slow
// clock's distances of 1e-6 have variances far below a fixed floor.
void AddVarianceFloor(std::vector<double> &vVar, const std::vector<std::vector<double>> &Mats);

void SetProgress(Progress *pb, int64_t lMax);
void Step(Progress *pb, int64_t lValue);

// The consensus step: the consensus of the k trees (one per line,
// placeholder names) rooted on lOutgroup, relabelled with names, its
// percentages turned into support values and shown in the tree window.
// With no tree it returns "" and shows nothing.
std::string ConsensusOf(const std::string &sTrees, int32_t k, int32_t lOutgroup, const Placeholders &ph,
                        const std::vector<std::string> &names, int32_t n, const ConsensusFn &consensus);

// The consensus part of a report: "Consensus tree:", the tree, the
// outgroup line and "Values are in percentage." (sBeforeValues between the
// outgroup line and that line), or a line saying no tree was produced.
std::string ConsensusLines(const std::string &sCons, const std::string &sOutgroup, const std::string &sBeforeValues);

// "Yes"/"None" and "Balanced"/"OLS" lines of the reports.
std::string SwapWord(int32_t lBranchSwap);
std::string EvalWord(int32_t lTreeEval, bool bLower = false);

} // namespace detail

} // namespace FastMERuns
