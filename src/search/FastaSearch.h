// The FASTA command of the Alignment menu: the three comparisons (two typed
// sequences, a typed query against the buffer, a FASTA file against the
// buffer), their coding and their reports.
#pragma once

#include "search/FASTA2Seq.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Progress;
struct SeqData;

namespace FastaSearch {

// The dialog's choices (frmFASTA.GetFASTAParam).
struct FASTAParam {
  bool bIsNuc = true;
  std::int16_t iWordLen = 1;
  std::int16_t iBetweenTwo0OneToN1File2 = 0;
  std::string sSeq1 = "ACCGCGATGACGAATA", sSeq2 = "GAATACGACTGACGATGGA";
  std::string sFileName;
  double CriticalE = 0.01;
  std::int32_t SeqIndOrAll = 0; // comparison 2: a buffer index, or lNumSeq for "All"
};

// The letters of a sequence as codes of "ACGU" or of
// "ARNDCQEGHILKMFPSTWYVBZX"; any other character is 0.
FASTA2Seq::Codes Encode(const std::string &sSeq, bool bIsNuc);

// Runs the comparison and returns the report for the display panel, or
// nothing when the command ends without one (no diagonal passes in the
// two-sequence comparison: the engine has said so; the FASTA file cannot be
// read or holds no entry: a message says so; the progress said Cancelled()
// between two queries: nothing is said). Errors of the engine (a
// word length it cannot serve) are raised.
std::optional<std::string> RunFASTA(const FASTAParam &p, const SeqData &buf, Progress &progress);

} // namespace FastaSearch
