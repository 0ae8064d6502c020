// FileUtil's open and save dialogs: the system's one style of filter text,
// the chosen names read back from the Ui port, and the current folder moved
// to the chosen file's folder.
#include "util/FileUtil.h"
#include "util/FileDialogFilter.h"

#include "platform/Ui.h"

#include <filesystem>

namespace FileUtil {

// ---- File dialogs ----------------------------------------------------------

std::string MakeFilterText(const std::string &sExtList) {
  if (sExtList.find(',') == std::string::npos) {
    std::string sUpper = sExtList;
    for (char &c : sUpper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return sUpper + " Files (*." + sExtList + ")|*." + sExtList + "|";
  }
  std::string r;
  for (char c : sExtList) {
    if (c == ',') r += ";*.";
    else r += c;
  }
  return "FILES (*." + r + ")|*." + r + "|";
}

std::string AddDefaultExtension(const std::string &sPath, const std::string &sFilter, int iFilterIndex) {
  const std::string sName = sPath.substr(sPath.rfind('/') == std::string::npos ? 0 : sPath.rfind('/') + 1);
  if (sName.empty() || sName.find('.', 1) != std::string::npos || iFilterIndex < 1) return sPath;
  // Entries are "description|patterns|"; the patterns of entry k are the
  // (2k)-th field, counting from 1.
  std::size_t from = 0;
  for (int field = 1; field < 2 * iFilterIndex; ++field) {
    from = sFilter.find('|', from);
    if (from == std::string::npos) return sPath;
    ++from;
  }
  const std::size_t end = sFilter.find_first_of("|;", from);
  const std::string first = sFilter.substr(from, end == std::string::npos ? std::string::npos : end - from);
  if (first.size() < 3 || first.compare(0, 2, "*.") != 0 || first.find_first_of("*?", 2) != std::string::npos)
    return sPath;
  std::string ext = first.substr(1);
  for (char &c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return sPath + ext;
}

std::string WithFormatExtension(const std::string &sPath, const std::vector<std::string> &sExts) {
  if (sExts.empty() || sPath.empty()) return sPath;
  const auto lower = [](std::string s) {
    for (char &c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  const std::string sName = sPath.substr(sPath.rfind('/') == std::string::npos ? 0 : sPath.rfind('/') + 1);
  const std::size_t dot = sName.rfind('.');
  // A name's leading dot (a hidden file) starts no extension.
  if (dot != std::string::npos && dot > 0) {
    const std::string sSuffix = lower(sName.substr(dot + 1));
    for (const std::string &e : sExts)
      if (sSuffix == lower(e)) return sPath;
  }
  return sPath + "." + lower(sExts.front());
}

std::string GetFileNameDlg(const std::string &sTitle, const std::string &sExtList, short iOpen1Save2,
                           const std::string &sInitDir, const std::string &sFileName) {
  std::int32_t iFilter = 1;
  return GetFileNameDlgFilter(sTitle, MakeFilterText(sExtList), iOpen1Save2, sInitDir, sFileName, iFilter);
}

std::string GetFileNameDlgFilter(const std::string &sTitle, const std::string &sFilter, short iOpen1Save2,
                                 const std::string &sInitDir, const std::string &sFileName,
                                 std::int32_t &iFilterIndex) {
  Ui::FileDialogRequest req;
  req.bOpen = iOpen1Save2 == 1;
  req.bMulti = false;
  req.sFilter = sFilter;
  req.iFilterIndex = iFilterIndex;
  req.sTitle = sTitle;
  req.sFileName = sFileName;
  req.sInitDir = sInitDir;

  std::string sResult;
  bool bChosen = false;
  ErrHandler::Trap trap;
  trap.Run({
      [&] {
        Ui::FileDialogResult res = Ui::FileDialog(req);
        if (res.bCancelled) return;
        sResult = req.bOpen ? res.sFileName : AddDefaultExtension(res.sFileName, req.sFilter, res.iFilterIndex);
        iFilterIndex = res.iFilterIndex;
        bChosen = true;
      },
      [&] {
        // The chosen file's folder becomes the current one, as the rest of
        // the program expects after a file dialog. A folder that does not
        // exist or cannot be entered is not this step's failure: the save
        // or the read that follows names the file and says in words what
        // is wrong (a box with an error number here asked the user to
        // retry a step that could never work).
        if (!bChosen || sResult.find('/') == std::string::npos) return;
        std::error_code ec;
        std::filesystem::current_path(GetFolderPart(sResult), ec);
      },
  });
  return sResult;
}

bool GetFileNamesDlg(const std::string &sTitle, const std::string &sExtList, const std::string &sInitDir,
                     std::vector<std::string> &sNames, std::string &sFolder) {
  Ui::FileDialogRequest req;
  req.bOpen = true;
  req.bMulti = true;
  req.sFileName.clear();
  req.sFilter = MakeFilterText(sExtList);
  req.iFilterIndex = 1;
  req.sTitle = sTitle;
  req.sInitDir = sInitDir;

  bool bChosen = false;
  ErrHandler::Trap trap;
  trap.Step([&] {
    Ui::FileDialogResult res = Ui::FileDialog(req);
    if (res.bCancelled) return;
    const std::string &s = res.sFileName;
    std::size_t nul = s.find('\0');
    if (nul == std::string::npos) {
      sNames.assign(1, s);
      sFolder = GetFolderPart(s);
    } else {
      sFolder = s.substr(0, nul);
      std::vector<std::string> names;
      std::size_t start = nul + 1;
      for (;;) {
        std::size_t end = s.find('\0', start);
        std::string sName = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A closing NUL (or two) ends the list; it names no file.
        if (!sName.empty()) names.push_back(std::move(sName));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      sNames = std::move(names);
    }
    bChosen = true;
  });
  return bChosen && !trap.Aborted();
}

} // namespace FileUtil
