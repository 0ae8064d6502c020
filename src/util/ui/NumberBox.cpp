#include "util/ui/NumberBox.h"

#include "platform/Ui.h"
#include "util/NumberField.h"

#include <QLineEdit>

namespace NumberBox {

namespace {

std::string Text(const QLineEdit *box) { return box->text().toStdString(); }

} // namespace

bool Refuse(QLineEdit *box, const std::string &sWhy) {
  if (sWhy.empty()) return true;
  Ui::MsgBox(sWhy, Ui::vbExclamation, "ORVAK");
  if (box) {
    box->setFocus();
    box->selectAll();
  }
  return false;
}

bool ReadWhole(QLineEdit *box, std::string_view sWhat, std::int32_t lMin, std::int32_t lMax, std::int32_t &lValue) {
  return Refuse(box, NumberField::ReadWhole(Text(box), sWhat, lMin, lMax, lValue));
}

bool ReadWhole(QLineEdit *box, std::string_view sWhat, std::int64_t lMin, std::int64_t lMax, std::int64_t &lValue) {
  return Refuse(box, NumberField::ReadWhole(Text(box), sWhat, lMin, lMax, lValue));
}

bool ReadReal(QLineEdit *box, std::string_view sWhat, double dMin, double dMax, double &dValue) {
  return Refuse(box, NumberField::ReadReal(Text(box), sWhat, dMin, dMax, dValue));
}

} // namespace NumberBox
