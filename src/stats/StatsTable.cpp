#include "stats/StatsTable.h"

#include "stats/StatsText.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace StatsTable {

namespace {

// The fields between TABs, empty ones included.
std::vector<std::string> Fields(const std::string &sLine) {
  std::vector<std::string> out;
  std::size_t a = 0;
  for (;;) {
    const std::size_t b = sLine.find('\t', a);
    out.push_back(sLine.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos)
      return out;
    a = b + 1;
  }
}

std::string TrimSpaces(const std::string &s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos)
    return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

std::string DelimiterProblem(const std::string &sText, Delim d) {
  switch (d) {
  case Delim::Tab: return sText.find('\t') == std::string::npos ? "The data is not tab-delimited" : "";
  case Delim::Comma: return sText.find(',') == std::string::npos ? "The data is not comma-delimited" : "";
  default: return sText.find(' ') == std::string::npos ? "The data is not space-delimited" : "";
  }
}

void ParseDataTable(std::string &sData, tDataTable &t, bool bRowHeader, bool bColHeader, std::string &sDelim,
                    const std::string &sBreak, bool bRagged) {
  std::vector<std::string> lines;
  const std::string br = sBreak.empty() ? "\n" : sBreak;
  std::size_t a = 0;
  while (a <= sData.size()) {
    std::size_t b = sData.find(br, a);
    if (b == std::string::npos)
      b = sData.size();
    std::string sLine = TrimSpaces(sData.substr(a, b - a));
    if (!sLine.empty()) {
      if (sDelim == " ")
        sLine = StrUtil::SpacesToTabs(sLine);
      else if (sDelim == ",")
        std::replace(sLine.begin(), sLine.end(), ',', '\t');
      lines.push_back(std::move(sLine));
    }
    a = b + br.size();
  }
  sDelim = "\t";
  sData.clear();
  for (std::size_t i = 0; i < lines.size(); ++i)
    sData += (i ? br : "") + lines[i];

  t = tDataTable{};
  if (lines.empty() || (bColHeader && lines.size() < 2))
    throw DataProblem("The data hold no rows of values.");
  std::size_t first = 0;
  if (bColHeader) {
    std::string sHead = lines[0];
    if (bRowHeader && sHead.find('\t') != std::string::npos)
      sHead = sHead.substr(sHead.find('\t') + 1);
    t.sColName = Fields(sHead);
    t.lNumCol = static_cast<std::int32_t>(t.sColName.size());
    first = 1;
  } else {
    t.lNumCol = static_cast<std::int32_t>(Fields(lines[0]).size()) - (bRowHeader ? 1 : 0);
    for (std::int32_t c = 0; c < t.lNumCol; ++c)
      t.sColName.push_back("V" + std::to_string(c + 1));
  }
  // The last data line whose first field is not empty ends the table
  // (in a ragged table every line is a row: the first column may simply
  // be the shortest).
  std::size_t last = lines.size();
  while (!bRagged && last > first && StatsText::Trim(Fields(lines[last - 1])[0]).empty())
    --last;
  if (last == first || t.lNumCol < 1)
    throw DataProblem("The data hold no rows of values.");
  t.lNumRow = static_cast<std::int32_t>(last - first);
  const std::size_t need = static_cast<std::size_t>(t.lNumCol) + (bRowHeader ? 1 : 0);
  for (std::size_t i = first; i < last; ++i) {
    std::vector<std::string> f = Fields(lines[i]);
    if (bRagged && f.size() < need)
      f.resize(need);
    if (f.size() < need)
      throw DataProblem("Data row " + std::to_string(i - first + 1) + " holds " + std::to_string(f.size()) +
                        " fields where the table needs " + std::to_string(need) + ".");
    t.sRowName.push_back(bRowHeader ? f[0] : "");
    const auto off = static_cast<std::ptrdiff_t>(bRowHeader ? 1 : 0);
    t.vCell.emplace_back(f.begin() + off, f.begin() + off + t.lNumCol);
  }
}

void SplitVariables(const tDataTable &t, tVarData &v, bool bFreq, bool bVarInCol) {
  v = tVarData{};
  if (bVarInCol) {
    v.sObsName = t.sRowName;
    v.sVarName = t.sColName;
    v.lNumObs = t.lNumRow;
    const bool bUseFreq = bFreq && t.lNumCol >= 2;
    v.lNumVar = t.lNumCol - (bUseFreq ? 1 : 0);
    for (const auto &row : t.vCell) {
      v.vData.emplace_back(row.begin(), row.begin() + v.lNumVar);
      if (bUseFreq)
        v.vFreq.push_back(row.back());
    }
  } else {
    v.sObsName = t.sColName;
    v.sVarName = t.sRowName;
    v.lNumObs = t.lNumCol;
    v.lNumVar = t.lNumRow;
    v.vData.assign(static_cast<std::size_t>(v.lNumObs), std::vector<std::string>(static_cast<std::size_t>(v.lNumVar)));
    for (std::int32_t o = 0; o < v.lNumObs; ++o)
      for (std::int32_t r = 0; r < v.lNumVar; ++r)
        v.vData[o][r] = t.vCell[r][o];
  }
}

void SplitYX(const tDataTable &t, tYXData &yx, std::int32_t nY, std::int32_t nX, const std::vector<std::int32_t> &DVInd,
             bool bFreq, bool bVarInCol) {
  yx = tYXData{};
  const std::int32_t nVar = bVarInCol ? t.lNumCol : t.lNumRow;
  yx.lNumObs = bVarInCol ? t.lNumRow : t.lNumCol;
  yx.sObsName = bVarInCol ? t.sRowName : t.sColName;
  const std::vector<std::string> &names = bVarInCol ? t.sColName : t.sRowName;
  auto cell = [&](std::int32_t o, std::int32_t v) -> const std::string & {
    return bVarInCol ? t.vCell[o][v] : t.vCell[v][o];
  };
  std::vector<std::int32_t> yVar, xVar;
  const bool bYLead = DVInd.empty() || DVInd[0] <= 0;
  for (std::int32_t k = 0; k < nY; ++k)
    yVar.push_back(bYLead ? k : (k < static_cast<std::int32_t>(DVInd.size()) ? DVInd[k] : -1));
  for (std::int32_t k = 0; k < nX; ++k)
    xVar.push_back(bYLead ? nY + k : k);
  for (std::int32_t v : yVar)
    if (v < 0 || v >= nVar)
      throw DataProblem("The dependent variable's column " + std::to_string(v + 1) + " is not in the table, which has " +
                        std::to_string(nVar) + " variables.");
  for (std::int32_t v : xVar)
    if (v >= nVar)
      throw DataProblem("The table has " + std::to_string(nVar) + " variables, too few for " + std::to_string(nY) +
                        " dependent and " + std::to_string(nX) + " independent ones.");
  for (std::int32_t v : yVar)
    yx.sYName.push_back(names[v]);
  for (std::int32_t v : xVar)
    yx.sXName.push_back(names[v]);
  for (std::int32_t o = 0; o < yx.lNumObs; ++o) {
    std::vector<std::string> ys, xs;
    for (std::int32_t v : yVar)
      ys.push_back(cell(o, v));
    for (std::int32_t v : xVar)
      xs.push_back(cell(o, v));
    yx.vY.push_back(std::move(ys));
    yx.vX.push_back(std::move(xs));
  }
  if (bFreq && bVarInCol)
    for (std::int32_t o = 0; o < yx.lNumObs; ++o) {
      const double f = std::nearbyint(CellValue(t.vCell[o][t.lNumCol - 1], o, t.lNumCol - 1));
      if (!(std::fabs(f) <= 2147483647.0))
        throw DataProblem("The frequency in data row " + std::to_string(o + 1) + " is too large.");
      yx.lFreq.push_back(static_cast<std::int32_t>(f));
    }
}

std::vector<std::int32_t> ReadDVIndexList(const std::string &sText) {
  const std::string sBad = "The indices of DV should be column numbers from 1 on, such as 1-3 or 3.";
  std::vector<std::int32_t> out;
  const std::size_t h = sText.find('-');
  if (h != std::string::npos) {
    const int first = StatsText::BoxWhole(sText), last = StatsText::BoxWhole(sText.substr(h + 1));
    if (first < 1 || last < first)
      throw DataProblem(sBad);
    for (int i = first; i <= last; ++i)
      out.push_back(i - 1);
  } else {
    const int n = StatsText::BoxWhole(sText);
    if (n < 1)
      throw DataProblem(sBad);
    out.push_back(n - 1);
  }
  return out;
}

double CellValue(const std::string &sCell, std::int32_t lRow, std::int32_t lCol) {
  double v = 0;
  if (!StatsText::ReadCellNumber(sCell, v))
    throw DataProblem("The value \"" + sCell + "\" in data row " + std::to_string(lRow + 1) + ", column " +
                      std::to_string(lCol + 1) + " is not a number.");
  return v;
}

std::string MagnitudeProblem(const std::vector<double> &v, const std::string &sWhat) {
  double m = 0;
  for (double d : v)
    m = std::max(m, std::fabs(d));
  if (m == 0)
    return "";
  // The sum of squares taken on values scaled by a power of two, so that
  // it is known even where it overflows unscaled.
  int e = 0;
  std::frexp(m, &e);
  double ss = 0;
  for (double d : v) {
    const double u = std::ldexp(d, -e);
    ss += u * u;
  }
  if (std::ldexp(ss * static_cast<double>(v.size()), 2 * e) < DBL_MAX / 16)
    return "";
  return "The values of " + sWhat + " are too large for this method (the largest has magnitude " +
         StrUtil::FormatGeneral(m) + "): their sums of squares pass the largest number a double holds, about " +
         "1.8E+308. Divide them by a power of ten and run again.";
}

} // namespace StatsTable
