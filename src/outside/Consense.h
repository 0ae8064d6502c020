// PHYLIP consense, the consensus-tree program Debian ships in
// /usr/lib/phylip/bin, run as a child process.
//
// consense works on fixed file names in its current folder (it reads
// "intree", writes "outfile" and "outtree", and asks before replacing an
// existing "outfile"), and it is driven by keystrokes on standard input.
// So every run gets a fresh private folder (TempDir::NewRunFolder): the
// trees go in as "intree" there, the answers are fed on stdin, and the
// folder is removed afterwards. Nothing is read from or written to the
// user's folders or the current folder. A run that ends without a tree
// (bad trees, bad rooting, exit 255 on an unexpected end of input) raises
// an error that carries the program's console output.
#pragma once

#include "platform/ProcessRunner.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Consense {

inline constexpr const char *kDefaultProgram = "/usr/lib/phylip/bin/consense";

// Where the program is and whether it is there.
struct Descriptor {
  std::string sProgram = kDefaultProgram;
  bool Exists() const;
};

struct Options {
  // 1-based position, among the tips of the first tree from left to
  // right, of the tip the consensus tree is rooted on (consense numbers
  // its species in that order). 1 is consense's own default.
  int32_t lRootPos = 1;
  // Zero: no limit.
  std::chrono::milliseconds timeout{std::chrono::minutes(10)};
  std::function<bool()> cancelRequested;
};

// What a finished run left.
struct Result {
  // "outtree": the consensus tree in Newick text; each branch length is the
  // number of input trees that hold the group below it.
  std::string sTree;
  // "outfile": consense's report (species, sets and their counts, tree).
  std::string sReport;
  // What the program printed on its console (menus, prompts).
  std::string sConsole;
};

// One set of species with the number of trees that hold it, as consense's
// report lists them: sPattern has one character per species in the
// report's species order, "*" for a member and "." otherwise.
struct SetCount {
  std::string sPattern;
  double dCount = 0;
};

struct Report {
  std::vector<std::string> species; // in consense's order
  double dNumTrees = 0;             // "How many times out of"
  std::vector<SetCount> included;   // sets in the consensus tree
  std::vector<SetCount> excluded;   // sets not in the consensus tree
};

// The program's argument list (consense takes none beyond its name).
std::vector<std::string> Arguments(const Descriptor &prog);

// The keystroke answers for the menu: terminal type "none" (no screen
// control codes in the console text), the outgroup when it is not the
// first species, then "Y" to accept.
std::string KeystrokeAnswers(const Options &opt);

// The function that runs a program; tests may hand in their own.
using Runner = std::function<ProcessRunner::Result(const ProcessRunner::Request &)>;

// Runs consense on sTrees (Newick trees, one after the other). Raises error
// 53 when the program is missing, 5 when no tree is given or lRootPos is
// not a tip position of the first tree,
// 32755 when cancelled, and error 1 (with the console output in the
// description) when the run ends without a consensus tree.
Result Run(const std::string &sTrees, const Options &opt, const Descriptor &prog = {},
           const Runner &runner = ProcessRunner::Run);

// Reads consense's "outfile". Missing parts stay empty.
Report ParseReport(const std::string &sReport);

} // namespace Consense
