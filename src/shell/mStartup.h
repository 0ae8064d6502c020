// Program-wide values the start-up sets before any window exists, the
// rules of the splash wait, and where the program finds its own folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mMain {

// Placeholder names handed to outside libraries and programs are this
// prefix followed by the sequence's index. Fixed for the whole run.
extern std::string sOTUPrefix;
// (The download page, mMain::sDownloadPage, lives with the format table in
// formats/mMain.h; InitGlobals sets it.)

// Addresses shown in the welcome text.
inline constexpr const char *kDownloadPage = "https://orvak.example.org/download";
inline constexpr const char *kLabManualPage = "https://orvak.example.org/tutorials/orvak-lab-manual.pdf";

// Start-up steps 2 and 3: the OTU prefix and the download page.
void InitGlobals();

// Always false: the delivered program never runs inside a development
// environment; callers then take ProgramFolder() as their base folder.
bool InIDE();

// The file named on the command line: the first argument after the
// program's own path that is not empty, or "" when there is none. A
// relative path is made absolute against sCurrentDir so that the recent
// list keeps full paths.
std::string CommandLineFile(const std::vector<std::string> &args, const std::string &sCurrentDir);

// The splash's start time: the clock (seconds since midnight) rounded to a
// whole second, a half to the even neighbour.
std::int32_t SplashStartTime(double dClock);
// How long the splash stays up after the main window has loaded at clock
// dClock: until the clock has passed the start time plus 2 seconds, so
// between 1.5 and 2.5 seconds. Measured as a duration, the wait also ends
// when midnight falls inside it.
double SplashWaitSeconds(double dClock);

// "Version 7.3.12": decimal integers, no padding.
std::string VersionText(int iMajor, int iMinor, int iRevision);

// The two literature references, newer and older, each one line; the
// citation text heading reports is the older, CR LF CR LF, the newer.
std::string NewerReference();
std::string OlderReference();
std::string CitationText();

// The second-copy warning of the splash: its text and title for the
// executable's file name (folder already removed).
std::string SecondCopyText(const std::string &sExeName);
std::string SecondCopyTitle(const std::string &sExeName);

// The folder that holds examples/ and data/ (no trailing "/"):
// mORVAK::ProgramFolder, found from where the program lies.
void SetProgramFolder(const std::string &sFolder);
std::string ProgramFolder();

} // namespace mMain
