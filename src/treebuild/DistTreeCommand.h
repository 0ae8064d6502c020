// Phylogenetics | Distance Methods | Sequences aligned: the checks of the
// buffer, the choice between nucleotide and codon distances for
// protein-coding data, and the text the display panel shows afterwards.
//
// The command works on a copy of the buffer: the names with "(" and ")"
// made "_" and the sequences cut to complete codons exist only for the run,
// so the buffer and the stack of saved copies behind "Restore Sequences"
// are never touched, however the command ends.
#pragma once

#include "treebuild/DistTree.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DistTree {

// frmDistOpt.RunDistAligned as the command calls it.
using RunDistAlignedFn = std::function<bool(
    std::int16_t Nuc0AA1Cod2, std::int16_t &Done0Cancel1Error2, bool bGetTreeOnly,
    const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, std::int32_t lNumOTU,
    std::int32_t lSeqLen, std::string &sOut, std::string &sError, std::string &sNHTree)>;

// The text for the display panel (the report), or nothing when the command
// stopped or the user cancelled. Messages and questions go through the Ui
// port.
std::optional<std::string> PhylDistAlignedCommand(const RunDistAlignedFn &run);

// What a caller of the distance dialog does with a run that ended in an
// error (status 2): a message that says no result was made and why (the
// run's error text), and the text for the display panel: the partial report
// with the error text under it when the run left one, else nothing (the
// panel keeps what it shows).
std::optional<std::string> TellRunFailure(const std::string &sOut, const std::string &sError);
// The message alone, for callers that wanted a tree only.
void TellNoTree(const std::string &sError);

// ---- Phylogenetics | Distance Methods | Phylogenetics by pairwise alignment ----
//
// Also on a copy: gaps removed from aligned data, terminal stop codons cut
// from codon data, and (for BLAST anchors) the letters reduced to plain
// residues exist only for the run; the buffer keeps what the user loaded.

// frmDistOpt.RunDistUnaligned as the command calls it.
using RunDistUnalignedFn = std::function<bool(
    std::int16_t Nuc0AA1Cod2, std::int32_t GapOpen, std::int32_t GapExtend, const std::string &sCode,
    std::int32_t CodeLen, const ScoreMatrix &SubMat, std::int16_t &Done0Cancel1Error2, bool bGetTreeOnly,
    const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName, std::int32_t lNumOTU,
    std::string &sOut, std::string &sError, std::string &sNHTree, bool bBlastAnchoredAlign)>;

// What the scoring dialog (frmPairwiseAlnParam.GetAlnParam) returns.
struct AlnScoring {
  std::int32_t GapOpen = 0, GapExtend = 0;
  std::string sCode;
  std::int32_t CodeLen = 0;
  ScoreMatrix SubMat;
  std::string sScoreMatName;
  bool bHiDiverge = false;
};
// False when the user cancels.
using GetAlnParamFn = std::function<bool(std::int16_t Nuc0AA1Cod2, AlnScoring &sc)>;

// BLAST anchors of the pairwise alignments (protein or nucleotide mode) on
// the given sequences with the E-value cut-off; false when no anchors are
// found or BLAST cannot run.
using BlastAnchorFn = std::function<bool(bool bProtein, const std::vector<std::string> &sSeq,
                                         const std::vector<std::string> &sSeqName, std::int32_t n, double dEValue)>;

// The text for the display panel, or nothing when the command stopped or
// the user cancelled. anchors may be empty: long sequences are then
// aligned without anchors.
std::optional<std::string> PhylPairwiseCommand(const GetAlnParamFn &getAlnParam, const RunDistUnalignedFn &run,
                                               const BlastAnchorFn &anchors = {});

} // namespace DistTree
