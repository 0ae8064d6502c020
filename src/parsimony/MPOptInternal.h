// What the parsimony runs (MPOpt_*.cpp) share: one search call of the
// entry with its results, and the consensus of coded trees.
#pragma once

#include "parsimony/MPOpt.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace MPOpt::detail {

inline const std::string CRLF = "\r\n";

struct SearchCall {
  std::int32_t status = 0;
  std::string sError;
  std::string sText;   // the coded trees, one after the other
  std::int32_t T = 0;  // their number
  double dSteps = 0;
  std::vector<std::int32_t> SiteStep;
};

// One search of the entry on a sequence block (which it uses up) under the
// placeholder names. cancel (may be null) stops it.
SearchCall Search(std::string &sSeqBlock, std::int32_t n, std::int32_t L, const Options &o, bool bSiteStep,
                  std::uint64_t seed, Progress *progress, const std::atomic<bool> *cancel, bool bProgress);

// The consensus of lNumTree lines of coded trees rooted on the outgroup,
// group values as percentages of lNumSet data sets, names put back.
std::string Consensus(const std::string &sCoded, std::int32_t lNumSet, std::int32_t og,
                      std::vector<std::string> names, std::int32_t n);

// "Yes." or "No."
inline std::string YesNo(std::int32_t b) { return b ? "Yes." : "No."; }

} // namespace MPOpt::detail
