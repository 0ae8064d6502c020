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

// The two symbols: the first two distinct characters that are states,
// scanning the sequences in order, each from its start; gaps and missing
// values ('-', '?', 'N': Likelihood::IsMissing) are passed over. One
// character when the data hold one state, "" when they hold none.
std::string FindSymbols(const std::vector<std::string> &sSeq, int32_t lNumSeq);

// Where the first of lNumSeq sequences (each read up to lSeqLen) holds a
// character that is neither a gap or missing value nor one of sSymbols
// (as FindSymbols gives them): false when none does. iSeq and lSite count
// from 0.
bool FindThirdState(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen,
                    const std::string &sSymbols, int32_t &iSeq, int32_t &lSite);

// The gap and missing codes that occur in the data, each once, in order of
// first occurrence.
std::string MissingCodes(const std::vector<std::string> &sSeq, int32_t lNumSeq);

// One fit as the report shows it (dBeta unused for the one-rate model).
struct FitResult {
  bool bRead = true; // false: the tree could not be used (a marked row)
  double dAlpha = 0, dBeta = 0, dLnL = 0;
  int32_t lNumPattern = 0;
  std::vector<int32_t> lPatFreq;
  std::vector<double> dPatLnL;
};

// The characters quoted and listed: "a", "b" and "c".
std::string QuotedList(const std::string &sChars);

// Why data whose states are sSymbols (as FindSymbols gives them, fewer
// than two) cannot be fitted; sWhat names them ("data", "characters") and
// sMissing (MissingCodes) the gap and missing codes they hold.
std::string TooFewStates(const std::string &sWhat, const std::string &sSymbols, const std::string &sMissing);

// The line that names the symbol of each state (sSymbols as FindSymbols
// gives it): state 0 is the first state of the first sequence that has
// one, which need not be "0", so the rates and frequencies of a report are
// read through it. sMissing (MissingCodes) are named as either state.
std::string StatesLine(const std::string &sSymbols, const std::string &sMissing = "");

// The report of a file of one tree: the states line, an empty line and the
// two blocks.
std::string OneTreeReport(const FitResult &two, const FitResult &one, const std::string &sSymbols,
                          const std::string &sMissing = "");
// The report of a file of several trees: the states line, an empty line,
// one row per tree in each table; with any tree not used, the footnote and
// then sProblems, one line each.
std::string ManyTreeReport(const std::vector<FitResult> &two, const std::vector<FitResult> &one,
                           const std::vector<std::string> &sProblems, const std::string &sSymbols,
                           const std::string &sMissing = "");

// A negative branch length, as distance trees give them, is no time for a
// change of state (the fits find a site likelihood of 0 and stop): every
// such branch under root is set to 0. The report's note on them, naming
// the tree sWhich ("the tree", "tree 2"), or "" when there were none.
std::string ZeroNegativeBranches(MyNode &root, const std::string &sWhich);

// The whole menu command on the buffer seq.
void PhylMLBinaryCommand(const SeqData &seq, ShellPort &shell);

} // namespace BinaryTreeEval
