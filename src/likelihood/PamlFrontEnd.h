// The BASEML and PAMP front ends' work apart from their windows: the
// control text from the window's choices, reading a control file back into
// the choices, and one run through PamlRun with the report or the failure
// report.
#pragma once

#include "likelihood/PamlRun.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PamlFrontEnd {

// Names inside the private run folder.
inline constexpr const char *kSeqName = "seq.pml";
inline constexpr const char *kOutName = "out.txt";
inline constexpr const char *kTreeName = "tree.tre";

// "key = value" lines of a control file: keys and values trimmed, the value
// cut at its first blank (a comment after it is dropped); lines without "="
// are skipped.
std::vector<std::pair<std::string, std::string>> ParseCtlKeys(const std::string &sText);

// The files a loaded control file names (shown, never used for a run).
struct FileCaptions {
  std::string sSeqFile, sOutFile, sTreeFile;
};

// ---- BASEML ----
struct BasemlOptions {
  int iNoisy = 3;
  bool bDetailed = true;
  int iRunmode = 2;
  int iModel = 3; // list position: JC69 K80 F81 F84 HKY85 TN93 REV UNREST
  int iMgene = 0;
  bool bFixKappa = false;
  std::string sInitialKappa = "5", sFixedKappa = "5";
  bool bFixAlpha = true;
  std::string sInitialAlpha = "0.5", sFixedAlpha = "0";
  bool bMAlpha = false;
  std::string sNcatG = "8";
  int iClock = 0, iNHomo = 0;
  bool bGetSE = false, bGetAnc = false, bOneByOne = false, bCleanData = true;
};
const std::vector<std::string> &BasemlModels();
// Model code of a list position (no position has code 5); -1 for none.
int BasemlModelCode(int iPos);
int BasemlModelPos(int iCode);
// The 20 lines; false with the box named in sError when a number box holds
// no number.
bool BasemlCtlText(const BasemlOptions &o, const std::string &sSeqFile, const std::string &sOutFile,
                   const std::string &sTreeFile, std::string &sText, std::string &sError);
void LoadBasemlCtl(const std::string &sText, BasemlOptions &o, FileCaptions &files);

// ---- PAMP ----
struct PampOptions {
  int iSeqtype = 0;
  std::string sNcatG = "8";
  int iNHomo = 0;
};
bool PampCtlText(const PampOptions &o, const std::string &sSeqFile, const std::string &sOutFile,
                 const std::string &sTreeFile, std::string &sText, std::string &sError);
void LoadPampCtl(const std::string &sText, PampOptions &o, FileCaptions &files);

// ---- CODEML (codons: CodonML; amino acids: AAML) ----
struct CodemlOptions {
  bool bAA = false;
  int iNoisy = 3;
  bool bDetailed = true;
  int iRunmode = 2; // position; "Pairwise" (5) is written as -2
  int iCodonFreq = 2;
  int iAADist = 2;  // positions 7 and 8 are written as "+" and "-"
  int iModel = 0;
  int iNSsites = 0;
  int iIcode = 0;
  int iMgene = 0;
  bool bFixKappa = false;
  std::string sInitialKappa = "5", sFixedKappa = "5";
  bool bFixOmega = false;
  std::string sInitialOmega = "0.5", sFixedOmega = "0.5";
  bool bFixAlpha = true;
  std::string sInitialAlpha = "0.5", sFixedAlpha = "0";
  bool bMAlpha = false;
  std::string sNcatG = "8";
  int iClock = 0;
  bool bGetSE = false, bGetAnc = false, bOneByOne = false;
  std::string sAARatefile = "wag.dat"; // AAML: an item of AARateFiles() or a path
};
const std::vector<std::string> &AARateFiles(); // dayhoff, jones, wag, mtmam, "your own"
// The folder of PAML's amino-acid rate files: beside the program, or the
// package's data folder; empty when none is found.
std::string FindAARateDir();
// 26 lines (codons) or 19 (amino acids). sRateFileValue is the value of
// the aaRatefile line (AAML). False with the box named in sError when a
// number box holds no number.
bool CodemlCtlText(const CodemlOptions &o, const std::string &sSeqFile, const std::string &sOutFile,
                   const std::string &sTreeFile, const std::string &sRateFileValue, std::string &sText,
                   std::string &sError);
void LoadCodemlCtl(const std::string &sText, CodemlOptions &o, FileCaptions &files);

// The sequences as PAML's sequence file (Save's PAML layout, LF line ends),
// the names as SeqUtilDepend::NamesForFormat makes them for PAML: blanks
// written "_", and a changed name never another sequence's name. What is to
// be said of the names changed goes to *pNameNote ("" when none).
std::string SeqText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                    std::int32_t lNumSeq, std::int32_t lSeqLen, std::string *pNameNote = nullptr);

// One run: the sequences as PAML's sequence file, the tree text (may be
// empty when the run needs none), the control text made with the run
// folder's names. On success sReport is the program's output file; on
// failure it is the failure report (error, control file, sequence file,
// whatever output there was).
struct RunRequest {
  std::string sProgram; // "baseml" or "pamp" (or a path, for tests)
  std::string sTitle;   // "BASEML", "PAMP"
  std::string sCtlText;
  std::string sSeqText;
  std::string sTreeText;
  std::vector<PamlRun::InputFile> extra; // further input files (a rate file)
  std::function<void(std::string_view)> onOutput;
  std::function<bool()> cancelRequested;
};
bool Run(const RunRequest &req, std::string &sReport);

} // namespace PamlFrontEnd
