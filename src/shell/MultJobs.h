// Jobs over every data set of the multi-set record: the table of named
// jobs and DoSeqMult, which runs the job the user chose in the job dialog.
//
// A job is registered under its code (the position in the job dialog's
// list) and under the kind of sets it serves (aligned or unaligned), in
// one of two forms:
//  - a set job: a function of one data set and the options that returns
//    its result text and tree, or an error. DoSeqMult runs it over all
//    sets in parallel (the sets are independent), keeps the results in
//    set order, shows progress, stops on Cancel and reports every set that
//    failed with its reason. A set job runs on worker threads: it must not
//    ask the user anything and must not touch shared state.
//  - a record job: a function of the whole record that shows its own
//    dialogs (an analysis that reads the sets itself, an aligner that
//    rewrites them). It runs on the calling thread.
// Converting the sets to sequence files (code 0) is built in.
#pragma once

#include "alignment/PairwiseAlnParam.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace MultJobs {

// Job codes: the positions in the job dialog's list.
inline constexpr std::int32_t kConvert = 0;
inline constexpr std::int32_t kDistTrees = 1;
inline constexpr std::int32_t kParsimonyOrAlign = 2; // parsimony (aligned), alignment (unaligned)
inline constexpr std::int32_t kLikelihood = 3;
inline constexpr std::int32_t kSaturation = 4;
inline constexpr std::int32_t kRefine = 5;
inline constexpr std::int32_t kEvaluate = 6;
inline constexpr std::int32_t kBestModel = 7;
inline constexpr std::int32_t kExternal = 8;

// What the job dialog returned.
struct JobOptions {
  std::int32_t DoWhat = 0;
  bool bTreeOnly = false;
  std::int32_t lOption = 0;
  std::string sOption;
};

// One data set as a set job sees it.
struct DataSet {
  std::int32_t iSet = 0;  // 0-based position in the record
  std::string sLabel;      // "Data set 3", or the file the set came from
  const std::vector<std::string> *sSeq = nullptr;
  const std::vector<std::string> *sSeqName = nullptr;
  std::int32_t lNumSeq = 0;
  std::int32_t lSeqLen = 0;
  std::int32_t Nuc0AA1Cod2 = 0;
  bool bAligned = false;
};

struct SetResult {
  bool bOK = false;
  std::string sText;  // the report of this set
  std::string sTree;  // its tree (Newick), when the job makes one
  std::string sError; // why it failed
};

using SetJobFn = std::function<SetResult(const DataSet &set, const JobOptions &opt)>;
using RecordJobFn = std::function<bool(SeqMultData &tMult, const JobOptions &opt, std::string &sOut,
                                       std::string &sErr, Progress &progress,
                                       const std::vector<std::string> *FileArray)>;

// The job dialog's list for aligned or unaligned sets (index = code).
const std::vector<std::string> &JobCaptions(bool bAligned);

// Registers (or replaces) the job of a code for aligned or unaligned sets.
// An empty function removes it.
void SetMultJob(std::int32_t DoWhat, bool bForAligned, const std::string &sName, SetJobFn fn);
void SetMultRecordJob(std::int32_t DoWhat, bool bForAligned, const std::string &sName, RecordJobFn fn);
// True when DoSeqMult can run the code for such sets (conversion always).
bool MultJobAvailable(std::int32_t DoWhat, bool bAligned);
// The registered name, or "" when none.
std::string MultJobName(std::int32_t DoWhat, bool bAligned);
// Back to the jobs this library registers itself.
void ResetMultJobs();

// ---- What a job needs of the sets ----------------------------------------------

// The fewest sequences a data set must hold for job DoWhat, and whether the
// job takes nucleotide sets only (else nucleotides or amino acids). No job
// but the conversion takes binary characters.
struct SetNeeds {
  std::int32_t nMinSeq = 1;
  bool bNucOnly = false;
  bool bAnalysis = true; // false: any data (the conversion)
  // Every set and every sequence of it must be usable: the alignment keeps
  // the sets together and its aligners stop on a sequence with no residue.
  bool bEverySequence = false;
};
SetNeeds NeedsOf(std::int32_t DoWhat, bool bAligned);

// Why job DoWhat (its caption sCaption) cannot run on tMult at all, in
// words, or "" when at least one data set can run: the kind of the sets,
// too few sequences per set, or every set without a residue of its kind
// (each named with its reason); for the alignment, any set or sequence
// without one. The sets that cannot run beside others that can are left
// out by the analyses, which name them.
std::string Refusal(const SeqMultData &tMult, std::int32_t DoWhat, const std::string &sCaption,
                    const std::vector<std::string> *FileArray = nullptr);

// ---- Running a set job over all sets -----------------------------------------

struct RunSummary {
  std::vector<SetResult> results; // one per set, in set order
  std::vector<bool> bRan;         // false for the sets Cancel kept from starting
  std::int32_t nDone = 0, nFailed = 0, nNotRun = 0;
  bool bCancelled = false;
};

// The label of set k: the bare name of FileArray[k] when given, else
// "Data set " + (k + 1).
std::string SetLabel(std::int32_t k, const std::vector<std::string> *FileArray);

// Runs fn over every set of tMult on all cores. Progress runs from 0 to
// NumSet and counts finished sets; Cancel (asked on the calling thread,
// also before the first set starts) keeps the sets not yet started from
// running. An exception of one set
// fails that set only. A set holding fewer than lNumSeq sequences fails
// without running.
RunSummary RunOverSets(const SeqMultData &tMult, const JobOptions &opt, const SetJobFn &fn, Progress &progress,
                       const std::vector<std::string> *FileArray = nullptr);

// The output of a run: the report (every set's text under its label, then
// the count of sets done and the failures with their reasons), or with
// bTreeOnly the trees of the sets that succeeded, one per line.
std::string FormatRunOutput(const std::string &sJobName, const SeqMultData &tMult, const RunSummary &sum,
                            bool bTreeOnly, const std::vector<std::string> *FileArray);
// "Data set 2 (b.phy): reason" lines of the failed and not-run sets, or
// with bRanOnly of the sets that ran and failed.
std::string FailureLog(const RunSummary &sum, const std::vector<std::string> *FileArray, bool bRanOnly = false);
// What a run cancelled before any of its NumSet sets was done says: nothing
// ("") when no set had failed; else that it was cancelled and the nFailed
// sets that had failed before, with why (sFailedLog, FailureLog's lines).
std::string CancelledAfterFailures(std::int32_t nFailed, std::int32_t NumSet, const std::string &sFailedLog);
// The error of a run in which no set was done: sNone and every set with
// why, or after a cancel CancelledAfterFailures.
std::string NoSetDone(const RunSummary &sum, const std::string &sNone, const std::vector<std::string> *FileArray);

// Runs a set job over all sets and builds the output as DoSeqMult does:
// true when at least one set succeeded (failures listed in sOut and shown
// in a warning), false with the reasons in sErr when none did; a run
// cancelled before any set was done puts the sets that had failed into
// sErr (CancelledAfterFailures), and nothing when none had.
bool RunSetJob(const std::string &sJobName, SeqMultData &tMult, const JobOptions &opt, const SetJobFn &fn,
               std::string &sOut, std::string &sErr, Progress &progress, const std::vector<std::string> *FileArray);

// The distance tree of one aligned set without a dialog: FastME on
// composite-likelihood F84 distances (nucleotides; codons taken as
// nucleotides) or Poisson distances (amino acids).
SetResult QuickTreeJob(const DataSet &set, const JobOptions &opt);
inline constexpr const char kQuickTreeJobName[] = "Distance trees (FastME on composite F84 or Poisson distances)";

// ---- The runner of the job dialog's choice -------------------------------------

// Runs job DoWhat over all sets of tMult. True when the job ran (set jobs:
// at least one set succeeded; failures are listed in sOut and shown). False
// when it was refused (Refusal, said before any dialog of the job),
// cancelled or every set failed. A job cancelled by
// the user (a dialog closed, Cancel pressed) or refused with its message
// already shown leaves sErr empty; a job that failed puts its reason in
// sErr, in words that name no routine. FileArray: one file per set (batch
// of files), else null. Record jobs keep the same rule.
bool DoSeqMult(SeqMultData &tMult, std::int32_t DoWhat, std::int32_t lOption, const std::string &sOption,
               bool bTreeOnly, std::string &sOut, std::string &sErr, Progress &progress,
               const std::vector<std::string> *FileArray = nullptr);

// What the caller of DoSeqMult does with false: sErr, when there is one, in
// a message box; nothing for a cancelled job. The display panel keeps its
// report either way.
void TellJobFailure(const std::string &sErr);

// ---- Conversion (code 0) -------------------------------------------------------

// Extension words of the conversion's file dialog: "Fas", "Meg", "Phy",
// "Nexus", "PML" (lOption 0 .. 4).
std::string ConvertExtWord(std::int32_t lOption);
// The files the export of NumSet sets into M files writes for sPath.
std::vector<std::string> ExportTargets(std::int32_t NumSet, std::int32_t M, std::int16_t iFmt,
                                       const std::string &sPath);

// ---- Jobs on the alignments themselves (codes 5 and 6) ---------------------------

// Scoring of an alignment: filled by the dialog the caller hands in.
using GetEvalParamFn = std::function<bool(std::int32_t Nuc0AA1Cod2, PairwiseAlnParam::AlnParam &p)>;

// Job 6: the sum-of-pairs score of every set (in parallel), as the table
// "Set   SeqLen          SPAS" with one 28-character row per set; sets
// that could not be scored are listed after it.
RecordJobFn EvaluateJob(GetEvalParamFn getParam);
// Job 5: each set refined by its position weight matrix, one after the
// other on the calling thread (the refinement may speak to the user);
// Cancel stops between sets. A set no pass could refine stays as it was
// and is named in the closing message.
RecordJobFn RefineJob();

} // namespace MultJobs
