#include "distance/mGTRDist.h"

#include <cmath>

#include "distance/CompositePairs.h"
#include "distance/mGenDist.h"
#include "numeric/Matrix.h"
#include "util/ErrHandler.h"

namespace mGTRDist {

bool CalcGTRDistFromCounts(std::vector<std::vector<double>> &N, int32_t lDim, double &dDist, double dFail,
                           std::string *psWhy) {
  if (lDim != 4 || N.size() < 4)
    ErrHandler::Raise(ErrHandler::errSubscript, "CalcGTRDistFromCounts");
  for (int i = 1; i < 4; ++i)
    for (int j = 0; j < i; ++j)
      N[i][j] = N[j][i] = (N[i][j] + N[j][i]) / 2;
  double f[4] = {}, T = 0;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      f[i] += N[i][j];
    T += f[i];
  }
  for (int i = 0; i < 4; ++i)
    if (!(f[i] > 0)) {
      dDist = dFail;
      if (psWhy)
        *psWhy = T > 0 ? "a base occurs in neither sequence" : "no compared site";
      return false;
    }
  MatB::DblMatrix M(4, std::vector<double>(4)), L(4, std::vector<double>(4, 0.0));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      M[i][j] = N[i][j] / f[j];
  std::string sMsg;
  // The diagonal of log(M) is that of log(M'), so no transposition is needed.
  if (!Matrix::MatExpLog(M, 4, false, false, sMsg, L, 1e-8)) {
    dDist = dFail;
    if (psWhy)
      *psWhy = "no matrix logarithm";
    return false;
  }
  double d = 0;
  for (int i = 0; i < 4; ++i)
    d -= f[i] / T * L[i][i];
  dDist = d;
  return true;
}

namespace {

// Fills failed pairs from their F84 distances h: e = h + c h^2 with c the
// mean relative excess of GTR over F84 among the other pairs (0 when there
// are none to learn it from). Successful pairs are left as they are.
void F84Fallback(std::vector<double> &g, const std::vector<char> &bFailed, const std::vector<double> &h) {
  double SG = 0, SF = 0;
  int64_t nOk = 0;
  for (size_t k = 0; k < g.size(); ++k)
    if (!bFailed[k]) {
      SG += g[k];
      SF += h[k];
      ++nOk;
    }
  const double c = nOk > 0 && SF > 0 ? (SG / SF - 1) / (SF / nOk) : 0.0;
  for (size_t k = 0; k < g.size(); ++k)
    if (bFailed[k])
      g[k] = h[k] + c * h[k] * h[k];
}

// The GTR distance of every pair into g; failed pairs are flagged and
// listed ("j..i (why)").
std::string TallyGTR(const std::vector<std::string> &seqs, int32_t lNumSeq, int32_t lSeqLen, bool bExcludeQ,
                     bool bQuery, Progress *pProgress, std::vector<double> &g, std::vector<char> &bFailed) {
  std::string sList;
  CompositePairs::ForEachPair(seqs, lNumSeq, lSeqLen, bExcludeQ, bQuery, pProgress,
                              [&](int64_t k, const CompositePairs::PairTally &p) {
                                std::vector<std::vector<double>> N(4, std::vector<double>(4));
                                for (int a = 0; a < 4; ++a)
                                  for (int b = 0; b < 4; ++b)
                                    N[a][b] = p.T[a][b];
                                std::string sWhy;
                                if (!CalcGTRDistFromCounts(N, 4, g[k], mGenDist::kSaturated, &sWhy)) {
                                  bFailed[k] = 1;
                                  sList += (sList.empty() ? "" : ", ") + CompositePairs::PairLabel(p.i, p.j) +
                                           " (" + sWhy + ")";
                                }
                              });
  return sList;
}

std::string FailNote(const std::string &sList) {
  return sList.empty() ? ""
                       : "No GTR distance for the pair(s) " + sList +
                             "; their distance is predicted from the F84 distance.";
}

} // namespace

bool GetGTRDist(const std::vector<std::string> &seqs, int32_t lNumSeq, int32_t lSeqLen, std::vector<double> &dDist,
                bool bVector, Progress *pProgress, bool bExcludeQ, std::string *psNote) {
  const int64_t nPair = static_cast<int64_t>(lNumSeq) * (lNumSeq - 1) / 2;
  std::vector<double> g(static_cast<size_t>(nPair), 0.0);
  std::vector<char> bFailed(static_cast<size_t>(nPair), 0);
  const std::string sList = TallyGTR(seqs, lNumSeq, lSeqLen, bExcludeQ, false, pProgress, g, bFailed);
  if (!sList.empty()) {
    std::vector<double> h;
    mGenDist::GetF84Dist(seqs, lNumSeq, lSeqLen, h, 0, true, true);
    F84Fallback(g, bFailed, h);
  }
  if (psNote)
    *psNote = FailNote(sList);
  CompositePairs::Deliver(g, lNumSeq, bVector, dDist);
  return true;
}

bool GetGTRDistToQuery(const std::vector<std::string> &seqs, int32_t lNumSeq, int32_t lSeqLen,
                       std::vector<double> &dDist, bool bExcludeQ, std::string *psNote) {
  if (lNumSeq >= 1 && dDist.size() < static_cast<size_t>(lNumSeq - 1))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetGTRDistToQuery", "Output array too small");
  const auto nPair = static_cast<size_t>(lNumSeq > 0 ? lNumSeq - 1 : 0);
  std::vector<double> g(nPair, 0.0);
  std::vector<char> bFailed(nPair, 0);
  const std::string sList = TallyGTR(seqs, lNumSeq, lSeqLen, bExcludeQ, true, nullptr, g, bFailed);
  if (!sList.empty()) {
    std::vector<double> h(nPair, 0.0);
    mGenDist::GetF84DistToQuery(seqs, lNumSeq, lSeqLen, h, 0, true);
    F84Fallback(g, bFailed, h);
  }
  for (size_t k = 0; k < nPair; ++k)
    dDist[k] = g[k];
  if (psNote)
    *psNote = FailNote(sList);
  return true;
}

} // namespace mGTRDist
