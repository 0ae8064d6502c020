#include "distance/Phenetics.h"

#include "distance/mAAProperty.h"
#include "util/ErrHandler.h"

namespace Phenetics {

std::uint8_t GetAAPropIndex(std::string_view sName) {
  const auto &keys = mAAProperty::PropKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (sName == keys[i]) return static_cast<std::uint8_t>(i);
  if (sName == "PolarReq") return 7;
  return 0;
}

void GetAAPropMatrix(const std::vector<std::string> &sSeq, std::int32_t /*lLength*/, std::int32_t lCount,
                     std::uint8_t index, std::vector<std::vector<double>> &matrix) {
  static constexpr std::string_view kResidues = "ARNDCQEGHILKMFPSTWYV";
  const auto v = mAAProperty::GetAAPropVal(index);
  if (lCount > static_cast<std::int32_t>(sSeq.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetAAPropMatrix");
  for (std::int32_t i = 0; i < lCount; ++i) {
    const std::string &s = sSeq[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < s.size(); ++j) {
      const auto k = kResidues.find(s[j]);
      if (k == std::string_view::npos) continue;
      if (j >= matrix.size() || static_cast<std::size_t>(i) >= matrix[j].size())
        ErrHandler::Raise(ErrHandler::errSubscript, "GetAAPropMatrix");
      matrix[j][static_cast<std::size_t>(i)] = v[k];
    }
  }
}

} // namespace Phenetics
