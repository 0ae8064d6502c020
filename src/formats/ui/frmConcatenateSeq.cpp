// "Concatenate sequences" dialog: see frmConcatenateSeq.h.
#include "formats/ui/frmConcatenateSeq.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

frmConcatenateSeq::frmConcatenateSeq(QWidget *parent) : QDialog(parent) {
  setWindowTitle("Concatenate sequences");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto *g = new QGridLayout(this);
  g->addWidget(new QLabel("Sequence file format"), 0, 0);
  cboSeqFmt = new QComboBox;
  for (int i = 0; i < ConcatSeq::kNumFormats; ++i) cboSeqFmt->addItem(QString::fromStdString(ConcatSeq::FormatName(i)));
  cboSeqFmt->setCurrentIndex(0);
  g->addWidget(cboSeqFmt, 0, 1);
  g->addWidget(new QLabel("Demarcation string between genes"), 1, 0);
  txtGeneDelimiter = new QLineEdit;
  txtGeneDelimiter->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  g->addWidget(txtGeneDelimiter, 1, 1);
  cmdHelp1 = new QPushButton("Help");
  g->addWidget(cmdHelp1, 1, 2);
  g->addWidget(new QLabel("Input sequence files to be concatenated:"), 2, 0);
  cmdBrowse = new QPushButton("Browse");
  g->addWidget(cmdBrowse, 2, 2);
  txtFileList = new QPlainTextEdit;
  txtFileList->setReadOnly(true);
  txtFileList->setLineWrapMode(QPlainTextEdit::NoWrap);
  g->addWidget(txtFileList, 3, 0, 1, 3);
  g->addWidget(new QLabel("* Missing genes will be filled with gap character '-'"), 4, 0, 1, 3);
  ProgressBar1 = new QProgressBar;
  g->addWidget(ProgressBar1, 5, 0, 1, 3);
  cmdCancel = new QPushButton("Cancel");
  cmdOK = new QPushButton("OK");
  g->addWidget(cmdCancel, 6, 1);
  g->addWidget(cmdOK, 6, 2);

  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  connect(cmdHelp1, &QPushButton::clicked, this, [this] { cmdHelp1_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmConcatenateSeq::cmdBrowse_Click() {
  ErrHandler::Trap trap;
  trap.Step([this] {
    std::vector<std::string> names;
    std::string folder;
    if (FileUtil::GetFileNamesDlg("Open file", ConcatSeq::FormatExtList(cboSeqFmt->currentIndex()),
                                  mORVAK::objIni().GetDefaultOpenDir(), names, folder)) {
      sFiles_ = names;
      sFolder_ = folder;
    }
    if (sFiles_.size() < 2) {
      Ui::MsgBox(ConcatSeq::kNeedTwoFiles, Ui::vbInformation);
      return;
    }
    std::string s;
    for (std::size_t i = 0; i < sFiles_.size(); ++i) s += (i ? "\r\n" : "") + sFiles_[i];
    txtFileList->setPlainText(QString::fromStdString(s));
  });
}

void frmConcatenateSeq::cmdHelp1_Click() { Ui::MsgBox(ConcatSeq::HelpText(), Ui::vbInformation, "Help"); }

void frmConcatenateSeq::cmdOK_Click() {
  QtProgress shown(ProgressBar1, run_.Flag());
  CancelOnValue bar(shown);
  bool bClose = false;
  ErrHandler::Trap trap;
  {
    DialogRun::Scope running(run_, cmdOK);
    trap.Step([&] {
      ConcatSeq::RunOK(cboSeqFmt->currentIndex(), sFiles_, sFolder_, txtGeneDelimiter->text().toStdString(), bar,
                       result, bClose);
    });
  }
  // Cancelled in the middle: the buffer is not replaced.
  if (run_.Stopped()) {
    result = ConcatSeq::DialogResult{};
    QDialog::reject();
    return;
  }
  if (bClose) result.bDone ? accept() : reject();
}

void frmConcatenateSeq::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

ConcatSeq::DialogResult frmConcatenateSeq::ConcatenateSeq(QWidget *parent) {
  frmConcatenateSeq w(parent);
  w.exec();
  return w.result;
}
