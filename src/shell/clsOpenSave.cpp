#include "shell/clsOpenSave.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <algorithm>

clsOpenSave::clsOpenSave() { SetFilter("All Files (*.*)|*.*"); }

void clsOpenSave::SetFilter(const std::string &sFilter) {
  std::string s = sFilter;
  std::replace(s.begin(), s.end(), '|', '\0');
  while (s.size() < 2 || s[s.size() - 1] != '\0' || s[s.size() - 2] != '\0')
    s.push_back('\0');
  sFilter_ = s;
}

std::string clsOpenSave::GetFilter() const {
  std::string s = sFilter_;
  std::replace(s.begin(), s.end(), '\0', '|');
  for (int i = 0; i < 2 && !s.empty() && s.back() == '|'; ++i)
    s.pop_back();
  return s;
}

void clsOpenSave::Show(bool bOpen) {
  Ui::FileDialogRequest req;
  req.bOpen = bOpen;
  req.sTitle = DialogTitle;
  // The port takes the "|" form with a "|" after every item.
  req.sFilter = GetFilter() + "|";
  req.iFilterIndex = FilterIndex;
  req.sInitDir = InitDir;
  // The name the dialog starts with is cut to the buffer the settings allow.
  req.sFileName = FileName.substr(0, static_cast<std::size_t>(std::max<std::int16_t>(MaxFileSize, 0)));
  const Ui::FileDialogResult res = Ui::FileDialog(req);
  if (res.bCancelled) {
    if (CancelError)
      ErrHandler::Raise(ErrHandler::errCancel, "Run-time error", "Cancel was selected");
    return;
  }
  FileName = res.sFileName.substr(0, res.sFileName.find('\0'));
  const auto slash = FileName.find_last_of('/');
  FileTitle = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
  const auto dot = FileName.find_last_of('.');
  FileExt = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                ? 0
                : static_cast<std::int16_t>(std::min<std::size_t>(dot + 1, 32767));
  FilterIndex = static_cast<std::int16_t>(res.iFilterIndex);
  if (DefaultExt.size() > 0 && (FileExt == 0) && !bOpen) {
    // The save dialog adds the default extension to a name without one.
    FileName += "." + DefaultExt;
    FileTitle += "." + DefaultExt;
    FileExt = static_cast<std::int16_t>(FileName.size() - DefaultExt.size());
  }
}
