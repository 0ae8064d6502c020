// The three criteria that judge candidate outgroups against an ingroup:
// distances to the ingroup (smaller is better), parsimony-informative
// sites of the ingroup plus one candidate (smaller is better) and the
// score under a position weight matrix of the ingroup (larger is better).
// Each writes one text table (CR LF line ends) over the first NumSite
// bytes of every sequence; groups are in buffer order, nucleotide data hold
// U for T.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace OutgroupCriteria {

using Seqs = std::vector<std::string>;

// The twenty amino acids in the order of their states.
inline constexpr const char *kAminoAcids = "ARNDCQEGHILKMFPSTWYV";

// Distances from each candidate (the query) to every ingroup sequence:
// composite-likelihood TN93 for nucleotides, Poisson -ln(1-p) for amino
// acids, then the per-candidate means. Asks whether to plot them. For
// nucleotides, pKappa (when given) receives one (k1, k2) row per candidate.
// sSites names the sites in the plot question ("all sites", "resolved
// sites").
// False with the reason in sOut when the composite fit is undefined for a
// candidate (a base absent from the compared sites).
bool Dist_based(const Seqs &inSeq, std::int32_t NumIn, const Seqs &outSeq, std::int32_t NumOut,
                const std::vector<std::string> &inName, const std::vector<std::string> &outName, std::int32_t NumSite,
                std::int32_t MaxLenIn, std::int32_t MaxLenOut, std::string &sOut, bool bIsAA, Progress *pb,
                std::vector<std::array<double, 2>> *pKappa = nullptr, const std::string &sSites = "all sites");

// Per-site state counts of n sequences (site-major, 4 or 20 states; bytes
// without a state are not counted) into counts; returns the number of
// informative sites (two or more states each in two or more sequences).
std::int32_t CountInfoSites(const Seqs &seqs, std::int32_t n, std::int32_t NumSite, bool bNuc,
                            std::vector<std::int32_t> &counts);
// The informative sites of the counted sequences plus seq (counts untouched).
std::int32_t CountInfoSitesAddOTU(const std::vector<std::int32_t> &counts, const std::string &seq,
                                  std::int32_t NumSite, bool bNuc);

bool Pars_based(const Seqs &inSeq, std::int32_t NumIn, const Seqs &outSeq, std::int32_t NumOut,
                const std::vector<std::string> &outName, std::int32_t NumSite, std::int32_t MaxLenOut,
                std::string &sOut, bool bIsAA);

// Position weight matrix of the ingroup with pseudocount factor dPseudo;
// every candidate's score is the sum of its letters' weights. Bytes outside
// the alphabet (gaps, ambiguity codes) are neither counted nor scored. False
// (after a message naming the letter) when a letter of the alphabet never
// occurs in the ingroup over the sites used.
bool PWM_based(const Seqs &inSeq, std::int32_t NumIn, std::int32_t NumSite, const std::string &sAlphabet,
               const Seqs &outSeq, std::int32_t NumOut, std::int32_t MaxLenOut,
               const std::vector<std::string> &outName, std::string &sOut, double dPseudo);

} // namespace OutgroupCriteria
