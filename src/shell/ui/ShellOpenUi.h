// Hands a web address or one of our help pages to the desktop; anything
// else is refused (see shell/ShellOpen.h). When the desktop has no program
// to take it (no browser, no xdg-open), the user is told so and given the
// page's address.
#pragma once

#include "platform/Ui.h"
#include "shell/ShellOpen.h"
#include "shell/mStartup.h"

#include <QDesktopServices>
#include <QUrl>

#include <string>

namespace ShellOpenUi {

// True when the address was handed on.
inline bool OpenSafely(const std::string &sTarget) {
  const std::string sAddr = ShellOpen::SafeAddress(sTarget, ShellOpen::HelpFolder(mMain::ProgramFolder()));
  if (sAddr.empty())
    return false;
  // Qt hands the address to xdg-open, which fails without a word when no
  // program takes it: that is found out first.
  if (!ShellOpen::CanShow(sAddr) || !QDesktopServices::openUrl(QUrl(QString::fromStdString(sAddr)))) {
    Ui::MsgBox(ShellOpen::NoBrowserText(sAddr), Ui::vbExclamation, "No web browser");
    return false;
  }
  return true;
}

} // namespace ShellOpenUi
