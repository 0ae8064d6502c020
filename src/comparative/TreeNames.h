// Whether a data set's names and a tree's tips fit together. The fits on
// trees look their tips up by name, so a name given twice (in the data or
// in the tree), a tip that names nothing of the data, or a data name the
// tree lacks would silently use the wrong values or leave parts of the
// tree unfilled. These checks name the offending name so the user can mend
// the file.
#pragma once

#include "trees/MyNode.h"

#include <string>
#include <vector>

namespace TreeNames {

// The first name of sNames that occurs again later (exact match, or with
// bIgnoreCase regardless of letter case); "" when every name is unique.
std::string FirstDuplicate(const std::vector<std::string> &sNames, bool bIgnoreCase);

// "" when the tips of the tree under Root are exactly the names of sNames,
// each once; otherwise a sentence naming the first fault found: a tip name
// that occurs twice, a tip that is no data name, or a data name that no tip
// has.
std::string Mismatch(const MyNode &Root, const std::vector<std::string> &sNames, bool bIgnoreCase);

// The message for a name that occurs twice in the data.
std::string DuplicateDataName(const std::string &sName);

} // namespace TreeNames
