// Phylogenetics | Maximum Likelihood | "Tree evaluation with binary data":
// the trees of a tree file evaluated on the two-state data of the sequence
// buffer by the two-rate and the one-rate model (Likelihood), reported in
// the display panel: the fitted values with the table of site patterns for
// a file of one tree, one row per tree and model for a file of several.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ShellPort;
class MyNode;
struct SeqData;

namespace BinaryTreeEval {

// The two symbols: the first character of the first sequence, then the
// first character after it (scanning the sequences in order, each from its
// start) that differs from it and is not "-". One character when none does.
std::string FindSymbols(const std::vector<std::string> &sSeq, int32_t lNumSeq);

// One fit as the report shows it (dBeta unused for the one-rate model).
struct FitResult {
  bool bRead = true; // false: the tree could not be used (a marked row)
  double dAlpha = 0, dBeta = 0, dLnL = 0;
  int32_t lNumPattern = 0;
  std::vector<int32_t> lPatFreq;
  std::vector<double> dPatLnL;
};

// The line that names the symbol of each state (sSymbols as FindSymbols
// gives it): state 0 is the first symbol of the first sequence, which need
// not be "0", so the rates and frequencies of a report are read through it.
std::string StatesLine(const std::string &sSymbols);

// The report of a file of one tree: the states line, an empty line and the
// two blocks.
std::string OneTreeReport(const FitResult &two, const FitResult &one, const std::string &sSymbols);
// The report of a file of several trees: the states line, an empty line,
// one row per tree in each table; with any tree not used, the footnote and
// then sProblems, one line each.
std::string ManyTreeReport(const std::vector<FitResult> &two, const std::vector<FitResult> &one,
                           const std::vector<std::string> &sProblems, const std::string &sSymbols);

// A negative branch length, as distance trees give them, is no time for a
// change of state (the fits find a site likelihood of 0 and stop): every
// such branch under root is set to 0. The report's note on them, naming
// the tree sWhich ("the tree", "tree 2"), or "" when there were none.
std::string ZeroNegativeBranches(MyNode &root, const std::string &sWhich);

// The whole menu command on the buffer seq.
void PhylMLBinaryCommand(const SeqData &seq, ShellPort &shell);

} // namespace BinaryTreeEval
