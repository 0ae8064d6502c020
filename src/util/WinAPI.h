// Operating-system services the rest of the system uses without touching
// the platform itself: the folder browser, temporary files, free memory,
// the network test and running outside programs.
//
// Paths are POSIX: folders end with "/" where the classic interface ended
// them with a backslash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace WinAPI {

// The folder chosen in the folder browser, opened on sStartFolder; an empty
// text when the user cancels.
std::string BrowseForFolder(const std::string &sTitle, const std::string &sStartFolder);

// The program's private temporary folder, ending with "/". Temporary files
// never go straight into the shared system folder.
std::string GetTempFolder();

// Creates a new, empty file named folder + the first three characters of
// the prefix + one to four upper-case hexadecimal digits + ".TMP" and
// returns its full name. Blanks are trimmed from both arguments first; a
// blank folder becomes GetTempFolder(), an empty prefix "vek"; the caller's
// variables receive these values. The file is created exclusively, so two
// calls never return the same name. A folder that can't be written (or
// holds no free name) raises error 5 naming the folder.
std::string MakeTempFileName(std::string &sFolder, std::string &sPrefix);

// Available physical memory in bytes; 0 when the query fails.
std::int64_t GetFreeMemEX();

// True when a network interface other than the loopback is up.
bool IsNetworkPresent();
// The same, read from a folder laid out like /sys/class/net (for tests).
bool IsNetworkPresent(const std::string &sSysClassNet);

// Runs a program (args: program first, then its arguments, never a shell
// command line) in sWorkDir (empty: the current folder).
// - no program: sErr = "The program could not be run:" CRLF CRLF "no
//   command was given."; false.
// - it can't be started (missing, not executable, bad folder): sErr = "The
//   program could not be run:" CRLF CRLF "this command could not be started
//   (the program is missing or cannot be run):" CRLF CRLF + the arguments
//   joined with blanks; false.
// - bWait false: true as soon as it runs; it goes on by itself.
// - bWait true: waits for its end. Exit code 0: true, sErr untouched. Any
//   other end (exit code not 0, killed by a signal): sErr = "The program
//   could not be run:" CRLF CRLF "The following command " CRLF CRLF + command
//   + CRLF CRLF "did not exit correctly." followed by the program's output;
//   false.
// bHide is accepted for the callers' sake: programs run without a window
// here anyway. psOutput, when given, receives the program's merged
// standard output and error.
bool ExecuteAndWait(const std::vector<std::string> &args, bool bWait, bool bHide, std::string &sErr,
                    const std::string &sWorkDir = "", std::string *psOutput = nullptr);

} // namespace WinAPI
