// The work behind "Refine sequence alignment": refining the aligned buffer
// or the alignments of a set of files (one per file) by a position weight
// matrix (mRefineAlign::RefineMSAByPWM), writing each refined file in a
// chosen format into an output folder, and the menu command around the
// dialog (frmRefineMSA) that tells the user what was done.
//
// The tables of alignment file formats here serve the evaluation dialog
// too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace RefineMSA {

// The input formats of the alignment dialogs, in list order: the name, the
// input-format code of the general reader and the file picker's extensions.
struct InFormat {
  const char *sName;
  std::int16_t iCode;
  const char *sExtList;
};
const std::vector<InFormat> &InFormats();

// The full paths of a multi-file picker's answer (FileUtil::GetFileNamesDlg:
// one full path, or bare names and their folder).
std::vector<std::string> ChosenPaths(const std::vector<std::string> &sNames, const std::string &sFolder);

// Where the refined copy of sInPath goes: sOutDir, "/" unless it ends with
// one, the file name without its extension, and the output code's
// extension (SeqUtilDepend::JobOutFormats).
std::string OutputPath(const std::string &sInPath, const std::string &sOutDir, std::int16_t iOutCode);

// The file job: each path is read as iInCode, refined as the buffer job
// refines the same letters (upper case, nucleotides with U), and written as
// iOutCode into sOutDir (SeqUtilDepend::WriteJobFile: PHYLIP names 10 wide
// when the longest has at most 10 characters or bNameLen10, else as wide as
// the longest; MEGA asks for a title per file) in the letters Save writes:
// nucleotides with T, or with U when the file spelt them so (U and no T),
// amino acids as they are. lNumRefined counts
// the files refined and written. sProblem lists, in blocks, the files that
// were not read, not refined, or not written ("" when every file was).
// pNameNotes gets, file by file, the names the output format could not hold
// as they are, each change listed ("" when none changed or none was put in
// place). The progress bar runs over the files. Always true.
bool RefineMSAFiles(std::int16_t iInCode, std::int16_t iOutCode, const std::vector<std::string> &sPaths, bool bIsAA,
                    const std::string &sOutDir, bool bNameLen10, std::string &sProblem, Progress &progress,
                    std::int32_t &lNumRefined, std::string *pNameNotes = nullptr);

// The buffer job: refines a copy of the buffer's rows (amino acids when
// its type is "AA"); when that succeeds a saved copy of the buffer is
// pushed ("Restore Sequences" brings it back) and the rows are replaced.
// True when the buffer was refined.
bool RefineBuffer();

// What the dialog reports when it closes.
struct Outcome {
  bool bDone = false;     // a job finished
  bool bFileJob = false;  // the file job (else the buffer job)
  std::string sOutDir;    // output folder as typed
  std::int32_t lNumFiles = 0, lNumRefined = 0;
  std::string sProblem;   // the files that were not refined
  std::string sNameNotes; // names changed to suit the output format, file by file
};
// The dialog: shows itself for the buffer-available flag and fills the
// outcome; false when closed without a finished job.
using Dialog = std::function<bool(bool bBufferAvailable, Outcome &out)>;

inline constexpr const char *kSingleGeneQuestion =
    "This function is for refining single-gene multiple alignment. If your alignment is from concatenating multiple "
    "genes, then ORVAK will not be able to distinguish between gaps within one gene and trailing gaps between one "
    "gene and its downstream gene. OK to proceed?";

// "Refine sequence alignment": the single-gene question, the dialog, and
// the account of the job: how many files were refined and where, with the
// files that were not listed in the display panel; or the refined buffer
// shown with "MSA in ORVAK refined.".
void DoRefineMSA(const Dialog &dlg);

// The summary of a file job.
std::string FileJobMessage(std::int32_t lNumFiles, std::int32_t lNumRefined, const std::string &sOutDir);

} // namespace RefineMSA
