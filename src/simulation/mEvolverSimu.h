// The program's side of PAML's sequence simulator (evolver): the control
// texts of nucleotide, codon and amino-acid runs, the amino-acid rate file,
// one run in a private folder and the reading of the sequences it wrote.
//
// evolver is run as "paml-evolver 5|6|7 <control file>" through the PAML
// runner, in a run folder of its own; it writes mc.paml there, which is read
// back into one text: the data sets one after the other, one sequence per
// line (LF after each, the last included), in the order of the tip numbers
// 1 .. n, nucleotide and codon data with U for T.
//
// What evolver needs beyond the plain parameter list, and how it is given:
// - nucleotide models are numbered 0 JC69, 1 K80, 2 F81, 3 F84, 4 HKY85,
//   5 TN93, 6 GTR here, and 0-4, 6 TN93, 7 REV in evolver;
// - TN93 takes two kappa values and GTR (REV) five rates: both come from
//   the one kappa (kappa for both transitions; GTR's transversions 1/kappa
//   of the transitions), so each model reduces to HKY85 at that kappa;
// - JC69 and F81 run with kappa 1, JC69 and K80 with equal base
//   frequencies: the models have no other values;
// - the seed must be odd (an even seed is made odd by setting its last bit);
// - the amino-acid rate matrix is PAML's own file of that matrix, copied
//   into the run folder;
// - codon runs carry the genetic code; codes evolver does not know are
//   refused, and the frequencies of the code's stop codons are set to 0 and
//   the others scaled to sum 1, so a stop codon never appears.
#pragma once

#include "platform/ProcessRunner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mEvolverSimu {

// Where Debian installs the simulator and PAML's amino-acid matrices.
inline constexpr const char *kEvolverPath = "/usr/bin/paml-evolver";
inline constexpr const char *kPamlDatDir = "/usr/lib/paml/data/dat";

// Starts a program; tests hand in a fake. Empty: the real runner.
using RunnerFn = std::function<ProcessRunner::Result(const ProcessRunner::Request &)>;

// The parameters of one simulation. Counts and lengths as the dialog gives
// them: lSeqLen in nucleotides for codon data too (whole codons are
// simulated: lSeqLen / 3, the fraction dropped).
struct SimRequest {
  std::int32_t lNumSet = 1;
  std::int32_t lNumSeq = 0;
  std::int32_t lSeqLen = 0;
  double dTreeLen = -1; // -1: the tree's branch lengths as they stand
  std::string sTree;    // tips numbered 1 .. n
  std::uint32_t uSeed = 1;
  // Nucleotide runs.
  std::uint8_t iNucModel = 5; // 0 JC69 .. 6 GTR
  double dKappa = 8;
  double dAlpha = 0.5;
  std::int32_t lNumCat = 4;
  std::array<double, 4> dNucFreq{0.25, 0.25, 0.25, 0.25}; // A C G U
  // Codon runs.
  double dOmega = 0.5;
  std::array<double, 64> dCodFreq{}; // codon-index order AAA .. UUU
  std::string sCodonAA;              // 64 amino-acid letters of the code, '*' stop
  std::int32_t lNCBITable = 1;
  // Amino-acid runs.
  std::uint8_t iAAModel = 1; // 0 Poisson, 1 Proportional, 2 Empirical
  std::uint8_t iMatrix = 0;  // 0 Dayhoff, 1 WAG, 2 JTT, other mtmam
  std::array<double, 20> dAAFreq{}; // A R N D C Q E G H I L K M F P S T W Y V
};

// evolver takes at most this many sites per nucleotide or amino-acid data
// set when the rates are gamma-distributed in 2 or more categories (alpha
// above 0): on more it stops with signal 6 ("buffer overflow detected").
// Measured on Debian's paml 4.9j: 1000000 sites run and 1000001 stop,
// whatever the number of sequences, data sets or categories (2 to 40) and
// for both kinds. With 0 or 1 category evolver draws each site's rate
// from the continuous gamma, and 1000001 sites run; codon runs have no
// gamma rates.
inline constexpr std::int32_t kMaxDiscreteGammaSites = 1000000;

// The words refusing a nucleotide or amino-acid request (bGammaKind) that
// evolver would stop on, naming the limit and the ways round it; empty when
// it can run.
std::string GammaSiteLimitProblem(const SimRequest &r, bool bGammaKind);

// The seed as written: odd, at most 9 digits.
std::uint32_t OddSeed(std::uint32_t uSeed);

// The three control texts, LF line ends.
std::string MakeBaseCtlText(const SimRequest &r);
// Fails (empty text, sErr) for a code evolver does not have.
std::string MakeCodonCtlText(const SimRequest &r, std::string &sErr);
std::string MakeAACtlText(const SimRequest &r, const std::string &sRateFileName);

// evolver's number of a genetic code given by its NCBI table; -1 when
// evolver has none for it.
int EvolverGeneticCode(std::int32_t lNCBITable);

// The file name of PAML's rate file of a matrix number, and its text
// (empty, with sErr, when it cannot be read).
std::string AARateFileName(std::uint8_t iMatrix);
std::string GetAARateText(std::uint8_t iMatrix, std::string &sErr);

// The 64 codon frequencies with the stop codons of the code at 0 and the
// rest scaled to sum 1; all zero when no sense codon has any weight.
std::array<double, 64> SenseCodonFreq(const std::array<double, 64> &dFreq, const std::string &sCodonAA);

// mc.paml (PAML sequential sets, names S1 .. Sn) to the one-sequence-per-
// line text, sets in order, sequence k at line k - 1 of its set, blanks
// removed, T written as U when bNuc. False with sErr when the text does
// not hold lNumSet sets of lNumSeq sequences of lLen sites.
bool ReadMcPaml(const std::string &sText, std::int32_t lNumSet, std::int32_t lNumSeq, std::int32_t lLen,
                bool bNuc, std::string &sOut, std::string &sErr);

// One run of each kind. True with the sequences in sResult; false with the
// reason in sErr (simulator missing or failing, unknown genetic code,
// missing rate file, output not as asked).
bool SimulateBaseSets(const SimRequest &r, std::string &sResult, std::string &sErr, const RunnerFn &runner = {});
bool SimulateCodonSets(const SimRequest &r, std::string &sResult, std::string &sErr, const RunnerFn &runner = {});
bool SimulateAASets(const SimRequest &r, std::string &sResult, std::string &sErr, const RunnerFn &runner = {});

} // namespace mEvolverSimu
