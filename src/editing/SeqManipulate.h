// The run of the sequence-manipulation dialog: thirteen operations on the
// sequence buffer (renaming, sorting, filters of whole sequences, site
// filters and recoding, segment deletion, serine codon sites, codon
// degeneration) and their shared frame.
//
// A run works on a private copy of the record and writes it back only when
// the operation completed, so a run that stops (wrong input, a refused
// question) or fails (an error) leaves the caller's record exactly as it
// was. Questions and messages go through the Ui port.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace SeqManipulate {

// Operations (the dialog's optDoWhat) and removals of operation kDelete
// (optRidWhat).
enum DoWhat : int {
  kReplaceNames = 0,
  kSortByLength = 1,
  kDegenerate = 2,
  kPurPyr = 3,
  kPolymorphic = 4,
  kMonomorphic = 5,
  kKeepLonger = 6,
  kRightmost = 7,
  kKeepDelete = 8,
  kMissingGene = 9,
  kNonOverlap = 10,
  kIsoform = 11,
  kDelete = 12
};
enum RidWhat : int {
  kAllGaps = 0,
  kSerine = 1,
  kSite5 = 2,
  kSite3 = 3,
  kMiddle = 4,
  kAmbiguous = 5,
  kSharedGaps = 6,
  kWithQuestion = 7
};

// What the dialog hands to a run: the choice and the texts of its boxes.
struct Params {
  int iDoWhat = kDelete;
  int iRidWhat = kAllGaps;
  std::string sInput;               // txtInput: names
  std::string sSeqLenThreshold = "300";
  std::string sRightMost = "3";
  std::string sSite5 = "3";
  std::string sSite3 = "3";
  std::string sSiteMiddle = "N1,N2";
  bool bPrincipled = true;          // codon degeneration mode
};

// How a run ended: Closed (the operation completed, the dialog closes; the
// record holds the result, possibly unchanged after a "nothing to do"
// message) or Stopped (the dialog stays open for a correction; the record is
// unchanged). Errors escape as OrvakError with the record unchanged.
enum class RunEnd { Closed, Stopped };

struct RunResult {
  RunEnd end = RunEnd::Closed;
  bool bIdentical = false; // some sequences became identical
  std::string sFocus;      // the box to put the focus on after a stop
};

// frmSeqManipulate.cmdRun_Click on the record `seq`.
RunResult Run(SeqData &seq, const Params &p, Progress &progress);

// ---- Pieces of the run, exposed for their own tests ----------------------

// A number box: blanks around, a decimal number (C locale), a fraction
// rounded half to even. Anything else raises error 13 "Type mismatch".
std::int32_t ReadNumberBox(const std::string &sText);
// A number read from the start of a text as Val does: blanks, tabs and line
// feeds skipped anywhere, reading stops at the first character that cannot
// continue the number, no number gives 0; rounded half to even.
std::int32_t ValRounded(const std::string &sText);

// Keeps sequence i where keep[i]; names travel along.
void KeepSubset(SeqData &seq, const std::vector<bool> &keep);
// True when two of the first n sequences are equal and n < 500 (the check
// is skipped for larger sets: bPrev comes back).
bool IdenticalCheck(const SeqData &seq, bool bPrev);

// Codon degeneration (Degenerate synonymous codons): the recoding table of
// the 64 codons under the current genetic code, and the rewriting of the
// sequences. iFrame 1..3 starts the codons at that site; 0 at the first.
std::vector<std::string> BuildDegenerationTable(const std::string &sAA, bool bPrincipled);
void DegenerateCodSeq(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, bool bAligned,
                      bool bPrincipled, std::int16_t iFrame);

// Mixed serine codon sites (UCN and AGY at one codon site). Codon sites
// start at iFrame (1..3; 0 counts as 1) and sequences shorter than L are
// read as gaps past their end. Remove deletes those sites, Keep keeps only
// them (the sites before the frame and trailing partial codons go too).
void RemoveSerineSites(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t &L, std::int16_t iFrame);
void KeepSerineSites(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t &L, std::int16_t iFrame);

// Recoding to purines and pyrimidines: A, G -> R; C, U -> Y.
void ToPurPyr(std::vector<std::string> &sSeq);

} // namespace SeqManipulate
