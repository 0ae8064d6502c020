#include "formats/ui/frmBatchConvSeqFmt.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

namespace {

// Places are kept in twips as the layout was drawn; 15 twips to a pixel.
QRect Tw(int l, int t, int w, int h) { return QRect(l / 15, t / 15, w / 15, h / 15); }

} // namespace

frmBatchConvSeqFmt::frmBatchConvSeqFmt(const std::string &sDir, int iSeqFmt, QWidget *parent) : QDialog(parent) {
  setWindowTitle("Batch Convert Sequence Format");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(5070 / 15, 3135 / 15 - 30);
  auto *FrOpt = new QFrame(this);
  FrOpt->setGeometry(Tw(0, 0, 4935, 2415));
  auto *lblOutDir = new QLabel("Output directory", FrOpt);
  lblOutDir->move(120 / 15, 240 / 15);
  txtOutDir = new QLineEdit(QString::fromStdString(sDir), FrOpt);
  txtOutDir->setGeometry(Tw(1920, 240, 2055, 285));
  cmdBrowseOut = new QPushButton("Browse", FrOpt);
  cmdBrowseOut->setGeometry(Tw(4080, 240, 735, 255));
  auto *lblOutFmt = new QLabel("Output sequence format", FrOpt);
  lblOutFmt->move(120 / 15, 720 / 15);
  cboOutSeqFmt = new QComboBox(FrOpt);
  cboOutSeqFmt->setGeometry(Tw(1920, 720, 2895, 315));
  const char *types[] = {"DNA", "RNA", "Amino acid"};
  for (int i = 0; i < 3; ++i) {
    optSeqType[static_cast<std::size_t>(i)] = new QRadioButton(types[i], FrOpt);
    optSeqType[static_cast<std::size_t>(i)]->move(120 / 15, (1200 + 360 * i) / 15);
  }
  optSeqType[0]->setChecked(true);
  lblSeqNameLen = new QLabel("SeqName Length", FrOpt);
  lblSeqNameLen->move(3000 / 15, 1200 / 15);
  txtSeqNameLen = new QLineEdit("10", FrOpt);
  txtSeqNameLen->setAlignment(Qt::AlignRight);
  txtSeqNameLen->setGeometry(Tw(4320, 1200, 495, 285));
  lblSeqNameLen->hide();
  txtSeqNameLen->hide();
  cmdCancel = new QPushButton("Cancel", this);
  cmdCancel->setGeometry(Tw(2880, 2520, 975, 495));
  cmdDone = new QPushButton("Run", this);
  cmdDone->setGeometry(Tw(4080, 2520, 855, 495));

  for (const auto &e : mBatch::BatchFmtEntries())
    cboOutSeqFmt->addItem(QString::fromStdString(e));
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
    p.sOutFileType = mBatch::BatchFmtExtension(p.iSeqFmt);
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
