// Nearest-neighbour energy parameters for RNA folding: the set read from a
// parameter file (the shipped Turner 2004 set, or a user's file in the same
// layout) and the integer tables at one temperature that the folding
// routines use.
//
// Every energy is an integer in units of 10 cal/mol, so sums are exact and
// a report shows E / 100 kcal/mol.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace RnaParams {

// Base codes: 0 any letter that never pairs, 1 A, 2 C, 3 G, 4 U (T too).
inline constexpr int kNumBase = 5;
// Pair types: 0 none, 1 CG, 2 GC, 3 GU, 4 UG, 5 AU, 6 UA.
inline constexpr int kNumPair = 7;
// Loops of up to this many unpaired bases have table entries; interior
// loops larger than this are not formed by folding.
inline constexpr int kMaxLoop = 30;
// "Impossible": stored tables hold values below kInf / 2 or kInf itself, so
// that a sum of two stored values never overflows and stays impossible when
// one of them is.
inline constexpr int kInf = 1000000000;

int BaseCode(char c);
// Pair type of two base codes, 0 when they cannot pair.
inline int PairType(int b1, int b2) {
  static constexpr int8_t kTab[kNumBase][kNumBase] = {
      {0, 0, 0, 0, 0}, {0, 0, 0, 0, 5}, {0, 0, 0, 1, 0}, {0, 0, 2, 0, 3}, {0, 6, 0, 4, 0}};
  return (b1 < 0 || b1 >= kNumBase || b2 < 0 || b2 >= kNumBase) ? 0 : kTab[b1][b2];
}
// The type of the same pair read from its other base (CG <-> GC ...).
inline int Reversed(int type) {
  static constexpr int8_t kRev[kNumPair] = {0, 2, 1, 4, 3, 6, 5};
  return kRev[type];
}
inline bool IsAUGU(int type) { return type >= 3; }

// A free energy at 37 C with its enthalpy. Without an enthalpy the free
// energy is the same at every temperature.
struct Term {
  int32_t dG = 0;
  int32_t dH = 0;
  bool bHasDH = false;
  bool bSet = false;
};

enum Misc {
  kTerminalAU, kNinio, kNinioMax, kMultiClosing, kMultiUnpaired, kMultiHelix, kHairpinSpecialGU, kHairpinC3,
  kHairpinAllCSlope, kHairpinAllCOffset, kLoopExtrapolation, kHelixGGUC, kNumMisc
};

// The tables are indexed by pair types and base codes. A loop's inner pair
// is typed as read from inside the loop: for an outer pair (i, j) and an
// inner pair (k, l), PairType(S[l], S[k]).
struct ParamSet {
  Term stack[kNumPair][kNumPair]; // [outer pair][inner pair read from inside]
  Term dangle3[kNumPair][kNumBase];
  Term dangle5[kNumPair][kNumBase];
  Term hairpin[kMaxLoop + 1], bulge[kMaxLoop + 1], interior[kMaxLoop + 1];
  // Terminal mismatches [pair seen from inside the loop][base 3' of its 5'
  // base][base 5' of its 3' base]: hairpins, interior loops in general, 1xn
  // loops, 2x3 loops.
  Term tstackh[kNumPair][kNumBase][kNumBase], tstacki[kNumPair][kNumBase][kNumBase];
  Term tstacki1n[kNumPair][kNumBase][kNumBase], tstacki23[kNumPair][kNumBase][kNumBase];
  // Whole interior loops, outer (i, j) and inner (k, l):
  // int11[outer][inner][S[i+1]][S[j-1]];
  // int21[outer][inner][S[i+1]][S[j-1]][S[j-2]] (one base 5', two 3');
  // int22[outer][inner][S[i+1]][S[i+2]][S[j-1]][S[j-2]].
  Term int11[kNumPair][kNumPair][kNumBase][kNumBase];
  Term int21[kNumPair][kNumPair][kNumBase][kNumBase][kNumBase];
  Term int22[kNumPair][kNumPair][kNumBase][kNumBase][kNumBase][kNumBase];
  // Hairpins of 3, 4 or 6 bases with whole-loop energies, keyed by the
  // closing pair and the loop (upper-case A, C, G, U).
  std::map<std::string, Term> special;
  Term misc[kNumMisc];
  std::string sSource; // "built-in Turner 2004" or the user's file path
};

// Reads parameter text into Set, over the values it holds already. Every
// line is checked: a section header, or a key known in its section with a
// whole-number free energy and an enthalpy (a number or "-"). Returns false
// at the first bad line, with sError naming the line and what is wrong; Set
// is then unchanged.
bool ReadParamText(std::string_view sText, ParamSet &Set, std::string &sError);

// The shipped Turner 2004 set (data/structure/rna_turner2004.par, built
// into the program).
const ParamSet &Turner2004();
std::string_view Turner2004Text();

// The set that folding uses: the shipped one unless a user's file was
// loaded (Options). LoadUserFile reads a file over the shipped set and
// makes it current on success; ResetToDefault goes back.
std::shared_ptr<const ParamSet> Current();
bool LoadUserFile(const std::string &sPath, std::string &sError);
void ResetToDefault();
// How reports name the parameters in use: "Turner 2004 nearest-neighbour
// parameters" for the shipped set, else "nearest-neighbour parameters of "
// and the user's file.
std::string SourceDescription(const ParamSet &Set);
bool IsShipped(const ParamSet &Set);

// The folding temperatures the model takes, in degrees Celsius: liquid
// water, the span over which the nearest-neighbour terms were measured and
// over which their linear change with temperature holds. Within it every
// table entry stays a few hundred kcal/mol at most, so that no sum over a
// sequence of the largest length comes near the 32-bit range; far outside
// it the terms would be rounded into 32 bits and the energies be nonsense.
inline constexpr double kMinTempC = 0;
inline constexpr double kMaxTempC = 100;
bool TempInRange(double dTempC);
// Reads a typed folding temperature: the whole text one number from
// kMinTempC to kMaxTempC. Returns "" and sets dTempC, or the refusal in
// words naming the range and what was typed (dTempC untouched); a text that
// is no number at all is first told "Temperature should be numeric".
std::string ReadTempC(std::string_view sText, double &dTempC);
// True when a typed text is written as a number (digits, sign, point,
// exponent), whether or not it is one in range: a refusal then need not say
// that a number is wanted.
bool LooksNumeric(std::string_view sText);
// What a refused temperature handed to the folding routines is told.
std::string TempOutOfRange(double dTempC);

// The integer tables at one temperature (degrees Celsius). A base that is
// not A, C, G or U takes the least favourable value of the four in the
// mismatch and loop tables and no dangling-end energy.
struct EnergySet {
  double dTempC = 37.0;
  int32_t stack[kNumPair][kNumPair];
  int32_t dangle3[kNumPair][kNumBase];
  int32_t dangle5[kNumPair][kNumBase];
  int32_t hairpin[kMaxLoop + 1], bulge[kMaxLoop + 1], interior[kMaxLoop + 1];
  int32_t tstackh[kNumPair][kNumBase][kNumBase], tstacki[kNumPair][kNumBase][kNumBase];
  int32_t tstacki1n[kNumPair][kNumBase][kNumBase], tstacki23[kNumPair][kNumBase][kNumBase];
  int32_t int11[kNumPair][kNumPair][kNumBase][kNumBase];
  int32_t int21[kNumPair][kNumPair][kNumBase][kNumBase][kNumBase];
  int32_t int22[kNumPair][kNumPair][kNumBase][kNumBase][kNumBase][kNumBase];
  // Special hairpins by SpecialKey of the closing pair and the loop.
  std::unordered_map<uint32_t, int32_t> special;
  int32_t misc[kNumMisc];
  // Asymmetry of an interior loop by |n1 - n2|, capped.
  int32_t asym[kMaxLoop + 1];
  // What the 5'GGUC3'/3'CUGG5' context adds to the sum of its three stacks.
  int32_t ggucDelta = 0;
  double dLxc = 0; // loop_extrapolation at this temperature (10 cal/mol)
};
// The key of a special hairpin: the codes of the closing pair and loop
// (2 bits each) above a length of 5 to 8 bases; 0 when a base is not one
// of A, C, G, U.
uint32_t SpecialKey(const uint8_t *S, int32_t i, int32_t j);
std::shared_ptr<const EnergySet> MakeEnergySet(const ParamSet &Set, double dTempC);
// The current set at this temperature (kept for the last temperature asked).
// A temperature outside kMinTempC..kMaxTempC is never turned into tables: it
// raises an error (callers refuse such temperatures in words before).
std::shared_ptr<const EnergySet> EnergiesAt(double dTempC);

} // namespace RnaParams
