// Codon substitution patterns: codon-by-codon comparisons of chosen pairs
// of aligned protein-coding sequences (summary by differing sites, summary
// matrices, per-pair tables with amino-acid dissimilarity, one-step
// nonsynonymous substitutions, Ks and Ka by the improved LPB93 method), the
// expected pattern of single-step nonsynonymous codon substitutions (SSNCS)
// under the current genetic code and the classification of all codon
// substitutions. The windows (ui/frmCodDiff, ui/frmExpSub) fill the inputs
// and call these; reports are built here, with CR LF line ends.
//
// Pair labels: "i..j" of 1-based buffer positions (zero-padded when made
// for all pairs; as written in the file for the branch list of a
// reconstruction file). Codon k (from 0) of a sequence is its sites 3k to
// 3k+2; the buffer's reading frame is not applied.
//
// A gap codon "---" against any other codon is an indel, not a
// substitution: every analysis skips such codon positions and its report
// says how many it skipped.
#pragma once

#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace mCodonSubst {

// The modes of the codon-comparison dialog (AllDiff1Summary2Mat3OneStep4LiKaKs5).
inline constexpr std::int16_t kModeAllDiff = 1;
inline constexpr std::int16_t kModeSummary = 2;
inline constexpr std::int16_t kModeMatrix = 3;
inline constexpr std::int16_t kModeOneStep = 4;
inline constexpr std::int16_t kModeKsKa = 5;

inline constexpr const char *kMsgTooFew =
    "At least two sequences are needed for a comparison between sequences. Operation aborted.";
inline constexpr const char *kMsgNotAligned = "The sequences are not aligned. Operation aborted.";
inline constexpr const char *kMsgNotCoding =
    "The sequences are not designated as coding nucleotide sequences. Operation aborted.";
inline constexpr const char *kMsgTrimWarning =
    "ORVAK will decide where the first codon begins and will site-wise delete unresolvable codons.\r\n\r\n"
    "Do you wish to proceed?";
inline constexpr const char *kMsgIncomplete = "The analysis of codon substitution pattern is incomplete.";
inline constexpr const char *kMsgChoosePairs = "Please select sequence pairs in the left (by highlighting) and click "
                                               "them to the right. Then click the Go button.";
inline constexpr const char *kMsgNoCodon = "No complete codon column without unresolved sites is left to compare.";
inline constexpr const char *kMsgExpNotAligned = "Sequences not aligned";

// Protein-coding data: any sequence type but amino acids ("AA") and
// non-coding nucleotides ("NonProtein"); the type names the genetic code.
bool IsCodingType(const std::string &sSeqType);
inline constexpr const char *kPromptIndex =
    "Which amino acid dissimilarity index to use (0-Grantham's, 1-Miyata's, 2-Vek's)";

// Help topics of the five modes (index = mode).
inline constexpr std::array<int, 6> kHelpTopic{0, 44, 49, 51, 50, 52};

// ---- Pair labels ---------------------------------------------------------

// True when the text after the last "." of the path is exactly "RST" or
// "MP" (case-sensitive).
bool IsRSTorMP(const std::string &sCurFile);
// Labels of all pairs i < j of 1..n, zero-padded to the digits of n. n < 2
// raises error 9.
std::vector<std::string> AllPairLabels(std::int32_t n);
// Number of sequences before the first whose name contains "node"
// (lNumSeq when none does).
std::int32_t NumExtant(const SeqData &seq);
// The labels the dialog offers for a mode: in mode 3 of a reconstruction
// file the pairs among the extant sequences, for the other modes of such a
// file the branch list as it stands; otherwise all pairs of the buffer.
// bRebuilt tells whether the list was made anew (the caller then replaces
// the global pair list).
std::vector<std::string> PairListForMode(std::int16_t mode, bool bIsRSTorMP, const SeqData &seq,
                                         const std::vector<std::string> &sBranchList, bool &bRebuilt);
// The 0-based sequences of a label: the number before the first "." and
// the number after the last ".", less 1. A label that is not two numbers
// of 1..lNumSeq raises error 9.
void ParsePairLabel(const std::string &sLabel, std::int32_t lNumSeq, std::int32_t &i, std::int32_t &j);

// ---- Reports of the dialog's modes ---------------------------------------

// Mode 2: syn./nonsyn. codon differences by DiffID class with Grantham and
// Miyata means and variances, per pair and pooled.
std::string CodDiffSummary(const SeqData &seq, const std::vector<std::string> &labels, const std::string &sCurFile,
                           Progress *progress);
// One table of the summary (bSyn: the synonymous table with the identical
// count; else the nonsynonymous table with the means and variances).
std::string CodDiffSummaryTable(bool bSyn, const std::array<std::int32_t, 7> &Freq, std::int32_t lIdentical,
                                const std::array<double, 7> &MeanG, const std::array<double, 7> &VarG,
                                const std::array<double, 7> &MeanM, const std::array<double, 7> &VarM);

// Mode 3: the six lower-triangular matrices of syn./nonsyn. differences at
// one, two and three codon sites.
std::string CodDiffMat(const SeqData &seq, const std::vector<std::string> &labels, const std::string &sCurFile,
                       Progress *progress);

// Mode 1: per-pair lists of nonsynonymous codon differences with Grantham,
// Miyata and MyD, and the pooled table of the 190 amino-acid pairs.
std::string CodDiffAllPairs(const SeqData &seq, const std::vector<std::string> &labels, const std::string &sCurFile,
                            Progress *progress);

// Mode 4: one-step nonsynonymous substitutions.
struct OneStepStats {
  std::array<std::array<std::int32_t, 2>, 3> N123sv{};
  std::array<std::int32_t, 3> N123{};
  std::array<std::int32_t, 2> Nsv{};
  std::int32_t NAll = 0;
  std::array<std::array<double, 2>, 3> MeanG123sv{}, VarG123sv{};
  std::array<double, 3> MeanG123{}, VarG123{};
  std::array<double, 2> MeanGsv{}, VarGsv{};
  double MeanGAll = 0, VarGAll = 0;
  // D values and one-step codon-pair texts of each cell [position][kind].
  std::array<std::array<std::vector<double>, 2>, 3> G;
  std::array<std::array<std::vector<std::string>, 2>, 3> CP;
  // Per kind, positions 1, 2, 3 in turn.
  std::array<std::vector<double>, 2> Gsv;
};
// Classifies the first PairCount one-step codon-pair texts (codon 1, codon
// 2, difference pattern: 9 characters) by position and kind, with D from
// the index AADisG0M1MyD2 (0 Grantham, 1 Miyata, 2 neighbour-based).
OneStepStats CodPairDiff1NS(const std::vector<std::string> &NS1CodPair, std::int32_t PairCount,
                            std::int16_t AADisG0M1MyD2);
std::string CodDiffOneStepSV(const OneStepStats &st);
struct OneStepResult {
  std::string sReport;
  std::vector<double> classValue; // the dissimilarity classes of the code, ascending
  std::vector<std::int32_t> classFreq;
  std::vector<double> classProp;
};
OneStepResult All1Step(const SeqData &seq, std::int16_t AADisG0M1MyD2, const std::vector<std::string> &labels,
                       const std::string &sCurFile, Progress *progress);
// The index typed in the input box: 0, 1 or 2; false for anything else.
bool ReadIndexChoice(const std::string &sAnswer, std::int16_t &iIndex);

// Mode 5: Ks and Ka by the improved LPB93 method (the buffer has been cut
// to complete codons by the command).
struct KsKaResult {
  std::string sReport;
  std::vector<double> Ks, Ka; // whole: n values; windows: n x m, pair after pair
  std::int32_t nPair = 0, nWin = 0;
};
KsKaResult CodDiffKsKa(const SeqData &seq, const std::vector<std::string> &labels, std::int32_t lNCBITable);
// False with the reason in sErr when W and S give no valid windows.
bool CodDiffKsKaWindow(const SeqData &seq, const std::vector<std::string> &labels, std::int32_t lNCBITable,
                       std::int32_t W, std::int32_t S, KsKaResult &r, std::string &sErr);
// Window plot: positions X (W/2, then every S), series "Ks<label>" and
// "Ka<label>", matrix [window][2p, 2p+1].
void KsKaWindowPlotData(const KsKaResult &r, const std::vector<std::string> &labels, std::int32_t W, std::int32_t S,
                        std::vector<double> &X, std::vector<std::string> &names, std::vector<std::vector<double>> &Z);

// ---- The commands of the submenu -----------------------------------------

// The dialog as the commands see it: shows it in the mode and returns true
// with the report in sOut, or false with a message in sError (empty when
// the user just closed the window).
using DoCodDiffFn = std::function<bool(std::string &sOut, bool bIsRSTorMP, std::int16_t mode, std::string &sError)>;

// Modes 1 to 5 on the buffer tSeq. Mode 5 asks the trimming question,
// saves the buffer, cuts it to complete codons, runs the dialog and always
// restores the saved buffer afterwards, also when an error or Abort ends
// the command.
void CodDiffCommand(std::int16_t mode, ShellPort &shell, const std::string &sCurFile, const DoCodDiffFn &doCodDiff);

// ---- Expected pattern and classification ---------------------------------

// Index choice 0 Grantham, 1 Miyata, 2 neighbour-based (Vek's D).
struct ExpSubResult {
  std::vector<double> DValue; // distinct D values, ascending
  std::vector<double> DFreq;  // count or summed weight
  std::vector<double> DProp;
  bool bGraph = false;
};
// Appends the expected-pattern report to sReport. seqs/n are used only when
// bWeighted (the codon counts of the sequences weight each SSNCS).
ExpSubResult GetExpSubPatter(const std::string &sSeqType, std::int16_t iIndex, const std::string &AA, bool bWeighted,
                             bool bGraph, std::string &sReport, const std::vector<std::string> &seqs, std::int32_t n);
// The classification of all 4032 ordered codon pairs under the code.
void ClassifyCodonSub(const GenCodeData &gc, std::string &sOut);

// What Run of the expected-pattern window does: the pattern (weighted on a
// cut copy of the buffer's sequences) followed by the classification.
std::string RunExpSub(const SeqData &seq, const GenCodeData &gc, bool bWeighted, std::int16_t iIndex, bool bGraph,
                      ExpSubResult &plot);

// The window as the command sees it: true with the report when Run was
// pressed; false when the window was closed without a run.
using GetExpSubFn = std::function<bool(std::string &sOut)>;
// "Expected s, v over codon site": refuses unaligned data; after a run
// offers to save the report and shows it. Closing the window without a run
// asks nothing and leaves the display panel alone.
void AnaExpCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile, const GetExpSubFn &getExpSub);

// Save offer of a report: "Save as" with the extension list and the
// current file's name up to its first "."; the file's lines end with LF.
// sMsg + path is shown after writing. The path, or "" when cancelled.
std::string SaveReportOffer(const std::string &sReport, const std::string &sExt, const std::string &sCurFile,
                            const std::string &sMsg);

} // namespace mCodonSubst
