#include "structure/rnafold.h"

#include "platform/TaskPool.h"
#include "structure/RnaEnergy.h"
#include "structure/RnaFold.h"
#include "structure/RnaLayout.h"
#include "structure/RnaTreeDist.h"

#include <algorithm>

namespace rnafold {

namespace {

thread_local std::string tError;
struct Run {
  bool bOpen = false;
  RnaFold::Flags flags;
};
thread_local Run tRun;

int32_t Fail(const std::string &why) {
  tError = why;
  return 0;
}

RnaFold::Flags MakeFlags(int32_t noGU, int32_t noGUClosing, int32_t noLP) {
  RnaFold::Flags f;
  f.bNoGU = noGU != 0;
  f.bNoGUClosing = noGUClosing != 0;
  f.bNoLP = noLP != 0;
  return f;
}

bool CheckSeq(const std::string &sSeq, int32_t lLen) {
  if (lLen < 0 || static_cast<size_t>(lLen) != sSeq.size()) {
    tError = "the length given is not the sequence's length";
    return false;
  }
  if (lLen > RnaFold::kMaxLength) {
    tError = "longer than " + std::to_string(RnaFold::kMaxLength) + " bases";
    return false;
  }
  return true;
}

// A temperature the energy model does not take is refused in words, never
// turned into tables.
bool CheckTemp(double FoldT) {
  if (RnaParams::TempInRange(FoldT))
    return true;
  tError = RnaParams::TempOutOfRange(FoldT);
  return false;
}

int32_t Fold(const RnaFold::Flags &f, const std::string &sSeq, int32_t lLen, double FoldT, std::string &sStruct,
             double &dEnergy) {
  tError.clear();
  if (!CheckSeq(sSeq, lLen) || !CheckTemp(FoldT))
    return 0;
  const auto P = RnaParams::EnergiesAt(FoldT);
  const RnaFold::Folder folder(sSeq, *P, f);
  sStruct = folder.MfeStructure();
  dEnergy = folder.Mfe() / 100.0;
  return 1;
}

} // namespace

const std::string &LastError() { return tError; }

int32_t fold1(int32_t a, int32_t b, int32_t c, const std::string &sSeq, int32_t lLen, double FoldT,
              std::string &sStruct, double &dEnergy) {
  return Fold(MakeFlags(a, b, c), sSeq, lLen, FoldT, sStruct, dEnergy);
}

int32_t fold1st(int32_t a, int32_t b, int32_t c, const std::string &sSeq, int32_t lLen, double FoldT,
                std::string &sStruct, double &dEnergy) {
  tRun.bOpen = true;
  tRun.flags = MakeFlags(a, b, c);
  return Fold(tRun.flags, sSeq, lLen, FoldT, sStruct, dEnergy);
}

int32_t foldNext(const std::string &sSeq, int32_t lLen, double FoldT, std::string &sStruct, double &dEnergy) {
  if (!tRun.bOpen)
    return Fail("no folding run is open");
  return Fold(tRun.flags, sSeq, lLen, FoldT, sStruct, dEnergy);
}

int32_t foldLast(const std::string &sSeq, int32_t lLen, double FoldT, std::string &sStruct, double &dEnergy) {
  if (!tRun.bOpen)
    return Fail("no folding run is open");
  const RnaFold::Flags f = tRun.flags;
  tRun.bOpen = false;
  return Fold(f, sSeq, lLen, FoldT, sStruct, dEnergy);
}

int32_t EnergyOfStruct(const std::string &sSeq, double FoldT, const std::string &sStruct, double &dEnergy) {
  tError.clear();
  if (!CheckSeq(sSeq, static_cast<int32_t>(sSeq.size())) || !CheckTemp(FoldT))
    return 0;
  int32_t e = 0;
  std::string why;
  if (!RnaEnergy::EvalStructure(*RnaParams::EnergiesAt(FoldT), sSeq, sStruct, e, why))
    return Fail(why);
  dEnergy = e / 100.0;
  return 1;
}

int32_t getTreeDist(int32_t a, int32_t b, int32_t c, const std::string &sSeq1, const std::string &sSeq2,
                    double FoldT, std::string &sStruct1, std::string &sStruct2, std::string &sAligned1,
                    std::string &sAligned2, double &dEnergy1, double &dEnergy2, double &dDist) {
  const RnaFold::Flags f = MakeFlags(a, b, c);
  if (!Fold(f, sSeq1, static_cast<int32_t>(sSeq1.size()), FoldT, sStruct1, dEnergy1) ||
      !Fold(f, sSeq2, static_cast<int32_t>(sSeq2.size()), FoldT, sStruct2, dEnergy2))
    return 0;
  dDist = RnaTreeDist::Align(sStruct1, sStruct2, sAligned1, sAligned2);
  return 1;
}

int32_t getDistMatCol(int32_t a, int32_t b, int32_t c, const std::string &sJoined, int32_t n,
                      const std::vector<int32_t> &lLen, double FoldT, std::vector<double> &dDist) {
  tError.clear();
  if (n < 0 || lLen.size() < static_cast<size_t>(n))
    return Fail("fewer lengths than sequences");
  if (!CheckTemp(FoldT))
    return 0;
  std::vector<std::string> seqs(static_cast<size_t>(n));
  size_t pos = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t L = lLen[static_cast<size_t>(k)];
    if (L < 0 || pos + static_cast<size_t>(L) > sJoined.size())
      return Fail("the lengths do not add up to the joined sequences");
    if (L > RnaFold::kMaxLength)
      return Fail("sequence " + std::to_string(k + 1) + " is longer than " + std::to_string(RnaFold::kMaxLength) +
                  " bases");
    seqs[static_cast<size_t>(k)] = sJoined.substr(pos, static_cast<size_t>(L));
    pos += static_cast<size_t>(L);
  }
  const RnaFold::Flags f = MakeFlags(a, b, c);
  const auto P = RnaParams::EnergiesAt(FoldT);
  std::vector<std::string> st(static_cast<size_t>(n));
  TaskPool::ParallelFor(n, [&](int64_t k) {
    st[static_cast<size_t>(k)] = RnaFold::Folder(seqs[static_cast<size_t>(k)], *P, f).MfeStructure();
  });
  const int64_t m = int64_t(n) * (n - 1) / 2;
  dDist.assign(static_cast<size_t>(m), 0.0);
  // Pair p = j(j-1)/2 + k for pair (k, j); tasks are fixed blocks of pairs.
  constexpr int64_t kBlock = 64;
  TaskPool::ParallelFor((m + kBlock - 1) / kBlock, [&](int64_t t) {
    const int64_t p0 = t * kBlock, p1 = std::min(m, p0 + kBlock);
    int64_t j = 1;
    while ((j + 1) * j / 2 <= p0)
      ++j;
    for (int64_t p = p0; p < p1; ++p) {
      while ((j + 1) * j / 2 <= p)
        ++j;
      const int64_t k = p - j * (j - 1) / 2;
      dDist[static_cast<size_t>(p)] = RnaTreeDist::Distance(st[static_cast<size_t>(k)], st[static_cast<size_t>(j)]);
    }
  });
  return 1;
}

void getSubOpt(const std::string &sSeq, const std::string &sStruct, int32_t lRange, int32_t lLen, double FoldT,
               int32_t lMaxCount, int32_t &lCount, std::vector<double> &dEnergies, std::string &sBuffer) {
  lCount = 0;
  dEnergies.assign(static_cast<size_t>(std::max(lMaxCount, 0)), 0.0);
  sBuffer.clear();
  tError.clear();
  if (!CheckSeq(sSeq, lLen) || !CheckTemp(FoldT))
    return;
  const auto P = RnaParams::EnergiesAt(FoldT);
  const RnaFold::Folder folder(sSeq, *P, RnaFold::kSuboptFlags);
  const auto list = folder.Subopt(lRange, lMaxCount);
  lCount = static_cast<int32_t>(list.size());
  for (size_t k = 0; k < list.size(); ++k) {
    dEnergies[k] = list[k].lEnergy / 100.0;
    sBuffer += list[k].sStruct;
  }
}

int32_t svg_rna_plot2(const std::string &sSeq, const std::string &sStruct, int32_t iLayout, int32_t lLen,
                      std::vector<float> &x, std::vector<float> &y, float &minX, float &minY, float &maxX,
                      float &maxY, std::vector<int32_t> &lPairI, std::vector<int32_t> &lPairJ, int32_t &lNumPair,
                      int32_t &lErr) {
  tError.clear();
  lErr = 1;
  lNumPair = 0;
  std::vector<double> dx, dy;
  if (lLen < 0 || static_cast<size_t>(lLen) != sStruct.size() || !RnaLayout::Radial(sStruct, dx, dy))
    return Fail("the structure is not a dot-bracket text of the sequence's length");
  constexpr double kUnit = 10.0;
  const size_t n = dx.size();
  x.assign(n, 0.0f);
  y.assign(n, 0.0f);
  minX = minY = maxX = maxY = 0.0f;
  for (size_t k = 0; k < n; ++k) {
    x[k] = static_cast<float>(dx[k] * kUnit);
    y[k] = static_cast<float>(dy[k] * kUnit);
    if (k == 0 || x[k] < minX) minX = x[k];
    if (k == 0 || x[k] > maxX) maxX = x[k];
    if (k == 0 || y[k] < minY) minY = y[k];
    if (k == 0 || y[k] > maxY) maxY = y[k];
  }
  std::vector<int32_t> pt;
  std::string why;
  RnaEnergy::ParsePairs(sStruct, pt, why);
  lPairI.clear();
  lPairJ.clear();
  for (size_t k = 0; k < n; ++k)
    if (pt[k] > static_cast<int32_t>(k)) {
      lPairI.push_back(static_cast<int32_t>(k) + 1);
      lPairJ.push_back(pt[k] + 1);
    }
  lNumPair = static_cast<int32_t>(lPairI.size());
  lErr = 0;
  return 1;
}

} // namespace rnafold
