// Refinement of a multiple alignment by a position weight matrix.
#include "alignment/mRefineAlign.h"

#include "numeric/MathOnly.h"
#include "platform/Ui.h"

#include <array>

namespace mRefineAlign {

namespace {

constexpr char kGap = '-';
constexpr double kEpsilon = 0.0001;

// Letter index by character code: the alphabet's position of each of its
// letters, iOther for every other code (below 91; codes above are iOther
// too).
std::array<std::int32_t, 256> LetterTable(const std::string &sAlphabet, std::int32_t iOther) {
  std::array<std::int32_t, 256> t;
  t.fill(iOther);
  for (std::size_t k = 0; k < sAlphabet.size(); ++k) t[static_cast<unsigned char>(sAlphabet[k])] = static_cast<std::int32_t>(k);
  return t;
}

std::int32_t Letter(const std::array<std::int32_t, 256> &t, char c) { return t[static_cast<unsigned char>(c)]; }

// One walk over row s (its own length, at most L sites) with the weights W.
void WalkRow(std::string &s, std::int32_t L, const PWM &W, const std::array<std::int32_t, 256> &idx) {
  const std::int32_t Lw = std::min<std::int32_t>(L, static_cast<std::int32_t>(s.size()));
  auto NextResidue = [&](std::int32_t from) {
    while (from < Lw && s[from] == kGap) ++from;
    return from;
  };
  std::int32_t p = NextResidue(0);
  while (p < Lw) {
    if (s[p] != kGap) {
      ++p;
      continue;
    }
    // p opens an internal gap run; k is the first residue after it.
    const std::int32_t k = NextResidue(p);
    if (k >= Lw) break;
    if (k + 1 < Lw && s[k + 1] == kGap) {
      // An isolated residue between this run and the next one, which ends
      // at l - 1 (the row's end when no residue follows).
      const std::int32_t l = NextResidue(k + 1);
      const auto &w = W[Letter(idx, s[k])];
      const double C = w[k], Lf = w[p], Rt = w[l - 1];
      std::int32_t target = -1;
      if (C < 0) target = Lf > Rt ? p : l - 1;
      else if (Lf > 0 && Lf > Rt) target = p;
      else if (Rt > 0) target = l - 1;
      if (target >= 0) {
        s[target] = s[k];
        s[k] = kGap;
      }
      p = l + 1;
    } else {
      // The edge between the block before the run and the block after it
      // (a last residue of the row counts as a block of its own).
      const auto &wy = W[Letter(idx, s[p - 1])];
      const auto &wx = W[Letter(idx, s[k])];
      const double gL = wy[k - 1] - wy[p - 1], gR = wx[p] - wx[k];
      if (gL > 0 && gL > gR) {
        s[k - 1] = s[p - 1];
        s[p - 1] = kGap;
      } else if (gR > 0) {
        s[p] = s[k];
        s[k] = kGap;
      }
      p = k + 2;
    }
  }
}

} // namespace

bool GetSimpPWM(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, bool bIsAA,
                const std::string &sAlphabet, PWM &W, double eps, std::string *pWhy) {
  const auto m = static_cast<std::int32_t>(sAlphabet.size());
  const std::int32_t N = bIsAA ? 20 : 4;
  const auto idx = LetterTable(sAlphabet, m - 1);
  std::vector<std::vector<double>> c(m, std::vector<double>(L, 0.0));
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[i];
    const std::int32_t Ls = std::min<std::int32_t>(L, static_cast<std::int32_t>(s.size()));
    for (std::int32_t site = 0; site < Ls; ++site) c[Letter(idx, s[site])][site] += 1;
  }
  std::vector<double> T(N, 0.0);
  double sumT = 0;
  for (std::int32_t x = 0; x < N; ++x) {
    for (std::int32_t site = 0; site < L; ++site) T[x] += c[x][site];
    if (T[x] == 0) {
      const std::string sWhy = std::string("The alignment was not refined: no sequence holds ") + sAlphabet[x] +
                               ", and the weights of its columns are measured against the frequency of every letter "
                               "in the whole alignment.";
      if (pWhy)
        *pWhy = sWhy;
      else
        Ui::MsgBox(sWhy, Ui::vbInformation);
      return false;
    }
    sumT += T[x];
  }
  const double S = eps * sumT;
  const double log2L = MathOnly::Log2(L);
  W.assign(m, std::vector<double>(L, 0.0));
  for (std::int32_t x = 0; x < N; ++x) {
    const double px = eps * T[x];
    for (std::int32_t site = 0; site < L; ++site)
      W[x][site] = MathOnly::Log2((c[x][site] + px) / (T[x] + S)) + log2L;
  }
  return true;
}

bool RefineMSAByPWM(std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, bool bIsAA, std::string *pWhy) {
  if (n <= 0 || L <= 0) return false;
  const std::string sAlphabet = bIsAA ? kAAAlphabet : kNucAlphabet;
  // In the walk a character outside the alphabet weighs as its first letter.
  const auto idx = LetterTable(sAlphabet, 0);
  bool bRan = false;
  for (int pass = 0; pass < 2; ++pass) {
    PWM W;
    // The second pass would meet the same alignment: the reason is told
    // once.
    if (!GetSimpPWM(sSeq, n, L, bIsAA, sAlphabet, W, kEpsilon, pWhy))
      break;
    for (std::int32_t i = 0; i < n; ++i) WalkRow(sSeq[i], L, W, idx);
    bRan = true;
  }
  return bRan;
}

} // namespace mRefineAlign
