#include "formats/ui/frmBatchConvSeqFmt.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include "platform/qt/ScreenFit.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cctype>

namespace {

// The list shows, and the answer carries, lower-case extensions: the files
// written get ".fas", ".phy" ..., as Linux tools expect.
std::string LowerExt(std::string s) {
  const std::size_t star = s.rfind('*');
  for (std::size_t i = star == std::string::npos ? 0 : star; i < s.size(); ++i)
    s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
  return s;
}

} // namespace

frmBatchConvSeqFmt::frmBatchConvSeqFmt(const std::string &sDir, int iSeqFmt, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmBatchConvSeqFmt"));
  setWindowTitle("Batch Convert Sequence Format");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Laid out, not placed: every caption and both buttons keep the room
  // they need at any font size.
  auto *FrOpt = new QFrame(this);
  auto *grid = new QGridLayout(FrOpt);
  auto *lblOutDir = new QLabel("Output directory", FrOpt);
  txtOutDir = new QLineEdit(QString::fromStdString(sDir), FrOpt);
  txtOutDir->setMinimumWidth(txtOutDir->fontMetrics().averageCharWidth() * 30);
  cmdBrowseOut = new QPushButton("Browse", FrOpt);
  grid->addWidget(lblOutDir, 0, 0);
  grid->addWidget(txtOutDir, 0, 1, 1, 2);
  grid->addWidget(cmdBrowseOut, 0, 3);
  auto *lblOutFmt = new QLabel("Output sequence format", FrOpt);
  cboOutSeqFmt = new QComboBox(FrOpt);
  cboOutSeqFmt->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  grid->addWidget(lblOutFmt, 1, 0);
  grid->addWidget(cboOutSeqFmt, 1, 1, 1, 3);
  const char *types[] = {"DNA", "RNA", "Amino acid"};
  for (int i = 0; i < 3; ++i) {
    optSeqType[static_cast<std::size_t>(i)] = new QRadioButton(types[i], FrOpt);
    grid->addWidget(optSeqType[static_cast<std::size_t>(i)], 2 + i, 0);
  }
  optSeqType[0]->setChecked(true);
  lblSeqNameLen = new QLabel("SeqName Length", FrOpt);
  txtSeqNameLen = new QLineEdit("10", FrOpt);
  txtSeqNameLen->setAlignment(Qt::AlignRight);
  txtSeqNameLen->setMaximumWidth(txtSeqNameLen->fontMetrics().averageCharWidth() * 8);
  grid->addWidget(lblSeqNameLen, 2, 2, Qt::AlignRight);
  grid->addWidget(txtSeqNameLen, 2, 3);
  grid->setColumnStretch(1, 1);
  lblSeqNameLen->hide();
  txtSeqNameLen->hide();

  cmdCancel = new QPushButton("Cancel", this);
  cmdDone = new QPushButton("Run", this);
  cmdDone->setDefault(true);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdDone);
  auto *top = new QVBoxLayout(this);
  top->addWidget(FrOpt);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetMinimumSize);

  for (const auto &e : mBatch::BatchFmtEntries())
    cboOutSeqFmt->addItem(QString::fromStdString(LowerExt(e)));
  // Formats the writer doesn't write stay visible but can't be chosen; a
  // batch of files that all fail would be the only result.
  if (auto *model = qobject_cast<QStandardItemModel *>(cboOutSeqFmt->model()))
    for (int i = 0; i < mBatch::kNumBatchFmt; ++i)
      if (mBatch::BatchFmtOutCode(i) < 0)
        model->item(i)->setEnabled(false);
  connect(cboOutSeqFmt, &QComboBox::currentIndexChanged, this, [this] { cboOutSeqFmt_Changed(); });
  const int iStart = mBatch::BatchFmtOutCode(iSeqFmt) >= 0 ? iSeqFmt : mBatch::kBatchFmtFASTA;
  cboOutSeqFmt->setCurrentIndex(iStart);
  cboOutSeqFmt_Changed();

  connect(cmdBrowseOut, &QPushButton::clicked, this, [this] { cmdBrowseOut_Click(); });
  connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    bDone = false;
    close();
  });
  adjustSize();
  ScreenFit::FitToScreen(this);
}

void frmBatchConvSeqFmt::cboOutSeqFmt_Changed() {
  const bool bPhylip = cboOutSeqFmt->currentIndex() == mBatch::kBatchFmtPHYLIP;
  lblSeqNameLen->setVisible(bPhylip);
  txtSeqNameLen->setVisible(bPhylip);
}

void frmBatchConvSeqFmt::cmdBrowseOut_Click() {
  ErrHandler::Trap trap;
  trap.Step([&] {
    const std::string sText = txtOutDir->text().toStdString();
    const std::string sStart =
        FileUtil::IsDirectory(sText) ? sText : mORVAK::objIni().GetDefaultSaveDir();
    const std::string sDir = Ui::BrowseForFolder("Select data directory", sStart);
    if (!sDir.empty())
      txtOutDir->setText(QString::fromStdString(sDir));
  });
}

void frmBatchConvSeqFmt::cmdDone_Click() {
  cmdDone->setEnabled(false);
  ErrHandler::Trap trap;
  trap.Step([&] {
    mBatch::ConvSeqFmtParam p;
    p.sOutDir = txtOutDir->text().toStdString();
    p.iSeqFmt = static_cast<std::uint8_t>(cboOutSeqFmt->currentIndex());
    p.MaxSeqNameLen = mBatch::ParseNameWidth(txtSeqNameLen->text().toStdString());
    const int iOpt = optSeqType[2]->isChecked() ? 2 : optSeqType[1]->isChecked() ? 1 : 0;
    mBatch::SeqTypeFlags(iOpt, p.bIsDNA, p.Seqtype);
    p.sOutFileType = LowerExt(mBatch::BatchFmtExtension(p.iSeqFmt));
    answer = p;
    bDone = true;
    close();
  });
}

bool frmBatchConvSeqFmt::GetConvSeqFmtParam(mBatch::ConvSeqFmtParam &p) {
  frmBatchConvSeqFmt dlg(p.sOutDir, p.iSeqFmt);
  dlg.exec();
  if (!dlg.bDone)
    return false;
  p = dlg.answer;
  return true;
}

bool frmBatchConvSeqFmt::GetConvSeqFmtParam(std::string &InOutDir, std::uint8_t &InOutSeqFmt,
                                            std::string &sOutFileType, std::int32_t &MaxSeqNameLen, bool &bIsDNA,
                                            std::string &Seqtype) {
  mBatch::ConvSeqFmtParam p;
  p.sOutDir = InOutDir;
  p.iSeqFmt = InOutSeqFmt;
  if (!GetConvSeqFmtParam(p))
    return false;
  InOutDir = p.sOutDir;
  InOutSeqFmt = p.iSeqFmt;
  sOutFileType = p.sOutFileType;
  MaxSeqNameLen = p.MaxSeqNameLen;
  bIsDNA = p.bIsDNA;
  Seqtype = p.Seqtype;
  return true;
}
