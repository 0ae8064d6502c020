// Engines of the Sequences menu commands that change the buffer outside the
// manipulation dialog: reverse complements of chosen sequences, deleting
// duplicates, deleting sequences by a name pattern, trimming nearly
// identical sequences. Each builds its result on a copy of the record and
// writes it back only when it completed; messages go through the Ui port.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace BufferCommands {

// Replaces the sequences at the given 0-based indices by their reverse
// complements. Amino-acid data are refused (false, with a message); so is
// an empty choice.
bool ComplementChosen(SeqData &seq, const std::vector<std::int32_t> &idx);

// Keeps one copy of every group of identical sequences (exact text), at the
// place of the group's first member; its name becomes the names of the group
// in buffer order joined by "_". sNote receives the note shown after the
// sequences: the counts and one line per merged group naming every member.
void DeleteDuplicates(SeqData &seq, std::string &sNote);

// The three forms of a name pattern: "^p" prefix, "p$" suffix, else part.
bool NameMatches(const std::string &sName, const std::string &sPattern);
// Deletes the sequences whose names match. Returns the number kept; a
// pattern that matches every name is refused (message, nothing changed,
// returns the old count). The recorded length becomes the longest kept.
std::int32_t DeleteByPattern(SeqData &seq, const std::string &sPattern);

// Of every pair of aligned sequences whose raw distance is below
// (100 - dThreshold) / 100, removes the one with fewer non-gap sites (the
// earlier one on a tie); the report names every removed sequence in a line
// with the sequence that made it go. The differences are those of amino
// acids for the type "AA", of nucleotides otherwise (PairDiff). Only pairs
// that share a site where both hold a resolved residue are compared: a
// sequence without any (gaps, N, '?' alone) and such pairs are never a
// reason to remove one, and the report lists them as left uncompared.
// Returns the report text; the record is changed only when something was
// removed.
std::string TrimNearIdentical(SeqData &seq, double dThreshold, const std::string &sFile, Progress &progress);

} // namespace BufferCommands
