// From a data set's type string to its sequence-type and genetic-code
// numbers (the reverse of mAACod::SetSeqType).
#pragma once

#include <cstdint>
#include <string>

namespace SeqUtil {

// Exact, case-sensitive: "NonProtein" sets SeqtypeID 0, "AA" 1, both
// leaving GenCodID alone; any other string sets SeqtypeID 2, and when it is
// the short name of one of the 27 codes GenCodID becomes that code's number
// (1..27). Other strings ("Binary" and "" among them) leave GenCodID as the
// caller set it.
void SeqTypeToCodes(const std::string &sSeqType, std::int16_t &SeqtypeID, std::int16_t &GenCodID);

} // namespace SeqUtil
