// What the main window may hand to the desktop to open: web addresses
// (http and https) and the program's own help pages. Links come from text
// the user can load (a report, a data file shown in the panel), so anything
// else - other schemes, local programs, documents elsewhere - is refused
// rather than launched.
#pragma once

#include <string>

namespace ShellOpen {

// The address to open for sTarget, or "" when it must not be opened:
// "http://..." and "https://..." (scheme in any letter case, at least one
// character after "//", no blanks or control characters) come back as
// they are; a path naming an existing ".html"/".htm" file inside
// sHelpFolder (after resolving "..", links and the like) comes back as a
// "file://" address.
std::string SafeAddress(const std::string &sTarget, const std::string &sHelpFolder);

// Whether the desktop has a program to show the address: xdg-open and
// either $BROWSER, a web browser on the PATH, or a program registered with
// xdg-mime for web pages (text/html for a "file://" address).
bool CanShow(const std::string &sAddress);

// What the user is told when no web browser takes the address: which page
// it was, so that it can be opened by hand.
std::string NoBrowserText(const std::string &sAddress);

// The folder of the help pages below the program folder.
std::string HelpFolder(const std::string &sProgramFolder);
// The start page of the help: HelpFolder + "index.html".
std::string HelpIndex(const std::string &sProgramFolder);

} // namespace ShellOpen
