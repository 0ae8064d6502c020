// Maximum likelihood trees from continuous characters under Brownian
// motion (Felsenstein's restricted maximum likelihood): each character
// drifts independently along the branches with a variance equal to the
// branch length; the likelihood is that of the independent contrasts, so
// the unknown value at the root plays no part.
//
// The log likelihood of one character is the sum over its contrasts c with
// variance V of -(log V + c^2 / V) / 2 (PHYLIP's contml reports the same
// value). Branch lengths are fitted one branch at a time: with the rest of
// the tree fixed, the best length of a branch is the mean squared contrast
// across it less the variances of the two estimates it joins (never below
// zero). A search adds species one by one where the likelihood is best and
// then rearranges neighbouring subtrees while that improves it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ContmlEngine {

// An unrooted tree: nodes 0..n-1 are the species, the others inner nodes;
// every edge carries a length.
struct Tree {
  std::int32_t n = 0;
  std::vector<std::vector<int>> adj;      // neighbours of every node
  std::vector<std::vector<double>> len;   // length of the edge to adj[i][k]
  int AddNode();
  void Link(int a, int b, double v);
  void Unlink(int a, int b);
  double &Len(int a, int b);
  int Edges() const;
};

// The data: one row per species, one column per character.
using Matrix = std::vector<std::vector<double>>;

// Reads a Newick tree whose tip labels are the species names (blanks may be
// written as "_"); lengths are kept when given. False with sError when a
// label is unknown, a species is missing or the text is no tree.
bool ParseTree(const std::string &sNewick, const std::vector<std::string> &sNames, Tree &t, std::string &sError);
// Newick text rooted at the inner node next to species iRoot (as PHYLIP
// writes unrooted trees, with the outgroup first), lengths with 8 decimals
// or, for a tree so short that they would show its longest branch with
// fewer than four digits, the decimals that show it with six.
std::string WriteTree(const Tree &t, const std::vector<std::string> &sNames, int iRoot = 0);

// The log likelihood of the tree; per character in lnLChar when given.
double LogLik(const Tree &t, const Matrix &x, std::vector<double> *lnLChar = nullptr);
// Fits every branch length (sweeps until no length moves by more than
// 1e-10, at most iMaxSweeps); returns the log likelihood.
double FitLengths(Tree &t, const Matrix &x, int iMaxSweeps = 200);
// The lengths can have more than one local optimum (zero-length branches
// trap a fit that starts from zeros or small lengths): fits from the tree's
// own lengths and again from equal lengths of several sizes on the scale of
// the data, and keeps the best fit.
double FitLengthsBest(Tree &t, const Matrix &x);

// Allele frequencies as coordinates of Brownian motion (Cavalli-Sforza and
// Edwards): at each locus the square roots of the frequencies lie on a unit
// sphere; they are projected stereographically (from the point opposite)
// onto the plane touching the sphere at the square roots of the mean
// frequencies over all species, and written in an orthonormal basis of that
// plane. A locus of a alleles gives a - 1 coordinates (an allele absent
// everywhere still counts), which is what the likelihood's constant term
// counts; PHYLIP's contml gives the same log likelihoods.
// dFreq holds the frequencies as the input reader stores them: square roots,
// except values of at most 1e-6, which are the frequencies themselves (a
// square root of a frequency above 1e-12 is above 1e-6, so the two never
// meet). iColLocus, when given, receives the locus of every coordinate.
Matrix GeneFreqCoordinates(const Matrix &dFreq, const std::vector<std::int16_t> &iNumAllele,
                           std::vector<int> *iColLocus = nullptr);

struct SearchOptions {
  bool bGlobal = false;          // also try moving every subtree elsewhere
  std::vector<int> order;        // order of addition (empty: input order)
};
// The best tree found and its log likelihood.
double Search(const Matrix &x, const SearchOptions &o, Tree &best);

} // namespace ContmlEngine
