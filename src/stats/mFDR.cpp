#include "stats/mFDR.h"

#include "numeric/PrintUtil.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace mFDR {

namespace {

constexpr const char *kBR = "\r\n";

// The largest 1-based rank whose P lies below its critical value, 0 when none.
std::int32_t StepUpCut(const std::vector<double> &dP, const std::vector<double> &dCrit, std::int32_t n) {
  for (std::int32_t j = n; j >= 1; --j)
    if (dP[j - 1] < dCrit[j - 1])
      return j;
  return 0;
}

// A P or critical value in lWidth characters with lNumDec decimals; where
// they would show it as 0 (P values of genome-wide scans, the critical
// values of many tests or of a small rate) in exponent form with as many
// decimals as leave a blank before it.
std::string Cell(double v, int lNumDec, int lWidth) {
  std::string s = PrintUtil::DecimalsOrExponent(v, lNumDec);
  for (int d = lNumDec; s.find('E') != std::string::npos && static_cast<int>(s.size()) >= lWidth && d > 0;) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*E", --d, v);
    s = buf;
  }
  return StrUtil::PadStr(s, lWidth, false);
}

} // namespace

void DoFDR(std::vector<std::string> &sTestID, std::vector<double> &dP, std::int32_t n, std::string &sOut, double q) {
  if (n < 0 || static_cast<std::size_t>(n) > sTestID.size() || static_cast<std::size_t>(n) > dP.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "DoFDR");
  const auto N = static_cast<std::size_t>(n);
  std::vector<std::size_t> order(N);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return dP[a] < dP[b]; });
  std::vector<std::string> ids(N);
  std::vector<double> ps(N);
  for (std::size_t i = 0; i < N; ++i) {
    ids[i] = std::move(sTestID[order[i]]);
    ps[i] = dP[order[i]];
  }
  std::copy(ps.begin(), ps.end(), dP.begin());
  std::move(ids.begin(), ids.end(), sTestID.begin());

  double cn = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    cn += 1.0 / i;
  std::vector<double> pBH(N), pBY(N);
  for (std::size_t j = 0; j < N; ++j) {
    pBH[j] = q * static_cast<double>(j + 1) / n;
    pBY[j] = pBH[j] / cn;
  }
  const std::int32_t kBH = StepUpCut(dP, pBH, n), kBY = StepUpCut(dP, pBY, n);

  const std::string sRule(53, '='), sDash(53, '-');
  std::string s;
  s.reserve(1200 + N * 55);
  s += "Results based on the false discovery rate of " + StrUtil::FormatGeneral(q) + kBR + kBR;
  s += std::string("pBH: critical P of the Benjamini-Hochberg procedure (1995); pBY: that of the BY procedure ") +
       "(2001) for arbitrarily dependent tests." + kBR;
  s += std::string("Dudoit, Shaffer and Boldrick (2003) review a number of statistical protocols for controlling") +
       kBR;
  s += std::string("type I error rate in multiple comparisons.") + kBR;
  s += sRule + kBR;
  s += std::string("TestID                     P          pBH         pBY") + kBR;
  s += sDash + kBR;
  for (std::int32_t j = 1; j <= n; ++j) {
    const std::size_t k = static_cast<std::size_t>(j - 1);
    // Each mark in its own column with a blank either side, so that it never
    // reads as part of the P beside it; the figures end under their names.
    s += StrUtil::PadStr(sTestID[k], 13, true) + ' ';
    s += j <= kBH ? '*' : ' ';
    s += ' ';
    s += PrintUtil::PBelowRange(dP[k]) ? PrintUtil::PCell(dP[k], 12, 10) : Cell(dP[k], 10, 12);
    s += ' ';
    s += j <= kBY ? '+' : ' ';
    s += Cell(pBH[k], 8, 11);
    s += Cell(pBY[k], 8, 12);
    s += kBR;
  }
  s += sRule + kBR;
  s += std::string("* Significant by the criterion in Benjamini and Hochberg (1995)") + kBR;
  s += std::string("+ Significant by the criterion in Benjamini and Yekutieli (2001)") + kBR + kBR;
  s += std::string("Benjamini, Y. and Y. Hochberg. 1995. Controlling the false discovery rate: a practical and "
                   "powerful approach to multiple testing. J. R. Stat. Soc. B 57:289-300.") +
       kBR;
  s += std::string("Benjamini, Y. and D. Yekutieli. 2001. The control of the false discovery rate in multiple "
                   "testing under dependency. Ann. Stat. 29:1165-1188.") +
       kBR;
  s += std::string("Dudoit, S., J. P. Shaffer and J. C. Boldrick. 2003. Multiple hypothesis testing in microarray "
                   "experiments. Stat. Sci. 18:71-103.") +
       kBR;
  sOut = std::move(s);
}

} // namespace mFDR
