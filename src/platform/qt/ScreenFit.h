// Windows that fit: never larger than the available area of the screen
// they open on (the screen less panels and docks) and placed inside it, and
// never so narrow that the window manager cuts their title. Sizes drawn in
// twips for another desktop, or grown by a large font, are brought back to
// the screen here rather than left running off it.
#pragma once

class QWidget;

namespace ScreenFit {

// The width a window needs for its whole title in the title bar: the title
// in a bold font plus room for the bar's buttons.
int TitleWidth(const QWidget *w);

// Widens w to TitleWidth when it is narrower, shrinks it to the available
// area of its screen (or the primary screen) when it is larger, and moves it
// so that it lies within that area.
void FitToScreen(QWidget *w);

// Makes every top-level window of the application (dialogs, message boxes,
// the main window) fit as it is shown; menus, tooltips and other pop-ups
// are left alone. Call once, after the QApplication is made.
void InstallForAllWindows();

} // namespace ScreenFit
