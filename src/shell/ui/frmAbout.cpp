#include "shell/ui/frmAbout.h"

#include "shell/AboutInfo.h"
#include "shell/ui/frmStartCommon.h"
#include "util/ErrHandler.h"
#include "util/WinAPI.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

namespace {

// The logo: a rock spire against the sea, drawn rather than shipped.
QPixmap Logo() {
  QPixmap pm(120, 136);
  pm.fill(QColor(200, 225, 245));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 90, 150));
  p.drawRect(0, 100, 120, 36);
  p.setBrush(QColor(110, 90, 70));
  const QPointF spire[] = {{30, 110}, {48, 40}, {58, 18}, {66, 42}, {88, 110}};
  p.drawPolygon(spire, 5);
  p.setPen(QColor(150, 20, 20));
  QFont f(QStringLiteral("Times New Roman"), 14, QFont::Bold);
  p.setFont(f);
  p.drawText(QRect(0, 112, 120, 24), Qt::AlignCenter, QStringLiteral("ORVAK"));
  return pm;
}

} // namespace

void frmAbout::ShowAbout(QWidget *parent) {
  frmAbout dlg(parent);
  dlg.exec();
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About ORVAK"));
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  lblTitle = new QLabel(QString::fromLatin1(AboutInfo::kTitleLine), this);
  lblTitle->setFont(QFont(QStringLiteral("Times New Roman"), 14));
  lblTitle->setStyleSheet(QStringLiteral("color: red; background: yellow; border: 1px solid black; padding: 2px;"));
  lblVersion = new QLabel(this);
  picIcon = new QLabel(this);
  picIcon->setPixmap(Logo());
  picIcon->setCursor(Qt::PointingHandCursor);
  picIcon->installEventFilter(this);
  lblAbout = new QLabel(this);
  lblAbout->setWordWrap(true);
  lblAbout->setFrameShape(QFrame::Box);
  lblAbout->setMargin(6);
  lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1 = new QLabel(QString::fromLatin1(AboutInfo::kCreditLine), this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setDefault(true); // Enter; Escape closes a dialog anyway

  auto *grid = new QGridLayout(this);
  grid->addWidget(lblTitle, 0, 1, Qt::AlignLeft);
  grid->addWidget(lblVersion, 1, 1, Qt::AlignRight);
  grid->addWidget(picIcon, 2, 0, Qt::AlignTop);
  grid->addWidget(lblAbout, 2, 1);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(Label1);
  bottom->addStretch();
  bottom->addWidget(cmdOK);
  grid->addLayout(bottom, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  networkPresent = [] { return WinAPI::IsNetworkPresent(); };
  openLink = [](const std::string &s) { frmStartCommon::OpenWebAddress(s); };

  // Load.
  lblAbout->setText(QString::fromStdString(AboutInfo::AboutText()));
  const QStringList v = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
  auto num = [&](int k) { return k < v.size() ? v[k].toInt() : 0; };
  lblVersion->setText(QString::fromStdString(AboutInfo::VersionLine(num(0), num(1), num(2))));
  resize(667, 237);

  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

bool frmAbout::eventFilter(QObject *obj, QEvent *ev) {
  if (obj == picIcon && ev->type() == QEvent::MouseButtonRelease) {
    picIcon_Click();
    return true;
  }
  return QDialog::eventFilter(obj, ev);
}

void frmAbout::picIcon_Click() {
  ErrHandler::Trap trap;
  trap.Step([this] {
    AboutInfo::LogoClick(networkPresent(), [this] { openLink(AboutInfo::kHomePage); });
  });
}
