// PhyML as an outside program: the argument list from the window's
// choices, one run per data set in a private run folder, the statistics
// and tree files kept in the output folder the user chooses under
// time-stamped names, and the report.
//
// PhyML writes its outputs beside its input and refuses its own output
// tree as a user tree, so the input, the user-tree file and PhyML's own
// outputs live in the run folder; only the kept copies reach the user's
// folder, named after the data file and the run's time, so runs never
// overwrite each other. The window proposes the data file's folder only
// when files can be made there and it is not part of the program's own
// installed folder (its samples); otherwise the default output folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace PhymlRun {

// The model lists as the window shows them (each item with its leading
// blank), the optimisation choices and the search types.
const std::vector<std::string> &AAModels();
const std::vector<std::string> &NucModels();
const std::vector<std::string> &Optimizations();
const std::vector<std::string> &Searches();
inline constexpr int kDefaultNucModel = 4; // HKY85
inline constexpr int kDefaultSearch = 2;   // BEST
// K80, F84, HKY85 and TN93 have a transition/transversion ratio.
bool ModelHasRatio(int iModel);

// The PhyML program: /usr/lib/phyml/bin/phyml (the /usr/bin wrapper goes
// through MPI and refuses to run as root), else "phyml" on the search path.
std::string FindPhyml();

struct FormInput {
  bool bAA = false;
  int iModel = kDefaultNucModel;
  bool bEstRatio = true;
  std::string sT = "2";
  bool bGamma = false;
  bool bEstAlpha = true;
  std::string sAlpha = "0.5";
  std::string sNumCat = "4";
  bool bUserTree = false;
  int iSearch = kDefaultSearch;
  int iOptimization = 0;
  bool bPrintSiteL = false;
  bool bBootstrap = false;
  std::string sNumResample = "100";
};

// The arguments after "-i input" (and "-u tree" is added by the run when
// a user tree is chosen). Empty with the focus field named in sField when
// a value is refused (messages through the Ui port).
bool BuildArgs(const FormInput &in, bool bOneSet, int iSeed, std::vector<std::string> &args, std::string &sField);

struct Data {
  std::vector<std::vector<std::string>> vSeqSet;
  std::vector<std::int32_t> lSeqLen;
  std::vector<std::string> sSeqName;
  std::int32_t lNumSeq = 0;
  bool bAA = false; // amino acids (else nucleotides): what a data set must hold to be run
  // The letters go to PhyML as ProgramLetters::Prepare makes them: letters
  // it cannot take refuse the run (a data set among several: that set),
  // letters coded as its unknown are said at the head of the report.
};

struct RunRequest {
  std::string sExePath;
  std::vector<std::string> args; // from BuildArgs
  std::vector<std::string> sUserTree; // trees to evaluate; empty: search
  std::string sOutBase;               // kept files: sOutBase + "_stats.txt" ... (its folder is checked first)
  bool bBootstrap = false;
  std::function<void(std::string_view)> onOutput;
  std::function<bool()> cancelRequested;
  long long timeoutMs = 0; // zero: a limit from the size of the data (ProcessRunner::LimitForWork)
};

struct RunResult {
  bool bOK = false;      // the report is ready
  std::string sError;    // why not
  std::string sOutText;  // the report
  std::string sTreeText; // the tree file's text (names restored)
  // Why PhyML's trees are not the trees it scored (TreeStatsProblem; with
  // several data sets one line a set, "Data set k: ..."); "" when they
  // are. The report begins with it and the kept tree file holds it as a
  // comment before each such tree.
  std::string sTreeProblem;
  // The first tree, the one to show, is such a tree: it is not to be shown
  // as the result.
  bool bTreeNotScored = false;
  std::string sStatsFile, sTreeFile, sBootTreeFile, sBootStatsFile;
  // cancelRequested stopped a run: no set after it ran, no file was
  // written, and bOK is false.
  bool bCancelled = false;
};

// Names of 11 characters or more, or with a blank or a character that
// Newick reserves, or names given twice, go to PhyML as kCodePrefix +
// index: every name, so that no code meets a name.
inline constexpr const char *kCodePrefix = "XZ_";
bool NeedsCodedNames(const std::vector<std::string> &sSeqName);
// Every code kCodePrefix + i back to the i-th name (quoted where tree text
// needs it), in one pass: a name that looks like a code stays.
std::string DecodeNames(std::string sText, const std::vector<std::string> &sSeqName);
// Why PhyML's files are not whole results ("" when they are): the
// statistics hold a complete ". Log-likelihood:" line and end with the
// citations, the tree file holds one tree closed by ";", and with
// iBootstrap > 0 the bootstrap tree file holds that many whole trees.
std::string IncompleteOutput(std::string_view sStats, std::string_view sTree, int iBootstrap,
                             std::string_view sBootTrees);
// Why PhyML's tree file is not the tree its statistics describe ("" when
// it is): its tree must read as a tree that names each of names once
// (names told as shown[i]), and its branch lengths must add up to the
// "Tree size" of the statistics within the rounding of the printed figures
// (half a unit of the last printed decimal of the size and of each
// length). PhyML at times writes a tree file in which a tip carries
// another tip's length, or another branch stands at the root, than in the
// tree it scored, while its statistics give the likelihood and size of the
// right one. Statistics without a tree size are taken as they are.
std::string TreeStatsProblem(std::string_view sStats, std::string_view sTree, const std::vector<std::string> &names,
                             const std::vector<std::string> &shown);
// The number after "-b" in an argument list (0 without one).
int BootstrapCount(const std::vector<std::string> &args);
// The time stamp of kept files: "Dec_14_2026_21_05_09".
std::string TimeStamp();

// Why kept files cannot be written into sFolder ("" when they can): it
// must be an existing folder in which a file can be made (one is made and
// removed again, so read-only file systems and missing rights are found
// whoever runs the program).
std::string OutFolderProblem(const std::string &sFolder);
// The output folder to propose: the folder of sDataFile when files can be
// made there and it lies outside sProgramFolder (the installed program's
// folder with its samples, "" for none); otherwise sFallback.
std::string DefaultOutFolder(const std::string &sDataFile, const std::string &sProgramFolder,
                             const std::string &sFallback);
// The stem of the kept files: sFolder, "/", the data file's name ("orvak"
// without one), sStamp and "_phyml".
std::string OutBase(const std::string &sFolder, const std::string &sDataFile, const std::string &sStamp);

RunResult Run(const RunRequest &req, const Data &data);

// The amino acids in four groups written as nucleotides (S C T N D: A;
// Q E K R H Y: G; P A G V: C; I L M F W: U; anything else "-").
char RecodeAA(char c);
void RecodeAAToFourGroups(std::vector<std::string> &sSeq, std::int32_t lSeqLen);

} // namespace PhymlRun
