#include "simulation/TypedCount.h"

#include "formats/ReadText.h"
#include "platform/SysInfo.h"
#include "seqdata/SeqAnaCommands.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <cmath>
#include <limits>

namespace TypedCount {

std::string Read(const std::string &sText, const std::string &sWhat, std::int32_t &v) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  double d = 0;
  if (StrUtil::ReadNumber(sText, d) && d == std::floor(d) && d > kMax)
    return "The " + sWhat + " (" + std::string(ReadText::Trim(sText)) +
           ") is too large: it can be at most 2147483647.";
  // The whole text, exactly: 12.5 is not rounded, "12abc" is not 12.
  std::int32_t x = 0;
  const std::string sWhy = NumberField::ReadWhole(sText, "The " + sWhat, 1, kMax, x);
  if (!sWhy.empty()) return "Please type in an integer for the " + sWhat + ". " + sWhy;
  v = x;
  return "";
}

std::string NoRoomFor(std::int32_t n, std::int32_t lLen) {
  return SeqUtil::RandomSeqMemoryProblem(n, static_cast<double>(n) * lLen, SysInfo::FreePhysicalMemory());
}

} // namespace TypedCount
