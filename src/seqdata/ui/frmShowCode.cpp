#include "seqdata/ui/frmShowCode.h"

#include "platform/qt/Twips.h"

#include <QFont>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace {
// Twips to pixels at 96 pixels per inch.
using Twips::Px;
} // namespace

std::string frmShowCode::CodeTableText(const GenCodeData &gc) {
  // Bases in the table's order U, C, A, G, as codon-index digits.
  constexpr int kOrder[4] = {3, 1, 0, 2};
  std::string s = "Codon  AA    Codon  AA    Codon  AA    Codon  AA\r\n" + std::string(51, '-') + "\r\n";
  for (int b1 : kOrder) {
    for (int b3 : kOrder) {
      for (int b2 : kOrder) {
        const int k = 16 * b1 + 4 * b2 + b3;
        const char aa = static_cast<std::size_t>(k) < gc.AA.size() ? gc.AA[static_cast<std::size_t>(k)] : '?';
        s += " " + gc.sCodon[static_cast<std::size_t>(k)] + "  " + gc.sAA3[static_cast<std::size_t>(k)] + "(" + aa + ") ";
      }
      s += "\r\n";
    }
    s += "\r\n";
  }
  s += "\r\nGenetic code: " + gc.sLongName + "\r\n";
  return s;
}

frmShowCode::frmShowCode(const GenCodeData &gc, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmShowCode"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Translation Table: %1").arg(gc.lNCBITable));
  setFixedSize(Px(7335), Px(6360));
  auto *frFrame = new QGroupBox(this);
  frFrame->setObjectName(QStringLiteral("frFrame"));
  frFrame->setGeometry(Px(120), 0, Px(7095), Px(6255));
  txtGenCode = new QPlainTextEdit(frFrame);
  txtGenCode->setObjectName(QStringLiteral("txtGenCode"));
  txtGenCode->setGeometry(Px(120), Px(240), Px(6855), Px(5895));
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPointSizeF(9.75);
  txtGenCode->setFont(f);
  txtGenCode->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtGenCode->setReadOnly(true);
  QString text = QString::fromStdString(CodeTableText(gc));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  txtGenCode->setPlainText(text);
}
