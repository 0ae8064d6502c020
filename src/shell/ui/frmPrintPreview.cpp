#include "shell/ui/frmPrintPreview.h"

#include "platform/Ui.h"
#include "shell/ui/frmStartCommon.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <cmath>
#include <memory>

namespace {

// This window keeps its design's scale of 15 twips a pixel, so that the
// scroll range of 500 pixels covers the same part of each picture.
int Pixels(int iTwips) { return static_cast<int>(std::lround(iTwips / 15.0)); }

QPointer<frmDocPreview> g_open;

// The first page of the box's selection, or of its whole text, laid out on
// a page of the given pixel size.
QImage FirstPage(QTextEdit *box, int iWidth, int iHeight) {
  QImage img(iWidth, iHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  if (!box)
    return img;
  std::unique_ptr<QTextDocument> doc;
  const QTextCursor cur = box->textCursor();
  if (cur.hasSelection()) {
    doc = std::make_unique<QTextDocument>();
    QTextCursor(doc.get()).insertFragment(cur.selection());
  } else {
    doc.reset(box->document()->clone());
  }
  doc->setDocumentMargin(Pixels(1440) / 2.0);
  doc->setPageSize(QSizeF(iWidth, iHeight));
  QPainter p(&img);
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = QRectF(0, 0, iWidth, iHeight);
  ctx.palette.setColor(QPalette::Text, Qt::black);
  p.setClipRect(ctx.clip);
  doc->documentLayout()->draw(&p, ctx);
  return img;
}

} // namespace

QTextEdit *frmDocPreview::rtf = nullptr;

void frmDocPreview::ZoomSizeTwips(int k, int &iWidth, int &iHeight) {
  const double z = k == 1 ? 2.0 : (k == 2 ? 1.0 : 0.5);
  const double f = std::sqrt(0.6 * z);
  iWidth = static_cast<int>(std::lround(kPageWidthTwips * f));
  iHeight = static_cast<int>(std::lround(kPageHeightTwips * f));
}

frmDocPreview *frmDocPreview::ShowPreview(QTextEdit *panel) {
  if (g_open) {
    g_open->raise();
    g_open->activateWindow();
    return g_open;
  }
  rtf = panel;
  auto *w = new frmDocPreview;
  w->setAttribute(Qt::WA_DeleteOnClose);
  g_open = w;
  w->show();
  rtf = nullptr;
  return w;
}

frmDocPreview::frmDocPreview(QWidget *parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Print Preview"));
  setObjectName(QStringLiteral("frmDocPreview"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  setFixedSize(Pixels(8655), Pixels(6255) - Pixels(400)); // inner area, without the title bar

  cboScale = new QComboBox(this);
  cboScale->setGeometry(Pixels(120), 0, Pixels(1455), Pixels(315));
  PicZ = new QWidget(this);
  PicZ->setGeometry(Pixels(120), Pixels(360), Pixels(8205), Pixels(5565));
  PicZ->setAutoFillBackground(true);
  QPalette vp = PicZ->palette();
  vp.setColor(QPalette::Window, vp.color(QPalette::Active, QPalette::Dark));
  PicZ->setPalette(vp);
  picX = new QLabel(PicZ);
  for (auto *&pic : Pic) {
    pic = new QLabel(PicZ);
    pic->setFrameShape(QFrame::Box);
    pic->hide();
  }
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setGeometry(Pixels(120), Pixels(5955) - Pixels(30), Pixels(8175), Pixels(255));
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setGeometry(Pixels(8280), Pixels(240), Pixels(285), Pixels(5715) - Pixels(30));
  for (auto *bar : {HScroll1, VScroll1}) {
    bar->setRange(0, 0);
    bar->setPageStep(20);
  }

  Form_Load();

  connect(HScroll1, &QScrollBar::valueChanged, this, [this] { MovePicture(); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { MovePicture(); });
  connect(cboScale, &QComboBox::currentTextChanged, this, [this](const QString &s) {
    if (s == QLatin1String("200"))
      iZoom_ = 1;
    else if (s == QLatin1String("100"))
      iZoom_ = 2;
    else if (s == QLatin1String("50"))
      iZoom_ = 3;
    else
      return;
    ShowZoom();
  });
}

void frmDocPreview::Form_Load() {
  frmStartCommon::BusyPointer busy;
  const int w = Pixels(kPageWidthTwips), h = Pixels(kPageHeightTwips);
  picX->setGeometry(0, -2, w, h);
  for (int k = 1; k <= 3; ++k) {
    int tw = 0, th = 0;
    ZoomSizeTwips(k, tw, th);
    Pic[k - 1]->setGeometry(0, 0, Pixels(tw), Pixels(th));
  }
  page_ = FirstPage(rtf, w, h);
  picX->setPixmap(QPixmap::fromImage(page_));
  HScroll1->setMaximum(500);
  VScroll1->setMaximum(500);
  cboScale->addItems({QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("50")});
  for (int k = 1; k <= 3; ++k)
    if (!RenderZoom(k))
      return;
  PicZ->show();
  picX->hide();
  iZoom_ = 2;
  {
    const QSignalBlocker block(cboScale);
    cboScale->setCurrentIndex(1);
  }
  ShowZoom();
}

bool frmDocPreview::RenderZoom(int k) {
  QLabel *pic = Pic[k - 1];
  const QImage img = page_.scaled(pic->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (img.isNull()) {
    Ui::MsgBox("Error occurred in sizing images. Cannot continue", Ui::vbOKOnly);
    return false;
  }
  pic->setPixmap(QPixmap::fromImage(img));
  return true;
}

void frmDocPreview::ShowZoom() {
  for (int k = 0; k < 3; ++k)
    Pic[k]->setVisible(k == iZoom_ - 1);
  HScroll1->setValue(0);
  VScroll1->setValue(0);
  // A bar already at 0 sends no change, and the newly shown picture may
  // still sit where an earlier scroll left it: place it by the bars.
  MovePicture();
}

void frmDocPreview::MovePicture() { ShownPicture()->move(-HScroll1->value(), -VScroll1->value()); }
