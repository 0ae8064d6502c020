// Drawing of the plot record, its data file, clipboard copies and the
// suggested citation.
#include "structure/ui/RNAPlot.h"

#include "platform/Ui.h"
#include "structure/RnaParams.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

void RNAPlot::Paint(QPainter &p, const std::string &sSeq, bool) const {
  QFont font("Times New Roman");
  font.setBold(true);
  font.setPointSizeF(sngFontSize);
  p.setFont(font);
  const QFontMetricsF fm(font);
  const double cw = fm.horizontalAdvance('0'), ch = fm.height();
  QPen pen(p.device() ? QApplication::palette().color(QPalette::WindowText) : Qt::black);
  pen.setWidth(static_cast<int>(std::nearbyint(sngLineWidth))); // whole pixels, halves to even
  p.setPen(pen);
  const int32_t n = tPlot.lNumBase;
  auto lx = [&](int32_t i) { return tPlot.sngX[static_cast<size_t>(i)] * sngXScale + cw / 2; };
  auto ly = [&](int32_t i) { return tPlot.sngY[static_cast<size_t>(i)] * sngYScale + ch / 2; };
  if (chkPair->isChecked())
    for (int32_t k = 0; k < tPlot.lNumPair; ++k)
      p.drawLine(QPointF(lx(tPlot.lPairI[static_cast<size_t>(k)]), ly(tPlot.lPairI[static_cast<size_t>(k)])),
                 QPointF(lx(tPlot.lPairJ[static_cast<size_t>(k)]), ly(tPlot.lPairJ[static_cast<size_t>(k)])));
  if (chkBackBone->isChecked())
    for (int32_t i = 1; i < n; ++i)
      p.drawLine(QPointF(lx(i - 1), ly(i - 1)), QPointF(lx(i), ly(i)));
  if (!chkNucVisible->isChecked())
    return;
  // Letters come last, each on its own ground: the lines end at the letters'
  // centres and would otherwise run through them at any line width.
  const QColor ground = QApplication::palette().color(QPalette::Base);
  for (int32_t i = 0; i < n; ++i) {
    // A record read from a file may be longer than the chosen sequence.
    const char c = static_cast<size_t>(i) < sSeq.size() ? sSeq[static_cast<size_t>(i)] : '?';
    const QRectF cell(tPlot.sngX[static_cast<size_t>(i)] * sngXScale, tPlot.sngY[static_cast<size_t>(i)] * sngYScale,
                      cw, ch);
    p.fillRect(cell, ground);
    p.drawText(cell, Qt::AlignCenter, QString(QChar(c)));
  }
}

bool RNAPlot::DrawPlot(const std::string &sSeq) {
  lblInfo->setText("Plotting ......");
  const bool bases = chkNucVisible->isChecked(), backbone = chkBackBone->isChecked(), pairs = chkPair->isChecked();
  if (!bases && !backbone) {
    if (!pairs) {
      Ui::MsgBox("You have set the options to make everything invisible. I assume that this is not what you intended "
                 "and have ignored your request.",
                 Ui::vbOKOnly | Ui::vbExclamation, "Warning");
      return false;
    }
    if (Ui::MsgBox("You have set the options to make neither the bases nor the backbone visible. Is this really what "
                   "you want?",
                   Ui::vbYesNo | Ui::vbQuestion, "Warning") != Ui::vbYes)
      return false;
  }
  const QFontMetricsF fm([this] {
    QFont f("Times New Roman");
    f.setPointSizeF(sngFontSize);
    return f;
  }());
  // The picture is the drawing's size, at least the visible area and at
  // most MaxPictureSide() in each direction: the spacing scales are held
  // where the drawing fills that side, so that no click enlarges it further,
  // and each drawing makes a new picture of its own size, so that clicks
  // back give the memory back.
  const QSize view = frPic->viewport()->size();
  const double margin = 2 * fm.height() + 4;
  const double side = MaxPictureSide();
  const double ext[2] = {std::isfinite(tPlot.sngWidth) ? std::max(0.0, double(tPlot.sngWidth)) : 0.0,
                         std::isfinite(tPlot.sngHeight) ? std::max(0.0, double(tPlot.sngHeight)) : 0.0};
  double *const scale[2] = {&sngXScale, &sngYScale};
  for (int k = 0; k < 2; ++k) {
    if (!std::isfinite(*scale[k]) || *scale[k] < 0)
      *scale[k] = 0;
    if (ext[k] > 0)
      *scale[k] = std::min(*scale[k], std::max(0.0, side - margin) / ext[k]);
  }
  const int w = std::clamp(static_cast<int>(ext[0] * sngXScale + margin), view.width(), static_cast<int>(side));
  const int h = std::clamp(static_cast<int>(ext[1] * sngYScale + margin), view.height(), static_cast<int>(side));
  Picture1->resize(w, h);
  image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(QApplication::palette().color(QPalette::Base));
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Paint(p, sSeq, true);
  }
  Picture1->update();
  // The energy holds at the temperature of the fold; a record read from a
  // file does not say at which temperature it was folded.
  std::string sInfo = "MFE = " + StrUtil::FormatGeneral(tPlot.dMFE);
  if (!std::isnan(dFoldT_))
    sInfo += " at " + StrUtil::FormatGeneral(dFoldT_) + " degrees Celsius";
  lblInfo->setText(QString::fromStdString(sInfo));
  return true;
}

int RNAPlot::MaxPictureSide() const {
  const QSize view = frPic->viewport()->size();
  return std::max({kMaxPictureSide, view.width(), view.height()});
}

QByteArray RNAPlot::PlotSvg(const std::string &sSeq) const {
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  QSvgGenerator gen;
  gen.setOutputDevice(&buf);
  gen.setSize(image.size());
  gen.setViewBox(QRect(QPoint(0, 0), image.size()));
  gen.setTitle("RNA secondary structure");
  {
    QPainter p(&gen);
    Paint(p, sSeq, false); // the same figure as on screen, not mirrored
  }
  return buf.data();
}

void RNAPlot::CopyBitmap() {
  QApplication::clipboard()->setImage(image);
  Ui::MsgBox("Plot copied. You may now go to a graphic program such as MS PowerPoint and click Paste.");
}

void RNAPlot::CopySvg() {
  auto *mime = new QMimeData;
  mime->setData("image/svg+xml", PlotSvg(ChosenSeq()));
  mime->setImageData(image);
  QApplication::clipboard()->setMimeData(mime);
  Ui::MsgBox("Plot copied as an SVG picture (and a bitmap). You may now paste it into a drawing or presentation "
             "program.");
}

void RNAPlot::SaveData() {
  std::string sPath =
      FileUtil::GetFileNameDlg("Supply a file name and leave the extension as is.", "RNAPLotData", 2, "", "");
  if (sPath.empty())
    return;
  // The plot data's extension ends the name ("fold.v2" -> "fold.v2.rnaplotdata").
  sPath = FileUtil::WithFormatExtension(sPath, {"RNAPLotData"});
  const std::string bytes = SecondaryStruct::PlotDataBytes(tPlot);
  // The file is written whole: no bytes of an older, longer file remain. A
  // write that fails names the file, says why and keeps the old one.
  if (!ErrHandler::SaveStep(sPath, [&] { FileUtil::WriteTextFile(sPath, bytes); }))
    return;
  Ui::MsgBox("The plot data has been saved to file " + sPath +
                 ". You may view the plot later by clicking File|Open saved plot data in this window.",
             Ui::vbOKOnly, "File Saved");
}

void RNAPlot::OpenData() {
  const std::string sPath = FileUtil::GetFileNameDlg("Open RNA plot data", "RNAPLotData", 1, "", "");
  if (sPath.empty())
    return;
  QFile f(QString::fromStdString(sPath));
  if (!f.open(QIODevice::ReadOnly)) {
    Ui::MsgBox("Cannot read " + sPath + ".", Ui::vbExclamation);
    return;
  }
  const QByteArray raw = f.readAll();
  SecondaryStruct::RNAPlotData p;
  std::string err;
  if (!SecondaryStruct::ReadPlotDataBytes(std::string(raw.constData(), static_cast<size_t>(raw.size())), p, err)) {
    Ui::MsgBox(sPath + " is not RNA plot data: " + err + ".", Ui::vbExclamation);
    return; // the current plot stays
  }
  tPlot = std::move(p);
  dFoldT_ = std::nan("");
  DrawPlot(ChosenSeq());
}

void RNAPlot::Cite() {
  const std::string brk = "\r\n\r\n";
  // A user's parameter file is read over the shipped set: name it.
  const auto params = RnaParams::Current();
  const std::string sParams = RnaParams::IsShipped(*params)
                                  ? "the Turner 2004 nearest-neighbour parameters (Mathews et al. 2004)"
                                  : "the " + RnaParams::SourceDescription(*params) +
                                        ", read over the Turner 2004 set (Mathews et al. 2004)";
  const std::string text =
      "The RNA secondary structures were folded and drawn with ORVAK, which implements minimum-free-energy folding "
      "(Zuker and Stiegler 1981) with " + sParams + ", "
      "suboptimal structures (Wuchty et al. 1999) and tree edit distances (Zhang and Shasha 1989)." + brk +
      "Zuker M, Stiegler P. 1981. Optimal computer folding of large RNA sequences using thermodynamics and auxiliary "
      "information. Nucleic Acids Res 9:133-148." + brk +
      "Mathews DH, Disney MD, Childs JL, Schroeder SJ, Zuker M, Turner DH. 2004. Incorporating chemical modification "
      "constraints into a dynamic programming algorithm for prediction of RNA secondary structure. Proc Natl Acad "
      "Sci USA 101:7287-7292." + brk + mORVAK::sCitation + brk;
  if (Ui::MsgBox(text + "\r\nDo you want to copy this to the clipboard so that you can paste into your manuscript?",
                 Ui::vbYesNo | Ui::vbQuestion, "Suggested citation") != Ui::vbYes)
    return;
  QApplication::clipboard()->setText(QString::fromStdString(text));
  Ui::MsgBox("The text is now in the clipboard. You can now move to WORD or any other word-processing software and "
             "paste.");
}
