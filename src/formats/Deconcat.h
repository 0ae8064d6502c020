// De-concatenation (File | De-concatenate sequences): an aligned buffer of
// genes joined with "??????" at every boundary is cut at those boundaries
// and each gene is written to a PHYLIP file prefix_N.phy of its own. The
// buffer is not changed.
//
// The dialog (formats/ui/frmDeconcatenate) gathers the delimiter, folder
// and prefix; the checks, the splitting and the menu flow live here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace Deconcat {

// The boundary text the splitting recognises. Any other non-empty text in
// the delimiter box is accepted but does not change which boundaries are
// found: a boundary is a stretch of six sites holding "?" in every sequence.
inline constexpr const char *kGeneDelimiter = "??????";

// Checks of the Run button, in order: the trimmed delimiter, the prefix and
// the output folder must not be empty. Returns the message to show ("" when
// all is well) and in iField which box gets the focus (0 delimiter,
// 1 prefix, 2 folder).
std::string CheckInputs(const std::string &sDelim, const std::string &sPrefix, const std::string &sOutDir,
                        int &iField);

// The folder with "/" at its end, the prefix and "_".
std::string PathPrefix(const std::string &sOutDir, const std::string &sPrefix);

// The default file prefix: the name of sCurFile without folder and extension.
std::string DefaultPrefix(const std::string &sCurFile);

// Finds the boundaries of sSeq[0..N-1] over sites 0..L-1, writes each
// non-empty partition to sPathPrefix + number + ".phy" (names cut to 10
// characters) and fills sReport: per sequence its name and, for each
// column 0..K, a tab and its residue count (characters other than '-' and
// '?'). Candidate runs are the non-overlapping stretches of six conserved
// sites found from the left; only those holding "?" are boundaries, the
// others keep a column of zeros and give no file. Every "??????" that all
// sequences share is a boundary, also when conserved sites stand right in
// front of it (it goes before a run of those sites that would cover its
// start); only a delimiter overlapping an earlier one is not. The progress
// bar counts the runs. N < 2 or a sequence shorter than L raises error 5.
// Each file goes through ErrHandler::SaveStep: one that cannot be written is
// told (Retry or Cancel); after Cancel the split stops and gives false with
// sReport untouched.
bool SplitPartitions(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                     std::int32_t N, std::int32_t L, const std::string &sDelim, const std::string &sPathPrefix,
                     std::string &sReport, Progress &progress);

// frmStart.FileDeconcatenate_Click without the window: runs showDialog
// (true with the report when Run finished) and puts the report into the
// display panel.
bool FileDeconcatenate(const std::function<bool(std::string &)> &showDialog);

} // namespace Deconcat
