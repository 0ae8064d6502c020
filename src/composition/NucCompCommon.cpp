#include "composition/NucCompCommon.h"

#include "distance/NucFreq.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace NucComp {

std::string Rule(char c, int n) { return std::string(static_cast<size_t>(std::max(n, 0)), c) + kCrLf; }

std::string NumOrNA(double v, int iWidth, int iDec, bool bDefined) {
  if (!bDefined || !std::isfinite(v)) return StrUtil::PadStr(kNA, iWidth, false);
  return StrUtil::FormatNumWidth(v, iWidth, iDec);
}

std::array<double, 4> PooledFreq(const std::vector<std::string> &sSeq, const std::vector<int32_t> &idx, int32_t L,
                                 bool bAGCU) {
  std::array<double, 4> sum{};
  auto add = [&](const std::string &s) {
    const size_t len = L < 0 ? s.size() : std::min(s.size(), static_cast<size_t>(L));
    std::array<double, 4> c{};
    NucFreq::CountSeqNuc(std::string_view(s).substr(0, len), c, bAGCU);
    for (int b = 0; b < 4; ++b) sum[b] += c[b];
  };
  if (idx.empty())
    for (const auto &s : sSeq) add(s);
  else
    for (int32_t i : idx) add(sSeq.at(static_cast<size_t>(i)));
  const double t = sum[0] + sum[1] + sum[2] + sum[3];
  if (t <= 0) return {0.25, 0.25, 0.25, 0.25};
  for (auto &x : sum) x /= t;
  return sum;
}

std::string FileExtUpper(const std::string &sPath) {
  std::string e = StrUtil::GetTextAfterLast(sPath, ".");
  for (auto &c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e;
}

bool IsAncestralFile(const std::string &sPath) {
  const std::string e = FileExtUpper(sPath);
  return e == "RST" || e == "MP";
}

std::string ToLF(const std::string &sText) {
  std::string t;
  t.reserve(sText.size());
  for (size_t i = 0; i < sText.size(); ++i)
    if (!(sText[i] == '\r' && i + 1 < sText.size() && sText[i + 1] == '\n')) t += sText[i];
  return t;
}

bool RefuseAminoAcids(const std::string &sSeqType) {
  if (sSeqType != "AA") return false;
  Ui::MsgBox(kMsgNucleotidesOnly, Ui::vbInformation);
  return true;
}

int BaseCode5(char c) {
  const int b = CodSeqUtil::BaseCode(static_cast<uint8_t>(c));
  return b < 0 ? 4 : b;
}

int DigitCount(int64_t n) { return static_cast<int>(std::to_string(n < 0 ? -n : n).size()); }

std::string ZeroPad(int64_t v, int iWidth) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < iWidth) s.insert(0, static_cast<size_t>(iWidth) - s.size(), '0');
  return s;
}

} // namespace NucComp
