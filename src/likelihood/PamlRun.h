// Runs one PAML program (baseml, codeml, pamp, yn00) and hands back what it
// wrote.
//
// Each run gets a private folder of its own (TempDir::NewRunFolder): the
// control text and the input files are written there under the names the
// caller gives, the program is started with the control file's plain name
// as its only argument (argument list, no shell) and that folder as its
// working folder, so the length of the folder's path never matters,
// its exit code is checked, and the named output files are read back before
// the folder is removed. PAML programs write fixed names (rst, lnf, rub ...)
// into their working folder, so nothing ever lands in a user's folder.
//
// Sequence names are the caller's business: PAML cuts and rewrites names, so
// callers hand over placeholders (S1, S2 ...) and map them back themselves.
//
// The second half of this file reads baseml's main output by its markers
// (never by line positions), so a changed layout of the lines around them
// does not shift the values.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProcessRunner.h"

namespace PamlRun {

// The folder Debian installs the PAML programs into; /usr/bin holds wrappers
// that copy control files into the current folder, so the real programs are
// called directly.
inline constexpr const char *kPamlBinDir = "/usr/lib/paml/bin";

// The full path of a PAML program: kPamlBinDir/<name> when that exists and
// is executable, else the program found on the search path; empty when
// there is none.
std::string FindPamlProgram(const std::string &sProgram);

struct InputFile {
  std::string sName; // plain file name inside the run folder (no "/")
  std::string sText;
};

struct Request {
  std::string sProgram;                 // "baseml", "codeml", "pamp", "yn00", or a path
  std::string sControlName = "run.ctl"; // file name of the control file
  std::string sControlText;
  // Arguments put before the control file's path (evolver's option number).
  std::vector<std::string> leadingArgs;
  std::vector<InputFile> inputs;
  std::vector<std::string> required; // output files that must exist after a run
  std::vector<std::string> optional; // output files read when they exist
  // Zero: a limit from the size of the inputs (ProcessRunner::LimitForWork
  // of 100 ms per byte).
  std::chrono::milliseconds timeout{0};
  std::function<bool()> cancelRequested;
  std::function<void(std::string_view)> onOutput;
  // Starts the program; tests hand in a fake. Empty: ProcessRunner::Run.
  std::function<ProcessRunner::Result(const ProcessRunner::Request &)> runner;
  // Keep the run folder instead of removing it (for looking at a failure).
  bool bKeepFolder = false;
};

struct Result {
  bool bOk = false;
  std::string sError;  // why the run failed, in words; empty on success
  int iExitCode = -1;  // valid when the program ran to its end
  std::string sStdout; // standard output and error of the program
  std::map<std::string, std::string> files; // output file name -> text
  std::string sRunFolder; // the folder used (removed unless bKeepFolder)
  // Letters of the sequence file given to the program as its unknown, and
  // why ("" when none was): ProgramLetters.
  std::string sLetterNote;

  const std::string &File(const std::string &sName) const;
  bool HasFile(const std::string &sName) const { return files.count(sName) != 0; }
};

// The sequence file the control text names ("seqfile"), when it is in the
// sequential layout this system writes, goes to the program as
// ProgramLetters::Prepare makes it: nucleotides for baseml, pamp and yn00
// and codeml's codons, amino acids where the control says seqtype = 2.
// Letters the program cannot take fail the run before it starts (sError
// names them and the sequences, by number and name); letters coded as its
// unknown are said in sLetterNote.
// Runs the program as described above. Never throws for a failed run: bOk
// false and sError say what happened (program missing, not started, ended by
// a signal, timed out, cancelled, exit code other than 0 with the last lines
// it printed, a required output file missing).
Result Run(const Request &req);

// The lines of a program's output (breaks CR LF, CR or LF); no empty line
// after the last break.
std::vector<std::string> Lines(const std::string &sText);

// ---- Reading baseml output ---------------------------------------------------

namespace Baseml {

// The values of one baseml control file (PAML's published keys).
struct Control {
  std::string seqfile = "seq.phy", treefile = "tree.nwk", outfile = "out";
  int noisy = 0, verbose = 0, runmode = 0, model = 0, Mgene = 0, clock = 0, fix_kappa = 0;
  double kappa = 2;
  int fix_alpha = 1;
  double alpha = 0;
  int Malpha = 0, ncatG = 5, nparK = 0, nhomo = 0, getSE = 0, RateAncestor = 0, cleandata = 1;
  int fix_blength = 0; // 0 estimate, 1 start from the tree's lengths, 2 keep them
  int method = 1;
  double Small_Diff = 7e-7;
};
// One "key = value" line each, LF line ends, numbers in the C locale.
std::string ControlText(const Control &c);

// The sequences in PAML's sequential layout: "n L", then per sequence its
// name on a line and its sites on the next (U written as T).
std::string SequentialText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName);

// A tree file: "n  k", an empty line, then the trees, one per line.
std::string TreeFileText(int n, const std::vector<std::string> &sTrees);

// One "lnL(ntime: ..  np: ..):  value  +0.000000" line.
struct LnL {
  int iNTime = 0;
  int iNP = 0;
  double dLnL = 0;
  std::string sLnL; // the value as printed
};

// A forward-only reader of baseml's main output file. Each Next... call
// searches from where the last one ended; a missing marker or a value that
// is no number raises OrvakError with a message naming the marker.
class OutputReader {
public:
  explicit OutputReader(std::string sText);

  // The next log-likelihood line.
  LnL NextLnL();
  // The values after "Rate parameters:" (GTR: five values).
  std::vector<std::string> NextRateParameters();
  // The values after "Base frequencies:" in the order T C A G.
  std::vector<std::string> NextBaseFrequencies();
  // The values on the line after "Parameters (kappa)" (TN93: two; HKY85,
  // F84, K80: one).
  std::vector<std::string> NextKappaParameters();
  // Whether sMarker occurs at or after the cursor.
  bool Has(std::string_view sMarker) const;
  // Moves the cursor past the next occurrence of sMarker; false (cursor
  // unmoved) when there is none.
  bool Skip(std::string_view sMarker);

  size_t Cursor() const { return m_pos; }

private:
  std::vector<std::string> ValuesAfter(std::string_view sMarker, bool bNextLine);
  std::string m_text;
  size_t m_pos = 0;
};

// All log-likelihood lines of a text, in order.
std::vector<LnL> AllLnL(const std::string &sText);

// Site log-likelihoods from baseml's lnf file: the first block (one tree).
// Each entry is one site pattern: its count and its log-likelihood.
struct SitePattern {
  int iPattern = 0;
  int iCount = 0;
  double dLnL = 0;
};
std::vector<SitePattern> ReadLnf(const std::string &sText);

// One sequence of rst's "List of extant and reconstructed sequences" block:
// its name ("S1", "node #16") and the sequence without blanks.
struct RstSequence {
  std::string sName;
  std::string sSeq;
};
// The block's sequences; bJoint false takes the first (marginal) block,
// true the second (joint). Empty when the block is missing.
std::vector<RstSequence> ReadRstSequences(const std::string &sText, bool bJoint);

// Text to a number in the C locale; nullopt unless the whole trimmed text is
// one number.
std::optional<double> ToNumber(std::string_view s);

} // namespace Baseml

} // namespace PamlRun
