// The kinds of File | Open other molecular data file that are not allele
// frequencies or SnapGene files: continuous characters, distance matrices
// (complete, or with missing distances) and protein secondary structure.
//
// Distance matrices are read here (PHYLIP square or lower-triangular
// layout, one matrix or several one after another) and handed to the
// analysis the user picks. The analyses live in other parts of the
// program and are installed as services; one that is not installed is
// "not available in this version". Continuous characters and secondary
// structure are read by their analyses, which ask for their own files.
//
// The sequence buffer, its saved copies and the multi-set record are given
// up (OpenOther::GiveUpBuffer) only when results of a file are about to be
// shown: a cancelled choice or question, a refused file and a failed or
// cancelled analysis leave them, the current file, the status bar, the
// menus and the display panel's report as they were.
#pragma once

#include "formats/OpenOther.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace OpenOtherData {

// ---- services ------------------------------------------------------------------
//
// Matrices reach the analyses as one packed lower triangle per matrix
// ((1,0), (2,0), (2,1), (3,0) ...), as the distance-tree dialog takes them.

// frmDistOpt.RunDistMat: the distance-tree dialog on given matrices.
using RunDistMatFn = std::function<bool(const std::vector<std::string> &sNames, std::int32_t lNumOTU,
                                        const std::vector<std::vector<double>> &MatArray,
                                        std::int16_t &Done0Cancel1Error2, bool bTreeOnly, std::string &sOut,
                                        std::string &sErr, std::string &sTree)>;
// Clock test and dating on matrices (status, names, matrices, report, error).
using MatAnalysisFn = std::function<bool(std::int16_t &Done0Cancel1Error2, const std::vector<std::string> &sNames,
                                         std::int32_t lNumOTU, const std::vector<std::vector<double>> &MatArray,
                                         std::string &sOut, std::string &sErr)>;
// Tip dating: as above with one date (a year with its fraction) per OTU.
using TipDatingFn = std::function<bool(std::int16_t &Done0Cancel1Error2, const std::vector<std::string> &sNames,
                                       std::int32_t lNumOTU, const std::vector<double> &dDates,
                                       const std::vector<std::vector<double>> &MatArray, std::string &sOut,
                                       std::string &sErr)>;
// Imputation of missing distances: the file's text in, the report out.
// False when the text is refused (the service has said why).
using ImputeFn = std::function<bool(const std::string &sText, std::string &sReport)>;
// Analyses that ask for their own file. They call giveUp (with the file's
// path) once results of that file are about to be shown, and never for a
// cancelled choice, a refused file or a run without results.
using CommandFn = std::function<void(const OpenOther::GiveUpFn &giveUp)>;

struct Services {
  RunDistMatFn runDistMat;
  MatAnalysisFn clockTest;
  MatAnalysisFn dating;
  TipDatingFn tipDating;
  ImputeFn impute;
  CommandFn readContCharFile;
  CommandFn scoreSecStructPairs;
};
// The installed services (empty until someone installs them).
Services &Installed();

// Analysis iPurpose of the installed services on given matrices (one
// packed lower triangle each): 1 a distance tree, 2 the clock test, 3
// dating. A service that is not installed says "not available in this
// version" and gives false with status 2 and no error text.
bool AnalyseMatrices(int iPurpose, const std::vector<std::string> &sNames, std::int32_t lNumOTU,
                     const std::vector<std::vector<double>> &MatArray, std::int16_t &Done0Cancel1Error2,
                     std::string &sOut, std::string &sErr);

// ---- the command ---------------------------------------------------------------

// True for the kinds this module opens (2, 3, 4, 5).
bool Handles(std::uint8_t kind);
// Opens a file of the kind: continuous characters and secondary structure
// go to their analyses; distance matrices are read and analysed here. A
// complete matrix is read and checked before its purpose is asked; an
// answer other than 1 .. 4 (an empty one, Cancel) does nothing, a wrong
// one says so. The buffer is given up (OpenOther::GiveUpBuffer) only with
// the results of the file.
void OpenKind(std::uint8_t kind);

// The purpose question of a complete distance-matrix file.
std::string PurposePrompt();
// Asks the purpose of distances (those of sWhat: a file, or the distances
// a command computed) and returns it, 1 .. 4; 0 when there is nothing to
// do: Cancel and an empty answer end without a word, any other answer is
// refused in words.
int AskPurpose(const std::string &sWhat);

// ---- tip dates -------------------------------------------------------------------

// The date of each OTU from its name "Name@1995", "Name@1989.5" or
// "Name@01031990" (day, month, year: the middle of that day as a year
// with its fraction, mCalendar::DecimalDate); "/" in
// place of "@" is accepted. False with the message for the first name that
// holds no date.
bool TipDates(const std::vector<std::string> &sNames, std::vector<double> &dDates, std::string &sMessage);
// Day of the year (1 for 1 January); 0 for a date that does not exist.
int DayOfYear(int iDay, int iMonth, int iYear);

} // namespace OpenOtherData
