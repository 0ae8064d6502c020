#include "motifs/LDAData.h"

#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace LDAData {

namespace {

std::vector<std::string> Items(const std::string &line) {
  std::vector<std::string> v;
  std::size_t a = 0;
  while ((a = line.find_first_not_of(' ', a)) != std::string::npos) {
    const auto e = line.find(' ', a);
    v.push_back(line.substr(a, e == std::string::npos ? std::string::npos : e - a));
    a = e;
  }
  return v;
}

} // namespace

bool Parse(const std::string &sText, Data &d, std::string &sMsg) {
  std::string s = StrUtil::UnifyToLF(sText);
  std::replace(s.begin(), s.end(), '\t', ' ');
  std::vector<std::string> lines;
  std::size_t a = 0;
  for (;;) {
    const auto e = s.find('\n', a);
    lines.push_back(s.substr(a, e == std::string::npos ? std::string::npos : e - a));
    if (e == std::string::npos) break;
    a = e + 1;
  }
  Data out;
  const auto names = Items(lines[0]);
  if (names.size() < 2) {
    sMsg = "The first line needs the names of the variables followed by the name of the group column.";
    return false;
  }
  out.VarName.assign(names.begin(), names.end() - 1);
  out.lNumVar = static_cast<std::int32_t>(out.VarName.size());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto v = Items(lines[i]);
    if (v.empty()) continue;
    if (static_cast<std::int32_t>(v.size()) != out.lNumVar + 1) {
      sMsg = "Wrong data line at line " + std::to_string(i) + ": " + lines[i] + "\n\nI expect " +
             std::to_string(out.lNumVar) + " variables plus a GroupID in each line, but there are " +
             std::to_string(v.size()) + " values in the line. Please correct it and try again.";
      return false;
    }
    std::vector<double> row(static_cast<std::size_t>(out.lNumVar));
    double g = 0;
    bool ok = StrUtil::ReadNumber(v.back(), g) && std::isfinite(g);
    for (std::int32_t k = 0; k < out.lNumVar && ok; ++k)
      ok = StrUtil::ReadNumber(v[k], row[k]) && std::isfinite(row[k]);
    if (!ok) {
      sMsg = "Wrong data line at line " + std::to_string(i) + ": " + lines[i] +
             "\n\nEvery value, and the GroupID, must be a number. Please correct it and try again.";
      return false;
    }
    out.DataMat.push_back(std::move(row));
    out.GroupID.push_back(static_cast<std::int32_t>(std::nearbyint(g)));
    ++out.lNumCase;
  }
  d = std::move(out);
  return true;
}

} // namespace LDAData
