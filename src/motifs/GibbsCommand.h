// Bioinfo | Gibbs sampler: the buffer's fully resolved sequences, the
// options dialog (handed in) and the sampler's report in the display panel.
#pragma once

#include "motifs/GibbsSampler.h"

#include <functional>

class ShellPort;
struct SeqData;

namespace GibbsCommand {

// frmGibbsSampler.GetGibbsParam: true with the options and the minimum
// sequence length when the user pressed Run.
using GetParamFn = std::function<bool(bool bIsAA, GibbsSampler::Options &opt, std::int32_t &lMinSeqLen)>;

// The sequences the sampler can use: nucleotides made of A, C, G and U
// only; amino acids without B, X or Z; then at least lMinSeqLen long.
void KeepResolved(bool bIsAA, std::vector<std::string> &sSeq, std::vector<std::string> &sName);
void KeepLongEnough(std::int32_t lMinSeqLen, std::vector<std::string> &sSeq, std::vector<std::string> &sName);

void BioinfoGibbs(const SeqData &tSeq, ShellPort &shell, const GetParamFn &getParam);

} // namespace GibbsCommand
