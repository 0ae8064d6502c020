// Pieces the distance-tree engine files share among themselves: installed
// services, the method sentences and references of the reports, and the
// progress sink that turns Cancel into an error a run can stop on.
#pragma once

#include "treebuild/DistTreeServices.h"

#include <atomic>
#include <random>
#include <string>

namespace DistTree {

// "<what> is not available in this version."
std::string NotAvailable(const std::string &sWhat);
// The first line of a FastME run's failure; the reason follows it.
inline constexpr const char *kFastMENoTree = "FastME built no tree.";
// " The tree is rooted by outgroup <name>." for the methods that root by
// an outgroup; empty for UPGMA, whose trees are rooted by the clustering.
std::string OutgroupSentence(const TreeMethodData &m, const std::string &sOutgroup);
// What a run is called in that message.
std::string RunTitle(RunKind kind);

bool BuiltInRun(RunKind kind);
bool RunBuiltIn(RunKind kind, RunContext &ctx);

TreeBuilderFn InstalledTreeBuilder(std::int16_t iMethod);
Li93Fn InstalledLi93();
UnalignedDistFn InstalledUnalignedDistance();

// BuildTree with the generator that jumbled input orders draw from
// (nullptr: the process-wide one).
bool BuildTree(const std::vector<double> &packed, std::int32_t n, const std::vector<std::string> &names,
               const TreeMethodData &m, const UserTreeStore &trees, std::string &sTree, double &dLen,
               std::string &sErr, Progress *pb, std::mt19937_64 *pRng);

// Saves the distance matrices of a run to the file the user names
// (sDefaultName offered). A cancelled or unanswered dialog puts them into
// the report instead: the returned text, sReportTitle and the matrices; ""
// when a file took them (its path in sSavedTo); a file it replaces is kept
// as a backup. A file that cannot be written is said, with the reason,
// Retry and Cancel; after Cancel the dialog comes again.
std::string SaveMatricesOrReport(const std::string &sMatrices, const std::string &sDefaultName,
                                 const std::string &sReportTitle, std::string &sSavedTo);

// ---- Report pieces -----------------------------------------------------------

// The pairs that a composite distance found too divergent for its model in
// some of N data sets (resampled, or the sets of a multi-set run):
// vNotFitted holds each set's packed pair indices ((1,0) = 0, (2,0) = 1
// ...), names the n sequence names. "In k of the N <sWhat>, pairs were too
// divergent for the model (...): a and b (in 2), ...", one paragraph
// without a line end, or "" when no set had such a pair.
std::string NotFittedNote(const std::vector<std::vector<std::int32_t>> &vNotFitted,
                          const std::vector<std::string> &names, const std::string &sWhat);

// The tree-length table of a run over several trees (resampled data sets,
// or matrices): "Tree length statistics", one row per tree (its length, or
// "no tree" where bOk is false), then Mean and Std. The lengths and the
// mean have 4 decimals, all in exponent form where those would show one
// of them with fewer than three digits (a slow clock's trees of 1e-5);
// Std then too, and otherwise where 4 decimals would show it as 0.
std::string LengthTable(const std::vector<double> &lens, const std::vector<bool> &bOk, double dMean, double dSD);

// The method sentence: "NJ method (Saitou and Nei 1987). " and the like,
// with the options chosen. bResample gives FastME's resampling wording.
std::string MethodSentence(const TreeMethodData &m, bool bResample);
// The method's literature reference, followed by CR LF CR LF.
std::string MethodReference(std::int16_t iMethod);
// The pairwise-alignment method of unaligned requests: its name with its
// short citation, and its reference followed by CR LF CR LF.
std::string PairwiseMethodName();
std::string PairwiseMethodReference();

// The distance sentence and references of mGenDist::GetDistRefText for the
// request kind (gamma shape for nucleotides, Ks/Ka weight otherwise).
void DistanceText(std::int16_t iReqKind, const DistParamData &dist, std::string &sSentence, std::string &sRef);

// The data kind the distance lists belong to: the nucleotide list also
// serves unaligned codon requests.
std::int16_t ListKind(const Request &req);

// ---- Cancel ---------------------------------------------------------------------

// The error number a run stops with when the user cancels it.
inline constexpr long kErrCancel = 32755;
[[noreturn]] void RaiseCancel();

// A progress sink for work that runs under a Cancel button: it passes the
// numbers on (when there is a sink to pass them to) and, on each of them,
// raises the cancel error once the flag is set or the sink says so. Only
// the thread that owns pOuter may use a sink that has one.
class CancelProbe : public Progress {
public:
  CancelProbe(Progress *pOuter, const std::atomic<bool> *pFlag) : outer_(pOuter), flag_(pFlag) {}
  void SetMin(std::int64_t v) override;
  void SetMax(std::int64_t v) override;
  void SetValue(std::int64_t v) override;
  bool Cancelled() override;
  void Check();

private:
  Progress *outer_;
  const std::atomic<bool> *flag_;
};

} // namespace DistTree
