// Exploring the causes of CpG deficiency ("Causes of CpG deficiency", Seq.
// Analysis menu): relative abundance of CpG, TpG and CpA with the GC
// content, the nucleotides flanking CpG with a test of their pooled
// counts, and for coding sequences the effect of methylation on codons;
// on the buffer or on several FASTA files.
#pragma once

#include "seqdata/SeqData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace SeqUtilDepend {

// Relative abundance D * D(X,Y) / (N_X N_Y) of CpG, TpG and CpA per
// sequence and its GC proportion; with bComplement both strands together
// (ITpG then holds the joint TpG+CpA index, ICpA zeros). bDefined flags
// ([sequence][CpG, TpG, CpA, GC]) are false where a denominator is 0.
struct RelAbundance {
  std::vector<double> ICpG, ITpG, ICpA, GC;
  std::vector<std::array<bool, 4>> bDefined;
};
void GetDinucRelAbundance(const std::vector<std::string> &sSeq, int32_t n, bool bComplement, RelAbundance &out);

// Base counts [code 0..4][sequence] (A, C, G, U, other) and the counts of
// the 16 classes NCGN [class][sequence] (class 4 x left + right). A CpG at
// either end, or next to a symbol other than A, C, G, U, counts in no
// class. Always true.
bool GetFlankingCount(const std::vector<std::string> &sSeq, int32_t n, std::vector<std::vector<int32_t>> &baseCount,
                      std::vector<std::vector<int32_t>> &flankCount);

} // namespace SeqUtilDepend

namespace mCpG {

inline constexpr const char *kMsgNucOnly = "This function is for nucleotide sequences.";

// Relative-abundance report of the buffer (asks whether to include the
// complementary strand).
std::string GetRelAbundance(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName);
// One file's block in multi-file mode (never both strands).
std::string GetRelAbundanceMult(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                bool bFirst, bool bLast);
// Flanking table, summary and test of the buffer.
std::string GetFlanking(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, Progress &progress);
// One file's flanking table in multi-file mode.
std::string GetFlankingMult(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, bool bFirst);
// The codon-specific section (target codons, then all codons).
std::string DoMethylation(const std::vector<std::string> &sSeq, const std::string &sSeqType, Progress &progress);

struct Options {
  bool bRA = true;
  bool bFlanking = true;
  bool bCodon = false;
  bool bMultFile = false;
};

// True when the data are protein-coding nucleotides (the codon box).
bool IsCoding(const std::string &sSeqType);

// "Run": the report of the buffer's sequences, or of the chosen FASTA files
// in multi-file mode (false, after "No input file.", when none was chosen).
// A file that cannot be read or holds no sequence is named in the report
// and passed over.
bool Run(const Options &opt, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
         const std::string &sSeqType, Progress &progress, std::string &sReport);

// The window's public entry as the command sees it.
using CpGAnalysisFn = std::function<bool(const SeqData &, std::string &sOut)>;

// Menu item "AnaCpG": refuses an empty buffer and amino-acid or binary data.
void AnaCpGCommand(const SeqData &seq, ShellPort &shell, const CpGAnalysisFn &dialog);

} // namespace mCpG
