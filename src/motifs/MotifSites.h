// Exact motif occurrences along sequences: the count and places of the
// motifs of a FASTA file along a genome (Sequences | Motif number/location)
// and the extraction of the sequence context around occurrences of AUG or
// of a typed motif into two FASTA files (Sequences | Extract motif
// context). Occurrences are found left to right without overlap.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class ShellPort;
struct SeqData;

namespace MotifSites {

// The report of the motifs (names, residues) along sGenome. In nucleotide
// data (bIsAA false) an ambiguity code of a motif stands for its bases
// (NucMotif.h), and a line under the table says so.
std::string CountMotifs(const std::string &sGenome, const std::vector<std::string> &sMotifName,
                        const std::vector<std::string> &sMotif, const std::string &sCurFile, bool bIsAA = false);

// The menu command: question, motif file, report (nothing changes when
// the user declines or cancels, or when a motif of nucleotide data holds a
// letter that can match no base, which is named).
void SeqMotif(const SeqData &tSeq, ShellPort &shell, const std::string &sCurFile);

// The dialog's choices.
struct ContextOptions {
  bool bMotif = false;        // false: non-initiating AUGs
  std::string sMotif;         // as typed: searched trimmed, upper case, T as U
                              // and ambiguity codes as their bases unless bIsAA
  bool bIsAA = false;         // amino-acid data: T is threonine
  bool bRNA = false;          // nucleotides read as RNA (SeqData::bRNA): the files carry U
  std::int32_t lLeft = 5, lRight = 5;
  bool bSkipFirst = false;    // motif kind: ignore an occurrence at position 0
  std::string sFile1, sFile2; // first contexts, later contexts
};

// The flank boxes, read as typed: each a whole number of sites from 0 to
// kMaxFlank. False with the dialog's message shown when a box holds
// anything else (the message names the range and what was typed) or both
// are 0 (bLeftBox: point at the left box).
inline constexpr std::int32_t kMaxFlank = 1000000;
bool CheckFlanks(const std::string &sLeft, const std::string &sRight, std::int32_t &lLeft, std::int32_t &lRight,
                 bool &bLeftBox);

// The two workers: the contexts go to the two files (written only when
// they have contexts) in the letters Save writes (nucleotides with T, or
// with U when bRNA; amino acids as they are) and the report is returned;
// an empty text when a
// file could not be written and the user cancelled (the checked save,
// ErrHandler::SaveStep, has said why).
std::string ExtractAUGContext(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              std::int32_t lNumSeq, const ContextOptions &opt, Progress *progress);
std::string ExtractMotifContext(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                std::int32_t lNumSeq, const ContextOptions &opt, Progress *progress);

// frmSeqContextMotif.SeqContextMotif: shows the dialog (which runs the
// extraction); true with the report. bIsAA and bRNA are the buffer's.
using SeqContextMotifFn = std::function<bool(const std::vector<std::string> &sSeq,
                                             const std::vector<std::string> &sName, std::int32_t lNumSeq,
                                             const std::string &sSavePath, bool bIsCDS, bool bIsAA, bool bRNA,
                                             std::string &sOut)>;
void SeqMotifContext(const SeqData &tSeq, ShellPort &shell, const std::string &sSavePath,
                     const SeqContextMotifFn &dialog);

} // namespace MotifSites
