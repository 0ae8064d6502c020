// The checks of the sequencing-lab simulation dialog (frmSeqLabSimulation):
// sequence length, genomic copies, clones, mean fragment length and, when
// the caller gives no length, the four base frequencies.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace SeqLabSim {

inline constexpr std::int32_t kDefaultSeqLen = 10000;

struct SimValues {
  std::int32_t lSeqLen = 0, lNumGenome = 0, lNumClone = 0, lMeanFragmentLen = 0;
  std::array<double, 4> dblFreqArray{}; // A, C, G, T
};

enum class Box { None, SeqLen, NumGenome, NumClone, MeanFragLen, Freq };
struct Check {
  Box box = Box::None;
  std::string sMsg;
  int iFlags = 0;
  bool Ok() const { return box == Box::None; }
};

// A box's number: the whole text one whole number in the 32-bit range,
// taken exactly; false otherwise (no leading digits taken, no rounding).
bool LeadingWhole(const std::string &sText, std::int32_t &lValue);

// OK's checks in their order; pFreq holds the four frequency texts when the
// frequencies were asked, nullptr otherwise. On success v holds the values
// (the frequencies only when asked).
Check CheckOK(const std::string &sSeqLen, const std::string &sNumGenome, const std::string &sNumClone,
              const std::string &sMeanFragLen, const std::vector<std::string> *pFreq, SimValues &v);

// A frequency cell takes the editor's text only when it is a number from 0
// to 1.
bool AcceptCellText(const std::string &sText);

} // namespace SeqLabSim
