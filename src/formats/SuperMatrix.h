// The guide "Assembling a supermatrix": nine steps of building a
// supermatrix for phylogenetics and a help text for each. The guide runs
// no step itself; the window (formats/ui/frmSuperMatrix) only shows them.
#pragma once

#include <string>
#include <vector>

namespace SuperMatrix {

inline constexpr const char *kInfoCaption =
    "Assembling a supermatrix for phylogenetics typically involves the following steps:";

// The nine job names in order ("Deconcatenate", ..., "BuildTree").
std::vector<std::string> JobNames();
// The help text of job iJob (0..8); "" for any other number.
std::string HelpText(int iJob);

} // namespace SuperMatrix
