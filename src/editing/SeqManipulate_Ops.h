// The operations of the manipulation run, one function each; Run() in
// SeqManipulate_Sites.cpp dispatches to them. Each works on the run's own
// copy of the record.
#pragma once

#include "editing/SeqManipulate.h"

namespace SeqManipulate {

bool IsCoding(const SeqData &seq);
std::int32_t LongestLength(const SeqData &seq);
// A missing gene: nothing but '?', '-' and cUnres ('N', or 'X' for amino
// acids), compared exactly.
bool IsMissingGene(const std::string &s, char cUnres);

RunEnd ReplaceNames(SeqData &seq, const std::string &sInput, std::string &sFocus);
void SortByLength(SeqData &seq);
RunEnd KeepDeleteNames(SeqData &seq, const std::string &sInput, std::string &sFocus);
RunEnd KeepLonger(SeqData &seq, std::int32_t N);
RunEnd KeepRightmost(SeqData &seq, std::int32_t N, bool &bFrame);
void InferFrameAgain(SeqData &seq);
RunEnd RemoveMissingGenes(SeqData &seq);
RunEnd RemoveWithQuestion(SeqData &seq);

} // namespace SeqManipulate
