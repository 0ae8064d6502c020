#include "formats/ui/frmFilterSeq.h"

#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

bool frmFilterSeq::GetSeqFilterParam(SeqFileFilter::Params &p) {
  frmFilterSeq w;
  w.exec();
  if (!w.Accepted()) return false;
  p = *w.Accepted();
  return true;
}

frmFilterSeq::frmFilterSeq(QWidget *parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setWindowTitle("Filter sequence file");

  cmdBrowseInfile = new QPushButton("Get input file");
  cmdBrowseOutfile = new QPushButton("Get output file");
  txtInFile = new QLineEdit;
  txtOutfile = new QLineEdit;
  optStart = new QRadioButton("Sequence starts with");
  optEnd = new QRadioButton("Sequence ends with");
  cboSeqStart = new QComboBox;
  cboSeqEnd = new QComboBox;
  cboSeqStart->setEditable(true);
  cboSeqEnd->setEditable(true);
  for (const std::string &s : SeqFileFilter::StartItems()) cboSeqStart->addItem(QString::fromStdString(s));
  for (const std::string &s : SeqFileFilter::EndItems()) cboSeqEnd->addItem(QString::fromStdString(s));
  cboSeqStart->setCurrentIndex(0);
  cboSeqEnd->setCurrentIndex(0);
  txtSeqStart = new QLineEdit(SeqFileFilter::kOwnMarkerInit);
  txtSeqEnd = new QLineEdit(SeqFileFilter::kOwnMarkerInit);
  lblContains = new QLabel("Keep seq. containing");
  txtContains = new QLineEdit;
  lblMinSeqLen = new QLabel("Minimum seq. length");
  txtMinSeqLen = new QLineEdit;
  txtMinSeqLen->setAlignment(Qt::AlignRight);
  lblPreSeqLine = new QLabel("Pre-seq. line starts with");
  txtPreSeqStart = new QLineEdit(SeqFileFilter::kPreSeqInit);
  cmdCancel = new QPushButton("Cancel");
  cmdDone = new QPushButton("Run");
  optEnd->setChecked(true);

  auto *g = new QGridLayout(this);
  g->addWidget(cmdBrowseInfile, 0, 0);
  g->addWidget(txtInFile, 0, 1, 1, 2);
  g->addWidget(cmdBrowseOutfile, 1, 0);
  g->addWidget(txtOutfile, 1, 1, 1, 2);
  g->addWidget(optStart, 2, 0);
  g->addWidget(cboSeqStart, 2, 1);
  g->addWidget(txtSeqStart, 2, 2);
  g->addWidget(optEnd, 3, 0);
  g->addWidget(cboSeqEnd, 3, 1);
  g->addWidget(txtSeqEnd, 3, 2);
  g->addWidget(lblContains, 4, 0);
  g->addWidget(txtContains, 4, 1, 1, 2);
  g->addWidget(lblMinSeqLen, 5, 0);
  g->addWidget(txtMinSeqLen, 5, 1);
  g->addWidget(lblPreSeqLine, 6, 0);
  g->addWidget(txtPreSeqStart, 6, 1, 1, 2);
  auto *row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cmdCancel);
  row->addWidget(cmdDone);
  g->addLayout(row, 7, 0, 1, 3);
  UpdateVisibility();

  connect(optStart, &QRadioButton::toggled, this, [this] { UpdateVisibility(); });
  connect(cboSeqStart, &QComboBox::currentIndexChanged, this, [this] { UpdateVisibility(); });
  connect(cboSeqEnd, &QComboBox::currentIndexChanged, this, [this] { UpdateVisibility(); });
  connect(cmdBrowseInfile, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] {
      const std::string s = FileUtil::GetFileNameDlg("Open file", "*", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
      txtInFile->setText(QString::fromStdString(s));
    });
  });
  connect(cmdBrowseOutfile, &QPushButton::clicked, this, [this] {
    ErrHandler::Trap trap;
    trap.Step([this] {
      const std::string s = FileUtil::GetFileNameDlg("Save to", "out", 1, mORVAK::objIni().GetDefaultSaveDir(), "");
      txtOutfile->setText(QString::fromStdString(s));
    });
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdDone, &QPushButton::clicked, this, [this] { Run(); });
}

SeqFileFilter::Form frmFilterSeq::TakeForm() const {
  SeqFileFilter::Form f;
  f.sInFile = txtInFile->text().toStdString();
  f.sOutFile = txtOutfile->text().toStdString();
  f.bStart = optStart->isChecked();
  f.iStartItem = cboSeqStart->currentIndex();
  f.iEndItem = cboSeqEnd->currentIndex();
  f.sStartOwn = txtSeqStart->text().toStdString();
  f.sEndOwn = txtSeqEnd->text().toStdString();
  f.sContains = txtContains->text().toStdString();
  f.sMinSeqLen = txtMinSeqLen->text().toStdString();
  f.sPreSeqStart = txtPreSeqStart->text().toStdString();
  return f;
}

void frmFilterSeq::UpdateVisibility() {
  const SeqFileFilter::Form f = TakeForm();
  cboSeqStart->setVisible(f.ShowStartList());
  cboSeqEnd->setVisible(f.ShowEndList());
  txtSeqStart->setVisible(f.ShowStartOwn());
  txtSeqEnd->setVisible(f.ShowEndOwn());
}

void frmFilterSeq::Run() {
  cmdDone->setEnabled(false);
  SeqFileFilter::RunResult r;
  ErrHandler::Trap trap;
  trap.Step([&] { r = SeqFileFilter::Run(TakeForm()); });
  if (r.params) {
    accepted_ = std::move(r.params);
    accept();
    return;
  }
  // Refused or failed: the dialog stays usable.
  if (r.focus == SeqFileFilter::Focus::SeqStart) {
    txtSeqStart->setFocus();
    txtSeqStart->selectAll();
  } else if (r.focus == SeqFileFilter::Focus::SeqEnd) {
    txtSeqEnd->setFocus();
    txtSeqEnd->selectAll();
  } else {
    txtMinSeqLen->setFocus();
  }
  cmdDone->setEnabled(true);
}
