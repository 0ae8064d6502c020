// An open or save dialog object that carries its own settings (title,
// filter, folder, flags, ...) and updates them from the user's answer. No
// window of the workbench uses it at present: every file choice goes
// through FileUtil's dialog operations. It shows the dialogs through the
// Ui port, so tests can answer them.
//
// The filter is kept as the system stores it: pairs of description and
// pattern separated by NUL characters and ended by two NULs. It is set and
// read in the "|" form: "All Files (*.*)|*.*".
#pragma once

#include <cstdint>
#include <string>

class clsOpenSave {
public:
  clsOpenSave();

  bool CancelError = false; // Cancel raises error 32755 ("Cancel was selected")
  std::string DefaultExt;
  std::string DialogTitle;
  std::string FileName;  // full path
  std::string FileTitle; // name without folder
  std::int16_t FilterIndex = 1;
  std::int32_t Flags = 0;
  std::string InitDir = "/"; // the root folder stands in for the first drive
  std::int16_t MaxFileSize = 260;
  std::int32_t hWndOwner = 0;
  // After a dialog: the 0-based offset of the extension (after the ".")
  // within the chosen path; 0 when the name has none.
  std::int16_t FileExt = 0;

  void SetFilter(const std::string &sFilter);
  std::string GetFilter() const;
  // The stored form, with NUL separators.
  const std::string &StoredFilter() const { return sFilter_; }

  // Show the dialog; on confirmation the settings take the answer. On
  // cancel the settings stay as they were, and with CancelError error
  // 32755 is raised.
  void ShowOpen() { Show(true); }
  void ShowSave() { Show(false); }

private:
  void Show(bool bOpen);
  std::string sFilter_;
};
