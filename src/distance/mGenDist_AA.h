// Amino-acid and codon distance matrices: p, Poisson and gamma (0.65)
// distances, LogDet and paralinear distances, mean Grantham and Miyata
// dissimilarities, one-property and property-set distances; the codon
// paralinear distance is the codon list's entry "Lake94".
//
// Sequences are upper-case byte strings (no byte above 90: a lower-case
// letter raises error 9); amino acids in the order A R N D C Q E G H I L K
// M F P S T W Y V (0..19). Output layouts are those of the nucleotide
// matrices (mGenDist.h): vector = n(n-1)/2 pairs (1,0), (2,0), (2,1), ...;
// square = n * n row-major, cell (i, j), i > j, holding the distance. The
// query twins write Out[j] = distance of sequence j to the last sequence
// into the caller's array of at least n - 1 entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/MatB.h"

namespace mGenDist {

// The amino-acid index table: residues 0..19, '*' 20, every other byte
// 0..90 21.
using AAIndexTable = std::vector<std::uint8_t>;
AAIndexTable AAIndex();

// F (resized to 20 x 20 and cleared) counts the positions 0..len(x)-1 at
// which x holds residue a and y residue b; with bStdOnly only positions at
// which both are among the twenty. y shorter than x raises error 9.
void CountAAPairs(std::string_view x, std::string_view y, MatB::DblMatrix &F, bool bStdOnly);
// Counts of the bytes of sLetters in the whole sequence (resized to
// sLetters.size(); added to the counts already there with bAdd).
void CountAAFreq(std::string_view seq, std::vector<std::int32_t> &counts, std::string_view sLetters, bool bAdd);

// Every routine here that takes L raises error 9 when a sequence holds
// fewer than L positions.
//
// Missing data of amino-acid sequences: a gap '-', the unknown residue
// 'X' and '?'. The p, Poisson and gamma distances leave a position that
// holds one in either sequence out of the pair, on every road (all pairs,
// the query twin, the two-sequence report, unaligned pairs), so a pair has
// one distance whichever road and whichever order; the other distances
// leave '?' out (AAUnknown), which stands for no residue at all.
inline bool AAMissing(char c) { return c == '-' || c == 'X' || c == '?'; }
inline bool AAUnknown(char c) { return c == '?'; }
// Pearson correlation of value(residue) along x and y over the positions
// 0..L-1 where neither holds '?' (no residue, no value); fewer than two
// such positions left by '?' show no correlation: 0.
double CorrelKnown(std::string_view x, std::string_view y, std::int32_t L, const std::function<double(char)> &value);
// Differences and compared positions of x and y over positions 0..L-1,
// leaving out the positions AAMissing marks in either; the bytes of the
// others are compared as they stand.
void CountAADiff(std::string_view x, std::string_view y, std::int32_t L, std::int64_t &lDiff, std::int64_t &lComp);

// The exponent of the gamma (0.65) distance, -1 / 0.65.
inline constexpr double kGammaExp = -1.53846153846154;
// Mode 0 p, 1 Poisson -ln(1-p), 2 gamma 0.65 * ((1-p)^kGammaExp - 1)
// over the positions CountAADiff compares. p = 1 gives 9 under modes 1 and
// 2 (no finite value). Pairs without a compared position are counted into
// lMissing and the missing-pair rule follows the loop (Yes: false, Out
// untouched; No: imputed).
bool GetAAPoissonDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                      std::int32_t mode, bool bVector, std::int32_t &lMissing);
// The same distances to the last sequence; a pair without a compared
// position gets 1.
bool GetAAPoissonDistToQuery(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                             std::vector<double> &Out, std::int32_t mode);
// The distance of mode from the counts of CountAADiff (lComp > 0).
double AAPoissonFromCounts(std::int64_t lDiff, std::int64_t lComp, std::int32_t mode);

// LogDet with whole-sequence residue counts as marginals (positions
// 0..L-1), rescaled by N^20 / (Nx^10 Ny^10); all in logarithms, so long
// sequences do not overflow. A singular table, or a determinant that is
// not positive, gives 9 (undefined); psNote (when given) receives the
// report's note on such pairs (mGenDist::SingularPairNote).
bool GetAALogDetDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                     bool bVector, std::string *psNote = nullptr);
bool GetAALogDetDistToQuery(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                            std::vector<double> &Out);
// The LogDet distance of one pair as GetAALogDetDist computes it.
double AALogDetPair(const std::string &x, const std::string &y, std::int32_t L);

// Paralinear distance of the 20 x 20 pair table with its own marginals; 9
// for a singular table.
bool GetAALake94Dist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                     bool bVector, std::string *psNote = nullptr);
bool GetAALake94DistToQuery(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                            std::vector<double> &Out);

// Paralinear distance of the codon pair table over the sense codons of the
// current genetic code (tGenCode; the standard code when none is set) that
// occur in at least one of the two sequences; codons with a gap or an
// ambiguity code are not compared. 9 when the reduced table is singular
// (a codon present in one sequence never meets one in the other's
// diagonal block) or when nothing is compared.
bool GetCodLake94Dist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                      bool bVector, std::string *psNote = nullptr);
bool GetCodLake94DistToQuery(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                             std::vector<double> &Out);
// The reduced codon table of one pair (k states) and its marginals.
void CodonPairTableSense(std::string_view x, std::string_view y, MatB::DblMatrix &F, std::vector<double> &r,
                         std::vector<double> &c, std::int32_t &k);

// 1 - Pearson correlation of the two sequences' profiles of property
// index 0..16 over the positions where neither holds '?' (other positions
// without one of the twenty residues hold 0).
bool GetAAPropDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                   std::uint8_t iProp, bool bVector);
// 1 - the mean correlation over the properties of the set "VolPolReq",
// "CVP" or "VPolRAro" (another name raises error 5), over the positions
// where neither sequence holds '?'. Residues take their own values, B and
// Z the means of their two residues, every other byte (X, gap, '*') the
// mean of the twenty.
bool GetAAMultiPropDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L,
                        std::vector<double> &Out, const std::string &sName, bool bVector);
bool GetAAMultiPropDistPair(std::string_view seq1, std::string_view seq2, double &distance, std::int32_t L,
                            const std::string &sName);

// Mean Grantham (0) or Miyata (1) dissimilarity over the positions 0..L-1
// where neither sequence holds '?' (other bytes outside the 24 letters
// count as '*'). Pairs without such a position are counted into lMissing
// and the missing-pair rule follows, as in GetAAPoissonDist.
bool GetMeanGMDist(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                   std::uint8_t G0M1, bool bVector, std::int32_t &lMissing);

// The amino-acid list of the distance dialog (17 entries, entry 1
// preselected) and the codon list (4 entries, entry 2 preselected).
const std::vector<std::string> &AADistNames();
const std::vector<std::string> &CodDistNames();
inline constexpr int kAADistDefault = 1;
inline constexpr int kCodDistDefault = 2;

// Routes entry iDistInd of the amino-acid list to its matrix.
bool GetAADistByIndex(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, std::vector<double> &Out,
                      std::int32_t iDistInd, bool bVector, std::int32_t &lMissing);

} // namespace mGenDist
