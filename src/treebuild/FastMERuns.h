// The FastME runs of the distance-options window: the name list and buffer
// size handed to the minimum-evolution library (MinEvo.h), one tree from
// one matrix, the fit of an evaluated tree to its matrix, several user
// trees on one matrix and several matrices. The window calls these with
// its request's codes (initial tree 0 user, 1 GME, 2 BME; swapping 1/0;
// evaluation 1 balanced, 0 OLS).
//
// Every run works on placeholder names (kOTUPrefix + 0-based index) and
// puts the real names back in its texts. Reports use CR LF; the trees of a
// list are separated by line feeds. Consensus trees come from the
// consensus service handed in (the window passes the consensus program's
// run); it receives the trees one per line with placeholder names and
// returns the consensus whose branch lengths are the percentages, which
// the run relabels, turns into support values and shows in the tree window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace FastMERuns {

inline const std::string kOTUPrefix = "xzxz";
// The short citation in the heading line of the FastME reports.
inline const std::string kCitation = "Lefort, Desper and Gascuel 2015";
// "Phylogenetic analysis using the FastME method (citation)." and a blank line.
std::string Heading();

// The consensus of lNumTree trees (one per line) rooted on OTU lOutgroup of
// names (n of them); branch lengths are percentages.
using ConsensusFn = std::function<std::string(const std::string &sTrees, int32_t lNumTree, int32_t lOutgroup,
                                              const std::vector<std::string> &names, int32_t n)>;

// ---- One matrix, one tree -----------------------------------------------------

// The name list (names in index order joined by single blanks), its length
// and the tree-buffer length lSpNameStrLen + 63n - 95. Built for up to
// 99,999 OTUs; above that the outputs stay as they were.
void GetFastMEParam(int32_t lNumOTU, const std::vector<std::string> &SpNameSi, int32_t SpPrefixLen,
                    int32_t &lSpNameStrLen, std::string &SpaceDelimitedSpName, int32_t &OutTreeLen);

// One FastME tree of the packed matrix; with lInitialTree 0 the user tree
// (Newick with OTU names) starts it. sTree: the tree up to its first ";"
// with the OTU names ("" when the library's text has no ";"). sMsg, when
// given, receives the library's reason on failure.
bool FastME1DistMatUpto1Tree(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names,
                             int32_t &lInitialTree, int32_t lBranchSwap, int32_t lTreeEval, double &dTreeLen,
                             std::string &sTree, const std::string &sUserTree, std::string *sMsg = nullptr);

// The fit of a tree in the library's node matrix N (m x m, m = 2n - 2) to
// the packed matrix D: count = N(0,0), tree length = N(0,1), residual sum
// of squares over the tip pairs, df = n(n-1)/2 - count - 1, variance SS/df.
// N is turned into the path lengths of the tree. False (after a warning)
// when its branches do not join every node.
struct TreeFit {
  int32_t lCount = 0;
  double dTreeLen = 0;
  double dSS = 0;
  int32_t lDF = 0;
  double dVar = 0;
};
bool FitNodeMatrix(const std::vector<double> &D, int32_t n, std::vector<double> &N, TreeFit &fit);

// ---- One matrix, several user trees ---------------------------------------------

// Each user tree keeps its topology and gets FastME lengths; the fits are
// compared by an F test (two trees) or Bartlett's test (three or more).
// sError is left holding the library's last message. False only when a fit
// fails.
// pNumDone, when given, receives the number of trees evaluated.
bool FastME1MatMultTreeNoSwap(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names,
                              const std::vector<std::string> &sUserTrees, int32_t t, int32_t lTreeEval,
                              std::string &sOut, std::string &sError, Progress *pb, int32_t *pNumDone = nullptr);

// Each user tree starts a search with swapping; the report holds the
// consensus of the resulting trees rooted on lOutgroup (shown in the tree
// window). No tree produced: the report says so and no consensus is made;
// fewer trees than initial trees: the report says how many. pNumDone, when
// given, receives the number of trees produced.
bool FastME1MatMultTreeWithSwap(const std::vector<double> &D, int32_t n, const std::vector<std::string> &names,
                                int32_t lOutgroup, const std::vector<std::string> &sUserTrees, int32_t t,
                                int32_t lTreeEval, std::string &sOut, std::string &sError, Progress *pb,
                                const ConsensusFn &consensus, int32_t *pNumDone = nullptr);

// ---- Several matrices of the same OTUs --------------------------------------------
// Mats[j] is matrix j, packed (n(n-1)/2 values).

// One tree per matrix and the table of their fits ("TreeID NumPair SumV
// VarDiff"); names are used as given. A failing matrix adds the library's
// message to sError and no row.
bool FastMEMultMatFitTable(const std::vector<std::vector<double>> &Mats, int32_t c, int32_t n,
                           const std::vector<std::string> &names, int32_t lInitialTree, int32_t lTreeEval,
                           int32_t lBranchSwap, std::string &sOut, std::string &sError, Progress *pb);

// One tree per matrix (GME or BME start) and their consensus.
bool FastMEMultMatConsensus(const std::vector<std::vector<double>> &Mats, int32_t n,
                            const std::vector<std::string> &names, int32_t lOutgroup, int32_t c,
                            int32_t &lInitialTree, int32_t lBranchSwap, int32_t lTreeEval, std::string &sOut,
                            std::string &sError, Progress *pb, const ConsensusFn &consensus);

// One user tree on every matrix: with swapping the consensus of the
// resulting trees, without it the fits compared by Bartlett's test.
bool FastMEMultMat1Tree(const std::vector<std::vector<double>> &Mats, int32_t n,
                        const std::vector<std::string> &names, int32_t lOutgroup, int32_t c, int32_t lBranchSwap,
                        int32_t lTreeEval, const std::string &sUserTree, std::string &sOut, std::string &sError,
                        Progress *pb, const ConsensusFn &consensus);

// User tree j on matrix j: with swapping the consensus of the resulting
// trees, without it the user trees with their re-evaluated lengths.
bool FastMEMultMatMultTree(const std::vector<std::vector<double>> &Mats, const std::vector<std::string> &names,
                           int32_t n, const std::vector<std::string> &sUserTrees, int32_t c, int32_t lOutgroup,
                           int32_t lBranchSwap, int32_t lTreeEval, std::string &sOut, std::string &sError,
                           Progress *pb, const ConsensusFn &consensus);

} // namespace FastMERuns
