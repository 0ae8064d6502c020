// The runs of the substitution-saturation test as the dialog starts them:
// the site filter, the choice of computation by data kind and size, and
// the loops over the data sets of the multi-set record and over files.
// The menu command's checks of the buffer are here too.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;
class ShellPort;

namespace SubSaturRun {

struct Options {
  double dPropInv = 0;              // proportion of invariant sites, 0 <= p < 1
  std::uint8_t iSiteCode = 0;       // SubSatur::kAllSites ... kGapAsUnknown
  std::int32_t lMinNumResolved = 4; // threshold of kGapAsUnknown
  std::int32_t lNumJackknife = 60;  // replicates per size above 32 sequences
};

// "" when the proportion is acceptable, else the message to show.
std::string CheckPropInv(double p);

// Upper-cased copies of the sequences, T read as U for nucleotides.
std::vector<std::string> PrepareSeqs(const std::vector<std::string> &sSeq, std::int32_t n, bool bIsAA);

// Applies the filter of opt.iSiteCode in place. kGapAsUnknown keeps the
// sites where at least opt.lMinNumResolved sequences hold a resolved
// letter ('-', '?', 'X', and 'N' for nucleotides, are unresolved). False
// with the message in sMsg when no site is left (sequences then empty).
bool ApplySiteFilter(std::vector<std::string> &seqs, std::int32_t n, std::int32_t &L, bool bIsAA, const Options &opt,
                     std::string &sMsg);

// One data set, already filtered: SubSaturAA for amino acids (minimum of 4
// resolved residues), HugeSubSatur above 32 sequences, SubSatur otherwise.
// lblNumOTU is told each sub-sample size (may be empty).
bool RunOne(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, bool bIsAA, const Options &opt,
            bool bPrintExtra, std::string &sOut, Progress &progress,
            const std::function<void(std::int32_t)> &lblNumOTU);

// Every data set of the record, each filtered by the chosen option, one
// block per set ("Output from data set: k with sequence length = L"). True
// when at least one set gave a report. A cancel (asked of progress after
// each set or file, and inside the long test) raises errCancel: no report.
bool RunSets(const SeqMultData &tMult, bool bIsAA, const Options &opt, std::string &sOut, Progress &progressSets,
             Progress &progress, const std::function<void(std::int32_t)> &lblNumOTU);

// Every file (full paths) read in input format iFmt, each filtered by the
// chosen option. A file that cannot be read gets its line and the run goes
// on. True when at least one file gave a report.
bool RunFiles(const std::vector<std::string> &sFiles, std::int16_t iFmt, bool bIsAA, const Options &opt,
              std::string &sOut, Progress &progressSets, Progress &progress,
              const std::function<void(std::int32_t)> &lblNumOTU);

// The refusal of a data set of fewer than four sequences ("" for four or
// more): the critical values start at four sequences, and the amino acid
// measure needs four resolved residues at a site. A data set or file of
// the loops that has too few gets this line in place of its report.
std::string TooFewSequences(std::int32_t n);

// The menu command: refuses buffers of fewer than four sequences,
// unaligned buffers and gapped alignments of fewer than 10 sites, then opens the dialog (doSubSatur: sequences,
// count, length, has-gap flag, amino-acid flag, report out; true after a
// run) and shows the report.
using DoSubSaturFn = std::function<bool(const std::vector<std::string> &, std::int32_t, std::int32_t, bool, bool,
                                        std::string &)>;
void AnaSubSatVekCommand(const SeqData &seq, ShellPort &shell, const DoSubSaturFn &doSubSatur);

} // namespace SubSaturRun
