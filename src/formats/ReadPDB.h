// Amino-acid frequencies by secondary structure over a set of protein
// structure files in PDB format: the residues of the SEQRES records and the
// residue ranges of the HELIX, SHEET and TURN records, counted over all
// files into one fixed-width table, followed by the files that did not
// conform.
//
// Structure records are matched to their chain by the chain identifier
// (the identifier of the SEQRES chain). Their residue numbers (with
// insertion codes) are the chain's own numbering, which may start anywhere
// (101, 2, -3) and skip residues the coordinates lack: they are turned
// into positions in the chain's SEQRES residues through the residues of
// the chain's ATOM records (and HETATM records of residues named in its
// SEQRES, before its TER record; the first model only), lined up with the
// SEQRES residues by name and numbering. A chain without coordinates is
// numbered from the first residue of its DBREF record, or from 1. Files of
// any size and chain count are read; a block at the very end of a file
// without a closing line break is read like any other.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mPDB {

// Residue codes 0..19 in this alphabetical order; everything else is 20.
inline constexpr int kNumAA = 20;
inline constexpr int kOtherResidue = 20;
// Structure kinds.
inline constexpr int kHelix = 0, kSheet = 1, kTurn = 2;

using AAFreq = std::array<std::int32_t, 22>;                     // by residue code
using AASSFreq = std::array<std::array<std::int32_t, 3>, 22>;    // by residue code and kind

// The residue code of a three-letter name (upper case only), 20 when it is
// not one of the 20 amino acids.
int ResidueCode(const std::string &sName);

// Adds the counts of one PDB text to the file arrays. False when the text
// does not conform: no SEQRES records, or a structure record whose first
// residue does not come before its last one in the chain, or whose range
// reaches outside its chain's residues.
bool CountAAInPDBText(std::string sText, AASSFreq &lAASSFreq, AAFreq &lAAFreq);

// Reads each file of sFiles (names as given, opened from the current
// folder), skips empty names and files whose first 200 characters hold
// "NUCLEIC ACID", and adds the counts of every conforming file to the
// totals (codes 0..19). sReport: the table " AA    Freq   Helix   Sheet
// Turn", one line per amino acid, then "Files that do not conform to
// the PDB format:" and the non-conforming files, each line ending CR LF.
// The progress bar runs over the file indices. Answers true.
bool CountAAInPDBFiles(const std::vector<std::string> &sFiles, AAFreq &lAAFreq, AASSFreq &lAASSFreq,
                       std::string &sReport, Progress &progress);

// The menu command "Extract Seconday Structure from PDB Files"
// (ProteinPDB): asks for several files ("Open multiple files", extension
// "ent", the default input folder), counts them and puts the report into
// the display panel. Cancelling ends silently. Errors go through the error
// dialog. True when a report was shown.
bool ProteinPDB();

} // namespace mPDB
