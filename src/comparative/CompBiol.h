// The work behind the comparative-methods dialog (frmCompBiol): the checks
// of its Run button, the help texts of its "?" buttons with the sample
// files they name, and the association of binary characters, the report
// of the discrete branch: per tree, the two-rate fit of every character
// and, for every pair of characters, the eight- and four-rate pair models
// with their likelihood-ratio test (chi-square, 4 degrees of freedom).
#pragma once

#include <functional>
#include <string>

class Progress;

namespace CompBiol {

// The installed path of a sample file of the examples folder.
std::string SamplePath(const std::string &sName);

// The texts of the four "?" buttons: the whole sample file for the two
// binary forms (empty when it cannot be read), fixed texts for the two
// continuous forms.
std::string FastaHelp();
std::string TabHelp();
std::string PhylipHelp();
std::string TabbedHelp();

// The Run button's checks of the two chosen files, in order; the message
// to show, or "" when the run may go ahead.
std::string RunCheck(const std::string &sDataFile, const std::string &sTreeFile);

// The association report into sOut. bFasta: the data file is FASTA,
// otherwise one OTU a line (name, blank or tab, values). Faults of the
// files are shown in message boxes and leave sOut unchanged, so that the
// report on show stays.
// showTree(k) is told which tree (from 0) is being computed. progress
// runs once from 0 to its end over all trees, moved by every character,
// pair and evaluation; when progress.Cancelled() turns true the run stops
// at its next evaluation and sOut becomes "Operation cancelled.".
void DoDiscrete(const std::string &sDataFile, const std::string &sTreeFile, bool bFasta, std::string &sOut,
                Progress &progress, const std::function<void(int)> &showTree);

// The last two cells of a pair row: D = 2 (dLnL8 - dLnL4), never below 0,
// in 12 characters with 3 decimals, and its P, the upper tail of
// chi-square with 4 degrees of freedom, in 8 with 5; each in exponent form
// where the decimals would show a value that is not 0 as 0.
std::string TestCells(double dLnL8, double dLnL4);

} // namespace CompBiol
