#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace Ui {

namespace {

QWidget *Owner() { return QApplication::activeWindow(); }

QMessageBox::StandardButton ToQt(int answer) {
  switch (answer) {
  case vbOK: return QMessageBox::Ok;
  case vbCancel: return QMessageBox::Cancel;
  case vbAbort: return QMessageBox::Abort;
  case vbRetry: return QMessageBox::Retry;
  case vbIgnore: return QMessageBox::Ignore;
  case vbYes: return QMessageBox::Yes;
  case vbNo: return QMessageBox::No;
  default: return QMessageBox::NoButton;
  }
}

int FromQt(int button) {
  switch (button) {
  case QMessageBox::Ok: return vbOK;
  case QMessageBox::Cancel: return vbCancel;
  case QMessageBox::Abort: return vbAbort;
  case QMessageBox::Retry: return vbRetry;
  case QMessageBox::Ignore: return vbIgnore;
  case QMessageBox::Yes: return vbYes;
  case QMessageBox::No: return vbNo;
  default: return vbCancel;
  }
}

} // namespace

QString QtFilterFromSystemFilter(const std::string &sFilter) {
  QStringList parts = Q(sFilter).split('|');
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // Qt reads the patterns from the parentheses of the description and
    // splits them at blanks, so the description's own list is rebuilt.
    QString desc = parts[i];
    qsizetype paren = desc.indexOf('(');
    if (paren >= 0) desc = desc.left(paren);
    QString pattern = parts[i + 1];
    pattern.replace(';', ' ');
    entries << desc.trimmed() + " (" + pattern.simplified() + ")";
  }
  return entries.join(";;");
}

int QtUi::MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) {
  static const int kSets[6][3] = {{vbOK, 0, 0},         {vbOK, vbCancel, 0}, {vbAbort, vbRetry, vbIgnore},
                                  {vbYes, vbNo, vbCancel}, {vbYes, vbNo, 0},   {vbRetry, vbCancel, 0}};
  int set = ButtonSet(iFlags);
  if (set > 5) set = 0;
  QMessageBox box(Owner());
  box.setWindowTitle(Q(sTitle));
  QString text = Q(sPrompt);
  text.replace("\r\n", "\n");
  box.setText(text);
  int icon = iFlags & 0x70;
  box.setIcon(icon == vbCritical      ? QMessageBox::Critical
              : icon == vbQuestion    ? QMessageBox::Question
              : icon == vbExclamation ? QMessageBox::Warning
              : icon == vbInformation ? QMessageBox::Information
                                      : QMessageBox::NoIcon);
  for (int b : kSets[set])
    if (b) box.addButton(ToQt(b));
  box.setDefaultButton(ToQt(DefaultAnswer(iFlags)));
  int result = box.exec();
  return FromQt(result);
}

std::optional<std::string> QtUi::InputBox(const std::string &sPrompt, const std::string &sTitle,
                                          const std::string &sDefault) {
  bool ok = false;
  QString v = QInputDialog::getText(Owner(), Q(sTitle), Q(sPrompt), QLineEdit::Normal, Q(sDefault), &ok);
  if (!ok) return std::nullopt;
  return S(v);
}

FileDialogResult QtUi::FileDialog(const FileDialogRequest &req) {
  QFileDialog dlg(Owner(), Q(req.sTitle), Q(req.sInitDir));
  QString filters = QtFilterFromSystemFilter(req.sFilter);
  QStringList list = filters.split(";;", Qt::SkipEmptyParts);
  if (!list.isEmpty()) {
    dlg.setNameFilters(list);
    int idx = req.iFilterIndex - 1;
    if (idx >= 0 && idx < list.size()) dlg.selectNameFilter(list[idx]);
  }
  dlg.setAcceptMode(req.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dlg.setFileMode(req.bOpen ? (req.bMulti ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile)
                            : QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::ReadOnly, false);
  if (!req.sFileName.empty()) dlg.selectFile(Q(req.sFileName));
  FileDialogResult res;
  if (dlg.exec() != QDialog::Accepted) return res;
  QStringList chosen = dlg.selectedFiles();
  if (chosen.isEmpty()) return res;
  res.bCancelled = false;
  res.iFilterIndex = static_cast<int>(list.indexOf(dlg.selectedNameFilter())) + 1;
  if (chosen.size() == 1) {
    res.sFileName = S(chosen.front());
  } else {
    // Folder, then the bare names, separated by NUL characters.
    std::string joined = S(QFileInfo(chosen.front()).absolutePath());
    for (const QString &f : chosen) {
      joined.push_back('\0');
      joined += S(QFileInfo(f).fileName());
    }
    res.sFileName = joined;
  }
  return res;
}

std::string QtUi::BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder) {
  return S(QFileDialog::getExistingDirectory(Owner(), Q(sTitle), Q(sStartFolder)));
}

} // namespace Ui
