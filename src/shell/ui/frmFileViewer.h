// The "File Viewer" window: drive, folder and file lists on the left, the
// chosen file on the right as text or as a picture, by its extension or by
// the user's answer (shell/FileViewerLogic.h). No menu opens it at present;
// ShowViewer is its entry.
#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QScrollArea;
class QTextEdit;
class QTreeView;

namespace FileViewerUi {
// The files of sFolder whose names match one of the ";"-separated patterns
// (case ignored), sorted by name.
QStringList ListFiles(const QString &sFolder, const QString &sPattern);
// The roots the drive list offers (on this system "/").
QStringList Drives();
} // namespace FileViewerUi

class frmViewer : public QWidget {
  Q_OBJECT
public:
  static frmViewer *ShowViewer(QWidget *parent = nullptr);

  explicit frmViewer(QWidget *parent = nullptr);

  QComboBox *Drive1 = nullptr;
  QTreeView *Dir1 = nullptr;
  QListWidget *File1 = nullptr;
  QTextEdit *RichTextBox1 = nullptr;
  QScrollArea *pictureArea = nullptr;
  QLabel *Picture1 = nullptr;

  // The folder of Dir1 changed: the file list shows it.
  void SetFolder(const QString &sFolder);
  QString Folder() const { return sFolder_; }
  // A click in File1 on the entry with this name.
  void File1_Click(const QString &sName);

private:
  void ShowAsText(const std::string &sPath);
  void ShowAsPicture(const std::string &sPath);

  QFileSystemModel *dirModel_ = nullptr;
  QString sFolder_;
  QString sPattern_;
};
