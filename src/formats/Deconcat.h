// De-concatenation (File | De-concatenate sequences): an aligned buffer of
// genes joined with a gene delimiter ("??????" unless the user types
// another) at every boundary is cut at those boundaries and each gene is
// written to a PHYLIP file prefix_N.phy of its own. The buffer is not
// changed.
//
// The dialog (formats/ui/frmDeconcatenate) gathers the delimiter, folder
// and prefix; the checks, the splitting and the menu flow live here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
struct SeqData;

namespace Deconcat {

// The gene delimiter the dialog offers. A boundary is a stretch of sites
// holding the delimiter at the same sites in every sequence.
inline constexpr const char *kGeneDelimiter = "??????";

// The typed delimiter as the buffer would hold it: without blanks at its
// ends, upper case, and with T as U unless sSeqType is "AA" or "Binary"
// (the registration stores sequences so).
std::string BufferDelimiter(const std::string &sTyped, const std::string &sSeqType);

// The boundaries of sSeq[0..N-1] over sites 0..L-1 and the other
// candidate runs, left to right: lPos the first site of each, bBoundary
// whether it is a boundary. Candidate runs are the non-overlapping
// stretches of six conserved sites found from the left; a boundary is a
// stretch where every sequence holds sDelim (sDelim as the buffer holds
// it, see BufferDelimiter), taken before a run of conserved sites that
// would cover its start, so conserved sites in front of a delimiter do
// not hide it; only a delimiter overlapping an earlier one is not a
// boundary.
void FindRuns(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L, const std::string &sDelim,
              std::vector<std::int32_t> &lPos, std::vector<bool> &bBoundary);

// The first sites of the boundaries alone.
std::vector<std::int32_t> FindBoundaries(const std::vector<std::string> &sSeq, std::int32_t N, std::int32_t L,
                                         const std::string &sDelim);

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

// Finds the runs of sSeq[0..N-1] over sites 0..L-1 (FindRuns, sDelim as
// the buffer holds it), writes each non-empty partition to sPathPrefix +
// number + ".phy" (names cut to 10 characters by PhylipNames::Make, names
// the cut makes alike kept apart; nucleotides with T, or with
// U when bRNA, as Save writes them; amino acids (bAminoAcid) as they are)
// and fills sReport: per
// sequence its name and, for each column 0..K (K the number of runs), a
// tab and its residue count (characters other than '-' and '?'). Runs
// that are not boundaries keep a column of zeros and give no file. When
// some name was cut, a note after the table says so and lists each name
// the files hold in another form beside the full name. When no
// boundary is found it writes nothing, leaves sReport empty and gives
// kNoBoundary. Each file goes through ErrHandler::SaveStep: one that cannot
// be written is told (Retry or Cancel); after Cancel the split stops and
// gives kCancelled with sReport untouched. The progress bar counts the
// runs. N < 2 or a sequence shorter than L raises error 5.
enum class SplitOutcome { kWritten, kNoBoundary, kCancelled };
SplitOutcome SplitPartitions(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                     std::int32_t N, std::int32_t L, const std::string &sDelim, const std::string &sPathPrefix,
                     bool bAminoAcid, bool bRNA, std::string &sReport, Progress &progress);

// The message when sDelim (as typed) stands at no boundary of the buffer:
// it names the delimiter and says that nothing was written.
std::string NotFoundMessage(const std::string &sTyped, std::int32_t N);

// frmStart.FileDeconcatenate_Click without the window: refuses in words a
// buffer of fewer than two sequences or of unaligned ones; otherwise runs
// showDialog (true with the report when Run finished) and puts the report
// into the display panel.
bool FileDeconcatenate(const SeqData &buf, const std::function<bool(std::string &)> &showDialog);

} // namespace Deconcat
