#include "structure/ui/RNAPlot.h"

#include "platform/Ui.h"
#include "structure/RnaParams.h"
#include "structure/StructCommands.h"
#include "util/ErrHandler.h"
#include "util/ui/NumberBox.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QPointer<RNAPlot> gInstance;

// Shows the drawn image.
class PlotCanvas : public QWidget {
public:
  explicit PlotCanvas(RNAPlot *w) : w_(w) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (!w_->image.isNull())
      p.drawImage(0, 0, w_->image);
  }

private:
  RNAPlot *w_;
};

void Trapped(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

} // namespace

RNAPlot *RNAPlot::Instance() { return gInstance.data(); }

RNAPlot *RNAPlot::PlotRNA(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                          int32_t lNumSeq) {
  if (!gInstance) {
    gInstance = new RNAPlot;
    gInstance->setAttribute(Qt::WA_DeleteOnClose);
  }
  RNAPlot *w = gInstance.data();
  const size_t n = static_cast<size_t>(std::max(lNumSeq, 0));
  w->sPlotSeq_.assign(sSeq.begin(), sSeq.begin() + static_cast<std::ptrdiff_t>(std::min(n, sSeq.size())));
  w->sPlotSeqName_.assign(sSeqName.begin(),
                          sSeqName.begin() + static_cast<std::ptrdiff_t>(std::min(n, sSeqName.size())));
  w->show();
  w->raise();
  w->FillSeqList();
  if (w->lstSeq->count() > 0)
    w->lstSeq->setCurrentRow(0); // folds and plots the first sequence
  return w;
}

RNAPlot::RNAPlot(QWidget *parent) : QMainWindow(parent) {
  setWindowTitle("RNA secondary structure");
  auto *central = new QWidget;
  lstSeq = new QListWidget;
  txtT = new QLineEdit("37");
  chkGUPair = new QCheckBox("No GU pair");
  chkGUClosing = new QCheckBox("No GU closing");
  chkLonelyPair = new QCheckBox("No lonely pair");
  chkLonelyPair->setChecked(true);
  chkNucVisible = new QCheckBox("Base visible");
  chkBackBone = new QCheckBox("Backbone visible");
  chkPair = new QCheckBox("Pair visible");
  for (QCheckBox *c : {chkNucVisible, chkBackBone, chkPair})
    c->setChecked(true);
  auto *frOpt = new QGroupBox;
  auto *og = new QGridLayout(frOpt);
  og->addWidget(new QLabel("Folding T:"), 0, 0);
  og->addWidget(txtT, 0, 1);
  int row = 1;
  for (QCheckBox *c : {chkGUPair, chkGUClosing, chkLonelyPair, chkNucVisible, chkBackBone, chkPair})
    og->addWidget(c, row++, 0, 1, 2);
  auto *left = new QVBoxLayout;
  left->addWidget(lstSeq, 1);
  left->addWidget(frOpt);

  Picture1 = new PlotCanvas(this);
  frPic = new QScrollArea;
  frPic->setWidget(Picture1);
  frPic->setBackgroundRole(QPalette::Base);

  UpDownFontSize = new QSpinBox;
  UpDownFontSize->setRange(8, 48);
  UpDownFontSize->setValue(10);
  UpDownLineThick = new QSpinBox;
  UpDownLineThick->setRange(2, 12);
  UpDownLineThick->setValue(6);
  auto arrows = [this](bool horizontal) {
    auto *box = new QHBoxLayout;
    auto *down = new QToolButton, *up = new QToolButton;
    down->setArrowType(Qt::DownArrow);
    up->setArrowType(Qt::UpArrow);
    connect(down, &QToolButton::clicked, this, [this, horizontal] { Trapped([&] { SpacingClick(horizontal, false); }); });
    connect(up, &QToolButton::clicked, this, [this, horizontal] { Trapped([&] { SpacingClick(horizontal, true); }); });
    box->addWidget(down);
    box->addWidget(up);
    return box;
  };
  cmdRePlot = new QPushButton("RePlot");
  cmdRefold = new QPushButton("Refold");
  lblInfo = new QLabel("Processing......");
  lblInfo->setWordWrap(true);
  auto *frChange = new QGroupBox;
  auto *cb = new QHBoxLayout(frChange);
  cb->addWidget(new QLabel("Font size"));
  cb->addWidget(UpDownFontSize);
  cb->addWidget(new QLabel("Line thickness"));
  cb->addWidget(UpDownLineThick);
  cb->addWidget(new QLabel("Vertical spacing"));
  cb->addLayout(arrows(false));
  cb->addWidget(new QLabel("Horizontal spacing"));
  cb->addLayout(arrows(true));
  cb->addWidget(cmdRePlot);
  cb->addWidget(cmdRefold);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(frChange);
  bottom->addWidget(lblInfo, 1);

  auto *grid = new QGridLayout(central);
  grid->addLayout(left, 0, 0);
  grid->addWidget(frPic, 0, 1);
  grid->addLayout(bottom, 1, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(0, 1);
  setCentralWidget(central);

  QMenu *file = menuBar()->addMenu("&File");
  connect(file->addAction("Open saved plot data"), &QAction::triggered, this, [this] { Trapped([this] { OpenData(); }); });
  connect(file->addAction("Save data for future plotting"), &QAction::triggered, this,
          [this] { Trapped([this] { SaveData(); }); });
  file->addSeparator();
  connect(file->addAction("Suggested citation"), &QAction::triggered, this, [this] { Trapped([this] { Cite(); }); });
  file->addSeparator();
  connect(file->addAction("Exit"), &QAction::triggered, this, &QWidget::close);
  QMenu *edit = menuBar()->addMenu("&Edit");
  connect(edit->addAction("Copy Tree as BMP file"), &QAction::triggered, this, [this] {
    Trapped([this] {
      CopyBitmap();
    });
  });
  connect(edit->addAction("Copy tree as SVG picture"), &QAction::triggered, this,
          [this] { Trapped([this] { CopySvg(); }); });

  connect(lstSeq, &QListWidget::currentRowChanged, this, [this](int) { Trapped([this] { RefoldChosen(); }); });
  connect(cmdRefold, &QPushButton::clicked, this, [this] { Trapped([this] { RefoldChosen(); }); });
  connect(cmdRePlot, &QPushButton::clicked, this, [this] { Trapped([this] { DrawPlot(ChosenSeq()); }); });
  connect(UpDownFontSize, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
    Trapped([&] {
      sngFontSize = v;
      DrawPlot(ChosenSeq());
    });
  });
  connect(UpDownLineThick, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
    Trapped([&] {
      sngLineWidth = v / 2.0;
      DrawPlot(ChosenSeq());
    });
  });
  resize(1000, 640);
}

RNAPlot::~RNAPlot() = default;

void RNAPlot::FillSeqList() {
  // The list shows exactly the sequences handed in last.
  const QSignalBlocker block(lstSeq);
  lstSeq->clear();
  const size_t n = sPlotSeq_.size();
  const int digits = static_cast<int>(std::to_string(n).size());
  for (size_t i = 0; i < n; ++i)
    lstSeq->addItem(QString("%1. %2")
                        .arg(static_cast<qulonglong>(i + 1), digits, 10, QChar('0'))
                        .arg(QString::fromStdString(i < sPlotSeqName_.size() ? sPlotSeqName_[i] : "")));
}

std::string RNAPlot::ChosenSeq() const {
  const int r = lstSeq->currentRow();
  return r >= 0 && static_cast<size_t>(r) < sPlotSeq_.size() ? sPlotSeq_[static_cast<size_t>(r)] : std::string();
}

void RNAPlot::RefoldChosen() {
  if (lstSeq->currentRow() < 0)
    return;
  // The whole text must be a temperature the energy model takes; a refused
  // one is said in words and the plot shown stays.
  double FoldT = 0;
  if (!NumberBox::Refuse(txtT, RnaParams::ReadTempC(txtT->text().toStdString(), FoldT)))
    return;
  FoldAndPlot(chkGUPair->isChecked() ? 1 : 0, chkGUClosing->isChecked() ? 1 : 0, chkLonelyPair->isChecked() ? 1 : 0,
              FoldT, ChosenSeq());
}

QSize RNAPlot::PictureSize() const {
  const QSize view = frPic->viewport()->size();
  return QSize(std::max(view.width(), 200), std::max(view.height(), 150));
}

void RNAPlot::FoldAndPlot(int32_t a, int32_t b, int32_t c, double FoldT, const std::string &sSeq) {
  lblInfo->setText("Folding ......");
  SecondaryStruct::RNAPlotData p;
  std::string sWhy;
  if (!SecondaryStruct::GetRNAPlotLayout(a, b, c, FoldT, sSeq, static_cast<int32_t>(sSeq.size()), p, &sWhy)) {
    // Said in words, and the picture cleared: a plot left from another
    // sequence or other options would pass for this one's.
    const int r = lstSeq->currentRow();
    const std::string sName =
        r >= 0 && static_cast<size_t>(r) < sPlotSeqName_.size() ? sPlotSeqName_[static_cast<size_t>(r)] : "";
    const std::string sText = "The sequence " + (sName.empty() ? std::string() : sName + " ") + "(" +
                              std::to_string(sSeq.size()) + " bases) could not be folded: " + sWhy +
                              ". Nothing is drawn for it.";
    tPlot = SecondaryStruct::RNAPlotData();
    image = QImage();
    Picture1->update();
    lblInfo->setText(QString::fromStdString(sText));
    Ui::MsgBox(sText, Ui::vbInformation, "RNA secondary structure");
    return;
  }
  tPlot = std::move(p);
  dFoldT_ = FoldT;
  const QSize pic = PictureSize() - QSize(40, 30); // room for the letters
  Picture1->resize(PictureSize());
  // A layout without extent in one direction (fewer than three bases)
  // keeps the other direction's scale there.
  const double sx = tPlot.sngWidth > 0 ? pic.width() * 0.9 / tPlot.sngWidth : 0;
  const double sy = tPlot.sngHeight > 0 ? pic.height() * 0.9 / tPlot.sngHeight : 0;
  sngXScale = sx > 0 ? sx : (sy > 0 ? sy : 1);
  sngYScale = sy > 0 ? sy : sngXScale;
  DrawPlot(sSeq);
}

void RNAPlot::SpacingClick(bool bHorizontal, bool bUp) {
  double &scale = bHorizontal ? sngXScale : sngYScale;
  scale *= bUp ? 1.1 : 0.9;
  DrawPlot(ChosenSeq()); // sizes the picture to the drawing and holds the scale
}
