#include "shell/ui/frmAlignArray.h"

#include "util/ui/NumberBox.h"
#include "util/FileUtil.h"

#include <limits>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace {

std::string Trim(const std::string &s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos)
    return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

void Browse(QLineEdit *box) {
  std::error_code ec;
  const std::string sDir = std::filesystem::current_path(ec).string();
  // A cancelled dialog empties the box too.
  box->setText(QString::fromStdString(FileUtil::GetFileNameDlg("Open file", "txt,out", 1, sDir, "")));
}

} // namespace

std::string frmAlignArray::HelpText() {
  return "File1 may contain columns:\r\n"
         "  GeneName SeqLen CAI ...\r\n"
         "\r\n"
         "File2 may contain columns\r\n"
         "  GeneName MFE ...\r\n"
         "\r\n"
         "Both sorted with GeneName but each file misses some genes in the other\r\n"
         "\r\n"
         "The purpose is to extract lines sharing the same GeneName so as to have\r\n"
         "\r\n"
         "GeneName SeqLen CAI ... MFE ... \r\n"
         "\r\n"
         "The two files are save from EXCEL into tab-delimited text format (NOT unicode), contain no column "
         "heading, and should not contain missing values\r\n"
         "\r\n"
         "In the example above, 'ID1 at column: ' and 'ID2 at column:' are both equal to 1 (i.e., GeneName)";
}

frmAlignArray::frmAlignArray(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAlignArray"));
  setWindowTitle(QStringLiteral("Align arrays"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint & ~Qt::WindowContextHelpButtonHint);
  auto *v = new QVBoxLayout(this);
  lblHelp = new QLabel(this);
  lblHelp->setObjectName(QStringLiteral("lblHelp"));
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::Monospace);
  f.setPointSizeF(8.25);
  lblHelp->setFont(f);
  lblHelp->setWordWrap(true);
  lblHelp->setTextFormat(Qt::PlainText);
  lblHelp->setText(QString::fromStdString(HelpText()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  v->addWidget(lblHelp);
  auto *g = new QGridLayout;
  auto mk = [this](const char *name, const QString &text) {
    auto *e = new QLineEdit(text, this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  txtFile1 = mk("txtFile1", "");
  txtFile2 = mk("txtFile2", "");
  txtID1 = mk("txtID1", "1");
  txtID2 = mk("txtID2", "1");
  txtID1->setAlignment(Qt::AlignRight);
  txtID2->setAlignment(Qt::AlignRight);
  cmdBrowseFile1 = new QPushButton(QStringLiteral("Browse"), this);
  cmdBrowseFile1->setObjectName(QStringLiteral("cmdBrowseFile1"));
  cmdBrowseFile2 = new QPushButton(QStringLiteral("Browse"), this);
  cmdBrowseFile2->setObjectName(QStringLiteral("cmdBrowseFile2"));
  g->addWidget(new QLabel(QStringLiteral("File1: "), this), 0, 0);
  g->addWidget(txtFile1, 0, 1);
  g->addWidget(cmdBrowseFile1, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("File2: "), this), 1, 0);
  g->addWidget(txtFile2, 1, 1);
  g->addWidget(cmdBrowseFile2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("ID1 at column: "), this), 2, 0);
  g->addWidget(txtID1, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("ID2 at column: "), this), 3, 0);
  g->addWidget(txtID2, 3, 1);
  v->addLayout(g);
  cmdRun = new QPushButton(QStringLiteral("Run"), this);
  cmdRun->setObjectName(QStringLiteral("cmdRun"));
  v->addWidget(cmdRun, 0, Qt::AlignRight);
  connect(cmdBrowseFile1, &QPushButton::clicked, this, &frmAlignArray::cmdBrowseFile1_Click);
  connect(cmdBrowseFile2, &QPushButton::clicked, this, &frmAlignArray::cmdBrowseFile2_Click);
  connect(cmdRun, &QPushButton::clicked, this, &frmAlignArray::cmdRun_Click);
  resize(395, 485);
}

void frmAlignArray::cmdBrowseFile1_Click() { Browse(txtFile1); }
void frmAlignArray::cmdBrowseFile2_Click() { Browse(txtFile2); }

void frmAlignArray::cmdRun_Click() {
  sFile1_ = Trim(txtFile1->text().toStdString());
  sFile2_ = Trim(txtFile2->text().toStdString());
  // Column numbers exactly as typed: "2.5" is no column 2 and "3abc" no
  // column 3; a refusal names the range and the dialog stays open.
  std::int32_t c1 = 0, c2 = 0;
  if (!NumberBox::ReadWhole(txtID1, "The ID1 column", std::int32_t{1}, std::numeric_limits<std::int32_t>::max(), c1) ||
      !NumberBox::ReadWhole(txtID2, "The ID2 column", std::int32_t{1}, std::numeric_limits<std::int32_t>::max(), c2))
    return;
  lCol1_ = c1;
  lCol2_ = c2;
  bDone_ = true;
  accept();
}

void frmAlignArray::Results(std::string &sFile1, std::string &sFile2, std::int32_t &ColID1,
                            std::int32_t &ColID2) const {
  sFile1 = sFile1_;
  sFile2 = sFile2_;
  ColID1 = lCol1_;
  ColID2 = lCol2_;
}

bool frmAlignArray::GetParam(std::string &sFile1, std::string &sFile2, std::int32_t &ColID1,
                             std::int32_t &ColID2) {
  // A new window each time: only Run in this showing counts.
  frmAlignArray w;
  w.exec();
  if (!w.Done())
    return false;
  w.Results(sFile1, sFile2, ColID1, ColID2);
  return true;
}

bool frmAlignArray::GetParam(TableCopy::AlignArrayParam &p) {
  return GetParam(p.sFile1, p.sFile2, p.ColID1, p.ColID2);
}
