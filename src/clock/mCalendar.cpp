#include "clock/mCalendar.h"

#include "formats/ReadText.h"
#include "util/StrUtil.h"

#include <cctype>

namespace mCalendar {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool AllDigits(const std::string &s) {
  if (s.empty())
    return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  return true;
}

// The date after "@" or "/"; false when the text gives none.
bool DateAfterSeparator(const std::string &d, double &v) {
  double x = 0;
  if (!StrUtil::ReadNumber(d, x))
    return false;
  const std::string t = std::string(ReadText::Trim(d));
  if (t.size() == 4 || t.find('.') != std::string::npos) {
    v = x;
    return true;
  }
  if (t.size() < 8 || !AllDigits(t))
    return false;
  const int iDay = std::stoi(t.substr(0, 2)), iMonth = std::stoi(t.substr(2, 2));
  const int iYear = std::stoi(t.substr(t.size() - 4));
  return DecimalDate(iDay, iMonth, iYear, v);
}

// The year field of 'ID.CountryCode.Year.Other'.
bool DateOfDotForm(const std::string &s, double &v) {
  const std::size_t p1 = s.find('.');
  const std::size_t p2 = s.find('.', p1 + 1);
  const std::string rest = p2 == std::string::npos ? s : s.substr(p2 + 1);
  const std::string field = rest.substr(0, rest.find('.'));
  double x = 0;
  if (!StrUtil::ReadNumber(field, x))
    return false;
  if (std::string(ReadText::Trim(field)).size() == 2)
    x += x < 30 ? 2000 : 1900;
  v = x;
  return true;
}

} // namespace

int DaysInYear(int iYear) { return IsLeap(iYear) ? 366 : 365; }

int DayOfYear(int iDay, int iMonth, int iYear) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (iMonth < 1 || iMonth > 12 || iDay < 1)
    return 0;
  auto len = [&](int m) { return kDays[m - 1] + (m == 2 && IsLeap(iYear) ? 1 : 0); };
  if (iDay > len(iMonth))
    return 0;
  int d = iDay;
  for (int m = 1; m < iMonth; ++m)
    d += len(m);
  return d;
}

bool DecimalDate(int iDay, int iMonth, int iYear, double &dDate) {
  const int doy = DayOfYear(iDay, iMonth, iYear);
  if (doy == 0)
    return false;
  dDate = iYear + (doy - 0.5) / DaysInYear(iYear);
  return true;
}

std::string FormatMessage(std::size_t i) {
  return "Sequence " + std::to_string(i + 1) +
         " is not in the format of 'Name@Year' or 'Name/Year' format required by ORVAK's tipdating function. Here "
         "are some examples:\r\nSeqID@1989\r\nSeqID@1989.5\r\nSeqID@DDMMYEAR\r\nAny.Any.09.Any... (where '09' is "
         "interpreted as 2009)";
}

bool TipDatesFromNames(const std::vector<std::string> &sNames, std::vector<double> &dDates, std::string &sMessage,
                       const std::function<bool()> &AskDotForm) {
  dDates.assign(sNames.size(), 0.0);
  bool bDotAsked = false, bDotOk = false;
  for (std::size_t i = 0; i < sNames.size(); ++i) {
    const std::string &s = sNames[i];
    std::size_t p = s.rfind('@');
    if (p == std::string::npos)
      p = s.rfind('/');
    double v = 0;
    if (p != std::string::npos) {
      if (!DateAfterSeparator(s.substr(p + 1), v)) {
        sMessage = FormatMessage(i);
        return false;
      }
    } else if (s.find('.') != std::string::npos) {
      if (!bDotAsked) {
        bDotAsked = true;
        bDotOk = AskDotForm && AskDotForm();
      }
      if (!bDotOk || !DateOfDotForm(s, v)) {
        sMessage = FormatMessage(i);
        return false;
      }
    } else {
      sMessage = FormatMessage(i);
      return false;
    }
    dDates[i] = v;
  }
  return true;
}

} // namespace mCalendar
