#include "shell/ui/frmTextUtil.h"

#include "formats/ui/frmBatchConvSeqFmt.h"

#include "platform/qt/QtProgress.h"
#include "util/ErrHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmTextUtil::frmTextUtil(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTextUtil"));
  setWindowTitle(QStringLiteral("File/Text utility"));
  setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint & ~Qt::WindowContextHelpButtonHint);
  auto *grid = new QGridLayout(this);
  auto name = [](QWidget *w, const char *s) { w->setObjectName(QString::fromLatin1(s)); };

  auto *lblOperation = new QLabel(QStringLiteral("Operation"), this);
  cboOperation = new QComboBox(this);
  name(cboOperation, "cboOperation");
  for (const auto &s : TextUtil::OperationNames())
    cboOperation->addItem(QString::fromStdString(s));
  lblFindReplace = new QLabel(QStringLiteral("Search string"), this);
  name(lblFindReplace, "lblFindReplace");
  txtFindStr = new QPlainTextEdit(this);
  name(txtFindStr, "txtFindStr");
  txtFindStr->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto *lblFileType = new QLabel(QStringLiteral("File type:"), this);
  txtFileType = new QLineEdit(QStringLiteral("*"), this);
  name(txtFileType, "txtFileType");

  frCopyMove = new QGroupBox(this);
  name(frCopyMove, "frCopyMove");
  optCopy = new QRadioButton(QStringLiteral("Copy"), frCopyMove);
  name(optCopy, "optCopy");
  optMove = new QRadioButton(QStringLiteral("Move"), frCopyMove);
  name(optMove, "optMove");
  optCopy->setChecked(true);
  auto *h = new QHBoxLayout(frCopyMove);
  h->addWidget(optCopy);
  h->addWidget(optMove);
  chkSort = new QCheckBox(QStringLiteral("Sort by find string length and find/replace longer ones first"), this);
  name(chkSort, "chkSort");

  lblInfo = new QLabel(this);
  name(lblInfo, "lblInfo");
  lblInfo->setWordWrap(true);
  lblInfo->setTextFormat(Qt::PlainText);
  lblInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  lblInfo->setMinimumWidth(420);
  ProgressBar1 = new QProgressBar(this);
  name(ProgressBar1, "ProgressBar1");
  lblProgress = new QLabel(QStringLiteral("Processing file:"), this);
  name(lblProgress, "lblProgress");
  lblNumber = new QLabel(QStringLiteral("0"), this);
  name(lblNumber, "lblNumber");
  lblNumber->setStyleSheet(QStringLiteral("color: red"));
  lblProgress->hide();
  lblNumber->hide();
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  name(cmdOK, "cmdOK");
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  name(cmdCancel, "cmdCancel");

  grid->addWidget(lblOperation, 0, 0);
  grid->addWidget(cboOperation, 0, 1, 1, 3);
  grid->addWidget(lblFindReplace, 1, 0, 1, 2);
  grid->addWidget(txtFindStr, 2, 0, 1, 2);
  grid->addWidget(lblInfo, 1, 2, 4, 2);
  grid->addWidget(lblFileType, 3, 0);
  grid->addWidget(txtFileType, 3, 1);
  grid->addWidget(frCopyMove, 4, 0, 1, 2);
  grid->addWidget(chkSort, 5, 0, 1, 2);
  grid->addWidget(ProgressBar1, 6, 0, 1, 2);
  grid->addWidget(lblProgress, 6, 2);
  grid->addWidget(lblNumber, 6, 3);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  grid->addLayout(buttons, 7, 0, 1, 4);
  resize(1076, 426);

  progress_ = std::make_unique<QtProgress>(ProgressBar1, run_.Flag());
  connect(cboOperation, qOverload<int>(&QComboBox::activated), this, [this](int) { cboOperation_Click(); });
  connect(cboOperation, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { cboOperation_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, &frmTextUtil::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmTextUtil::reject);
  cboOperation->setCurrentIndex(0);
  cboOperation_Click();
}

frmTextUtil::~frmTextUtil() = default;

void frmTextUtil::cboOperation_Click() {
  const int i = cboOperation->currentIndex();
  if (i < 0)
    return;
  const bool bCopyMove = i == TextUtil::opCopyMoveFiles || i == TextUtil::opCopyMoveFolder;
  const bool bReplace = i == TextUtil::opReplaceFiles || i == TextUtil::opReplaceFolder;
  frCopyMove->setVisible(bCopyMove);
  if (i != TextUtil::opChop)
    chkSort->setVisible(bReplace);
  if (bCopyMove)
    lblFindReplace->setText(QStringLiteral("Search string"));
  else if (bReplace || i == TextUtil::opTreeClades)
    lblFindReplace->setText(QStringLiteral("Paired Find/Replace strings"));
  if (i == TextUtil::opTreeOTUs)
    txtFileType->setText(QStringLiteral("dnd,nhm,txt,tre,tree"));
  lblInfo->setText(QString::fromStdString(TextUtil::HelpTexts()[static_cast<std::size_t>(i)])
                       .replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

TextUtil::Options frmTextUtil::CurrentOptions() const {
  TextUtil::Options o;
  o.iOperation = cboOperation->currentIndex();
  o.sFindStr = txtFindStr->toPlainText().toStdString();
  o.sFileType = txtFileType->text().toStdString();
  o.bCopy = optCopy->isChecked();
  o.bSort = chkSort->isChecked();
  return o;
}

void frmTextUtil::cmdOK_Click() {
  TextUtil::Hooks hooks;
  hooks.focusText = [this] { txtFindStr->setFocus(); };
  hooks.showChopProgress = [this](bool b) {
    lblProgress->setVisible(b);
    lblNumber->setVisible(b);
  };
  hooks.chopCount = [this](int k) { lblNumber->setText(QString::number(k)); };
  hooks.getConvParam = [](mBatch::ConvSeqFmtParam &p) { return frmBatchConvSeqFmt::GetConvSeqFmtParam(p); };
  bool bClose = false;
  {
    DialogRun::Scope running(run_, cmdOK);
    ErrHandler::Trap trap;
    trap.Step([&] { bClose = TextUtil::Run(CurrentOptions(), *progress_, hooks); });
  }
  lblProgress->hide();
  lblNumber->hide();
  if (run_.Stopped())
    QDialog::reject();
  else if (bClose)
    accept();
}

void frmTextUtil::reject() {
  if (run_.StopInstead())
    return;
  QDialog::reject();
}
