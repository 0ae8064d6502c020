// Names changed to suit a format or a program, kept apart. Every road that
// writes names a file or a program cannot hold as they are (Save or
// Convert, Save a Subset, the conversion of many files and of data sets,
// the many-file jobs, File | De-concatenate, the PHYLIP programs, PhyML and
// PAML) makes them here, so that a changed name never becomes another
// sequence's name and the user is told which name stands for which.
//
// Strict PHYLIP holds a name in a field of 10 characters: Make cuts names
// to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PhylipNames {

// The width of a strict PHYLIP name field.
inline constexpr std::size_t kWidth = 10;

// How the target tells names apart.
struct Apart {
  // Names are at most this many bytes (0: any length); a number that keeps
  // a name apart is fitted within it.
  std::size_t iWidth = 0;
  // The target takes names that differ only in the case of their letters
  // for one name (NEXUS readers do).
  bool bIgnoreCase = false;
  // Names that came in alike are parted too (a program that finds its
  // sequences by name needs each once); otherwise they stay as they came.
  bool bAllApart = false;
};

// sMade holds the names as the target can hold them, made one for one from
// sOrig (a name equal to its original is one the target takes as it is).
// Changed names that came out alike, or alike to a name that was not
// changed, are kept apart: names that needed no change keep them, the first
// changed name keeps its form, each later one ends in "_" and the lowest
// number (from 1) that makes a name no other name of the list has, the
// name shortened so that the whole stays within iWidth bytes. With
// bIgnoreCase, names that differ only in case count as alike, and the later
// of two such unchanged names is parted the same way; with bAllApart so is
// the later of two unchanged names that are equal. True when a name was
// numbered.
bool KeepApart(const std::vector<std::string> &sOrig, std::vector<std::string> &sMade, const Apart &how);

// The first bytes of s, at most n, never inside a letter of several bytes
// ("é" stays whole or goes).
std::string Head(const std::string &s, std::size_t n);

struct ShortNames {
  std::vector<std::string> sShortName;
  bool bNameShortened = false; // some name was cut or changed
};

// Each name cut to its first 10 bytes (Head). With bProgramSafe, blanks and
// the characters PHYLIP's programs refuse in names ( ) [ ] : ; , ' become
// "_", and names that came in alike are parted too. Then KeepApart within
// 10 bytes (the programs and strict PHYLIP readers tell case apart):
// Homo_sapiens_A, Homo_sapiens_B give Homo_sapie, Homo_sap_1; 'sp A' beside
// sp_A gives sp_A_1.
ShortNames Make(const std::vector<std::string> &sFullName, bool bProgramSafe);

// The lines that tell which names a file holds instead of the full ones:
// "ShortName   OriginalName", then one line per name changed, the short
// name padded to 12 characters; line ends sEol. "" when no name changed.
std::string ChangedNames(const std::vector<std::string> &sShortName, const std::vector<std::string> &sFullName,
                         const std::string &sEol);

} // namespace PhylipNames
