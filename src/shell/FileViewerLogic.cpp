#include "shell/FileViewerLogic.h"

#include "platform/Ui.h"
#include "shell/TextNumber.h"

#include <cctype>
#include <string_view>

namespace FileViewerLogic {

std::string Extension(const std::string &sPath) {
  const auto p = sPath.rfind('.');
  if (p == std::string::npos)
    return "";
  std::string s = sPath.substr(p + 1);
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

ViewKind KindByExtension(const std::string &sExt) {
  if (std::string_view(kPictureExt).find(sExt) != std::string_view::npos)
    return ViewKind::Picture;
  if (std::string_view(kTextExt).find(sExt) != std::string_view::npos)
    return ViewKind::Text;
  return ViewKind::Ask;
}

ViewKind ResolveKind(const std::string &sPath) {
  const ViewKind k = KindByExtension(Extension(sPath));
  if (k != ViewKind::Ask)
    return k;
  const auto answer = Ui::InputBox("Unrecognized file type: " + sPath + ". Is it a text file (1) or a graphic file (2)?",
                                   "Please specify file format", "1");
  const std::int32_t n = TextNumber::ToWhole32(answer.value_or(""), "frmViewer");
  return n == 1 ? ViewKind::Text : ViewKind::Picture;
}

std::string PatternFromTypes(const std::string &sCommaDelimitedFileType) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const auto p = sCommaDelimitedFileType.find(',', start);
    if (!out.empty() || start > 0)
      out += ";";
    out += "*." + sCommaDelimitedFileType.substr(start, p == std::string::npos ? std::string::npos : p - start);
    if (p == std::string::npos)
      break;
    start = p + 1;
  }
  return out;
}

} // namespace FileViewerLogic
