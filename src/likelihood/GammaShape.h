// The gamma shape of rate variation over sites from the changes that an
// ancestral reconstruction puts on every site: a tree (the one given, or a
// neighbour-joining tree on maximum composite likelihood F84 distances),
// one baseml reconstruction on it (PAML, run through PamlRun in a private
// folder with placeholder names S1, S2 ...), the transitions and
// transversions counted per site, each site's K80 distance per branch times
// the number of branches as its rate, and the negative-binomial shape fitted
// to those rates.
//
// A failed step is reported (false and the reason); the shape is written
// only from a successful run. The shared pair count of the buffer is not
// touched.
#pragma once

#include "platform/ProcessRunner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace mMLComposite {

// Transitions and transversions of each site listed in the "Counts of
// changes at sites" block of baseml's rst file, site i (1-based in the
// file) at index i - 1. A site line is its number, the changes (two
// letters each, "AG", "GA", "CT" and "TC" being transitions) and the
// count in brackets; a line whose count is not above 0 adds nothing. False,
// with the reason, when the block is missing, holds no site, or lists its
// sites out of order.
bool ReadRstSiteChanges(const std::string &sRst, std::vector<int32_t> &Ts, std::vector<int32_t> &Tv,
                        std::string &sErr);

// The shape from the per-site counts on a tree of lNumBranch branches:
// r(i) = B * K80(Ts(i)/B, Tv(i)/B) and the negative-binomial shape of the
// r(i). False, with the reason, when every site has the same rate (no
// variation to fit) or the fit gives no finite positive value.
bool AlphaFromSiteChanges(const std::vector<int32_t> &Ts, const std::vector<int32_t> &Tv, int32_t lNumBranch,
                          double &dAlpha, std::string &sErr);

// Starts baseml; tests hand in a fake. Empty: the real program.
using RunnerFn = std::function<ProcessRunner::Result(const ProcessRunner::Request &)>;

// The real program, stopped when progress (may be null: never) reports
// Cancelled().
RunnerFn CancellableRunner(Progress *progress);

// The whole estimate for n aligned nucleotide sequences of L sites.
// dTTR: the transition/transversion ratio, baseml's starting kappa; it
// receives the composite F84 ratio when the distances are computed here.
// bHaveTree: sNHTree holds the tree (tips named as sSeqName); otherwise the
// neighbour-joining tree is built, rooted on the first sequence, from
// dDistMat (packed lower triangle (1,0), (2,0), (2,1) ...) when bHaveDist,
// else from the composite distances, which dDistMat then receives; the
// tree, with the sequence names, goes to sNHTree. dAlpha is written only
// when the run succeeds; false with the reason in sErr otherwise.
bool EstimateGammaAlpha(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                        int32_t lNumSeq, int32_t lSeqLen, double &dTTR, bool bHaveTree, std::string &sNHTree,
                        bool bHaveDist, std::vector<double> &dDistMat, double &dAlpha, Progress *ProgressBar1,
                        std::string &sErr, const RunnerFn &runner = {});

// Ancestral sequences for n aligned nucleotide sequences of L sites: the
// columns in which every sequence has A, C, G or U, a neighbour-joining
// tree on their composite F84 distances (placeholder tips S1 ... Sn) and
// one baseml reconstruction on it; sRst receives baseml's rst text. False
// with the reason in sErr when a step fails (nothing is left behind: the
// run folder is private).
bool ReconstructAncestorsF84(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen,
                             std::string &sRst, std::string &sErr, const RunnerFn &runner = {});

// The same on a given tree whose tips are named as sSeqName (the tree
// itself, not a neighbour-joining one); lNumSite receives the number of
// columns kept, the sites of the rst. A tree that does not name every
// sequence once fails with the reason.
bool ReconstructAncestorsOnTree(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                                int32_t lNumSeq, int32_t lSeqLen, const std::string &sNHTree, std::string &sRst,
                                int32_t &lNumSite, std::string &sErr, const RunnerFn &runner = {});

// The same on a tree whose tips are already the placeholders S1 ... Sn (in
// sequence order), in the shape of the best-model search's alpha service;
// raises OrvakError with the reason when the estimate fails.
double EstimateGammaAlphaOnTree(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
                                const std::string &sTree, double dKappa, const RunnerFn &runner = {});

// What the dialogs that estimate alpha when "variable rates" is ticked say
// when the estimate fails: that it failed, and sWhy.
std::string AlphaNotEstimated(const std::string &sWhy);

// The columns of the first lSeqLen sites in which every one of the n
// sequences has A, C, G, T or U, T written as U.
std::vector<std::string> BaseColumns(const std::vector<std::string> &sSeq, int32_t n, int32_t lSeqLen);

// One baseml F84 reconstruction (kappa estimated from dKappa, no gamma) of
// sequences named by placeholders on a tree with those tip names;
// bFixBranchLengths keeps the tree's branch lengths, otherwise baseml
// estimates them. sRst receives baseml's rst text; false with the reason.
bool ReconstructF84(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
                    const std::string &sTree, double dKappa, bool bFixBranchLengths, std::string &sRst,
                    std::string &sErr, const RunnerFn &runner = {});

} // namespace mMLComposite
