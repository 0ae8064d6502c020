#include "distance/mGenDist_AA.h"

#include <cmath>
#include <optional>

#include "distance/CAADis.h"
#include "distance/Phenetics.h"
#include "distance/mAAProperty.h"
#include "distance/mGenDist.h"
#include "numeric/StatDescriptive.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"

namespace mGenDist {
namespace {

constexpr std::string_view kAA20 = "ARNDCQEGHILKMFPSTWYV";
constexpr double kGammaShape = 0.65;

std::uint8_t Code(const AAIndexTable &idx, char ch, const char *sSource) {
  const auto b = static_cast<unsigned char>(ch);
  if (b > 90) ErrHandler::Raise(ErrHandler::errSubscript, sSource, "Lower-case or unknown byte in a sequence.");
  return idx[b];
}

std::size_t NumPairs(std::int32_t n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2; }

// Writes the packed vector to Out in the layout asked for.
void Deliver(const std::vector<double> &v, std::int32_t n, bool bVector, std::vector<double> &Out) {
  if (bVector) {
    Out = v;
    return;
  }
  std::vector<double> sq(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  std::size_t k = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j) sq[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)] = v[k++];
  Out = std::move(sq);
}

// Every pair (i first, j second) in pair order.
template <class Fn> bool AllPairs(std::int32_t n, bool bVector, std::vector<double> &Out, Fn pairDist) {
  std::vector<double> v(NumPairs(n));
  std::size_t k = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j) v[k++] = pairDist(i, j);
  Deliver(v, n, bVector, Out);
  return true;
}

// Every pair, for a distance a pair may lack (no value): such pairs are
// counted into lMissing and the missing-pair rule follows the loop (false
// leaves Out untouched).
template <class Fn>
bool AllPairs(std::int32_t n, bool bVector, std::vector<double> &Out, std::int32_t &lMissing, Fn pairDist) {
  std::vector<double> v(NumPairs(n), 0.0);
  std::vector<std::int32_t> missing;
  std::size_t k = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = 0; j < i; ++j, ++k) {
      const std::optional<double> d = pairDist(i, j);
      if (d) {
        v[k] = *d;
        continue;
      }
      missing.push_back(static_cast<std::int32_t>(k));
      ++lMissing;
    }
  if (!missing.empty() && !MissingPairRule(n, missing, static_cast<std::int32_t>(missing.size()), v)) return false;
  Deliver(v, n, bVector, Out);
  return true;
}

template <class Fn> bool ToQuery(std::int32_t n, std::vector<double> &Out, Fn pairDist) {
  if (n < 1 || static_cast<std::int32_t>(Out.size()) < n - 1)
    ErrHandler::Raise(ErrHandler::errSubscript, "DistToQuery", "The output holds fewer than n - 1 entries.");
  for (std::int32_t j = 0; j < n - 1; ++j) Out[static_cast<std::size_t>(j)] = pairDist(j, n - 1);
  return true;
}

// Every sequence must hold at least L positions: reading past the end of
// a shorter one is refused with error 9, as the nucleotide matrices do.
void CheckLengths(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, const char *sSource) {
  if (n < 0 || L < 0 || static_cast<std::size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sSource);
  for (std::int32_t s = 0; s < n; ++s)
    if (seqs[static_cast<std::size_t>(s)].size() < static_cast<std::size_t>(L))
      ErrHandler::Raise(ErrHandler::errSubscript, sSource,
                        "Sequence " + std::to_string(s + 1) + " is shorter than the alignment length " +
                            std::to_string(L) + ".");
}

double PoissonFromP(double p, std::int32_t mode) {
  if (p <= 0.0) return 0.0;
  if (mode == 0) return p;
  if (p >= 1.0) return kSaturated;
  if (mode == 1) return -std::log(1.0 - p);
  return kGammaShape * (std::pow(1.0 - p, kGammaExp) - 1.0);
}

void Marginals(const MatB::DblMatrix &F, std::int32_t k, std::vector<double> &r, std::vector<double> &c) {
  r.assign(static_cast<std::size_t>(k), 0.0);
  c.assign(static_cast<std::size_t>(k), 0.0);
  for (std::int32_t i = 0; i < k; ++i)
    for (std::int32_t j = 0; j < k; ++j) {
      r[static_cast<std::size_t>(i)] += F[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      c[static_cast<std::size_t>(j)] += F[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
}

// Whole-sequence residue counts of one sequence over positions 0..L-1.
struct SeqCounts {
  double N = 0.0;
  double logProd = 0.0; // ln of the product of the twenty counts (-inf when one is 0)
};

SeqCounts CountResidues(const std::string &s, std::int32_t L, const AAIndexTable &idx) {
  std::array<double, 20> c{};
  const std::size_t len = std::min(s.size(), static_cast<std::size_t>(std::max(L, 0)));
  for (std::size_t t = 0; t < len; ++t) {
    const auto a = Code(idx, s[t], "GetAALogDetDist");
    if (a < 20) c[a] += 1.0;
  }
  SeqCounts sc;
  for (double v : c) {
    sc.N += v;
    sc.logProd += v > 0 ? std::log(v) : -HUGE_VAL;
  }
  return sc;
}

double LogDetPair(const std::string &x, const std::string &y, const SeqCounts &cx, const SeqCounts &cy) {
  MatB::DblMatrix F;
  CountAAPairs(x, y, F, true);
  double N = 0.0;
  for (const auto &row : F)
    for (double v : row) N += v;
  int sign = 0;
  const double logDet = LogAbsDet(F, 20, sign);
  if (sign > 0 && std::isfinite(cx.logProd) && std::isfinite(cy.logProd)) {
    const double d0 = -(logDet - 0.5 * (cx.logProd + cy.logProd)) / 20.0;
    return std::exp(20.0 * std::log(N) - 10.0 * std::log(cx.N) - 10.0 * std::log(cy.N)) * d0;
  }
  // A singular table (an amino acid found in one sequence never meets one
  // in the other) has no LogDet distance: 9, as the paralinear distance.
  return kSaturated;
}

double Lake94Pair(const std::string &x, const std::string &y) {
  MatB::DblMatrix F;
  CountAAPairs(x, y, F, true);
  std::vector<double> r, c;
  Marginals(F, 20, r, c);
  return CalcParalinearDist(F, r, c, 20);
}

std::array<bool, 64> SenseCodons() {
  std::array<bool, 64> sense{};
  sense.fill(true);
  if (tGenCode.AA.size() == 64) {
    for (std::size_t i = 0; i < 64; ++i) sense[i] = tGenCode.AA[i] != '*';
  } else {
    sense[48] = sense[50] = sense[56] = false; // UAA, UAG, UGA
  }
  return sense;
}

double CodLake94Pair(const std::string &x, const std::string &y) {
  MatB::DblMatrix F;
  std::vector<double> r, c;
  std::int32_t k = 0;
  CodonPairTableSense(x, y, F, r, c, k);
  if (k == 0) return kSaturated;
  return CalcParalinearDist(F, r, c, k);
}

// The property-vector entry of a byte for the property-set profiles.
std::size_t PropEntry(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  if (b > 90) ErrHandler::Raise(ErrHandler::errSubscript, "GetAAMultiPropDist", "Lower-case byte in a sequence.");
  const auto k = kAA20.find(ch);
  if (k != std::string_view::npos) return k;
  if (ch == 'B') return 20;
  if (ch == 'Z') return 21;
  return 22;
}

std::vector<std::uint8_t> PropSet(const std::string &sName) {
  if (sName == "VolPolReq") return {2, 7};
  if (sName == "CVP") return {0, 2, 1};
  if (sName == "VPolRAro") return {2, 7, 5};
  ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetAAMultiPropDist", "Unknown property set '" + sName + "'.");
  return {};
}

double MultiPropPair(std::string_view s1, std::string_view s2, std::int32_t L,
                     const std::vector<std::array<double, 23>> &vecs) {
  if (L < 1 || s1.size() < static_cast<std::size_t>(L) || s2.size() < static_cast<std::size_t>(L))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetAAMultiPropDistPair");
  double sum = 0.0;
  for (const auto &v : vecs) sum += CorrelKnown(s1, s2, L, [&](char ch) { return v[PropEntry(ch)]; });
  return 1.0 - sum / static_cast<double>(vecs.size());
}

} // namespace

double AALogDetPair(const std::string &x, const std::string &y, std::int32_t L) {
  const auto idx = AAIndex();
  return LogDetPair(x, y, CountResidues(x, L, idx), CountResidues(y, L, idx));
}

AAIndexTable AAIndex() {
  AAIndexTable t(91, 21);
  for (std::size_t i = 0; i < kAA20.size(); ++i) t[static_cast<unsigned char>(kAA20[i])] = static_cast<std::uint8_t>(i);
  t['*'] = 20;
  return t;
}

void CountAAPairs(std::string_view x, std::string_view y, MatB::DblMatrix &F, bool bStdOnly) {
  static const AAIndexTable idx = AAIndex();
  F.assign(21, std::vector<double>(21, 0.0));
  if (y.size() < x.size()) ErrHandler::Raise(ErrHandler::errSubscript, "CountAAPairs", "The second sequence is shorter.");
  for (std::size_t t = 0; t < x.size(); ++t) {
    const auto a = Code(idx, x[t], "CountAAPairs"), b = Code(idx, y[t], "CountAAPairs");
    if (bStdOnly ? (a < 20 && b < 20) : (a < 21 && b < 21)) F[a][b] += 1.0;
  }
  F.resize(20);
  for (auto &row : F) row.resize(20);
}

void CountAAFreq(std::string_view seq, std::vector<std::int32_t> &counts, std::string_view sLetters, bool bAdd) {
  std::array<std::int32_t, 256> byCode{};
  for (char ch : seq) ++byCode[static_cast<unsigned char>(ch)];
  if (!bAdd || counts.size() != sLetters.size()) {
    if (!bAdd) counts.assign(sLetters.size(), 0);
    else counts.resize(sLetters.size(), 0);
  }
  for (std::size_t i = 0; i < sLetters.size(); ++i) counts[i] += byCode[static_cast<unsigned char>(sLetters[i])];
}

void CountAADiff(std::string_view x, std::string_view y, std::int32_t L, std::int64_t &lDiff, std::int64_t &lComp) {
  if (L < 0 || x.size() < static_cast<std::size_t>(L) || y.size() < static_cast<std::size_t>(L))
    ErrHandler::Raise(ErrHandler::errSubscript, "CountAADiff", "A sequence is shorter than the alignment.");
  lDiff = lComp = 0;
  for (std::size_t t = 0; t < static_cast<std::size_t>(L); ++t) {
    const char a = x[t], b = y[t];
    if (AAMissing(a) || AAMissing(b)) continue;
    ++lComp;
    lDiff += a != b;
  }
}

double CorrelKnown(std::string_view x, std::string_view y, std::int32_t L, const std::function<double(char)> &value) {
  std::vector<double> vx, vy;
  for (std::size_t t = 0; t < static_cast<std::size_t>(std::max(L, 0)); ++t) {
    if (AAUnknown(x[t]) || AAUnknown(y[t])) continue;
    vx.push_back(value(x[t]));
    vy.push_back(value(y[t]));
  }
  const auto m = static_cast<std::int32_t>(vx.size());
  return m < 2 && m < L ? 0.0 : StatDescriptive::Correl(vx, vy, m);
}

double AAPoissonFromCounts(std::int64_t lDiff, std::int64_t lComp, std::int32_t mode) {
  return PoissonFromP(static_cast<double>(lDiff) / static_cast<double>(lComp), mode);
}

bool GetAAPoissonDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                      std::int32_t mode, bool bVector, std::int32_t &lMissing) {
  CheckLengths(seqs, n, L, "GetAAPoissonDist");
  return AllPairs(n, bVector, Out, lMissing, [&](std::int32_t i, std::int32_t j) -> std::optional<double> {
    std::int64_t diff = 0, comp = 0;
    CountAADiff(seqs[static_cast<std::size_t>(i)], seqs[static_cast<std::size_t>(j)], L, diff, comp);
    if (comp == 0) return std::nullopt;
    return AAPoissonFromCounts(diff, comp, mode);
  });
}

bool GetAAPoissonDistToQuery(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                             std::vector<double> &Out, std::int32_t mode) {
  CheckLengths(seqs, n, L, "GetAAPoissonDistToQuery");
  return ToQuery(n, Out, [&](std::int32_t j, std::int32_t q) {
    std::int64_t diff = 0, comp = 0;
    CountAADiff(seqs[static_cast<std::size_t>(j)], seqs[static_cast<std::size_t>(q)], L, diff, comp);
    return comp == 0 ? 1.0 : AAPoissonFromCounts(diff, comp, mode);
  });
}

bool GetAALogDetDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                     bool bVector, std::string *psNote) {
  const auto idx = AAIndex();
  std::vector<SeqCounts> sc;
  for (std::int32_t s = 0; s < n; ++s) sc.push_back(CountResidues(seqs[static_cast<std::size_t>(s)], L, idx));
  AllPairs(n, bVector, Out, [&](std::int32_t i, std::int32_t j) {
    return LogDetPair(seqs[static_cast<std::size_t>(i)], seqs[static_cast<std::size_t>(j)], sc[static_cast<std::size_t>(i)],
                      sc[static_cast<std::size_t>(j)]);
  });
  if (psNote) *psNote = SingularPairNote(CountSaturated(Out, Out.size()));
  return true;
}

bool GetAALogDetDistToQuery(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                            std::vector<double> &Out) {
  const auto idx = AAIndex();
  std::vector<SeqCounts> sc;
  for (std::int32_t s = 0; s < n; ++s) sc.push_back(CountResidues(seqs[static_cast<std::size_t>(s)], L, idx));
  return ToQuery(n, Out, [&](std::int32_t j, std::int32_t q) {
    return LogDetPair(seqs[static_cast<std::size_t>(j)], seqs[static_cast<std::size_t>(q)], sc[static_cast<std::size_t>(j)],
                      sc[static_cast<std::size_t>(q)]);
  });
}

bool GetAALake94Dist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t, std::vector<double> &Out,
                     bool bVector, std::string *psNote) {
  AllPairs(n, bVector, Out, [&](std::int32_t i, std::int32_t j) {
    return Lake94Pair(seqs[static_cast<std::size_t>(i)], seqs[static_cast<std::size_t>(j)]);
  });
  if (psNote) *psNote = SingularPairNote(CountSaturated(Out, Out.size()));
  return true;
}

bool GetAALake94DistToQuery(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t,
                            std::vector<double> &Out) {
  return ToQuery(n, Out, [&](std::int32_t j, std::int32_t q) {
    return Lake94Pair(seqs[static_cast<std::size_t>(j)], seqs[static_cast<std::size_t>(q)]);
  });
}

void CodonPairTableSense(std::string_view x, std::string_view y, MatB::DblMatrix &F, std::vector<double> &r,
                         std::vector<double> &c, std::int32_t &k) {
  MatB::DblMatrix full;
  CodSeqUtil::CountCodonPairs(CodSeqUtil::AsBytes(x), CodSeqUtil::AsBytes(y), full);
  const auto sense = SenseCodons();
  std::vector<double> r64, c64;
  Marginals(full, 64, r64, c64);
  std::vector<std::size_t> keep;
  for (std::size_t i = 0; i < 64; ++i)
    if (sense[i] && (r64[i] > 0 || c64[i] > 0)) keep.push_back(i);
  k = static_cast<std::int32_t>(keep.size());
  F.assign(keep.size(), std::vector<double>(keep.size(), 0.0));
  for (std::size_t a = 0; a < keep.size(); ++a)
    for (std::size_t b = 0; b < keep.size(); ++b) F[a][b] = full[keep[a]][keep[b]];
  Marginals(F, k, r, c);
}

bool GetCodLake94Dist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t, std::vector<double> &Out,
                      bool bVector, std::string *psNote) {
  AllPairs(n, bVector, Out, [&](std::int32_t i, std::int32_t j) {
    return CodLake94Pair(seqs[static_cast<std::size_t>(i)], seqs[static_cast<std::size_t>(j)]);
  });
  if (psNote) *psNote = SingularPairNote(CountSaturated(Out, Out.size()));
  return true;
}

bool GetCodLake94DistToQuery(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t,
                             std::vector<double> &Out) {
  return ToQuery(n, Out, [&](std::int32_t j, std::int32_t q) {
    return CodLake94Pair(seqs[static_cast<std::size_t>(j)], seqs[static_cast<std::size_t>(q)]);
  });
}

bool GetAAPropDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                   std::uint8_t iProp, bool bVector) {
  CheckLengths(seqs, n, L, "GetAAPropDist");
  std::size_t rows = static_cast<std::size_t>(std::max(L, 0));
  for (std::int32_t s = 0; s < n; ++s) rows = std::max(rows, seqs[static_cast<std::size_t>(s)].size());
  MatB::DblMatrix m(rows, std::vector<double>(static_cast<std::size_t>(n), 0.0));
  Phenetics::GetAAPropMatrix(seqs, L, n, iProp, m);
  m.resize(static_cast<std::size_t>(L));
  // A '?' has no value: each pair is correlated over the positions where
  // neither sequence holds one.
  const double kUnknown = -HUGE_VAL;
  for (std::int32_t s2 = 0; s2 < n; ++s2)
    for (std::size_t t = 0; t < static_cast<std::size_t>(L); ++t)
      if (AAUnknown(seqs[static_cast<std::size_t>(s2)][t])) m[t][static_cast<std::size_t>(s2)] = kUnknown;
  MatB::DblMatrix R(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0.0));
  StatDescriptive::CorrelMatrixMissing(m, R, L, n, kUnknown);
  return AllPairs(n, bVector, Out, [&](std::int32_t i, std::int32_t j) {
    return 1.0 - R[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  });
}

bool GetAAMultiPropDistPair(std::string_view seq1, std::string_view seq2, double &distance, std::int32_t L,
                            const std::string &sName) {
  std::vector<std::array<double, 23>> vecs;
  for (auto p : PropSet(sName)) vecs.push_back(mAAProperty::GetAAPropVal(p));
  distance = MultiPropPair(seq1, seq2, L, vecs);
  return true;
}

bool GetAAMultiPropDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                        std::vector<double> &Out, const std::string &sName, bool bVector) {
  CheckLengths(seqs, n, L, "GetAAMultiPropDist");
  std::vector<std::array<double, 23>> vecs;
  for (auto p : PropSet(sName)) vecs.push_back(mAAProperty::GetAAPropVal(p));
  return AllPairs(n, bVector, Out, [&](std::int32_t i, std::int32_t j) {
    return MultiPropPair(seqs[static_cast<std::size_t>(i)], seqs[static_cast<std::size_t>(j)], L, vecs);
  });
}

bool GetMeanGMDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                   std::uint8_t G0M1, bool bVector, std::int32_t &lMissing) {
  CheckLengths(seqs, n, L, "GetMeanGMDist");
  CAADis dis;
  CAADis::Table D{};
  if (!dis.Initialize(true, G0M1, 0, &D)) {
    Out.assign(bVector ? NumPairs(n) : static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    return false;
  }
  std::vector<std::vector<std::uint8_t>> codes(static_cast<std::size_t>(n));
  for (std::int32_t s = 0; s < n; ++s)
    for (std::int32_t t = 0; t < L; ++t)
      codes[static_cast<std::size_t>(s)].push_back(static_cast<std::uint8_t>(
          dis.IndexOf(static_cast<std::int16_t>(static_cast<unsigned char>(seqs[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)])))));
  return AllPairs(n, bVector, Out, lMissing, [&](std::int32_t i, std::int32_t j) -> std::optional<double> {
    const std::string &x = seqs[static_cast<std::size_t>(i)], &y = seqs[static_cast<std::size_t>(j)];
    const auto &a = codes[static_cast<std::size_t>(i)], &b = codes[static_cast<std::size_t>(j)];
    double sum = 0.0;
    std::int64_t comp = 0;
    for (std::size_t t = 0; t < a.size(); ++t) {
      // A '?' is no residue: no dissimilarity, not even that of a stop.
      if (AAUnknown(x[t]) || AAUnknown(y[t])) continue;
      ++comp;
      sum += a[t] >= b[t] ? D[a[t]][b[t]] : D[b[t]][a[t]];
    }
    if (comp == 0 && L > 0) return std::nullopt;
    return comp > 0 ? sum / static_cast<double>(comp) : 0.0;
  });
}

const std::vector<std::string> &AADistNames() {
  static const std::vector<std::string> names = {
      "P", "PoissonP", "GrishinD", "LogDet", "Lake94", "MeanMiyata", "MeanGrantham", "ChemCompSideChain",
      "VolumeG74", "PolarityG74", "PolarReq", "AromaticitySneath66", "HydrophobicityKyte82", "IsoelectricPoint69",
      "VolPolReq", "CVP", "VPolRAro"};
  return names;
}

const std::vector<std::string> &CodDistNames() {
  // Codon data have one distance of their own besides Li93: the paralinear
  // distance over codon pairs. It is listed once, under its own name; a
  // "LogDet" entry computed the same paralinear value under another name.
  static const std::vector<std::string> names = {"Li93Ks", "Li93Ka", "Li93Weighted", "Lake94"};
  return names;
}

bool GetAADistByIndex(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                      std::int32_t iDistInd, bool bVector, std::int32_t &lMissing) {
  const auto &names = AADistNames();
  if (iDistInd < 0 || iDistInd >= static_cast<std::int32_t>(names.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, "GetAADistByIndex", "No amino-acid distance of this number.");
  switch (iDistInd) {
  case 0: case 1: case 2: return GetAAPoissonDist(seqs, n, L, Out, iDistInd, bVector, lMissing);
  case 3: return GetAALogDetDist(seqs, n, L, Out, bVector);
  case 4: return GetAALake94Dist(seqs, n, L, Out, bVector);
  case 5: return GetMeanGMDist(seqs, n, L, Out, 1, bVector, lMissing);
  case 6: return GetMeanGMDist(seqs, n, L, Out, 0, bVector, lMissing);
  case 14: case 15: case 16:
    return GetAAMultiPropDist(seqs, n, L, Out, names[static_cast<std::size_t>(iDistInd)], bVector);
  default:
    return GetAAPropDist(seqs, n, L, Out, Phenetics::GetAAPropIndex(names[static_cast<std::size_t>(iDistInd)]), bVector);
  }
}

} // namespace mGenDist
