// Small pieces the amino-acid and protein reports share: the residue
// lookup over every byte code, cells that mark an undefined figure, the
// report dates, and writing a report to the user's disk.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "seqdata/SeqData.h"

namespace AAReportUtil {

inline constexpr const char *kCrLf = "\r\n";
// The twenty amino acids in index order.
inline constexpr std::string_view kAA20 = "ARNDCQEGHILKMFPSTWYV";

// Residue index of every byte code 0..255: the twenty letters 0..19, '*'
// iStop, every other code (gaps, ambiguity codes, U, O, J, lower case ...)
// iOther. A table over all byte codes, so no character falls outside it.
using AALookup = std::array<std::uint8_t, 256>;
AALookup MakeAALookup(std::uint8_t iStop, std::uint8_t iOther);

// The cell of a figure that is not defined for the data (an amino acid
// absent, a zero variance ...): "NA" right-aligned in iWidth; a defined
// value as StrUtil::FormatNumWidth writes it.
std::string NumOrNA(double dValue, int iWidth, int iNumDec);
// True for a finite value.
bool IsDefined(double dValue);
// The same for a statistic that must keep a blank before it however large
// (PrintUtil::NumCell), and for a P value (PrintUtil::PCell: exponent form
// where the decimals would show it as 0, "< 2.2E-308" below that range).
std::string StatOrNA(double dValue, int iWidth, int iNumDec);
std::string POrNA(double dP, int iWidth, int iNumDec);
// The "Chi-square" and "Likelihood_ratio_chi-square" rows of a contingency
// test (statistic, DF and P; NA where not defined), each with its CR LF.
std::string ChiSquareRows(double dX2, double dG, double dDF, double dPX2, double dPG);

// The number at the start of a typed answer (blanks, a sign, digits, a
// point and an exponent), as an input box's answer is read; 0 when the
// answer does not start with a number.
double LeadingValue(std::string_view sText);

// The residues of a sequence as stored: every character but the gap '-',
// so that a row of an aligned buffer counts the protein's own length.
std::int64_t ResidueCount(std::string_view s);

// A question that asks a whole number in an input box, read as typed:
// a whole number from lMin to lMax is taken exactly; anything else (an
// empty answer, text, 3.5, a number out of range) is refused in words that
// name the range and the question is asked again, with the answer to mend.
// False on Cancel.
bool AskWhole(const std::string &sPrompt, const std::string &sTitle, const std::string &sDefault,
              std::string_view sWhat, std::int32_t lMin, std::int32_t lMax, std::int32_t &lValue);

// Today's date as "Jan 05, 2026" (bDayFirst false) or "05-Jan-2026".
std::string ShortDateToday(bool bDayFirst);

// Refuse data that are not amino-acid sequences, in words that name the
// menu item that makes them, before any question; the report on show
// stays. True when refused. RefuseNonProtein speaks of amino acid
// frequencies (the frequency and PAM reports), RefuseNonAA of the function.
bool RefuseNonProtein(const SeqData &tSeq);
bool RefuseNonAA(const SeqData &tSeq);

// Writes a report (CR LF line breaks in memory) to sPath with LF line
// breaks, as Linux tools expect. Raises on failure.
void WriteReportFile(const std::string &sPath, std::string sText);

// Saves a report through the save dialog (title "Save as", the given
// extension, the settings' output folder, the current file's name without
// its extension suggested). Cancel writes nothing and returns "". A file
// that cannot be written is said so; "" then as well. Otherwise the path
// written, and "File has been written as " + path is shown.
std::string SaveReportAs(const std::string &sText, const std::string &sExt);

} // namespace AAReportUtil
