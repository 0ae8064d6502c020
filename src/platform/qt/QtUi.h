// The Ui port shown with Qt widgets: message boxes, input boxes, file and
// folder dialogs, all modal on the active window.
#pragma once

#include "platform/Ui.h"

#include <QString>

#include <functional>

class QWidget;

namespace Ui {

class QtUi : public Port {
public:
  // File dialogs start where the user works: in the folder of the last
  // file chosen in a dialog of this run, else in the folder of the data
  // file dataFile() names (the sequence file on show), else where the
  // caller asks.
  explicit QtUi(std::function<std::string()> dataFile = {}) : dataFile_(std::move(dataFile)) {}
  // The folder a dialog of req starts in.
  QString StartFolder(const FileDialogRequest &req) const;

  int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override;
  std::optional<std::string> InputBox(const std::string &sPrompt, const std::string &sTitle,
                                      const std::string &sDefault) override;
  FileDialogResult FileDialog(const FileDialogRequest &req) override;
  std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder) override;
  int Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons,
             int iDefault, int iCancel, int iIcon) override;

private:
  std::function<std::string()> dataFile_;
  QString lastFolder_;
};

// "TXT Files (*.txt)|*.txt|" -> "TXT Files (*.txt)" entries joined by ";;",
// the form Qt's file dialog takes.
QString QtFilterFromSystemFilter(const std::string &sFilter);

// The text of a message box. A message of more lines than a box can show
// on a small screen (a list of every name changed, of every file not
// written) shows its first lines, a line that says how many follow, and its
// last lines, so that a question at its end stays in view; the whole text
// is then the box's details, which scroll. details is empty when the whole
// message is shown.
struct BoxTexts {
  QString shown;
  QString details;
};
BoxTexts BoxTextsOf(const std::string &sPrompt);

// Texts cross the port as bytes; the system's texts are UTF-8.
inline QString Q(const std::string &s) { return QString::fromStdString(s); }
inline std::string S(const QString &s) { return s.toStdString(); }

} // namespace Ui
