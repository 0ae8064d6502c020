// The graph window: building it, loading graphs into it, and the port.
#include "graphics/ui/frmGraphics.h"

#include "graphics/GraphTypes.h"
#include "graphics/mStatGraph.h"
#include "graphics/ui/GraphControl.h"
#include "platform/Ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>

frmGraphics::frmGraphics(QWidget *parent) : QDialog(parent) {
  setObjectName("frmGraphics");
  setWindowTitle("Graph Tool");
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(true);

  auto *bar = new QMenuBar(this);
  BuildMenus(bar);

  Graph1 = new GraphControl();
  Graph1->setObjectName("Graph1");
  frGraph = new QScrollArea(this);
  frGraph->setObjectName("frGraph");
  frGraph->setWidgetResizable(false);
  frGraph->setWidget(Graph1);
  frGraph->setMinimumSize(480, 320);
  frGraph->viewport()->installEventFilter(this);
  connect(Graph1, &GraphControl::PointClicked, this, &frmGraphics::Graph1_PointClicked);

  auto *layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  layout->addWidget(frGraph, 1);
  layout->addWidget(BuildStrip());

  // Fits the screen it opens on: about two thirds of it, never more.
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    const QSize avail = screen->availableGeometry().size();
    resize(std::min(avail.width(), std::max(760, avail.width() * 2 / 3)),
           std::min(avail.height(), std::max(560, avail.height() * 2 / 3)));
  }
  Graph1->resize(frGraph->viewport()->size());
}

frmGraphics::~frmGraphics() = default;

QWidget *frmGraphics::BuildStrip() {
  auto *strip = new QWidget(this);
  strip->setObjectName("frChange");
  auto *g = new QGridLayout(strip);
  g->setContentsMargins(0, 0, 0, 0);

  cboGraphType = new QComboBox(strip);
  cboGraphType->setObjectName("cboGraphType");
  for (const auto &name : GraphTypes::TypeNames())
    cboGraphType->addItem(QString::fromStdString(name));
  cboGraphStyle = new QComboBox(strip);
  cboGraphStyle->setObjectName("cboGraphStyle");
  cboGraphStyle->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  chkLegend = new QCheckBox("Legend", strip);
  chkLegend->setObjectName("chkLegend");
  chkThickLine = new QCheckBox("Thick line", strip);
  chkThickLine->setObjectName("chkThickLine");
  chkThickLine->setChecked(true);
  lblBarWidth = new QLabel("Bar width", strip);
  udBarWidth = new QSpinBox(strip);
  udBarWidth->setObjectName("udBarWidth");
  udBarWidth->setRange(0, 100);
  udBarWidth->setValue(80);

  auto arrow = [strip](Qt::ArrowType type, const char *sName, const char *sTip) {
    auto *b = new QToolButton(strip);
    b->setArrowType(type);
    b->setObjectName(sName);
    b->setToolTip(sTip);
    return b;
  };
  QToolButton *wider = arrow(Qt::RightArrow, "udExpandHorizontalUp", "Widen the graph");
  QToolButton *narrower = arrow(Qt::LeftArrow, "udExpandHorizontalDown", "Narrow the graph");
  QToolButton *taller = arrow(Qt::UpArrow, "udExpandVerticalUp", "Heighten the graph");
  QToolButton *lower = arrow(Qt::DownArrow, "udExpandVerticalDown", "Lower the graph");
  auto *expand = new QHBoxLayout();
  for (QToolButton *b : {narrower, wider, lower, taller})
    expand->addWidget(b);

  g->addWidget(new QLabel("Graph type", strip), 0, 0);
  g->addWidget(cboGraphType, 1, 0);
  lblGraphStyle = new QLabel("Graph style", strip);
  g->addWidget(lblGraphStyle, 0, 1);
  g->addWidget(cboGraphStyle, 1, 1);
  g->addWidget(chkLegend, 0, 2);
  g->addWidget(chkThickLine, 1, 2);
  g->addWidget(lblBarWidth, 0, 3);
  g->addWidget(udBarWidth, 1, 3);
  g->addWidget(new QLabel("Expand graph", strip), 0, 4);
  g->addLayout(expand, 1, 4);
  g->setColumnStretch(5, 1);
  lblBarWidth->hide();
  udBarWidth->hide();

  connect(cboGraphType, qOverload<int>(&QComboBox::activated), this, [this] { cboGraphType_Click(); });
  connect(cboGraphStyle, qOverload<int>(&QComboBox::activated), this, [this] { cboGraphStyle_Click(); });
  connect(chkLegend, &QCheckBox::toggled, this, [this] { chkLegend_Click(); });
  connect(chkThickLine, &QCheckBox::toggled, this, [this] { chkThickLine_Click(); });
  connect(udBarWidth, qOverload<int>(&QSpinBox::valueChanged), this, [this] { udBarWidth_Change(); });
  connect(wider, &QToolButton::clicked, this, [this] { ExpandHorizontal(true); });
  connect(narrower, &QToolButton::clicked, this, [this] { ExpandHorizontal(false); });
  connect(taller, &QToolButton::clicked, this, [this] { ExpandVertical(true); });
  connect(lower, &QToolButton::clicked, this, [this] { ExpandVertical(false); });
  return strip;
}

void frmGraphics::BuildMenus(QMenuBar *bar) {
  auto add = [this](QMenu *m, const char *sName, const char *sCaption, std::function<void()> fn) {
    QAction *a = m->addAction(sCaption);
    a->setObjectName(sName);
    connect(a, &QAction::triggered, this, [fn] { fn(); });
    return a;
  };
  QMenu *file = bar->addMenu("&File");
  add(file, "FileSaveMetafile", "Save file in metafile format (SVG)", [this] { FileSaveMetafile_Click(); });
  add(file, "FileSavePdf", "Save file in PDF format", [this] { FileSavePdf_Click(); });
  add(file, "FileSaveBitMap", "Save file in bitmap format (PNG, BMP)", [this] { FileSaveBitMap_Click(); });
  file->addSeparator();
  add(file, "FilePrint", "Print", [this] { FilePrint_Click(); })->setShortcut(QKeySequence::Print);
  file->addSeparator();
  add(file, "FileExit", "Exit", [this] { FileExit_Click(); });

  QMenu *edit = bar->addMenu("&Edit");
  add(edit, "EditCopyWMF", "Copy Graph in metafile format (SVG)", [this] { EditCopyWMF_Click(); })
      ->setShortcut(QKeySequence::Copy);
  add(edit, "EditCopyBMP", "Copy Graph in Bitmap format", [this] { EditCopyBMP_Click(); });
  add(edit, "EditCopyExcel", "Copy data to EXCEL", [this] { EditCopyExcel_Click(); });
  add(edit, "EditPasteData", "Paste data", [] {})->setEnabled(false);

  QMenu *graph = bar->addMenu("&Graph");
  add(graph, "EditMinX", "Set minimum X value", [this] { EditMinX_Click(); });
  add(graph, "EditMaxX", "Set maximum X value", [this] { EditMaxX_Click(); });
  EditNumTickX = add(graph, "EditNumTickX", "Set number of ticks on X", [] {});
  EditNumTickX->setEnabled(false);
  add(graph, "EditNumDigitX", "Set number of digits after decimal on X", [this] { EditNumDigitX_Click(); });
  add(graph, "EditXLabel", "X axis label", [this] { EditXLabel_Click(); });
  mnuXPosition = graph->addMenu("X axis position");
  add(mnuXPosition, "EditXPosTop", "Position X axis at Top", [this] { EditXPos_Click(1); });
  add(mnuXPosition, "EditXPosBottom", "Position X axis at bottom", [this] { EditXPos_Click(2); });
  graph->addSeparator();
  add(graph, "EditMinZ", "Set minimum Y value", [this] { EditMinZ_Click(); });
  add(graph, "EditMaxZ", "Set maximum Y value", [this] { EditMaxZ_Click(); });
  EditNumTickZ = add(graph, "EditNumTickZ", "Set number of ticks on Y", [] {});
  EditNumTickZ->setEnabled(false);
  add(graph, "EditNumDigitZ", "Set number of digits after decimal on Y", [this] { EditNumDigitZ_Click(); });
  add(graph, "EditZLabel", "Y axis label", [this] { EditZLabel_Click(); });
  nextDataLabel = graph->addSeparator();
  EditAddDataLabel = add(graph, "EditAddDataLabel", "Include data labels", [this] { EditAddDataLabel_Click(); });
  EditAddDataLabel->setCheckable(true);
  EditShortenDataLabel =
      add(graph, "EditShortenDataLabel", "Truncate data labels", [this] { EditShortenDataLabel_Click(); });
  for (QAction *a : {nextDataLabel, EditAddDataLabel, EditShortenDataLabel})
    a->setVisible(false);
  graph->addSeparator();
  add(graph, "EditFitViewPort", "Fit view port", [this] { EditFitViewPort_Click(); });

  QMenu *stat = bar->addMenu("&Statistics");
  const struct {
    const char *sName, *sCaption;
    int iCode;
  } kStat[] = {{"StatNone", "None", 0},
               {"StatMean", "Mean", 1},
               {"StatMinMax", "Minimum and Maximum", 2},
               {"StatMeanMinMax", "Mean and MinMax", 3},
               {nullptr, nullptr, 0},
               {"StatSTD", "Standard Deviation", 4},
               {"StatMeanSTD", "Mean and STD", 5},
               {nullptr, nullptr, 0},
               {"StatBestFit", "Least Square Best Fit", 8},
               {"StatBestFitMean", "Best Fit and Mean", 9},
               {"StatBestFitMinMax", "Best Fit and MinMax", 10},
               {"StatBestFitSTD", "BestFit and STD", 12},
               {"StatBestFitSTDMean", "Best Fit, STD and Mean", 13}};
  for (const auto &s : kStat) {
    if (!s.sName) {
      stat->addSeparator();
      continue;
    }
    const int code = s.iCode;
    StatItems.push_back(add(stat, s.sName, s.sCaption, [this, code] { Stat_Click(code); }));
  }

  QMenu *help = bar->addMenu("&Help");
  add(help, "HelpCopyPaste", "Copy/Paste", [this] { HelpCopyPaste_Click(); })->setShortcut(QKeySequence::HelpContents);
}

void frmGraphics::SetLegendBox(int iLegendCheck) {
  if (iLegendCheck < 0)
    return;
  const bool b = iLegendCheck == 1;
  if (chkLegend->isChecked() != b)
    chkLegend->setChecked(b); // runs the legend command
  else
    chkLegend_Click();
}

void frmGraphics::SetGraphTypeList(int iType) {
  // An unknown type code draws lines, the general graph.
  if (iType < 1 || iType > GraphTypes::kNumTypes)
    iType = GraphTypes::Lines;
  cboGraphType->setCurrentIndex(iType - 1);
  cboGraphType_Click();
}

// Hands the state's data, limits, titles, colours and labels to the control.
void frmGraphics::LoadControl() {
  const GraphWindow::State &s = state_;
  GraphControl &g = *Graph1;
  g.SetPointCount(s.XCount);
  g.SetSetCount(s.NumDV);
  GraphControl::Axis &x = g.XAxis(), &y = g.YAxis();
  x.Min = s.X.Min;
  x.Max = s.X.Max;
  y.Min = s.Z.Min;
  y.Max = s.Z.Max;
  x.Ticks = s.NumTickX;
  y.Ticks = s.NumTickZ;
  x.Format = QString::fromStdString(s.X.sFormat);
  y.Format = QString::fromStdString(s.Z.sFormat);
  x.bFormatGiven = y.bFormatGiven = false; // the decimals chosen for the graph before go
  x.bAllowNeg = s.bXAllowNeg;
  y.bAllowNeg = s.bZAllowNeg;
  x.LimitMode = y.LimitMode = s.bLimitsGiven ? 2 : 0;
  x.Title = QString::fromStdString(s.sXName);
  y.Title = QString::fromStdString(s.sZName);
  for (int j = 0; j < s.NumDV; ++j) {
    std::vector<double> col(static_cast<size_t>(s.XCount));
    for (int32_t i = 0; i < s.XCount; ++i)
      col[static_cast<size_t>(i)] = s.ZData[static_cast<size_t>(i)][static_cast<size_t>(j)];
    g.SetSeries(j + 1, col);
  }
  g.SetXValues(s.XData);
  for (int32_t i = 0; i < static_cast<int32_t>(s.XText.size()); ++i)
    g.SetPointLabel(i + 1, QString::fromStdString(s.XText[static_cast<size_t>(i)]));
  if (s.NumDV > 1)
    for (int j = 1; j <= s.NumDV; ++j)
      g.SetSetColour(j, GraphWindow::SetColour(j));
  const bool bLabels = !s.DataLabel.empty();
  g.SetDataLabelsShown(bLabels);
  for (QAction *a : {nextDataLabel, EditAddDataLabel, EditShortenDataLabel})
    a->setVisible(bLabels);
  EditAddDataLabel->setChecked(bLabels);
  for (int32_t i = 0; i < static_cast<int32_t>(s.DataLabel.size()); ++i)
    g.SetDataLabel(i + 1, QString::fromStdString(s.DataLabel[static_cast<size_t>(i)]));
  setProperty("Tag", QString::fromStdString(s.sZName));
}

int frmGraphics::AskSlowType(int iType, long long lNumPoint, long long lNumSeries) {
  if (GraphTypes::Ask3DQuestion(iType, lNumPoint, lNumSeries) &&
      Ui::MsgBox(GraphTypes::Question3DText(), Ui::vbYesNo + Ui::vbQuestion, GraphTypes::kQuestion3DTitle) == Ui::vbNo)
    return GraphTypes::Fallback2D(iType);
  return iType;
}

void frmGraphics::DrawGraph(const GraphPort::DrawGraphRequest &req) {
  state_.NumTickX = state_.NumTickZ = GraphWindow::kDefaultTicks;
  state_.ExpandX = state_.ExpandZ = 1;
  GraphWindow::PrepareDrawGraph(state_, req);
  LoadControl();
  SetLegendBox(state_.iLegendCheck);
  SetGraphTypeList(AskSlowType(req.GraphType, state_.XCount, state_.NumDV));
}

void frmGraphics::Graph2To3(const GraphPort::Graph2To3Request &req) { DrawGraph(GraphWindow::FromGraph2To3(req)); }

void frmGraphics::DrawBar(const GraphPort::DrawBarRequest &req) {
  state_.NumTickZ = GraphWindow::kDefaultTicks;
  state_.ExpandX = state_.ExpandZ = 1;
  GraphWindow::PrepareDrawBar(state_, req);
  LoadControl();
  SetLegendBox(state_.iLegendCheck);
  SetGraphTypeList(req.GraphType);
}

void frmGraphics::Draw3DScatter(const GraphPort::Draw3DScatterRequest &req) {
  state_.NumTickX = state_.NumTickZ = GraphWindow::kDefaultTicks;
  state_.ExpandX = state_.ExpandZ = 1;
  GraphWindow::Prepare3DScatter(state_, req);
  LoadControl();
  for (int s = 0; s < req.nSets; ++s) {
    std::vector<double> x(static_cast<size_t>(req.Npts));
    for (int i = 0; i < req.Npts; ++i)
      x[static_cast<size_t>(i)] = req.XMat[static_cast<size_t>(i)][static_cast<size_t>(s)];
    Graph1->SetSetXValues(s + 1, x);
  }
  Graph1->YAxis().Title = QString::fromStdString(req.YName);
  Graph1->ThirdAxis().Title = QString::fromStdString(req.ZName);
  SetLegendBox(state_.iLegendCheck);
  SetGraphTypeList(AskSlowType(req.GraphType, req.Npts, req.nSets));
}

void frmGraphics::DrawBoxPlot(const GraphPort::DrawBoxPlotRequest &req) {
  const size_t n = static_cast<size_t>(std::max(req.NumX, 0));
  std::vector<double> a(n), b(n), c(n), d(n), e(n), f(n), g(n), h(n), i(n);
  mStatGraph::GetBoxPlotStats(req.DataArray, req.NumX, req.NumCase, a, b, c, d, e, f, g, h, i);
}

void frmGraphics::closeEvent(QCloseEvent *e) {
  ResetView();
  QDialog::closeEvent(e);
}

bool frmGraphics::eventFilter(QObject *watched, QEvent *e) {
  if (watched == frGraph->viewport() && e->type() == QEvent::Resize)
    GrowToViewport();
  return QDialog::eventFilter(watched, e);
}

// A graph smaller than the visible area grows to fill it; a larger one
// (after expanding) keeps its size and scrolls.
void frmGraphics::GrowToViewport() {
  const QSize view = frGraph->viewport()->size();
  const QSize now = Graph1->size();
  const QSize want(std::max(now.width(), view.width()), std::max(now.height(), view.height()));
  if (want != now)
    Graph1->resize(want);
}

QXYSeries *frmGraphics::Series() const { return Graph1->SetSeriesItem(1); }
QValueAxis *frmGraphics::AxisX() const { return qobject_cast<QValueAxis *>(Graph1->HorizontalAxisItem()); }
QValueAxis *frmGraphics::AxisZ() const { return qobject_cast<QValueAxis *>(Graph1->VerticalAxisItem()); }
const std::vector<QGraphicsSimpleTextItem *> &frmGraphics::Labels() const { return Graph1->DataLabelItems(); }

// ---- the port ----

void frmGraphicsPort::Graph2To3(const GraphPort::Graph2To3Request &req) {
  DrawGraph(GraphWindow::FromGraph2To3(req));
}

void frmGraphicsPort::DrawGraph(const GraphPort::DrawGraphRequest &req) {
  frmGraphics dlg(QApplication::activeWindow());
  dlg.DrawGraph(req);
  dlg.exec();
}

void frmGraphicsPort::DrawBar(const GraphPort::DrawBarRequest &req) {
  frmGraphics dlg(QApplication::activeWindow());
  dlg.DrawBar(req);
  dlg.exec();
}

void frmGraphicsPort::Draw3DScatter(const GraphPort::Draw3DScatterRequest &req) {
  if (req.ShowModel01 == 1) {
    frmGraphics dlg(QApplication::activeWindow());
    dlg.Draw3DScatter(req);
    dlg.exec();
    return;
  }
  // Modeless: the window stays open after the call and goes when closed.
  auto *dlg = new frmGraphics(QApplication::activeWindow());
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  dlg->Draw3DScatter(req);
  dlg->show();
}

void frmGraphicsPort::DrawBoxPlot(const GraphPort::DrawBoxPlotRequest &req) { frmGraphics::DrawBoxPlot(req); }

int32_t frmGraphicsPort::ScreenWidthTwips() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() * 15 : GraphPort::Port::ScreenWidthTwips();
}

int32_t frmGraphicsPort::ScreenHeightTwips() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() * 15 : GraphPort::Port::ScreenHeightTwips();
}
