#include "trees/ui/frmRobinsonFoulds.h"

#include "platform/Ui.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const kHelp =
    "Each internal branch (which is flanked by two internal nodes) on a tree partitions the OTUs into two groups "
    "(bipartition). A tree with N OTUs will have (N-3) partitions. Two identical trees will share all these "
    "partitions and two similar trees will share a fraction of these partitions. This function computes the number "
    "of shared bipartitions between each pair of trees.\r\n\r\nYou may choose to:\r\n1. Perform all pairwise "
    "comparisons for trees in a file, or\r\n2. Compare one tree in the first file against all trees in the second "
    "file.\r\n\r\n#1 is useful when you want to know how similar a set of trees are to each other.\r\n\r\n#2 is "
    "particularly useful if you know the true tree (e.g., in simulation) and wish to know how far the trees from "
    "various phylogenetic methods are to the true tree. It is also useful to evaluate a few competing "
    "topologies.\r\n\r\nThe input tree file(s) should be in Newick format.\r\n";

void Browse(QLineEdit *box, const char *title, const char *ext) {
  box->setText(QString::fromStdString(FileUtil::GetFileNameDlg(title, ext, 1, mORVAK::objIni().GetDefaultOpenDir(), "")));
}

} // namespace

bool frmRobinsonFoulds::GetParamRF(std::string &sTreeFileN, bool &bAllPairwise, std::string &sTreeFile1) {
  frmRobinsonFoulds dlg;
  if (dlg.exec() != QDialog::Accepted)
    return false;
  sTreeFileN = dlg.Result().sTreeFileN;
  bAllPairwise = dlg.Result().bAllPairwise;
  if (!bAllPairwise)
    sTreeFile1 = dlg.Result().sTreeFile1;
  return true;
}

frmRobinsonFoulds::frmRobinsonFoulds(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle(QString::fromUtf8("Robinson\u2013Foulds distance"));
  setModal(true);
  auto *grid = new QGridLayout(this);
  auto *g = new QButtonGroup(this);
  optAllPairwise = new QRadioButton("Perform all pairwise comparisons", this);
  optOneAndAll = new QRadioButton("One tree against other", this);
  g->addButton(optAllPairwise);
  g->addButton(optOneAndAll);
  txtTreeFile = new QLineEdit(this);
  cmdTreeFile = new QPushButton("Browse", this);
  lblTree1 = new QLabel("A tree file containing 1 tree:", this);
  txtTreeFile1 = new QLineEdit(this);
  cmdTreeFile1 = new QPushButton("Browse", this);
  lblTreeN = new QLabel("A file containing all other trees", this);
  txtTreeFileN = new QLineEdit(this);
  cmdTreeFileN = new QPushButton("Browse", this);
  int row = 0;
  grid->addWidget(optAllPairwise, row++, 0, 1, 2);
  grid->addWidget(txtTreeFile, row, 0);
  grid->addWidget(cmdTreeFile, row++, 1);
  grid->addWidget(optOneAndAll, row++, 0, 1, 2);
  grid->addWidget(lblTree1, row++, 0, 1, 2);
  grid->addWidget(txtTreeFile1, row, 0);
  grid->addWidget(cmdTreeFile1, row++, 1);
  grid->addWidget(lblTreeN, row++, 0, 1, 2);
  grid->addWidget(txtTreeFileN, row, 0);
  grid->addWidget(cmdTreeFileN, row++, 1);
  grid->addWidget(new QLabel("This function requires resolved trees", this), row++, 0, 1, 2);
  auto *buttons = new QHBoxLayout;
  cmdHelp = new QPushButton("Help", this);
  cmdCancel = new QPushButton("Cancel", this);
  cmdOK = new QPushButton("OK", this);
  buttons->addWidget(cmdHelp);
  buttons->addStretch();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdOK);
  grid->addLayout(buttons, row, 0, 1, 2);
  txtTreeFile->setMinimumWidth(360);

  optAllPairwise->setChecked(true);
  SetOneAndAllEnabled(false);
  connect(optAllPairwise, &QRadioButton::clicked, this, [this] { SetOneAndAllEnabled(false); });
  connect(optOneAndAll, &QRadioButton::clicked, this, [this] { SetOneAndAllEnabled(true); });
  connect(cmdTreeFile, &QPushButton::clicked, this,
          [this] { Browse(txtTreeFile, "Open tree file with multiple trees", "dnd,nhm"); });
  connect(cmdTreeFileN, &QPushButton::clicked, this,
          [this] { Browse(txtTreeFileN, "Open tree file with multiple trees", "dnd,nhm"); });
  connect(cmdTreeFile1, &QPushButton::clicked, this, [this] { Browse(txtTreeFile1, "Open tree file with 1 tree", "dnd"); });
  connect(cmdHelp, &QPushButton::clicked, this, [] { Ui::MsgBox(kHelp, Ui::vbInformation, "Help"); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmRobinsonFoulds::SetOneAndAllEnabled(bool b) {
  for (QWidget *w : {static_cast<QWidget *>(lblTree1), static_cast<QWidget *>(lblTreeN),
                     static_cast<QWidget *>(txtTreeFile1), static_cast<QWidget *>(txtTreeFileN),
                     static_cast<QWidget *>(cmdTreeFile1), static_cast<QWidget *>(cmdTreeFileN)})
    w->setEnabled(b);
}

void frmRobinsonFoulds::cmdOK_Click() {
  mEvolverTree::RFParam p;
  p.bAllPairwise = optAllPairwise->isChecked();
  std::vector<std::string> paths;
  if (p.bAllPairwise) {
    p.sTreeFileN = txtTreeFile->text().toStdString();
    paths = {p.sTreeFileN};
  } else {
    p.sTreeFileN = txtTreeFileN->text().toStdString();
    p.sTreeFile1 = txtTreeFile1->text().toStdString();
    paths = {p.sTreeFileN, p.sTreeFile1};
  }
  for (const auto &path : paths)
    if (!FileUtil::FileExists(path)) {
      Ui::MsgBox("Tree file: " + path + " does not exist.", Ui::vbOKOnly + Ui::vbExclamation);
      return;
    }
  result_ = p;
  accept();
}
