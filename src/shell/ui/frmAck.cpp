#include "shell/ui/frmAck.h"

#include "platform/qt/Twips.h"
#include "util/ErrHandler.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Twips::Px;

constexpr int kPanelW = 5415, kPanelH = 3255, kSurfaceH = 20000;
constexpr int kStartSlider = 10; // 200 / 10 = the 20 ms of the design

void Handle(const std::function<void()> &fn) {
  ErrHandler::Trap trap;
  trap.Step(fn);
}

QFont SurfaceFont() {
  QFont f;
  f.setPointSize(10);
  return f;
}

} // namespace

void frmThank::ShowAck(QWidget *parent) {
  frmThank dlg(parent);
  dlg.exec();
}

frmThank::frmThank(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Thank you!!!"));
  setObjectName(QStringLiteral("frmThank"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  picPanel = new QWidget(this);
  picPanel->setFixedSize(Px(kPanelW), Px(kPanelH));
  picPanel->installEventFilter(this);
  Slider1 = new QSlider(Qt::Horizontal, this);
  Slider1->setMinimum(1);
  cmdRedisplay = new QPushButton(QStringLiteral("Redisplay"), this);
  cmdPause = new QPushButton(QStringLiteral("Pause"), this);
  cmdResume = new QPushButton(QStringLiteral("Resume"), this);
  cmdQuit = new QPushButton(QStringLiteral("Quit"), this);
  for (auto *b : {cmdRedisplay, cmdPause, cmdResume, cmdQuit})
    b->setAutoDefault(false);
  Timer1 = new QTimer(this);

  auto *speed = new QHBoxLayout;
  speed->addWidget(new QLabel(QStringLiteral("Slow"), this));
  speed->addWidget(Slider1, 1);
  speed->addWidget(new QLabel(QStringLiteral("Fast"), this));
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(cmdRedisplay);
  buttons->addWidget(cmdPause);
  buttons->addWidget(cmdResume);
  buttons->addWidget(cmdQuit);
  auto *main = new QVBoxLayout(this);
  main->setContentsMargins(0, Px(120), 0, Px(60));
  main->addWidget(picPanel);
  main->addLayout(speed);
  main->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(Slider1, &QSlider::valueChanged, this,
          [this](int v) { Timer1->setInterval(AboutInfo::IntervalFromSlider(v)); });
  connect(cmdPause, &QPushButton::clicked, this, [this] {
    Handle([this] {
      Timer1->stop();
      cmdResume->show();
      cmdPause->hide();
    });
  });
  connect(cmdResume, &QPushButton::clicked, this, [this] {
    Handle([this] {
      Timer1->start();
      cmdPause->show();
      cmdResume->hide();
    });
  });
  connect(cmdRedisplay, &QPushButton::clicked, this, [this] { Handle([this] { Redisplay(); }); });
  connect(cmdQuit, &QPushButton::clicked, this, [this] { close(); });

  Handle([this] { Form_Load(); });
}

void frmThank::Form_Load() {
  Slider1->setMaximum(200);
  {
    const QSignalBlocker block(Slider1);
    Slider1->setValue(kStartSlider);
  }
  P1_ = QImage(picPanel->width(), Px(kSurfaceH), QImage::Format_ARGB32_Premultiplied);
  P1_.fill(palette().color(QPalette::Window));
  cmdResume->hide();
  cmdPause->show();
  const QFontMetrics fm(SurfaceFont());
  iLineHeight_ = fm.height();
  const int iInnerW = picPanel->width();
  // The window's inner height: the panel's top margin, the panel and the
  // controls under it; the text enters from below the panel.
  const int iInnerH = Px(120) + picPanel->height() + Px(720);
  scroll_ = AboutInfo::CreditScroll{};
  scroll_.Start(iInnerW, iInnerH, fm.horizontalAdvance(QString(21, QLatin1Char('m'))), P1_.width(), P1_.height(),
                static_cast<int>(AboutInfo::AckLines().size()));
  Timer1->setInterval(AboutInfo::IntervalFromSlider(Slider1->value()));
  Timer1->start();
}

void frmThank::Timer1_Timer() {
  Handle([this] {
    const auto t = scroll_.OnTick();
    if (t.iLine >= 0) {
      QPainter p(&P1_);
      p.setFont(SurfaceFont());
      p.setPen(Qt::blue);
      const QString s = QString::fromStdString(AboutInfo::AckLines()[static_cast<std::size_t>(t.iLine)]);
      const int w = p.fontMetrics().horizontalAdvance(s);
      p.drawText((P1_.width() - w) / 2, t.iLine * iLineHeight_ + p.fontMetrics().ascent(), s);
    }
    picPanel->update();
    if (t.bStop)
      Timer1->stop();
  });
}

void frmThank::Redisplay() {
  const int v = Slider1->value();
  Timer1->stop();
  Form_Load();
  Slider1->setValue(v);
  Timer1->setInterval(AboutInfo::IntervalFromSlider(v));
}

void frmThank::closeEvent(QCloseEvent *e) {
  Timer1->stop();
  scroll_.ResetLine();
  QDialog::closeEvent(e);
}

bool frmThank::eventFilter(QObject *obj, QEvent *ev) {
  if (obj == picPanel && ev->type() == QEvent::Paint) {
    QPainter p(picPanel);
    p.fillRect(picPanel->rect(), palette().color(QPalette::Window));
    // The surface as the last tick left it: its corner one tick above the
    // position the next tick will use.
    p.drawImage(QPoint(scroll_.X(), scroll_.Y() + 5), P1_);
    return true;
  }
  return QDialog::eventFilter(obj, ev);
}
