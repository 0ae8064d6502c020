// A graph of 100,000 points in the graph window, from the drawing call to
// a painted picture: the window is built, the graph loaded (the random
// sample of 32,767 points, axis limits, legend), laid out at 1200 x 800
// pixels and painted into an image, as a user sees it appear. Goal: under
// 0.5 s. Offscreen platform, so the painting is Qt's raster engine.
#include <benchmark/benchmark.h>

#include "graphics/GraphWindow.h"
#include "graphics/ui/GraphControl.h"
#include "graphics/ui/frmGraphics.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {

QApplication &App() {
  static int argc = 1;
  static char name[] = "orvak_bench";
  static char *argv[] = {name, nullptr};
  static QApplication *app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// 100,000 points of one or two series: a slow wave with noise-like detail,
// as a property profile along a long sequence looks.
GraphPort::DrawGraphRequest Request(int iType, int16_t numDV) {
  GraphPort::DrawGraphRequest r;
  constexpr int n = 100000;
  r.XArray.reserve(n);
  r.ZMatrix.reserve(n);
  for (int i = 0; i < n; ++i) {
    r.XArray.push_back(i + 1);
    std::vector<double> row;
    for (int j = 0; j < numDV; ++j)
      row.push_back(std::sin(i * 0.0003 + j) + 0.3 * std::sin(i * 0.37 * (j + 1)));
    r.ZMatrix.push_back(std::move(row));
  }
  r.XCount = n;
  r.NumDV = numDV;
  r.XName = "Sequence Numbering";
  r.ZName = "Stacking Energy";
  r.GraphType = iType;
  r.ZAllowNeg = true;
  return r;
}

void DrawAndPaint(benchmark::State &state, int iType, int16_t numDV) {
  App();
  const GraphPort::DrawGraphRequest req = Request(iType, numDV);
  for (auto _ : state) {
    frmGraphics dlg;
    dlg.resize(1200, 800);
    dlg.DrawGraph(req);
    dlg.show();
    QApplication::processEvents(); // layout: the plot area, thinning
    QImage img(dlg.Graph1->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    dlg.Graph1->render(&p);
    p.end();
    benchmark::DoNotOptimize(img.bits());
    dlg.hide();
  }
}

void BM_Graph100kLines(benchmark::State &state) { DrawAndPaint(state, 6, 1); }
void BM_Graph100kLinesTwoSeries(benchmark::State &state) { DrawAndPaint(state, 6, 2); }
void BM_Graph100kScatter(benchmark::State &state) { DrawAndPaint(state, 9, 1); }

// The engine's share alone: sample, axis limits, legend (warm).
void BM_Graph100kPrepare(benchmark::State &state) {
  const GraphPort::DrawGraphRequest req = Request(6, 1);
  for (auto _ : state) {
    GraphWindow::State s;
    GraphWindow::PrepareDrawGraph(s, req);
    benchmark::DoNotOptimize(s.XData.data());
  }
}

} // namespace

BENCHMARK(BM_Graph100kLines)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Graph100kLinesTwoSeries)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Graph100kScatter)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Graph100kPrepare)->Unit(benchmark::kMillisecond)->MinTime(2.0);
