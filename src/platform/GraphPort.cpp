#include "platform/GraphPort.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace GraphPort {

namespace {
std::unique_ptr<Port> &Slot() {
  static std::unique_ptr<Port> port = std::make_unique<RecordingPort>();
  return port;
}

// The platform layer sits below the error module, so subscript faults
// travel as the standard library's range error, which the error trap turns
// into error 9.
[[noreturn]] void Fail(const char *sWhere, const char *sWhat) {
  throw std::out_of_range(std::string(sWhere) + ": " + sWhat);
}

void CheckCount(int64_t n, size_t size, const char *sWhere, const char *sWhat) {
  if (n < 0 || static_cast<size_t>(n) > size)
    Fail(sWhere, sWhat);
}

// The first nRows rows of M, each cut to nCols values; every row must hold
// at least nCols values.
Matrix TopLeft(const Matrix &M, int32_t nRows, int32_t nCols, const char *sWhere) {
  CheckCount(nRows, M.size(), sWhere, "count beyond the value matrix");
  Matrix out(static_cast<size_t>(nRows));
  for (int32_t i = 0; i < nRows; ++i) {
    const auto &row = M[static_cast<size_t>(i)];
    CheckCount(nCols, row.size(), sWhere, "series beyond the value matrix");
    out[static_cast<size_t>(i)].assign(row.begin(), row.begin() + nCols);
  }
  return out;
}

template <class T> std::vector<T> Head(const std::vector<T> &v, int32_t n, const char *sWhere, const char *sWhat) {
  CheckCount(n, v.size(), sWhere, sWhat);
  return std::vector<T>(v.begin(), v.begin() + n);
}

// Optional arrays: empty means "not given"; given ones must be long enough.
std::vector<std::string> Optional(const std::vector<std::string> &v, int32_t n, const char *sWhere,
                                  const char *sWhat) {
  if (v.empty())
    return {};
  return Head(v, n, sWhere, sWhat);
}
// The fields DrawGraph and DrawBar share, copied and checked.
template <class Req, class X>
Req SeriesRequest(const char *sWhere, const std::vector<X> &XArray, const Matrix &ZMatrix, int32_t XCount,
                  int16_t NumDV, const std::string &XName, const std::string &ZName, int32_t GraphType,
                  const std::vector<std::string> &InLegend, const std::vector<std::string> &DataLabel) {
  Req req;
  req.XArray = Head(XArray, XCount, sWhere, "XCount beyond XArray");
  req.ZMatrix = TopLeft(ZMatrix, XCount, NumDV, sWhere);
  req.XCount = XCount;
  req.NumDV = NumDV;
  req.XName = XName;
  req.ZName = ZName;
  req.GraphType = GraphType;
  req.InLegend = Optional(InLegend, NumDV, sWhere, "fewer legend texts than series");
  req.DataLabel = Optional(DataLabel, XCount, sWhere, "fewer data labels than points");
  return req;
}
} // namespace

std::unique_ptr<Port> Install(std::unique_ptr<Port> port) {
  if (!port)
    port = std::make_unique<RecordingPort>();
  std::swap(Slot(), port);
  return port;
}

Port &Current() { return *Slot(); }

ScopedRecordingPort::ScopedRecordingPort() {
  auto rec = std::make_unique<RecordingPort>();
  port_ = rec.get();
  previous_ = Install(std::move(rec));
}

ScopedRecordingPort::~ScopedRecordingPort() { Install(std::move(previous_)); }

void Graph2To3(const std::vector<double> &XArray, const std::vector<double> &ZArray, int32_t XCount,
               const std::string &XName, const std::string &ZName, int GraphType, bool XAllowNeg,
               bool ZAllowNeg, const std::vector<std::string> &DataLabel, int iOption1, int iOption2) {
  if (XCount < 0 || static_cast<size_t>(XCount) > XArray.size() || static_cast<size_t>(XCount) > ZArray.size())
    Fail("Graph2To3", "XCount beyond the point arrays");
  Graph2To3Request req;
  req.XArray.assign(XArray.begin(), XArray.begin() + XCount);
  req.ZArray.assign(ZArray.begin(), ZArray.begin() + XCount);
  req.XCount = XCount;
  req.XName = XName;
  req.ZName = ZName;
  req.GraphType = GraphType;
  req.XAllowNeg = XAllowNeg;
  req.ZAllowNeg = ZAllowNeg;
  req.DataLabel.assign(DataLabel.begin(),
                       DataLabel.begin() + std::min<size_t>(DataLabel.size(), static_cast<size_t>(XCount)));
  req.iOption1 = iOption1;
  req.iOption2 = iOption2;
  Current().Graph2To3(req);
}

void DrawGraph(const std::vector<double> &XArray, const Matrix &ZMatrix, int32_t XCount, int16_t NumDV,
               const std::string &XName, const std::string &ZName, int32_t GraphType,
               const std::vector<std::string> &InLegend, bool XAllowNeg, bool ZAllowNeg,
               const std::vector<std::string> &DataLabel, int ShowModel01) {
  auto req = SeriesRequest<DrawGraphRequest>("DrawGraph", XArray, ZMatrix, XCount, NumDV, XName, ZName, GraphType,
                                             InLegend, DataLabel);
  req.XAllowNeg = XAllowNeg;
  req.ZAllowNeg = ZAllowNeg;
  req.ShowModel01 = ShowModel01;
  Current().DrawGraph(req);
}

void GraphY1Y2X(const std::vector<double> &XArray, const std::vector<double> &Y1Array,
                const std::vector<double> &Y2Array, int32_t N, const std::string &XName, const std::string &Y1Name,
                const std::string &Y2Name, const std::string &Y1Y2Name, int32_t /*GraphType*/, bool XAllowNeg,
                bool ZAllowNeg) {
  CheckCount(N, std::min(Y1Array.size(), Y2Array.size()), "GraphY1Y2X", "N beyond the series");
  Matrix Z(static_cast<size_t>(N));
  for (size_t i = 0; i < Z.size(); ++i)
    Z[i] = {Y1Array[i], Y2Array[i]};
  DrawGraph(XArray, Z, N, 2, XName, Y1Y2Name, 9, {Y1Name, Y2Name}, XAllowNeg, ZAllowNeg, {}, 0);
}

void DrawBar(const std::vector<std::string> &XArray, const Matrix &ZMatrix, int32_t XCount, int16_t NumDV,
             const std::string &XName, const std::string &ZName, int32_t GraphType,
             const std::vector<std::string> &InLegend, const std::vector<std::string> &DataLabel) {
  Current().DrawBar(SeriesRequest<DrawBarRequest>("DrawBar", XArray, ZMatrix, XCount, NumDV, XName, ZName, GraphType,
                                                  InLegend, DataLabel));
}

void DrawBar(const std::vector<std::string> &XArray, const std::vector<double> &ZArray, int32_t XCount,
             const std::string &XName, const std::string &ZName, int32_t GraphType,
             const std::vector<std::string> &DataLabel) {
  CheckCount(XCount, ZArray.size(), "DrawBar", "XCount beyond the values");
  Matrix Z(static_cast<size_t>(XCount));
  for (size_t i = 0; i < Z.size(); ++i)
    Z[i] = {ZArray[i]};
  DrawBar(XArray, Z, XCount, 1, XName, ZName, GraphType, {}, DataLabel);
}

void Draw3DScatter(const Draw3DScatterRequest &in) {
  Draw3DScatterRequest req = in;
  req.XMat = TopLeft(in.XMat, in.Npts, in.nSets, "Draw3DScatter");
  req.YMat = TopLeft(in.YMat, in.Npts, in.nSets, "Draw3DScatter");
  req.ZMat = TopLeft(in.ZMat, in.Npts, in.nSets, "Draw3DScatter");
  req.InLegend = Optional(in.InLegend, in.nSets, "Draw3DScatter", "fewer legend texts than sets");
  req.DataLabel = Optional(in.DataLabel, in.Npts, "Draw3DScatter", "fewer data labels than points");
  Current().Draw3DScatter(req);
}

void DrawBoxPlot(const std::vector<double> &DataArray, int32_t NumX, const std::vector<int32_t> &NumCase) {
  DrawBoxPlotRequest req;
  req.NumCase = Head(NumCase, NumX, "DrawBoxPlot", "NumX beyond NumCase");
  int64_t total = 0;
  for (int32_t n : req.NumCase) {
    if (n < 0)
      Fail("DrawBoxPlot", "negative group size");
    total += n;
  }
  CheckCount(total, DataArray.size(), "DrawBoxPlot", "group sizes run past DataArray");
  req.DataArray.assign(DataArray.begin(), DataArray.begin() + total);
  req.NumX = NumX;
  Current().DrawBoxPlot(req);
}

} // namespace GraphPort
