#include "shell/ui/DisplayPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <memory>

namespace DisplayPrint {

namespace {

// The text to print as a document of its own: an empty line, the content
// (formats kept), an empty line.
std::unique_ptr<QTextDocument> PrintDocument(QTextEdit *panel, bool bSelectionOnly) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setDefaultFont(panel->document()->defaultFont());
  QTextCursor out(doc.get());
  const QTextCursor sel = panel->textCursor();
  const QTextDocumentFragment frag = bSelectionOnly && sel.hasSelection()
                                         ? sel.selection()
                                         : QTextDocumentFragment(panel->document());
  out.insertBlock();
  out.insertFragment(frag);
  out.insertBlock();
  return doc;
}

} // namespace

int PrintPanel(QTextEdit *panel, QPrinter &printer, bool bSelectionOnly) {
  auto doc = PrintDocument(panel, bSelectionOnly);
  // Lay the document out on the printer's page to know how many pages it
  // takes; QTextDocument::print paginates the same way.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  doc->documentLayout()->setPaintDevice(&printer);
  doc->setPageSize(page.size());
  const int iPages = doc->pageCount();
  doc->print(&printer);
  return iPages;
}

void FilePrint(QTextEdit *panel, QWidget *parent) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dlg(&printer, parent);
  const bool bSel = panel->textCursor().hasSelection();
  dlg.setOption(QAbstractPrintDialog::PrintSelection, bSel);
  dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (bSel)
    printer.setPrintRange(QPrinter::Selection);
  if (dlg.exec() != QDialog::Accepted)
    return;
  PrintPanel(panel, printer, printer.printRange() == QPrinter::Selection);
}

void FilePrintPreview(QTextEdit *panel, QWidget *parent) {
  auto *dlg = new QPrintPreviewDialog(parent);
  dlg->setObjectName(QStringLiteral("frmDocPreview"));
  dlg->setWindowTitle(QStringLiteral("Print Preview"));
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QTextEdit> source(panel);
  QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg, [source](QPrinter *p) {
    if (source)
      PrintPanel(source, *p, false);
  });
  dlg->show();
}

} // namespace DisplayPrint
