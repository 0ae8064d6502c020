// Services of the distance-tree runs that other parts of the system
// provide: they install them once at start-up (the main window does for
// the consensus program), and tests install their own. A service that is
// not installed makes the choice that needs it "not available in this
// version"; the dialog greys out what it cannot serve.
#pragma once

#include "treebuild/DistTree.h"

#include <functional>

namespace DistTree {

// Tree builders of FastME (kFastME) and Fitch-Margoliash (kFitch); this
// library's own are installed from the start (DistTreeBuilders.h).
// sUserTree: the first user tree when the method starts from one, else "".
using TreeBuilderFn =
    std::function<bool(const std::vector<double> &packed, std::int32_t n, const std::vector<std::string> &names,
                       const TreeMethodData &m, const std::string &sUserTree, std::string &sTree, double &dLen,
                       std::string &sErr, Progress *pb)>;
void SetTreeBuilder(std::int16_t iMethod, TreeBuilderFn fn);
// Neighbour joining and UPGMA always; the others once installed.
bool TreeMethodAvailable(std::int16_t iMethod);

// Li93 distances of aligned protein-coding sequences: kind 0 Ks, 1 Ka,
// 2 weighted by dKsKaWeight; packed lower triangle out; bConverged false
// when synonymous sites are saturated.
using Li93Fn = std::function<bool(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                                  std::int16_t kind, double dKsKaWeight, std::vector<double> &packed,
                                  bool &bConverged, std::string &sErr)>;
void SetLi93Distance(Li93Fn fn);
bool Li93Available();

// Distances from pairwise alignments of an unaligned request (TN93 and the
// composite distances for nucleotide and codon data, p, Poisson and
// GrishinD for proteins), with the request's alignment settings.
using UnalignedDistFn =
    std::function<bool(const Request &req, const DistSeqData &seq, const DistParamData &dist,
                       std::vector<double> &packed, std::string &sDetails, std::string &sErr, Progress *pb,
                       double *pF84TTR)>;
void SetUnalignedDistance(UnalignedDistFn fn);
bool UnalignedDistanceAvailable();

// The consensus of lNumTree trees (the text holds one tree per line),
// rooted on OTU lOutgroup of names; each branch length is the percentage
// of the trees holding the group below it.
using ConsensusFn = std::function<std::string(const std::string &sTrees, std::int32_t lNumTree,
                                              std::int32_t lOutgroup, const std::vector<std::string> &names,
                                              std::int32_t n)>;
void SetConsensus(ConsensusFn fn);
bool ConsensusAvailable();
std::string Consensus(const std::string &sTrees, std::int32_t lNumTree, std::int32_t lOutgroup,
                      const std::vector<std::string> &names, std::int32_t n);

// ---- Runs of the dispatch -------------------------------------------------

// Every run the Run button can choose.
enum class RunKind {
  StructTwoSeq,      // two RNA sequences: their structure distance
  StructTree,        // a tree from structure distances
  OneMatTree,        // one given matrix, at most one user tree
  UserTreesMat,      // one given matrix, several user trees
  MultMatConsensus,  // several given matrices
  TwoSeqDist,        // two aligned sequences: the distance report
  TwoSeqUnaligned,   // two unaligned sequences: refused
  ResampleUnaligned, // resampling from pairwise alignments
  ResampleAligned,   // resampling of aligned sites
  MultSetTrees,      // a tree per data set
  OneTree,           // one tree from sequences
  UserTreesSeq,      // several user trees on sequences
};

// Structure options of a kind-5 request.
struct StructOptions {
  int iNoGUPair = 0, iNoGUClosing = 0, iNoLonelyPair = 1;
  double dFoldT = 37;
};

// Everything a run receives.
struct RunContext {
  Request &req;
  TreeMethodData &method;
  DistParamData &dist;
  ResampleData &resample;
  UserTreeStore &trees;
  Result &res;
  Progress *pb = nullptr;
  Progress *pb2 = nullptr;
  StructOptions structOpt{};
  bool bOutDistMult = false;      // "Output dist. mat." of several data sets
  std::vector<double> dTreeLen{}; // tree lengths of several data sets
};

using RunFn = std::function<bool(RunContext &ctx)>;
// Installs the run of one kind (those built here are installed already).
void SetRun(RunKind kind, RunFn fn);
bool RunAvailable(RunKind kind);
// Runs it; a kind without a run says "not available in this version" in
// the error text and returns false.
bool CallRun(RunKind kind, RunContext &ctx);

} // namespace DistTree
