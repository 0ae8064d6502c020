// The blocks of the parsimony entry, the consistency and retention indices
// and the trees one data set contributes to a consensus.
#include "parsimony/MPOpt.h"

#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <array>

namespace MPOpt {

namespace {

constexpr std::size_t kRoom = 1000000;

} // namespace

std::vector<std::string> PlaceholderNames(std::int32_t n) {
  std::vector<std::string> v(static_cast<std::size_t>(std::max<std::int32_t>(0, n)));
  for (std::int32_t i = 0; i < n; ++i)
    v[static_cast<std::size_t>(i)] = kOTUPrefix + std::to_string(i);
  return v;
}

std::string MakeNameBlock(const std::vector<std::string> &sNames, std::int32_t n, std::int32_t iWidth) {
  std::string s;
  s.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(iWidth));
  for (std::int32_t i = 0; i < n; ++i) {
    std::string name = sNames[static_cast<std::size_t>(i)].substr(0, static_cast<std::size_t>(iWidth));
    name.resize(static_cast<std::size_t>(iWidth), ' ');
    s += name;
  }
  return s;
}

namespace {

// n * L characters, sequence i from i * L (a short one blank-filled), and the
// room for the trees when bRoom.
std::string SeqBlock(const std::vector<std::string> &seqs, std::int32_t n, std::int32_t L, bool bRoom) {
  std::string s(static_cast<std::size_t>(n) * static_cast<std::size_t>(L), ' ');
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &q = seqs[static_cast<std::size_t>(i)];
    std::copy_n(q.begin(), std::min<std::size_t>(q.size(), static_cast<std::size_t>(L)),
                s.begin() + static_cast<std::ptrdiff_t>(i) * L);
  }
  if (bRoom)
    s.append(kRoom, ' ');
  return s;
}

} // namespace

std::string MakeSeqBlock(const SeqData &seq, std::int32_t n, std::int32_t L) {
  return SeqBlock(seq.sSeq, n, L, static_cast<std::size_t>(L) < kRoom);
}

std::string MakeSeqBlockFromBytes(const std::vector<std::string> &bytes, std::int32_t n, std::int32_t L) {
  return SeqBlock(bytes, n, L, static_cast<std::size_t>(n) < kRoom);
}

std::string SiteTable(const std::vector<std::string> &sSeq, std::int32_t n, std::int32_t L) {
  std::string t(static_cast<std::size_t>(n) * static_cast<std::size_t>(L), '-');
  for (std::int32_t i = 0; i < n; ++i) {
    const std::string &q = sSeq[static_cast<std::size_t>(i)];
    for (std::int32_t s = 0; s < L && static_cast<std::size_t>(s) < q.size(); ++s)
      t[static_cast<std::size_t>(s) * n + i] = q[static_cast<std::size_t>(s)];
  }
  return t;
}

bool GetCIRI(const std::string &siteTable, std::int32_t n, std::int32_t L, const std::vector<std::int32_t> &SiteStep,
             double &CI, double &RI, double &RC, std::int32_t &lNumInformative) {
  std::array<std::int32_t, 256> state{};
  state.fill(-1);
  for (auto [c, v] : {std::pair{'A', 0}, {'C', 1}, {'G', 2}, {'T', 3}, {'U', 3}}) {
    state[static_cast<unsigned char>(c)] = v;
    state[static_cast<unsigned char>(c - 'A' + 'a')] = v;
  }
  double m = 0, g = 0, s = 0;
  lNumInformative = 0;
  for (std::int32_t site = 0; site < L; ++site) {
    std::array<std::int32_t, 4> count{};
    std::int32_t nBase = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t b = state[static_cast<unsigned char>(siteTable[static_cast<std::size_t>(site) * n + i])];
      if (b >= 0) {
        ++count[static_cast<std::size_t>(b)];
        ++nBase;
      }
    }
    std::int32_t k = 0, shared = 0, most = 0;
    for (std::int32_t c : count) {
      k += c > 0;
      shared += c > 1;
      most = std::max(most, c);
    }
    if (k < 2 || shared < 2)
      continue;
    m += k - 1;
    g += nBase - most;
    s += SiteStep[static_cast<std::size_t>(site)];
    ++lNumInformative;
  }
  CI = RI = RC = 0;
  if (lNumInformative == 0)
    return false;
  CI = m / s;
  RI = (g - s) / (g - m);
  RC = RI * CI;
  return true;
}

SeqData SortedCopy(const SeqData &seq) {
  SeqData c = seq;
  Phylogeny::SortSeqByDist(c.sSeq, c.sSeqName, c.lNumSeq, c.lSeqLen);
  return c;
}

std::string KeepTrees(const std::string &sText, std::int32_t T, const std::function<std::int32_t(std::int32_t)> &pick,
                      std::int32_t &lNumWritten) {
  lNumWritten = 0;
  if (T < 1)
    return "";
  const std::size_t k = sText.find(';') + 1;
  if (T == 1) {
    lNumWritten = 1;
    return sText.substr(0, k) + "\n";
  }
  std::int32_t r1 = 0, r2 = 1;
  if (T > 2) {
    r1 = pick(T);
    do
      r2 = pick(T);
    while (r2 == r1);
  } else {
    r2 = T - 1;
  }
  std::string s;
  for (std::int32_t r : {r1, r2})
    s += sText.substr(static_cast<std::size_t>(r) * k, k - 1) + kParsWeightTag + "\n";
  lNumWritten = 2;
  return s;
}

} // namespace MPOpt
