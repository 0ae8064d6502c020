// Reading the character files of the independent contrasts.
#include "comparative/ContrastCNT.h"
#include "comparative/DataFault.h"

#include "comparative/TreeNames.h"
#include "trees/NHTreeRead.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <cmath>

namespace ContrastCNT {

namespace {

std::vector<std::string> SplitTabs(const std::string &s) {
  std::vector<std::string> v;
  std::size_t a = 0;
  while (true) {
    const std::size_t b = s.find('\t', a);
    v.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos)
      return v;
    a = b + 1;
  }
}

std::string Trim(const std::string &s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos)
    return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

[[noreturn]] void Fault(const std::string &sPath, const std::string &sWhat) {
  RaiseDataFault(ErrHandler::errTypeMismatch, "ContrastCNT", "The file " + sPath + ": " + sWhat);
}

// Line 1: e and f, split at the first blank of the trimmed line, else at
// its first tab; each taken to the nearest integer.
void ReadCounts(const std::string &sPath, const std::string &sLine, CharTable &t) {
  const std::string s = Trim(sLine);
  std::size_t p = s.find(' ');
  if (p == std::string::npos)
    p = s.find('\t');
  if (p == std::string::npos)
    Fault(sPath, "the first line must hold the number of species and the number of characters.");
  double e = 0, f = 0;
  if (!StrUtil::ReadNumber(s.substr(0, p), e) || !StrUtil::ReadNumber(s.substr(p + 1), f) || e < 2 || f < 1)
    Fault(sPath, "the first line must hold the number of species (at least 2) and the number of characters.");
  t.e = static_cast<int32_t>(std::lround(e));
  t.f = static_cast<int32_t>(std::lround(f));
}

} // namespace

bool ReadCharFile(const std::string &sPath, bool bPhylip, CharTable &t, std::string &sErr) {
  std::string sText = FileUtil::GetFileText(sPath);
  const std::string sBreak = StrUtil::GetLineBreak(sText);
  std::vector<std::string> lines;
  if (sBreak.empty())
    lines.push_back(sText);
  else
    for (std::size_t a = 0;;) {
      const std::size_t b = sText.find(sBreak, a);
      lines.push_back(sText.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos)
        break;
      a = b + sBreak.size();
    }
  while (!lines.empty() && Trim(lines.back()).empty())
    lines.pop_back();
  t = CharTable{};
  if (lines.empty())
    Fault(sPath, "the file is empty.");
  ReadCounts(sPath, lines[0], t);
  const auto e = static_cast<std::size_t>(t.e), f = static_cast<std::size_t>(t.f);
  if (bPhylip) {
    if (lines.size() != e + 1) {
      sErr = "The file " + sPath + " is not in PHYLIP format.";
      return false;
    }
    for (std::size_t j = 0; j < f; ++j)
      t.sChar.push_back("V" + std::to_string(j + 1));
    for (std::size_t i = 1; i <= e; ++i) {
      const std::string sLine = Trim(lines[i]);
      const auto cells = SplitTabs(sLine.empty() ? std::string() : StrUtil::SpacesToTabs(sLine));
      if (cells.size() < f + 1)
        Fault(sPath, "line " + std::to_string(i + 1) + " holds fewer than " + std::to_string(f) + " values.");
      t.sSpecies.push_back(cells[0]);
      std::vector<double> v(f);
      for (std::size_t j = 0; j < f; ++j)
        v[j] = NHTreeRead::ReadNumber(cells[j + 1]);
      t.dVal.push_back(std::move(v));
    }
  } else {
    const auto head = lines.size() > 1 ? SplitTabs(lines[1]) : std::vector<std::string>{};
    const bool bHeadOk = head.size() >= e + 1 && (head.size() == e + 1 || Trim(head[e + 1]).empty());
    if (!bHeadOk || lines.size() != f + 2) {
      sErr = "The file " + sPath + " is not in the correct tab-delimited format.";
      return false;
    }
    t.sSpecies.assign(head.begin() + 1, head.begin() + 1 + static_cast<std::ptrdiff_t>(e));
    t.dVal.assign(e, std::vector<double>(f));
    for (std::size_t j = 0; j < f; ++j) {
      const auto cells = SplitTabs(lines[j + 2]);
      if (cells.size() < e + 1)
        Fault(sPath, "line " + std::to_string(j + 3) + " holds fewer than " + std::to_string(e) + " values.");
      t.sChar.push_back(cells[0]);
      for (std::size_t i = 0; i < e; ++i) {
        double d = 0;
        if (!StrUtil::ReadNumber(cells[i + 1], d))
          Fault(sPath, "the value of " + t.sSpecies[i] + " on line " + std::to_string(j + 3) + " (\"" +
                           cells[i + 1] + "\") is not a number.");
        t.dVal[i][j] = d;
      }
    }
  }
  const std::string sDup = TreeNames::FirstDuplicate(t.sSpecies, true);
  if (!sDup.empty())
    RaiseDataFault(457, "ContrastCNT", TreeNames::DuplicateDataName(sDup));
  return true;
}

} // namespace ContrastCNT
