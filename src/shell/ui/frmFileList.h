// The "Get file array" dialog: pick several files of given types from one
// folder. No window opens it at present; GetFileArray is its whole
// interface.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

class frmFileArray : public QDialog {
  Q_OBJECT
public:
  // Shows the dialog on sPath with the files of the comma-separated types
  // ("fas,txt", no dot or wildcard). True when closed with "Done": then
  // sFileArray holds the selected names (without folder) in list order and
  // lNumFile their number; otherwise both are left as they were.
  static bool GetFileArray(const std::string &sPath, std::vector<std::string> &sFileArray,
                           const std::string &sCommaDelimitedFileType, std::int32_t &lNumFile);

  frmFileArray(const std::string &sPath, const std::string &sCommaDelimitedFileType, QWidget *parent = nullptr);

  QComboBox *Drive1 = nullptr;
  QTreeView *Dir1 = nullptr;
  QListWidget *File1 = nullptr;
  QLineEdit *txtFilter = nullptr;
  QPushButton *cmdDone = nullptr;
  QPushButton *cmdHelp = nullptr;

  void SetFolder(const QString &sFolder);
  QString Folder() const { return sFolder_; }
  QString Pattern() const { return sPattern_; }
  bool Done() const { return bDone_; }
  const std::vector<std::string> &Result() const { return sResult_; }

  static constexpr const char *kHelpText =
      "Limit the files to display with semicolon-delimited text, e.g., '*.bat;*.exe' (without quotes) would "
      "return a list of all executable files and all MS-DOS batch files.";

private:
  void ApplyPattern(const QString &sPattern);

  QFileSystemModel *dirModel_ = nullptr;
  QString sFolder_;
  QString sPattern_;
  bool bDone_ = false;
  std::vector<std::string> sResult_;
};
