#include "shell/ui/frmMyMsgBox.h"

#include "platform/qt/Twips.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

QFont FixedFont() {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSizeF(8.25);
  return f;
}

} // namespace

frmMyMsgBox::frmMyMsgBox(const std::string &sTitle, const std::string &sMsg, std::int32_t lMaxLineLen,
                         QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmMyMsgBox"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint & ~Qt::WindowContextHelpButtonHint);
  setWindowTitle(QString::fromStdString(sTitle));
  lblInfo_ = new QLabel(this);
  lblInfo_->setObjectName(QStringLiteral("lblInfo"));
  lblInfo_->setFont(FixedFont());
  lblInfo_->setWordWrap(false);
  lblInfo_->setTextFormat(Qt::PlainText);
  // The width of the longest line decides the window's width.
  const QString sDashes(std::max<std::int32_t>(lMaxLineLen, 0), QLatin1Char('-'));
  iLineWidth_ = QFontMetrics(lblInfo_->font()).horizontalAdvance(sDashes);
  QString sText = QString::fromStdString(sMsg);
  sText.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  lblInfo_->setText(sText);
  lblInfo_->adjustSize();
  const int iMargin = Twips::Px(120);
  lblInfo_->move(iMargin, iMargin);

  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->resize(Twips::Px(975), Twips::Px(495));
  const int iOkTop = Twips::Px(3000);
  // The button's right edge lines up with the end of the longest line.
  cmdOK_->move(std::max(0, iMargin + iLineWidth_ - cmdOK_->width()), iOkTop);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(iMargin + iLineWidth_ + Twips::Px(200), Twips::Px(3705));
}

void frmMyMsgBox::MyMsgBox(const std::string &sTitle, const std::string &sMsg, std::int32_t lMaxLineLen) {
  frmMyMsgBox box(sTitle, sMsg, lMaxLineLen);
  box.exec();
}
