#include "othertrees/Palindrome.h"

#include "numeric/DataTool.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace Palindrome {

namespace {

constexpr const char *kLetters = "AUGCYRWSKMDVHB";
constexpr const char *kComplements = "UACGRYWSMKHBDV";
// The composition is kept in this order; any other letter uses slot 0 (A).
constexpr const char *kCompOrder = "ACGUYRWSKMDVHB";
constexpr int kMaxCode = 90; // "Z"

const std::array<unsigned char, 256> &ComplementTable() {
  static const std::array<unsigned char, 256> t = [] {
    std::array<unsigned char, 256> a{};
    for (int i = 0; kLetters[i]; ++i)
      a[static_cast<unsigned char>(kLetters[i])] = static_cast<unsigned char>(kComplements[i]);
    // DNA as it is read (T, not U) pairs the same way.
    a['T'] = 'A';
    return a;
  }();
  return t;
}

const std::array<int, 256> &CompSlot() {
  static const std::array<int, 256> t = [] {
    std::array<int, 256> a{};
    for (int i = 0; kCompOrder[i]; ++i)
      a[static_cast<unsigned char>(kCompOrder[i])] = i;
    a['T'] = 3; // T counts as U
    return a;
  }();
  return t;
}

// Records the window at iStart of length iLen and extends it outwards one
// pair at a time; the first extension is always tried.
void RecordAndExtend(const std::string &s, std::int32_t iStart, std::int32_t iLen, std::int32_t MaxPalinLen,
                     std::vector<std::string> &sKey, std::vector<std::int32_t> &lStart) {
  const auto L = static_cast<std::int32_t>(s.size());
  sKey.push_back(s.substr(static_cast<std::size_t>(iStart), static_cast<std::size_t>(iLen)));
  lStart.push_back(iStart);
  for (std::int32_t k = 1;; ++k) {
    const std::int32_t lo = iStart - k, hi = iStart + iLen - 1 + k;
    if (lo < 0 || hi > L - 1 || !Pairs(static_cast<unsigned char>(s[lo]), static_cast<unsigned char>(s[hi])))
      break;
    sKey.push_back(s.substr(static_cast<std::size_t>(lo), static_cast<std::size_t>(iLen + 2 * k)));
    lStart.push_back(lo);
    if (iLen + 2 * k >= MaxPalinLen)
      break;
  }
}

// Base frequencies of one sequence in kCompOrder order.
std::array<double, 14> Composition(const std::string &s, std::size_t iSeq) {
  if (s.empty())
    ErrHandler::Raise(ErrHandler::errOwnCheck, "GetPalinDistMat",
                      "Sequence " + std::to_string(iSeq + 1) + " is empty.");
  std::array<double, kMaxCode + 1> cnt{};
  for (unsigned char c : s) {
    if (c > kMaxCode)
      ErrHandler::Raise(ErrHandler::errOwnCheck, "GetPalinDistMat",
                        "Sequence " + std::to_string(iSeq + 1) + " holds the character '" + std::string(1, c) +
                            "', which is not a nucleotide code.");
    cnt[c] += 1;
  }
  const double len = static_cast<double>(s.size());
  const double A = cnt['A'] / len, C = cnt['C'] / len, G = cnt['G'] / len, U = (cnt['U'] + cnt['T']) / len;
  return {A,           C,           G,           U,           (C + U) / 2, (A + G) / 2, (A + U) / 2,
          (C + G) / 2, (G + U) / 2, (A + C) / 2, (1 - C) / 3, (1 - U) / 3, (1 - G) / 3, (1 - A) / 3};
}

} // namespace

bool Pairs(unsigned char a, unsigned char b) {
  const unsigned char c = ComplementTable()[a];
  return c != 0 && (c == b || (c == 'U' && b == 'T'));
}

void FindFullPalin(const std::string &sSeq, std::int32_t MinPalinLen, std::int32_t MaxPalinLen,
                   std::vector<std::string> &sKey, std::vector<std::int32_t> &lStart) {
  sKey.clear();
  lStart.clear();
  const auto L = static_cast<std::int32_t>(sSeq.size());
  for (std::int32_t i = MinPalinLen; i <= MinPalinLen + 1; ++i) {
    if (i <= 0)
      continue;
    for (std::int32_t j = 0; j + i <= L; ++j) {
      bool ok = true;
      for (std::int32_t k = 0; k < i / 2 && ok; ++k)
        ok = Pairs(static_cast<unsigned char>(sSeq[j + k]), static_cast<unsigned char>(sSeq[j + i - 1 - k]));
      if (ok)
        RecordAndExtend(sSeq, j, i, MaxPalinLen, sKey, lStart);
    }
  }
}

void FindStemLoopPalin(const std::string &sSeq, std::int32_t MinStemLen, std::int32_t MaxLoopLen,
                       std::int32_t MaxPalinLen, std::vector<std::string> &sKey, std::vector<std::int32_t> &lStart,
                       std::vector<std::int32_t> &lLoop) {
  sKey.clear();
  lStart.clear();
  lLoop.clear();
  const auto L = static_cast<std::int32_t>(sSeq.size());
  for (std::int32_t loop = 2; loop <= MaxLoopLen; ++loop) {
    const std::int32_t w = 2 * MinStemLen + loop;
    for (std::int32_t o = 0; o + w <= L; ++o) {
      bool ok = true;
      for (std::int32_t k = 0; k < MinStemLen && ok; ++k)
        ok = Pairs(static_cast<unsigned char>(sSeq[o + k]), static_cast<unsigned char>(sSeq[o + w - 1 - k]));
      if (!ok)
        continue;
      RecordAndExtend(sSeq, o, w, MaxPalinLen, sKey, lStart);
      lLoop.resize(sKey.size(), loop);
    }
  }
}

std::vector<double> ProfileDist(const std::vector<std::vector<double>> &X, std::int32_t n,
                                const std::vector<std::int32_t> &Cols, std::int32_t iKind) {
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n > 0 ? n - 1 : 0) / 2);
  const auto m = static_cast<double>(Cols.size());
  for (std::int32_t j = 1; j < n; ++j)
    for (std::int32_t k = 0; k < j; ++k) {
      double sum = 0;
      for (std::int32_t c : Cols) {
        const double d = X[j][c] - X[k][c];
        sum += iKind == kMeanAbs ? std::fabs(d) : d * d;
      }
      out.push_back(iKind == kMeanAbs ? sum / m : std::sqrt(sum) / m);
    }
  return out;
}

void GetPalinDistMat(const std::vector<std::string> &sSeq, std::int32_t lNumSeq, const PalinOptions &opt,
                     std::vector<std::vector<double>> &DistMat, std::string &sOut, Progress *pb) {
  const auto n = static_cast<std::size_t>(lNumSeq);
  std::unordered_map<std::string, std::int32_t> column;
  std::vector<std::string> keys;
  std::vector<std::vector<double>> count(n);
  std::vector<std::array<double, 14>> comp(n);
  if (pb)
    pb->SetRange(0, lNumSeq);
  std::vector<std::string> found, more;
  std::vector<std::int32_t> start, loops;
  for (std::size_t i = 0; i < n; ++i) {
    comp[i] = Composition(sSeq[i], i);
    FindFullPalin(sSeq[i], opt.MinPalinLen, opt.MaxPalinLen, found, start);
    FindStemLoopPalin(sSeq[i], opt.MinStemLen, opt.MaxLoopLen, opt.MaxPalinLen, more, start, loops);
    found.insert(found.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    std::vector<double> &row = count[i];
    for (std::string &key : found) {
      auto [it, bNew] = column.try_emplace(key, static_cast<std::int32_t>(keys.size()));
      if (bNew)
        keys.push_back(std::move(key));
      const auto c = static_cast<std::size_t>(it->second);
      if (row.size() <= c)
        row.resize(std::max(keys.size(), row.size() * 2), 0.0);
      row[c] += 1;
    }
    if (pb)
      pb->SetValue(static_cast<std::int64_t>(i));
  }
  const std::size_t m = keys.size();
  if (m == 0)
    ErrHandler::Raise(ErrHandler::errOwnCheck, "GetPalinDistMat",
                      "No palindrome within the given lengths was found in any sequence.");
  for (auto &row : count)
    row.resize(m, 0.0);

  if (opt.bOut) {
    // The key column is MaxPalinLen + 1 wide (16 by default), and never
    // narrower than its heading, so that the counts stand under their
    // sequence numbers.
    const auto w = static_cast<std::size_t>(std::max(opt.MaxPalinLen + 1, 11));
    std::string t = StrUtil::PadStr("Palindrome", static_cast<int>(w), true);
    for (std::size_t i = 1; i <= n; ++i)
      t += StrUtil::PadStr("S" + std::to_string(i), 6, false);
    t += "\r\n";
    t.reserve(t.size() + m * (w + 6 * n + 2));
    if (pb)
      pb->SetRange(0, static_cast<std::int64_t>(m));
    for (std::size_t k = 0; k < m; ++k) {
      t += StrUtil::PadStr(keys[k], static_cast<int>(w), true);
      for (std::size_t i = 0; i < n; ++i)
        t += StrUtil::FormatIntWidth(static_cast<std::int64_t>(count[i][k]), 6);
      t += "\r\n";
      if (pb)
        pb->SetValue(static_cast<std::int64_t>(k));
    }
    sOut = std::move(t);
  }

  // Observed minus expected counts: the profiles.
  const auto &slot = CompSlot();
  for (std::size_t k = 0; k < m; ++k) {
    const std::string &p = keys[k];
    for (std::size_t i = 0; i < n; ++i) {
      double prod = static_cast<double>(sSeq[i].size()) - static_cast<double>(p.size()) + 1;
      for (unsigned char c : p)
        prod *= comp[i][static_cast<std::size_t>(slot[c])];
      count[i][k] -= prod;
    }
  }

  DistMat.clear();
  if (opt.NumResample <= 1) {
    std::vector<std::int32_t> all(m);
    for (std::size_t k = 0; k < m; ++k)
      all[k] = static_cast<std::int32_t>(k);
    DistMat.push_back(ProfileDist(count, lNumSeq, all, opt.iDistKind));
  } else {
    if (!opt.bBoot && m < 2)
      ErrHandler::Raise(ErrHandler::errOwnCheck, "GetPalinDistMat",
                        "A jackknife needs two or more distinct palindromes; only one was found.");
    Random::SeedFromClock();
    if (pb)
      pb->SetRange(0, opt.NumResample);
    for (std::int32_t r = 0; r < opt.NumResample; ++r) {
      std::vector<std::int32_t> cols;
      if (opt.bBoot) {
        cols.resize(m);
        for (auto &c : cols)
          c = static_cast<std::int32_t>(std::floor(Random::Rnd() * static_cast<double>(m)));
      } else {
        cols = DataTool::RandomPerm(static_cast<std::int32_t>(m) - 1);
        cols.resize(m / 2);
      }
      DistMat.push_back(ProfileDist(count, lNumSeq, cols, opt.iDistKind));
      if (pb)
        pb->SetValue(r);
    }
  }
  if (pb)
    pb->SetValue(0);
}

} // namespace Palindrome
