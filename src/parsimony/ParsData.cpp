#include "parsimony/ParsData.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace ParsData {

namespace {

std::array<std::uint8_t, 256> MakeTable() {
  std::array<std::uint8_t, 256> t{};
  t.fill(kAny);
  const auto set = [&t](char c, std::uint8_t v) {
    t[static_cast<unsigned char>(c)] = v;
    t[static_cast<unsigned char>(c - 'A' + 'a')] = v;
  };
  set('A', kA);
  set('C', kC);
  set('G', kG);
  set('T', kT);
  set('U', kT);
  set('R', kA | kG);
  set('Y', kC | kT);
  set('M', kA | kC);
  set('K', kG | kT);
  set('S', kC | kG);
  set('W', kA | kT);
  set('B', kC | kG | kT);
  set('D', kA | kG | kT);
  set('H', kA | kC | kT);
  set('V', kA | kC | kG);
  return t;
}

const std::array<std::uint8_t, 256> kTable = MakeTable();

bool OneBase(std::uint8_t s) { return s == kA || s == kC || s == kG || s == kT; }

// Steps of a column on every tree, or -1 when they depend on the tree.
std::int32_t FixedSteps(const std::string &col) {
  std::uint8_t common = kAny;
  for (unsigned char s : col)
    common &= s;
  if (common)
    return 0;
  std::array<std::int32_t, 16> count{};
  for (unsigned char s : col) {
    if (s == kAny)
      continue;
    if (!OneBase(s))
      return -1;
    ++count[s];
  }
  std::int32_t distinct = 0, shared = 0;
  for (std::int32_t c : count) {
    distinct += c > 0;
    shared += c > 1;
  }
  return shared > 1 ? -1 : distinct - 1;
}

template <class GetChar>
Packed PackWith(std::int32_t n, std::int32_t L, bool bKeepAll, const GetChar &at) {
  Packed p;
  p.n = n;
  p.lNumSite = L;
  p.siteCol.assign(static_cast<std::size_t>(L), -1);
  p.siteFixed.assign(static_cast<std::size_t>(L), 0);
  // Distinct columns that stay in the words, in order of first appearance.
  std::unordered_map<std::string, std::int32_t> seen;
  std::vector<std::string> cols;
  std::vector<std::int32_t> count;
  std::vector<std::int32_t> siteDistinct(static_cast<std::size_t>(L), -1);
  std::string col(static_cast<std::size_t>(n), '\0');
  for (std::int32_t s = 0; s < L; ++s) {
    for (std::int32_t i = 0; i < n; ++i)
      col[static_cast<std::size_t>(i)] = static_cast<char>(kTable[at(i, s)]);
    const std::int32_t fixed = FixedSteps(col);
    if (fixed == 0 || (fixed > 0 && !bKeepAll)) {
      p.siteFixed[static_cast<std::size_t>(s)] = fixed;
      p.lFixedSteps += fixed;
      continue;
    }
    auto [it, bNew] = seen.emplace(col, static_cast<std::int32_t>(cols.size()));
    if (bNew) {
      cols.push_back(col);
      count.push_back(0);
    }
    ++count[static_cast<std::size_t>(it->second)];
    siteDistinct[static_cast<std::size_t>(s)] = it->second;
  }

  // Words by weight: all columns of one weight together.
  std::map<std::int32_t, std::vector<std::int32_t>> byWeight;
  for (std::size_t k = 0; k < cols.size(); ++k)
    byWeight[count[k]].push_back(static_cast<std::int32_t>(k));
  for (const auto &[w, list] : byWeight)
    p.nWord += static_cast<std::int32_t>((list.size() + 63) / 64);
  p.nCol = p.nWord * 64;
  p.tip.assign(static_cast<std::size_t>(n) * p.nWord * 4, 0);
  p.valid.assign(static_cast<std::size_t>(p.nWord), 0);
  p.weight.assign(static_cast<std::size_t>(p.nWord), 0);
  p.colSets.assign(static_cast<std::size_t>(p.nCol), {});
  p.colWeight.assign(static_cast<std::size_t>(p.nCol), 0);
  std::vector<std::int32_t> colOf(cols.size(), -1);
  std::int32_t word = 0;
  for (const auto &[w, list] : byWeight) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      const std::int32_t wd = word + static_cast<std::int32_t>(k / 64);
      const std::int32_t bit = static_cast<std::int32_t>(k % 64);
      const std::int32_t c = wd * 64 + bit;
      const std::string &sets = cols[static_cast<std::size_t>(list[k])];
      colOf[static_cast<std::size_t>(list[k])] = c;
      p.valid[static_cast<std::size_t>(wd)] |= std::uint64_t{1} << bit;
      p.weight[static_cast<std::size_t>(wd)] = w;
      p.colWeight[static_cast<std::size_t>(c)] = w;
      p.colSets[static_cast<std::size_t>(c)].assign(sets.begin(), sets.end());
      for (std::int32_t i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint8_t>(sets[static_cast<std::size_t>(i)]);
        for (int b = 0; b < 4; ++b)
          if (v & (1u << b))
            p.tip[(static_cast<std::size_t>(i) * p.nWord + wd) * 4 + b] |= std::uint64_t{1} << bit;
      }
    }
    word += static_cast<std::int32_t>((list.size() + 63) / 64);
  }
  for (std::int32_t s = 0; s < L; ++s)
    if (siteDistinct[static_cast<std::size_t>(s)] >= 0)
      p.siteCol[static_cast<std::size_t>(s)] = colOf[static_cast<std::size_t>(siteDistinct[static_cast<std::size_t>(s)])];
  return p;
}

} // namespace

std::uint8_t StateSet(unsigned char c) { return kTable[c]; }

Packed Pack(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L, bool bKeepAll) {
  return PackWith(n, L, bKeepAll, [&sSeq](std::int32_t i, std::int32_t s) {
    return static_cast<unsigned char>(sSeq[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)]);
  });
}

Packed PackBlock(const std::string &sBlock, std::int32_t n, std::int32_t L, bool bKeepAll) {
  return PackWith(n, L, bKeepAll, [&sBlock, L](std::int32_t i, std::int32_t s) {
    return static_cast<unsigned char>(sBlock[static_cast<std::size_t>(i) * L + s]);
  });
}

} // namespace ParsData
