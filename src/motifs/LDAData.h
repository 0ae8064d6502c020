// The data of a two-group linear discriminant analysis pasted as text: a
// line of variable names (the last heads the group column), then one line
// per case with its values and its group (1 or 2, 0 to be classified).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LDAData {

struct Data {
  std::int32_t lNumCase = 0, lNumVar = 0;
  std::vector<std::vector<double>> DataMat; // [case][variable]
  std::vector<std::int32_t> GroupID;
  std::vector<std::string> VarName;
};

// Values apart by blanks or tabs (a run is one separator); empty lines
// skipped. False with the message for the first line of another number of
// values, or a value that is not a number.
bool Parse(const std::string &sText, Data &d, std::string &sMsg);

} // namespace LDAData
