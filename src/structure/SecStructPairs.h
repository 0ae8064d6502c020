// Structural similarity of every pair of protein secondary-structure
// strings (C coil, E sheet, H helix, "-" gap) that belong to aligned
// amino-acid sequences: a PAM-style model of state change is built from the
// pooled pair tables, and each pair gets its proportion of differing sites
// and a log-odds similarity score.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SecStructPairs {

// State code of a symbol: C 0, E 1, H 2, "-" 3, any other symbol below
// "I" counts as coil; -1 for "I" and above (not a structure state).
int StateCode(char c);

// Width of the pair labels: the longest name plus the second longest plus
// one, at least 14.
std::size_t PairLabelWidth(const std::vector<std::string> &sName);

// The whole report for the strings (upper-case, as the FASTA reader gives
// them; the first string's length is used for all). False with the reason
// in sError when the data give no model: fewer than two strings (none: no
// FASTA record), an empty string, a string shorter than the first, a
// symbol that is no state, a pair with a gap at every site, no difference
// or no shared state at all, a state that never occurs, or a state change
// the model gives no probability.
bool Score(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq, std::string &sReport,
           std::string &sError);

} // namespace SecStructPairs
