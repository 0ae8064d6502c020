// Pieces the DNAML+ files share.
#pragma once

#include <string>

#include "likelihood/DnamlPlusSession.h"

namespace DnamlPlus::detail {

inline constexpr const char *kCrLf = "\r\n";
TreeSearchFn &SearchSlot();
ResampledSearchFn &ResampleSlot();
void Info(const std::string &s);
std::string Trim(const std::string &s);
extern const char *const kCredit;
extern const char *const kRefKH;
extern const char *const kRefSH;

} // namespace DnamlPlus::detail
