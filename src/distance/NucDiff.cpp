#include "distance/NucDiff.h"

#include <cmath>
#include <memory>

#include "util/ErrHandler.h"

namespace NucDiff {

namespace {

// Index of a base letter in A,G,C,U order; -1 otherwise.
constexpr int BaseAGCU(uint8_t b) {
  switch (b) {
  case 'A': return 0;
  case 'G': return 1;
  case 'C': return 2;
  case 'U': return 3;
  default: return -1;
  }
}

constexpr uint8_t kBaseByte[4] = {'A', 'G', 'C', 'U'};

void CheckLen(std::string_view s1, std::string_view s2, int32_t L, const char *sSource) {
  if (L < 0 || static_cast<size_t>(L) > s1.size() || static_cast<size_t>(L) > s2.size())
    ErrHandler::Raise(ErrHandler::errSubscript, sSource);
}

inline uint8_t Code(std::string_view s, int32_t i, const char *sSource) {
  const auto b = static_cast<uint8_t>(s[static_cast<size_t>(i)]);
  if (b >= 90)
    ErrHandler::Raise(ErrHandler::errSubscript, sSource, "Unexpected character in a nucleotide sequence");
  return b;
}

double SumTable(const Table4 &T) {
  double s = 0;
  for (const auto &row : T)
    for (double v : row)
      s += v;
  return s;
}

void FoldLower(const Table4 &T, Table4 &S) {
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < r; ++c)
      S[r][c] = T[c][r] + T[r][c];
}

} // namespace

double RoundHalfEven(double x) { return std::nearbyint(x); }

int32_t CountDiffNoGap(std::string_view s1, std::string_view s2, int32_t &lSeqLen) {
  const int32_t L = lSeqLen;
  CheckLen(s1, s2, L, "CountDiffNoGap");
  int32_t lDiff = 0;
  for (int32_t i = 0; i < L; ++i) {
    const char a = s1[i], b = s2[i];
    if (a == '-' || a == '?' || b == '-' || b == '?')
      --lSeqLen;
    else if (a != b)
      ++lDiff;
  }
  return lDiff;
}

void TallyToPairTable(Table4 &PairTable, const CodeTallyT &CodeTally) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      PairTable[r][c] = CodeTally[kBaseByte[r]][kBaseByte[c]];
}

void ShareAmbigPairs(CodeTallyT &CodeTally, const AmbigTableT &AmbigTable, const std::string &CodeList,
                     bool bExcludeQ) {
  const size_t s = bExcludeQ ? 1 : 0;
  double Add[4][4] = {};
  for (size_t i = s; i < CodeList.size(); ++i) {
    const auto ci = static_cast<uint8_t>(CodeList[i]);
    for (size_t j = s; j < CodeList.size(); ++j) {
      const auto cj = static_cast<uint8_t>(CodeList[j]);
      const double n = CodeTally[ci][cj];
      if (n == 0)
        continue;
      for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
          Add[x][y] += AmbigTable[x][ci] * AmbigTable[y][cj] * n;
    }
  }
  for (size_t i = s; i < CodeList.size(); ++i) {
    const auto c = static_cast<uint8_t>(CodeList[i]);
    for (int x = 0; x < 4; ++x) {
      const double nCodeBase = CodeTally[c][kBaseByte[x]];
      const double nBaseCode = CodeTally[kBaseByte[x]][c];
      for (int y = 0; y < 4; ++y) {
        const double sh = AmbigTable[y][c];
        if (sh <= 0)
          continue;
        if (nCodeBase > 0)
          Add[y][x] += sh * nCodeBase;
        if (nBaseCode > 0)
          Add[x][y] += sh * nBaseCode;
      }
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      CodeTally[kBaseByte[r]][kBaseByte[c]] += Add[r][c];
}

void GetPairTable(std::string_view s1, std::string_view s2, Table4 &PairSumTable, Table4 &PairTable,
                  int32_t &lSeqLen, const std::string &CodeList, const AmbigTableT &AmbigTable, bool bExcludeQ,
                  uint8_t GapCode) {
  const int32_t L = lSeqLen;
  CheckLen(s1, s2, L, "GetPairTable");
  auto tally = std::make_unique<CodeTallyT>();
  for (int32_t i = 0; i < L; ++i) {
    const uint8_t a = Code(s1, i, "GetPairTable"), b = Code(s2, i, "GetPairTable");
    if (a == GapCode || b == GapCode)
      continue;
    (*tally)[a][b] += 1;
  }
  TallyToPairTable(PairTable, *tally);
  double dSum = SumTable(PairTable);
  if (dSum < L) {
    ShareAmbigPairs(*tally, AmbigTable, CodeList, bExcludeQ);
    TallyToPairTable(PairTable, *tally);
    dSum = SumTable(PairTable);
    if (dSum == 0) {
      lSeqLen = 0;
      return;
    }
  }
  lSeqLen = static_cast<int32_t>(RoundHalfEven(dSum));
  FoldLower(PairTable, PairSumTable);
}

void GetPairTableIndel(std::string_view s1, std::string_view s2, Table4 &PairSumTable, Table4 &PairTable,
                       int32_t &lSeqLen, uint8_t GapCode, int32_t MaxIndelLen) {
  const int32_t L = lSeqLen;
  CheckLen(s1, s2, L, "GetPairTableIndel");
  for (auto &row : PairTable)
    row.fill(0.0);
  double dEvents = 0, dExt = 0;
  auto run = [&](std::string_view s, int32_t i) {
    int32_t k = i;
    while (k < L && static_cast<uint8_t>(s[k]) == GapCode)
      ++k;
    const int32_t r = k - i;
    if (r <= MaxIndelLen) {
      dEvents += 1;
      dExt += r - 1;
    }
    return k;
  };
  int32_t i = 0;
  while (i < L) {
    const uint8_t a = Code(s1, i, "GetPairTableIndel"), b = Code(s2, i, "GetPairTableIndel");
    if (a == GapCode) {
      i = run(s1, i);
    } else if (b == GapCode) {
      i = run(s2, i);
    } else {
      const int r = BaseAGCU(a), c = BaseAGCU(b);
      if (r >= 0 && c >= 0)
        PairTable[r][c] += 1;
      ++i;
    }
  }
  // Transitions are A-G (0,1) and C-U (2,3); the rest are transversions.
  const double TS = PairTable[0][1] + PairTable[1][0] + PairTable[2][3] + PairTable[3][2] + 0.1;
  double TV = 0.1;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (r != c && r / 2 != c / 2)
        TV += PairTable[r][c];
  const double dTsAdd = dExt * TS / (TS + TV) / 4;
  const double dTvAdd = (dEvents + dExt * TV / (TS + TV)) / 8;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      if (r == c)
        continue;
      PairTable[r][c] += (r / 2 == c / 2) ? dTsAdd : dTvAdd;
    }
  FoldLower(PairTable, PairSumTable);
  lSeqLen = static_cast<int32_t>(RoundHalfEven(SumTable(PairTable)));
}

void GetAmbigTable(const std::array<double, 4> &Freq, std::string &CodeList, AmbigTableT &AmbigTable) {
  CodeList = kCodeList;
  for (auto &row : AmbigTable)
    row.fill(0.0);
  for (int b = 0; b < 4; ++b)
    AmbigTable[b]['?'] = Freq[b];
  // Members in A,G,C,U order (A=0, G=1, C=2, U=3).
  struct Def {
    char code;
    std::initializer_list<int> members;
  };
  static const Def defs[] = {{'R', {0, 1}},    {'Y', {2, 3}},    {'K', {1, 3}},    {'M', {0, 2}},
                             {'S', {1, 2}},    {'W', {0, 3}},    {'B', {1, 2, 3}}, {'D', {0, 1, 3}},
                             {'H', {0, 2, 3}}, {'V', {0, 1, 2}}};
  for (const auto &d : defs) {
    double sum = 0;
    for (int m : d.members)
      sum += Freq[m];
    // A data set without any of a code's bases cannot weigh them; the code
    // is then split evenly rather than failing on a code that may never
    // occur in the data.
    for (int m : d.members)
      AmbigTable[m][static_cast<uint8_t>(d.code)] =
          sum > 0 ? Freq[m] / sum : 1.0 / static_cast<double>(d.members.size());
  }
}

int32_t CountNucDiff(std::string_view s1, std::string_view s2, int32_t &lSeqLen, const std::string &CodeList,
                     const AmbigTableT &AmbigTable, bool bExcludeQ) {
  const int32_t L = lSeqLen;
  CheckLen(s1, s2, L, "CountNucDiff");
  auto tally = std::make_unique<CodeTallyT>();
  for (int32_t i = 0; i < L; ++i)
    (*tally)[Code(s1, i, "CountNucDiff")][Code(s2, i, "CountNucDiff")] += 1;
  Table4 T;
  auto total = [&] {
    double t = 0;
    for (const auto &row : T)
      for (double v : row)
        t = RoundHalfEven(t + v);
    return t;
  };
  TallyToPairTable(T, *tally);
  double dTotal = total();
  if (dTotal < L) {
    ShareAmbigPairs(*tally, AmbigTable, CodeList, bExcludeQ);
    TallyToPairTable(T, *tally);
    dTotal = total();
    if (dTotal == 0) {
      lSeqLen = 0;
      return 0;
    }
  }
  return static_cast<int32_t>(RoundHalfEven(L - (T[0][0] + T[1][1] + T[2][2] + T[3][3])));
}

void GetSeqNucFreq(std::string_view Seq, std::array<double, 4> &Counts, Table4 *pDinuc) {
  if (Seq.empty())
    ErrHandler::Raise(ErrHandler::errSubscript, "GetSeqNucFreq");
  double c[90] = {};
  auto pairs = std::make_unique<CodeTallyT>();
  uint8_t prev = 0;
  for (size_t i = 0; i < Seq.size(); ++i) {
    const auto b = static_cast<uint8_t>(Seq[i]);
    if (b >= 90)
      ErrHandler::Raise(ErrHandler::errSubscript, "GetSeqNucFreq");
    c[b] += 1;
    if (i > 0)
      (*pairs)[prev][b] += 1;
    prev = b;
  }
  static constexpr char sym[] = "ACGURYKMSWBDHV?";
  static const std::vector<std::vector<int>> members = {{0, 2}, {1, 3}, {2, 3},    {0, 1},    {1, 2},   {0, 3},
                                                        {1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}, {0, 1, 2, 3}};
  for (int k = 0; k < 4; ++k)
    Counts[k] = c[static_cast<uint8_t>(sym[k])];
  for (int k = 4; k < 15; ++k) {
    const auto &m = members[k - 4];
    const double share = c[static_cast<uint8_t>(sym[k])] / static_cast<double>(m.size());
    for (int b : m)
      Counts[b] += share;
  }
  if (pDinuc) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        (*pDinuc)[i][j] = (*pairs)[static_cast<uint8_t>(sym[i])][static_cast<uint8_t>(sym[j])];
  }
}

void CountDiNucSub(const std::vector<std::vector<uint8_t>> &CodeMatrix, int32_t lNumSite,
                   const std::vector<std::array<int32_t, 2>> &Pairs, int32_t lNumPair, DiNucTable &Table) {
  if (lNumSite > static_cast<int32_t>(CodeMatrix.size()) || lNumPair > static_cast<int32_t>(Pairs.size()))
    ErrHandler::Raise(ErrHandler::errSubscript, "CountDiNucSub");
  for (int32_t p = 0; p < lNumPair; ++p) {
    const auto s1 = static_cast<size_t>(Pairs[p][0]), s2 = static_cast<size_t>(Pairs[p][1]);
    for (int32_t j = 0; j + 1 < lNumSite; ++j) {
      const auto &a = CodeMatrix[j], &b = CodeMatrix[j + 1];
      if (s1 >= a.size() || s2 >= a.size() || s1 >= b.size() || s2 >= b.size())
        ErrHandler::Raise(ErrHandler::errSubscript, "CountDiNucSub");
      if (a[s1] > 3 || a[s2] > 3 || b[s1] > 3 || b[s2] > 3)
        continue;
      const int x = 4 * a[s1] + b[s1], y = 4 * a[s2] + b[s2];
      if (x == y) {
        Table[x][x] += 2;
      } else {
        Table[x][y] += 1;
        Table[y][x] += 1;
      }
    }
  }
}

} // namespace NucDiff
