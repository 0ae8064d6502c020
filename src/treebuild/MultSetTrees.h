// Trees for several data sets that share one list of sequence names (the
// multi-set record tSeqMult, or one data set at a time for batch jobs):
// a distance matrix and a tree per data set, and the majority-rule
// consensus of the trees. Also the resampling run of unaligned sequences,
// whose replicate matrices are treated the same way.
//
// Data sets are independent: they run on every core (ReplicateRunner),
// each with its own seed taken in order from the process-wide generator,
// and the results are combined in input order, so a run gives the same
// trees on any number of cores. Every tree sees placeholder names
// ("xzxz0", "xzxz1" ...) and gets the real names back at the end; the
// consensus goes through the installed consensus service, which works in
// a private run folder (no "infile" in the user's folders).
#pragma once

#include "treebuild/DistTreeServices.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace MultSetTrees {

// What one data set gave.
struct SetOutcome {
  bool bOk = false;
  std::string sTree;        // placeholder names
  double dLen = 0;          // tree length
  std::int32_t lMissing = 0; // pairs without a computable distance
  std::vector<std::int32_t> vNotFitted; // pairs too divergent for a composite model (packed indices)
  std::vector<double> D;    // packed lower triangle
  std::string sErr;
};

// Placeholder names of n OTUs: "xzxz0" ... "xzxz<n-1>".
std::vector<std::string> PlaceholderNames(std::int32_t n);

// One data set: the distances of the choice (aligned sets pass their
// length; unaligned sets 0), then the tree of the method with the
// placeholder names. seqs must already hold the outgroup where the
// method expects it (FastME: first). trees: user trees with placeholder
// names. rng: the generator jumbled input orders draw from.
SetOutcome OneSet(const DistTree::Request &req, const std::vector<std::string> &seqs, std::int32_t lSeqLen,
                  const DistTree::TreeMethodData &m, const DistTree::DistParamData &dist,
                  const DistTree::UserTreeStore &trees, Progress *pb, std::mt19937_64 *rng);

// The consensus of trees with placeholder names (one per line; percentages
// as branch values, not yet annotations). Unrooted trees are rooted on
// OTU lOutgroup. Rooted trees (UPGMA) keep their roots: each gets an extra
// tip at its root, the consensus is rooted on that tip, and the tip is
// then removed, so the consensus is the rooted one.
std::string ConsensusOfCoded(const std::string &sTrees, std::int32_t lNumTree, bool bRooted, std::int32_t lOutgroup,
                             const std::vector<std::string> &code, std::int32_t n);

// ---- The run of the distance-tree dialog on several data sets ------------------

// Reads tSeqMult (never changes it). Tree-only requests get the trees, one
// per line, in ctx.res.sResultTree; the others the consensus in the tree
// window and the report in sResultOut. ctx.dTreeLen receives every set's
// tree length. With ctx.bOutDistMult the matrices are saved to a file the
// user names (default "Dist_Matrix_<date>.dis" in the default folder); a
// cancelled file dialog puts them at the end of the report instead. False
// with the reason in sResultError when a data set gives no distance or no
// tree (the data set is named).
bool RunMultSetTrees(DistTree::RunContext &ctx);

// The missing-distance table of the report ("" when the total is 0).
std::string MissingTable(const std::vector<std::int32_t> &lMissing);

// ---- Resampling of unaligned sequences --------------------------------------------

// The service that aligns every pair of an unaligned request, resamples
// the aligned sites of each pair and returns lNumResample matrices
// (Out[r] the packed lower triangle of replicate r). The alignment area
// installs it; without it the run says it is not available.
using ResampledUnalignedDistFn =
    std::function<bool(const DistTree::Request &req, const DistTree::DistSeqData &seq,
                       const DistTree::DistParamData &dist, std::int16_t iResampleKind, std::int32_t lNumResample,
                       std::vector<std::vector<double>> &Out, std::string &sErr, Progress *pb)>;
void SetResampledUnalignedDistance(ResampledUnalignedDistFn fn);
bool ResampledUnalignedDistanceAvailable();

// Resampling consensus of unaligned sequences: the replicate matrices of
// the service, a tree from each, their consensus and the report with its
// header. False with the reason in sResultError when the service is
// missing or fails, or no replicate gives a tree.
bool RunResampleMultUnaligned(DistTree::RunContext &ctx);

// ---- One data set as a batch job ----------------------------------------------------

// What a batch job of the multi-set job table runs for each data set: the
// request (kind, unaligned flag, alignment scoring) and the choices.
struct JobSettings {
  DistTree::Request req;
  DistTree::TreeMethodData method;
  DistTree::DistParamData dist;
  DistTree::UserTreeStore trees; // real names
};

// One aligned data set in: the tree (real names) and a short report out;
// false with the reason in sError. Nothing is shown and no file is
// written, so jobs may run side by side.
bool RunDistAlignMult(const JobSettings &job, const std::vector<std::string> &sSeq,
                      const std::vector<std::string> &sSeqName, std::int32_t lSeqLen, std::string &sTree,
                      std::string &sReport, std::string &sError);
// The same for one unaligned data set (distances from pairwise
// alignments through the installed service).
bool RunDistUnalignMult(const JobSettings &job, const std::vector<std::string> &sSeq,
                        const std::vector<std::string> &sSeqName, std::string &sTree, std::string &sReport,
                        std::string &sError);

// Puts the runs of this file into the distance-tree dialog's run table;
// returns true (the registry keeps the result as a marker).
bool InstallRuns(std::map<DistTree::RunKind, DistTree::RunFn> &runs);

} // namespace MultSetTrees
