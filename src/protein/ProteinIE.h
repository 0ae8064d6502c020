// Isoelectric point (pI) of proteins (menu item "Protein Isoelectric
// Point"): one pI per chosen protein, found by bisection on the pH with
// the charge model of nine ionizable groups, or one pI per sliding window
// along each protein.
//
// The bisection is bounded: when the net charge keeps one sign over the
// whole range pH 1 to 14 (poly-Arg, a long poly-Asp) the pI reported is
// that end of the range, marked in the report. Letters other than
// R, K, H, Y, C, E, D never change the charge.
#pragma once

#include "seqdata/SeqData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Progress;
class ShellPort;

namespace AASeqUtil {

// The groups Arg, Lys, His, Tyr, Cys, Glu, Asp, NH2, COOH in this order.
inline constexpr int kNumChargeGroup = 9;
using ChargeArray = std::array<double, kNumChargeGroup>;
const std::array<const char *, kNumChargeGroup> &ChargeGroupNames();
const ChargeArray &PKValues();
// True for the positive groups (Arg, Lys, His, NH2).
bool IsPositiveGroup(int i);

// Signed mean charge of one group of each kind at pH.
void GetChargeFraction(double pH, const ChargeArray &pK, ChargeArray &frac);
// Counts of R K H Y C E D in s, and the two termini (0 or 1).
ChargeArray CountChargeGroups(std::string_view s, bool bNTerm, bool bCTerm);
double NetCharge(const ChargeArray &counts, double pH);

// The whole-protein bisection from pH 7 within 1..14 down to a net charge
// within 0.001. bAtEnd: the charge keeps one sign over the range, and the
// pI is then 1 or 14.
struct PIResult {
  double pI = 7;
  bool bAtEnd = false;
};
PIResult ProteinPI(const ChargeArray &counts);

// Whole proteins: the length of a sequence is its residue count (gaps of
// an aligned row left out); sequences shorter than lMinLen are skipped, the
// others listed with that length. pI receives
// one value per sequence used and lNumUsed their number. With bOutput the
// report is written into sOut.
bool GetProteinIE(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                  std::int32_t lNumSeq, std::vector<double> &pI, std::string &sOut, std::int32_t lMinLen,
                  std::int32_t &lNumUsed, Progress &progress, bool bOutput);

// Sliding windows of W residues every S residues (the last window ends at
// the last residue). Windows run over the residues of each sequence: the
// gaps ('-') of an aligned row are left out, and the report then says so.
// A single sequence's windows are also drawn.
bool GetSlidingWindowIE(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                        std::int32_t lNumSeq, std::string &sOut, std::int32_t W, std::int32_t S, Progress &progress);

} // namespace AASeqUtil

namespace ProteinIE {

// The sequence-choice dialog: FunctionInd 2 offers the sliding window
// (Param window size, Param2 step size, 0 when not wanted), 0 nothing.
using GetSeqIndFn = std::function<bool(std::int16_t FunctionInd, std::vector<std::int32_t> &lIndOut,
                                       std::int32_t &Param, std::int32_t &Param2)>;

// The residue count (gaps left out) of the longest sequence of the buffer:
// the largest window and step the sliding windows can take.
std::int32_t LongestResidueCount(const SeqData &tSeq);

void AnaProtIE(const SeqData &tSeq, ShellPort &shell, const GetSeqIndFn &getSeqInd);

} // namespace ProteinIE
