// The Alignment menu's commands that work on the buffer: reading a second
// sequence file to align against the buffer (frmStart.ReadSeqFileToAlign),
// mapping coding sequences onto the aligned proteins of the buffer
// (frmStart.AlignCod2AA), and the multiple alignment of the buffer by the
// own aligner (frmStart.RunKPZAlign) or by ClustalW (frmStart.DoMultAlign).
//
// Every command that changes the buffer pushes a saved copy first, so that
// "Restore Sequences" brings the data back, and changes nothing when it
// fails or is cancelled. Questions go through the Ui port, the display and
// menus through Shell::Current().
#pragma once

#include "alignment/mKPZ.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace AlignCommands {

// Asks for a sequence file ("Select sequence file to align...") and reads
// it into rec, registered as its own data set (type question, dots
// expanded). The buffer, its saved copies and the current data file stay
// as they were; sPath receives the chosen path ("" when cancelled). Every
// failure is reported and leaves rec empty.
void ReadSeqFileToAlign(SeqData &rec, std::string &sPath);

// "Map nuc. seq. to aligned AA seq. in ORVAK": reads the coding sequences
// with ReadSeqFileToAlign and, when they match the aligned proteins of the
// buffer by name, replaces the buffer by the codon alignment (a saved copy
// of the proteins is pushed first). Any refusal leaves the buffer, its
// order and its saved copies as they were.
void AlignCod2AA(Progress &progress);

// One coding sequence laid onto its aligned protein: the frame with the
// fewest stop codons (the lower one on a tie) gives one codon per residue,
// and every '-' becomes "---". Too few codons raise error 9.
std::string MapNucToAlignedAA(const std::string &sNuc, const std::string &sAlignedAA, const std::string &sCodonTable);

// The dialogs the multiple-alignment commands need.
struct MultAlignDialogs {
  // frmKPZAlnParam.GetAlignParam: false on Cancel.
  std::function<bool(bool bIsDNA, mKPZ::KPZParam &p)> GetKPZParam;
  // SeqAlignOpt.DoClustal on copies of the data: true with the aligned
  // rows, their names, the alignment length and bAligned set.
  std::function<bool(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t lNumSeq,
                     std::int32_t &lSeqLen, bool &bAligned, bool bIsAA, Progress &progress)>
      DoClustal;
};

// The question before aligning protein-coding nucleotide sequences.
std::string CodingQuestionText();

// frmStart.RunKPZAlign: the own aligner on the buffer, with the scoring
// report after the display. bAskCoding asks the coding-data question first
// (the command on its own; DoMultAlign has asked already).
void RunKPZAlign(const MultAlignDialogs &dlg, Progress &progress, bool bAskCoding = true);

// frmStart.DoMultAlign: the own aligner for short sequences (below 13
// bases or 5 residues), ClustalW otherwise. Rows without any residue take
// no part in the alignment; they are reported and kept as rows of gaps.
void DoMultAlign(const MultAlignDialogs &dlg, Progress &progress);

} // namespace AlignCommands
