// Phylogenetics | Maximum Likelihood | DNAML: the checks of the buffer
// before the DNAML options dialog opens, and the text for the display
// panel afterwards.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace DnamlCommand {

// frmDNAMLOpt.DoDNAML as the command calls it.
using DoDNAMLFn = std::function<bool(std::string &sOut)>;

// The report for the display panel, or nothing when a check refused the
// buffer (the message said why: no data, fewer than three sequences,
// unaligned, amino acids, or no base at all) or no run completed.
std::optional<std::string> PhylFastDNAMLCommand(const DoDNAMLFn &doDNAML);

} // namespace DnamlCommand
