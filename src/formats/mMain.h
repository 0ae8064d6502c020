// Program-wide objects of the file-format side of the workbench.
#pragma once

#include "formats/cSeqFmt.h"

#include <string>

namespace mMain {

// The one format table, made on first use; it lives until the end of the
// run.
cSeqFmt &objSeqFmt();

// Address of the program's web page, which refusal messages point to.
// Start-up may set it; it holds a default until then.
extern std::string sDownloadPage;

} // namespace mMain
