// A fault in the user's data or trees that the user can mend (a third
// symbol, a repeated name, a tip that names nothing, a value that is not a
// number, branches of length 0): raised with its number like any error,
// but the commands of this area catch it and show its description, which
// names what is wrong, in a plain message instead of the error dialog.
#pragma once

#include "util/ErrHandler.h"

#include <string>

class DataFault : public OrvakError {
public:
  using OrvakError::OrvakError;
};

[[noreturn]] inline void RaiseDataFault(long lNumber, const std::string &sSource, const std::string &sText) {
  throw DataFault(lNumber, sSource, sText);
}
