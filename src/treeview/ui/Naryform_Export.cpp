// Printing, pictures and text of the tree window.
#include "treeview/ui/Naryform.h"

#include "platform/Ui.h"
#include "treeview/ui/TreePainter.h"
#include "util/FileUtil.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <filesystem>

TreePicture Naryform::ExportPicture() { return model.ShownPicture(); }

bool Naryform::SavePicture(const QString &sPath) {
  const QString ext = QFileInfo(sPath).suffix().toLower();
  const QString fmt = ext == QLatin1String("svg") || ext == QLatin1String("pdf") || ext == QLatin1String("bmp")
                          ? ext.toUpper()
                          : QStringLiteral("PNG");
  return SavePicture(sPath, fmt);
}

bool Naryform::SavePicture(const QString &sPath, const QString &sFormat) {
  const TreePicture pic = ExportPicture();
  const std::string path = sPath.toStdString();
  // The picture goes to a temporary file beside the target and takes its
  // name only once written whole; a failure names the file and why, keeps
  // the old file and offers Retry.
  return ErrHandler::SaveStep(path, [&] {
    const QByteArray bytes = TreePainter::FileBytes(pic, sFormat);
    FileUtil::WriteTextFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
}

void Naryform::SavePictureAs(const char *sExt) {
  const std::string ext = sExt;
  const std::string list = ext == "png" ? "png,bmp" : ext;
  std::string path = FileUtil::GetFileNameDlg("Save", list, 2, NAryTree::CurrentFolder(), "");
  if (path.empty())
    return;
  // The command chose the format: a name that does not end in its
  // extension gets it ("fig.3" -> "fig.3.svg"), whatever follows the
  // name's last dot. PNG or BMP: the one the name ends in, else PNG.
  path = FileUtil::WithFormatExtension(path, ext == "png" ? std::vector<std::string>{"png", "bmp"}
                                                          : std::vector<std::string>{ext});
  const QString qpath = QString::fromStdString(path);
  const QString fmt = QFileInfo(qpath).suffix().toUpper();
  if (!SavePicture(qpath, fmt))
    return;
  Ui::MsgBox("Graphic image has been saved to " + path + " in " + fmt.toStdString() + " format.",
             Ui::vbInformation);
}

void Naryform::CopyPicture(bool bSvg) {
  const TreePicture pic = ExportPicture();
  auto *mime = new QMimeData;
  const QImage img = TreePainter::ToImage(pic);
  mime->setImageData(img);
  if (bSvg)
    mime->setData(QStringLiteral("image/svg+xml"), TreePainter::ToSvg(pic));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void Naryform::CopyTreeText(bool bRerooted) {
  std::string s;
  if (bRerooted) {
    if (!model.RerootedText(s))
      return;
  } else {
    s = model.ShownText();
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(s));
}

void Naryform::PasteTree() {
  model.PasteTree(QGuiApplication::clipboard()->text().toStdString());
  Refresh();
}

int Naryform::PrintTo(QPrinter &printer, bool bMultiPage) {
  if (!model.HasTree())
    return 0;
  int pages = 0;
  if (bMultiPage) {
    pages = TreePainter::Print(printer, ExportPicture(), false);
  } else {
    // One page: rows squeezed so that a tall tree fits the printable height.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double pageH = page.height() * 1440.0 / printer.resolution();
    pages = TreePainter::Print(printer, model.ShownPicture(pageH), true);
  }
  return pages;
}

void Naryform::Print(bool bMultiPage) {
  QPrinter printer(QPrinter::HighResolution);
  // A4 where the printer has it, else Letter.
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (printer.pageLayout().pageSize().id() != QPageSize::A4)
    printer.setPageSize(QPageSize(QPageSize::Letter));
  QPrintDialog dlg(&printer, this);
  dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dlg.exec() != QDialog::Accepted)
    return;
  PrintTo(printer, bMultiPage);
}

void Naryform::ShowPrintHelp() {
  Ui::MsgBox("The submenu 'Print tree (1 page)' under the 'File' menu is for printing a small tree that fits into one "
             "page; the tree is shrunk to the page and printed in high resolution (i.e., you can magnify the tree "
             "to any size and the picture will not be blurred).\r\n\r\n"
             "The submenu 'Print tree (multiple pages)' is for a large tree that spans over multiple pages: the tree "
             "is printed at the width of the page over as many pages as it needs.",
             Ui::vbInformation, "Help with print");
}
