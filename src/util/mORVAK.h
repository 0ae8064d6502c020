// Program-wide state of the workbench shell: the one settings object, the
// current data file and the texts that head reports.
#pragma once

#include "util/clsIni.h"

#include <string>

namespace mORVAK {

// Path of the current data file.
extern std::string sCurFile;
// "Version " and the program's three version numbers.
extern std::string sVersion;
// The literature references at the head of reports.
extern std::string sCitation;

// The settings object, made on first use from ORVAK.INI in SettingsFolder();
// the default folders are the user's home folder.
clsIni &objIni();

// Destroys the settings object, which writes the settings (end of run). The
// next objIni() reads them afresh.
void ReleaseIni();

// $XDG_CONFIG_HOME/orvak, or $HOME/.config/orvak when that variable is unset,
// empty or relative. Made (mode 0700) when missing.
std::string SettingsFolder();

// $HOME, or the account's home folder when HOME is unset.
std::string HomeFolder();

// The folder that holds the program's data/ (scoring matrices, codon-usage
// tables, help pages) and examples/, found from where the running program
// lies, never from the current folder: see FindProgramFolder. "" when none
// is found. SetProgramFolder replaces it (trailing "/" dropped; "" goes
// back to the search).
std::string ProgramFolder();
void SetProgramFolder(const std::string &sFolder);
// ProgramFolder() + "/data".
std::string DataFolder();

// The program folder of a program at sExePath: "<prefix>/share/orvak"
// beside an installed "<prefix>/bin/orvak", else the nearest folder at or
// above the program's own that holds data/matrices (a build tree inside
// the source tree, a program unpacked beside its data). "" when none.
std::string FindProgramFolder(const std::string &sExePath);

} // namespace mORVAK
