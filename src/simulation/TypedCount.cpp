#include "simulation/TypedCount.h"

#include "formats/ReadText.h"
#include "platform/SysInfo.h"
#include "seqdata/SeqAnaCommands.h"

#include <cmath>
#include <limits>

namespace TypedCount {

std::string Read(const std::string &sText, const std::string &sWhat, std::int32_t &v) {
  const double d = std::nearbyint(ReadText::Val(sText));
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (!(d >= 1)) return "Please type in an integer for the " + sWhat + ".";
  if (d > kMax)
    return "The " + sWhat + " (" + std::string(ReadText::Trim(sText)) +
           ") is too large: it can be at most 2147483647.";
  v = static_cast<std::int32_t>(d);
  return "";
}

std::string NoRoomFor(std::int32_t n, std::int32_t lLen) {
  return SeqUtil::RandomSeqMemoryProblem(n, static_cast<double>(n) * lLen, SysInfo::FreePhysicalMemory());
}

} // namespace TypedCount
