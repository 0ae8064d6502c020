// The parsimony evaluation the user-tree editor shows ("Evaluate" with
// TL, CI, RI, RC in WinClade mode). The parsimony engine lies above the
// tree window among the layers, so the program installs its evaluation
// here at start-up; without one the evaluation says it is not available.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ParsimonyPort {

// The length in steps of one tree named by sName on the sequences, with the
// consistency, retention and rescaled consistency indices. True when the
// values are valid; failures are raised.
using EvalOneFn = std::function<bool(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                     std::int32_t lNumSeq, std::int32_t lSeqLen, std::int32_t OutGroupOpt,
                                     std::int32_t OutGroupNum, const std::string &sTree, double &NumStep, double &CI,
                                     double &RI, double &RC)>;

// Installs the evaluation (an empty function removes it).
void Install(EvalOneFn fn);

bool EvalOne(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
             std::int32_t lSeqLen, std::int32_t OutGroupOpt, std::int32_t OutGroupNum, const std::string &sTree,
             double &NumStep, double &CI, double &RI, double &RC);

} // namespace ParsimonyPort
