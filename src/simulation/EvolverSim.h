// The work behind the simulation dialog (frmEvolver): the frequencies it
// starts from, the frequency text it shows and reads back, the tree it
// takes (from a file or a distance tree), its Done step (tips numbered,
// parameters checked, the simulator run, the result placed in the buffer
// or the multi-set record) and what the public member does afterwards
// (messages, saving several sets to a binary multi-set file). The window
// only fills a SimChoice and shows the texts.
#pragma once

#include "platform/SysInfo.h"
#include "seqdata/SeqData.h"
#include "simulation/mEvolverSimu.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace EvolverSim {

// Kinds: 1 nucleotide, 2 amino acid, 3 codon.
inline constexpr std::int32_t kNuc = 1, kAA = 2, kCodon = 3;

// Labels of the frequency rows of kinds 1 and 2 (the codon rows are the
// codons AAA .. UUU).
inline constexpr const char *kNucLabels = "ACGT";
inline constexpr const char *kAALetters = "ARNDCQEGHILKMFPSTWYV";

// What outlasts one use of the dialog (the tree, its tips, the frequencies
// of every kind) and what a use resets.
struct State {
  std::vector<std::string> sSeq, sName; // the buffer's, for a new tree
  std::int32_t lInputNumSeq = 10;
  std::int32_t lSeqLen = 1000;
  std::int32_t lNumSet = 10;
  std::int32_t iKind = 0;
  std::int32_t lFreqKind = kNuc;
  std::array<double, 4> dblNucFreq{0.25, 0.25, 0.25, 0.25};
  std::array<double, 20> dblAAFreq{};
  std::array<double, 64> dblCodFreq{};
  std::string sSimuTree;
  std::vector<std::string> sOTUName;
  std::int32_t lNumOTU = 0;
  bool bDone = false;
  std::string sSimuErr;
  std::uint32_t uSeedUsed = 0; // the seed of the last run
};

// Step A1: a use begins. With input (lNumSeq > 0) the buffer's sequences
// and names are kept and the frequencies of its kind are counted; without,
// 10 sequences of 1000 sites and equal nucleotide frequencies. The number
// of sets becomes 10; success flag and error text are cleared. False (and
// the frequencies of that kind left as they were) when the buffer holds no
// countable residue of its kind.
bool BeginUse(State &st, std::int32_t lKind, std::int32_t lNumSeq, std::int32_t lSeqLen,
              const std::vector<std::string> &sSeq, const std::vector<std::string> &sName);

// Step F: the frequency text of the chosen kind, "label value" lines ended
// by CR LF.
std::string FreqText(const State &st, std::int32_t iKind);

// Step H4 with the sum check: the values of the rows of a frequency text
// (4, 20 or 64 rows by kind). False with a message when rows are missing
// or a value is no number in 0..1, or (mended) when the values do not sum
// to 1 within 0.01: "The frequencies add up to " + sum + " which is
// different from 1".
bool ReadFreqText(const std::string &sText, std::int32_t iKind, std::vector<double> &dFreq, std::string &sMsg);

// Steps G2-G4: the first tree of a tree file, read as every command that
// takes a tree file reads it (NarySupport::GetNHTreeFromText): Newick text
// from its first "(" to its ";", or a NEXUS file's first TREE statement
// with the names of its TRANSLATE table; comments and blanks removed.
// False with the message of G2 when the text holds no "(" followed by a
// ";", with the file named and the reader's reason when it refuses the
// tree (a length that is no number, a broken TRANSLATE table, a TREE
// statement without its ";", a tree nested too deeply), and when a tip
// name occurs twice (the simulated sequences take the tips' names).
bool TreeFromFileText(const std::string &sText, const std::string &sPath, std::string &sTree, std::string &sMsg);

// Steps G8-G10: takes a tree into the state (tree, tip names and count
// replaced together) and gives its total length. False, the state as it
// was, with the message of G9 when the branch lengths sum to 0, or with
// the name when a tip name occurs twice.
bool AcceptTree(State &st, const std::string &sTree, double &dTotal, std::string &sMsg);

// The dialog's boxes at Done, as typed.
struct SimChoice {
  std::int32_t iKind = kNuc;
  std::string sSeqLen, sNumSet, sTreeLen, sFreqText;
  std::string sSeed; // empty: a fresh seed from the clock
  // Nucleotide frame.
  std::int32_t iNucModel = 5;
  std::string sKappaNuc = "8", sAlphaNuc = "0.5", sNumCatNuc = "4";
  // Amino-acid frame.
  std::int32_t iAAModel = 1, iSubMat = 0;
  std::string sAlphaAA = "0.5", sNumCatAA = "4";
  // Codon frame: GenCodID 1..27.
  std::int16_t iGenCodID = 2;
  std::string sOmega = "0.5", sKappaCod = "8";
};

// The outcome of Done: stay open with a message (kStay), or close
// (kClosed; st.bDone says whether sequences were made, st.sSimuErr why
// not).
enum class DoneResult { kStay, kClosed };

using SimulateFn = std::function<bool(std::int32_t iKind, const mEvolverSimu::SimRequest &, std::string &sResult,
                                      std::string &sErr)>;

// Step H. Checks the tree (H1) and the typed values (a length, number of
// sets, count, rate or frequency that is no sensible number is refused with
// a message and the dialog stays open), refuses in the same way sets whose
// sequences (tips x data sets, of the length asked, whole codons for codon
// data) lFree bytes of free memory cannot hold
// (SeqUtil::RandomSeqMemoryProblem) and nucleotide or amino-acid lengths
// evolver stops on with gamma rates (mEvolverSimu::GammaSiteLimitProblem),
// numbers the tips, runs the simulator
// (simulate; empty: mEvolverSimu's real runs) and on success places one set
// in seq (the chosen code made current for codon data) or several in mult.
DoneResult Done(State &st, const SimChoice &c, SeqData &seq, SeqMultData &mult, std::string &sMsg,
                const SimulateFn &simulate = {}, std::int64_t lFree = SysInfo::FreePhysicalMemory());

// The messages after a use (steps A6-A7): one set is announced; several
// are announced, then saved (mended: through a Save dialog, written
// atomically; a cancelled or failed save is said and the sets stay in
// memory for the jobs). Each message names the seed.
void AnnounceResult(const State &st, const SeqData &seq, const SeqMultData &mult);

} // namespace EvolverSim
