// The program's private temporary folder.
//
// Every temporary file and every outside-program run of one process lives
// under one folder that only the user can enter (mode 0700). It is made on
// first use under the system temporary folder and removed with everything
// in it when the process ends normally, so programs that insist on fixed
// file names (infile, outtree ...) never touch the user's own folders and
// nothing is left behind.
#pragma once

#include <string>

namespace TempDir {

// The system temporary folder: $TMPDIR when set and not empty, else /tmp.
// No trailing "/".
std::string SystemTempDir();

// The private folder (absolute, no trailing "/"), created on the first call.
// Throws std::system_error when it can't be made.
const std::string &Root();

// A fresh, empty subfolder of Root() for one outside-program run, named
// after sPrefix (characters other than letters, digits, "-" and "_" become
// "_"). Throws std::system_error when it can't be made.
std::string NewRunFolder(const std::string &sPrefix);

} // namespace TempDir
