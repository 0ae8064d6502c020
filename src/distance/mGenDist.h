// Nucleotide distances: the per-pair formulas (JC69, K80, TN84, F84, TN93,
// paralinear / LogDet, p and Poisson with variance) and the all-pairs and
// query matrices built on the pair tallies of NucDiff.
//
// Pair tables T and folded tables S are NucDiff::Table4 in A,G,C,U order;
// S is read only below its diagonal (S[i][j], i > j). n is the number of
// compared sites. alpha > 0 selects the gamma form of F84 and TN93
// (L(w) = alpha (w^(-1/alpha) - 1) in place of -ln w). The distance 9 stands
// for a saturated or undefined pair everywhere. None of the formulas shows a
// message or raises an error: each guard answers with a value, and a pair
// without compared sites (n = 0) gives 9.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "distance/NucDiff.h"
#include "numeric/MatB.h"
#include "platform/Progress.h"

namespace mGenDist {

using NucDiff::Table4;
using Counts4 = std::array<double, 4>;

inline constexpr double kSaturated = 9.0;

// ---- Pair formulas -------------------------------------------------------

void CalcJC69Dist(double p, int32_t n, double &d);
void CalcJC69DistVar(double p, int32_t n, double &d, double &var);

double CalcK80Dist(double P, double Q, int32_t n);
// kappa is written only when the logarithm form applies and Q > 0.
void CalcK80DistVar(double P, double Q, int32_t n, double &d, double &var, double &kappa);

// Tajima-Nei: counts1 and counts2 are each sequence's base counts in A,G,C,U
// order (the pair table's order).
void CalcTN84Dist(double p, const Counts4 &counts1, const Counts4 &counts2, int32_t n, const Table4 &S, double &d);
void CalcTN84DistVar(double p, const Counts4 &counts1, const Counts4 &counts2, int32_t n, const Table4 &S,
                     double &d, double &var);

// F84, closed form and rate form (the argument orders differ on purpose:
// callers rely on each); kappa is written only on the logarithm path.
double CalcF84Dist(const Table4 &S, const Table4 &T, int32_t n, double alpha, double &kappa);
double CalcF84DistFromPairTable(const Table4 &S, const Table4 &T, double alpha, double &kappa, int32_t n);
double CalcF84DistFromProp(double P, double Q, double piR, double piY, double AG, double CU, double RY, double R2,
                           double Y2, double RY2);

// Tamura-Nei; ratio (mean transition / transversion rate ratio, capped at
// 999) is written only on the logarithm path.
double CalcTN93Dist(const Table4 &S, const Table4 &T, int32_t n, double alpha, double &ratio);
double CalcTN93DistFromPairTable(const Table4 &S, const Table4 &T, double alpha, double &ratio, int32_t n);

// Paralinear distance of a k x k table F with marginals r and c:
// -(1/k) ln(det F / sqrt(prod r_i c_i)). The determinant and the product are
// taken as logarithms, so tables of long sequences (k = 64, millions of
// sites) do not overflow. 9 when F is singular or det F <= 0.
double CalcParalinearDist(const MatB::DblMatrix &F, const std::vector<double> &r, const std::vector<double> &c,
                          int32_t k);
// With its variance: the delta-method variance of the paralinear distance
// of the table over n compared sites, taken on proportions with the
// table's own margins (so F may hold counts or proportions). False
// (variance not written) when F is singular or det F <= 0 (d = 9), when n
// is not positive or when F cannot be inverted (d written).
bool CalcParalinearDistVar(const MatB::DblMatrix &F, const std::vector<double> &r, const std::vector<double> &c,
                           int32_t n, double &d, double &var, int32_t k);

// Natural logarithm of |det F| and its sign (0 when F is singular), by LU
// with partial pivoting on a copy; a pivot not above 1e-13 times the
// largest element counts as singular.
double LogAbsDet(const MatB::DblMatrix &F, int32_t k, int &sign);

// p or Poisson distance of two byte sequences over the sites at which
// neither holds '-' or '?' (raw bytes compared), with its variance:
// p (1 - p) / n' for p, p / ((1 - p) n') for the Poisson-corrected
// d = -ln(1 - p). No comparable site, or p = 1 under Poisson, gives d = 9
// and variance 0. Always true.
bool CalcPDistVar(std::string_view s1, std::string_view s2, double &d, double &var, bool bPoisson);

// 1 - Pearson correlation of the two sequences' profiles of one amino-acid
// property (index 0..16) over the sites 0..L-1 where neither holds '?';
// other letters outside the twenty give 0.
bool CalcAAPropDist(std::string_view s1, std::string_view s2, double &d, int32_t lUnused, int32_t L,
                    int32_t iProp);

// ---- Matrices ------------------------------------------------------------
//
// Sequences: seqs[0..n-1], upper case, U for T, each at least L long.
// Layouts of Out:
//  - vector (bVector true): n(n-1)/2 entries, pair (i, j), i > j, at
//    i(i-1)/2 + j, in the order (1,0), (2,0), (2,1), (3,0) ...;
//  - square (bVector false): n * n entries row-major, cell (i, j) at
//    i * n + j; cells with i > j hold the distances, all others 0.
// The all-pairs procedures assign Out only when they deliver (true); a
// procedure that stops early leaves it untouched. The query twins write
// entry i (distance of sequence i to sequence n-1) of the caller's array,
// which must hold at least n-1 entries (error 9 otherwise).
//
// P and JC69 use p = differences / compared sites of the pair (sites with
// a gap, N or an excluded '?' in either sequence are left out), like every
// other model here.
//
// A pair without compared sites: P and K80 list it and apply the
// missing-pair rule after the loop (a Yes/No question: Yes quits with
// false, No imputes); JC69 and the P query twin ask at the pair (Yes: 9,
// No: false); the other models give 9 without a message.

bool GetNucPDist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                 bool bPoisson, bool bVector, int32_t &lMissing, bool bExcludeQ);
bool GetNucPDistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                        bool bPoisson);
bool GetJC69Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, bool bVector,
                 bool bExcludeQ);
bool GetJC69DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out);
bool GetK80Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, bool bVector,
                int32_t &lMissing, bool bExcludeQ);
bool GetK80DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                       bool bExcludeQ);
bool GetTN84Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, bool bVector,
                 bool bExcludeQ);
bool GetTN84DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                        bool bExcludeQ);
bool GetF84Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, double alpha,
                bool bVector, bool bExcludeQ);
bool GetF84DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                       double alpha, bool bExcludeQ);
// pProgress (may be null): Min 0, Max n(n-1)/2, Value = pairs done, then 0.
bool GetTN93Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out, double alpha,
                 bool bVector, Progress *pProgress, bool bExcludeQ);
bool GetTN93DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                        double alpha, bool bExcludeQ);
// LogDet and Lake94 give 9 for a pair whose table is singular; psNote (when
// given) receives the report's note on such pairs (empty when none).
bool GetLogDetDist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                   bool bVector, bool bExcludeQ, std::string *psNote = nullptr);
bool GetLogDetDistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                          bool bExcludeQ);
bool GetLake94Dist(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                   bool bVector, bool bExcludeQ, std::string *psNote = nullptr);
bool GetLake94DistToQuery(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                          bool bExcludeQ);

// Routes entry iDistInd (0..14) of the nucleotide list to its matrix
// (alpha: gamma shape of F84 and TN93). sNote receives what the report
// must add: the composite entries' own report (shared parameters,
// iterations, pairs imputed or left out), the GTR and LogDet/Lake94 notes
// on pairs without a distance of their own; empty otherwise.
// pvNotFitted (when given) receives the packed indices of the pairs the
// composite entries' report names as too divergent for the model (empty for
// the other entries).
bool GetNucDistByIndex(const std::vector<std::string> &seqs, int32_t n, int32_t L, std::vector<double> &Out,
                       int32_t iDistInd, double alpha, bool bVector, int32_t &lMissing, bool bExcludeQ,
                       std::string &sNote, Progress *pProgress = nullptr,
                       std::vector<int32_t> *pvNotFitted = nullptr);

// The fifteen entries of the distance dialog's nucleotide list, in list
// order (the list index is the model code); entry 11 is preselected.
const std::vector<std::string> &NucDistNames();
inline constexpr int kNucDistDefault = 11;

// Fills the listed missing entries of a packed distance vector. The
// composite-distance area installs the Fitch-Margoliash fit; until then
// (and in tests) the default fills each missing d(i, j) with the smallest
// d(i, k) + d(k, j) over the sequences k that overlap both. A pair that no
// third sequence links carries no information: it gets 9 (undefined), never
// 0, and sMsg receives a note that names it ("j..i", 1-based).
using ImputeFn = std::function<bool(int32_t n, const std::vector<int32_t> &Missing, int32_t lCount,
                                    std::vector<double> &Dist, std::string &sMsg, double dTol, int32_t lLimit)>;
void SetMissingDistImputer(ImputeFn fn);
bool ImputeMissingDist(int32_t n, const std::vector<int32_t> &Missing, int32_t lCount, std::vector<double> &Dist,
                       std::string &sMsg, double dTol, int32_t lLimit);

// The missing-pair rule of the all-pairs matrices: a Yes/No question with
// the question icon; Yes quits (false, Dist untouched), No imputes the
// listed entries of the packed vector Dist and shows the imputer's note,
// if any, as a warning.
bool MissingPairRule(int32_t n, const std::vector<int32_t> &Missing, int32_t lCount, std::vector<double> &Dist);

// Entries equal to 9 among the first nEntries of Dist.
int32_t CountSaturated(const std::vector<double> &Dist, size_t nEntries);
// The report's note on lCount pairs whose divergence table is singular
// (distance set to 9); empty when lCount is 0.
std::string SingularPairNote(int32_t lCount);

} // namespace mGenDist
