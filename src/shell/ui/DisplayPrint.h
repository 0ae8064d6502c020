// Printing the display panel: the whole content or the selection, with its
// formatting, framed by an empty line before and after (as the print job
// has always started and ended). Print Preview draws the same pages.
#pragma once

class QPrinter;
class QTextEdit;
class QWidget;

namespace DisplayPrint {

// Prints the panel's selection (bSelectionOnly and something selected) or
// its whole content to the printer. Returns the number of pages printed.
int PrintPanel(QTextEdit *panel, QPrinter &printer, bool bSelectionOnly);

// File | Print: the printer dialog (preset to "Selection" when the panel
// has one), then the printout; Cancel prints nothing.
void FilePrint(QTextEdit *panel, QWidget *parent);

// File | Print Preview: a preview window of the whole content, not modal.
void FilePrintPreview(QTextEdit *panel, QWidget *parent);

} // namespace DisplayPrint
