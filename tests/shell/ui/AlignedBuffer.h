// The buffer the menu tests run their commands on.
#pragma once

#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ShellTest {

// seqs in the buffer as aligned sequences named s1, s2, ... of the type
// "NonProtein", "Standard" (coding, read from the first base) or "AA",
// under the standard genetic code.
inline void LoadAligned(const std::vector<std::string> &seqs, const std::string &type) {
  tSeq = SeqData{};
  tSeq.sSeq = seqs;
  for (std::size_t i = 0; i < seqs.size(); ++i) tSeq.sSeqName.push_back("s" + std::to_string(i + 1));
  tSeq.lNumSeq = static_cast<std::int32_t>(seqs.size());
  tSeq.lSeqLen = static_cast<std::int32_t>(seqs[0].size());
  tSeq.bAligned = true;
  tSeq.bIsDNA = type != "AA";
  tSeq.sSeqType = type;
  tSeq.iReadingFrame = type == "Standard" ? 1 : 0;
  std::string s;
  mAACod::SetGeneticCode(1, tGenCode, s);
}

} // namespace ShellTest
