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

// Groups by links between positions of the length order (longest first):
// two sequences belong to one group when a chain of links joins them (the
// transitive closure of the links). Returns the label of each position,
// the earliest position of its group; self links and positions outside
// 0..n-1 link nothing.
std::vector<std::int32_t> GroupLinks(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>> &links);

// Runs BLAST+ over the sequences and writes the files into sFolder with
// the stem sFolder/Homologue<unique>_. True with the report in sOut; false
// with the failure text in sOut, or (no sequence hits another) with sOut
// untouched and bNoHomology set, or (a file that could not be written and
// the user cancelled) with sOut empty and the files of this run removed.
bool ExtractHomologues(std::uint8_t bIsAA, std::vector<std::string> sSeq, std::vector<std::string> sName,
                       std::int32_t n, std::string &sOut, double dEValue, const std::string &sFolder,
                       bool &bNoHomology, Progress *pb = nullptr);

} // namespace mBlastAnchoredPairwiseAlign
