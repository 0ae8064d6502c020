// Engines of three main-window commands that work on the buffer: the
// majority consensus, random sequences and the poly-X statistics. Each asks
// its questions through the Ui port and shows its result through the main
// window's port, so it runs headless and is tested with ScriptedUi and
// RecordingShell; the main window's Click handlers only call them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "seqdata/SeqData.h"

class ShellPort;

namespace SeqUtil {

// The answer of a command that needs sequences when none are loaded.
inline constexpr const char *kNoSequences = "No sequences are loaded. Please read a sequence file first.";

// Menu item "SeqGetCons" ("Get consensus sequence", Seq. Analysis menu).
// Shows the aligned buffer with its consensus as an extra last row named
// "Consensus" and a note on how ties were resolved; the buffer is the same
// afterwards, whatever happens on the way. Nucleotide data get the
// GetConsensusSeq consensus; "AA" data the consensus over the twenty amino
// acids. Sites where no sequence has a residue have none in the consensus
// ('-', N or X) and the note says how many. An empty buffer gets
// kNoSequences, an unaligned one "The sequences are not aligned".
void SeqGetConsCommand(SeqData &seq, ShellPort &shell);

// What the random-sequence dialog (frmRandSeq.GetRndSeqParam) is given and
// returns. On the way in: lNumSeq and lSeqLen are the buffer's count and
// length, bIsNuc its kind and dFreq its residue frequencies (empty when the
// buffer is empty: the dialog then starts from its defaults). On the way
// out: the number and length of the new sequences (bSameLen: the lengths of
// the buffer's sequences instead), the kind, the frequencies (4 in the
// order A C G U, or 20 in the order A R N D C Q E G H I L K M F P S T W Y V)
// and whether the new sequences are added to the buffer or replace it.
struct RndSeqParams {
  std::int32_t lNumSeq = 0;
  std::int32_t lSeqLen = 0;
  bool bSameLen = false;
  bool bIsNuc = true;
  std::vector<double> dFreq;
  bool bAdd = false;
  // The seed typed in the dialog; empty for a fresh one from the clock.
  // The seed used is shown below the sequences, so a run can be repeated.
  std::string sSeed;
};

// The residue frequencies of the buffer: A, C, G, U among those four letters
// (bIsNuc), or the twenty amino acids among themselves. Other characters
// count for nothing; with none of the letters present every frequency is 0.
std::vector<double> GetBufferResidueFreqs(const SeqData &seq, bool bIsNuc);

// After made sequences (random or simulated) have replaced the buffer: the
// status bar names them instead of the file read before, and no report
// calls them that file's sequences.
void ShowMadeSeqsStatus(ShellPort &shell, const std::string &sWhat);

// Made sequences (random or simulated) that replace the buffer are the
// program's own letters: nucleotides written with T, none read from both T
// and U. The marks of the file read before (SeqData::bRNA and bTAndU) no
// longer hold.
void MarkLettersAsMade(SeqData &seq);

// Sets the buffer length to the longest sequence and the aligned flag to
// whether every sequence has that length (sequences added to a buffer).
void SetLengthsFromSeqs(SeqData &seq);

// Puts the random sequences of a confirmed dialog into the buffer: added
// after the old ones or replacing them, named "RndSeq" + 1-based position;
// type "NonProtein" or "AA", frame 0; length and aligned flag from all the
// sequences (SetLengthsFromSeqs). No saved copy is pushed. Returns "" when
// done, else why nothing was made (buffer unchanged): the count or a
// length below 1, the buffer lengths to be followed but fewer sequences in
// it, or more than the free memory (lFree bytes, RandomSeqMemoryProblem)
// can hold, told before anything is allocated.
std::string ApplyRandomSeqs(SeqData &seq, const RndSeqParams &params, std::int64_t lFree);

// Why nSeq new sequences of dLetters letters in all cannot be made in
// lFree bytes of free memory, or "" when they can (or lFree is 0: not
// known). While they are made a letter takes about two bytes and a
// sequence about 160 with its name.
std::string RandomSeqMemoryProblem(std::int64_t nSeq, double dLetters, std::int64_t lFree);

// Menu item "SeqRandomSeq" ("Generate random Nuc/AA sequences", Sequences
// menu). getParams is the dialog: it receives the filled RndSeqParams and
// returns false on Cancel. Confirmed or not, the buffer is shown again, the
// data menus are enabled and status panels 3 and 4 get length and count.
void SeqRandomSeqCommand(SeqData &seq, ShellPort &shell, const std::function<bool(RndSeqParams &)> &getParams);

// Menu item "AnaPoly" ("Poly-X stats", Seq. Analysis menu). Asks for one
// line "residue,length,minimum length" (also "A,2N9,15" with one joining
// residue, or "A,2-29,6" for the longest run within a range) and shows the
// report of the matching StrUtil poly-X search. Cancel or an empty answer
// changes nothing; a second term of none of the three forms, malformed
// numbers or terms are refused with a message and leave the panel as it
// was. With no sequences loaded it says so (kNoSequences) and asks nothing.
void AnaPolyCommand(const SeqData &seq, ShellPort &shell);

} // namespace SeqUtil
