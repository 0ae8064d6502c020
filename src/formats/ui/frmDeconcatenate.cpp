// "De-concatenate sequences" dialog: see frmDeconcatenate.h.
#include "formats/ui/frmDeconcatenate.h"
#include "platform/qt/QtProgress.h"

#include "formats/Deconcat.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/WinAPI.h"
#include "util/mORVAK.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <optional>

frmDeconcatenate::frmDeconcatenate(QWidget *parent) : QDialog(parent) {
  setWindowTitle("De-concatenate sequences");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto *g = new QGridLayout(this);
  g->addWidget(new QLabel("Gene delimiter:"), 0, 0);
  txtGeneDelimiter = new QLineEdit(Deconcat::kGeneDelimiter);
  g->addWidget(txtGeneDelimiter, 0, 1);
  g->addWidget(new QLabel("Output directory:"), 1, 0);
  txtOutDirectory = new QLineEdit(QString::fromStdString(mORVAK::objIni().GetDefaultSaveDir()));
  g->addWidget(txtOutDirectory, 1, 1);
  cmdBrowse = new QPushButton("Browse");
  g->addWidget(cmdBrowse, 1, 2);
  g->addWidget(new QLabel("File prefix:"), 2, 0);
  txtFilePrefix = new QLineEdit(QString::fromStdString(Deconcat::DefaultPrefix(mORVAK::sCurFile)));
  g->addWidget(txtFilePrefix, 2, 1);
  ProgressBar1 = new QProgressBar;
  g->addWidget(ProgressBar1, 3, 0, 1, 3);
  cmdCancel = new QPushButton("Cancel");
  cmdRun = new QPushButton("Run");
  g->addWidget(cmdCancel, 4, 1);
  g->addWidget(cmdRun, 4, 2);
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &frmDeconcatenate::reject);
}

void frmDeconcatenate::cmdBrowse_Click() {
  ErrHandler::Trap trap;
  trap.Step([this] {
    const std::string s = WinAPI::BrowseForFolder("Select output directory", "");
    if (!s.empty()) txtOutDirectory->setText(QString::fromStdString(s));
  });
}

void frmDeconcatenate::cmdRun_Click() {
  const std::string sDelim = txtGeneDelimiter->text().toStdString();
  const std::string sPrefix = txtFilePrefix->text().toStdString();
  const std::string sDir = txtOutDirectory->text().toStdString();
  int iField = -1;
  const std::string sMsg = Deconcat::CheckInputs(sDelim, sPrefix, sDir, iField);
  if (!sMsg.empty()) {
    Ui::MsgBox(sMsg, Ui::vbOKOnly);
    QLineEdit *boxes[] = {txtGeneDelimiter, txtFilePrefix, txtOutDirectory};
    boxes[iField]->setFocus();
    return;
  }
  // Cancel, the close box and Esc stop the run: the genes' files are put
  // in place only once all are written, so a stopped run leaves none.
  QtProgress shown(ProgressBar1, run_.Flag());
  CancelOnValue bar(shown);
  ErrHandler::Trap trap;
  auto outcome = Deconcat::SplitOutcome::kCancelled;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdRun);
  const bool ok = trap.Step([&] {
    outcome = Deconcat::SplitPartitions(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen,
                                        Deconcat::BufferDelimiter(sDelim, tSeq.sSeqType),
                                        Deconcat::PathPrefix(sDir, sPrefix), tSeq.sSeqType == "AA", tSeq.bRNA,
                                        sReport, bar);
  });
  running.reset();
  if (run_.Stopped() || !ok || trap.Aborted()) {
    sReport.clear();
    return QDialog::reject();
  }
  if (outcome == Deconcat::SplitOutcome::kNoBoundary) {
    // Nothing was written; the user may type the delimiter the genes were
    // joined with.
    Ui::MsgBox(Deconcat::NotFoundMessage(sDelim, tSeq.lNumSeq), Ui::vbInformation);
    txtGeneDelimiter->setFocus();
    return;
  }
  // A file not written (told by the checked save): the dialog stays, so
  // that another folder can be chosen.
  if (outcome == Deconcat::SplitOutcome::kCancelled) return;
  bDone = true;
  accept();
}

void frmDeconcatenate::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

bool frmDeconcatenate::DeconcatenateSeq(QWidget *parent, std::string &sOut) {
  frmDeconcatenate w(parent);
  w.exec();
  if (!w.bDone) return false;
  sOut = w.sReport;
  return true;
}
