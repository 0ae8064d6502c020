// The codon adaptation index: CAI (Sharp & Li 1987, the geometric mean of
// the relative adaptiveness w of a sequence's codons) and CAI2 (the
// count-weighted arithmetic mean of w), the variant weighted by the
// family-bias values W2, the weights w and W2 from one reference table, and
// the command "Codon adaptation index (CAI)".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "seqdata/SeqData.h"

class Progress;

namespace CodSeqUtil {

// CAI and CAI2 of n sequences from w (64 values in codon-index order);
// appends the report to sOut, fills CAI (resized to n; NaN for a sequence
// without a codon of weight above 0, whose CAI is undefined). Undefined
// figures print as NA: the index of such a sequence, a Mean over no index
// and an STD over fewer than two.
void CalcCAI(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
             const std::vector<double> &w, bool bDetailed, std::string &sOut, std::vector<double> &CAI,
             Progress &progress);

// CAI with every codon weighted by W2; no CAI2.
void CalcCAIW2(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
               const std::vector<double> &w, const std::vector<double> &W2, bool bDetailed, std::string &sOut,
               std::vector<double> &CAI, Progress &progress);

} // namespace CodSeqUtil

namespace mCAI {

// Entropy (bits) of k = 2..4 counts; 0 for any other k.
double GetCodonEntropy(const std::vector<double> &c);

// w and w2 in ascending codon order from one reference record: counts plus
// 1, families of adjacent rows with the same letter, w relative to the
// largest count of the family (families of five or more rows split by the
// first letter of their codons), w2 = 1 - H / Hmax; stop rows and
// single-codon families 0. A subfamily of one codon gets w 1 and w2 0; one
// of more than four codons (it has no Hmax) gets w2 0.
void GetRefWeights(const std::vector<std::string> &sCodon, const std::vector<std::int32_t> &lCount,
                   const std::vector<std::uint8_t> &bytAA, std::vector<double> &wSortedByCod,
                   std::vector<double> &w2);

// What the codon-usage dialog hands back in its CAI mode.
struct CAIParam {
  std::vector<std::int32_t> lSeqInd;
  std::int32_t lNumSelected = 0;
  std::vector<double> wSortedByCod = std::vector<double>(64, 0.0);
  std::int32_t lMinLen = 9;
  bool bDetailedOut = false;
  std::string sRefSpecies;
  bool bCancel = false;
  bool bExclude1stCodon = false;
  bool bW2 = false;
  std::vector<double> w2 = std::vector<double>(64, 0.0);
  std::int32_t NumFile = 0;
  std::vector<std::string> FileArray; // full paths
  std::int16_t iFilesGenCode = 0;     // the code declared for the files, 0 for the buffer's
};
using GetCAIParamFn = std::function<bool(CAIParam &)>;

// The report head for the species and the detailed flag.
std::string ReportHead(const std::string &sRefSpecies, bool bDetailed);

void CAICommand(const SeqData &buf, const GetCAIParamFn &getParam);

} // namespace mCAI
