// The engine's side of the one graph window. Analyses hand it a series of
// labelled points; the GUI installs a port that draws them in a modal
// window, while tests and headless runs keep the default port, which only
// records what it was asked to draw (nothing waits for a person there).
//
// The port also answers the screen size in twips, which point thinning uses
// to decide how many decimals still make a visible difference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GraphPort {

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

class Port {
public:
  virtual ~Port() = default;
  // Draws the series and returns once the window has been closed.
  virtual void Graph2To3(const Graph2To3Request &req) = 0;
  // The primary screen in twips (1/1440 inch, 15 twips a pixel).
  virtual int32_t ScreenWidthTwips() const { return 1920 * 15; }
  virtual int32_t ScreenHeightTwips() const { return 1080 * 15; }
};

// The default port: keeps every request, shows nothing.
class RecordingPort : public Port {
public:
  void Graph2To3(const Graph2To3Request &req) override { calls.push_back(req); }
  std::vector<Graph2To3Request> calls;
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

// Draws XCount points of XArray (x) and ZArray (z) with axis titles XName
// and ZName, chart type GraphType, negative axis ranges allowed per axis by
// the two flags and one label per point, in the graph window, which is
// modal: the call returns after the user has closed it. The arrays are
// copied. XCount beyond either array raises error 9.
void Graph2To3(const std::vector<double> &XArray, const std::vector<double> &ZArray, int32_t XCount,
               const std::string &XName, const std::string &ZName, int GraphType, bool XAllowNeg,
               bool ZAllowNeg, const std::vector<std::string> &DataLabel, int iOption1 = 0,
               int iOption2 = 0);

} // namespace GraphPort
