// The work behind the distance-tree dialog (frmDistOpt): the request a
// caller hands over, the user's choices, the distance matrix by choice,
// one tree from sequences with its report, the resampling consensus run,
// the quick trees, and the run dispatch with its validation.
//
// The dialog only fills these records and calls the functions here; every
// report text is built and tested in this engine.
//
// Builders and runs that arrive with other parts of the system (FastME,
// Fitch-Margoliash, Li93 distances, distances from pairwise alignments,
// the runs on matrices, structures, user trees and several data sets, the
// consensus program) are installed as services (DistTreeServices.h); a
// request that needs one that is not installed is told "not available in
// this version".
#pragma once

#include "platform/Progress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DistTree {

// Request kinds (iReqKind).
inline constexpr std::int16_t kNuc = 0, kAA = 1, kCod = 2, kMat = 4, kStruct = 5;
// Methods (iMethod).
inline constexpr std::int16_t kNJ = 0, kFastME = 1, kFitch = 2, kUPGMA = 3;
// Statuses (Done0Cancel1Error2).
inline constexpr std::int16_t kDone = 0, kCancelled = 1, kError = 2;

// The request's sequences: one byte string per sequence.
struct DistSeqData {
  std::vector<std::string> vSeqByte;
  std::vector<std::string> sSeqName;
  std::int32_t lNumOTU = 0;
  std::int32_t lSeqLen = 0; // 0 for unaligned requests
};

// The chosen distance.
struct DistParamData {
  std::int16_t iDistIndex = 0;
  double dAlpha = 0;       // gamma shape; 0: none
  double dKsKaWeight = 0;
  std::string sDistName;
  bool bExcludeAmbi = false;
};

// The chosen tree method and its options; only the method's own fields
// are filled.
struct TreeMethodData {
  bool bNJJumble = false;
  std::int32_t lInitialTree = 0; // FastME: 0 user tree, 1 GME, 2 BME
  std::int32_t lBranchSwap = 0;
  std::int32_t lTreeEval = 0; // 0 OLS, 1 balanced
  bool bFitchJumble = false;
  std::int16_t iNumJumble = 0;
  bool bFitchGlobal = false;
  bool bFitchUserTree = false;
  bool bUPGMAJumble = false;
  std::int32_t lOutgroup = 0;
  std::int16_t iMethod = kNJ;
  std::string sMethod;
};

struct ResampleData {
  std::int16_t iResampleKind = 0; // 0 none, 1 bootstrap, 2 jackknife
  bool bOutDistMat = false;
  std::int32_t lNumResample = 0;
};

// Trees read from a tree file by the option controls.
struct UserTreeStore {
  std::vector<std::string> sUserTrees;
  std::int32_t lNumUserTree = 0;
  bool bUserTreeRooted = false;
  void Clear() {
    sUserTrees.clear();
    lNumUserTree = 0;
  }
};

// A scoring matrix of the pairwise alignments, indexed by character code.
struct ScoreMatrix {
  std::int32_t n = 0;
  std::vector<std::int32_t> v; // n x n, row-major
};

// One request to the dialog. Every entry operation sets every field that
// describes its request.
struct Request {
  std::int16_t iReqKind = kNuc;
  bool bReqTreeOnly = false;
  bool bReqUnaligned = false;
  bool bReqMultSet = false;
  bool bReqBlastAnchor = false;
  DistSeqData tReqSeq;
  // Matrices of a kind-4 request: one packed lower triangle each, and what
  // they come from as the tree caption names it (empty: a user-supplied
  // distance matrix).
  std::vector<std::vector<double>> dReqMat;
  std::string sReqMatSource;
  std::vector<std::string> sReqStructSeq, sReqStructName;
  std::int32_t lReqNumStruct = 0;
  std::int32_t lReqGapOpen = 0, lReqGapExtend = 0;
  ScoreMatrix ReqSubMat;
  std::string sReqCode;
  std::int32_t lReqCodeLen = 0;
  double dReqEValue = 0;
  std::vector<std::string> sReqFile; // one file per data set; empty: none
};

// What a request leaves for its caller.
struct Result {
  std::int16_t iResultStatus = kCancelled;
  std::string sResultOut, sResultError, sResultTree;
};

// ---- Lists of the dialog ---------------------------------------------------

// Nucleotide list (15 entries); the unaligned form reads "-" except at 6,
// 10 and 11. Amino-acid list: 17 entries, the unaligned form the first
// three. Codon list: 5 entries.
std::vector<std::string> NucDistList(bool bUnaligned);
std::vector<std::string> AADistList(bool bUnaligned);
const std::vector<std::string> &CodDistList();
// "Neighbor-joining", "FastME", "Fitch-Margoliash", "UPGMA" by iMethod.
const std::string &MethodName(std::int16_t iMethod);

// Names and count of the OTUs the dialog offers as outgroups and checks
// user trees against: the structure names, the multi-set names (tSeqMult)
// or the request's own.
void RequestNames(const Request &req, std::vector<std::string> &sNames, std::int32_t &n);

// ---- Runs --------------------------------------------------------------------

// The distances of the choice for the request kind, as a packed lower
// triangle in Out. sDetails receives the notes a distance service writes
// (composite iterations, pairs without a distance of their own), sErr the
// reason of a failure; bNotConverged is set when the Ks/Ka service says it
// did not converge. pF84TTR (MLCompositeF84 only) receives the estimated
// transition/transversion ratio, and the details then stay empty.
// pvNotFitted (when given) receives the packed indices of the pairs that
// the aligned nucleotide composite distances found too divergent for their
// model (held at the bound, or not converged).
bool ComputeDistances(const Request &req, const DistSeqData &seq, const DistParamData &dist,
                      std::vector<double> &Out, std::string &sDetails, std::string &sErr, bool &bNotConverged,
                      Progress *pb, double *pF84TTR = nullptr, std::vector<std::int32_t> *pvNotFitted = nullptr);

// The largest distance a tree is built from: beyond it the sums the
// methods form lose every decimal (or overflow near 1e308) and the
// branch lengths, written with 8 decimals, are hundreds of digits long.
inline constexpr double kMaxTreeDistance = 1e15;

// "" when every value of the packed matrix is a finite number below
// kMaxTreeDistance in size; otherwise a message that names the first
// value that is not and its pair of OTUs.
std::string DistanceMatrixFault(const std::vector<double> &packed, std::int32_t n,
                                const std::vector<std::string> &names);

// Builds the tree of the method from a packed matrix. False with sErr when
// the matrix holds a value no tree can be built from (DistanceMatrixFault),
// or the method's builder is not available or fails.
bool BuildTree(const std::vector<double> &packed, std::int32_t n, const std::vector<std::string> &names,
               const TreeMethodData &m, const UserTreeStore &trees, std::string &sTree, double &dLen,
               std::string &sErr, Progress *pb);

// One tree from the request's sequences: the tree text into sResultTree
// (tree-only), or the report into sResultOut and the tree to the tree
// window. False with the reason in sResultError. seq is the request's own
// copy: FastME's outgroup exchange changes it.
bool RunOneTree(const Request &req, const TreeMethodData &m, const DistParamData &dist, const UserTreeStore &trees,
                DistSeqData &seq, bool bTreeOnly, Result &res, Progress *pb, double &F84TTR);

// The resampling consensus of aligned sequences. Replicates run on every
// core, each with its own seed taken in order from the process-wide
// generator, so a run gives the same trees on any number of cores.
// Replicates whose distances failed are reported and left out. pb: the
// replicates done; its Cancelled() stops the run within about a second
// (status cancelled, error 32755 raised).
bool RunResampleAligned(const Request &req, const TreeMethodData &m, const ResampleData &rs,
                        const DistParamData &dist, const UserTreeStore &trees, DistSeqData &seq, Result &res,
                        Progress *pb);

// The words "Results are generated from ORVAK Version: x.y.z. " (without
// the version words when the program has none).
std::string VersionSentence();

} // namespace DistTree
