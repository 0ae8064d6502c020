// Pasting nothing. The rich-text and plain-text boxes of Qt 6.4 read the
// first format of what they paste without asking whether there is one: a
// paste from an empty clipboard (nothing copied yet, a copy of nothing, or
// a clipboard another program emptied) kills the program at once. These
// helpers keep every paste road of the program's text boxes away from an
// empty clipboard: the paste keys (Ctrl+V, Shift+Insert) and the middle
// click that pastes the selection, in every window, and the Paste commands
// of the menus, which ask ClipboardHolds first.
#pragma once

#include <QClipboard>

class QMimeData;

namespace PasteGuard {

// Whether the clipboard (or the selection) holds anything in any form.
bool ClipboardHolds(QClipboard::Mode mode = QClipboard::Clipboard);
// Whether source holds anything in any form (false for none at all).
bool Holds(const QMimeData *source);

// Makes a paste of nothing into any text box of the application do
// nothing. Call once, after the QApplication is made; calling it again
// adds nothing.
void InstallForAllTextBoxes();

} // namespace PasteGuard
