// The structure plot record: folding and layout, and its data file.
#include "structure/SecondaryStruct.h"

#include "structure/RnaFold.h"
#include "structure/rnafold.h"

#include <cstring>

namespace SecondaryStruct {

bool GetRNAPlotLayout(int32_t a, int32_t b, int32_t c, double FoldT, const std::string &sSeq, int32_t n,
                      RNAPlotData &tPlot, std::string *sWhy) {
  const auto fail = [&](const std::string &why) {
    if (sWhy)
      *sWhy = why.empty() ? std::string("the folding library gave no reason") : why;
    return false;
  };
  std::string st;
  double e = 0;
  if (n != static_cast<int32_t>(sSeq.size()))
    return fail("the length given is not the sequence's length");
  // The folding's tables grow with the square of the length and its time
  // with the cube: longer sequences are refused by it at once.
  if (n > RnaFold::kMaxLength)
    return fail("it has more than " + std::to_string(RnaFold::kMaxLength) +
                " bases, the most the folding takes; a stretch of it of that length or less can be folded");
  if (!FoldRNA(a, b, c, sSeq, FoldT, st, e))
    return fail(rnafold::LastError());
  std::vector<float> x, y;
  std::vector<int32_t> pi, pj;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  int32_t m = 0, err = 0;
  if (rnafold::svg_rna_plot2(sSeq, st, 1, n, x, y, minX, minY, maxX, maxY, pi, pj, m, err) != 1 || err != 0)
    return fail("its structure could not be laid out (" + rnafold::LastError() + ")");
  RNAPlotData p;
  p.lNumBase = n;
  p.lNumPair = m;
  p.sngX.resize(static_cast<size_t>(n));
  p.sngY.resize(static_cast<size_t>(n));
  for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
    p.sngX[k] = x[k] - minX;
    p.sngY[k] = y[k] - minY;
  }
  p.sngWidth = maxX - minX;
  p.sngHeight = maxY - minY;
  if (m > 0) {
    for (int32_t k = 0; k < m; ++k) {
      p.lPairI.push_back(pi[static_cast<size_t>(k)] - 1);
      p.lPairJ.push_back(pj[static_cast<size_t>(k)] - 1);
    }
  } else {
    p.lPairI.assign(static_cast<size_t>(n / 2 + 1), 0);
    p.lPairJ.assign(static_cast<size_t>(n / 2 + 1), 0);
  }
  p.dMFE = e;
  tPlot = std::move(p);
  return true;
}

namespace {

template <class T> void Put(std::string &out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T)); // the machine is little-endian, as the file
  out.append(b, sizeof(T));
}

template <class T> void PutArray(std::string &out, const std::vector<T> &v) {
  Put<int16_t>(out, 1);
  Put<int32_t>(out, static_cast<int32_t>(v.size()));
  Put<int32_t>(out, 0);
  for (const T &x : v)
    Put<T>(out, x);
}

struct Reader {
  const std::string &s;
  size_t pos = 0;
  template <class T> bool Get(T &v) {
    if (s.size() - pos < sizeof(T))
      return false;
    std::memcpy(&v, s.data() + pos, sizeof(T));
    pos += sizeof(T);
    return true;
  }
  template <class T> bool GetArray(std::vector<T> &v, int32_t want, std::string &why, const char *name) {
    int16_t dims = 0;
    int32_t count = 0, lower = 0;
    if (!Get(dims) || !Get(count) || !Get(lower)) {
      why = std::string("the file ends inside the header of ") + name;
      return false;
    }
    if (dims != 1 || lower != 0 || count != want) {
      why = std::string("the header of ") + name + " does not fit the counts at the start of the file";
      return false;
    }
    if ((s.size() - pos) / sizeof(T) < static_cast<size_t>(count)) {
      why = std::string("the file ends inside ") + name;
      return false;
    }
    v.resize(static_cast<size_t>(count));
    for (T &x : v)
      Get(x);
    return true;
  }
};

} // namespace

std::string PlotDataBytes(const RNAPlotData &t) {
  std::string out;
  Put<int32_t>(out, t.lNumBase);
  Put<int32_t>(out, t.lNumPair);
  PutArray(out, t.sngX);
  PutArray(out, t.sngY);
  PutArray(out, t.lPairI);
  PutArray(out, t.lPairJ);
  Put<float>(out, t.sngWidth);
  Put<float>(out, t.sngHeight);
  Put<double>(out, t.dMFE);
  return out;
}

bool ReadPlotDataBytes(const std::string &sBytes, RNAPlotData &tPlot, std::string &sError) {
  Reader r{sBytes};
  RNAPlotData p;
  if (!r.Get(p.lNumBase) || !r.Get(p.lNumPair) || p.lNumBase < 0 || p.lNumPair < 0 ||
      p.lNumPair > p.lNumBase / 2) {
    sError = "the base and pair counts at the start are not those of a plot";
    return false;
  }
  const int32_t c = p.lNumPair > 0 ? p.lNumPair : p.lNumBase / 2 + 1;
  if (!r.GetArray(p.sngX, p.lNumBase, sError, "the x coordinates") ||
      !r.GetArray(p.sngY, p.lNumBase, sError, "the y coordinates") ||
      !r.GetArray(p.lPairI, c, sError, "the first bases of the pairs") ||
      !r.GetArray(p.lPairJ, c, sError, "the second bases of the pairs"))
    return false;
  if (!r.Get(p.sngWidth) || !r.Get(p.sngHeight) || !r.Get(p.dMFE)) {
    sError = "the file ends before the plot's extent and energy";
    return false;
  }
  for (int32_t k = 0; k < p.lNumPair; ++k) {
    const int32_t i = p.lPairI[static_cast<size_t>(k)], j = p.lPairJ[static_cast<size_t>(k)];
    if (i < 0 || j < 0 || i >= p.lNumBase || j >= p.lNumBase) {
      sError = "pair " + std::to_string(k + 1) + " names a base outside the plot";
      return false;
    }
  }
  tPlot = std::move(p);
  return true;
}

} // namespace SecondaryStruct
