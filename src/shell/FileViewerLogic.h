// How the file viewer decides between a text view and a picture view, and
// the file patterns of the viewer and of the file-list dialog. The windows
// are shell/ui/frmFileViewer.h and shell/ui/frmFileList.h.
#pragma once

#include <string>

namespace FileViewerLogic {

inline constexpr const char *kPictureExt = "WMF EMF JPG JPEG GIF BMP ICO";
inline constexpr const char *kTextExt =
    "TXT TEXT FRM RTF LST OUT MEG PML NUC IG GB GBK ALN FAS FFN FRN FAA GCG MSF RST PHY FRE INI BAS BAT INTRONS";
// The viewer's file list; TIF, dnd and nhm are in neither list and lead to
// the question.
inline constexpr const char *kViewerPattern =
    "*.WMF;*.EMF;*.JPG;*.JPEG;*.GIF;*.BMP;*.ICO;*.TIF;*.TXT;*.TEXT;*.FRM;*.RTF;*.LST;*.OUT;*.MEG;*.PML;*.NUC;*.IG;"
    "*.GB;*.GBK;*.ALN;*.FAS;*.FFN;*.FAA;*.FRN;*.GCG;*.MSF;*.RST;*.PHY;*.FRE;*.INI;*.BAS;*.BAT;*.dnd;*.nhm;*.introns";

enum class ViewKind { Picture, Text, Ask };

// The text after the last "." of the path, upper case; "" without ".".
std::string Extension(const std::string &sPath);

// By occurrence of the extension anywhere in the list texts, so that a
// part such as "EM" counts as a picture and an empty extension as well.
ViewKind KindByExtension(const std::string &sExt);

// The kind to show the file as: by its extension, or by the user's answer
// to "Unrecognized file type: ..." (1 text, any other number a picture).
// An answer that is no number (also a cancelled box) raises error 13.
ViewKind ResolveKind(const std::string &sPath);

// "fas,txt" -> "*.fas;*.txt".
std::string PatternFromTypes(const std::string &sCommaDelimitedFileType);

} // namespace FileViewerLogic
