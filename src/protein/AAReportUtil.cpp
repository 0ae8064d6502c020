#include "protein/AAReportUtil.h"

#include "numeric/PrintUtil.h"
#include "platform/Ui.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace AAReportUtil {

AALookup MakeAALookup(std::uint8_t iStop, std::uint8_t iOther) {
  AALookup t;
  t.fill(iOther);
  for (std::size_t i = 0; i < kAA20.size(); ++i)
    t[static_cast<unsigned char>(kAA20[i])] = static_cast<std::uint8_t>(i);
  t['*'] = iStop;
  return t;
}

bool IsDefined(double dValue) { return std::isfinite(dValue); }

std::string NumOrNA(double dValue, int iWidth, int iNumDec) {
  if (!IsDefined(dValue))
    return StrUtil::PadStr("NA", iWidth, false);
  return StrUtil::FormatNumWidth(dValue, iWidth, iNumDec);
}

std::string StatOrNA(double dValue, int iWidth, int iNumDec) {
  return IsDefined(dValue) ? PrintUtil::NumCell(dValue, iWidth, iNumDec) : NumOrNA(dValue, iWidth, iNumDec);
}

std::string POrNA(double dP, int iWidth, int iNumDec) {
  return IsDefined(dP) ? PrintUtil::PCell(dP, iWidth, iNumDec) : NumOrNA(dP, iWidth, iNumDec);
}

std::string ChiSquareRows(double dX2, double dG, double dDF, double dPX2, double dPG) {
  // P far in the tail in exponent form (below the double range "<
  // 2.2E-308"); a large G never runs into its name.
  return "Chi-square" + NumOrNA(dX2, 26, 2) + NumOrNA(dDF, 7, 0) + POrNA(dPX2, 10, 4) + kCrLf +
         "Likelihood_ratio_chi-square" + StatOrNA(dG, 9, 2) + NumOrNA(dDF, 7, 0) + POrNA(dPG, 10, 4) + kCrLf;
}

double LeadingValue(std::string_view sText) {
  const std::size_t b = sText.find_first_not_of(' ');
  if (b == std::string_view::npos || std::string_view("+-.0123456789").find(sText[b]) == std::string_view::npos)
    return 0;
  const std::string s(sText.substr(b));
  const double v = std::strtod(s.c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

std::int64_t ResidueCount(std::string_view s) {
  return static_cast<std::int64_t>(s.size()) - static_cast<std::int64_t>(std::count(s.begin(), s.end(), '-'));
}

bool AskWhole(const std::string &sPrompt, const std::string &sTitle, const std::string &sDefault,
              std::string_view sWhat, std::int32_t lMin, std::int32_t lMax, std::int32_t &lValue) {
  std::string sShown = sDefault;
  while (true) {
    const auto sAns = Ui::InputBox(sPrompt, sTitle, sShown);
    if (!sAns) return false;
    const std::string sWhy = NumberField::ReadWhole(*sAns, sWhat, lMin, lMax, lValue);
    if (sWhy.empty()) return true;
    Ui::MsgBox(sWhy, Ui::vbExclamation, "ORVAK");
    sShown = *sAns;
  }
}

std::string ShortDateToday(bool bDayFirst) {
  static const char *const kMonth[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char day[3] = {static_cast<char>('0' + t.tm_mday / 10), static_cast<char>('0' + t.tm_mday % 10), 0};
  const std::string sYear = std::to_string(t.tm_year + 1900);
  if (bDayFirst)
    return std::string(day) + "-" + kMonth[t.tm_mon] + "-" + sYear;
  return std::string(kMonth[t.tm_mon]) + " " + day + ", " + sYear;
}

namespace {

constexpr const char *kMakeAA = "If you wish to work on amino acid sequences, please click 'Sequences|Work on Amino "
                                "Acid Sequence'";

bool Refuse(const SeqData &tSeq, const std::string &sWhy) {
  if (tSeq.sSeqType == "AA") return false;
  Ui::MsgBox(sWhy + kMakeAA);
  return true;
}

} // namespace

bool RefuseNonProtein(const SeqData &tSeq) {
  return Refuse(tSeq, "You have requested output of amino acid frequencies, but the sequences in the buffer do not "
                      "seem to be amino acid sequences. Please check. ");
}

bool RefuseNonAA(const SeqData &tSeq) {
  return Refuse(tSeq, "This function is for amino acid sequences only, but the sequences in the buffer are not "
                      "marked as amino acid sequences. ");
}

void WriteReportFile(const std::string &sPath, std::string sText) {
  StrUtil::GetLineBreak(sText);
  FileUtil::WriteTextFile(sPath, sText);
}

std::string SaveReportAs(const std::string &sText, const std::string &sExt) {
  std::string sPath = FileUtil::GetFileNameDlg("Save as", sExt, 2, mORVAK::objIni().GetDefaultSaveDir(),
                                               FileUtil::StripFileExt(mORVAK::sCurFile, true));
  if (sPath.empty())
    return "";
  // A name typed without an extension gets the offered one.
  const std::size_t slash = sPath.find_last_of('/');
  const std::string sBase = slash == std::string::npos ? sPath : sPath.substr(slash + 1);
  if (sBase.find('.') == std::string::npos) {
    std::string sLower = sExt;
    for (char &c : sLower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    sPath += "." + sLower;
  }
  // A write that fails names the file, says why and keeps the old one.
  if (!ErrHandler::SaveStep(sPath, [&] { WriteReportFile(sPath, sText); }))
    return "";
  Ui::MsgBox("File has been written as " + sPath, Ui::vbInformation);
  return sPath;
}

} // namespace AAReportUtil
