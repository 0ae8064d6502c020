// Continuous characters, distance matrices and secondary structure from
// File | Open other molecular data file.
#include "shell/OpenOtherData.h"

#include "clock/mCalendar.h"

#include "distance/mGenDist_MatRead.h"
#include "treebuild/DistTree_MatrixRuns.h"
#include "formats/OpenOther.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>

namespace OpenOtherData {

namespace {

const std::string CRLF = "\r\n";
// The start of the message for a file that holds no distance matrix the
// reader can use; the file and the reason follow.
const std::string kNoMatrixFrom = "No distance matrix could be read from ";

void NotAvailable(const std::string &sWhat) {
  Ui::MsgBox("\"" + sWhat + "\" is not available in this version.", Ui::vbInformation);
}

// The chosen file's path, or "" when the user cancelled. The current file
// changes only when the file's results come (OpenOther::GiveUpBuffer).
std::string AskMatrixPath() {
  return FileUtil::GetFileNameDlg("Open file", "dis,phy,txt", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
}

// A whole number 0 .. 255 typed by the user; -1 for anything else.
int PurposeAnswer(const std::optional<std::string> &sAnswer) {
  if (!sAnswer) return -1;
  std::string s = *sAnswer;
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty() || s.size() > 3) return -1;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  const int v = std::atoi(s.c_str());
  return v <= 255 ? v : -1;
}

// The results of the file at sPath replace the buffer and the report.
void ShowResults(const std::string &sPath, const std::string &sOut) {
  OpenOther::GiveUpBuffer(sPath);
  Shell::Current().SetDisplayText(sOut);
}

// An analysis without results: a cancelled or failed tree says so; the
// buffer and the report stay.
void TellNoResult(std::int16_t status, const std::string &sErr, bool bSayCancel) {
  if (bSayCancel && status == 1) {
    Ui::MsgBox("Operation cancelled by user.", Ui::vbOKOnly);
  } else if (bSayCancel && !sErr.empty()) {
    Ui::MsgBox(sErr, Ui::vbCritical);
  }
}

void OpenDistMatrices() {
  const std::string sPath = AskMatrixPath();
  if (sPath.empty()) return;
  // One packed triangle per matrix, names checked; the file is streamed,
  // never held whole.
  std::vector<std::vector<double>> MatArray;
  std::vector<std::string> sNames;
  std::string sErr;
  if (!DistTree::ReadMatrixFile(sPath, MatArray, sNames, sErr)) {
    Ui::MsgBox(kNoMatrixFrom + sPath + ":" + CRLF + sErr, Ui::vbOKOnly);
    return;
  }
  const auto n = static_cast<std::int32_t>(sNames.size());
  const int iPurpose = AskPurpose(sPath);
  if (iPurpose == 0) return;
  const Services &svc = Installed();
  std::int16_t status = 0;
  std::string sOut;
  sErr.clear();
  if (iPurpose <= 3) {
    if (AnalyseMatrices(iPurpose, sNames, n, MatArray, status, sOut, sErr))
      ShowResults(sPath, sOut);
    else
      TellNoResult(status, sErr, iPurpose == 1);
    return;
  }
  std::vector<double> dDates;
  std::string sMsg;
  if (!TipDates(sNames, dDates, sMsg)) {
    Ui::MsgBox(sMsg, Ui::vbInformation);
    return;
  }
  if (!svc.tipDating) return NotAvailable("Tip-dating");
  if (svc.tipDating(status, sNames, n, dDates, MatArray, sOut, sErr)) ShowResults(sPath, sOut);
}

// Why sText is no PHYLIP distance-matrix text with "." for missing
// distances ("" when it is one), in the words of the complete kind.
std::string MissingMatrixProblem(const std::string &sText) {
  std::string sWork = sText, sErr;
  std::vector<std::vector<double>> MatArray;
  std::vector<std::vector<std::int32_t>> MissingPos;
  std::vector<std::int32_t> NumMissing;
  std::vector<std::string> sNames;
  std::int32_t NumMat = 0, n = 0;
  try {
    if (!mGenDist::GetMatFromFileStrWithMissingD(sWork, MatArray, NumMat, n, sNames, MissingPos, NumMissing, sErr))
      return sErr.empty() ? std::string("The file is not a distance matrix in PHYLIP format.") : sErr;
  } catch (const OrvakError &e) {
    return "The file is not a distance matrix in PHYLIP format: " +
           (e.Description.empty() ? ErrHandler::ErrDescription(e.Number) : e.Description);
  }
  return "";
}

void OpenMissingMatrices() {
  const Services &svc = Installed();
  if (!svc.impute) return NotAvailable("Imputing missing distances");
  const std::string sPath = AskMatrixPath();
  if (sPath.empty()) return;
  const std::string sText = FileUtil::GetFileText(sPath);
  // A file in another layout is refused with the reason before the long
  // imputation starts and before anything changes.
  const std::string sWhy = MissingMatrixProblem(sText);
  if (!sWhy.empty()) {
    Ui::MsgBox(kNoMatrixFrom + sPath + ":" + CRLF + sWhy, Ui::vbOKOnly + Ui::vbExclamation);
    return;
  }
  std::string sReport;
  bool ok = false;
  try {
    ok = svc.impute(sText, sReport);
  } catch (const OrvakError &e) {
    Ui::MsgBox("The missing distances in " + sPath + " could not be estimated:" + CRLF + CRLF +
                   (e.Description.empty() ? ErrHandler::ErrDescription(e.Number) : e.Description),
               Ui::vbExclamation);
    return;
  }
  if (ok) ShowResults(sPath, sReport);
}

} // namespace

Services &Installed() {
  static Services s;
  return s;
}

bool AnalyseMatrices(int iPurpose, const std::vector<std::string> &sNames, std::int32_t lNumOTU,
                     const std::vector<std::vector<double>> &MatArray, std::int16_t &Done0Cancel1Error2,
                     std::string &sOut, std::string &sErr) {
  const Services &svc = Installed();
  Done0Cancel1Error2 = 2;
  sOut.clear();
  sErr.clear();
  std::string sTree;
  switch (iPurpose) {
  case 1:
    if (!svc.runDistMat) break;
    return svc.runDistMat(sNames, lNumOTU, MatArray, Done0Cancel1Error2, false, sOut, sErr, sTree);
  case 2:
    if (!svc.clockTest) break;
    return svc.clockTest(Done0Cancel1Error2, sNames, lNumOTU, MatArray, sOut, sErr);
  case 3:
    if (!svc.dating) break;
    return svc.dating(Done0Cancel1Error2, sNames, lNumOTU, MatArray, sOut, sErr);
  default: return false;
  }
  NotAvailable(iPurpose == 1   ? "Phylogenetic reconstruction from distance matrices"
               : iPurpose == 2 ? "Testing the molecular clock hypothesis"
                               : "Dating (with internal node calibration)");
  return false;
}

bool Handles(std::uint8_t kind) {
  return kind == OpenOther::kContChar || kind == OpenOther::kDistMatrix || kind == OpenOther::kDistMatrixMissing ||
         kind == OpenOther::kSecStruct;
}

void OpenKind(std::uint8_t kind) {
  const Services &svc = Installed();
  switch (kind) {
  case OpenOther::kContChar:
    if (!svc.readContCharFile) return NotAvailable("Continuous character file");
    svc.readContCharFile(&OpenOther::GiveUpBuffer);
    return;
  case OpenOther::kSecStruct:
    if (!svc.scoreSecStructPairs) return NotAvailable("Secondary structure");
    svc.scoreSecStructPairs(&OpenOther::GiveUpBuffer);
    return;
  case OpenOther::kDistMatrix: OpenDistMatrices(); return;
  case OpenOther::kDistMatrixMissing: OpenMissingMatrices(); return;
  default: return;
  }
}

int AskPurpose(const std::string &sWhat) {
  const std::optional<std::string> sAnswer = Ui::InputBox(PurposePrompt(), "Input", "1");
  const int iPurpose = PurposeAnswer(sAnswer);
  if (iPurpose >= 1 && iPurpose <= 4) return iPurpose;
  // Cancel or an empty answer: nothing to do, nothing to say.
  std::string sTyped = sAnswer.value_or("");
  while (!sTyped.empty() && sTyped.back() == ' ') sTyped.pop_back();
  while (!sTyped.empty() && sTyped.front() == ' ') sTyped.erase(sTyped.begin());
  if (!sTyped.empty())
    Ui::MsgBox("\"" + sTyped + "\" is none of the purposes 1, 2, 3 or 4: nothing was done with " + sWhat + ".",
               Ui::vbInformation);
  return 0;
}

std::string PurposePrompt() {
  return "Distance matrix data can be used for four purposes in ORVAK:" + CRLF + CRLF +
         "1. Phylogenetic reconstruction" + CRLF + CRLF + "2. Testing the molecular clock hypothesis" + CRLF + CRLF +
         "3. Dating (with internal node calibration)." + CRLF + CRLF +
         "4. Tip-dating (with OTU names in the format of 'Name@year', e.g., Duck@1995." +
         " Enter 1, 2, 3 or 4 for relevant functions.";
}

int DayOfYear(int iDay, int iMonth, int iYear) { return mCalendar::DayOfYear(iDay, iMonth, iYear); }

bool TipDates(const std::vector<std::string> &sNames, std::vector<double> &dDates, std::string &sMessage) {
  dDates.assign(sNames.size(), 0.0);
  auto allDigits = [](const std::string &s) {
    if (s.empty()) return false;
    for (char c : s)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
  };
  for (std::size_t i = 0; i < sNames.size(); ++i) {
    const std::string &s = sNames[i];
    auto p = s.rfind('@');
    if (p == std::string::npos) p = s.rfind('/');
    const std::string sNo = "OTU " + std::to_string(i + 1);
    if (p == std::string::npos) {
      sMessage = sNo + " is not in the format of 'Name@Year' or 'Name/Year' format required by ORVAK's tipdating "
                       "function.";
      return false;
    }
    const std::string d = s.substr(p + 1);
    bool ok = false;
    double v = 0;
    if (d.size() == 4 && allDigits(d)) {
      v = std::atof(d.c_str());
      ok = true;
    } else if (d.find('.') != std::string::npos) {
      char *end = nullptr;
      v = std::strtod(d.c_str(), &end);
      ok = end && *end == '\0' && end != d.c_str();
    } else if (d.size() == 8 && allDigits(d)) {
      const int iDay = std::atoi(d.substr(0, 2).c_str()), iMonth = std::atoi(d.substr(2, 2).c_str()),
                iYear = std::atoi(d.substr(4).c_str());
      // The middle of the day, so that a date stays inside its own year.
      ok = mCalendar::DecimalDate(iDay, iMonth, iYear, v);
    }
    // A date that cannot be read stops the dating rather than guessing one.
    if (!ok) {
      sMessage = sNo + " (" + s + ") has no date that ORVAK can read after the '@' or '/': write a year (1995), a "
                       "year with its fraction (1989.5) or day, month and year as DDMMYYYY (01031990).";
      return false;
    }
    dDates[i] = v;
  }
  return true;
}

} // namespace OpenOtherData
