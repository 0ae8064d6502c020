// What the "Find best nuc. sub. model" dialog does, without the window: the
// data prepared at opening (only sites every sequence has resolved, a
// starting kappa), the tree chosen (a new distance tree or a tree file), the
// gamma shape, and the run for the buffer or for every data set. The
// window (frmMLBestModel) only shows this state and calls these handlers;
// the distance dialog and the tree editor come in as functions so that
// tests can stand in for them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "likelihood/BestNucModel.h"
#include "seqdata/SeqData.h"

class Progress;

namespace BestModel {

// The placeholder names handed to baseml: kOTUPrefix followed by 1..n.
inline constexpr const char *kOTUPrefix = "S";

struct Services {
  // frmDistOpt.RunDistAligned with data kind 0 and tree only: status 0 done,
  // 1 cancelled, 2 error; the tree (sequence names) in sTree.
  std::function<void(std::int16_t &status, const std::vector<std::string> &seq,
                     const std::vector<std::string> &names, std::int32_t n, std::int32_t L, std::string &sOut,
                     std::string &sErr, std::string &sTree)>
      runDistAligned;
  // frmDistOpt.RunDistAlignMult: one tree per data set, each on its own line.
  std::function<void(std::int16_t &status, std::string &sOut, std::string &sErr, std::string &sTrees)>
      runDistAlignMult;
  // frmUserTree.DrawUserTree: true when the user exported a tree.
  std::function<bool(std::string &sTreeIn, std::string &sTreeOut, bool &bRooted)> drawUserTree;
  // The gamma shape on a tree (placeholder names); default: baseml.
  std::function<double(const std::vector<std::string> &seq, const std::vector<std::string> &coded,
                       const std::string &sTree, double dKappa)>
      estimateAlpha;
  // The run of one data set; default: BestNucModel::TestNucModels. It
  // shows its progress on the sink given (may be null) and raises
  // errCancel when the sink reports Cancelled().
  std::function<bool(const std::vector<std::string> &seq, const std::vector<std::string> &coded,
                     const std::vector<std::string> &names, std::int32_t n, std::int32_t L, double dKappa,
                     double dAlpha, std::string &sTree, std::string &sOut, std::string &sErr, bool bKeepLengths,
                     Progress *progress)>
      testNucModels;
};

// Keeps the sites where every one of the n sequences has A, C, G or U (T
// read as U) into out; returns the number of sites kept.
std::int32_t KeepResolvedSites(const std::vector<std::string> &seq, std::int32_t n, std::int32_t L,
                               std::vector<std::string> &out);

// The question both the best-model and the DNAML+ commands ask before they
// start.
extern const char *const kIndelQuestion;
// Asks kIndelQuestion with the buttons "Go on" and "Stop and check the
// sequences"; true for "Go on".
bool GoOnDespiteIndels();

// Phylogenetics | Find best nuc. sub. model: the checks of the buffer, in
// order, with their messages; true when the run may start.
bool CheckBuffer(const SeqData &seq);

// The display text after the run: the report and a credit line, or nothing
// when there is none (the reason, if any, shown in a message).
std::optional<std::string> CommandResult(bool bOk, const std::string &sOut, const std::string &sErr);

class Session {
public:
  explicit Session(Services services);
  Session(const Session &) = delete;
  Session &operator=(const Session &) = delete;

  // BestNucModel: the buffer's sequences. Keeps only the sites where every
  // sequence has A, C, G or U and estimates the starting kappa (F84
  // composite likelihood; 2 when that fails). errCancel from the progress
  // sink passes through.
  void LoadSingle(const std::vector<std::string> &seq, const std::vector<std::string> &names, std::int32_t n,
                  std::int32_t L, Progress *progress);
  // BestNucModelMult: the data sets of a multi-set record.
  void LoadMult(const SeqMultData &mult);

  // "Use a new distance tree".
  void NewTree();
  // "Tree from tree file": asks for the file, cleans the tree, shows the
  // editor; true when a tree was taken.
  bool UserTree();
  // "Variable rates over sites" checked: false (with a message) when no
  // tree exists yet or alpha cannot be estimated; otherwise estimates alpha
  // the first time and returns true (the alpha box then shows
  // AlphaText()).
  bool VarRateChecked();
  std::string AlphaText() const;

  // "Go!": false when a check keeps the dialog open (message shown); true
  // when the run or the batch has finished and the dialog closes. Cancel
  // (progress->Cancelled()) raises errCancel and leaves no result.
  bool Go(bool bEvalBranch, bool bVarRate, const std::string &sAlphaText, Progress *progress);

  // Heard by the default alpha estimate while it runs (the dialog's
  // Cancel): its baseml run is stopped and errCancel raised. Null: none.
  // The default services refer to this member, so a session is not copied.
  Progress *pAlphaProgress = nullptr;

  // State the window shows.
  bool bMult = false;
  bool bTreeOptionsEnabled = true;
  bool bEvalBranchEnabled = true;
  bool bEvalBranchChecked = true;
  bool bUserTreeSelected = false; // the file option stays the chosen one
  bool bNewTreeSelected = false;
  std::string sInfo = "Ready";

  // Data and results.
  std::vector<std::string> sSeq, sSeqName, sCodedName;
  std::int32_t lNumSeq = 0, lSeqLen = 0;
  std::string sNHTree; // placeholder names; for a batch one tree per line or one for all
  double dKappa = 2;
  double dAlpha = 0;
  bool bDone = false;
  std::string sOut, sErr;

private:
  Services svc_;
  const SeqMultData *mult_ = nullptr;
  void CodeNames(std::string &sTree) const;
  // The tree of each data set, in set order ("" for a set without one):
  // the new distance trees one a line, or one tree for all.
  std::vector<std::string> SetTrees() const;
};

} // namespace BestModel
