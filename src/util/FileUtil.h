// File-level operations shared by the whole system: whole files and parts
// of files read as text or bytes, text files written plainly or with a
// backup of the file they replace, the open and save dialogs with the
// system's one style of filter text, path splitting, environment folders,
// and the chopping of a text file too large to load into pieces.
//
// Texts are bytes: files are read and written in binary, one character per
// byte, with nothing added or translated. Paths are POSIX; "/" is the one
// folder separator. Byte positions of the interface are 1-based.
#pragma once

#include "util/ErrHandler.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FileUtil {

// ---- Reading ---------------------------------------------------------------

// The whole file. Never raises: on failure returns an empty text, extends
// the error chain with "Error in function GetFileText" and, when vErr is
// given, leaves the error there.
std::string GetFileText(const std::string &sPath, std::optional<OrvakError> *vErr = nullptr);

// lLen bytes from the 1-based byte position lStart; fewer when the file
// ends sooner (the text then holds only the bytes that exist). Never
// raises: on failure returns an empty text and, when vErr is given, leaves
// the error there.
std::string ReadFilePart(const std::string &sPath, std::int64_t lStart, std::int64_t lLen,
                         std::optional<OrvakError> *vErr = nullptr);

// True when the start of a file (sHead) is not text: it holds a NUL byte,
// or more than one in a hundred of its bytes are control characters other
// than tab, line breaks and form feed. Pictures, archives, compressed and
// UTF-16 files all count as binary.
bool LooksBinary(std::string_view sHead);

// The file's name without its folder (all of sPath when it has no '/').
std::string BareName(const std::string &sPath);

// The file's bytes followed by one 0 (file length + 1 elements). Raises on
// failure.
std::vector<std::uint8_t> ReadFileBytes(const std::string &sPath);

// lLast + 1 bytes from the 1-based position lPos of a file the caller has
// opened (binary); the file stays open. A position below 1 raises error 63,
// a file that ends before the last byte error 62.
std::vector<std::uint8_t> ReadBytesAt(std::istream &file, std::int64_t lPos, std::int64_t lLast);

// ---- Writing ---------------------------------------------------------------

// The file a write lands in: a symbolic link is followed, so that saving
// through it replaces the file it points to, not the link.
std::string WriteTarget(const std::string &sPath);

// Writes the text's bytes as the whole file. The bytes go to a temporary
// file beside the target, are flushed to disk and then renamed over it, so
// a failed or interrupted save leaves the old file whole. A symbolic link
// is followed; a replaced file keeps its permissions, a new one gets
// uNewMode less the umask. Raises on failure (nothing left behind).
void WriteTextFile(const std::string &sPath, const std::string &sText, unsigned uNewMode = 0666);

// The same writer for a file made piece by piece: the pieces go to the
// temporary file, Commit puts it in place. Destroyed without Commit (an
// error on the way), it removes the temporary file and the target is
// untouched. Write and Commit raise on failure.
class SaveStream {
public:
  explicit SaveStream(const std::string &sPath, unsigned uNewMode = 0666);
  ~SaveStream();
  SaveStream(const SaveStream &) = delete;
  SaveStream &operator=(const SaveStream &) = delete;
  void Write(std::string_view s);
  void Commit();

private:
  void Flush();
  std::string sPath_, sTarget_, sFolder_, sTemp_;
  std::string buf_;
  int fd_ = -1;
  bool bDone_ = false;
};

// Copies the file sSource to sTarget through the same writer: the copy
// goes to a temporary file beside sTarget and takes its name only when it
// has fully reached the disk, so a copy that fails (a full disk) leaves an
// existing sTarget as it was. A new file gets sSource's permissions less
// the umask; a replaced one keeps its own. Raises on failure; a source
// that can't be read names sSource, a failed write names sTarget.
void CopyFile(const std::string &sSource, const std::string &sTarget);

// Writes sText as the whole file sPath through the atomic writer, keeping
// a file it replaces as sPath + ".tmp" (replacing an older backup of the
// same file). True when there was such a file: sBackup is then the
// backup's name. Raises on failure, leaving the file, its older backup and
// the folder as they were; run it inside ErrHandler::SaveStep.
bool WriteTextFileWithBackup(const std::string &sPath, const std::string &sText, std::string &sBackup);

// Writes vText to sPath keeping the file it replaces. An existing file is
// first renamed to sPath + ".tmp" beside it (replacing an older backup of
// the same file); bMoved becomes true and sBackup that name. Returns true
// when the text went to sPath. When writing fails for a file that existed,
// the text goes to a new temporary file in the same folder, the user is
// told so, sPath becomes that file's name and the result is false. A new
// file that can't be written gives false with no message. bMoved and
// sBackup are left alone unless the file existed. A save the user asked
// for takes WriteTextFileWithBackup inside ErrHandler::SaveStep instead:
// this one says nothing of a new file it could not write.
bool SafeWriteText(std::string &sPath, const std::string &vText, bool &bMoved, std::string &sBackup);

// ---- File dialogs ----------------------------------------------------------

// The one filter entry for a list of extensions without dots, one or
// several joined by commas: "txt" -> "TXT Files (*.txt)|*.txt|",
// "fas,fasta" -> "FILES (*.fas;*.fasta)|*.fas;*.fasta|". Blanks stay.
std::string MakeFilterText(const std::string &sExtList);

// The path a save gets when the user typed a name without an extension:
// sPath with the first pattern of filter entry iFilterIndex (1-based) of a
// filter text ("Pearson/FASTA (*.FAS)|*.FAS|...") added in lower case
// (".fas"). A name that has an extension, an entry whose first pattern is
// "*" or "*.*", or an index outside the filter leaves sPath as it is.
std::string AddDefaultExtension(const std::string &sPath, const std::string &sFilter, int iFilterIndex);

// The path a save in a chosen format writes to: sPath as it is when its
// name ends in one of the format's extensions (sExts, without dots,
// compared without regard to case), else sPath with "." and the first of
// them added: "fig.3" saved as SVG is "fig.3.svg", "Homo.sapiens" as PDF
// "Homo.sapiens.pdf", "tree.SVG" stays. The format is the one chosen, never
// one guessed from what follows the name's last dot.
std::string WithFormatExtension(const std::string &sPath, const std::vector<std::string> &sExts);

// Open (iOpen1Save2 = 1) or save dialog; the chosen path, or an empty text
// when the user cancels. After a confirmed choice the current folder is the
// chosen file's folder when that folder can be entered; one that can't
// (missing, no access) is left to the save or read that follows, which says
// what is wrong in words. A save name typed without an extension gets the
// chosen entry's (AddDefaultExtension).
std::string GetFileNameDlg(const std::string &sTitle, const std::string &sExtList, short iOpen1Save2,
                           const std::string &sInitDir, const std::string &sFileName);

// Open dialog choosing several files. False when cancelled (sNames and
// sFolder untouched). One file: sNames = {its full path}, sFolder its
// folder with "/" at the end. Several: sFolder is the folder (no "/" at the
// end) and sNames the bare names. Callers change to sFolder and open each
// element as it stands, which works in both cases.
bool GetFileNamesDlg(const std::string &sTitle, const std::string &sExtList, const std::string &sInitDir,
                     std::vector<std::string> &sNames, std::string &sFolder);

// ---- Paths -----------------------------------------------------------------

// bKeepFolder true: the path without its extension; false: the bare name
// without folder and extension. A dot that starts a name (".fas",
// "dir/.profile") is part of the name, not an extension.
std::string StripFileExt(const std::string &sPath, bool bKeepFolder);

// The path up to and including its last "/"; the whole path when it holds
// none.
std::string GetFolderPart(const std::string &sPath);

// sFolder with "/" appended unless it already ends with one ("" -> "/").
std::string AddBackslash(const std::string &sFolder);

// True when sPath (not blank) names an ordinary file: not a folder and not
// hidden (name starting with "."). A name with * or ? matches the entries
// of its folder as a listing does (ignoring case).
bool FileExists(const std::string &sPath);

// True when sPath names an existing folder.
bool IsDirectory(const std::string &sPath);

// The ordinary, not hidden files of sFolder whose extension is one of
// sExtList (one extension, or several joined by commas; blanks are dropped
// then), matched ignoring case, sorted by name within each extension, as
// bare names. lCount = their number. With one extension and no match sNames
// is left as it was.
void ListFilesByExt(const std::string &sFolder, const std::string &sExtList, std::vector<std::string> &sNames,
                    std::int32_t &lCount);

// Folders and values from the environment, each with "/" at the end:
// 0 $HOME, 1 "/", 2 the system temporary folder ($TMPDIR or /tmp), 3 the
// documents folder ($XDG_DOCUMENTS_DIR, else $HOME/Documents), 4 $SHELL,
// 5 "Linux", 6 $PATH, 7 nothing; other codes give an empty text.
std::string GetEnvFolder(short iCode);

// ---- Chopping --------------------------------------------------------------

// Cuts sFile into pieces sOutDir + B + k + "." + X (B the bare name, X the
// file's extension; no "." when it has none), reading lChunkLen bytes at a
// time. Every piece but the last ends just before an occurrence of
// sSplitStr; a file of at most one read becomes piece 1. onCount, when set,
// is told each piece number as it is written. Asks before working with
// less free memory than one read; tells the user the result at the end.
// lChunkLen < 1 raises error 5.
void ChopTextFile(const std::string &sFile, std::int64_t lChunkLen, const std::string &sOutDir,
                  const std::string &sSplitStr, const std::function<void(int)> &onCount = {});

} // namespace FileUtil
