// The likelihood of a tree of aligned nucleotide sequences under the F84
// model (Felsenstein's DNAML model): site patterns, the pruning algorithm
// with optional rate categories, branch-length optimisation, the
// likelihood of every site pattern, and the transition/transversion ratio
// that maximises the likelihood of a fixed tree.
//
// Branch lengths are expected substitutions per site, as in the trees that
// fastDNAml and PHYLIP dnaml write. The ratio is the expected ratio of
// transitions to transversions (the "T" value of a DNAML input), turned into
// the model's within-group share the way DNAML does.
//
// Ambiguity codes (IUPAC, U as T) count as every base they allow; "-", "?",
// "N", "X", "O" and any other character count as missing data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace F84Lik {

// Four-bit set of the bases a character allows (A 1, C 2, G 4, T 8).
std::uint8_t BaseMask(char c);

// Distinct site columns of an alignment and how many sites show each.
struct SitePatterns {
  int32_t nTaxa = 0;
  int32_t nSites = 0;
  std::vector<std::vector<std::uint8_t>> mask; // [taxon][pattern]
  std::vector<int32_t> weight;                 // sites per pattern
  std::vector<int32_t> sitePattern;            // pattern of each site
  int32_t NumPatterns() const { return static_cast<int32_t>(weight.size()); }
};

// Patterns in the order of their first site. Sequences must share one
// length (error 5 otherwise).
SitePatterns CompressPatterns(const std::vector<std::string> &seqs);

// Base frequencies (A, C, G, T) of the data, an ambiguous base counted as
// the share its bases have under the current estimate, refined eight times
// from equal shares (as DNAML does). Equal frequencies without data.
std::array<double, 4> EmpiricalFreqs(const SitePatterns &pat);

struct Model {
  double dTTR = 2.0;                         // transition/transversion ratio
  std::array<double, 4> freq{0.25, 0.25, 0.25, 0.25};
  // Rate categories: a site's likelihood is the weighted mean over them.
  std::vector<double> rates{1.0};
  std::vector<double> rateWeights{1.0};
};

// Equal-weight discrete gamma rates (mean of each quantile class, mean 1).
std::vector<double> DiscreteGammaRates(double dAlpha, int32_t nCat);

// An unrooted tree on taxa 0..n-1: node k < n is tip k; internal nodes
// follow. Each node but the root has a parent and the length of the
// branch to it; the root has three (or more) children. A tree read with a
// two-way root is made unrooted (the two root branches become one).
struct Tree {
  int32_t nTips = 0;
  int32_t root = -1;
  std::vector<int32_t> parent;
  std::vector<double> len;
  std::vector<std::vector<int32_t>> children;
  int32_t NumNodes() const { return static_cast<int32_t>(parent.size()); }
};

// Reads one Newick tree (comments in brackets, blanks and line breaks
// allowed; quoted names; internal labels ignored). Every tip must be one of
// names (exactly) and every name must appear once; error 5 otherwise, with a
// description naming the fault. Missing lengths become dDefaultLen; with
// bNeedLengths a missing length is an error. Internal nodes must have at
// least two children.
Tree ParseNewick(const std::string &sTree, const std::vector<std::string> &names, double dDefaultLen = 0.1,
                 bool bNeedLengths = false);

// Newick text with the given names and lengths with iDec decimals, ending
// in ";".
std::string WriteNewick(const Tree &t, const std::vector<std::string> &names, int iDec = 5);

// Log-likelihood of the tree; with pPatLnL the log-likelihood of every
// pattern (one per pattern, not multiplied by the pattern's count).
double LogLikelihood(const Tree &t, const Model &m, const SitePatterns &pat, std::vector<double> *pPatLnL = nullptr);

// Optimises every branch length (Newton steps on one branch at a time,
// sweeps until the log-likelihood gains less than dTol) and returns the
// log-likelihood. Lengths stay within [dMinLen, dMaxLen]; a length below
// FastDnamlMinLen starts there (a tree given with lengths of 0 has a
// likelihood to start from), and may then go down to dMinLen.
struct OptOptions {
  double dTol = 1e-7;
  int32_t iMaxSweeps = 200;
  // The shortest length a branch may take. At 0 a branch whose best length
  // is 0 (a sequence that is, where it has bases, the sequence of the node
  // it hangs from) gets 0, and the tree written with 6 decimals has the
  // log-likelihood returned. A floor above 0 leaves it there and prints a
  // tree whose likelihood is not the one reported: at fastDNAml's floor
  // (FastDnamlMinLen), printed as 0.000001, the value reported for 900
  // sites was 7.5E-4 above that of the tree printed.
  double dMinLen = 0;
  double dMaxLen = 10.0;
  // Branches held at the length they have (by node index; none when
  // empty), such as those of sequences put back beside one they cannot be
  // told from, whose length the report gives.
  std::vector<char> bFixedLen;
};
double OptimiseBranchLengths(Tree &t, const Model &m, const SitePatterns &pat, const OptOptions &opt = {});

// The shortest branch fastDNAml allows under the model: a branch's
// probability of no change at most 1 - 1e-6 in the model's own time scale.
double FastDnamlMinLen(const Model &m);

// Brent's minimisation of the negative log-likelihood of the tree over the
// ratio in [a, b] starting at x, branch lengths optimised at every trial
// ratio when bOptimiseLengths; the second trial ratio whose value equals
// the best so far exactly ends the search (and is the answer). Returns the
// best ratio; dBestLnL receives its log-likelihood and the tree keeps the
// lengths of the last evaluation at the returned ratio. The progress sink
// (when given) runs from 0 to iMaxIter, one step per iteration, and is set
// back to 0 at the end.
double OptimiseTTR(Tree &t, Model m, const SitePatterns &pat, double a, double x, double b, int32_t iMaxIter,
                   double dTol, bool bOptimiseLengths, double &dBestLnL, Progress *progress = nullptr);

} // namespace F84Lik
