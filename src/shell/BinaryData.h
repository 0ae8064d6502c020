// Which menu commands work on binary characters: the buffer type "Binary",
// two-state characters written 0 and 1 (or R and Y, after Sequence
// manipulation recoded nucleotides to purines and pyrimidines), with '-'
// for gaps and '?' for missing states.
//
// Most commands read the residues as nucleotides, codons or amino acids.
// Given 0/1 they would count every character as unresolved, take the
// characters for triplets of the current genetic code, or hand them to an
// outside program that rejects them; R/Y would pass for ambiguous bases and
// give nucleotide chemistry of purines alone. Such a command refuses a
// binary buffer in words before its first question, the report left on
// show, as commands for nucleotides refuse amino acids. The main window
// asks before it runs any menu command (frmStart::On).
#pragma once

#include <string>

struct SeqData;

namespace BinaryData {

// The words with which the menu command sCmd (its item's object name)
// refuses buf, or "" when it takes buf: buf holds no sequence (each command
// says so in its own words), is of another type, or the command works on
// binary characters or never reads the buffer's residues.
std::string Refusal(const std::string &sCmd, const SeqData &buf);

} // namespace BinaryData
