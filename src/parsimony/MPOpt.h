// The maximum-parsimony runs of the options dialog (frmMPOpt), engine side:
// the name and sequence blocks of the parsimony entry (DNAPars.h), the
// consistency and retention indices, the plain search with its report, the
// bootstrap and jackknife runs and the run over several data sets with
// their consensus trees, the evaluation of user trees with the tests of
// their lengths, and EvalOne for the tree editor.
//
// Sequences reach the entry under placeholder names (kOTUPrefix + index);
// the real names are put back into every tree shown or reported. Runs talk
// to the user through the Ui port, show trees through TreePlotPort and get
// consensus trees from the consensus service (DistTree::Consensus), which
// runs consense in a private folder: no work file is ever written into the
// user's folders. Every status of the entry is examined: a plain search,
// a user-tree run and EvalOne raise the entry's reason; a resampled data set
// or a data set of a multi-set record whose search fails is left out and
// the report counts only the data sets that gave trees.
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace MPOpt {

inline constexpr const char *kOTUPrefix = "xzxz";
// The weight that makes each of two trees kept from one data set count half.
inline constexpr const char *kParsWeightTag = "[0.5];";

// What Go! hands the runs.
struct Options {
  std::int32_t OutGroupOpt = 0; // 1 when OutGroupNum > 1
  std::int32_t OutGroupNum = 1; // 1-based
  std::int32_t bJumble = 0;
  std::int32_t NumJumble = 1;
  std::int32_t Resample0Boot1Jack2 = 0;
  std::int32_t NumDataSet = 1;
};

// What a run leaves for the dialog's entry operation.
struct Result {
  bool bDone = false;
  std::string sOut;
  bool bHasMultTree = false;
  std::string sError; // why a run gave nothing, in words (the dialog shows it)
};

// What the window lends a run: hiding itself, its progress bar, Cancel.
struct Hooks {
  std::function<void()> hide;
  Progress *progress = nullptr;
};

// ---- Blocks and indices ------------------------------------------------------------

std::vector<std::string> PlaceholderNames(std::int32_t n);
// Each name blank-filled or cut to iWidth characters, one after the other.
std::string MakeNameBlock(const std::vector<std::string> &sNames, std::int32_t n, std::int32_t iWidth);
// n * L characters (sequence i from i * L, a short one blank-filled), then
// 1,000,000 blanks of room for the trees when L is below 1,000,000.
std::string MakeSeqBlock(const SeqData &seq, std::int32_t n, std::int32_t L);
// The same from byte copies; the room is added when n is below 1,000,000.
std::string MakeSeqBlockFromBytes(const std::vector<std::string> &bytes, std::int32_t n, std::int32_t L);

// The characters of one site together: n bytes per site, L sites.
std::string SiteTable(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L);
// CI = sum m / sum s, RI = (sum g - sum s) / (sum g - sum m), RC = RI CI over
// the informative sites (two bases, each in two or more sequences): m the
// bases present less one, g the sequences less the commonest base's count,
// s the site's steps. Only A, C, G and T/U count as bases; other characters
// are missing data. False, with the indices 0, when no site is informative.
bool GetCIRI(const std::string &siteTable, std::int32_t n, std::int32_t L, const std::vector<std::int32_t> &SiteStep,
             double &CI, double &RI, double &RC, std::int32_t &lNumInformative);

// ---- Runs ------------------------------------------------------------------------------

// DoMPTree's first steps on a copy of the data: the two most distant
// sequences first, the others by their summed distance to those two.
SeqData SortedCopy(const SeqData &seq);

// One search of tSeqMP. With bTreeOnly only sTree is set (one tree a line,
// names put back); otherwise the report, the save of several trees, the
// consensus offer for more than ten, and the tree window.
void RunMPSearch(const SeqData &tSeqMP, const Options &o, bool bTreeOnly, std::string &sTree, Result &res,
                 const Hooks &hooks);
// Bootstrap or jackknife data sets of tSeqMP, searched on every core.
void RunMPResample(const SeqData &tSeqMP, const Options &o, Result &res, const Hooks &hooks);
// Every data set of the record. A set without bases, or whose search fails,
// is left out of the consensus and named with its reason; when no set gives
// a tree, res.sError says why for each and bDone stays false.
void RunMPMult(const SeqMultData &mult, Options &o, Result &res, const Hooks &hooks);

// The trees one data set contributes to the consensus: its text (T trees of
// k characters each) as one line with a line feed, two weighted trees, or
// two weighted trees drawn at random among T > 2 (pick(m) returns 0..m-1);
// the count of trees written goes to lNumWritten.
std::string KeepTrees(const std::string &sText, std::int32_t T, const std::function<std::int32_t(std::int32_t)> &pick,
                      std::int32_t &lNumWritten);

// ---- User trees ----------------------------------------------------------------------------

// "Trees from a file": reads the file, checks every tree (rooted, each
// sequence of tSeqMP once), codes the names and writes the work file in a
// private folder. Returns 0 when prepared, 1 when refused with a message
// after which the dialog unticks "User Tree", 2 when the user cancelled or
// the file could not be used and the choice is only undone.
std::int32_t PrepareTreesFromFile(const SeqData &tSeqMP, const std::string &sPath, std::int32_t &NumUserTree,
                                  std::string &sUserTreeFile);
// "All possible trees": every rooted tree of the sequences of tSeqMP (up to
// nine, after a question for eight and nine). True with the work file
// prepared; false when refused or declined (the message said why).
bool PrepareAllTrees(const SeqData &tSeqMP, std::int32_t &NumUserTree, std::string &sUserTreeFile,
                     Progress *progress);
// Evaluates the trees of the work file (which is deleted afterwards). The
// report lists every tree when there are at most kMaxSNKTrees of them;
// otherwise the kMaxSNKTrees shortest with their numbers and steps, and how
// many trees have each length.
void RunMPUserTree(const SeqData &tSeqMP, const Options &o, std::string &sUserTreeFile, Result &res,
                   const Hooks &hooks);
// The tree editor's evaluation of one rooted tree named by sName: its
// length in steps and the indices of GetCIRI. Failures are raised.
bool EvalOne(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
             std::int32_t lSeqLen, std::int32_t OutGroupOpt, std::int32_t OutGroupNum, const std::string &sTree,
             double &NumStep, double &CI, double &RI, double &RC);

// ---- Tests of tree lengths --------------------------------------------------------------

// Two trees: the Templeton test. The arrays are sorted in place.
void TempletonTest(std::vector<double> &TreeStep, std::vector<double> &TreeStepMinusMin,
                   std::vector<double> &TreeStdErr, std::vector<double> &TreeZ, std::int32_t N, std::string &sOut);
// Three or more: the Student-Newman-Keuls comparison of the ranked lengths.
// When every tree but the best has a standard error of 0 the comparison is
// not defined: the text and a message say so. Up to kMaxSNKTrees trees every
// pair is compared. More trees (every rooted tree of eight sequences is
// 135,135 of them, with 9 billion pairs) are ranked with equal lengths in
// list order; the kMaxSNKTrees shortest are listed and the best tree is
// compared with each of the others among them, the text saying how many
// trees and pairs are left out.
void SNKTest(std::vector<double> &TreeStep, std::vector<double> &TreeStdErr, std::int32_t N, std::string &sOut);
inline constexpr std::int32_t kMaxSNKTrees = 100;
// The tree numbers (0-based) from the shortest tree to the longest, equal
// lengths in list order: the ranking of SNKTest above kMaxSNKTrees trees.
std::vector<std::int32_t> RankTrees(const std::vector<double> &TreeStep);

} // namespace MPOpt
