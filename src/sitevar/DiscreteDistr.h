// Distributions of substitutions over sites: along every branch of a tree
// with reconstructed ancestors the two end sequences are compared and each
// differing site is listed once per branch; the substitutions per site (or
// per window of sites) are then fitted to a Poisson, binomial or negative
// binomial distribution (numeric/StatDistr_Fits.h).
//
// Branches are pair labels "i..j" of 1-based node numbers (node k is
// sequence k - 1).
#pragma once

#include "seqdata/SeqData.h"

class ShellPort;

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DiscreteDistr {

inline constexpr std::int16_t kPoisson = 0;
inline constexpr std::int16_t kBinomial = 1;
inline constexpr std::int16_t kNegBinomial = 2;

// The 0-based ends of a branch label; false when it does not name two
// sequences of the set.
bool BranchEnds(const std::string &sPair, std::int32_t lNumSeq, std::int32_t &i, std::int32_t &j);

// Adds to vPos every site (from 0) at which the two sequences differ
// (any difference: gaps and ambiguity codes included).
void GetNucSiteDiff(const std::string &a, const std::string &b, std::int32_t L, std::vector<std::int32_t> &vPos);
// Amino acids: only sites where both are among the twenty and differ.
void GetAASiteDiff(const std::string &a, const std::string &b, std::int32_t L, std::vector<std::int32_t> &vPos);
// Codons c (from 0) into six lists, [0..2] synonymous and [3..5]
// nonsynonymous changes at positions 1..3. Codons with "-", "?" or "N",
// equal codons and codons coding a stop add nothing.
void GetCodSiteDiff(const std::string &a, const std::string &b, std::int32_t L,
                    std::vector<std::vector<std::int32_t>> &vLists);

struct Options {
  std::int16_t iDistr = kPoisson;
  std::int16_t iWinSize = 1;
  bool bCodon = false;       // nucleotide data: codon positions
  bool bNonsynOnly = true;   // codon variant: nonsynonymous changes only
};

// The report over the branches sSeqPair of the set; bIsAA picks the
// amino-acid comparison. A set whose branches show no difference at all
// raises error 5 with a message saying so (the fits need substitutions).
std::string RunDistr(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, std::int32_t lSeqLen,
                     const std::vector<std::string> &sPairs, bool bIsAA, const Options &opt,
                     const std::string &sCurFile, const std::string &sDate);

// The reconstruction of ancestors when the current file is no
// reconstruction: sequences, names and count in; the extant and
// reconstructed sequences, their names, count, length and branch list out;
// false with the reason in sErr.
using ReconstructFn = std::function<bool(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                         std::int32_t lNumSeq, std::int32_t lSeqLen, std::vector<std::string> &sOutSeq,
                                         std::vector<std::string> &sOutName, std::int32_t &lOutNum,
                                         std::int32_t &lOutLen, std::vector<std::string> &sPairs, std::string &sErr)>;

// The dialog: the reconstructed set in; options out; false when closed.
using GetOptionsFn = std::function<bool(bool bIsAA, std::int32_t lSeqLen, Options &opt)>;

// The reconstruction by baseml (F84, NJ tree on composite distances).
bool ReconstructByBaseml(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                         std::int32_t lNumSeq, std::int32_t lSeqLen, std::vector<std::string> &sOutSeq,
                         std::vector<std::string> &sOutName, std::int32_t &lOutNum, std::int32_t &lOutLen,
                         std::vector<std::string> &sPairs, std::string &sErr);

// The menu command "Fit discrete distribution to substitutions". An
// empty reconstruct runs baseml.
void AnaTestDistrCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                         const ReconstructFn &reconstruct, const GetOptionsFn &getOptions);

// True when the file's extension marks reconstructed ancestors (RST, MP).
bool IsReconstructionFile(const std::string &sCurFile);

} // namespace DiscreteDistr
