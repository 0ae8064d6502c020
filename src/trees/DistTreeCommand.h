// Phylogenetics | Distance Methods | Sequences aligned: the checks of the
// buffer, the choice between nucleotide and codon distances for
// protein-coding data, and the text the display panel shows afterwards.
//
// The command works on a copy of the buffer: the names with "(" and ")"
// made "_" and the sequences cut to complete codons exist only for the run,
// so the buffer and the stack of saved copies behind "Restore Sequences"
// are never touched, however the command ends.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DistTree {

// frmDistOpt.RunDistAligned as the command calls it.
using RunDistAlignedFn = std::function<bool(
    std::int16_t Nuc0AA1Cod2, std::int16_t &Done0Cancel1Error2, bool bGetTreeOnly,
    const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, std::int32_t lNumOTU,
    std::int32_t lSeqLen, std::string &sOut, std::string &sError, std::string &sNHTree)>;

// The text for the display panel (the report; after an error the report,
// a blank line and the error text), or nothing when the command stopped or
// the user cancelled. Messages and questions go through the Ui port.
std::optional<std::string> PhylDistAlignedCommand(const RunDistAlignedFn &run);

} // namespace DistTree
