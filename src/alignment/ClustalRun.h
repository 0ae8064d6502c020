// The work behind the Clustal options dialog (SeqAlignOpt): checking the
// options, the option vector, the run of the outside aligner ClustalW 2.1
// (Debian clustalw) and the full run with its guide-tree pass.
//
// The option vector is the list of ClustalW arguments in the dialog's own
// form: the input path first, then "/KEY=value" arguments. ClustalDLL hands it
// to the real program as "-INFILE=path -KEY=value ..." from an argument
// list (never a shell string), in the folder of the input file; the second
// pass's "/USERTREE=" reaches ClustalW as its real key "-USETREE=".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace ClustalRun {

// The dialog's entries at Go!: the penalty texts as typed and the list
// positions of the two weight matrices.
struct ClustalOptions {
  bool bIsAA = true;
  std::string sPairGapOpen = "20", sPairGapExt = "1";
  std::string sMultGapOpen = "20", sMultGapExt = "1";
  std::string sDelay = "30";
  std::string sTransWeight = "0.1";
  std::int32_t iPairMatrix = 0, iMultMatrix = 0;
  bool bKeepOrder = true;
  bool bDelGap = false;
  std::string sUserTree; // tree text with the caller's names, "" for none
};

// The lists and the per-list defaults of the dialog.
const std::vector<std::string> &MatrixList(bool bIsAA);
struct PenaltyDefaults {
  std::string sOpenCaption, sExtCaption, sOpen, sExt;
};
PenaltyDefaults Defaults(bool bIsAA, std::int32_t iListPos);

// Which box a refused value belongs to.
enum class Box { None, PairGapOpen, PairGapExt, MultGapOpen, MultGapExt, Delay, TransWeight };
struct Check {
  Box box = Box::None;
  std::string sMsg, sTitle;
  int iFlags = 0;
  bool Ok() const { return box == Box::None; }
};
// The checks of Go! in their order: transition weight (nucleotides), the
// four penalties, the delay.
Check CheckOptions(const ClustalOptions &o);

// A box's number: its leading numeric part, blanks skipped (0 when none).
double BoxNumber(const std::string &sText);
// The text a penalty box contributes: the box's number, written plainly,
// so that nothing typed after it can reach the aligner's command line.
std::string NumberArg(const std::string &sText);

// The option vector for the given files (sGuideTree: the user tree's file,
// "" without one).
std::vector<std::string> BuildOptionVector(const ClustalOptions &o, const std::string &sInFile,
                                           const std::string &sOutFile, const std::string &sGuideTree,
                                           bool bKeepOrder);
// The vector as the dialog hands it back: joined by blanks, with the count
// and the length of every argument; and back again (by the lengths, so that a
// path with a blank stays one argument).
void PackVector(const std::vector<std::string> &v, std::string &sOpt, std::int32_t &NumOpt,
                std::vector<std::int32_t> &ArgLen);
std::vector<std::string> UnpackVector(const std::string &sOpt, std::int32_t NumOpt,
                                      const std::vector<std::int32_t> &ArgLen);

// The ClustalW command line of a vector (program first).
std::vector<std::string> ClustalArgs(const std::vector<std::string> &v);
// The program run: "clustalw" unless set otherwise (tests set a fake).
void SetClustalProgram(const std::string &sProgram);
std::string ClustalProgram();

// ClustalDLL: runs ClustalW with the vector. 0 on success (the program
// ended with code 0 and wrote the output file); any other value is a
// failure, with its reason in sErr. The progress bar follows ClustalW's
// pairwise and group steps; Cancel there stops the program.
std::int32_t ClustalDLL(std::int32_t NumOpt, const std::string &sOpt, const std::vector<std::int32_t> &ArgLen,
                        Progress *progress = nullptr, std::string *sErr = nullptr);

// AlignQuiet: one run with a finished vector, then the Clustal output file
// read into sSeq and sName. False with sErr on failure.
bool AlignQuiet(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t lNumSeq,
                std::int32_t &lOutSeqLen, std::int32_t NumOpt, const std::string &sOpt,
                const std::vector<std::int32_t> &ArgLen, const std::string &sAlnFile, std::string &sErr,
                Progress &progress);

// The two services of the tree subsystem the full run uses.
// The quick distance tree of an alignment (trees/DistTreeQuick.h: FastME
// on F84 composite distances for nucleotides, Poisson for proteins) under
// the given names as Newick text; false with sErr when no tree can be made
// (fewer than three sequences, distances that cannot be computed).
bool GetQuickTree(bool bNuc, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                  std::int32_t n, std::int32_t L, std::string &sNHTree, std::string &sErr, Progress &progress);
// Whether a tree can be shown, and showing it in the tree window.
bool TreeWindowAvailable();
void PlotTree(const std::string &sNHTree);

// The full run after Go!: the rows under the coded names S0, S1 ... into a
// private run folder, the first pass, the guide-tree pass when a quick tree
// can be built, and the rows with the caller's names back. sInfo receives
// the information line's texts as the run goes on. False (with sErr) when
// ClustalW failed, its output could not be read or the user cancelled; the
// caller's arrays are untouched then. The letters go coded for ClustalW
// (seqdata/LetterRoundTrip.h) and every pass's rows must give them back
// (else the run fails, naming the sequence and the letters; a second pass
// that does not leaves the first pass's alignment); the rows then hold the
// caller's own letters. sGuideTree receives the tree that guided the
// result, with the caller's names.
bool RunFull(const ClustalOptions &o, std::vector<std::string> &sSeq, std::vector<std::string> &sName,
             std::int32_t lNumSeq, std::int32_t &lSeqLen, Progress &progress,
             const std::function<void(const std::string &)> &sInfo, std::string &sErr, std::string &sGuideTree);

// The tree text of a user-tree file: cut after its first ";", from its
// first "(", without blanks and line breaks; branch lengths of 0.1 when it
// has none. False with the message when the text has no ";".
bool CleanUserTree(const std::string &sText, std::string &sTree, std::string &sMsg);
// The names of the tree replaced by prefix + index, longest names first.
std::string CodeTreeNames(std::string sTree, const std::vector<std::string> &sNames, const std::string &sPrefix);

} // namespace ClustalRun
