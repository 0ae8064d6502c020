#include "composition/mNucSubstTables.h"

#include "composition/NucCompCommon.h"
#include "util/ErrHandler.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cstdlib>

namespace mNucDiff {

using NucComp::kCrLf;

namespace {

// Class values in report order from the two tables (A 0, G 1, C 2, U 3).
std::array<double, 10> Classes(const Table4 &T, const Table4 &S) {
  return {T[0][0], T[2][2], T[1][1], T[3][3], S[1][0], S[3][2], S[2][0], S[3][0], S[2][1], S[3][1]};
}

void AppendLine(std::string &s, const char *sLabel, const std::array<double, 10> &v, int w) {
  s += StrUtil::PadStr(sLabel, 4, true);
  for (int k = 0; k < 10; ++k) s += StrUtil::FormatNumWidth(v[k], k < 4 ? w + 3 : w, 0);
  s += kCrLf;
}

} // namespace

ObsExp ComputeObsExp(const Table4 &T, const Table4 &S) {
  ObsExp r;
  r.obs = Classes(T, S);
  const auto &o = r.obs; // AA CC GG TT AG CT AC AT CG GT
  auto R = NucDiff::RoundHalfEven;
  const double nA = R(2 * o[0] + o[4] + o[6] + o[7]);
  const double nC = R(2 * o[1] + o[6] + o[8] + o[5]);
  const double nG = R(2 * o[2] + o[4] + o[8] + o[9]);
  const double nT = R(2 * o[3] + o[5] + o[7] + o[9]);
  const double nSame = R(o[0] + o[1] + o[2] + o[3]);
  const double nDiff = R(o[4] + o[5] + o[6] + o[7] + o[8] + o[9]);
  const double g = nA + nC + nG + nT;
  if (g <= 0) return r;
  const double pA = nA / g, pC = nC / g, pG = nG / g, pT = nT / g;
  const double sumSame = pA * pA + pC * pC + pG * pG + pT * pT;
  const double sumDiff = pA * pG + pC * pT + pA * pC + pA * pT + pC * pG + pG * pT;
  if (sumDiff <= 0) return r;
  r.bHasExp = true;
  r.exp = {nSame * pA * pA / sumSame, nSame * pC * pC / sumSame, nSame * pG * pG / sumSame,
           nSame * pT * pT / sumSame, nDiff * pA * pG / sumDiff, nDiff * pC * pT / sumDiff,
           nDiff * pA * pC / sumDiff, nDiff * pA * pT / sumDiff, nDiff * pC * pG / sumDiff,
           nDiff * pG * pT / sumDiff};
  return r;
}

std::string FormatObsExpLines(const Table4 &T, const Table4 &S, int w) {
  const ObsExp oe = ComputeObsExp(T, S);
  std::string s;
  AppendLine(s, "Obs", oe.obs, w);
  if (oe.bHasExp) AppendLine(s, "Exp", oe.exp, w);
  s += kCrLf;
  return s;
}

std::string FormatObsExpTable(const std::vector<std::string> &sLabel, const Table4 &T, const Table4 &S, int w) {
  std::string s = FormatObsExpLines(T, S, w);
  FormatMatrix::Matrix mS(4, std::vector<double>(4)), mT(4, std::vector<double>(4));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      mS[i][j] = i > j ? S[i][j] : 0.0;
      mT[i][j] = T[i][j];
    }
  s += FormatMatrix::FormatDistMatrix(mS, 4, sLabel, 1, false);
  s += kCrLf;
  FormatMatrix::CountMargins m;
  m.vRowSub.assign(4, 0.0);
  m.vColSub.assign(4, 0.0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      m.vRowSub[i] += T[i][j];
      m.vColSub[j] += T[i][j];
      m.vTotal += T[i][j];
    }
  auto props = [](const std::vector<double> &v) {
    double t = 0;
    for (double x : v) t += x;
    std::vector<double> p(v.size(), 0.0);
    if (t > 0)
      for (size_t i = 0; i < v.size(); ++i) p[i] = v[i] / t;
    return p;
  };
  m.vRowProp = props(m.vRowSub);
  m.vColProp = props(m.vColSub);
  s += FormatMatrix::FormatCountTable(sLabel, 4, mT, m, 1);
  s += kCrLf;
  s += kCrLf;
  return s;
}

void GetPairSeqIndices(const std::vector<std::string> &sLabels, int32_t m, std::vector<int32_t> &lFirst,
                       std::vector<int32_t> &lSecond, std::vector<int32_t> &lDistinct, int32_t &lNumDistinct) {
  if (m < 0 || static_cast<size_t>(m) > sLabels.size()) ErrHandler::Raise(ErrHandler::errSubscript, "GetPairSeqIndices");
  lFirst.assign(static_cast<size_t>(m), 0);
  lSecond.assign(static_cast<size_t>(m), 0);
  std::vector<int32_t> all;
  all.reserve(2 * static_cast<size_t>(m));
  for (int32_t k = 0; k < m; ++k) {
    const std::string &s = sLabels[static_cast<size_t>(k)];
    const size_t p = s.find('.');
    if (p == std::string::npos || p == 0 || p + 2 >= s.size())
      ErrHandler::Raise(ErrHandler::errTypeMismatch, "GetPairSeqIndices", "Not a sequence pair: " + s);
    lFirst[k] = std::atoi(s.substr(0, p).c_str()) - 1;
    lSecond[k] = std::atoi(s.substr(p + 2).c_str()) - 1;
    all.push_back(lFirst[k]);
    all.push_back(lSecond[k]);
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  lDistinct = all;
  lNumDistinct = static_cast<int32_t>(all.size());
}

std::string ClassHeading(int w, bool bIsDNA) {
  // Each label stands at the right end of its field, over its numbers.
  const int wi = w + 3;
  const int idW = 4 * wi, tsW = 2 * w, tvW = 4 * w;
  auto Group = [](const std::string &sName, int width) {
    // "---Name---" filling the width, the name centred, leaving one blank
    // on the left so neighbouring groups stay apart.
    const int run = width - 1;
    std::string s(static_cast<size_t>(std::max(run, 0)), '-');
    const int at = std::max(0, (run - static_cast<int>(sName.size())) / 2);
    if (static_cast<int>(sName.size()) <= run) s.replace(static_cast<size_t>(at), sName.size(), sName);
    else s = sName;
    return " " + s;
  };
  std::string s(4, ' ');
  s += Group("Identical", idW) + Group("Transition", tsW) + Group("Transversion", tvW) + kCrLf;
  const char *lab[10] = {"AA", "CC", "GG", bIsDNA ? "TT" : "UU", "AG", bIsDNA ? "CT" : "CU",
                         "AC", bIsDNA ? "AT" : "AU", "CG", bIsDNA ? "GT" : "GU"};
  s += "    ";
  for (int k = 0; k < 10; ++k) s += StrUtil::PadStr(lab[k], k < 4 ? wi : w, false);
  s += kCrLf;
  return s;
}

} // namespace mNucDiff
