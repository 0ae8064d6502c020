// What the nucleotide-differences dialog decides without a window: the two
// menu commands that open it, the search in its lists, and the checks and
// dispatch of its "Go!" button. The window (ui/frmNucDiff) shows the lists
// and calls these.
#pragma once

#include "composition/mNucSubstReports.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace mNucDiff {

enum class Mode { Pair, Large, TwoSet };

// More than this many sequences open the pooled report of all pairs.
inline constexpr int32_t kMaxPairModeSeqs = 291;
// Entries a chosen list may hold.
inline constexpr int32_t kMaxListEntries = 32767;

inline constexpr const char *kMsgChooseRight =
    "Please select sequences in the left (by highlighting) and click them to the right. Then click the Go button.";
inline constexpr const char *kMsgTooMany =
    "The maximum number of items on the lists is limited by the maximum integer size 32768 ( = 2^15). Please limit "
    "the number of entries on the right-side list to no more than 32768. Sorry for the inconvenience (I hope that no "
    "one will reach this limit but let me know if you do).";
inline constexpr const char *kMsgChooseLeft =
    "Neither of the two list boxes should be empty for sequence comparison between two sets of sequences. Please "
    "select sequences in the right (by highlighting) and click them to the left. Then click the Go button.";
inline constexpr const char *kMsgAncestralTwoSets =
    "The input file format is RST or MP, which contains ancestral sequences not applicable for this operation.";
inline constexpr const char *kMsgTwoSetsNeedTwo =
    "For comparison between two sets of sequences, you need at least two sequences.";

// The window's public entry as the commands see it: shows the dialog in
// the given mode and returns true with the report when one was completed.
using NucDiffFn = std::function<bool(const SeqData &, bool bTwoSets, bool bLarge, std::string &sOut)>;

// "Detailed Output" (AnaNucDiffDetailed). Refuses unaligned data and a
// buffer of fewer than two sequences (an ancestral file needs pairs in its
// branch list instead); otherwise opens the pair mode, or the large mode
// beyond 291 sequences unless the file holds ancestral sequences.
void AnaNucDiffDetailedCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                               const std::vector<std::string> &sPairLabels, const NucDiffFn &nucDiff);

// "One set against another" (AnaTwoSets).
void AnaTwoSetsCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile, const NucDiffFn &nucDiff);

// The entries that "Find" selects for sText: with bExact the first entry
// equal to it ignoring case; else "^text" compares from the character
// after the first ". " of the list's first entry, "text$" matches the ends,
// anything else matches anywhere (case as typed). Ascending indices.
std::vector<int> FindEntries(const std::vector<std::string> &entries, const std::string &sText, bool bExact);

// What "Go!" works on.
struct GoInput {
  Mode mode = Mode::Pair;
  std::vector<std::string> left, right; // list entries
  bool bPooledOnly = false;
  bool bTN93 = false;
};

// The outcome of "Go!": a refusal (sMessage, shown with the title "Help";
// the window stays open) or a completed report.
struct GoResult {
  std::string sMessage;
  bool bDone = false;
  SubstReport report;
};

GoResult RunGo(const GoInput &in, const SeqData &seq, const std::string &sCurFile, Progress &progress);

} // namespace mNucDiff
