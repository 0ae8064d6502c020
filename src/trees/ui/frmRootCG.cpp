#include "trees/ui/frmRootCG.h"

#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/StrUtil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char *const kDateHelp =
    "This function is for rooting a tree for rapidly evolving viruses, e.g., SARS-CoV-2 or HIV-1 strains collected "
    "at different dates, with the collection date indicated in sequence name as the last 10 characters in one of the "
    "following forms: mm-dd-yyyy or yyyy-mm-dd or mm/dd/yyyy or yyyy/mm/dd (e.g., SeqIDX2020-02-13 or "
    "SeqIDX|2020-02-13 which is more readable). It is best displayed in FigTree, with 'Node labels' checked and "
    "'Display' set to 'label'";
const char *const kCGHelp =
    "This function is an extension of mid-point rooting by identifying the center of gravity of an unrooted tree. "
    "The output tree will have its internal node labelled, and is best displayed as a radial tree in the FigTree "
    "program, with 'Node labels' checked and 'Display' is 'label'";

QString Q(const std::string &s) { return QString::fromStdString(s); }

} // namespace

bool frmRootCG::GetTreeAndNumOTU(TreeTools::RootRequest &r) {
  frmRootCG dlg;
  if (dlg.exec() != QDialog::Accepted)
    return false;
  r = dlg.request;
  return true;
}

frmRootCG::frmRootCG(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("Find tree's center of gravity");
  setModal(true);
  auto *top = new QVBoxLayout(this);
  lblInfo = new QLabel(this);
  lblInfo->setWordWrap(true);
  top->addWidget(lblInfo);
  auto *files = new QGridLayout;
  lblTreeFile = new QLabel(this);
  cmdBrowseInfile = new QPushButton("Browse", this);
  lblOutfile = new QLabel(this);
  cmdBrowseOutfile = new QPushButton("Browse", this);
  files->addWidget(new QLabel("Input tree file name:", this), 0, 0);
  files->addWidget(lblTreeFile, 0, 1);
  files->addWidget(cmdBrowseInfile, 0, 2);
  files->addWidget(new QLabel("Output file name: ", this), 1, 0);
  files->addWidget(lblOutfile, 1, 1);
  files->addWidget(cmdBrowseOutfile, 1, 2);
  files->setColumnStretch(1, 1);
  top->addLayout(files);
  chkHasCollectionDate = new QCheckBox("Collection date in sequence name (e.g., SeqID|2020-03-20)", this);
  chkHasCollectionDate->setChecked(true);
  top->addWidget(chkHasCollectionDate);
  frCorrelation = new QGroupBox("Type of correlation", this);
  auto *lc = new QHBoxLayout(frCorrelation);
  optPearson = new QRadioButton("Pearson", frCorrelation);
  optSpearman = new QRadioButton("Spearman", frCorrelation);
  optPearson->setChecked(true);
  lc->addWidget(optPearson);
  lc->addWidget(optSpearman);
  top->addWidget(frCorrelation);
  frOutput = new QGroupBox("Output", this);
  auto *lo = new QHBoxLayout(frOutput);
  optMAD = new QRadioButton("MAD/mean", frOutput);
  optCV = new QRadioButton("CV (=SD/mean)", frOutput);
  lo->addWidget(optMAD);
  lo->addWidget(optCV);
  frOutput->setVisible(false);
  top->addWidget(frOutput);
  chkOmitNegativeR = new QCheckBox("Omit negative correlation in output to node labels", this);
  chkOmitNegativeR->setChecked(true);
  // The rootings count a branch as zero in units of the tree's depth when
  // it is shallower than 1 (LengthScale), so a slow clock's tree keeps its
  // labels.
  chkOmit0BL = new QCheckBox("Omit output for nodes whose branch length is 0.0000001 or smaller (in a tree "
                             "shallower than 1, 0.0000001 of its depth)",
                             this);
  chkOmit0BL->setChecked(true);
  top->addWidget(chkOmitNegativeR);
  top->addWidget(chkOmit0BL);
  auto *jack = new QHBoxLayout;
  chkJackknife = new QCheckBox("Do jackknife resampling", this);
  txtNumJack = new QLineEdit("100", this);
  txtNumJack->setAlignment(Qt::AlignRight);
  jack->addWidget(chkJackknife);
  jack->addWidget(txtNumJack);
  jack->addStretch();
  top->addLayout(jack);
  chkTrimPartialDateOTU =
      new QCheckBox("Trim OTUs with partial date (e.g., those with year but no month or date)", this);
  top->addWidget(chkTrimPartialDateOTU);
  auto *buttons = new QHBoxLayout;
  cmdOK = new QPushButton("OK", this);
  cmdCancel = new QPushButton("Cancel", this);
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdOK);
  top->addLayout(buttons);
  ShowHelp();

  connect(chkHasCollectionDate, &QCheckBox::clicked, this, [this] { chkHasCollectionDate_Click(); });
  connect(cmdBrowseInfile, &QPushButton::clicked, this, [this] { cmdBrowseInfile_Click(); });
  connect(cmdBrowseOutfile, &QPushButton::clicked, this, [this] {
    const std::string p = FileUtil::GetFileNameDlg("Output file", "dnd,nhm,tre", 2, QDir::currentPath().toStdString(), "");
    if (p.find_first_not_of(' ') != std::string::npos)
      lblOutfile->setText(Q(p));
  });
  connect(chkJackknife, &QCheckBox::clicked, this, [this] {
    txtNumJack->setVisible(chkJackknife->isChecked());
    UpdateOutfileName();
  });
  connect(optPearson, &QRadioButton::clicked, this, [this] { UpdateOutfileName(); });
  connect(optSpearman, &QRadioButton::clicked, this, [this] { UpdateOutfileName(); });
  connect(optMAD, &QRadioButton::clicked, this, [this] { UpdateOutfileName(); });
  connect(optCV, &QRadioButton::clicked, this, [this] { UpdateOutfileName(); });
  connect(txtNumJack, &QLineEdit::textChanged, this, [this] {
    double d = 0;
    if (StrUtil::ReadNumber(txtNumJack->text().toStdString(), d) && d > 1)
      UpdateOutfileName();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TreeTools::RootOptions frmRootCG::Options() const {
  TreeTools::RootOptions o;
  o.bHasCollectionDate = chkHasCollectionDate->isChecked();
  o.bOmitNegativeR = chkOmitNegativeR->isChecked();
  o.bPearson = optPearson->isChecked();
  o.bCV = optCV->isChecked();
  o.bOmit0BL = chkOmit0BL->isChecked();
  o.bJackknife = chkJackknife->isChecked();
  o.sNumJack = txtNumJack->text().toStdString();
  return o;
}

void frmRootCG::ShowHelp() {
  lblInfo->setText(Q(StrUtil::WrapText(chkHasCollectionDate->isChecked() ? kDateHelp : kCGHelp, 100)));
}

void frmRootCG::UpdateOutfileName() { lblOutfile->setText(Q(TreeTools::OutfileName(sBase_, Options()))); }

void frmRootCG::chkHasCollectionDate_Click() {
  const bool c = chkHasCollectionDate->isChecked();
  chkOmitNegativeR->setVisible(c);
  frCorrelation->setVisible(c);
  frOutput->setVisible(!c);
  ShowHelp();
  if (!sBase_.empty())
    UpdateOutfileName();
}

void frmRootCG::cmdBrowseInfile_Click() {
  ErrHandler::Trap trap;
  trap.Step([this] {
    const std::string p = FileUtil::GetFileNameDlg("File containing a tree", "nhm,dnd,tre,txt,treefile", 1,
                                                   QDir::currentPath().toStdString(), "");
    if (p.find_first_not_of(' ') == std::string::npos)
      return;
    TreeTools::RootTree t;
    std::string sMsg;
    const bool ok = TreeTools::CheckRootTree(FileUtil::GetFileText(p), chkHasCollectionDate->isChecked(), t, sMsg);
    if (t.bInfoChanged)
      lblInfo->setText(Q(t.sInfo));
    if (!ok) {
      if (!sMsg.empty())
        Ui::MsgBox("The tree in " + p + " cannot be rooted.\r\n\r\n" + sMsg, Ui::vbInformation);
      return;
    }
    request.sTree = t.sTree;
    request.sTreeFile = p;
    sBase_ = FileUtil::StripFileExt(p, true);
    UpdateOutfileName();
    lblTreeFile->setText(Q(p));
  });
}

void frmRootCG::cmdOK_Click() {
  if (chkTrimPartialDateOTU->isChecked()) {
    std::vector<std::string> trimmed;
    std::string sMsg;
    if (!TreeTools::TrimPartialDateOTUs(request.sTree, trimmed, sMsg, &Shell::Current().ProgressBar())) {
      Ui::MsgBox(sMsg.empty() ? "The date format in the tree may be wrong" : sMsg, Ui::vbInformation);
      return;
    }
  }
  const std::string out = lblOutfile->text().toStdString();
  if (out.find_first_not_of(' ') == std::string::npos) {
    Ui::MsgBox("'Output file name' field is empty.", Ui::vbInformation);
    return;
  }
  if (request.sTree.empty()) {
    Ui::MsgBox("Please choose a tree file with branch lengths first.", Ui::vbInformation);
    return;
  }
  request.sTreeOutfile = out;
  request.bOmit0BL = chkOmit0BL->isChecked();
  request.bOmitNegativeR = chkOmitNegativeR->isChecked();
  request.bHasCollectionDate = chkHasCollectionDate->isChecked();
  request.bPearson = optPearson->isChecked();
  request.bCV = optCV->isChecked();
  request.bJackknife = chkJackknife->isChecked();
  if (request.bJackknife) {
    // A whole number of resamples, taken exactly: "2.5", "abc" or a count
    // past the range is refused in words, never rounded or cut.
    constexpr std::int32_t kMaxNumJack = 100000;
    const std::string sWhy = NumberField::ReadWhole(txtNumJack->text().toStdString(),
                                                    "The number of jackknife resamples", 2, kMaxNumJack,
                                                    request.NumJack);
    if (!sWhy.empty()) {
      Ui::MsgBox("The number of jackknife resamples should be greater than 1. " + sWhy, Ui::vbInformation);
      txtNumJack->setFocus();
      txtNumJack->selectAll();
      return;
    }
  }
  accept();
}
