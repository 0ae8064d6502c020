// A number box of a dialog read with the one number reader
// (util/NumberField.h): on a refusal the message is shown, the box gets the
// focus with its text selected, and the caller keeps the dialog open.
#pragma once

#include <cstdint>
#include <string_view>

class QLineEdit;

namespace NumberBox {

bool ReadWhole(QLineEdit *box, std::string_view sWhat, std::int32_t lMin, std::int32_t lMax, std::int32_t &lValue);
bool ReadWhole(QLineEdit *box, std::string_view sWhat, std::int64_t lMin, std::int64_t lMax, std::int64_t &lValue);
bool ReadReal(QLineEdit *box, std::string_view sWhat, double dMin, double dMax, double &dValue);

// Shows a refusal for the box (as the readers do), for checks that
// involve more than one box; nothing when sWhy is empty. True when sWhy
// was empty.
bool Refuse(QLineEdit *box, const std::string &sWhy);

} // namespace NumberBox
