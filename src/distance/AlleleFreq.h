// Distances between populations (or other OTUs) typed at several loci,
// from a file of allele frequencies: Cavalli-Sforza's chord distance, Nei's
// standard distance, Reynolds' distance and Dsmm (microsatellites), with
// bootstrap or jackknife data sets over loci.
//
// File layout: line 1 "NumOTU NumLoci"; line 2 the number of alleles of
// each locus; then one line per OTU: its name (no blanks) and its
// frequencies, either every allele of every locus (full form) or every
// allele but the last of each locus (short form; the last is 1 minus the
// others). The form is decided on the first OTU line. Microsatellite files
// carry a "NumRepeat" section before the OTU lines: one repeat number per
// allele column.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace AlleleFreq {

struct AlleleFreqData {
  std::vector<std::string> sOTUName;
  std::vector<std::vector<double>> Freq; // OTU x allele column
  std::int32_t NumOTU = 0;
  std::int32_t NumLoci = 0;
  std::int32_t NumAlleleTotal = 0;
  std::vector<std::int16_t> NumAllele;
  bool bAllAlleles = false;
};

// Pairs (i, j), i > j, of OTUs that share no allele (Nei's distance has no
// value for them).
using PairList = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Parses the text (tabs become blanks and line breaks are unified in the
// caller's string too). A text that is not in the layout above raises
// error 9 (missing lines or items) or 13 (an item that is not a number).
bool ReadAlleleFreq(std::string &sFileStr, AlleleFreqData &Data);

// Takes the "NumRepeat" section out of sFileStr and reads its numbers into
// RepeatNum. The section runs from the keyword to the last line break at
// or before three characters ahead of the first "0." after the keyword (the
// first frequency of the first OTU line). False (text untouched) when there
// is no keyword or no such frequency.
bool ExtractRepeatNumbers(std::string &sFileStr, std::vector<std::int32_t> &RepeatNum);

// D (resized to n x n) receives the distances of method 0 Cavalli-Sforza,
// 1 Nei, 2 Reynolds or 3 Dsmm in its lower triangle; the rest is 0.
// Nei pairs without a shared allele are listed in *pUnshared (when given)
// and take twice the largest Nei distance of the other pairs, so that no
// negative value reaches a tree. A zero denominator raises error 11; Dsmm
// without one repeat number per allele column raises error 9.
void GetAlleleFreqDist(std::int16_t Method, const AlleleFreqData &Data, std::vector<std::vector<double>> &D,
                       const std::vector<std::int32_t> *RepeatNum, PairList *pUnshared = nullptr);

// Reads the text, computes set 0 (the data as read) and, when lNumResample
// S > 0, S - 1 resampled sets over loci (Boot1Jack2 1: bootstrap, NumLoci
// draws with replacement; otherwise jackknife: a random half of the loci,
// rounded up). MatArray[pair][set], pairs packed (1,0), (2,0), (2,1), ...
// *pUnsharedAsRead lists the Nei pairs without a shared allele in the data
// as read.
void GetAlleleFreqDistSets(std::string &sFileStr, std::int16_t Method, std::int32_t lNumResample,
                           std::int16_t Boot1Jack2, std::vector<std::vector<double>> &MatArray,
                           std::int32_t &lNumOTU, std::vector<std::string> &sOTUName,
                           const std::vector<std::int32_t> *RepeatNum, PairList *pUnsharedAsRead = nullptr);

// Locus resampling of an OTU x allele-column matrix. Both return the new
// matrix with the allele counts of the loci taken, in the order taken;
// RepeatNum (when given) is replaced by the repeat numbers of the columns
// taken.
std::vector<std::vector<double>> BootstrapByLocus(std::int32_t NumOTU, std::int32_t NumLoci,
                                                  const std::vector<std::vector<double>> &Freq,
                                                  std::int32_t &lNumCol, const std::vector<std::int16_t> &NumAllele,
                                                  std::vector<std::int16_t> &NewNumAllele,
                                                  std::vector<std::int32_t> *RepeatNum = nullptr);
std::vector<std::vector<double>> JackknifeByLocus(std::int32_t NumOTU, std::int32_t NumLoci, std::int32_t K,
                                                  const std::vector<std::vector<double>> &Freq,
                                                  const std::vector<std::int16_t> &NumAllele,
                                                  std::vector<std::int16_t> &NewNumAllele,
                                                  std::vector<std::int32_t> *RepeatNum = nullptr);

// The number of loci a jackknife data set keeps: half of them, rounded up.
inline std::int32_t JackknifeKeep(std::int32_t NumLoci) { return NumLoci - NumLoci / 2; }

} // namespace AlleleFreq
