// Phylogenetics | Distance Methods | "Palindrome tree for nuc. seq.": the
// checks of the "Palindrome options" window and the command that hands the
// palindrome distances to tree building, the clock test, dating or tip
// dating. The windows the command opens come in as functions, so the flow
// runs headless in tests.
#pragma once

#include "othertrees/Palindrome.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PalinTree {

// What the options window holds when OK is clicked.
struct PalinOptTexts {
  std::string sMinPalinLen = "11", sMaxPalinLen = "15", sMinStemLen = "5", sMaxLoopLen = "8";
  int iDist = 1; // 0 MeanAbs, 1 MeanSqr, 2 MeanAbsLinearized
  bool bResample = false;
  std::string sNumResample = "100";
  bool bBoot = true;
  bool bOut = false;
};

// The box that gets the focus after a failed check.
enum class Field { None, MinPalinLen, MaxPalinLen, MinStemLen, Dist, NumResample, MaxLoopLen };

struct Check {
  Field field = Field::None;
  std::string sMessage; // "" when the options are good
};

// Reads and checks the options in the window's order; on success opt holds
// them (NumResample 1 without resampling).
Check CheckPalinOptions(const PalinOptTexts &t, Palindrome::PalinOptions &opt);

using MatFn = std::function<bool(const std::vector<std::string> &sNames, std::int32_t n,
                                 const std::vector<std::vector<double>> &MatArray, std::int16_t &Done0Cancel1Error2,
                                 std::string &sOut, std::string &sError)>;
using TipMatFn = std::function<bool(const std::vector<std::string> &sNames, std::int32_t n,
                                    const std::vector<double> &TipDate,
                                    const std::vector<std::vector<double>> &MatArray,
                                    std::int16_t &Done0Cancel1Error2, std::string &sOut, std::string &sError)>;

struct Consumers {
  std::function<bool(Palindrome::PalinOptions &)> getParam; // false on Cancel
  std::function<int()> askPurpose;                          // 1..4, anything else ends
  MatFn runDistMat, clockTest, dating;
  TipMatFn tipDating;
};

// The command on the sequence buffer; the report goes to the display panel.
void PhyDistPalinCommand(const Consumers &c, Progress *pb);

} // namespace PalinTree
