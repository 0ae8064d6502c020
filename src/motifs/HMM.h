// Discrete hidden Markov models with one-letter states and symbols:
// Viterbi decoding and the forward probability (plain products, and the
// long-sequence forms in logarithms / rescaled columns), supervised
// training from pairs of symbol and state strings, and the equilibrium
// frequencies of a transition matrix.
//
// Matrices are [row][column] from 0: TransProb[from][to], EmitProb[state]
// [symbol]; the dynamic-programming matrices are [state][position]. State
// numbers are bytes, so a model has at most 256 states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace Markov {

using Matrix = std::vector<std::vector<double>>;

// The equilibrium frequencies pi (pi T = pi, sum 1) of the n x n
// transition matrix; empty when the linear system is singular.
std::vector<double> StationaryFreq(const Matrix &TransProb, std::int32_t n);

} // namespace Markov

namespace HMM {

using Matrix = std::vector<std::vector<double>>;
using ByteMatrix = std::vector<std::vector<std::uint8_t>>;

inline constexpr std::int32_t kMaxState = 256;
// ln of a zero probability in the logarithmic forms.
inline constexpr double kLogOffset = 1e-82;

// Products of probabilities; underflows to 0 on long sequences (the path
// then follows the tie rule: state 0 wherever every candidate is 0).
bool Viterbi(std::int32_t n, std::int32_t m, std::int64_t L, const std::vector<std::uint8_t> &x,
             const Matrix &TransProb, const Matrix &EmitProb, const std::vector<double> &init, Matrix &V,
             ByteMatrix &back, std::vector<std::uint8_t> &path);

// Natural logarithms (ln(p + 1e-82)); never underflows. V may be null:
// then only two columns are kept (long sequences whose matrices are not
// printed). back is [state][position].
bool ViterbiLong(std::int32_t n, std::int32_t m, std::int64_t L, const std::vector<std::uint8_t> &x,
                 const Matrix &TransProb, const Matrix &EmitProb, const std::vector<double> &init, Matrix *V,
                 ByteMatrix &back, std::vector<std::uint8_t> &path, Progress *progress);

bool Forward(std::int32_t n, std::int32_t m, std::int64_t L, const std::vector<std::uint8_t> &x,
             const Matrix &TransProb, const Matrix &EmitProb, const std::vector<double> &init, double &dProb,
             Matrix &F);

// Each column rescaled to sum 1; dLogProb = the sum of ln(column sums),
// the natural logarithm of the probability. F may be null (two columns
// kept). False when a column sums to 0 (the observed symbol at lZeroAt
// cannot be emitted there): the sequence has probability 0 and dLogProb
// is not defined.
bool ForwardLong(std::int32_t n, std::int32_t m, std::int64_t L, const std::vector<std::uint8_t> &x,
                 const Matrix &TransProb, const Matrix &EmitProb, const std::vector<double> &init, double &dProb,
                 double &dLogProb, Matrix *F, std::vector<double> *scale, std::int64_t *lZeroAt = nullptr);

// A trained model as the training leaves it: probabilities in the known
// part, counts in the extra unknown row and column (index NumState of
// TransProb, NumState / NumSymbol of EmitProb).
struct Model {
  std::int32_t NumState = 0, NumSymbol = 0;
  std::vector<std::string> StateLabel, SymbolLabel;
  Matrix TransProb; // (NumState + 1) x (NumState + 1)
  Matrix EmitProb;  // (NumState + 1) x (NumSymbol + 1)
};

// Supervised training from records used in pairs (symbol string, state
// string); sName holds the records' names. A pair whose two strings differ
// in length is left out and listed by the name of its symbol record; the
// report counts the pairs used and their symbols. False when a state is
// never followed by a known state; sReport then holds the reason and the
// list of pairs left out.
bool TrainHMM(const std::string &sSymbolCode, const std::string &sStateCode, std::int32_t lNumRecord,
              const std::vector<std::string> &sRecord, const std::vector<std::string> &sName, Model &model,
              std::string &sReport, Progress *progress);

} // namespace HMM
