// Names as strict PHYLIP holds them: a field of 10 characters. Every road
// that writes names into that field (the PHYLIP programs run from the
// Maximum Likelihood window, File | De-concatenate, Save or Convert with
// names limited to 10 characters, the export of data sets and the
// many-file jobs) makes them here, so that names a cut makes alike stay
// apart and the user is told which name stands for which.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PhylipNames {

// The width of a strict PHYLIP name field.
inline constexpr std::size_t kWidth = 10;

struct ShortNames {
  std::vector<std::string> sShortName;
  bool bNameShortened = false; // some name was cut or changed
};

// Each name cut to its first 10 bytes (never inside a letter of several
// bytes: "é" stays whole or goes). With bProgramSafe, blanks and the
// characters PHYLIP's programs refuse in names ( ) [ ] : ; , ' become "_".
// When some name had to be cut, names that came out alike are kept apart:
// the first keeps the common form, each later one ends in "_" and a number
// (Homo_sap_1, Homo_sap_2, ..., Homo_s_10), shortened so that the whole
// stays within 10 bytes and never equal to another name of the list.
ShortNames Make(const std::vector<std::string> &sFullName, bool bProgramSafe);

// The lines that tell which names a file holds instead of the full ones:
// "ShortName   OriginalName", then one line per name changed, the short
// name padded to 12 characters; line ends sEol. "" when no name changed.
std::string ChangedNames(const std::vector<std::string> &sShortName, const std::vector<std::string> &sFullName,
                         const std::string &sEol);

} // namespace PhylipNames
