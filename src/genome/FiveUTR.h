// The "Analyzing 5UTR" command without its window: the buffer check, the
// checks of the dialog's entries, and the choice between the matching of
// UTRs of one length (with triplets) and the site constraints of UTRs of
// different lengths.
#pragma once

#include "platform/Progress.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>

namespace FiveUTR {

inline constexpr std::int32_t kMaxMatch = 14;

struct UTROpt {
  std::int32_t lMinMatchL = 4;
  std::int32_t lMaxMatchL = 12;
  std::string sRRNA = "GAUCACCUCCUUA";
  bool bTripletOE = false;
  bool bGraphicOut = false;
};

// The message that refuses the buffer ("" when it holds nucleotide UTRs).
std::string BufferProblem(const SeqData &seq);

// Checks the dialog's entries in their order; "" when all pass, else the
// message, with iField the box to focus (0 min, 1 tail, 2 max). The match
// lengths are whole numbers from 3 (the maximum from the minimum) to the
// length of the rRNA's 3' end and at most kMaxMatch; anything else typed is
// refused in words naming that range.
std::string OptionProblem(const std::string &sMin, const std::string &sMax, const std::string &sRRNA,
                          UTROpt &o, int &iField);

// The whole panel text.
std::string Run5UTR(const SeqData &seq, const UTROpt &o, Progress *pb = nullptr);

} // namespace FiveUTR
