// Small helpers shared by the nucleotide composition and substitution
// reports: line ends and rules, the marker of a figure that the data leave
// undefined, the refusals that several commands share, and the pooled base
// frequencies that spread ambiguity codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace NucComp {

inline constexpr const char *kCrLf = "\r\n";

// Shown right-aligned in a number's field when the data leave the figure
// undefined (a zero denominator, a logarithm of 0, too few sequences).
inline constexpr const char *kNA = "NA";

inline constexpr const char *kMsgNotAligned = "The sequences are not aligned. Operation aborted.";
inline constexpr const char *kMsgAlignedOnly = "This function is for aligned sequences only. Operation aborted.";
inline constexpr const char *kMsgNeedTwoSeqs =
    "At least two sequences are needed for a comparison between sequences. Operation aborted.";
inline constexpr const char *kMsgNoSequence = "Please read a sequence file first.";
inline constexpr const char *kMsgNucleotidesOnly =
    "This function is for nucleotide sequences, but you have amino acid sequences in ORVAK's buffer.";

// For amino-acid data (sSeqType "AA"): says kMsgNucleotidesOnly and returns
// true, so that a command that counts bases stops before it asks anything
// and the report stays on show.
bool RefuseAminoAcids(const std::string &sSeqType);

// c repeated n times, followed by CR LF.
std::string Rule(char c, int n);

// The number in a field of iWidth with iDec decimals, or kNA right-aligned
// in that field when bDefined is false or the number is not finite.
std::string NumOrNA(double v, int iWidth, int iDec, bool bDefined = true);

// Pooled A, G, C, U frequencies (A, C, G, U when !bAGCU) of the sequences
// listed in idx (all when idx is empty), over their first L characters
// (their whole length when L < 0), ambiguity codes shared out evenly. A set
// without any base gets 1/4 each: the shares are then only used for sites
// that hold no base either.
std::array<double, 4> PooledFreq(const std::vector<std::string> &sSeq, const std::vector<int32_t> &idx, int32_t L,
                                 bool bAGCU);

// The upper-case text after the last "." of the current file's path.
std::string FileExtUpper(const std::string &sPath);
// Files of reconstructed ancestral sequences ("RST", "MP").
bool IsAncestralFile(const std::string &sPath);

// The text with every CR LF turned into LF (files on disk end lines with
// LF).
std::string ToLF(const std::string &sText);

// Code of a symbol in the counting tables: A 0, C 1, G 2, U 3, any other
// symbol ("T" included) 4.
int BaseCode5(char c);

// The digits of n and n zero-padded to that width.
int DigitCount(int64_t n);
std::string ZeroPad(int64_t v, int iWidth);

} // namespace NucComp
