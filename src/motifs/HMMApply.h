// The engine half of the HMM apply window: the consistency check of what
// was typed, the model read from the grid's texts, and the run with its
// report (Viterbi path and forward probability).
#pragma once

#include "motifs/HMM.h"

#include <string>
#include <vector>

class Progress;

namespace HMMApply {

// The window's default model: states B, G, N; symbols A, B, C.
inline constexpr const char *kDefaultStates = "BGN";
inline constexpr const char *kDefaultSymbols = "ABC";
inline constexpr const char *kDefaultObs = "ACBAC";
const HMM::Matrix &DefaultTrans();
const HMM::Matrix &DefaultEmit();

struct Input {
  std::string sNumState = "3", sNumSymbol = "3";
  std::string sStateCode = kDefaultStates, sSymbolCode = kDefaultSymbols;
  std::string sObsSeq = kDefaultObs;
  // NumState rows of NumState transition texts then NumSymbol emission texts.
  std::vector<std::vector<std::string>> cells;
  bool bViterbi = true, bForward = true, bLog = true, bOutMatrix = true;
  bool bEquilibrium = true; // first column from the equilibrium frequencies
};

// The box a refused input points at.
enum class Field { None, NumState, NumSymbol, SymbolCode, StateCode, ObsSeq, Grid };

struct Checked {
  std::int32_t NumState = 0, NumSymbol = 0;
  std::string sStateCode, sSymbolCode, sObsSeq;
};

// frmHMM.CheckOptConsistency: the first failing check's message is shown
// (information box) and its box returned; Field::None when all is well.
// Beyond the window's own checks: at most 256 states, distinct letters in
// each code.
Field CheckOptConsistency(const Input &in, Checked &ck);

// The run: the model from the grid (every cell a number from 0 to 1), the
// observed symbols (each must be a letter of the symbol code), the first
// column, the chosen algorithms and the report. False, with a message
// shown and pointing at a box, when something cannot be used (a cell that
// is not a probability, a letter outside the symbol code, a transition
// matrix without equilibrium frequencies, a sequence of probability 0).
bool Run(const Input &in, const Checked &ck, std::string &sReport, Progress *progress, Field *pBad = nullptr);

// The probability whose natural logarithm is dLog, as the forward section
// writes it: the general number format while it is a normal double, else
// a decimal mantissa of 6 significant digits and its exponent
// ("3.14159E-1200") taken from the logarithm.
std::string ProbabilityText(double dLog);

// The cell texts of a model (12 decimals) for the grid.
std::vector<std::vector<std::string>> CellsOf(const HMM::Model &m);

} // namespace HMMApply

namespace HMMTraining {

// The training window's Train button: the checks of its boxes, reading the
// FASTA training file (pairs of a symbol and a state record; the path as
// typed or chosen, blanks around it trimmed) and the training. A file
// whose pairs can train nothing (no structure of its protein's length,
// none with two states of the code in a row) is refused naming the file
// and what it lacks. Result::Refused: a message was shown (focus says which box);
// Failed: sErr says the HMM was not trained from the file, and why;
// Trained: model and sResult filled.
enum class Result { Refused, Failed, Trained };
enum class Focus { None, Symbols, States, Browse };
Result Train(const std::string &sSymbolText, const std::string &sStateText, const std::string &sTrainFile,
             HMM::Model &model, std::string &sResult, std::string &sErr, Progress *progress, Focus *pFocus = nullptr);

} // namespace HMMTraining
