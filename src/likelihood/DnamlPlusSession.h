// What the DNAML+ dialog ("Phylogenetics with maximum likelihood") does,
// without the window: the working copy of the buffer, the option handlers
// with their conflict messages, the three running modes with the reading
// and checking of user trees, and the Run with its report and caption.
//
// The tree search (fastDNAml's search under F84) and the resampling with a
// consensus tree belong to the DNAML engine; they reach this code through
// installable services (SetTreeSearch, SetResampledSearch) set at start-up.
// Without them the courses that need a search say "not available"; the
// fit of user trees and of the three-sequence tree works without them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "likelihood/DnamlPlusFit.h"
#include "seqdata/SeqData.h"

class Progress;

namespace DnamlPlus {

// ---- Installable services ------------------------------------------------------

struct SearchRequest {
  std::vector<std::string> sSeq, sCodedName; // A C G T only; placeholder names
  std::int32_t n = 0, L = 0;
  bool bQuickAdd = true, bGlobal = false, bJumble = false;
  std::int32_t lCrossGlobal = 1, lCrossLocal = 1, lOutGroup = 0, iJumbleSeed = 0;
  std::int32_t lKeep = 10;                  // trees to keep
  std::array<double, 4> dNucFreq{};         // A, C, G, U
  double dTTR = 2;                          // F84 transition/transversion ratio
  std::string sStartTree;                   // a partial tree to start from (placeholder names), or empty
  // Hears Cancel: the search program is stopped and errCancel raised. May
  // be null.
  Progress *progress = nullptr;
};
struct SearchResult {
  bool bOk = false;
  std::string sError;
  std::vector<std::string> sTrees; // placeholder names; with resampling the consensus tree
  std::vector<double> dLnL;        // F84 lnL of each tree (search only)
};
using TreeSearchFn = std::function<SearchResult(const SearchRequest &)>;
using ResampledSearchFn =
    std::function<SearchResult(const SearchRequest &, bool bBootstrap, std::int32_t lNumResample, Progress *)>;

void SetTreeSearch(TreeSearchFn fn);
void SetResampledSearch(ResampledSearchFn fn);

extern const char *const kNotAvailable;

// ---- Texts ---------------------------------------------------------------------

// The site-pattern table of several trees (pattern p of tree t at
// dSiteLnL[p + P t]).
std::string SitePatternTable(const std::vector<double> &dSiteLnL, const std::vector<double> &dPatCount,
                             std::int32_t P, std::int32_t T, const std::vector<double> &dTreeLnL);

struct CaptionInput {
  int iCourse = 0; // 0 search, 1 user trees, 2 partial tree, 3 consensus
  std::string sModel;
  bool bClock = false, bGamma = false;
  std::int32_t lNumTree = 1;       // user trees
  bool bUseBranch = false;         // user trees
  std::int32_t lNumResample = 0;   // consensus
  bool bBootstrap = true, bQuickAdd = true, bGlobal = false, bJumble = false;
  std::int32_t lCrossGlobal = 1, lCrossLocal = 1, iNumTree2Keep = 1;
  std::string sOutgroup;
};
std::string Caption(const CaptionInput &c);

// The checks of Phylogenetics | Maximum Likelihood | DNAML+, in order, with
// their messages; true when the dialog may open.
bool CheckBuffer(const SeqData &seq);

// ---- The dialog's state and handlers ----------------------------------------------

struct Services {
  // frmUserTree.DrawUserTree on a star tree: true with the edited tree.
  std::function<bool(std::string &sTreeIn, std::string &sTreeOut)> drawUserTree;
  // Naryform.PlotTree: kind 0 tree, 2 consensus.
  std::function<void(int kind, const std::string &sTree)> plotTree;
  // The gamma shape of the working data; default: composite distances, an
  // NJ tree and a baseml fit.
  std::function<double(const std::vector<std::string> &seq, const std::vector<std::string> &coded, double dTTR)>
      estimateAlpha;
  // The fit; default RunBaseml.
  std::function<FitResult(const FitRequest &, const std::string &)> fit;
};

// What the window reads from its controls when Run is pressed.
struct RunInput {
  std::array<std::string, 4> sFreqCell{}; // A, C, G, T/U
  int iModelPos = 3;                      // position in the model list
  bool bVarRate = false, bFixAlpha = true;
  std::string sAlphaText;
  bool bClock = false, bDetailedOut = false, bUseBranchChecked = false, bGetAncChecked = false;
  std::int32_t lOutGroup = 0;
  std::string sNumResample;
};

extern const std::array<const char *, 7> kModelList; // "JC69" ... "GTR"

class Session {
public:
  explicit Session(Services services);
  Session(const Session &) = delete;
  Session &operator=(const Session &) = delete;

  // Heard by the default alpha estimate while it runs (the dialog's
  // Cancel): its distances and baseml run stop and errCancel is raised.
  // Null: none. The default services refer to this member, so a session
  // is not copied.
  Progress *pAlphaProgress = nullptr;

  // Opening: the working copy (only sites every sequence has resolved),
  // pooled frequencies, the ratio estimate, defaults of every option.
  // errCancel from the progress sink passes through.
  void Load(const SeqData &buffer, Progress *progress);

  // "Nucleotide frequencies from": 0 all sites, 1 user input.
  void NucFreqChosen(int iPos);
  // The running-mode list: the position the list ends at.
  int RunModeChosen(int iPos);
  // Check boxes: each returns the state the box ends in.
  bool ResampleClicked(bool bChecked);
  bool GlobalClicked(bool bChecked);
  bool JumbleClicked(bool bChecked);
  bool UseBranchClicked(bool bChecked);
  bool GetAncClicked(bool bChecked);
  // "Variable rates over sites" checked: the alpha text to show; "" when
  // alpha cannot be estimated (the reason told in a message).
  std::string VarRateChecked();

  // "Run": false when a check keeps the dialog open; true when the run
  // ended (bDone, sReport).
  bool Run(const RunInput &in, Progress *progress);

  // The report DoDNAMLPlus hands back: the run's report, an empty line and
  // the credit line.
  std::string FinalReport() const;

  // State the window shows.
  std::array<std::string, 4> sFreqCell{};
  std::string sJumbleCaption = "Randomize input order";
  bool bVarRateEnabled = true;
  bool bUseBranchVisible = false, bGetAncVisible = false, bTree2KeepVisible = true;
  bool bGlobalEnabled = true, bJumbleEnabled = true, bResampleEnabled = true;
  std::string sInfo = "Please wait ......";

  // Options (the dialog's variables).
  SeqData tWorkSeq;
  std::vector<std::string> sRealName;
  std::array<double, 4> dPooledFreq{}, dNucFreq{};
  double dTTR = 2, dAlpha = 0;
  int iRunMode = 0;
  std::string sTreeText;
  std::vector<std::string> sUserTree;
  bool bUserTree = false, bUseBranch = false, bGlobal = false, bJumble = false, bQuickAdd = true;
  std::int32_t lCrossGlobal = 1, lCrossLocal = 1, iJumbleSeed = 0, iNumTree2Keep = 1;
  bool bResample = false, bBootstrap = true;
  std::int32_t lNumResample = 100;
  std::string sNumResampleText = "100";

  bool bDone = false, bGetAnc = false;
  std::string sReport;
  // With ancestral reconstruction: the extant and reconstructed sequences
  // with their names, for the buffer.
  SeqData tAncestral;

private:
  void SetRunMode(int iMode);
  bool ReadUserTreeFile();
  Services svc_;
};

} // namespace DnamlPlus
