// Hands a web address or one of our help pages to the desktop; anything
// else is refused (see shell/ShellOpen.h). Fire and forget.
#pragma once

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
  QDesktopServices::openUrl(QUrl(QString::fromStdString(sAddr)));
  return true;
}

} // namespace ShellOpenUi
