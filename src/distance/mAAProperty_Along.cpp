// Amino-acid property values site by site along sequences, for the
// property plots.
#include "distance/mAAProperty.h"

#include "util/ErrHandler.h"

#include <cstring>

namespace mAAProperty {

void GetAAPropAlongSeq(const std::vector<std::string> &sSeq, int32_t n, int32_t m, int iProp,
                       std::vector<std::vector<double>> &Table, std::vector<int32_t> *X) {
  if (iProp < 0 || iProp >= kNumProp)
    ErrHandler::Raise(ErrHandler::errSubscript, "GetAAPropAlongSeq");
  if (m < 0 || static_cast<size_t>(m) > sSeq.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "GetAAPropAlongSeq");
  static const char kResidues[] = "ARNDCQEGHILKMFPSTWYV";
  const std::array<double, 23> val = GetAAPropVal(static_cast<std::uint8_t>(iProp));
  for (int32_t k = 0; k < m; ++k) {
    const std::string &s = sSeq[static_cast<size_t>(k)];
    for (size_t j = 0; j < s.size(); ++j) {
      const char c = s[j];
      const char *hit = c ? std::strchr(kResidues, c) : nullptr;
      if (!hit)
        continue;
      if (j >= Table.size() || static_cast<size_t>(k) >= Table[j].size())
        ErrHandler::Raise(ErrHandler::errSubscript, "GetAAPropAlongSeq");
      Table[j][static_cast<size_t>(k)] = val[static_cast<size_t>(hit - kResidues)];
    }
  }
  if (X) {
    X->resize(static_cast<size_t>(n < 0 ? 0 : n));
    for (int32_t i = 0; i < n; ++i)
      (*X)[static_cast<size_t>(i)] = i + 1;
  }
}

} // namespace mAAProperty
