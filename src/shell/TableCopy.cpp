#include "shell/TableCopy.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace TableCopy {

namespace {

const char *const kNoTable = "You first highlight a table to copy.";

bool IsBlank(const std::string &s) { return s.find_first_not_of(' ') == std::string::npos; }

// Lines of a text whose breaks were unified to sBreak.
std::vector<std::string> SplitLines(const std::string &sText, const std::string &sBreak) {
  std::vector<std::string> lines;
  if (sBreak.empty()) {
    lines.push_back(sText);
    return lines;
  }
  std::size_t from = 0;
  while (true) {
    const auto p = sText.find(sBreak, from);
    if (p == std::string::npos) {
      lines.push_back(sText.substr(from));
      break;
    }
    lines.push_back(sText.substr(from, p - from));
    from = p + sBreak.size();
  }
  return lines;
}

std::vector<std::string> UnifiedLines(std::string sText) {
  const std::string sBreak = StrUtil::GetLineBreak(sText);
  return SplitLines(sText, sBreak);
}

void DropTrailingBlankLines(std::vector<std::string> &lines) {
  while (!lines.empty() && IsBlank(lines.back()))
    lines.pop_back();
}

} // namespace

double LeadingNumber(const std::string &sText) {
  std::size_t i = 0;
  while (i < sText.size() && (sText[i] == ' ' || sText[i] == '\t'))
    ++i;
  std::size_t j = i;
  if (j < sText.size() && (sText[j] == '+' || sText[j] == '-'))
    ++j;
  bool bDigits = false, bPoint = false;
  for (; j < sText.size(); ++j) {
    if (std::isdigit(static_cast<unsigned char>(sText[j])))
      bDigits = true;
    else if (sText[j] == '.' && !bPoint)
      bPoint = true;
    else
      break;
  }
  if (!bDigits)
    return 0.0;
  // An exponent counts only when digits follow it.
  if (j < sText.size() && (sText[j] == 'e' || sText[j] == 'E')) {
    std::size_t k = j + 1;
    if (k < sText.size() && (sText[k] == '+' || sText[k] == '-'))
      ++k;
    if (k < sText.size() && std::isdigit(static_cast<unsigned char>(sText[k]))) {
      while (k < sText.size() && std::isdigit(static_cast<unsigned char>(sText[k])))
        ++k;
      j = k;
    }
  }
  // strtod reads "." as the decimal point only in the C locale, which the
  // program keeps.
  const std::string sNum = sText.substr(i, j - i);
  return std::strtod(sNum.c_str(), nullptr);
}

std::int32_t LeadingWhole(const std::string &sText) {
  const double d = std::nearbyint(LeadingNumber(sText));
  if (!(std::fabs(d) <= std::numeric_limits<std::int32_t>::max()))
    return 0;
  return static_cast<std::int32_t>(d);
}

bool CopyToExcelText(const std::string &sSel, std::string &sClip) {
  if (IsBlank(sSel)) {
    Ui::MsgBox(kNoTable, Ui::vbInformation);
    return false;
  }
  std::string sText = StrUtil::SpacesToTabs(sSel);
  std::size_t lEnd = sText.find("\r\n");
  if (lEnd == std::string::npos)
    lEnd = sText.find('\n');
  const std::string sFirst = sText.substr(0, lEnd);
  const auto lTabs = std::count(sFirst.begin(), sFirst.end(), '\t');
  if (lTabs >= 256 &&
      Ui::MsgBox("There are more than 256 columns. Do you want to transpose to fit the data to an excel sheet?",
                 Ui::vbYesNo) == Ui::vbYes)
    StrUtil::TransposeTabTable(sText, "\r\n");
  sClip = sText;
  return true;
}

bool CopyRightNText(const std::string &sSel, std::string &sClip) {
  const auto sAns = Ui::InputBox("How many rightmost columns to copy?", "Input", "2");
  // Cancel and an empty answer end the command without a word.
  if (!sAns || IsBlank(*sAns))
    return false;
  const std::int32_t N = LeadingWhole(*sAns);
  if (N < 1) {
    Ui::MsgBox("\"" + *sAns + "\" is no number of columns: please enter a whole number of 1 or more.",
               Ui::vbInformation);
    return false;
  }
  // An empty selection has no columns to keep; say so rather than fail.
  if (IsBlank(sSel)) {
    Ui::MsgBox(kNoTable, Ui::vbInformation);
    return false;
  }
  std::string sText = StrUtil::SpacesToTabs(sSel);
  sClip = StrUtil::KeepRightNCols(sText, N);
  return true;
}

std::string JoinTables(std::vector<std::string> sList1, std::vector<std::string> sList2, std::int32_t lCol1,
                       std::int32_t lCol2, bool bUnique) {
  DropTrailingBlankLines(sList1);
  DropTrailingBlankLines(sList2);
  std::string sOut;
  if (sList1.empty() || sList2.empty()) {
    // Nothing to pair: in unique mode every line of the other list is unique.
    if (!bUnique)
      return "";
  }
  if (lCol1 < 1 || lCol2 < 1)
    ErrHandler::Raise(ErrHandler::errSubscript, "ToolAlignCol", "Key columns count from 1.");
  StrUtil::CompareLists(sList1, sList2, static_cast<std::int32_t>(sList1.size()) - 1,
                        static_cast<std::int32_t>(sList2.size()) - 1, lCol1, lCol2, sOut, bUnique);
  return sOut;
}

bool AlignColumnsFromText(const std::string &sText, std::string &sOut) {
  if (sText.find("AlignColumn") == std::string::npos)
    return false;
  std::string sTab = StrUtil::SpacesToTabs(sText);
  const std::string sBreak = StrUtil::GetLineBreak(sTab);
  std::vector<std::string> lines = SplitLines(sTab, sBreak);
  auto IsAlignLine = [](std::string s) {
    const auto p = s.find_first_not_of(" \t");
    return p != std::string::npos && s.compare(p, 11, "AlignColumn") == 0;
  };
  if (lines.empty() || !IsAlignLine(lines[0]))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ToolAlignCol",
                      "The first line must read: AlignColumn <key column 1> <key column 2> [Unique]");
  // The head: the numbers after the word, tabs or blanks between them.
  std::string sHead = lines[0];
  sHead = sHead.substr(sHead.find("AlignColumn") + 11);
  std::vector<std::string> fields;
  std::string cur;
  for (char c : sHead + "\t") {
    if (c == '\t' || c == ' ') {
      if (!cur.empty())
        fields.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (fields.size() < 2 || LeadingWhole(fields[0]) < 1 || LeadingWhole(fields[1]) < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ToolAlignCol",
                      "The first line must read: AlignColumn <key column 1> <key column 2> [Unique]");
  const bool bUnique = sHead.find("Unique") != std::string::npos;
  std::vector<std::string> t1, t2;
  std::size_t i = 1;
  for (; i < lines.size() && !IsAlignLine(lines[i]); ++i)
    t1.push_back(lines[i]);
  if (i >= lines.size())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "ToolAlignCol",
                      "A line beginning with AlignColumn must separate the two tables.");
  for (++i; i < lines.size(); ++i)
    t2.push_back(lines[i]);
  sOut = JoinTables(t1, t2, LeadingWhole(fields[0]), LeadingWhole(fields[1]), bUnique);
  return true;
}

bool ToolAlignCol(const std::string &sPanelText, const std::function<bool(AlignArrayParam &)> &getParam,
                  std::string &sNewText) {
  if (AlignColumnsFromText(sPanelText, sNewText))
    return true;
  AlignArrayParam p;
  if (!getParam || !getParam(p))
    return false;
  std::vector<std::string> lists[2];
  const std::string *files[2] = {&p.sFile1, &p.sFile2};
  for (int k = 0; k < 2; ++k) {
    std::string sText;
    if (FileUtil::FileExists(*files[k])) {
      std::optional<OrvakError> err;
      sText = FileUtil::GetFileText(*files[k], &err);
    }
    lists[k] = UnifiedLines(sText);
    DropTrailingBlankLines(lists[k]);
    if (lists[k].empty()) {
      Ui::MsgBox("File " + std::to_string(k + 1) + " (" + *files[k] + ") cannot be read or holds no lines.",
                 Ui::vbInformation);
      return false;
    }
  }
  if (p.ColID1 < 1 || p.ColID2 < 1) {
    Ui::MsgBox("The ID columns count from 1.", Ui::vbInformation);
    return false;
  }
  sNewText = JoinTables(lists[0], lists[1], p.ColID1, p.ColID2, false);
  return true;
}

} // namespace TableCopy
