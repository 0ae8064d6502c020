// What the "Run" button of the distance-tree dialog does once it has read
// its controls: validation, the three choice records, the choice of the
// run, and the run itself with its status.
#pragma once

#include "treebuild/DistTreeServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DistTree {

// The dialog's controls as "Run" reads them: check boxes as 0/1, lists as
// the selected position and its text, text boxes as typed.
struct Controls {
  std::int32_t iOutgroup = 0;
  std::int16_t iMethod = kNJ; // from the method buttons
  int chkJumble = 0;
  std::string txtNumJumble = "1";
  int chkGlobal = 0;
  int chkFitchUserTree = 0;
  std::int32_t iInitialTree = 1;
  int chkBranchSwap = 1;
  std::int32_t iTreeEval = 1;
  int chkResample = 0;
  bool optBootstrap = false;
  std::string txtNumSet = "100";
  int chkOutDis = 0;   // "Output distance matrices" of a resampling run
  int chkOutDist = 0;  // "Output dist. mat." of several data sets
  int chkExcludeAmbiN = 1;
  std::string txtAlpha = "0";
  std::string txtKsKaWt = "0.5";
  std::int32_t iNucAADis = 0;
  std::string sNucAADis;
  std::int32_t iCodDis = 0;
  std::string sCodDis;
  StructOptions structOpt;
  int chkOutTreeLen = 0;
};

// The outcome of validation: go on, or stop with the window open and the
// focus on the distance list or the box whose number was refused.
enum class Check { Ok, FocusDistance, FocusNumSet, FocusNumJumble, FocusAlpha, FocusKsKaWt };

// The ranges of the number boxes: jumbles of the input order (Fitch), data
// sets of a resampling run, the gamma shape (0: no gamma) and the weight of
// Ks in Li93Weighted.
inline constexpr std::int32_t kMaxNumJumble = 32767;
inline constexpr std::int32_t kMaxNumResample = 100000;
inline constexpr double kMaxAlpha = 1000;

// Steps 1-8.2 of "Run": the unaligned-distance check, the method record,
// the resampling record (its check of the number of data sets) and the
// distance record. Messages go through the Ui port. A box the chosen run
// reads must hold one number in its range, taken exactly; otherwise the
// refusal names the box, the range and what was typed, and the check names
// the box to focus.
Check FillChoices(const Request &req, const Controls &c, TreeMethodData &m, DistParamData &dist,
                  ResampleData &rs);

// The run that fits the request and the choices.
RunKind SelectRun(const Request &req, const ResampleData &rs, const UserTreeStore &trees);

// Runs it and sets ctx.res.iResultStatus (done when the run returned
// true, error otherwise; cancelled when the user stopped it). The refusal
// of two unaligned sequences is shown and ends the request as an error.
// After several data sets, with chkOutTreeLen, the tree-length table is
// appended.
void RunChosen(RunKind kind, RunContext &ctx, const Controls &c);

// The tree-length table of several data sets ("Tree length (sum of branch
// lengths)" and one line per data set, file names when given). Lengths
// with 6 decimals, or all in exponent form where those would show one
// with fewer than three digits (a slow clock's trees). A NaN length (a set
// that gave no tree) is written "no tree".
std::string TreeLengthTable(const std::vector<double> &dLen, const std::vector<std::string> &sFiles);

} // namespace DistTree
