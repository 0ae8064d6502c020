#include "alignment/ui/frmKarlinParam.h"

#include "alignment/KarlinParam.h"
#include "platform/qt/ScreenFit.h"
#include "util/ErrHandler.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

void frmKarlinParam::Karlin(std::int32_t low, std::int32_t High, const std::vector<double> &pr, double &Lambda,
                            double &K, double &h, std::string &sErr, std::int32_t MAXIT, double SUMLIMIT) {
  KarlinParam::Karlin(low, High, pr, Lambda, K, h, sErr, MAXIT, SUMLIMIT);
}

std::string frmKarlinParam::GetDefaultText(bool bNuc) { return KarlinParam::GetDefaultText(bNuc); }

frmKarlinParam::frmKarlinParam(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Karlin parameters");
  setModal(true);
  auto *top = new QHBoxLayout(this);
  auto *side = new QVBoxLayout;
  optNuc = new QRadioButton("Nuc", this);
  optAA = new QRadioButton("AA", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdOK = new QPushButton("Get L, K, H", this);
  side->addWidget(optNuc);
  side->addWidget(optAA);
  side->addSpacing(12);
  side->addWidget(cmdCancel);
  side->addWidget(cmdOK);
  side->addStretch(1);
  top->addLayout(side);
  txtInfo = new QPlainTextEdit(this);
  txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(9.75);
  txtInfo->setFont(font);
  top->addWidget(txtInfo, 1);

  optNuc->setChecked(true);
  SetText(GetDefaultText(true));
  // Wide enough for the amino-acid header line, within the screen.
  const QFontMetrics fm(font);
  QSize want(fm.horizontalAdvance(QString(104, 'M')) + 160, fm.lineSpacing() * 30);
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    want = want.boundedTo(screen->availableGeometry().size() * 0.9);
  resize(want);
  // However narrow the user makes it, the whole title (the controls'
  // own minimum is kept too: an explicit minimum width replaces it).
  setMinimumWidth(std::max(ScreenFit::TitleWidth(this), minimumSizeHint().width()));

  connect(optNuc, &QRadioButton::clicked, this, [this] { SetText(GetDefaultText(true)); });
  connect(optAA, &QRadioButton::clicked, this, [this] { SetText(GetDefaultText(false)); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

std::string frmKarlinParam::Text() const { return txtInfo->toPlainText().toStdString(); }

void frmKarlinParam::SetText(const std::string &sText) {
  QString s = QString::fromStdString(sText);
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  txtInfo->setPlainText(s);
}

void frmKarlinParam::cmdOK_Click() {
  ErrHandler::Trap trap;
  trap.Step([this] {
    std::string sNew;
    if (KarlinParam::GetLKH(Text(), optNuc->isChecked(), sNew)) SetText(sNew);
  });
}
