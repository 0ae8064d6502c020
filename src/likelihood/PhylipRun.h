// Runs PHYLIP's likelihood programs (dnaml, dnamlk, proml) as outside
// console programs: the names they can take, the keystrokes that answer
// their menus, one run in a private folder, and reading their outfile and
// outtree back into a report.
//
// PHYLIP reads "infile" and "intree" and writes "outfile" and "outtree" in
// its working folder, and asks before it replaces an old outfile. Every
// call therefore gets a private run folder of its own (TempDir), so the
// fixed names never touch the user's folders and every run starts clean.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PhylipRun {

// The programs offered. promlk is not among them: Debian's build fails on
// small data sets and reports wrong likelihoods (see PromlkNotOffered).
enum class Program { DNAML, DNAMLK, ProML };

// "dnaml", "dnamlk", "proml".
std::string ProgramName(Program p);
// Why the clock version of ProML is not offered, for the places a user
// looks for it.
extern const char *const kPromlkNotOffered;

// The full path of the program: in sPhylipDir when that folder holds it,
// else in PHYLIP's package folder (/usr/lib/phylip/bin), else on the search
// path. Empty when none is found.
std::string FindProgram(Program p, const std::string &sPhylipDir);

// Names PHYLIP can take (PhylipNames::Make with the programs' characters
// made safe): at most 10 characters; blanks and the characters PHYLIP
// refuses in names ( ) [ ] : ; , ' become "_". Names the programs would
// take for one (changed names alike, or alike to a name that needed no
// change; names that came in alike too) are kept apart by a number
// (Homo_sap_1, O_Brien_1), never equal to another name.
struct ShortNames {
  std::vector<std::string> sShortName;
  bool bNameShortened = false; // some name was cut or changed
};
ShortNames MakeShortNames(const std::vector<std::string> &sFullName);

// The options of the window that become menu keystrokes.
struct KeyOptions {
  Program program = Program::DNAML;
  bool bUserTree = false;
  bool bUseBranch = false;
  bool bSpeedy = false;
  bool bGlobal = true;
  bool bJumble = true;
  std::int32_t lNumJumble = 2;
  int iModel = 0; // ProML: 0 JTT, 1 PMB, 2 PAM
  bool bAncestral = false;
  int iOutgroup = 0; // position in the name list (0: the first sequence)
  bool bGamma = false;
  int iSeed = 1;
};

// The option keystrokes, one a line ("\n" after each).
std::string OptionKeys(const KeyOptions &o);
// The closing lines of one run: "T" and the ratio (DNAML programs), "Y",
// with gamma rates the CV and the number of categories, then the seed
// when several user trees are evaluated in one run.
std::string ClosingKeys(Program p, double dTTRatio, bool bGamma, double dCV, int iNumCat, bool bSeed, int iSeed);
// A number as the programs read it: up to 15 significant digits, C locale.
std::string Num(double d);
// A random odd seed 4k + 1 from 1 to 4001.
int NewSeed();

// Minus the log likelihood after the first "Ln Likelihood"; no value when
// there is none, or no number followed by the end of its line (a line cut
// short) follows it.
std::optional<double> ReadNegLnL(std::string_view sOutFile);

// Why a run's files are not whole results ("" when they are): every "Ln
// Likelihood" line of the outfile holds a number and ends, there is at
// least one, and the outtree ends with ";" and holds one tree per
// likelihood.
std::string IncompleteOutput(std::string_view sOutFile, std::string_view sOutTree);

// Why the trees of a run's outtree are not the trees its outfile
// describes ("" when they are): every tree must read as a tree that names
// each of names (the infile's names) once, and where the outfile lists the
// branches of each tree with their lengths (the "Between And Length" table,
// dnamlk's "Ancestor Node ... Length"), the lengths of each tree must add
// up to those of its list within the rounding of the printed figures.
std::string TreeProblem(std::string_view sOutFile, std::string_view sOutTree, const std::vector<std::string> &names);

struct RunResult {
  bool bOK = false;
  std::string sOutFile;
  std::string sOutTree;
  std::string sError; // why the run failed
  // Why the outtree is not the tree the outfile describes (TreeProblem);
  // the run's likelihoods still stand.
  std::string sTreeProblem;
};

// One program in one private folder for the whole call; removed with
// everything in it when the object goes.
class Runner {
public:
  Runner(std::string sExePath, std::function<void(std::string_view)> onOutput = nullptr,
         std::function<bool()> cancelRequested = nullptr);
  ~Runner();
  Runner(const Runner &) = delete;
  Runner &operator=(const Runner &) = delete;

  const std::string &RunDir() const { return sRunDir_; }
  void WriteInfile(const std::string &sText);
  void WriteIntree(const std::string &sText);
  void RemoveIntree();
  // Runs the program with the keystrokes as its standard input. A run
  // succeeds only when the program ended by itself with exit code 0 and
  // left whole results (IncompleteOutput); otherwise the error names the
  // program. outfile and outtree are removed afterwards.
  RunResult Run(const std::string &sKeys);
  // Zero: a limit from the size of the data of the last infile
  // (ProcessRunner::LimitForWork of n * n * L milliseconds).
  void SetTimeoutMs(long long ms) { timeoutMs_ = ms; }
  int RunCount() const { return iRuns_; }
  // Every keystroke text handed to the program, in order (for tests).
  const std::vector<std::string> &KeysSent() const { return keysSent_; }

private:
  std::string sExePath_;
  std::string sRunDir_;
  std::function<void(std::string_view)> onOutput_;
  std::function<bool()> cancel_;
  std::string ProgramLabel() const; // the program's file name, for messages
  long long timeoutMs_ = 0;
  double dWorkMs_ = 0;
  int iRuns_ = 0;
  std::vector<std::string> keysSent_;
  std::vector<std::string> infileNames_; // the names of the last infile
};

// The tree of a report: the first tree after the last blank line followed
// by "(", line breaks removed; from the report's 4th character on when
// there is none.
std::string TreeOfReport(const std::string &sReport);
// Tip labels equal to a short name become the full name (characters that
// would break the tree text become "_").
std::string NamesBack(const std::string &sTree, const std::vector<std::string> &sShortName,
                      const std::vector<std::string> &sFullName);
// Tip labels equal to a full name (blanks removed or turned into "_")
// become the short name.
std::string NamesToShort(const std::string &sTree, const std::vector<std::string> &sFullName,
                         const std::vector<std::string> &sShortName);
// "The shortened sequence names used ..." table with iHyphens hyphens.
std::string NameTable(const std::vector<std::string> &sShortName, const std::vector<std::string> &sFullName,
                      int iHyphens);

// The trees of a user-tree file's text (a NEXUS file's trees with their
// names translated) as a program is to get them, one per ";": each read by
// the tree reader, which passes comments over wherever they stand ([&R]
// before a tree, [&rate=1] after a length), and written afresh with its
// tips (quoted where tree text needs it) and the lengths the file gave,
// without comments or node labels. False when the text, comments left out,
// does not begin with "(" or the character after its last ")" is not ";",
// or (with the reason in *sWhy) when a comment never closes, a "]" closes
// none, a tree is nested too deeply, a branch length is not a finite
// number (naming the length and its tip or node) or the reader refuses a
// tree.
bool ParseUserTrees(const std::string &sFileText, std::vector<std::string> &sTrees, std::string *sWhy = nullptr);

// The user trees of the tree file sPath (text sText) for a program that
// matches them to its sequences by name, as ParseUserTrees reads them and
// toProgram then writes their names; each tree must name each of names
// once (UserTreeTips::NameProblem, names told as shown): the programs take
// a tree that names one sequence twice and lacks another, and fit it to
// the wrong data without a word. False with the window's message in sMsg.
bool UserTreesOfFile(const std::string &sPath, const std::string &sText, const std::vector<std::string> &names,
                     const std::vector<std::string> &shown,
                     const std::function<std::string(const std::string &)> &toProgram,
                     std::vector<std::string> &sTrees, std::string &sMsg);
// "User tree file has 1 user tree" / "... has N user trees".
std::string IntreeInfo(std::size_t n);

} // namespace PhylipRun
