#include "shell/ui/frmFileList.h"

#include "platform/Ui.h"
#include "shell/FileViewerLogic.h"
#include "shell/ui/frmFileViewer.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

bool frmFileArray::GetFileArray(const std::string &sPath, std::vector<std::string> &sFileArray,
                                const std::string &sCommaDelimitedFileType, std::int32_t &lNumFile) {
  frmFileArray dlg(sPath, sCommaDelimitedFileType);
  dlg.exec();
  if (!dlg.Done())
    return false;
  sFileArray = dlg.Result();
  lNumFile = static_cast<std::int32_t>(sFileArray.size());
  return true;
}

frmFileArray::frmFileArray(const std::string &sPath, const std::string &sCommaDelimitedFileType, QWidget *parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Get file array"));
  setObjectName(QStringLiteral("frmFileArray"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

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
  File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  txtFilter = new QLineEdit(QStringLiteral("*.ffn"), this);
  cmdDone = new QPushButton(QStringLiteral("Done"), this);
  cmdHelp = new QPushButton(QStringLiteral("help"), this);
  cmdDone->setAutoDefault(false);
  cmdHelp->setAutoDefault(false);

  auto *grid = new QGridLayout(this);
  grid->addWidget(Drive1, 0, 0);
  grid->addWidget(Dir1, 1, 0);
  grid->addWidget(File1, 0, 1, 2, 1);
  auto *filter = new QHBoxLayout;
  filter->addWidget(new QLabel(QStringLiteral("Show file of type:"), this));
  filter->addWidget(txtFilter, 1);
  filter->addWidget(cmdHelp);
  filter->addWidget(cmdDone);
  grid->addLayout(filter, 2, 0, 1, 2);
  resize(560, 380);

  connect(Drive1, &QComboBox::currentTextChanged, this, [this](const QString &d) {
    Dir1->setCurrentIndex(dirModel_->index(d));
    SetFolder(d);
  });
  connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex &i) { SetFolder(dirModel_->filePath(i)); });
  // Enter in the filter box: its text becomes the file list's pattern.
  connect(txtFilter, &QLineEdit::returnPressed, this, [this] { ApplyPattern(txtFilter->text()); });
  connect(cmdHelp, &QPushButton::clicked, this, [] { Ui::MsgBox(kHelpText, Ui::vbOKOnly); });
  connect(cmdDone, &QPushButton::clicked, this, [this] {
    sResult_.clear();
    for (int i = 0; i < File1->count(); ++i)
      if (File1->item(i)->isSelected())
        sResult_.push_back(File1->item(i)->text().toStdString());
    bDone_ = true;
    accept();
  });

  // Load. A path that starts with one of the drive list's roots selects it;
  // any other path leaves the drive list as it is.
  const QString qPath = QString::fromStdString(sPath);
  for (int i = 0; i < Drive1->count(); ++i)
    if (!qPath.isEmpty() && qPath.startsWith(Drive1->itemText(i))) {
      const QSignalBlocker block(Drive1);
      Drive1->setCurrentIndex(i);
    }
  sFolder_ = qPath;
  if (QDir(qPath).exists())
    Dir1->setCurrentIndex(dirModel_->index(qPath));
  ApplyPattern(QString::fromStdString(FileViewerLogic::PatternFromTypes(sCommaDelimitedFileType)));
}

void frmFileArray::SetFolder(const QString &sFolder) {
  sFolder_ = sFolder;
  ApplyPattern(sPattern_);
}

void frmFileArray::ApplyPattern(const QString &sPattern) {
  sPattern_ = sPattern;
  File1->clear();
  File1->addItems(FileViewerUi::ListFiles(sFolder_, sPattern_));
}
