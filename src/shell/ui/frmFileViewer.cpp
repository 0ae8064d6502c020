#include "shell/ui/frmFileViewer.h"

#include "platform/qt/Twips.h"
#include "shell/FileViewerLogic.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollArea>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

using Twips::Px;

namespace FileViewerUi {

QStringList ListFiles(const QString &sFolder, const QString &sPattern) {
  QDir dir(sFolder);
  dir.setNameFilters(sPattern.split(QLatin1Char(';'), Qt::SkipEmptyParts));
  dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  return dir.entryList();
}

QStringList Drives() {
  QStringList v;
  for (const QFileInfo &fi : QDir::drives())
    v << fi.absolutePath();
  return v;
}

} // namespace FileViewerUi

frmViewer *frmViewer::ShowViewer(QWidget *parent) {
  auto *w = new frmViewer(parent);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  return w;
}

frmViewer::frmViewer(QWidget *parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("File Viewer"));
  setObjectName(QStringLiteral("frmViewer"));
  // A smaller window is made 5000 x 5000 twips again.
  setMinimumSize(Px(5000), Px(5000));

  auto *menu = new QMenuBar(this);
  QMenu *file = menu->addMenu(QStringLiteral("File"));
  file->addAction(QStringLiteral("Exit"), this, &QWidget::close);

  Drive1 = new QComboBox(this);
  Drive1->addItems(FileViewerUi::Drives());
  dirModel_ = new QFileSystemModel(this);
  dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  dirModel_->setRootPath(QString());
  Dir1 = new QTreeView(this);
  Dir1->setModel(dirModel_);
  for (int c = 1; c < dirModel_->columnCount(); ++c)
    Dir1->hideColumn(c);
  Dir1->setHeaderHidden(true);
  File1 = new QListWidget(this);
  RichTextBox1 = new QTextEdit(this);
  RichTextBox1->setReadOnly(true);
  RichTextBox1->setTextColor(Qt::blue);
  Picture1 = new QLabel;
  pictureArea = new QScrollArea(this);
  pictureArea->setWidget(Picture1);
  pictureArea->hide();

  auto *left = new QVBoxLayout;
  left->addWidget(Drive1);
  left->addWidget(Dir1, 3);
  left->addWidget(File1, 3);
  auto *leftBox = new QWidget(this);
  leftBox->setLayout(left);
  leftBox->setFixedWidth(Px(2415));
  auto *main = new QHBoxLayout(this);
  main->setMenuBar(menu);
  main->addWidget(leftBox);
  main->addSpacing(Px(100));
  main->addWidget(RichTextBox1, 1);
  main->addWidget(pictureArea, 1);
  resize(Px(10635), Px(7050));

  sPattern_ = QString::fromLatin1(FileViewerLogic::kViewerPattern);

  connect(Drive1, &QComboBox::currentTextChanged, this, [this](const QString &d) {
    Dir1->setCurrentIndex(dirModel_->index(d));
    SetFolder(d);
  });
  connect(Dir1, &QTreeView::clicked, this,
          [this](const QModelIndex &i) { SetFolder(dirModel_->filePath(i)); });
  connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { File1_Click(it->text()); });
  SetFolder(QDir::currentPath());
}

void frmViewer::SetFolder(const QString &sFolder) {
  sFolder_ = sFolder;
  File1->clear();
  File1->addItems(FileViewerUi::ListFiles(sFolder, sPattern_));
}

void frmViewer::File1_Click(const QString &sName) {
  std::string sPath;
  FileViewerLogic::ViewKind kind = FileViewerLogic::ViewKind::Text;
  ErrHandler::Trap trap;
  trap.Run({
      [&] { sPath = FileUtil::AddBackslash(sFolder_.toStdString()) + sName.toStdString(); },
      [&] { kind = FileViewerLogic::ResolveKind(sPath); },
      [&] {
        if (kind == FileViewerLogic::ViewKind::Text)
          ShowAsText(sPath);
        else
          ShowAsPicture(sPath);
      },
  });
}

void frmViewer::ShowAsText(const std::string &sPath) {
  pictureArea->hide();
  RichTextBox1->show();
  // What could be read is shown; a file that can't be read shows empty.
  const std::string sText = FileUtil::GetFileText(sPath);
  RichTextBox1->setPlainText(QString::fromUtf8(sText.data(), static_cast<qsizetype>(sText.size())));
}

void frmViewer::ShowAsPicture(const std::string &sPath) {
  RichTextBox1->hide();
  pictureArea->show();
  QImageReader reader(QString::fromStdString(sPath));
  const QImage img = reader.read();
  if (img.isNull())
    ErrHandler::Raise(481, "frmViewer", "Invalid picture");
  Picture1->setPixmap(QPixmap::fromImage(img));
  Picture1->adjustSize();
}
