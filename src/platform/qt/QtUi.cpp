#include "platform/qt/QtUi.h"

#include "platform/qt/ScreenFit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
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

QMessageBox::Icon IconOf(int iFlags) {
  const int icon = iFlags & 0x70;
  return icon == vbCritical      ? QMessageBox::Critical
         : icon == vbQuestion    ? QMessageBox::Question
         : icon == vbExclamation ? QMessageBox::Warning
         : icon == vbInformation ? QMessageBox::Information
                                 : QMessageBox::NoIcon;
}

// A short message would make a box narrower than its title, which the
// window manager then cuts ("O...K"): the box is kept wide enough for the
// title and the title bar's buttons.
void KeepTitleWhole(QMessageBox &box) {
  auto *grid = qobject_cast<QGridLayout *>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(ScreenFit::TitleWidth(&box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// The extension a save dialog adds when none is typed: the first pattern
// of the chosen filter, lower case ("Pearson/FASTA (*.FAS)" gives "fas");
// none for "*" or "*.*".
QString FirstSuffix(const QString &filter) {
  const qsizetype open = filter.indexOf('('), close = filter.indexOf(')', open + 1);
  if (open < 0 || close < 0) return {};
  const QString first = filter.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts).value(0);
  if (!first.startsWith(QLatin1String("*."))) return {};
  const QString ext = first.mid(2);
  if (ext.isEmpty() || ext.contains('*') || ext.contains('?')) return {};
  return ext.toLower();
}

void SetBoxText(QMessageBox &box, const std::string &sPrompt) {
  const BoxTexts texts = BoxTextsOf(sPrompt);
  box.setText(texts.shown);
  if (!texts.details.isEmpty()) box.setDetailedText(texts.details);
}

} // namespace

BoxTexts BoxTextsOf(const std::string &sPrompt) {
  // About 30 lines of text fit a box on a screen 768 pixels high with the
  // title bar, the buttons and the panel.
  constexpr qsizetype kMaxLines = 30, kHead = 20, kTail = 6;
  QString text = Q(sPrompt);
  text.replace("\r\n", "\n");
  const QStringList lines = text.split('\n');
  if (lines.size() <= kMaxLines) return {text, {}};
  const qsizetype hidden = lines.size() - kHead - kTail;
  QStringList shown = lines.mid(0, kHead);
  shown << QString("... (%1 more lines: Show Details... lists the whole message)").arg(hidden);
  shown << lines.mid(lines.size() - kTail);
  return {shown.join('\n'), text};
}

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
  // Messages are plain text: a name that holds "<" or "&" (a series
  // "p02_x<y") shows as typed, not read as markup.
  box.setTextFormat(Qt::PlainText);
  SetBoxText(box, sPrompt);
  box.setIcon(IconOf(iFlags));
  for (int b : kSets[set])
    if (b) box.addButton(ToQt(b));
  box.setDefaultButton(ToQt(DefaultAnswer(iFlags)));
  KeepTitleWhole(box);
  int result = box.exec();
  return FromQt(result);
}

int QtUi::Choose(const std::string &sPrompt, const std::string &sTitle, const std::vector<std::string> &buttons,
                 int iDefault, int iCancel, int iIcon) {
  QMessageBox box(Owner());
  box.setWindowTitle(Q(sTitle));
  // Messages are plain text: a name that holds "<" or "&" (a series
  // "p02_x<y") shows as typed, not read as markup.
  box.setTextFormat(Qt::PlainText);
  SetBoxText(box, sPrompt);
  box.setIcon(IconOf(iIcon));
  std::vector<QPushButton *> made;
  // Buttons of one role keep the order in which they were added.
  for (const std::string &b : buttons) made.push_back(box.addButton(Q(b), QMessageBox::ActionRole));
  const auto valid = [&](int i) { return i >= 0 && i < static_cast<int>(made.size()); };
  if (valid(iDefault)) box.setDefaultButton(made[static_cast<std::size_t>(iDefault)]);
  if (valid(iCancel)) box.setEscapeButton(made[static_cast<std::size_t>(iCancel)]);
  KeepTitleWhole(box);
  box.exec();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return static_cast<int>(i);
  return iCancel;
}

std::optional<std::string> QtUi::InputBox(const std::string &sPrompt, const std::string &sTitle,
                                          const std::string &sDefault) {
  QInputDialog dlg(Owner());
  dlg.setWindowTitle(Q(sTitle));
  QString prompt = Q(sPrompt);
  prompt.replace("\r\n", "\n");
  dlg.setLabelText(prompt);
  dlg.setTextValue(Q(sDefault));
  // A long prompt wraps instead of widening the box past the screen.
  for (QLabel *label : dlg.findChildren<QLabel *>()) {
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
  }
  // Never narrower than the title needs (a short prompt gives a narrow box).
  dlg.setMinimumWidth(ScreenFit::TitleWidth(&dlg));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return S(dlg.textValue());
}

QString QtUi::StartFolder(const FileDialogRequest &req) const {
  if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir())
    return lastFolder_;
  if (dataFile_) {
    const QFileInfo data(Q(dataFile_()));
    if (!data.filePath().isEmpty() && data.isFile())
      return data.absolutePath();
  }
  return Q(req.sInitDir);
}

FileDialogResult QtUi::FileDialog(const FileDialogRequest &req) {
  QFileDialog dlg(Owner(), Q(req.sTitle), StartFolder(req));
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
  if (!req.bOpen) {
    // A name typed without an extension gets the chosen format's, in lower
    // case, before the dialog checks for a file to replace.
    dlg.setDefaultSuffix(FirstSuffix(dlg.selectedNameFilter()));
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg,
                     [&dlg](const QString &f) { dlg.setDefaultSuffix(FirstSuffix(f)); });
  }
  if (!req.sFileName.empty()) dlg.selectFile(Q(req.sFileName));
  FileDialogResult res;
  if (dlg.exec() != QDialog::Accepted) return res;
  QStringList chosen = dlg.selectedFiles();
  if (chosen.isEmpty()) return res;
  res.bCancelled = false;
  lastFolder_ = QFileInfo(chosen.front()).absolutePath();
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
