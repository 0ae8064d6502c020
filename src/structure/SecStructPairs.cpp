#include "structure/SecStructPairs.h"

#include "numeric/MathOnly.h"
#include "numeric/Matrix.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>

namespace SecStructPairs {

namespace {

const char *const kCrLf = "\r\n";

struct PairCounts {
  std::array<std::int64_t, 6> cat{}; // CC, EE, HH, CE, CH, EH
  double pDiff = 0;
};

} // namespace

int StateCode(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'I')
    return -1;
  switch (c) {
  case 'E': return 1;
  case 'H': return 2;
  case '-': return 3;
  default: return 0;
  }
}

std::size_t PairLabelWidth(const std::vector<std::string> &sName) {
  std::size_t first = 0, second = 0;
  for (const std::string &s : sName) {
    if (s.size() > first) {
      second = first;
      first = s.size();
    } else if (s.size() > second) {
      second = s.size();
    }
  }
  return std::max<std::size_t>(first + second + 1, 14);
}

bool Score(const std::vector<std::string> &sName, const std::vector<std::string> &sSeq, std::string &sReport,
           std::string &sError) {
  const std::size_t n = sSeq.size();
  if (n < 2 || sName.size() < n) {
    sError = n == 0 ? "There is no FASTA record (no line begins with \">\"); at least two secondary-structure "
                      "strings are needed."
                    : "At least two secondary-structure strings are needed.";
    return false;
  }
  const std::size_t L = sSeq[0].size();
  // State codes once per string, not once per pair.
  std::vector<std::vector<std::uint8_t>> code(n, std::vector<std::uint8_t>(L));
  for (std::size_t k = 0; k < n; ++k) {
    if (sSeq[k].empty()) {
      sError = "The record " + sName[k] + " holds no secondary-structure string.";
      return false;
    }
    if (sSeq[k].size() < L) {
      sError = "The string of " + sName[k] + " is shorter than the first string.";
      return false;
    }
    for (std::size_t s = 0; s < L; ++s) {
      // States in either case; a refused letter is quoted as it stands.
      const int c = StateCode(static_cast<char>(std::toupper(static_cast<unsigned char>(sSeq[k][s]))));
      if (c < 0) {
        sError = "The string of " + sName[k] + " holds \"" + std::string(1, sSeq[k][s]) + "\" at site " +
                 std::to_string(s + 1) + ": only C, E, H and \"-\" are structure states.";
        return false;
      }
      code[k][s] = static_cast<std::uint8_t>(c);
    }
  }

  std::vector<PairCounts> pairs;
  pairs.reserve(n * (n - 1) / 2);
  std::array<std::array<double, 3>, 3> M{};
  for (std::size_t j = 1; j < n; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      std::array<std::array<std::int64_t, 4>, 4> t{};
      for (std::size_t s = 0; s < L; ++s)
        ++t[code[j][s]][code[i][s]];
      PairCounts pc;
      pc.cat = {t[0][0], t[1][1], t[2][2], t[0][1] + t[1][0], t[0][2] + t[2][0], t[1][2] + t[2][1]};
      std::int64_t K = 0;
      for (int a = 0; a < 4; ++a)
        K += t[a][3] + (a < 3 ? t[3][a] : 0);
      if (static_cast<std::int64_t>(L) == K) {
        sError = "The strings of " + sName[j] + " and " + sName[i] + " share no site without a gap.";
        return false;
      }
      pc.pDiff = static_cast<double>(pc.cat[3] + pc.cat[4] + pc.cat[5]) / static_cast<double>(L - K);
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
          M[a][b] += static_cast<double>(t[a][b]);
      pairs.push_back(pc);
    }
  }
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      M[a][b] = M[b][a] = (M[a][b] + M[b][a]) / 2;

  std::array<double, 3> r{}, f{};
  double T = 0, p = 0;
  for (int a = 0; a < 3; ++a) {
    r[a] = M[a][0] + M[a][1] + M[a][2];
    T += r[a];
  }
  for (int a = 0; a < 3; ++a) {
    if (r[a] == 0) {
      sError = std::string("The state ") + "CEH"[a] + " never occurs in the strings.";
      return false;
    }
    f[a] = r[a] / T;
    p += f[a] * (r[a] - M[a][a]) / r[a];
  }
  if (p <= 0 || p >= 1) {
    sError = p <= 0 ? "The strings do not differ at any site: no model of state change can be built."
                    : "The strings never share a state: no model of state change can be built.";
    return false;
  }
  const double scale = 0.01 / p;
  const auto G = static_cast<std::int32_t>(-100 * std::log(1 - p));
  MatB::DblMatrix P1(3, std::vector<double>(3));
  for (int a = 0; a < 3; ++a) {
    double off = 0;
    for (int b = 0; b < 3; ++b)
      if (b != a)
        off += P1[a][b] = scale * M[a][b] / r[a];
    P1[a][a] = 1 - off;
  }
  const MatB::DblMatrix P = G <= 1 ? P1 : Matrix::MatPowerInt(P1, 3, G);
  FormatMatrix::Matrix S(3, std::vector<double>(3));
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      if (P[a][b] <= 0) {
        sError = std::string("The states ") + "CEH"[a] + " and " + "CEH"[b] +
                 " never replace each other: the score matrix has no value for them.";
        return false;
      }
      S[a][b] = 10 * MathOnly::Log10(P[a][b] / f[b]);
    }
  const std::array<double, 6> w{S[0][0], S[1][1], S[2][2], S[0][1], S[0][2], S[1][2]};

  const std::size_t W = PairLabelWidth(sName);
  std::string out = std::string("Empirical AA frequencies") + kCrLf + kCrLf;
  for (int a = 0; a < 3; ++a)
    out += std::string(1, "CEH"[a]) + " " + StrUtil::FormatNumWidth(f[a], 9, 6) + kCrLf;
  out += std::string(kCrLf) + "'PAM" + std::to_string(G) + "' matrix to score SS similarities" + kCrLf;
  out += FormatMatrix::FormatNamedTriMatrix(S, 3, {"C", "E", "H"}, 4);
  out += std::string(kCrLf) + StrUtil::PadStr("Sequence_Pair", static_cast<int>(W), true) + "    pDiff    SimScore" +
         kCrLf;
  out.reserve(out.size() + pairs.size() * (W + 23));
  std::size_t k = 0;
  for (std::size_t j = 1; j < n; ++j)
    for (std::size_t i = 0; i < j; ++i, ++k) {
      double sim = 0;
      for (int c = 0; c < 6; ++c)
        sim += static_cast<double>(pairs[k].cat[c]) * w[c];
      out += StrUtil::PadStr(sName[j] + "~" + sName[i], static_cast<int>(W), true) +
             StrUtil::FormatNumWidth(pairs[k].pDiff, 9, 6) + StrUtil::FormatNumWidth(sim, 12, 2) + kCrLf;
    }
  sReport = std::move(out);
  return true;
}

} // namespace SecStructPairs
