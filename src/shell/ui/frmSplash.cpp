#include "shell/ui/frmSplash.h"

#include "platform/qt/Twips.h"

#include "platform/Ui.h"
#include "shell/mStartup.h"
#include "util/ErrHandler.h"
#include "util/mORVAK.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStringList>

namespace {

using Twips::Px;

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h,
                  const QString &family, double dPoints, bool bBold, bool bItalic) {
  auto *l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(Px(x), Px(y), Px(w), Px(h));
  QFont f(family);
  f.setPointSizeF(dPoints);
  f.setBold(bBold);
  f.setItalic(bItalic);
  l->setFont(f);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Right-aligned and sized to the text: the right edge stays where it was
  // designed whatever the font makes of the width.
  l->adjustSize();
  l->move(Px(x + w) - l->width(), Px(y));
  return l;
}

} // namespace

frmSplash::frmSplash(bool bOtherCopyRunning, const QString &sExeName, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), bOtherCopy_(bOtherCopyRunning),
      sExeName_(sExeName) {
  setObjectName(QStringLiteral("frmSplash"));
  setFixedSize(Px(7380), Px(4980));
  frame1_ = new QFrame(this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame1_->setFrameShape(QFrame::Box);
  frame1_->setGeometry(Px(120), Px(1080), Px(7080), Px(3810));
}

void frmSplash::Form_Load() {
  ErrHandler::Trap trap;
  trap.Run({
      [&] {
        if (bOtherCopy_) {
          const std::string exe = sExeName_.toStdString();
          Ui::MsgBox(mMain::SecondCopyText(exe), Ui::vbOKOnly + Ui::vbCritical, mMain::SecondCopyTitle(exe));
        }
      },
      [&] {
        const QStringList v = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
        auto num = [&](int k) { return k < v.size() ? v[k].toInt() : 0; };
        MakeLabel(frame1_, "lblVersion", QString::fromStdString(mMain::VersionText(num(0), num(1), num(2))), 5970,
                  2040, 885, 285, QStringLiteral("Arial"), 12, true, false);
      },
      [&] {
        QLabel *l = MakeLabel(frame1_, "lblProductName", QStringLiteral("ORVAK"), 3720, 120, 3075, 1095,
                              QStringLiteral("Times New Roman"), 48, true, false);
        l->setStyleSheet(QStringLiteral("color: red;"));
      },
      [&] {
        MakeLabel(frame1_, "lblPlatform", QStringLiteral("for Linux desktops"), 5580, 1440, 1275, 360,
                  QStringLiteral("Arial"), 15.75, true, false);
      },
      [&] {
        MakeLabel(frame1_, "lblAuthor", QStringLiteral("Made by the ORVAK developers"), 2760, 2520, 4095, 495,
                  QStringLiteral("Times New Roman"), 20.25, false, true);
        MakeLabel(frame1_, "lblCompany", QStringLiteral("The ORVAK Project"), 2520, 3120, 4335, 495,
                  QStringLiteral("Arial"), 14.25, false, false);
      },
      [&] {
        const QScreen *scr = QApplication::primaryScreen();
        if (scr) {
          const QRect g = scr->geometry();
          move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
        }
        show();
      },
  });
}

void frmSplash::paintEvent(QPaintEvent *) {
  // "Welcome to ORVAK", centred above the frame, with a white edge up and
  // left of the black text.
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  QFont f(QStringLiteral("Times New Roman"));
  f.setPointSizeF(36);
  p.setFont(f);
  const QString text = QStringLiteral("Welcome to ORVAK");
  const QFontMetrics fm(f);
  const int x = (width() - fm.horizontalAdvance(text)) / 2;
  const int y = (frame1_->y() - fm.height()) / 2 + fm.ascent();
  p.setPen(Qt::white);
  p.drawText(x - 1, y - 1, text);
  p.setPen(Qt::black);
  p.drawText(x, y, text);
}
