// "Extract homologues": the sequences of the buffer grouped by BLAST+ hits
// of all against all, each group of two or more saved as a FASTA file and
// the rest in one "orphan" file. Names reach BLAST+ as placeholders and are
// mapped back, so names of any length and with "|" work.
#pragma once

#include "platform/Progress.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mBlastAnchoredPairwiseAlign {

// Groups by links between positions of the length order (longest first),
// links of one query together: the first link of a new query joins an
// unassigned partner to the other's group or founds a group labelled by the
// earlier of the two; later links of the same query add unassigned
// subjects to the query's group; two groups are never merged. Returns the
// label of each position.
std::vector<std::int32_t> GroupLinks(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>> &links);

// Runs BLAST+ over the sequences and writes the files into sFolder with
// the stem sFolder/Homologue<unique>_. True with the report in sOut; false
// with the failure text in sOut, or (no sequence hits another) with sOut
// untouched and bNoHomology set.
bool ExtractHomologues(std::uint8_t bIsAA, std::vector<std::string> sSeq, std::vector<std::string> sName,
                       std::int32_t n, std::string &sOut, double dEValue, const std::string &sFolder,
                       bool &bNoHomology, Progress *pb = nullptr);

} // namespace mBlastAnchoredPairwiseAlign
