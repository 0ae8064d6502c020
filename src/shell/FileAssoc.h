// File association on a freedesktop desktop (GNOME, KDE, Xfce ...): after
// it, opening a sequence file of an associated extension from the file
// manager starts the program with the file's path as its only argument.
//
// One document type, application/x-orvak-document ("ORVAK Document"),
// plays the part of a registered document class; each extension adds a
// glob for it; one desktop entry opens the type with the program. Files,
// all under the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share):
//   mime/packages/orvak-document.xml    the type and its comment
//   mime/packages/orvak-ext-<ext>.xml   the glob *.<ext> (lower case; the
//                                       desktop matches it in any case)
//   applications/orvak-document.desktop the program's command for the type
// followed by update-mime-database and update-desktop-database when they
// are installed (run directly, never through a shell). Files are rewritten
// with the same content on every call, so registering twice does no harm.
// Nothing is ever removed.
//
// Extensions are checked: 1 to 32 letters, digits, "_", "-" or "+"; the
// program path in the desktop entry is quoted by the entry format's rules.
#pragma once

#include <string>
#include <vector>

namespace mFileAssociation {

// The list "Register all" registers, in this order (GB, gbk and NEX stand
// twice and are simply registered twice).
inline constexpr const char *kAllExtensions =
    "MEG,MEGA,IG,RST,MP,FAS,FASTA,FST,FFN,ffa,fsa,faa,PML,Nuc,PAML,ALN,CLU,GB,gbk,GCG,MSF,PHY,PHYLIP,GB,gbk,EMB,"
    "EMBL,SwProt,Str,Strider,Fit,Fitch,Zuk,Zuker,Ols,Olsen,PIR,NEX,PAUP,NEXUS,NEX,NX,NBR,NBRF,UNK,ABI,ALF,PLN,EXP,"
    "CTF,ZTR";

inline constexpr const char *kMimeType = "application/x-orvak-document";
inline constexpr const char *kDocumentName = "ORVAK Document";

// The extensions of kAllExtensions split at ",".
std::vector<std::string> AllExtensions();

// True for 1 to 32 characters, each a letter, digit, "_", "-" or "+" (no
// dot, slash, blank or wildcard).
bool IsValidExtension(const std::string &sExt);

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share. No trailing "/". Empty when neither is known.
std::string DataHome();

// The running program's own path (what the desktop entry starts).
std::string CurrentExecutable();

// sPath as one argument of a desktop entry's Exec line: in double quotes,
// with the characters the format reserves escaped. A path holding a line
// break or a NUL can't be written and raises error 5.
std::string QuoteExecArg(const std::string &sPath);

// The texts of the three files.
std::string DesktopEntryText(const std::string &sExecutable);
std::string DocumentTypeText();
std::string ExtensionGlobText(const std::string &sExt);

// Associates the extension sExt (given without its leading dot) with the
// program sExecutable. "." is put in front of sExt in the caller's
// variable first, as callers expect. Returns true when the files are in
// place; false for an extension that is not valid, an unknown data folder
// or any error while writing. bRefresh: run the desktop's database
// updaters afterwards (a batch of extensions refreshes once at its end).
bool CreateFileAssociation(std::string &sExt, const std::string &sExecutable = CurrentExecutable(),
                           bool bRefresh = true);

// Runs the desktop's database updaters on the data folder, when installed.
void RefreshDesktopDatabases();

// ---- The dialog's flow ------------------------------------------------------

// The instruction text the dialog shows (lines joined by CR LF).
std::string InstructionText();

// "Run" of the dialog. bInputExtension: associate the one extension sTyped
// and tell the user how it went. Otherwise associate every entry of
// AllExtensions() and list the failed ones ("." in front, one a line); no
// message when all succeed.
void RunAssociation(bool bInputExtension, const std::string &sTyped,
                    const std::string &sExecutable = CurrentExecutable());

} // namespace mFileAssociation
