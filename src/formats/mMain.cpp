#include "formats/mMain.h"

namespace mMain {

std::string sDownloadPage = "https://orvak.example.org/download";

cSeqFmt &objSeqFmt() {
  static cSeqFmt table;
  return table;
}

} // namespace mMain
