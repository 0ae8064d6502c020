#include "motifs/ui/frmSeqContextMotif.h"

#include "motifs/MotifSites.h"
#include "seqdata/NucMotif.h"
#include "platform/Ui.h"
#include "platform/qt/QtProgress.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

bool frmSeqContextMotif::SeqContextMotif(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                         std::int32_t lNumSeq, const std::string &sSavePath, bool bIsCDS,
                                         bool bIsAA, bool bRNA, std::string &sOut) {
  frmSeqContextMotif dlg(sSavePath, bIsCDS);
  dlg.pSeq = &sSeq;
  dlg.pName = &sName;
  dlg.lNumSeq = lNumSeq;
  dlg.bIsAA = bIsAA;
  dlg.bRNA = bRNA;
  dlg.exec();
  if (!dlg.bDone)
    return false;
  sOut = std::move(dlg.sOut);
  return true;
}

frmSeqContextMotif::frmSeqContextMotif(const std::string &sSavePath, bool bIsCDS, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      sFolder_(FileUtil::AddBackslash(sSavePath)) {
  setObjectName("frmSeqContextMotif");
  setWindowTitle("Extract sequence context of non-initiation AUGs");
  setModal(true);
  optAUG = new QRadioButton("Extract sequence context flanking non-initiating AUG", this);
  optMotif = new QRadioButton("Extract sequence context flanking a motif", this);
  optAUG->setChecked(true);
  auto *lblInfo = new QLabel("Only sequences starting with AUG will be included in the extraction.", this);
  lblMotif = new QLabel("What motif?", this);
  txtMotif = new QLineEdit("GUAUGU", this);
  txtMotif->setObjectName("txtMotif");
  chkSkipFirst = new QCheckBox("Skip motif at 5' end", this);
  chkSkipFirst->setChecked(true);
  txtNumFlankingLeft = new QLineEdit("5", this);
  txtNumFlankingRight = new QLineEdit("5", this);
  txtNumFlankingLeft->setObjectName("txtNumFlankingLeft");
  txtNumFlankingRight->setObjectName("txtNumFlankingRight");
  for (auto *e : {txtNumFlankingLeft, txtNumFlankingRight}) {
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(70);
  }
  Label1 = new QLabel("File name for sequence context of first non-initiation AUG: ", this);
  Label2 = new QLabel("File name for sequence context of other non-initiation AUG: ", this);
  txtFileName1 = new QLineEdit(this);
  txtFileName2 = new QLineEdit(this);
  txtFileName1->setObjectName("txtFileName1");
  txtFileName2->setObjectName("txtFileName2");
  cmdBrowsePositive = new QPushButton("Browse", this);
  cmdBrowseNegative = new QPushButton("Browse", this);
  cmdRun = new QPushButton("Run", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdRun->setDefault(true);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);

  auto setNames = [this](bool bMotif) {
    txtFileName1->setText(QString::fromStdString(sFolder_ + (bMotif ? "FirstMotifContext.fas" : "NonInit2ndAUG.fas")));
    txtFileName2->setText(
        QString::fromStdString(sFolder_ + (bMotif ? "OtherMotifContext.fas" : "NonInitOtherAUG.fas")));
  };
  setNames(!bIsCDS);
  for (QWidget *w : std::initializer_list<QWidget *>{lblMotif, txtMotif, chkSkipFirst})
    w->setEnabled(!bIsCDS);

  auto *motifRow = new QHBoxLayout;
  motifRow->addWidget(lblMotif);
  motifRow->addWidget(txtMotif);
  motifRow->addWidget(chkSkipFirst);
  auto *flank = new QHBoxLayout;
  flank->addWidget(new QLabel("Number of flanking nucleotides: ", this));
  flank->addWidget(new QLabel("<-- Left", this));
  flank->addWidget(txtNumFlankingLeft);
  flank->addWidget(txtNumFlankingRight);
  flank->addWidget(new QLabel("Right -->", this));
  flank->addStretch(1);
  auto *files = new QGridLayout;
  files->addWidget(Label1, 0, 0, 1, 2);
  files->addWidget(txtFileName1, 1, 0);
  files->addWidget(cmdBrowsePositive, 1, 1);
  files->addWidget(Label2, 2, 0, 1, 2);
  files->addWidget(txtFileName2, 3, 0);
  files->addWidget(cmdBrowseNegative, 3, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(ProgressBar1, 1);
  buttons->addWidget(cmdRun);
  buttons->addWidget(cmdCancel);
  auto *outer = new QVBoxLayout(this);
  outer->addWidget(optAUG);
  outer->addWidget(lblInfo);
  outer->addWidget(optMotif);
  outer->addLayout(motifRow);
  outer->addLayout(flank);
  outer->addLayout(files);
  outer->addLayout(buttons);
  setMinimumWidth(560);

  connect(optAUG, &QRadioButton::toggled, this, [this, setNames](bool on) {
    if (!on)
      return;
    for (QWidget *w : std::initializer_list<QWidget *>{lblMotif, txtMotif, chkSkipFirst})
      w->setEnabled(false);
    setNames(false);
  });
  connect(optMotif, &QRadioButton::toggled, this, [this, setNames](bool on) {
    if (!on)
      return;
    for (QWidget *w : std::initializer_list<QWidget *>{lblMotif, txtMotif, chkSkipFirst})
      w->setEnabled(true);
    Label1->setText("File name for sequence context of the first motif");
    Label2->setText("File name for sequence context of the subsequent motifs");
    setNames(true);
  });
  connect(cmdBrowsePositive, &QPushButton::clicked, this, [this] { Browse(txtFileName1); });
  connect(cmdBrowseNegative, &QPushButton::clicked, this, [this] { Browse(txtFileName2); });
  connect(cmdRun, &QPushButton::clicked, this, [this] { cmdRun_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSeqContextMotif::Browse(QLineEdit *box) {
  ErrHandler::Trap trap;
  trap.Step([&] {
    const std::string sFolder = FileUtil::GetFolderPart(box->text().toStdString());
    const std::string sStart = FileUtil::IsDirectory(sFolder) ? sFolder : sFolder_;
    const std::string sPath = FileUtil::GetFileNameDlg("Save to", "fas", 2, sStart, "");
    if (!sPath.empty())
      box->setText(QString::fromStdString(sPath));
  });
}

void frmSeqContextMotif::reject() {
  if (run_.StopInstead()) return;
  QDialog::reject();
}

void frmSeqContextMotif::cmdRun_Click() {
  MotifSites::ContextOptions o;
  bool bLeftBox = false;
  if (!MotifSites::CheckFlanks(txtNumFlankingLeft->text().toStdString(), txtNumFlankingRight->text().toStdString(),
                               o.lLeft, o.lRight, bLeftBox)) {
    (bLeftBox ? txtNumFlankingLeft : txtNumFlankingRight)->setFocus();
    return;
  }
  o.bMotif = optMotif->isChecked();
  if (o.bMotif) {
    o.sMotif = txtMotif->text().trimmed().toStdString();
    if (o.sMotif.empty()) {
      Ui::MsgBox("Please specify a motif", Ui::vbInformation);
      txtMotif->setFocus();
      return;
    }
    // A letter no site can hold would leave the files unwritten and the
    // report empty, as if the motif were absent from the sequences.
    if (const std::string why = bIsAA ? std::string() : NucMotif::CheckPlainMotif(o.sMotif); !why.empty()) {
      Ui::MsgBox(why + " Ambiguity codes such as R (A or G) may stand for a site of several bases.",
                 Ui::vbInformation);
      txtMotif->setFocus();
      return;
    }
    o.bSkipFirst = chkSkipFirst->isChecked() && o.lLeft == 0;
    o.bIsAA = bIsAA;
  }
  o.bRNA = bRNA;
  o.sFile1 = txtFileName1->text().trimmed().toStdString();
  o.sFile2 = txtFileName2->text().trimmed().toStdString();
  if (o.sFile1.empty() || o.sFile2.empty() || o.sFile1 == o.sFile2) {
    Ui::MsgBox("Please give two different file names for the two output files.", Ui::vbInformation);
    return;
  }
  // Files of the user's are replaced only when the user says so.
  for (const auto &f : {o.sFile1, o.sFile2})
    if (FileUtil::FileExists(f) &&
        Ui::MsgBox("The file " + f + " exists. Replace it?", Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
      return;
  std::optional<DialogRun::Scope> running(std::in_place, run_, cmdRun);
  QtProgress bar(ProgressBar1, run_.Flag());
  CancelOnValue progress(bar);
  ErrHandler::Trap trap;
  bool ok = false;
  trap.Step([&] {
    sOut = o.bMotif ? MotifSites::ExtractMotifContext(*pSeq, *pName, lNumSeq, o, &progress)
                    : MotifSites::ExtractAUGContext(*pSeq, *pName, lNumSeq, o, &progress);
    ok = !sOut.empty(); // empty: a file not written, the dialog stays
  });
  running.reset();
  // Stopped in the middle: nothing of the run is kept or shown.
  if (run_.Stopped()) {
    QDialog::reject();
    return;
  }
  if (!ok)
    return;
  bDone = true;
  accept();
}
