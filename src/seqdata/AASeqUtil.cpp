#include "seqdata/AASeqUtil.h"

namespace AASeqUtil {

AAIndexTable GetAAIndexTable() {
  AAIndexTable t;
  t.fill(kNoAA);
  for (std::size_t i = 0; i < kAAOrder.size(); ++i)
    t[static_cast<unsigned char>(kAAOrder[i])] = static_cast<std::uint8_t>(i);
  return t;
}

} // namespace AASeqUtil
