#include "graphics/ui/frmChart.h"

#include "graphics/ChartTool.h"
#include "graphics/GraphWindow.h"

#include "graphics/ui/frmGraphics.h"
#include "platform/Ui.h"
#include "platform/qt/Twips.h"
#include "util/ErrHandler.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPieSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QValueAxis>

#include <functional>
#include <limits>

namespace {

constexpr int kTwipsPerPixel = 15;

int Px(std::int32_t twips) { return twips / kTwipsPerPixel; }
std::int32_t Tw(int px) { return px * kTwipsPerPixel; }

void Trapped(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

QString Q(const std::string &s) { return QString::fromStdString(s); }

void ApplyAxis(QAbstractAxis *axis, const ChartTool::Axis &a) {
  axis->setTitleText(Q(a.sTitle));
  if (auto *v = qobject_cast<QValueAxis *>(axis)) {
    if (!a.bAuto) {
      v->setRange(a.dMin, a.dMax);
      v->setTickCount(a.iDivisions + 1);
    }
  } else if (auto *l = qobject_cast<QLogValueAxis *>(axis)) {
    if (!a.bAuto && a.dMin > 0 && a.dMax > a.dMin)
      l->setRange(a.dMin, a.dMax);
  }
}

QAbstractAxis *ValueAxis(const ChartTool::Axis &a, double dLow, double dHigh) {
  QAbstractAxis *axis;
  if (a.iScaleType == 1) {
    auto *l = new QLogValueAxis;
    l->setRange(dLow > 0 ? dLow / 2 : 0.1, dHigh > 0 ? dHigh * 2 : 10);
    axis = l;
  } else {
    auto *v = new QValueAxis;
    v->setRange(std::min(0.0, dLow), dHigh);
    v->setTickCount(a.iDivisions + 1);
    axis = v;
  }
  ApplyAxis(axis, a);
  return axis;
}

} // namespace

frmChart::frmChart(QWidget *parent) : QMainWindow(parent) {
  setWindowTitle("Chart Tool");
  setAttribute(Qt::WA_DeleteOnClose, false);
  QFont f("Times New Roman");
  f.setPointSizeF(10.5);
  setFont(f);
  auto *client = new QWidget(this);
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, Qt::white);
  client->setPalette(pal);
  setCentralWidget(client);
  MSChart1 = new QChartView(client);
  MSChart1->setRenderHint(QPainter::Antialiasing);
  HScroll1 = new QScrollBar(Qt::Horizontal, client);
  VScroll1 = new QScrollBar(Qt::Vertical, client);
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { MSChart1->move(-v, MSChart1->y()); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { MSChart1->move(MSChart1->x(), -v); });

  QMenu *file = menuBar()->addMenu("ORVAK Chart");
  AddItem(file, "ChartCopy", "Copy", [this] { ChartCopy_Click(); });
  AddItem(file, "ChartPrint", "Print", [this] { ChartPrint_Click(); });
  file->addSeparator();
  AddItem(file, "ChartExit", "Exit ORVAK Chart", [this] { close(); });

  QMenu *edit = menuBar()->addMenu("Edit");
  QMenu *legend = edit->addMenu("Legend");
  AddItem(legend, "LegendShow", "Show Legend", [this] { SetLegend(true); });
  AddItem(legend, "LegendHide", "Hide Legend", [this] { SetLegend(false); });
  QMenu *width = edit->addMenu("Line Width");
  for (int w : {10, 20, 30})
    AddItem(width, ("ChtLineWid" + std::to_string(w)).c_str(), QString::number(w), [this, w] { SetLineWidth(w); });
  AddItem(edit, "EditMinX", "Set minimum X value", [this] { EditLimit(true, false); });
  AddItem(edit, "EditMaxX", "Set maximum X value", [this] { EditLimit(true, true); });
  AddItem(edit, "ChartEditXTicks", "Set number of ticks for X-axis", [this] { EditTicks(true); });
  AddItem(edit, "EditXLabel", "X axis label", [this] { EditLabel(true); });
  edit->addSeparator();
  AddItem(edit, "EditMinZ", "Set minimum Y value", [this] { EditLimit(false, false); });
  AddItem(edit, "EditMaxZ", "Set maximum Y value", [this] { EditLimit(false, true); });
  AddItem(edit, "ChartEditYTicks", "Set number of ticks for Y-axis", [this] { EditTicks(false); });
  AddItem(edit, "EditZLabel", "Y axis label", [this] { EditLabel(false); });

  QMenu *view = menuBar()->addMenu("View");
  QMenu *zoom = view->addMenu("Zoom in");
  AddItem(zoom, "ChtZoomH", "Horizontally", [this] { ChtZoomH_Click(); });
  AddItem(zoom, "ChtZoomInV", "Vertically", [this] { ChtZoomInV_Click(); });
  AddItem(view, "ChtNormalView", "NormalView", [this] { ChtNormalView_Click(); });

  QMenu *type = menuBar()->addMenu("Chart Type");
  const struct {
    const char *name, *caption;
    int code;
  } types[] = {{"Cht3DBar", "3D Bar", ChartTool::kBar3D},   {"Cht2DBar", "2D Bar", ChartTool::kBar2D},
               {"Cht2DLine", "2D Line", ChartTool::kLine2D}, {"Cht3DLine", "3D Line", ChartTool::kLine3D},
               {"Cht2DPie", "2D Pie", ChartTool::kPie2D},   {"Cht2DXY", "2D XY", ChartTool::kXY2D}};
  for (const auto &t : types) {
    const int code = t.code;
    AddItem(type, t.name, t.caption, [this, code] { SetChartType(code); });
  }
  AddItem(type, "ChtToggleLogY", "Toggle Log-Y", [this] { ChtToggleLogY_Click(); });

  // The help pages open outside this window; their failure has its own
  // message.
  QMenu *help = menuBar()->addMenu("Help");
  items_["HelpRotation"] = help->addAction("3D Rotation", this, [] { frmGraphics::OpenHelpPage("chart.html"); });
  items_["ChartExcel"] =
      help->addAction("Export Chart Data to Excel", this, [] { frmGraphics::OpenHelpPage("chart.html"); });

  resize(Twips::Px(7575), Twips::Px(5445));
  Redraw();
}

QAction *frmChart::AddItem(QMenu *menu, const char *sName, const QString &sCaption, std::function<void()> fn) {
  QAction *a = menu->addAction(sCaption, this, [fn] { Trapped(fn); });
  a->setObjectName(sName);
  items_[sName] = a;
  return a;
}

QAction *frmChart::Item(const std::string &sName) const {
  const auto it = items_.find(sName);
  return it == items_.end() ? nullptr : it->second;
}

// ---- drawing ----------------------------------------------------------------

void frmChart::Redraw() {
  auto *chart = new QChart;
  const auto &s = settings_;
  double lo = 0, hi = 1;
  for (const auto &row : s.dData)
    for (double d : row) {
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  const size_t nSeries = s.sSeriesName.size();
  QAbstractSeries *first = nullptr;
  if (s.iChartType == ChartTool::kPie2D) {
    // A pie shows the first series over the categories.
    auto *pie = new QPieSeries;
    for (size_t r = 0; r < s.dData.size(); ++r)
      if (!s.dData[r].empty())
        pie->append(r < s.sRowLabel.size() ? Q(s.sRowLabel[r]) : QString(), s.dData[r][0]);
    chart->addSeries(pie);
    first = pie;
  } else if (s.iChartType == ChartTool::kBar2D || s.iChartType == ChartTool::kBar3D) {
    auto *bars = new QBarSeries;
    for (size_t c = 0; c < nSeries; ++c) {
      auto *set = new QBarSet(Q(s.sSeriesName[c]));
      for (const auto &row : s.dData)
        *set << (c < row.size() ? row[c] : 0.0);
      bars->append(set);
    }
    chart->addSeries(bars);
    auto *cat = new QBarCategoryAxis;
    for (const auto &l : s.sRowLabel)
      cat->append(Q(l));
    cat->setTitleText(Q(s.x.sTitle));
    chart->addAxis(cat, Qt::AlignBottom);
    bars->attachAxis(cat);
    QAbstractAxis *y = ValueAxis(s.y, lo, hi);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    first = bars;
  } else {
    // Lines against the category number; an XY chart takes its x values
    // from the first series and draws the others against them.
    const bool bXY = s.iChartType == ChartTool::kXY2D;
    double xlo = 1, xhi = static_cast<double>(s.dData.size());
    if (bXY && !s.dData.empty()) {
      xlo = xhi = s.dData[0].empty() ? 0 : s.dData[0][0];
      for (const auto &row : s.dData)
        if (!row.empty()) {
          xlo = std::min(xlo, row[0]);
          xhi = std::max(xhi, row[0]);
        }
    }
    QAbstractAxis *x = ValueAxis(s.x, xlo, xhi);
    QAbstractAxis *y = ValueAxis(s.y, lo, hi);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (size_t c = bXY ? 1 : 0; c < nSeries; ++c) {
      auto *line = new QLineSeries;
      line->setName(Q(s.sSeriesName[c]));
      for (size_t r = 0; r < s.dData.size(); ++r)
        if (c < s.dData[r].size())
          line->append(bXY ? s.dData[r][0] : static_cast<double>(r + 1), s.dData[r][c]);
      chart->addSeries(line);
      line->attachAxis(x);
      line->attachAxis(y);
      if (!first) {
        first = line;
        // The line widths 10, 20 and 30 are tenths of a pixel's multiple:
        // 1, 2 and 3 pixels.
        QPen pen = line->pen();
        pen.setWidthF(std::max(1, s.iPenWidth / 10));
        line->setPen(pen);
      }
    }
  }
  chart->legend()->setVisible(s.bLegend);
  QChart *old = MSChart1->chart();
  MSChart1->setChart(chart);
  delete old;
}

// ---- layout -----------------------------------------------------------------

ChartTool::Window frmChart::CurrentWindow() const {
  ChartTool::Window w;
  const QRect outer = frameGeometry();
  w.width = Tw(outer.width());
  w.height = Tw(outer.height());
  w.innerWidth = Tw(centralWidget()->width());
  w.innerHeight = Tw(centralWidget()->height());
  w.barHeight = Tw(HScroll1->sizeHint().height());
  w.barWidth = Tw(VScroll1->sizeHint().width());
  w.bMinimised = isMinimized();
  return w;
}

void frmChart::ApplyLayout() {
  const auto &l = layout_;
  MSChart1->setGeometry(Px(l.chart.left), Px(l.chart.top), Px(l.chart.width), Px(l.chart.height));
  HScroll1->setGeometry(Px(l.hBar.left), Px(l.hBar.top), Px(l.hBar.width), Px(l.hBar.height));
  VScroll1->setGeometry(Px(l.vBar.left), Px(l.vBar.top), Px(l.vBar.width), Px(l.vBar.height));
  HScroll1->setRange(0, Px(l.hMax));
  VScroll1->setRange(0, Px(l.vMax));
  HScroll1->setSingleStep(std::max(1, Px(l.hSmall)));
  HScroll1->setPageStep(std::max(1, Px(l.hLarge)));
  VScroll1->setSingleStep(std::max(1, Px(l.vSmall)));
  VScroll1->setPageStep(std::max(1, Px(l.vLarge)));
}

void frmChart::resizeEvent(QResizeEvent *e) {
  QMainWindow::resizeEvent(e);
  ChartTool::Resize(CurrentWindow(), layout_);
  if (!isMinimized())
    ApplyLayout();
}

// ---- commands ---------------------------------------------------------------

void frmChart::SetChartType(int iCode) {
  settings_.iChartType = iCode;
  Redraw();
}

void frmChart::ChtToggleLogY_Click() {
  ChartTool::ToggleLogY(settings_);
  Redraw();
}

void frmChart::SetLegend(bool bShow) {
  settings_.bLegend = bShow;
  MSChart1->chart()->legend()->setVisible(bShow);
}

void frmChart::SetLineWidth(int iWidth) {
  settings_.iPenWidth = iWidth;
  Redraw();
}

void frmChart::EditLimit(bool bX, bool bMax) {
  ChartTool::Axis &a = bX ? settings_.x : settings_.y;
  const std::string sPrompt = std::string("Please enter the ") + (bMax ? "maximum" : "minimum") + " value for " +
                              (bX ? "X" : "Y") + "-axis";
  const auto entry = Ui::InputBox(sPrompt, "Input", QString::number(bMax ? a.dMax : a.dMin).toStdString());
  // Ends the chart cannot draw (a minimum not below the maximum, a span
  // past the largest double, a number no double holds) are refused in
  // words and the axis stays as it was; Cancel and text change nothing.
  double v = 0;
  const GraphWindow::TypedEnd read = GraphWindow::ReadAxisEnd(entry, v);
  if (read == GraphWindow::TypedEnd::NoNumber)
    return;
  double lo = a.dMin, hi = a.dMax;
  (bMax ? hi : lo) = read == GraphWindow::TypedEnd::Beyond ? std::numeric_limits<double>::infinity() : v;
  if (const std::string why = GraphWindow::TypedEndsRefusal(bX ? "X" : "Y", !bMax, lo, hi, a.iScaleType == 1);
      !why.empty()) {
    Ui::MsgBox(why, Ui::vbExclamation, "Chart Tool");
    return;
  }
  const bool bChanged = bMax ? ChartTool::SetMax(a, entry, !bX) : ChartTool::SetMin(a, entry);
  if (bChanged)
    Redraw();
}

void frmChart::EditTicks(bool bX) {
  ChartTool::Axis &a = bX ? settings_.x : settings_.y;
  const auto entry = Ui::InputBox(std::string("Enter the number of ticks for ") + (bX ? "X" : "Y") + "-axis", "Input",
                                  std::to_string(a.iDivisions + 1));
  if (ChartTool::SetTicks(a, entry))
    Redraw();
}

void frmChart::EditLabel(bool bX) {
  ChartTool::Axis &a = bX ? settings_.x : settings_.y;
  const auto entry =
      Ui::InputBox(std::string("Please enter the label for ") + (bX ? "X" : "Y") + "-axis", "Input", a.sTitle);
  if (!entry)
    return;
  a.sTitle = *entry;
  Redraw();
}

void frmChart::ChartCopy_Click() {
  auto *mime = new QMimeData;
  mime->setImageData(MSChart1->grab().toImage());
  mime->setText(Q(ChartTool::DataText(settings_)));
  QApplication::clipboard()->setMimeData(mime);
  Ui::MsgBox("This method allows you to paste either the chart or the data for the chart into another application. "
             "To paste data into another application, e.g., EXCEL, go to EXCEL now and click Edit|Paste. To paste "
             "the picture into another application, e.g., EXCEL or PowerPoint, go to that application and click "
             "'Edit|Paste Special' and select the 'Picture' type. If the pasted picture in PowerPoint is too large, "
             "click 'Format|Picture' and then the 'Size' tab to reduce the size.",
             Ui::vbInformation);
}

void frmChart::ChartPrint_Click() {
  QPrinter printer;
  QPrintDialog dlg(&printer, this);
  if (dlg.exec() != QDialog::Accepted)
    return;
  QPainter p;
  if (!p.begin(&printer))
    ErrHandler::Raise(ErrHandler::errPathFileAccess, "ChartPrint", "The printer could not be started.");
  const QPixmap pic = MSChart1->grab();
  p.drawPixmap(0, 0, pic);
  p.end();
}

void frmChart::ChtZoomH_Click() {
  ChartTool::ZoomH(CurrentWindow(), layout_);
  ApplyLayout();
}

void frmChart::ChtZoomInV_Click() {
  const ChartTool::Window w = CurrentWindow();
  const double dFactor = layout_.dZoomV;
  MSChart1->setGeometry(0, 0, Px(w.innerWidth), static_cast<int>(Px(w.innerHeight) * dFactor));
  resize(width(), static_cast<int>(height() * 1.1));
  ChartTool::Resize(CurrentWindow(), layout_);
  ApplyLayout();
  layout_.dZoomV = dFactor * 1.2;
}

void frmChart::ChtNormalView_Click() {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  move(screen.left() + Px(200), screen.top() + Px(200));
  resize(screen.width() - Px(1000), screen.height() - Px(1000));
  ChartTool::Resize(CurrentWindow(), layout_);
  layout_.chart.height = Tw(height()) - 740;
  layout_.chart.width = Tw(width()) - 200;
  layout_.chart.top = 400;
  layout_.chart.left = 300;
  ApplyLayout();
}
