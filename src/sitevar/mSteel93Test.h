// The extended quartet test of phylogenetic signal (after Steel et al.
// 1993): for every quartet of sequences (or a number of random quartets)
// the sites supporting each of its three unrooted trees are counted and
// tested against a null model of no phylogenetic information built from
// the members' own state frequencies; each sequence is then ranked by the
// mean signal strength phi of the quartets that hold it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mSteel93Test {

// One quartet's counts and tests. Trees: 1 ((I,J),K,L), 2 ((I,K),J,L),
// 3 ((I,L),J,K).
struct QuartetResult {
  std::array<std::int64_t, 3> n{};
  std::int64_t c = 0;
  std::array<double, 3> s{};
  std::array<double, 3> Prob3{};
  double X2 = 0, Prob = 0, phi = 0;
  // The null model gives some tree a share of 0 (and so perhaps another
  // one of 1) and no site supports it: X2, Prob and phi are the limits of
  // the test as that share goes to 0.
  bool bLimit = false;
  // Some site supports a tree of share 0 (only characters that are no
  // state can do that: gaps and other codes the frequencies leave out):
  // there is no test; X2 is infinite, Prob 0 and phi 0.
  bool bNoTest = false;
};

// Adds the sites supporting each tree of the quartet (sequences I, J, K,
// L) to r.n and their sum to r.c.
void CountQuartetSites(const std::string &I, const std::string &J, const std::string &K, const std::string &L,
                       std::int32_t lSeqLen, QuartetResult &r);
// The null shares s(1..3) from the members' frequency rows (l states each).
// Null weights that sum to 0 (members of one shared state) give shares of
// 0: such a quartet has no informative site of states (only sites that
// gaps make informative, which QuartetChiSquare marks bNoTest).
void NullTreeProbs(const std::vector<double> &pI, const std::vector<double> &pJ, const std::vector<double> &pK,
                   const std::vector<double> &pL, QuartetResult &r);
// X2 (2 degrees of freedom) and its upper-tail Prob, and for each tree the
// upper tail of its count: exact binomial for c <= 50, the normal
// approximation beyond, both one-sided (a tree with fewer sites than
// expected gets a large value); a share of 0 or 1 gives the exact tail of
// its certain count. c = 0: X2 9999, Prob 1, phi 0. Shares of 0 or 1 with
// c > 0 set bLimit or bNoTest (see there); nothing is divided by 0.
void QuartetChiSquare(QuartetResult &r);

// The whole test; sOut is replaced by the report. byteDatatype: 0
// nucleotides (A C G U), 1 amino acids, 2 binary characters (0 1).
// lNumResample 0: every quartet; otherwise that many random quartets
// (four independent draws each, so a member may repeat). Fewer than four
// sequences, a character code beyond the counting table, a sequence
// without any counted character: errors (the menu command refuses such
// data in words first). Cancel on the progress sink
// stops the run with error 32755.
void DoSteelTest(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                 std::int32_t lNumSeq, std::int32_t lSeqLen, std::uint8_t byteDatatype, std::int32_t lNumResample,
                 std::string &sOut, bool bOutFreq, bool bOutModelTest, bool bOutQuartetTest, bool bOutRank,
                 Progress &ProgressBar1);

} // namespace mSteel93Test

#include <functional>

struct SeqData;
class ShellPort;

namespace mSteel93Test {

// The options dialog: number of sequences; data type in and out; then the
// output switches and the number of random quartets. False when cancelled.
using GetSteelParamFn = std::function<bool(std::int32_t lNumSeq, std::uint8_t &byteDatatype, bool &bOutFreq,
                                           std::int32_t &lNumResample, bool &bOutModelTest, bool &bOutQuartetTest,
                                           bool &bOutRank)>;

// The menu command "Test by Steel et al.": refuses, before anything else,
// a buffer of fewer than four sequences (TooFewForQuartets), unaligned
// ones and sequences whose states cannot be counted (a sequence of gaps and
// missing characters only, or a character beyond the counting table; also
// after the options chose another data type), asks for the options, runs
// the test under the error dialog and shows the report; a run stopped by an
// error leaves the panel as it was.
void AnaSubSatSteelCommand(const SeqData &seq, ShellPort &shell, const GetSteelParamFn &getParam);

// The refusal of a buffer of fewer than four sequences.
std::string TooFewForQuartets(std::int32_t lNumSeq);

} // namespace mSteel93Test
