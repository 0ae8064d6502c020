// The work behind "Evaluate a multiple alignment": the sum-of-pairs score
// of the aligned buffer or of the alignments of a set of files under a
// scoring scheme from the pairwise scoring dialog, each report closed by a
// note on residues written "?", and the menu command around the dialog
// (frmEvalMSA).
#pragma once

#include "alignment/PairwiseAlnParam.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
struct SeqData;

namespace EvalMSA {

// Two line breaks and "Note: unknown amino acid (?) is treated as gap
// character" (bIsAA) or "... nucleotide ...", with a closing line break.
std::string UnknownNote(bool bIsAA);

// The buffer job: the report of AffineFunc::EvalMSA1Set on a copy of the
// rows (every "?" a gap with p.bUnknownAsGap; the buffer keeps its "?"),
// with the matrix of pair scores when bPairwise, each pair compared only
// where both have begun and neither has ended when bIgnoreTrailingGap;
// then the note. The progress, when given, counts the pairs scored.
std::string EvalBuffer(const SeqData &seq, const PairwiseAlnParam::AlnParam &p, bool bIgnoreTrailingGap,
                       bool bPairwise, Progress *progress = nullptr);

// The file job: the table of AffineFunc::EvalMSAMult over the files (read
// as iInCode), then the note for the data kind chosen (bIsAA).
std::string EvalFiles(std::int16_t iInCode, const std::vector<std::string> &sPaths, const PairwiseAlnParam::AlnParam &p,
                      bool bIsAA, Progress &progress);

// The dialog: shows itself for the buffer-available flag; true with the
// report after a finished evaluation, false when closed without one.
using Dialog = std::function<bool(bool bBufferAvailable, std::string &sReport)>;

// "Evaluate a multiple alignment": the report of a finished evaluation
// replaces the display panel's text; otherwise nothing changes.
void DoEvalMSA(const Dialog &dlg);

} // namespace EvalMSA
