// The PHYLIP likelihood windows' work, apart from the window: checking the
// options as typed, building the keystrokes, and the routes by number of
// data sets and user trees (one search, user trees in one run or one by
// one, several data sets against no tree, one tree or a tree each), with
// the estimation runs before each final run and the report that comes
// back.
#pragma once

#include "likelihood/PhylipRun.h"
#include "platform/Progress.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PhylipJob {

// The window's choices as the user left them (texts as typed).
struct FormInput {
  bool bUserTree = false;
  bool bUseBranch = false;
  bool bSpeedy = false;
  bool bGlobal = true;
  bool bJumble = true;
  std::string sNumJumble = "2";
  int iModel = 0; // ProML
  bool bEstRatio = true; // DNAML programs
  std::string sT = "2";
  bool bGamma = false;
  bool bEstAlpha = true;
  std::string sAlpha = "0.5";
  std::string sNumCat = "4";
  bool bAncestral = false;
  int iOutgroup = 0;
};

// What OK runs with.
struct RunSettings {
  PhylipRun::KeyOptions keys;
  int iEstimate = 0; // 0 nothing, 1 ratio, 2 CV, 3 both
  double dTTRatio = 2.0;
  double dCV = 0.0;
  int iNumCat = 0;
};

// Field names for the focus after a refused value.
inline constexpr const char *kFieldT = "txtT";
inline constexpr const char *kFieldAlpha = "txtAlpha";
inline constexpr const char *kFieldNumJumble = "txtNumJumble";
inline constexpr const char *kFieldNumCat = "txtNumCat";

// Checks the values (messages and questions through the Ui port). Empty on
// success with rs filled; otherwise the field that takes the focus.
std::string CheckForm(PhylipRun::Program p, const FormInput &in, int iSeed, RunSettings &rs);

// The data the window works on: one data set (the buffer) or several.
struct Data {
  std::vector<std::vector<std::string>> vSeqSet; // one entry per data set
  std::vector<std::int32_t> lSeqLen;             // length of each set
  std::vector<std::string> sFullName;
  std::int32_t lNumSeq = 0;
  std::int32_t NumSet() const { return static_cast<std::int32_t>(vSeqSet.size()); }
};

struct Hooks {
  std::function<void(const std::string &)> SetCaption; // lblInfo
  // Shows the runs (or the estimate's steps) and hears Cancel: the program
  // running is killed by the runner, and Run raises errCancel before the
  // next step (nothing is returned).
  Progress *progress = nullptr;
};

enum class Outcome { Ran, StayOpen };

struct JobResult {
  Outcome outcome = Outcome::StayOpen;
  std::string sOutText;  // the report
  std::string sTreeText; // the tree for the tree window, full names
  // Why the tree the window would show is not the tree the program
  // described (PhylipRun::TreeProblem); sTreeText is then empty.
  std::string sTreeProblem;
};

// Runs the route. sUserTree: the trees read (short names), may be empty.
// The letters go to the program as ProgramLetters::Prepare makes them:
// letters it cannot take refuse the run before anything runs (of several
// data sets, that set is not run and its line says why); letters coded as
// its unknown are said at the head of the report.
JobResult Run(PhylipRun::Runner &runner, PhylipRun::Program p, const Data &data,
              const PhylipRun::ShortNames &names, const std::vector<std::string> &sUserTree, RunSettings rs,
              const Hooks &hooks);

// A user-tree file read for the window: the text is checked (lengths that
// are numbers, each sequence a tip once) and the names turned into the
// short names. False with the message shown when refused.
bool ReadUserTreeText(const std::string &sPath, const std::string &sText, const std::vector<std::string> &sFullName,
                      const std::vector<std::string> &sShortName, std::vector<std::string> &sUserTree);

// The refusal of several user trees against another number of data sets
// (every tree against every set), for the PHYLIP and PhyML windows alike.
std::string UserTreesPerSetRefusal(std::int64_t lNumSet, std::int64_t lNumUserTree);

} // namespace PhylipJob
