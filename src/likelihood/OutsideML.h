// The outside-program dispatcher's lists, descriptions and checks: which
// package and module the user picked, whether it fits the data, and what
// to say otherwise.
#pragma once

#include <string>
#include <vector>

struct SeqData;
struct SeqMultData;

namespace OutsideML {

inline constexpr int kPAML = 0;
inline constexpr int kPHYLIP = 1;
inline constexpr int kPhyML = 2;

const std::vector<std::string> &Packages(); // "PAML", "PHYLIP", "PhyML"
// Module rows of a package (empty for PhyML).
std::vector<std::string> Modules(int iPackage);
// The description of a module row; for PhyML the one description (row
// ignored). bAA: the data are amino-acid sequences (the PHYLIP advice).
std::string ModuleDesc(int iPackage, int iRow, bool bAA);
// The instruction the dialog shows first.
std::string Instruction();

// Amino-acid data: the buffer's type is "AA", or the data sets are amino
// acids (Nuc0AA1Cod2 = 1).
bool IsAAData(const SeqData &seq, const SeqMultData &mult);

// The message for a PHYLIP module that does not fit the data, or empty.
std::string PhylipMismatch(int iRow, bool bAA);

// Which modules can run here. ProMLK never does (see
// PhylipRun::kPromlkNotOffered); the four PAML modules do.
bool PhylipRowAvailable(int iRow);
bool PAMLRowAvailable(int iRow);
std::string PAMLNotAvailable();

} // namespace OutsideML
