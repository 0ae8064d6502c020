// All-pairs and query matrices of the nucleotide models. Preparation
// (pooled frequencies, ambiguity shares, bit-plane encoding) is done once
// per call; each pair then costs one pass of NucPairTally and a handful of
// arithmetic.
#include "distance/mGenDist.h"

#include <cmath>
#include <limits>

#include "distance/NucFreq.h"
#include "distance/NucPairTally.h"
#include "platform/Ui.h"

namespace mGenDist {

namespace {

enum class PairResult { Ok, Missing, Quit };

struct PairData {
  Table4 S{}, T{};
  double dSum = 0; // unrounded compared total
  int32_t m = 0;   // rounded compared total
};

NucDiff::NucPairTally Prepare(const std::vector<std::string> &seqs, int32_t n, int32_t L, bool bExcludeQ,
                              const char *sSource) {
  if (n < 0 || L < 0 || static_cast<size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sSource);
  std::array<double, 4> freq{};
  NucFreq::GetPooledNucFreq(seqs, n, L, freq, true);
  std::string codeList;
  NucDiff::AmbigTableT amb;
  NucDiff::GetAmbigTable(freq, codeList, amb);
  NucDiff::NucPairTally tally(seqs, n, L);
  tally.SetShares(amb, bExcludeQ);
  return tally;
}

void Tally(const NucDiff::NucPairTally &t, int32_t i, int32_t j, PairData &pd) {
  pd.S = {};
  pd.dSum = t.PairTable(i, j, pd.T);
  pd.m = pd.dSum == 0 ? 0 : static_cast<int32_t>(NucDiff::RoundHalfEven(pd.dSum));
  if (pd.m > 0 || pd.dSum > 0)
    for (int r = 1; r < 4; ++r)
      for (int c = 0; c < r; ++c)
        pd.S[r][c] = pd.T[c][r] + pd.T[r][c];
}

// Proportion of differing sites among the compared ones.
double PropDiff(const PairData &pd) {
  return (pd.dSum - (pd.T[0][0] + pd.T[1][1] + pd.T[2][2] + pd.T[3][3])) / pd.dSum;
}

int64_t PairIndex(int32_t i, int32_t j) {
  if (i < j)
    std::swap(i, j);
  return static_cast<int64_t>(i) * (i - 1) / 2 + j;
}

std::string Num(int64_t v) { return std::to_string(v); }

// The all-pairs loop. fn(i, j, pd, d) computes one pair.
template <class Fn>
bool AllPairs(const NucDiff::NucPairTally &t, int32_t n, std::vector<double> &Out, bool bVector, int32_t *pMissing,
              Progress *pProgress, Fn fn) {
  const int64_t nPair = static_cast<int64_t>(n) * (n - 1) / 2;
  std::vector<double> vec(static_cast<size_t>(nPair > 0 ? nPair : 0), 0.0);
  std::vector<int32_t> missing;
  int32_t lCount = pMissing ? *pMissing : 0;
  if (pProgress) {
    pProgress->SetMin(0);
    pProgress->SetMax(nPair);
  }
  PairData pd;
  int64_t k = 0;
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = 0; j < i; ++j, ++k) {
      Tally(t, i, j, pd);
      double d = 0;
      switch (fn(i, j, pd, d)) {
      case PairResult::Quit:
        return false;
      case PairResult::Missing:
        missing.push_back(static_cast<int32_t>(k));
        ++lCount;
        break;
      case PairResult::Ok:
        vec[k] = d;
        break;
      }
      if (pProgress)
        pProgress->SetValue(k + 1);
    }
  if (pProgress)
    pProgress->SetValue(0);
  if (pMissing)
    *pMissing = lCount;
  if (!missing.empty() && !MissingPairRule(n, missing, static_cast<int32_t>(missing.size()), vec))
    return false;
  if (bVector) {
    Out = std::move(vec);
  } else {
    std::vector<double> sq(static_cast<size_t>(n) * n, 0.0);
    for (int32_t i = 1; i < n; ++i)
      for (int32_t j = 0; j < i; ++j)
        sq[static_cast<size_t>(i) * n + j] = vec[PairIndex(i, j)];
    Out = std::move(sq);
  }
  return true;
}

// The query loop: entry i is the distance of sequence i to sequence n-1.
template <class Fn> bool ToQuery(const NucDiff::NucPairTally &t, int32_t n, std::vector<double> &Out, Fn fn) {
  if (n >= 1 && Out.size() < static_cast<size_t>(n - 1))
    ErrHandler::Raise(ErrHandler::errSubscript, "ToQuery", "Output array too small");
  PairData pd;
  for (int32_t i = 0; i + 1 < n; ++i) {
    Tally(t, i, n - 1, pd);
    double d = 0;
    if (fn(i, n - 1, pd, d) == PairResult::Quit)
      return false;
    Out[i] = d;
  }
  return true;
}

PairResult AskNoShared(const std::string &sMsg, double &d) {
  if (Ui::MsgBox(sMsg, Ui::vbYesNo) != Ui::vbYes)
    return PairResult::Quit;
  d = kSaturated;
  return PairResult::Ok;
}

std::string QueryNoSharedMsg(int32_t i, int32_t n, bool bPText) {
  return "Sequences " + Num(i + 1) + " and " + Num(n) + " do not have shared sites. Do you want to continue (If " +
         (bPText ? "'Yes', the distance will be set to 9)?" : "'Yes', their distance will be set to 9)?");
}

// Row and column sums of T, each addition rounded half to even.
void RoundedMargins(const Table4 &T, std::vector<double> &r, std::vector<double> &c) {
  r.assign(4, 0.0);
  c.assign(4, 0.0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      r[i] = NucDiff::RoundHalfEven(r[i] + T[i][j]);
      c[j] = NucDiff::RoundHalfEven(c[j] + T[i][j]);
    }
}

MatB::DblMatrix ToMatrix(const Table4 &T) {
  MatB::DblMatrix F(4, std::vector<double>(4));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      F[i][j] = T[i][j];
  return F;
}

double PoissonAllPairs(double p) {
  const double a = 1 - 1.333333333333 * p;
  return (p >= 0.75 || a <= 0) ? kSaturated : -0.75 * std::log(a);
}

double KimuraPair(const PairData &pd) {
  const double P = (pd.S[1][0] + pd.S[3][2]) / pd.m;
  const double Q = (pd.S[2][0] + pd.S[3][0] + pd.S[2][1] + pd.S[3][1]) / pd.m;
  return CalcK80Dist(P, Q, pd.m);
}

double LogDetPair(const PairData &pd) {
  std::vector<double> r, c;
  RoundedMargins(pd.T, r, c);
  int sign = 0;
  const double logD = LogAbsDet(ToMatrix(pd.T), 4, sign);
  double logM = 0;
  bool bPos = sign > 0;
  for (int i = 0; i < 4 && bPos; ++i) {
    if (!(r[i] > 0 && c[i] > 0))
      bPos = false;
    else
      logM += std::log(r[i]) + std::log(c[i]);
  }
  // A singular table has no LogDet distance; 9 marks the pair, as for
  // the paralinear distance, and the caller's note says why.
  if (!bPos)
    return kSaturated;
  const double d0 = -0.25 * (logD - 0.5 * logM);
  const double R = r[0] + r[1] + r[2] + r[3], C = c[0] + c[1] + c[2] + c[3];
  const double m2 = static_cast<double>(pd.m) * pd.m;
  return d0 * (m2 / (R * C)) * (m2 / (R * C));
}

double Lake94Pair(const PairData &pd) {
  std::vector<double> r, c;
  RoundedMargins(pd.T, r, c);
  return CalcParalinearDist(ToMatrix(pd.T), r, c, 4);
}

// Base counts of every sequence (whole sequence, even shares) in A,G,C,U.
std::vector<Counts4> SeqCountsAGCU(const std::vector<std::string> &seqs, int32_t n) {
  std::vector<Counts4> v(static_cast<size_t>(n));
  for (int32_t s = 0; s < n; ++s) {
    Counts4 acgu{};
    NucDiff::GetSeqNucFreq(seqs[s], acgu);
    v[s] = {acgu[0], acgu[2], acgu[1], acgu[3]};
  }
  return v;
}

double TN84Pair(const PairData &pd, const Counts4 &c1, const Counts4 &c2) {
  const double p = (pd.S[1][0] + pd.S[2][0] + pd.S[2][1] + pd.S[3][0] + pd.S[3][1] + pd.S[3][2]) / pd.m;
  double d = 0;
  CalcTN84Dist(p, c1, c2, pd.m, pd.S, d);
  return d;
}

ImputeFn &Imputer() {
  static ImputeFn fn;
  return fn;
}

} // namespace

// ---- P and Poisson -------------------------------------------------------

bool GetNucPDist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                 bool bPoisson, bool bVector, int32_t &lMissing, bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetNucPDist");
  return AllPairs(t, n, Out, bVector, &lMissing, nullptr, [&](int32_t, int32_t, const PairData &pd, double &d) {
    if (pd.m == 0)
      return PairResult::Missing;
    const double p = PropDiff(pd);
    d = bPoisson ? PoissonAllPairs(p) : p;
    return PairResult::Ok;
  });
}

bool GetNucPDistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                        bool bPoisson) {
  const auto t = Prepare(seqs, n, L, true, "GetNucPDistToQuery");
  return ToQuery(t, n, Out, [&](int32_t i, int32_t, const PairData &pd, double &d) {
    if (pd.m == 0)
      return AskNoShared(QueryNoSharedMsg(i, n, true), d);
    const double p = PropDiff(pd);
    d = !bPoisson ? p : (p >= 1 ? kSaturated : -std::log(1 - p));
    return PairResult::Ok;
  });
}

// ---- JC69 ----------------------------------------------------------------

bool GetJC69Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, bool bVector,
                 bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetJC69Dist");
  return AllPairs(t, n, Out, bVector, nullptr, nullptr, [&](int32_t i, int32_t j, const PairData &pd, double &d) {
    if (pd.m == 0)
      return AskNoShared("Sequences " + Num(i + 1) + " and " + Num(j + 1) +
                             " do not have shared sites, so their distance cannot be computed. Do you want to "
                             "continue (if 'Yes', their distance will be set to 9?",
                         d);
    CalcJC69Dist(PropDiff(pd), pd.m, d);
    return PairResult::Ok;
  });
}

bool GetJC69DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out) {
  const auto t = Prepare(seqs, n, L, true, "GetJC69DistToQuery");
  return ToQuery(t, n, Out, [&](int32_t i, int32_t, const PairData &pd, double &d) {
    if (pd.m == 0)
      return AskNoShared(QueryNoSharedMsg(i, n, false), d);
    CalcJC69Dist(PropDiff(pd), pd.m, d);
    return PairResult::Ok;
  });
}

// ---- K80 -----------------------------------------------------------------

bool GetK80Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, bool bVector,
                int32_t &lMissing, bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetK80Dist");
  lMissing = 0;
  return AllPairs(t, n, Out, bVector, &lMissing, nullptr, [&](int32_t, int32_t, const PairData &pd, double &d) {
    if (pd.m == 0)
      return PairResult::Missing;
    d = KimuraPair(pd);
    return PairResult::Ok;
  });
}

bool GetK80DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                       bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetK80DistToQuery");
  return ToQuery(t, n, Out, [&](int32_t, int32_t, const PairData &pd, double &d) {
    d = pd.m == 0 ? kSaturated : KimuraPair(pd);
    return PairResult::Ok;
  });
}

// ---- TN84 ----------------------------------------------------------------

bool GetTN84Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, bool bVector,
                 bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetTN84Dist");
  const auto counts = SeqCountsAGCU(seqs, n);
  return AllPairs(t, n, Out, bVector, nullptr, nullptr, [&](int32_t i, int32_t j, const PairData &pd, double &d) {
    d = pd.m == 0 ? kSaturated : TN84Pair(pd, counts[i], counts[j]);
    return PairResult::Ok;
  });
}

bool GetTN84DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                        bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetTN84DistToQuery");
  const auto counts = SeqCountsAGCU(seqs, n);
  return ToQuery(t, n, Out, [&](int32_t i, int32_t q, const PairData &pd, double &d) {
    d = pd.m == 0 ? kSaturated : TN84Pair(pd, counts[i], counts[q]);
    return PairResult::Ok;
  });
}

// ---- F84 and TN93 --------------------------------------------------------

bool GetF84Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, double alpha,
                bool bVector, bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetF84Dist");
  return AllPairs(t, n, Out, bVector, nullptr, nullptr, [&](int32_t, int32_t, const PairData &pd, double &d) {
    double kappa = 0;
    d = CalcF84Dist(pd.S, pd.T, pd.m, alpha, kappa);
    return PairResult::Ok;
  });
}

bool GetF84DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                       double alpha, bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetF84DistToQuery");
  return ToQuery(t, n, Out, [&](int32_t, int32_t, const PairData &pd, double &d) {
    double kappa = 0;
    d = CalcF84Dist(pd.S, pd.T, pd.m, alpha, kappa);
    return PairResult::Ok;
  });
}

bool GetTN93Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, double alpha,
                 bool bVector, Progress *pProgress, bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetTN93Dist");
  return AllPairs(t, n, Out, bVector, nullptr, pProgress, [&](int32_t, int32_t, const PairData &pd, double &d) {
    double ratio = 0;
    d = CalcTN93Dist(pd.S, pd.T, pd.m, alpha, ratio);
    return PairResult::Ok;
  });
}

bool GetTN93DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                        double alpha, bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetTN93DistToQuery");
  return ToQuery(t, n, Out, [&](int32_t, int32_t, const PairData &pd, double &d) {
    double ratio = 0;
    d = CalcTN93Dist(pd.S, pd.T, pd.m, alpha, ratio);
    return PairResult::Ok;
  });
}

// ---- LogDet and Lake94 ---------------------------------------------------

bool GetLogDetDist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                   bool bVector, bool bExcludeQ, std::string *psNote) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetLogDetDist");
  const bool ok = AllPairs(t, n, Out, bVector, nullptr, nullptr, [&](int32_t, int32_t, const PairData &pd, double &d) {
    d = pd.m == 0 ? kSaturated : LogDetPair(pd);
    return PairResult::Ok;
  });
  if (ok && psNote)
    *psNote = SingularPairNote(CountSaturated(Out, Out.size()));
  return ok;
}

bool GetLogDetDistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                          bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetLogDetDistToQuery");
  return ToQuery(t, n, Out, [&](int32_t, int32_t, const PairData &pd, double &d) {
    d = pd.m == 0 ? kSaturated : LogDetPair(pd);
    return PairResult::Ok;
  });
}

bool GetLake94Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                   bool bVector, bool bExcludeQ, std::string *psNote) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetLake94Dist");
  const bool ok = AllPairs(t, n, Out, bVector, nullptr, nullptr, [&](int32_t, int32_t, const PairData &pd, double &d) {
    d = Lake94Pair(pd);
    return PairResult::Ok;
  });
  if (ok && psNote)
    *psNote = SingularPairNote(CountSaturated(Out, Out.size()));
  return ok;
}

bool GetLake94DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                          bool bExcludeQ) {
  const auto t = Prepare(seqs, n, L, bExcludeQ, "GetLake94DistToQuery");
  return ToQuery(t, n, Out, [&](int32_t, int32_t, const PairData &pd, double &d) {
    d = Lake94Pair(pd);
    return PairResult::Ok;
  });
}

// ---- List and imputation -------------------------------------------------

const std::vector<std::string> &NucDistNames() {
  static const std::vector<std::string> v = {
      "P",      "PoissonP",       "JC69",           "K80",            "TN84",
      "F84",    "TN93",           "GTR",            "LogDet",         "Lake94",
      "MLCompositeF84", "MLCompositeTN93", "LSCompositeF84", "LSCompositeTN93", "LSCompositeGTR"};
  return v;
}

void SetMissingDistImputer(ImputeFn fn) { Imputer() = std::move(fn); }

bool ImputeMissingDist(int32_t n, const std::vector<int32_t> &Missing, int32_t lCount, std::vector<double> &Dist,
                       std::string &sMsg, double dTol, int32_t lLimit) {
  if (Imputer())
    return Imputer()(n, Missing, lCount, Dist, sMsg, dTol, lLimit);
  std::vector<char> bMissing(Dist.size(), 0);
  std::string sNoLink;
  for (int32_t q = 0; q < lCount; ++q)
    bMissing.at(static_cast<size_t>(Missing.at(q))) = 1;
  for (int32_t q = 0; q < lCount; ++q) {
    const int32_t k = Missing[q];
    // Recover (i, j) of packed index k.
    int32_t i = 1;
    while (static_cast<int64_t>(i + 1) * i / 2 <= k)
      ++i;
    const int32_t j = static_cast<int32_t>(k - static_cast<int64_t>(i) * (i - 1) / 2);
    double best = std::numeric_limits<double>::infinity();
    for (int32_t s = 0; s < n; ++s) {
      if (s == i || s == j)
        continue;
      const auto a = PairIndex(i, s), b = PairIndex(s, j);
      if (bMissing[a] || bMissing[b])
        continue;
      best = std::min(best, Dist[a] + Dist[b]);
    }
    if (std::isfinite(best)) {
      Dist[k] = best;
    } else {
      // Nothing links the pair through a third sequence: it carries no
      // information, which is not the same as being identical.
      Dist[k] = kSaturated;
      sNoLink += (sNoLink.empty() ? "" : ", ") + Num(j + 1) + ".." + Num(i + 1);
    }
  }
  if (!sNoLink.empty())
    sMsg += "No third sequence overlaps both sequences of the pair(s) " + sNoLink +
            ", so their distance cannot be imputed and is set to 9 (undefined)." + std::string("\r\n");
  return true;
}

bool MissingPairRule(int32_t n, const std::vector<int32_t> &Missing, int32_t lCount, std::vector<double> &Dist) {
  const std::string crlf = "\r\n";
  const std::string sMsg =
      Num(lCount) + " pairs of sequences do not overlap, so no distance can be computed between them." + crlf +
      "If such pairs are few (e.g., 1 or 2 out of 10 or < 5 out of 100), then it is possible to impute such "
      "distances." +
      crlf + "However, imputing distances is a very slow process. A better alternative is to choose 'No' and click" +
      crlf + "'Phylogenetics | Maximum likelihood | PhyML'" + crlf + crlf +
      "To quit, click 'Yes'. To continue with distance imputation (Not recommended), click 'No'";
  if (Ui::MsgBox(sMsg, Ui::vbYesNo + Ui::vbQuestion) == Ui::vbYes)
    return false;
  std::string sText;
  ImputeMissingDist(n, Missing, lCount, Dist, sText, 1e-8, 1000);
  if (!sText.empty())
    Ui::MsgBox(sText, Ui::vbOKOnly + Ui::vbExclamation);
  return true;
}

int32_t CountSaturated(const std::vector<double> &Dist, size_t nEntries) {
  int32_t c = 0;
  for (size_t k = 0; k < nEntries && k < Dist.size(); ++k)
    c += Dist[k] == kSaturated ? 1 : 0;
  return c;
}

std::string SingularPairNote(int32_t lCount) {
  if (lCount <= 0)
    return "";
  return Num(lCount) + (lCount == 1 ? " pair of sequences has" : " pairs of sequences have") +
         " a singular divergence table (a state found in one sequence never meets one in the other, or nothing "
         "is compared), so the distance is undefined and set to 9.";
}

} // namespace mGenDist
