// The work of Tools | "File/text utilities": eight batch operations on
// files the user chooses (copy or move files holding given strings, paired
// find/replace in files, chopping a big file at a landmark, OTU names of a
// tree into clades, many sequence files into one format, OTU names of
// trees). The window fills Options and calls Run; the questions go through
// the Ui port.
//
// User files are never replaced or moved over without a question: copies
// and moves ask before replacing a file of the same name, find/replace asks
// before changing the chosen files, chopping and the OTU lists ask before
// writing over files of the names they make. Files are written whole or
// not at all: a copy, move or rewrite that fails (a full disk) leaves the
// user's file as it was and says which file and why. An operation that
// examined no file does not report success.
//
// Cancel of the progress stops any operation half way and leaves every
// file as it was, with no message: copies, moves, find/replace and the OTU
// lists put their files in place only once all are written; a conversion
// or a chop cancelled half way takes back what it wrote (a file it
// replaced has its old text again).
#pragma once

#include "formats/BatchConv.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace TextUtil {

// Operation codes: the list's entries in this order.
enum Operation : int {
  opCopyMoveFiles = 0,
  opCopyMoveFolder = 1,
  opReplaceFiles = 2,
  opReplaceFolder = 3,
  opChop = 4,
  opTreeClades = 5,
  opConvert = 6,
  opTreeOTUs = 7
};

// The entries of the operation list and the help text of each.
const std::vector<std::string> &OperationNames();
const std::vector<std::string> &HelpTexts();

struct Options {
  int iOperation = opCopyMoveFiles;
  std::string sFindStr;        // search strings, pairs or landmark
  std::string sFileType = "*"; // extension list of the file choosers
  bool bCopy = true;           // operations 0 and 1: copy, else move
  bool bSort = false;          // operations 2 and 3: longer find strings first
};

// What the window does besides showing messages.
struct Hooks {
  std::function<void()> focusText;               // a check failed: focus to the text box
  std::function<void(bool)> showChopProgress;    // chopping starts (true) / ends (false)
  std::function<void(int)> chopCount;            // pieces written so far
  // Operation 6: the batch-conversion dialog (folder and list position in,
  // the answers out; false when cancelled). Without it the folder browser
  // and a question for the output code stand in.
  std::function<bool(mBatch::ConvSeqFmtParam &)> getConvParam;
};

// Runs the chosen operation; true when the window is to close.
bool Run(const Options &opt, Progress &progress, const Hooks &hooks = {});

// ---- pieces, for the window and for tests -----------------------------------

// The search lines of operations 0 and 1: line breaks unified, "\t" and
// "\n" (typed as backslash and letter) made tab and line feed, lines after
// the last non-blank one dropped.
std::vector<std::string> SearchLines(const std::string &sText);
// True when sText (line breaks unified to LF) holds one of the lines; an
// empty line occurs in every non-empty text.
bool ContainsAny(const std::string &sText, const std::vector<std::string> &lines);

// Copies or moves each file holding a search line into sDestFolder; a file
// of the same name there is replaced only when the user agrees. A copy is
// written beside its target and takes the target's name only when whole,
// so a copy or move that fails (a full disk) leaves the file at the target
// and the source as they were; the user is told which file was not
// replaced and why, and may retry. Cancel there stops the run (*pbStopped
// true). The progress value is the number of files examined, so it reaches
// the number of files at the end. Returns how many were copied or moved.
std::int32_t CopyMoveMatchingFiles(const std::vector<std::string> &files, const std::string &sDestFolder,
                                   const std::string &sSearch, bool bCopy, Progress &progress,
                                   bool *pbStopped = nullptr);

// The count message after a copy or move: "1 file has been copied to
// <folder>/", "3 files have been moved to <folder>/".
std::string CopiedText(std::int32_t n, bool bCopy, const std::string &sDestFolder);
// The closing message of operation 7: the OTU lists written, by full path
// (the first 20 named when there are more), then the files that got no
// list, each with its reason ("<file>: <why>"), after "No OTU list was
// written:" when none was.
std::string OTUListsText(const std::vector<std::string> &sWritten, const std::vector<std::string> &sNotWritten = {});

// Find/replace pairs, one per non-blank line ("find replace": the find
// string is the text before the first blank, the replace string the rest,
// trimmed; tabs count as blanks). False with the faulty line in sBadLine
// when a line holds no blank.
bool ParsePairs(const std::string &sText, std::vector<std::string> &sFind, std::vector<std::string> &sReplace,
                std::string &sBadLine);
// Orders pairs by find-string length, longest first (stable).
void SortPairsByLength(std::vector<std::string> &sFind, std::vector<std::string> &sReplace);
// The replace strings of operation 5: blanks dropped, "," -> ":0.0,",
// wrapped as "(" ... ":0)".
std::string CladeText(const std::string &sReplace);
// Every occurrence of each find string replaced in turn (later pairs see
// earlier results). Cancel of the progress raises errCancel.
std::string ReplacePairs(std::string sText, const std::vector<std::string> &sFind,
                         const std::vector<std::string> &sReplace, Progress *progress = nullptr);
// Reads the file, applies the pairs, writes it back in one step. False when
// the write failed and the user did not retry (the file is as it was).
bool ReplaceInFile(const std::string &sFile, const std::vector<std::string> &sFind,
                   const std::vector<std::string> &sReplace, Progress &progress);
// Operation 5: Newick text with each tip whose whole name is a find string
// replaced by the pair's replace string, in one pass (the first pair that
// names a tip decides; inserted text is not searched again). A name is
// the label as written or, quoted, the name inside the quotes; internal
// node labels, branch lengths, [comments] and text outside parentheses
// are left alone. *plCount receives the number of tips replaced.
std::string ReplaceTipLabels(const std::string &sTree, const std::vector<std::string> &sFind,
                             const std::vector<std::string> &sReplace, std::int32_t *plCount = nullptr);

// The name of the OTU list of a tree file: up to and including its last
// "." (in the name, not the folder) followed by "OTU.txt".
std::string OTUFileName(const std::string &sTreeFile);

// Ordinary, not hidden files of sFolder whose extension is in sExtList
// ("*" or blank: every file), sorted, as full paths.
std::vector<std::string> FilesInFolder(const std::string &sFolder, const std::string &sExtList);

} // namespace TextUtil
