// The engine's side of the one graph window ("Graph Tool"). Analyses hand it
// their arrays through the drawing operations below; the GUI installs a port
// that draws them in a modal window, while tests and headless runs keep the
// default port, which only records what it was asked to draw (nothing waits
// for a person there).
//
// Arrays are indexed from 0. A value matrix is indexed [point][series]: a
// row per point, a column per series (set). Point and series numbers shown
// to the user count from 1.
//
// The port also answers the screen size in twips, which point thinning uses
// to decide how many decimals still make a visible difference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GraphPort {

using Matrix = std::vector<std::vector<double>>;

// One call of Graph2To3: XCount points (XArray[i], ZArray[i]) labelled
// DataLabel[i] (labels may be fewer than points; missing ones are blank).
struct Graph2To3Request {
  std::vector<double> XArray;
  std::vector<double> ZArray;
  int32_t XCount = 0;
  std::string XName;
  std::string ZName;
  int GraphType = 0;
  bool XAllowNeg = false;
  bool ZAllowNeg = false;
  std::vector<std::string> DataLabel;
  int iOption1 = 0;
  int iOption2 = 0;
};

// One call of DrawGraph: NumDV series of XCount values against the numeric
// x values, graph type 1-22 (6 lines, 9 scatter, 3 bars, 8 area ...).
// InLegend empty: no legend texts were given (series are then named ZName
// followed by their number). DataLabel empty: no data labels.
struct DrawGraphRequest {
  std::vector<double> XArray;
  Matrix ZMatrix; // [point][series]
  int32_t XCount = 0;
  int16_t NumDV = 0;
  std::string XName;
  std::string ZName;
  int32_t GraphType = 6;
  std::vector<std::string> InLegend;
  bool XAllowNeg = false;
  bool ZAllowNeg = false;
  std::vector<std::string> DataLabel;
  int ShowModel01 = 0;
};

// One call of DrawBar: series against one text label per point.
struct DrawBarRequest {
  std::vector<std::string> XArray;
  Matrix ZMatrix; // [point][series]
  int32_t XCount = 0;
  int16_t NumDV = 0;
  std::string XName;
  std::string ZName;
  int32_t GraphType = 3;
  std::vector<std::string> InLegend;
  std::vector<std::string> DataLabel;
};

// One call of Draw3DScatter: nSets sets of Npts points (x, y, depth z) with
// the axis limits the caller chose. ShowModel01 1 shows the window modally,
// 0 returns at once with the window left open.
struct Draw3DScatterRequest {
  Matrix XMat, ZMat, YMat; // [point][set]
  int32_t Npts = 0;
  int32_t nSets = 0;
  std::string XName, ZName, YName;
  double MinX = 0, MinZ = 0, MinY = 0;
  double MaxX = 0, MaxZ = 0, MaxY = 0;
  int32_t GraphType = 21;
  std::vector<std::string> InLegend;
  std::vector<std::string> DataLabel;
  int ShowModel01 = 1;
};

// One call of DrawBoxPlot: NumX groups, the values of group g being the
// NumCase[g] values that follow those of the groups before it.
struct DrawBoxPlotRequest {
  std::vector<double> DataArray;
  int32_t NumX = 0;
  std::vector<int32_t> NumCase;
};

class Port {
public:
  virtual ~Port() = default;
  // Each drawing operation shows its graph and returns once the window has
  // been closed (a modeless 3-D scatter returns at once).
  virtual void Graph2To3(const Graph2To3Request &req) = 0;
  virtual void DrawGraph(const DrawGraphRequest &req) = 0;
  virtual void DrawBar(const DrawBarRequest &req) = 0;
  virtual void Draw3DScatter(const Draw3DScatterRequest &req) = 0;
  // Box-plot statistics only: no window is shown.
  virtual void DrawBoxPlot(const DrawBoxPlotRequest &req) = 0;
  // The primary screen in twips (1/1440 inch, 15 twips a pixel).
  virtual int32_t ScreenWidthTwips() const { return 1920 * 15; }
  virtual int32_t ScreenHeightTwips() const { return 1080 * 15; }
};

// The default port: keeps every request, shows nothing. GraphY1Y2X arrives
// as the DrawGraph call it makes.
class RecordingPort : public Port {
public:
  void Graph2To3(const Graph2To3Request &req) override { calls.push_back(req); }
  void DrawGraph(const DrawGraphRequest &req) override { graphCalls.push_back(req); }
  void DrawBar(const DrawBarRequest &req) override { barCalls.push_back(req); }
  void Draw3DScatter(const Draw3DScatterRequest &req) override { scatter3DCalls.push_back(req); }
  void DrawBoxPlot(const DrawBoxPlotRequest &req) override { boxPlotCalls.push_back(req); }
  std::vector<Graph2To3Request> calls;
  std::vector<DrawGraphRequest> graphCalls;
  std::vector<DrawBarRequest> barCalls;
  std::vector<Draw3DScatterRequest> scatter3DCalls;
  std::vector<DrawBoxPlotRequest> boxPlotCalls;
};

// Installs a port and returns the one it replaces (nullptr puts a fresh
// recording port in place).
std::unique_ptr<Port> Install(std::unique_ptr<Port> port);
Port &Current();

// Installs a fresh recording port for the lifetime of the object and puts
// the previous port back afterwards.
class ScopedRecordingPort {
public:
  ScopedRecordingPort();
  ~ScopedRecordingPort();
  ScopedRecordingPort(const ScopedRecordingPort &) = delete;
  ScopedRecordingPort &operator=(const ScopedRecordingPort &) = delete;
  RecordingPort *operator->() { return port_; }
  RecordingPort &operator*() { return *port_; }

private:
  RecordingPort *port_;
  std::unique_ptr<Port> previous_;
};

// The drawing operations. Each copies what it needs of the arrays and
// checks the counts first: a count beyond an array (or a negative one)
// raises std::out_of_range, which the error trap reports as error 9, and
// nothing is drawn.

// Draws XCount points of XArray (x) and ZArray (z) with axis titles XName
// and ZName, chart type GraphType, negative axis ranges allowed per axis by
// the two flags and one label per point.
void Graph2To3(const std::vector<double> &XArray, const std::vector<double> &ZArray, int32_t XCount,
               const std::string &XName, const std::string &ZName, int GraphType, bool XAllowNeg,
               bool ZAllowNeg, const std::vector<std::string> &DataLabel, int iOption1 = 0,
               int iOption2 = 0);

// NumDV series of ZMatrix ([point][series], at least XCount rows of at
// least NumDV values) against XArray. InLegend, when not empty, must hold
// NumDV texts; DataLabel, when not empty, XCount texts.
void DrawGraph(const std::vector<double> &XArray, const Matrix &ZMatrix, int32_t XCount, int16_t NumDV,
               const std::string &XName, const std::string &ZName, int32_t GraphType,
               const std::vector<std::string> &InLegend = {}, bool XAllowNeg = false, bool ZAllowNeg = false,
               const std::vector<std::string> &DataLabel = {}, int ShowModel01 = 0);

// Two series as a scatter graph (type 9, whatever GraphType says) with the
// legend Y1Name, Y2Name and the vertical title Y1Y2Name.
void GraphY1Y2X(const std::vector<double> &XArray, const std::vector<double> &Y1Array,
                const std::vector<double> &Y2Array, int32_t N, const std::string &XName, const std::string &Y1Name,
                const std::string &Y2Name, const std::string &Y1Y2Name, int32_t GraphType = 9,
                bool XAllowNeg = false, bool ZAllowNeg = false);

// Bars: XCount labels, NumDV series. With NumDV 1 the values may come as a
// one-column matrix or, through the second overload, as a plain vector.
void DrawBar(const std::vector<std::string> &XArray, const Matrix &ZMatrix, int32_t XCount, int16_t NumDV,
             const std::string &XName, const std::string &ZName, int32_t GraphType = 3,
             const std::vector<std::string> &InLegend = {}, const std::vector<std::string> &DataLabel = {});
void DrawBar(const std::vector<std::string> &XArray, const std::vector<double> &ZArray, int32_t XCount,
             const std::string &XName, const std::string &ZName, int32_t GraphType = 3,
             const std::vector<std::string> &DataLabel = {});

void Draw3DScatter(const Draw3DScatterRequest &req);

// Box-plot statistics of NumX groups; the counts must add up to no more
// than DataArray holds and none may be negative.
void DrawBoxPlot(const std::vector<double> &DataArray, int32_t NumX, const std::vector<int32_t> &NumCase);

} // namespace GraphPort
