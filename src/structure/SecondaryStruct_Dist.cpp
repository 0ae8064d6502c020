// Structure edit distances between folded sequences.
#include "structure/SecondaryStruct.h"

#include "numeric/MathStat.h"
#include "structure/RnaFold.h"
#include "structure/rnafold.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace SecondaryStruct {

namespace {
constexpr const char *kCrLf = "\r\n";
const char *YesNo(int32_t flag) { return flag == 0 ? "Yes" : "No"; }
} // namespace

bool StructDist2Seq(int32_t a, int32_t b, int32_t c, double FoldT, const std::string &sSeq1, const std::string &sSeq2,
                    const std::string &sName1, const std::string &sName2, std::string &sOut, std::string &sError) {
  const std::string sCannot = "The structures of " + sName1 + " and " + sName2 + " could not be compared: ";
  // A sequence too long to fold is named.
  for (const auto *p : {&sSeq1, &sSeq2})
    if (p->size() > static_cast<size_t>(RnaFold::kMaxLength)) {
      sError = sCannot + (p == &sSeq1 ? sName1 : sName2) + " is longer than " +
               std::to_string(RnaFold::kMaxLength) + " bases.";
      return false;
    }
  std::string st1, st2, al1, al2;
  double e1 = 0, e2 = 0, d = 0;
  if (rnafold::getTreeDist(a, b, c, sSeq1, sSeq2, FoldT, st1, st2, al1, al2, e1, e2, d) != 1) {
    sError = sCannot + (rnafold::LastError().empty() ? std::string("a sequence could not be folded")
                                                     : rnafold::LastError()) + ".";
    return false;
  }
  const int w = static_cast<int>(std::max(sName1.size(), sName2.size())) + 1;
  const std::string pad(static_cast<size_t>(w), ' ');
  std::string o = "Edit distance between two structurally aligned sequences";
  o += kCrLf;
  o += kCrLf;
  o += std::string("Options:") + kCrLf;
  o += std::string("GU Pair allowed: ") + YesNo(a) + kCrLf;
  o += std::string("Closing GU Pair allowed: ") + YesNo(b) + kCrLf;
  o += std::string("Lonely pair allowed: ") + YesNo(c) + kCrLf;
  o += "Folding temperature: " + StrUtil::FormatGeneral(FoldT) + kCrLf + kCrLf;
  o += std::string("Original sequences and inferred secondary structure:") + kCrLf;
  o += StrUtil::PadStr(sName1, w, true) + sSeq1 + kCrLf + pad + st1 + kCrLf;
  o += "e1 = " + StrUtil::FormatGeneral(e1) + kCrLf + kCrLf;
  o += StrUtil::PadStr(sName2, w, true) + sSeq2 + kCrLf + pad + st2 + kCrLf;
  o += "e2 = " + StrUtil::FormatGeneral(e2) + kCrLf + kCrLf;
  o += std::string("Aligned structure:") + kCrLf;
  o += StrUtil::PadStr(sName1, w, true) + al1 + kCrLf;
  o += StrUtil::PadStr(sName2, w, true) + al2 + kCrLf;
  sOut = o;
  return true;
}

bool StructDis(int32_t a, int32_t b, int32_t c, double FoldT, const std::vector<std::string> &sSeq, int32_t n,
               std::vector<std::vector<double>> &dDist, bool bSquare, std::string *sError) {
  std::string joined;
  std::vector<int32_t> len(static_cast<size_t>(std::max(n, 0)));
  for (int32_t k = 0; k < n; ++k) {
    joined += sSeq[static_cast<size_t>(k)];
    len[static_cast<size_t>(k)] = static_cast<int32_t>(sSeq[static_cast<size_t>(k)].size());
  }
  std::vector<double> d;
  if (rnafold::getDistMatCol(a, b, c, joined, n, len, FoldT, d) != 1) {
    if (sError)
      *sError = rnafold::LastError();
    return false;
  }
  const size_t m = d.size();
  const bool sameLen = std::all_of(len.begin(), len.end(), [&](int32_t L) { return L == len[0]; });
  if (!sameLen && m >= 3) {
    std::vector<double> x(m);
    size_t p = 0;
    for (int32_t j = 1; j < n; ++j)
      for (int32_t k = 0; k < j; ++k)
        x[p++] = double(len[static_cast<size_t>(k)]) * len[static_cast<size_t>(j)];
    double a0 = 0, b0 = 0, se1 = 0, se2 = 0, r = 0, t = 0, pv = 0;
    MathStat::LinearRegression(x, d, static_cast<int32_t>(m), a0, b0, se1, se2, r, t, pv);
    for (size_t q = 0; q < m; ++q)
      d[q] -= a0 + b0 * x[q];
  }
  double lo = 0, hi = 0;
  for (double v : d) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  for (double &v : d)
    v = hi > lo ? (v - lo) / (hi - lo) : 0.0;
  dDist.clear();
  if (bSquare) {
    dDist.assign(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
    size_t p = 0;
    for (int32_t j = 1; j < n; ++j)
      for (int32_t k = 0; k < j; ++k)
        dDist[static_cast<size_t>(j)][static_cast<size_t>(k)] = d[p++];
  } else {
    dDist.push_back(d);
  }
  return true;
}

} // namespace SecondaryStruct
