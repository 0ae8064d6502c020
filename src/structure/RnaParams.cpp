#include "structure/RnaParams.h"

#include "util/ErrHandler.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace RnaParams {

namespace {

const char *const kMiscNames[kNumMisc] = {
    "terminal_AU",        "ninio",      "ninio_max",          "multi_closing",       "multi_unpaired",
    "multi_helix",        "hairpin_special_GU", "hairpin_C3", "hairpin_allC_slope", "hairpin_allC_offset",
    "loop_extrapolation", "helix_GGUC_CUGG"};

// Entries of the earlier layout whose terms now live in the mismatch tables.
const char *const kRetiredMisc[] = {"hairpin_UU_GA_mismatch", "hairpin_GG_mismatch", "interior_AU_closure",
                                    "interior_UU_mismatch", "interior_GA_mismatch"};

constexpr double kT37 = 310.15;
const char *const kBuiltIn = "built-in Turner 2004";

enum class Section {
  None, Stack, Dangle3, Dangle5, Hairpin, Bulge, Interior, TstackH, TstackI, TstackI1n, TstackI23, Int11, Int21,
  Int22, Special, Misc
};

// Whole numbers up to 9999 in size (100 kcal/mol), so that no sum of terms
// over a sequence of the largest length comes near the folding's bound for
// "impossible".
bool ParseInt(const std::string &s, int32_t &v) {
  if (s.empty() || s.size() > 6)
    return false;
  size_t p = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (p == s.size())
    return false;
  for (size_t k = p; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9')
      return false;
  v = static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10));
  return v >= -9999 && v <= 9999;
}

// A key drawn as two strands, "TOP/BOTTOM", of nTop and nBottom bases
// (A, C, G, U or T in either case), with a pair at both ends.
bool Strands(const std::string &k, size_t nTop, size_t nBottom, std::vector<int> &top, std::vector<int> &bottom) {
  if (k.size() != nTop + nBottom + 1 || k[nTop] != '/')
    return false;
  top.clear();
  bottom.clear();
  for (size_t i = 0; i < nTop; ++i)
    top.push_back(BaseCode(k[i]));
  for (size_t i = 0; i < nBottom; ++i)
    bottom.push_back(BaseCode(k[nTop + 1 + i]));
  for (int b : top)
    if (b == 0)
      return false;
  for (int b : bottom)
    if (b == 0)
      return false;
  return PairType(top.front(), bottom.front()) != 0 && PairType(bottom.back(), top.back()) != 0;
}

bool DangleKey(const std::string &k, int &t, int &b) {
  if (k.size() != 4 || k[2] != '/')
    return false;
  t = PairType(BaseCode(k[0]), BaseCode(k[1]));
  b = BaseCode(k[3]);
  return t && b;
}

int32_t AtTemp(const Term &t, double dTk) {
  if (!t.bHasDH)
    return t.dG;
  return static_cast<int32_t>(std::lround(t.dH - (t.dH - t.dG) * dTk / kT37));
}

double AtTempExact(const Term &t, double dTk) { return t.bHasDH ? t.dH - (t.dH - t.dG) * dTk / kT37 : t.dG; }

// Table entries from 1 (or 3, 4) to kMaxLoop: entries not listed after the
// largest one listed are extrapolated like loops past the table; entries
// below the smallest listed stay unusable.
void FillLoop(const Term *src, int32_t *dst, double dTk, double dLxc) {
  int last = 0;
  for (int n = 0; n <= kMaxLoop; ++n) {
    if (src[n].bSet) {
      dst[n] = AtTemp(src[n], dTk);
      last = n;
    } else if (last > 0) {
      dst[n] = dst[last] + static_cast<int32_t>(std::lround(dLxc * std::log(double(n) / last)));
    } else {
      dst[n] = kInf;
    }
  }
}

// A block of nDim base dimensions (5 codes each, flat, last dimension
// fastest): entries at code 0 (a base that is not A, C, G, U) take the
// largest value over the four bases, dimension by dimension.
void FillUnknownBases(int32_t *block, int nDim) {
  int size = 1;
  for (int d = 0; d < nDim; ++d)
    size *= kNumBase;
  int stride = size;
  for (int d = 0; d < nDim; ++d) {
    stride /= kNumBase;
    for (int idx = 0; idx < size; ++idx) {
      if ((idx / stride) % kNumBase != 0)
        continue;
      int32_t m = block[idx + stride];
      for (int v = 2; v < kNumBase; ++v)
        m = std::max(m, block[idx + v * stride]);
      block[idx] = m;
    }
  }
}

// Converts nBlock blocks of nDim base dimensions.
void Convert(const Term *src, int32_t *dst, int nPairBlocks, int nDim, double dTk) {
  int size = 1;
  for (int d = 0; d < nDim; ++d)
    size *= kNumBase;
  for (int b = 0; b < nPairBlocks; ++b) {
    const Term *s = src + b * size;
    int32_t *o = dst + b * size;
    for (int k = 0; k < size; ++k)
      o[k] = s[k].bSet ? AtTemp(s[k], dTk) : kInf;
    FillUnknownBases(o, nDim);
  }
}

#include "RnaTurner2004.inc"
;

std::mutex gMutex;
std::shared_ptr<const ParamSet> gCurrent;
std::shared_ptr<const EnergySet> gEnergies;

} // namespace

std::string_view Turner2004Text() { return kTurner2004Text; }

int BaseCode(char c) {
  switch (c) {
  case 'A': case 'a': return 1;
  case 'C': case 'c': return 2;
  case 'G': case 'g': return 3;
  case 'U': case 'u': case 'T': case 't': return 4;
  default: return 0;
  }
}

bool ReadParamText(std::string_view sText, ParamSet &Set, std::string &sError) {
  // Built on the heap: a set holds some hundred kilobytes of tables.
  auto work = std::make_unique<ParamSet>(Set);
  ParamSet &w = *work;
  Section sec = Section::None;
  std::istringstream in{std::string(sText)};
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string &why) {
    sError = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  std::vector<int> top, bot;
  while (std::getline(in, line)) {
    ++lineNo;
    const size_t hash = line.find('#');
    if (hash != std::string::npos)
      line.erase(hash);
    std::istringstream tok(line);
    std::vector<std::string> f;
    for (std::string s; tok >> s;)
      f.push_back(s);
    if (f.empty())
      continue;
    if (f[0].front() == '[') {
      static const std::pair<const char *, Section> kSections[] = {
          {"[stack]", Section::Stack},         {"[dangle3]", Section::Dangle3},
          {"[dangle5]", Section::Dangle5},     {"[hairpin]", Section::Hairpin},
          {"[bulge]", Section::Bulge},         {"[interior]", Section::Interior},
          {"[tstackh]", Section::TstackH},     {"[tstacki]", Section::TstackI},
          {"[tstacki1n]", Section::TstackI1n}, {"[tstacki23]", Section::TstackI23},
          {"[int11]", Section::Int11},         {"[int21]", Section::Int21},
          {"[int22]", Section::Int22},         {"[special_hairpin]", Section::Special},
          {"[misc]", Section::Misc}};
      if (f.size() != 1)
        return fail("a section header stands alone on its line");
      sec = Section::None;
      for (const auto &s : kSections)
        if (f[0] == s.first)
          sec = s.second;
      if (sec == Section::None)
        return fail("unknown section " + f[0]);
      continue;
    }
    if (sec == Section::None)
      return fail("an entry before the first [section]");
    if (f.size() != 3)
      return fail("expected a key, a free energy and an enthalpy (or -)");
    Term t;
    t.bSet = true;
    if (!ParseInt(f[1], t.dG))
      return fail("the free energy \"" + f[1] + "\" is not a whole number from -9999 to 9999 (units of 10 cal/mol)");
    if (f[2] != "-") {
      if (!ParseInt(f[2], t.dH))
        return fail("the enthalpy \"" + f[2] + "\" is neither a whole number from -9999 to 9999 nor -");
      t.bHasDH = true;
    }
    const std::string &key = f[0];
    int a = 0, b = 0;
    int32_t n = 0;
    switch (sec) {
    case Section::Stack:
      if (!Strands(key, 2, 2, top, bot))
        return fail("\"" + key + "\" is not a stack of two pairs written 5'WX3'/3'ZY5'");
      a = PairType(top[0], bot[0]);
      b = PairType(bot[1], top[1]);
      w.stack[a][b] = t;
      w.stack[b][a] = t;
      break;
    case Section::Dangle3:
    case Section::Dangle5:
      if (!DangleKey(key, a, b))
        return fail("\"" + key + "\" is not a pair and a base written PQ/X");
      (sec == Section::Dangle3 ? w.dangle3 : w.dangle5)[a][b] = t;
      break;
    case Section::Hairpin:
    case Section::Bulge:
    case Section::Interior: {
      const int32_t lo = sec == Section::Hairpin ? 3 : sec == Section::Bulge ? 1 : 4;
      if (!ParseInt(key, n) || n < lo || n > kMaxLoop)
        return fail("loop size \"" + key + "\" is not a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(kMaxLoop) +
                    (sec == Section::Interior ? " (1x1 and 1x2 loops are in [int11] and [int21])" : ""));
      Term *tab = sec == Section::Hairpin ? w.hairpin : sec == Section::Bulge ? w.bulge : w.interior;
      tab[n] = t;
      break;
    }
    case Section::TstackH:
    case Section::TstackI:
    case Section::TstackI1n:
    case Section::TstackI23: {
      // PX/QY: only the pair P-Q must pair.
      if (key.size() != 5 || key[2] != '/' || !BaseCode(key[1]) || !BaseCode(key[4]) ||
          !PairType(BaseCode(key[0]), BaseCode(key[3])))
        return fail("\"" + key + "\" is not a pair and its mismatch written PX/QY");
      auto &tab = sec == Section::TstackH     ? w.tstackh
                  : sec == Section::TstackI   ? w.tstacki
                  : sec == Section::TstackI1n ? w.tstacki1n
                                              : w.tstacki23;
      tab[PairType(BaseCode(key[0]), BaseCode(key[3]))][BaseCode(key[1])][BaseCode(key[4])] = t;
      break;
    }
    case Section::Int11:
      if (!Strands(key, 3, 3, top, bot))
        return fail("\"" + key + "\" is not a 1x1 loop written PXR/QYS");
      a = PairType(top[0], bot[0]);
      b = PairType(bot[2], top[2]);
      w.int11[a][b][top[1]][bot[1]] = t;
      w.int11[b][a][bot[1]][top[1]] = t;
      break;
    case Section::Int21:
      if (!Strands(key, 3, 4, top, bot))
        return fail("\"" + key + "\" is not a 1x2 loop written PXR/QYZS");
      w.int21[PairType(top[0], bot[0])][PairType(bot[3], top[2])][top[1]][bot[1]][bot[2]] = t;
      break;
    case Section::Int22:
      if (!Strands(key, 4, 4, top, bot))
        return fail("\"" + key + "\" is not a 2x2 loop written PXYR/QZWS");
      a = PairType(top[0], bot[0]);
      b = PairType(bot[3], top[3]);
      w.int22[a][b][top[1]][top[2]][bot[1]][bot[2]] = t;
      w.int22[b][a][bot[2]][bot[1]][top[2]][top[1]] = t;
      break;
    case Section::Special: {
      std::string s;
      for (char c : key)
        s += "?ACGU"[BaseCode(c)];
      if ((s.size() != 5 && s.size() != 6 && s.size() != 8) || s.find('?') != std::string::npos ||
          !PairType(BaseCode(s.front()), BaseCode(s.back())))
        return fail("\"" + key + "\" is not a closing pair with a loop of 3, 4 or 6 bases");
      w.special[s] = t;
      break;
    }
    case Section::Misc: {
      for (const char *r : kRetiredMisc)
        if (key == r)
          return fail("\"" + key + "\" is no longer an entry: the first-mismatch bonuses and the A-U/G-U closure "
                                   "are in [tstackh] and [tstacki]");
      int k = 0;
      while (k < kNumMisc && key != kMiscNames[k])
        ++k;
      if (k == kNumMisc)
        return fail("unknown entry \"" + key + "\" in [misc]");
      w.misc[k] = t;
      break;
    }
    case Section::None:
      break;
    }
  }
  Set = std::move(w);
  return true;
}

const ParamSet &Turner2004() {
  static const ParamSet *set = [] {
    auto *s = new ParamSet;
    std::string err;
    if (!ReadParamText(Turner2004Text(), *s, err))
      std::abort(); // the built-in text is checked by the tests
    s->sSource = kBuiltIn;
    return s;
  }();
  return *set;
}

bool IsShipped(const ParamSet &Set) { return Set.sSource == kBuiltIn; }

std::string SourceDescription(const ParamSet &Set) {
  return IsShipped(Set) ? "Turner 2004 nearest-neighbour parameters"
                                 : "nearest-neighbour parameters of " + Set.sSource;
}

std::shared_ptr<const ParamSet> Current() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gCurrent)
    gCurrent = std::make_shared<const ParamSet>(Turner2004());
  return gCurrent;
}

bool LoadUserFile(const std::string &sPath, std::string &sError) {
  std::ifstream f(sPath, std::ios::binary);
  if (!f) {
    sError = "Cannot read " + sPath;
    return false;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  auto s = std::make_shared<ParamSet>(Turner2004());
  std::string why;
  if (!ReadParamText(ss.str(), *s, why)) {
    sError = sPath + ", " + why;
    return false;
  }
  s->sSource = sPath;
  std::lock_guard<std::mutex> lock(gMutex);
  gCurrent = std::move(s);
  gEnergies.reset();
  return true;
}

void ResetToDefault() {
  std::lock_guard<std::mutex> lock(gMutex);
  gCurrent.reset();
  gEnergies.reset();
}

uint32_t SpecialKey(const uint8_t *S, int32_t i, int32_t j) {
  const int32_t len = j - i + 1;
  if (len != 5 && len != 6 && len != 8)
    return 0;
  uint32_t key = 0;
  for (int32_t k = i; k <= j; ++k) {
    if (S[k] == 0 || S[k] >= kNumBase)
      return 0;
    key = (key << 2) | static_cast<uint32_t>(S[k] - 1);
  }
  return key | (static_cast<uint32_t>(len) << 16);
}

bool LooksNumeric(std::string_view sText) {
  const auto b = sText.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos)
    return false;
  const auto e = sText.find_last_not_of(" \t\r\n");
  return sText.substr(b, e - b + 1).find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

bool TempInRange(double dTempC) { return dTempC >= kMinTempC && dTempC <= kMaxTempC; }

std::string ReadTempC(std::string_view sText, double &dTempC) {
  std::string sWhy = NumberField::ReadReal(sText, "The folding temperature (degrees Celsius)", kMinTempC, kMaxTempC,
                                           dTempC);
  if (!sWhy.empty() && !LooksNumeric(sText))
    sWhy = "Temperature should be numeric. " + sWhy;
  return sWhy;
}

std::string TempOutOfRange(double dTempC) {
  return "the folding temperature " + StrUtil::FormatGeneral(dTempC) + " is outside " +
         StrUtil::FormatGeneral(kMinTempC) + " to " + StrUtil::FormatGeneral(kMaxTempC) + " degrees Celsius";
}

std::shared_ptr<const EnergySet> MakeEnergySet(const ParamSet &Set, double dTempC) {
  if (!TempInRange(dTempC))
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "RnaParams.MakeEnergySet", TempOutOfRange(dTempC));
  auto e = std::make_shared<EnergySet>();
  const double tk = dTempC + 273.15;
  e->dTempC = dTempC;
  e->dLxc = AtTempExact(Set.misc[kLoopExtrapolation], tk);
  for (int a = 0; a < kNumPair; ++a) {
    for (int b = 0; b < kNumPair; ++b)
      e->stack[a][b] = Set.stack[a][b].bSet ? AtTemp(Set.stack[a][b], tk) : kInf;
    for (int b = 0; b < kNumBase; ++b) {
      e->dangle3[a][b] = AtTemp(Set.dangle3[a][b], tk);
      e->dangle5[a][b] = AtTemp(Set.dangle5[a][b], tk);
    }
  }
  FillLoop(Set.hairpin, e->hairpin, tk, e->dLxc);
  FillLoop(Set.bulge, e->bulge, tk, e->dLxc);
  FillLoop(Set.interior, e->interior, tk, e->dLxc);
  Convert(&Set.tstackh[0][0][0], &e->tstackh[0][0][0], kNumPair, 2, tk);
  Convert(&Set.tstacki[0][0][0], &e->tstacki[0][0][0], kNumPair, 2, tk);
  Convert(&Set.tstacki1n[0][0][0], &e->tstacki1n[0][0][0], kNumPair, 2, tk);
  Convert(&Set.tstacki23[0][0][0], &e->tstacki23[0][0][0], kNumPair, 2, tk);
  Convert(&Set.int11[0][0][0][0], &e->int11[0][0][0][0], kNumPair * kNumPair, 2, tk);
  Convert(&Set.int21[0][0][0][0][0], &e->int21[0][0][0][0][0], kNumPair * kNumPair, 3, tk);
  Convert(&Set.int22[0][0][0][0][0][0], &e->int22[0][0][0][0][0][0], kNumPair * kNumPair, 4, tk);
  for (const auto &[loop, t] : Set.special) {
    std::vector<uint8_t> codes;
    for (char c : loop)
      codes.push_back(static_cast<uint8_t>(BaseCode(c)));
    e->special[SpecialKey(codes.data(), 0, static_cast<int32_t>(codes.size()) - 1)] = AtTemp(t, tk);
  }
  for (int k = 0; k < kNumMisc; ++k)
    e->misc[k] = AtTemp(Set.misc[k], tk);
  for (int d = 0; d <= kMaxLoop; ++d)
    e->asym[d] = std::min(e->misc[kNinioMax], e->misc[kNinio] * d);
  // G-C, G-U, U-G, C-G: 5'GG/3'CU, 5'GU/3'UG, 5'UC/3'GG.
  const int32_t three = e->stack[2][4] + e->stack[3][3] + e->stack[4][2];
  e->ggucDelta = three >= kInf ? 0 : e->misc[kHelixGGUC] - three;
  return e;
}

std::shared_ptr<const EnergySet> EnergiesAt(double dTempC) {
  std::shared_ptr<const ParamSet> set = Current();
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gEnergies || gEnergies->dTempC != dTempC)
    gEnergies = MakeEnergySet(*set, dTempC);
  return gEnergies;
}

} // namespace RnaParams
