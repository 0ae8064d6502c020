#include "distance/NucPairTally.h"

#include "util/ErrHandler.h"

namespace NucDiff {

uint8_t NucClass(uint8_t b, const char *sSource) {
  // Built once: byte -> class. 0..3 bases in A,G,C,U order, 4..14 the codes
  // of kCodeList, 15 everything else.
  static const auto table = [] {
    std::array<uint8_t, 256> t;
    t.fill(15);
    t['A'] = 0;
    t['G'] = 1;
    t['C'] = 2;
    t['U'] = 3;
    for (int k = 0; kCodeList[k]; ++k)
      t[static_cast<uint8_t>(kCodeList[k])] = static_cast<uint8_t>(4 + k);
    return t;
  }();
  if (b >= 90)
    ErrHandler::Raise(ErrHandler::errSubscript, sSource, "Unexpected character in a nucleotide sequence");
  return table[b];
}

NucPairTally::NucPairTally(const std::vector<std::string> &seqs, int32_t n, int32_t L, uint8_t GapCode) {
  if (n < 0 || L < 0 || static_cast<size_t>(n) > seqs.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "NucPairTally");
  n_ = n;
  L_ = L;
  nWords_ = (L + 63) / 64;
  planes_.assign(static_cast<size_t>(n_) * nWords_ * 4, 0);
  ambPos_.resize(n_);
  cls_.assign(static_cast<size_t>(n_) * L_, 15);
  for (int32_t s = 0; s < n_; ++s)
    Encode(s, seqs[s], GapCode);
}

NucPairTally::NucPairTally(const std::vector<std::string_view> &seqs, int32_t L, uint8_t GapCode) {
  n_ = static_cast<int32_t>(seqs.size());
  L_ = L;
  if (L < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, "NucPairTally");
  nWords_ = (L + 63) / 64;
  planes_.assign(static_cast<size_t>(n_) * nWords_ * 4, 0);
  ambPos_.resize(n_);
  cls_.assign(static_cast<size_t>(n_) * L_, 15);
  for (int32_t s = 0; s < n_; ++s)
    Encode(s, seqs[s], GapCode);
}

void NucPairTally::Encode(int32_t s, std::string_view seq, uint8_t GapCode) {
  if (seq.size() < static_cast<size_t>(L_))
    ErrHandler::Raise(ErrHandler::errSubscript, "NucPairTally", "Sequence shorter than the alignment");
  uint64_t *P = planes_.data() + static_cast<size_t>(s) * nWords_ * 4;
  uint8_t *C = cls_.data() + static_cast<size_t>(s) * L_;
  auto &amb = ambPos_[s];
  for (int32_t i = 0; i < L_; ++i) {
    const auto b = static_cast<uint8_t>(seq[i]);
    uint8_t k = NucClass(b, "NucPairTally");
    if (b == GapCode)
      k = 15;
    C[i] = k;
    if (k < 4)
      P[(i >> 6) * 4 + k] |= uint64_t{1} << (i & 63);
    else if (k < 15)
      amb.push_back(static_cast<uint32_t>(i));
  }
}

void NucPairTally::SetShares(const AmbigTableT &AmbigTable, bool bExcludeQ) {
  for (int k = 0; k < 11; ++k)
    for (int b = 0; b < 4; ++b)
      shares_[k][b] = AmbigTable[b][static_cast<uint8_t>(kCodeList[k])];
  for (int k = 0; k < 16; ++k)
    codeActive_[k] = k >= 4 && k < 15;
  if (bExcludeQ)
    codeActive_[4] = false;
}

namespace {

// The hot loop: sixteen AND + popcount per 64 sites. Written once and
// compiled twice, with and without the processor's popcount instruction.
template <int Dummy>
inline void CountPlanes(const uint64_t *a, const uint64_t *b, int32_t nWords, uint64_t cnt[16]) {
  uint64_t c[16] = {};
  for (int32_t w = 0; w < nWords; ++w, a += 4, b += 4) {
    const uint64_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
    const uint64_t b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3];
    c[0] += __builtin_popcountll(a0 & b0);
    c[1] += __builtin_popcountll(a0 & b1);
    c[2] += __builtin_popcountll(a0 & b2);
    c[3] += __builtin_popcountll(a0 & b3);
    c[4] += __builtin_popcountll(a1 & b0);
    c[5] += __builtin_popcountll(a1 & b1);
    c[6] += __builtin_popcountll(a1 & b2);
    c[7] += __builtin_popcountll(a1 & b3);
    c[8] += __builtin_popcountll(a2 & b0);
    c[9] += __builtin_popcountll(a2 & b1);
    c[10] += __builtin_popcountll(a2 & b2);
    c[11] += __builtin_popcountll(a2 & b3);
    c[12] += __builtin_popcountll(a3 & b0);
    c[13] += __builtin_popcountll(a3 & b1);
    c[14] += __builtin_popcountll(a3 & b2);
    c[15] += __builtin_popcountll(a3 & b3);
  }
  for (int k = 0; k < 16; ++k)
    cnt[k] = c[k];
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("popcnt"))) void CountPlanesHw(const uint64_t *a, const uint64_t *b, int32_t nWords,
                                                     uint64_t cnt[16]) {
  CountPlanes<1>(a, b, nWords, cnt);
}
#endif

void CountPlanesSw(const uint64_t *a, const uint64_t *b, int32_t nWords, uint64_t cnt[16]) {
  CountPlanes<0>(a, b, nWords, cnt);
}

using CountFn = void (*)(const uint64_t *, const uint64_t *, int32_t, uint64_t *);

CountFn PickCount() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("popcnt"))
    return CountPlanesHw;
#endif
  return CountPlanesSw;
}

const CountFn g_count = PickCount();

} // namespace

double NucPairTally::PairTable(int32_t i, int32_t j, Table4 &T) const {
  if (i < 0 || j < 0 || i >= n_ || j >= n_)
    ErrHandler::Raise(ErrHandler::errSubscript, "NucPairTally::PairTable");
  uint64_t cnt[16];
  g_count(planes_.data() + static_cast<size_t>(i) * nWords_ * 4,
          planes_.data() + static_cast<size_t>(j) * nWords_ * 4, nWords_, cnt);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      T[r][c] = static_cast<double>(cnt[r * 4 + c]);

  const auto &pa = ambPos_[i], &pb = ambPos_[j];
  if (!pa.empty() || !pb.empty()) {
    // Sites with a code in either sequence, tallied by class and shared out
    // at the end, so that no pass reads its own additions.
    int32_t both[11][11] = {}, codeBase[11][4] = {}, baseCode[4][11] = {};
    const uint8_t *ci = cls_.data() + static_cast<size_t>(i) * L_;
    const uint8_t *cj = cls_.data() + static_cast<size_t>(j) * L_;
    size_t ia = 0, ib = 0;
    while (ia < pa.size() || ib < pb.size()) {
      uint32_t p;
      if (ib >= pb.size() || (ia < pa.size() && pa[ia] < pb[ib]))
        p = pa[ia++];
      else if (ia >= pa.size() || pb[ib] < pa[ia])
        p = pb[ib++];
      else {
        p = pa[ia++];
        ++ib;
      }
      const uint8_t x = ci[p], y = cj[p];
      const bool ax = codeActive_[x], ay = codeActive_[y];
      if (ax && ay)
        ++both[x - 4][y - 4];
      else if (ax && y < 4)
        ++codeBase[x - 4][y];
      else if (x < 4 && ay)
        ++baseCode[x][y - 4];
    }
    double Add[4][4] = {};
    for (int a = 0; a < 11; ++a)
      for (int b = 0; b < 11; ++b)
        if (both[a][b])
          for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
              Add[x][y] += shares_[a][x] * shares_[b][y] * both[a][b];
    for (int a = 0; a < 11; ++a)
      for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
          const double sh = shares_[a][y];
          if (sh <= 0)
            continue;
          if (codeBase[a][x])
            Add[y][x] += sh * codeBase[a][x];
          if (baseCode[x][a])
            Add[x][y] += sh * baseCode[x][a];
        }
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        T[r][c] += Add[r][c];
  }
  double dSum = 0;
  for (const auto &row : T)
    for (double v : row)
      dSum += v;
  return dSum;
}

void NucPairTally::GetPairTable(int32_t i, int32_t j, Table4 &S, Table4 &T, int32_t &m) const {
  const double dSum = PairTable(i, j, T);
  if (dSum == 0) {
    m = 0;
    return;
  }
  m = static_cast<int32_t>(RoundHalfEven(dSum));
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < r; ++c)
      S[r][c] = T[c][r] + T[r][c];
}

} // namespace NucDiff
