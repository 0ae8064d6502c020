#include "shell/TextUtil.h"

#include "util/NumberField.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "util/PendingFiles.h"
#include "platform/Ui.h"
#include "shell/TableCopy.h"
#include "shell/TreeText.h"
#include "trees/NewickLabel.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/clsIni.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace TextUtil {

namespace {

const char *const kNeedPairs = "You need to input at least one pair of find/replace strings.";

std::string Trim(const std::string &s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos)
    return "";
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool IsBlank(const std::string &s) { return s.find_first_not_of(' ') == std::string::npos; }

std::vector<std::string> SplitLF(const std::string &s) {
  std::vector<std::string> v;
  std::size_t from = 0;
  while (true) {
    const auto p = s.find('\n', from);
    v.push_back(s.substr(from, p == std::string::npos ? std::string::npos : p - from));
    if (p == std::string::npos)
      break;
    from = p + 1;
  }
  return v;
}

void ReplaceAll(std::string &s, const std::string &from, const std::string &to) {
  if (from.empty())
    return;
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const auto p = s.find(from, pos);
    if (p == std::string::npos)
      break;
    out.append(s, pos, p - pos);
    out += to;
    pos = p + from.size();
  }
  out.append(s, pos, std::string::npos);
  s.swap(out);
}

std::string BareName(const std::string &sPath) { return fs::path(sPath).filename().string(); }

bool SameFolder(const std::string &a, const std::string &b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec))
    return true;
  auto strip = [](std::string s) {
    while (s.size() > 1 && s.back() == '/')
      s.pop_back();
    return s;
  };
  return strip(a) == strip(b);
}

// The chosen files as full paths; false when the chooser was cancelled.
bool ChooseFiles(const std::string &sTitle, const std::string &sExtList, std::vector<std::string> &files,
                 std::string &sFolder) {
  std::vector<std::string> names;
  if (!FileUtil::GetFileNamesDlg(sTitle, sExtList, mORVAK::objIni().GetDefaultOpenDir(), names, sFolder))
    return false;
  files.clear();
  for (const auto &n : names)
    files.push_back(!n.empty() && n[0] == '/' ? n : FileUtil::AddBackslash(sFolder) + n);
  if (!files.empty() && sFolder.empty())
    sFolder = FileUtil::GetFolderPart(files[0]);
  return !files.empty();
}

// Asks before a file is written over; true when it may be written.
bool MayWrite(const std::string &sPath) {
  if (!fs::exists(sPath))
    return true;
  return Ui::MsgBox("The file " + sPath + " already exists. Replace it?", Ui::vbYesNo + Ui::vbQuestion) ==
         Ui::vbYes;
}

void Focus(const Hooks &h) {
  if (h.focusText)
    h.focusText();
}

// Files a run may write or replace, kept so that a cancelled run can be
// taken back: a file that stood there gets a second name (a hard link, or
// a copy) before the run; Undo puts it back and removes the files the run
// made. The second names go when the UndoFiles goes.
class UndoFiles {
public:
  UndoFiles() = default;
  UndoFiles(const UndoFiles &) = delete;
  UndoFiles &operator=(const UndoFiles &) = delete;
  ~UndoFiles() {
    for (const auto &k : kept_)
      if (k.bExisted) {
        std::error_code ec;
        fs::remove(k.sPath + kSuffix, ec);
      }
  }
  void Keep(const std::string &sPath) {
    for (const auto &k : kept_)
      if (k.sPath == sPath)
        return;
    std::error_code ec;
    // A folder or other non-file there is no file of the run's: the run
    // cannot write there, and Undo leaves it alone.
    if (fs::exists(sPath, ec) && !fs::is_regular_file(sPath, ec))
      return;
    const bool bExisted = fs::is_regular_file(sPath, ec);
    if (bExisted) {
      const std::string sKeep = sPath + kSuffix;
      fs::remove(sKeep, ec);
      fs::create_hard_link(sPath, sKeep, ec);
      if (ec)
        fs::copy_file(sPath, sKeep, ec);
    }
    kept_.push_back({sPath, bExisted});
  }
  void Undo() {
    for (const auto &k : kept_) {
      std::error_code ec;
      if (k.bExisted)
        fs::rename(k.sPath + kSuffix, k.sPath, ec);
      else
        fs::remove(k.sPath, ec);
    }
    kept_.clear();
  }

private:
  static constexpr const char *kSuffix = ".orig~";
  struct Kept {
    std::string sPath;
    bool bExisted;
  };
  std::vector<Kept> kept_;
};

// ---- the operations; each returns true when the window is to close ---------

bool RunCopyMove(const Options &opt, Progress &progress, const Hooks &hooks) {
  if (Trim(opt.sFindStr).empty()) {
    Ui::MsgBox("You need to input a search string.", Ui::vbInformation);
    Focus(hooks);
    return false;
  }
  std::vector<std::string> files;
  std::string sSrc;
  if (opt.iOperation == opCopyMoveFolder) {
    // Every file of the chosen folder that fits the file type is examined.
    sSrc = Ui::BrowseForFolder("Select a folder", mORVAK::objIni().GetDefaultOpenDir());
    if (sSrc.empty())
      return false;
    files = FilesInFolder(sSrc, opt.sFileType);
    if (files.empty()) {
      Ui::MsgBox("No file of type " + opt.sFileType + " in " + sSrc + ".", Ui::vbInformation);
      return false;
    }
  } else if (!ChooseFiles("Choose files", opt.sFileType, files, sSrc)) {
    return false;
  }
  std::error_code ec;
  std::string sDest = Ui::BrowseForFolder("Select destination folder", fs::current_path(ec).string());
  if (sDest.empty())
    return false;
  while (SameFolder(sDest, sSrc)) {
    // No folder (a cancelled chooser) cancels the operation.
    sDest = Ui::BrowseForFolder("Select folder different from the source folder", fs::current_path(ec).string());
    if (sDest.empty())
      return false;
  }
  bool bStopped = false;
  const std::int32_t n = CopyMoveMatchingFiles(files, sDest, opt.sFindStr, opt.bCopy, progress, &bStopped);
  // Cancelled by the user: nothing was copied or moved, and nothing is said.
  if (bStopped && progress.Cancelled())
    return false;
  Ui::MsgBox(CopiedText(n, opt.bCopy, sDest), Ui::vbOKOnly);
  // A copy that failed and was not retried: the window stays open for
  // another try.
  if (bStopped)
    return false;
  Ui::MsgBox("All done!", Ui::vbInformation);
  return true;
}

bool AskPairs(const Options &opt, const Hooks &hooks, std::vector<std::string> &sFind,
              std::vector<std::string> &sRep) {
  std::string sBad;
  if (!ParsePairs(opt.sFindStr, sFind, sRep, sBad)) {
    Ui::MsgBox("This line holds no replace string (find and replace strings are separated by a blank): " + sBad,
               Ui::vbInformation);
    Focus(hooks);
    return false;
  }
  return true;
}

bool RunReplace(const Options &opt, Progress &progress, const Hooks &hooks) {
  if (Trim(opt.sFindStr).empty()) {
    Ui::MsgBox(kNeedPairs, Ui::vbInformation);
    Focus(hooks);
    return false;
  }
  std::vector<std::string> sFind, sRep;
  if (!AskPairs(opt, hooks, sFind, sRep))
    return false;
  std::vector<std::string> files;
  std::string sFolder;
  if (opt.iOperation == opReplaceFolder) {
    sFolder = Ui::BrowseForFolder("Select a folder", mORVAK::objIni().GetDefaultOpenDir());
    if (sFolder.empty())
      return false;
    files = FilesInFolder(sFolder, opt.sFileType);
    if (files.empty()) {
      Ui::MsgBox("No file of type " + opt.sFileType + " in " + sFolder + ".", Ui::vbInformation);
      return false;
    }
  } else if (!ChooseFiles("Choose files", opt.sFileType, files, sFolder)) {
    return false;
  }
  if (opt.bSort)
    SortPairsByLength(sFind, sRep);
  if (Ui::MsgBox(std::to_string(files.size()) + " file(s) will be changed in place by " +
                     std::to_string(sFind.size()) + " find/replace pair(s). Proceed?",
                 Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
    return false;
  // The files are changed together: each new text is written beside its
  // file, and the files are replaced only once all are written, so a run
  // that fails or is cancelled half way leaves every file as it was.
  PendingFiles pending;
  for (const auto &f : files) {
    if (progress.Cancelled())
      return false;
    std::optional<OrvakError> err;
    const std::string sText = FileUtil::GetFileText(f, &err);
    if (err)
      ErrHandler::Raise(err->Number, "RunReplace", f + " cannot be read.");
    const std::string sNew = ReplacePairs(sText, sFind, sRep, &progress);
    const bool bWritten =
        pending.Write(f, [&](const std::string &sWritten) { FileUtil::WriteTextFile(sWritten, sNew); });
    progress.SetValue(0);
    if (!bWritten)
      return false;
  }
  if (progress.Cancelled() || !pending.Place())
    return false;
  Ui::MsgBox("All done!", Ui::vbInformation);
  return true;
}

bool RunChop(const Options &opt, Progress &progress, const Hooks &hooks) {
  const std::string sMark = Trim(opt.sFindStr);
  if (sMark.empty()) {
    Ui::MsgBox("You need to enter a landmark string for spliting the file", Ui::vbInformation, "Input");
    Focus(hooks);
    return false;
  }
  clsIni &ini = mORVAK::objIni();
  const std::string sFile = FileUtil::GetFileNameDlg("Open big file", opt.sFileType, 1, ini.GetDefaultOpenDir(), "");
  if (sFile.empty())
    return false;
  if (!FileUtil::FileExists(sFile)) {
    Ui::MsgBox("File: " + sFile + " does not exist.", Ui::vbOKOnly);
    return false;
  }
  const std::string sDir = Ui::BrowseForFolder("Save files to", ini.GetDefaultSaveDir());
  if (sDir.empty())
    return false;
  if (!FileUtil::IsDirectory(sDir)) {
    Ui::MsgBox("File: " + sDir + " does not exist.", Ui::vbOKOnly);
    return false;
  }
  const auto sSize = Ui::InputBox("Input the size of the output files in MB", "Output file size", "50");
  if (!sSize)
    return false;
  // The whole answer is the size: "12abc" is no 12 MB.
  double dMB = 0;
  const bool bNumber = StrUtil::ReadNumber(*sSize, dMB);
  const double dLen = bNumber ? std::floor(dMB * 1048576.0) : 0;
  if (!(dLen >= 1.0) || dLen > 9.0e15) {
    // An empty answer ends as Cancel does; any other is refused in words.
    const auto b = sSize->find_first_not_of(' ');
    if (b != std::string::npos)
      Ui::MsgBox("The size must be a positive number of MB" +
                     (bNumber ? std::string(".") : "; " + NumberField::WhatWasTyped(*sSize)),
                 Ui::vbInformation);
    return false;
  }
  // The first piece's name tells whether an earlier chop of this file lies
  // in the folder.
  const fs::path p(sFile);
  const std::string sExt = p.has_extension() ? p.extension().string() : "";
  const std::string sFirst = FileUtil::AddBackslash(sDir) + p.stem().string() + "1" + sExt;
  if (fs::exists(sFirst) &&
      Ui::MsgBox("Pieces of this file (" + sFirst + " ...) already exist in " + sDir + ". Replace them?",
                 Ui::vbYesNo + Ui::vbQuestion) != Ui::vbYes)
    return false;
  if (hooks.showChopProgress)
    hooks.showChopProgress(true);
  // Cancel is heard as each piece is written; the pieces written are then
  // taken back (a piece it replaced has its old text again). The next
  // piece is kept before it can be written.
  const auto piece = [&](int k) { return FileUtil::AddBackslash(sDir) + p.stem().string() + std::to_string(k) + sExt; };
  UndoFiles undo;
  undo.Keep(piece(1));
  bool bCancelled = false;
  try {
    FileUtil::ChopTextFile(sFile, static_cast<std::int64_t>(dLen), FileUtil::AddBackslash(sDir), sMark, [&](int k) {
      if (hooks.chopCount)
        hooks.chopCount(k);
      undo.Keep(piece(k + 1));
      if (progress.Cancelled())
        ErrHandler::Raise(ErrHandler::errCancel, "RunChop", "Cancelled by the user.");
    });
  } catch (...) {
    // Whatever stopped the chop (Cancel, a piece that could not be
    // written), the pieces written go back: the folder is as it was.
    const OrvakError e = ErrHandler::ToOrvakError(std::current_exception());
    undo.Undo();
    if (e.Number != ErrHandler::errCancel) {
      if (hooks.showChopProgress)
        hooks.showChopProgress(false);
      ErrHandler::Raise(e.Number, "RunChop",
                        e.Description + (e.Description.empty() || e.Description.back() == '.' ? "" : ".") +
                            " The pieces written before it were taken back: every file in " + sDir +
                            " is as it was.");
    }
    bCancelled = true;
  }
  if (hooks.showChopProgress)
    hooks.showChopProgress(false);
  return !bCancelled;
}

bool RunTreeClades(const Options &opt, const Hooks &hooks) {
  if (Trim(opt.sFindStr).empty()) {
    Ui::MsgBox(kNeedPairs, Ui::vbInformation);
    Focus(hooks);
    return false;
  }
  const std::string sFile =
      Trim(FileUtil::GetFileNameDlg("Open a Newick tree", opt.sFileType, 1, mORVAK::objIni().GetDefaultOpenDir(), ""));
  if (sFile.empty())
    return false;
  std::vector<std::string> sFind, sRep;
  if (!AskPairs(opt, hooks, sFind, sRep))
    return false;
  for (auto &r : sRep)
    r = CladeText(r);
  if (Ui::MsgBox("The tree file " + sFile + " will be changed in place. Proceed?", Ui::vbYesNo + Ui::vbQuestion) !=
      Ui::vbYes)
    return false;
  std::optional<OrvakError> err;
  const std::string sText = FileUtil::GetFileText(sFile, &err);
  if (err)
    ErrHandler::Raise(err->Number, "RunTreeClades", sFile + " cannot be read.");
  std::int32_t lCount = 0;
  const std::string sNew = ReplaceTipLabels(sText, sFind, sRep, &lCount);
  if (lCount == 0) {
    Ui::MsgBox("No tip of the tree in " + sFile + " has the name of a find string; the file was not changed.",
               Ui::vbInformation);
    return false;
  }
  if (!ErrHandler::SaveStep(sFile, [&] { FileUtil::WriteTextFile(sFile, sNew); }))
    return false;
  Ui::MsgBox("All done!", Ui::vbInformation);
  return true;
}

std::string OutExtension(int iFmt) {
  switch (iFmt) {
  case 1:
    return ".meg";
  case 2:
    return ".phy";
  case 5:
    return ".pml";
  default:
    return ".fas";
  }
}

bool RunConvert(Progress &progress, const Hooks &hooks) {
  std::vector<std::string> files;
  std::string sFolder;
  if (!ChooseFiles("Open", "fas,fasta,gb,gbk,phy,pml,nex", files, sFolder))
    return true;
  mBatch::ConvSeqFmtParam p;
  p.sOutDir = mORVAK::objIni().GetDefaultSaveDir();
  std::int32_t iOutCode = 0;
  if (hooks.getConvParam) {
    if (!hooks.getConvParam(p))
      return true;
    iOutCode = mBatch::BatchFmtOutCode(p.iSeqFmt);
  } else {
    p.sOutDir = Ui::BrowseForFolder("Save converted files to", p.sOutDir);
    if (p.sOutDir.empty())
      return true;
    const auto sFmt = Ui::InputBox("Output format: 0 FASTA, 1 MEGA, 2 PHYLIP, 5 PAML", "Output format", "0");
    if (!sFmt)
      return true;
    // The whole answer, exactly: "1.6" is no 2 (PHYLIP), "2abc" no 2.
    double d = -1;
    iOutCode = StrUtil::ReadNumber(*sFmt, d) && (d == 0 || d == 1 || d == 2 || d == 5) ? static_cast<int>(d) : -1;
    if (iOutCode < 0 && sFmt->find_first_not_of(' ') != std::string::npos) {
      Ui::MsgBox("Unknown format. Type 0 (FASTA), 1 (MEGA), 2 (PHYLIP) or 5 (PAML); " + NumberField::Quoted(*sFmt) +
                     " is none of them.",
                 Ui::vbInformation);
      return true;
    }
    p.sOutFileType = OutExtension(iOutCode);
  }
  if (iOutCode < 0) {
    Ui::MsgBox("Unknown format.", Ui::vbInformation);
    return true;
  }
  // Each file's own format is guessed: the chooser offers more than FASTA.
  std::string sFail, sSuffix;
  std::vector<std::int16_t> inFmts;
  // Cancel during the run takes back every file it wrote: the outputs it
  // may replace are kept under a second name first.
  const std::string sExt = p.sOutFileType.empty() ? mBatch::OutCodeExtension(iOutCode) : p.sOutFileType;
  UndoFiles undo;
  for (const auto &f : files)
    undo.Keep(mBatch::BatchOutPath(p.sOutDir, f, sSuffix, sExt));
  CancelOnValue cancellable(progress);
  bool bAll = false;
  try {
    bAll = mBatch::BatchConvertFiles(files, static_cast<std::int32_t>(files.size()), mBatch::kGuessInFmt, iOutCode,
                                     p.sOutDir, sFail, sSuffix, p.bIsDNA, p.Seqtype, p.MaxSeqNameLen, cancellable,
                                     p.sOutFileType, MayWrite, &inFmts);
  } catch (const OrvakError &e) {
    if (e.Number != ErrHandler::errCancel)
      throw;
    undo.Undo();
    return true;
  }
  // Cancel in the box of a file that could not be written stops the run
  // there: the files converted before it are taken back too, so that the
  // output folder is as it was, and the box says so and what was not
  // converted.
  const std::string kNotConverted = "Files not converted:\r\n";
  if (!bAll && sFail.find("was not written; the run was stopped there") != std::string::npos) {
    undo.Undo();
    const auto lNot = sFail.find(kNotConverted);
    Ui::MsgBox("No file was converted: the run was stopped at a file that could not be written, and the files "
               "converted before it were taken back.\r\n\r\n" +
                   (lNot == std::string::npos ? sFail : sFail.substr(lNot)),
               Ui::vbOKOnly);
    return true;
  }
  // What was written comes first, then what was not and why.
  if (bAll)
    Ui::MsgBox(mBatch::ConvertedText(files.size(), inFmts, iOutCode), Ui::vbOKOnly);
  else
    Ui::MsgBox((inFmts.empty() ? "" : mBatch::ConvertedText(inFmts.size(), inFmts, iOutCode) + "\r\n\r\n") + sFail,
               Ui::vbOKOnly);
  return true;
}

bool RunTreeOTUs(const Options &opt, Progress &progress) {
  std::vector<std::string> files;
  std::string sFolder;
  if (!ChooseFiles("Choose files", opt.sFileType, files, sFolder))
    return false;
  std::vector<std::string> sWritten, sNotWritten;
  // The lists are put in place together, once all are written: a run
  // cancelled or failed half way writes none.
  PendingFiles pending;
  std::map<std::string, std::string> sTemps; // target -> where its list is written
  progress.SetRange(0, static_cast<std::int64_t>(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (progress.Cancelled())
      return false;
    progress.SetValue(static_cast<std::int64_t>(i));
    const std::string &f = files[i];
    // The names as every tree command reads them: a NEXUS file's tips by
    // the names of its TRANSLATE table, quoted names whole. A file the
    // reader refuses gets no list, and the user is told why.
    std::optional<OrvakError> err;
    const std::string sText = FileUtil::GetFileText(f, &err);
    std::vector<std::string> names;
    std::string sWhy;
    if (err) {
      sNotWritten.push_back(f + ": the file cannot be read.");
      continue;
    }
    if (!TreeText::OTUNamesOfFileText(sText, names, sWhy)) {
      sNotWritten.push_back(f + ": " + sWhy);
      continue;
    }
    std::string sOut;
    for (std::size_t k = 0; k < names.size(); ++k)
      sOut += (k ? "\n" : "") + names[k];
    const std::string sTarget = OTUFileName(f);
    // Two trees of one name ("a.tre", "a.nhm") share a list: the later
    // tree's list is kept, as when they were written one after the other.
    const auto again = sTemps.find(sTarget);
    const bool bAgain = again != sTemps.end();
    if (!bAgain && !MayWrite(sTarget)) {
      sNotWritten.push_back(f + ": " + sTarget + " was kept as it was.");
      continue;
    }
    // A write that fails names the file, says why and keeps the old one;
    // Cancel ends the command.
    const std::string sTemp = bAgain ? again->second : (sTemps[sTarget] = pending.Add(sTarget));
    if (!ErrHandler::SaveStep(sTarget, [&] { FileUtil::WriteTextFile(sTemp, sOut); })) {
      if (!bAgain)
        pending.DropLast();
      return false;
    }
    if (!bAgain)
      sWritten.push_back(sTarget);
  }
  progress.SetValue(static_cast<std::int64_t>(files.size()));
  if (progress.Cancelled() || !pending.Place())
    return false;
  // Where the lists went (beside their trees, under names the user did not
  // choose), and which files got none and why.
  Ui::MsgBox(OTUListsText(sWritten, sNotWritten), sWritten.empty() ? Ui::vbInformation : Ui::vbOKOnly);
  return !sWritten.empty();
}

} // namespace

const std::vector<std::string> &OperationNames() {
  static const std::vector<std::string> v = {
      "Copy/Move files containing a specific string",
      "Copy/Move all files in a folder containing a specific string",
      "Find/Replace multiple strings in files containing the find string",
      "Find/Replace multiple strings in all files in a folder containing the find string",
      "Chop files into smaller ones (for files that are too large for analysis)",
      "Find/Replace OTU names in a tree",
      "Multi-file sequence conversion",
      "Extract OTU Name from a tree"};
  return v;
}

const std::vector<std::string> &HelpTexts() {
  static const std::string sPairs =
      "Enter pairs of 'search strings' and 'replace strings', one pair per line, e.g.,\r\n\r\n"
      "Search1 Replace1\r\nSearch2 Replace2\r\n......\r\n\r\n"
      "Separate Search and Replace strings by a space or a tab, use 'File type' textbox to restrict files and "
      "click 'OK'.\r\n\r\n"
      "Warning!!! If your Find/Replace text pairs are like the following:\r\n\r\n"
      "AA DoubleA\r\nAAA TripleA\r\nS1 S1New\r\nS12 S12New\r\n\r\n"
      "the pairs are applied one after the other, so earlier replacements change what later ones see: AAA "
      "becomes DoubleAA and S12 becomes S1New2. Try to make strings unique. For example, if S1 and S12 are OTUs "
      "in a tree with branch length, use 'S1: S1New:'.";
  static const std::string sSearch =
      "type the search strings one per line, e.g., to pick the GenBank files of a few species out of many:\r\n\r\n"
      "ORGANISM  Homo sapiens\r\nORGANISM  Mus musculus\r\nORGANISM  Gallus gallus\r\n...\r\n\r\n"
      "A file is taken when it contains any of the lines. Type \\t for a tab and \\n for a line feed. Use the "
      "'File type' box to restrict the files.";
  static const std::vector<std::string> v = {
      "Copy or move a chosen set of files that contain a specific string to another folder: " + sSearch +
          "\r\n(May not work with files in a networked directory)",
      "Copy or move files in a directory (Source Dir) that contain a specific string: choose the source and "
      "destination folders and " +
          sSearch,
      sPairs,
      "Search all files in a folder for the specified string and replace it with corresponding replace strings. "
      "Enter the following in the 'Search/Replace textbox:\r\n\r\n" +
          sPairs,
      "Enter a landmark string at which the file is split, such as 'LOCUS' for GenBank files or '>' for FASTA "
      "files. Every piece starts with the landmark.",
      "Identical sequences represented by one sequence can be put back into a tree, e.g., 'SeqX' replaced by "
      "'(SeqX1|2020-01-02:0.0,SeqX2|2020-03-23:0.0)', by pasting the pair line\r\n\r\n"
      "SeqX SeqX1|2020-01-02,SeqX2|2020-03-23\r\n\r\n"
      "Click the 'OK' button to open the tree file to perform the find/replace.\r\n\r\n"
      "Only whole tip names are replaced: the pair for 'SeqX' leaves 'SeqXX' and internal node labels as they "
      "are. A quoted name ('Seq X') is found by the name inside the quotes.",
      "Multiple-file sequence format conversion",
      "Extract OTU names from a tree (Could input multiple files each containing a single tree)"};
  return v;
}

bool Run(const Options &opt, Progress &progress, const Hooks &hooks) {
  switch (opt.iOperation) {
  case opCopyMoveFiles:
  case opCopyMoveFolder:
    return RunCopyMove(opt, progress, hooks);
  case opReplaceFiles:
  case opReplaceFolder:
    return RunReplace(opt, progress, hooks);
  case opChop:
    return RunChop(opt, progress, hooks);
  case opTreeClades:
    return RunTreeClades(opt, hooks);
  case opConvert:
    return RunConvert(progress, hooks);
  case opTreeOTUs:
    return RunTreeOTUs(opt, progress);
  default:
    return false;
  }
}

std::vector<std::string> SearchLines(const std::string &sText) {
  std::vector<std::string> lines = SplitLF(StrUtil::UnifyToLF(sText));
  for (auto &l : lines) {
    ReplaceAll(l, "\\t", "\t");
    ReplaceAll(l, "\\n", "\n");
  }
  while (!lines.empty() && Trim(lines.back()).empty())
    lines.pop_back();
  return lines;
}

bool ContainsAny(const std::string &sText, const std::vector<std::string> &lines) {
  for (const auto &l : lines) {
    if (l.empty() ? !sText.empty() : sText.find(l) != std::string::npos)
      return true;
  }
  return false;
}

std::int32_t CopyMoveMatchingFiles(const std::vector<std::string> &files, const std::string &sDestFolder,
                                   const std::string &sSearch, bool bCopy, Progress &progress, bool *pbStopped) {
  const std::string sDest = FileUtil::AddBackslash(sDestFolder);
  const auto lines = SearchLines(sSearch);
  if (pbStopped)
    *pbStopped = false;
  const auto stopped = [pbStopped] {
    if (pbStopped)
      *pbStopped = true;
    return 0;
  };
  // All or none: the files are examined first, then a copy of each (a
  // second name of the same file, for a move within one file system) is
  // made beside its target, and only once all are made do they take the
  // targets' names and do the sources of a move go. A run cancelled or
  // failed half way thus leaves the targets and the sources as they were.
  progress.SetRange(0, static_cast<std::int64_t>(files.size()));
  std::vector<std::size_t> taken;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (progress.Cancelled())
      return stopped();
    const std::string sText = StrUtil::UnifyToLF(FileUtil::GetFileText(files[i]));
    if (ContainsAny(sText, lines) && MayWrite(sDest + BareName(files[i])))
      taken.push_back(i);
    // Files examined so far: the bar is full once the last file is done.
    progress.SetValue(static_cast<std::int64_t>(i + 1));
  }
  PendingFiles pending;
  for (std::size_t i : taken) {
    if (progress.Cancelled())
      return stopped();
    const std::string &sSource = files[i];
    const std::string sTarget = sDest + BareName(sSource);
    const std::string sTemp = pending.Add(sTarget);
    const bool bDone = ErrHandler::SaveStep(
        sTarget,
        [&] {
          // A folder or other non-file in the target's place could not
          // take the file at the end: it is told now.
          std::error_code ec;
          if (fs::exists(sTarget, ec) && !fs::is_regular_file(sTarget, ec))
            ErrHandler::Raise(ErrHandler::errPathFileAccess, "CopyMoveMatchingFiles",
                              "A folder or other non-file stands there.");
          fs::remove(sTemp, ec);
          if (!bCopy && (fs::create_hard_link(sSource, sTemp, ec), !ec))
            return;
          FileUtil::CopyFile(sSource, sTemp);
        },
        sSource + (bCopy ? " could not be copied to " : " could not be moved to ") + sTarget,
        bCopy ? "" : sSource + " stays where it was.");
    if (!bDone) {
      pending.DropLast();
      return stopped();
    }
  }
  if (progress.Cancelled())
    return stopped();
  if (!pending.Place()) {
    // A file could not take its target's name (told, with why): those put
    // in place before it were set back (any that could not be stay as
    // copies, and Place named them), and no source of a move goes.
    const std::size_t lPlaced = pending.Placed();
    if (lPlaced > 0 && !bCopy)
      Ui::MsgBox(std::to_string(lPlaced) + (lPlaced == 1 ? " file was" : " files were") + " copied to " + sDest +
                     " before the run was stopped; no file was moved: every source stays where it was.",
                 Ui::vbExclamation);
    stopped();
    return bCopy ? static_cast<std::int32_t>(lPlaced) : 0;
  }
  if (!bCopy) {
    std::string sKept;
    for (std::size_t i : taken) {
      std::error_code ec;
      fs::remove(files[i], ec);
      if (ec)
        sKept += "\r\n" + files[i] + ": " + ec.message();
    }
    if (!sKept.empty())
      Ui::MsgBox("These files were copied to " + sDest + " but could not be removed:" + sKept, Ui::vbExclamation);
  }
  return static_cast<std::int32_t>(taken.size());
}

std::string CopiedText(std::int32_t n, bool bCopy, const std::string &sDestFolder) {
  return std::to_string(n) + (n == 1 ? " file has been " : " files have been ") + (bCopy ? "copied to " : "moved to ") +
         FileUtil::AddBackslash(sDestFolder);
}

std::string OTUListsText(const std::vector<std::string> &sWritten, const std::vector<std::string> &sNotWritten) {
  constexpr std::size_t kMaxNamed = 20;
  std::string s;
  if (sWritten.empty()) {
    s = "No OTU list was written:";
  } else {
    s = sWritten.size() == 1 ? "The OTU names have been written to " + sWritten[0] + "."
                             : "The OTU names of " + std::to_string(sWritten.size()) + " trees have been written to:";
    if (sWritten.size() > 1) {
      for (std::size_t i = 0; i < sWritten.size() && i < kMaxNamed; ++i)
        s += "\r\n" + sWritten[i];
      if (sWritten.size() > kMaxNamed)
        s += "\r\n... and " + std::to_string(sWritten.size() - kMaxNamed) + " more beside their tree files.";
    }
  }
  if (!sNotWritten.empty()) {
    if (!sWritten.empty())
      s += std::string("\r\n\r\nNo list was written for ") + (sNotWritten.size() == 1 ? "this file:" : "these files:");
    for (std::size_t i = 0; i < sNotWritten.size() && i < kMaxNamed; ++i)
      s += "\r\n" + sNotWritten[i];
    if (sNotWritten.size() > kMaxNamed)
      s += "\r\n... and " + std::to_string(sNotWritten.size() - kMaxNamed) + " more.";
  }
  return s;
}

bool ParsePairs(const std::string &sText, std::vector<std::string> &sFind, std::vector<std::string> &sReplace,
                std::string &sBadLine) {
  sFind.clear();
  sReplace.clear();
  std::string s = Trim(sText);
  std::replace(s.begin(), s.end(), '\t', ' ');
  for (const auto &raw : SplitLF(StrUtil::UnifyToLF(s))) {
    const std::string line = raw.substr(std::min(raw.size(), raw.find_first_not_of(' ')));
    if (IsBlank(line))
      continue;
    const auto p = line.find(' ');
    if (p == std::string::npos) {
      sBadLine = line;
      return false;
    }
    sFind.push_back(line.substr(0, p));
    sReplace.push_back(Trim(line.substr(p + 1)));
  }
  return true;
}

void SortPairsByLength(std::vector<std::string> &sFind, std::vector<std::string> &sReplace) {
  std::vector<std::size_t> idx(sFind.size());
  for (std::size_t i = 0; i < idx.size(); ++i)
    idx[i] = i;
  std::stable_sort(idx.begin(), idx.end(),
                   [&](std::size_t a, std::size_t b) { return sFind[a].size() > sFind[b].size(); });
  std::vector<std::string> f, r;
  for (auto i : idx) {
    f.push_back(sFind[i]);
    r.push_back(sReplace[i]);
  }
  sFind.swap(f);
  sReplace.swap(r);
}

std::string CladeText(const std::string &sReplace) {
  std::string s;
  for (char c : sReplace)
    if (c != ' ')
      s += c;
  ReplaceAll(s, ",", ":0.0,");
  return "(" + s + ":0)";
}

std::string ReplacePairs(std::string sText, const std::vector<std::string> &sFind,
                         const std::vector<std::string> &sReplace, Progress *progress) {
  if (progress)
    progress->SetRange(0, static_cast<std::int64_t>(sFind.size()));
  for (std::size_t i = 0; i < sFind.size(); ++i) {
    ReplaceAll(sText, sFind[i], sReplace[i]);
    if (progress) {
      progress->SetValue(static_cast<std::int64_t>(i));
      // Many pairs on a big file take a while: Cancel is heard between
      // pairs, and no half-replaced text leaves here.
      if (progress->Cancelled())
        ErrHandler::Raise(ErrHandler::errCancel, "ReplacePairs", "Cancelled by the user.");
    }
  }
  return sText;
}

bool ReplaceInFile(const std::string &sFile, const std::vector<std::string> &sFind,
                   const std::vector<std::string> &sReplace, Progress &progress) {
  std::optional<OrvakError> err;
  const std::string sText = FileUtil::GetFileText(sFile, &err);
  if (err)
    ErrHandler::Raise(err->Number, "ReplaceInFile", sFile + " cannot be read.");
  const std::string sNew = ReplacePairs(sText, sFind, sReplace, &progress);
  const bool bSaved = ErrHandler::SaveStep(sFile, [&] { FileUtil::WriteTextFile(sFile, sNew); });
  progress.SetValue(0);
  return bSaved;
}

std::string ReplaceTipLabels(const std::string &sTree, const std::vector<std::string> &sFind,
                             const std::vector<std::string> &sReplace, std::int32_t *plCount) {
  // The mask hides what quoted names hold, so their commas, colons,
  // brackets and blanks are not read as tree text.
  const std::string m = NewickLabel::Mask(sTree);
  auto endsLabel = [](char c) {
    switch (c) {
    case '(': case ')': case '[': case ']': case ',': case ':': case ';':
    case ' ': case '\t': case '\r': case '\n':
      return true;
    default:
      return false;
    }
  };
  std::string out;
  out.reserve(sTree.size());
  std::int32_t lCount = 0;
  std::int32_t lDepth = 0;
  bool bTipMayStart = false; // after "(" or "," inside a tree
  std::size_t lCopied = 0;   // sTree up to here is in out
  for (std::size_t i = 0; i < m.size(); ++i) {
    const char c = m[i];
    if (c == '[') { // a comment
      const std::size_t e = m.find(']', i + 1);
      if (e == std::string::npos)
        break;
      i = e;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    if (c == '(' || c == ',') {
      if (c == '(')
        ++lDepth;
      bTipMayStart = lDepth > 0;
      continue;
    }
    if (c == ')' || c == ';') {
      lDepth = c == ';' ? 0 : std::max<std::int32_t>(lDepth - 1, 0);
      bTipMayStart = false;
      continue;
    }
    const bool bTip = bTipMayStart;
    bTipMayStart = false;
    std::size_t j = i;
    while (j < m.size() && !endsLabel(m[j]))
      ++j;
    if (j == i)
      continue; // a tip without a name: its length follows
    if (bTip) {
      const std::string_view sRaw(sTree.data() + i, j - i);
      const std::string sName = NewickLabel::Unquote(sRaw);
      for (std::size_t k = 0; k < sFind.size() && k < sReplace.size(); ++k) {
        if (sFind[k] != sRaw && sFind[k] != sName)
          continue;
        out.append(sTree, lCopied, i - lCopied);
        out += sReplace[k];
        lCopied = j;
        ++lCount;
        break;
      }
    }
    i = j - 1;
  }
  out.append(sTree, lCopied, std::string::npos);
  if (plCount)
    *plCount = lCount;
  return out;
}

std::string OTUFileName(const std::string &sTreeFile) {
  const auto lSlash = sTreeFile.rfind('/');
  const auto lDot = sTreeFile.rfind('.');
  if (lDot == std::string::npos || (lSlash != std::string::npos && lDot < lSlash))
    return (lSlash == std::string::npos ? std::string() : sTreeFile.substr(0, lSlash + 1)) + "OTU.txt";
  return sTreeFile.substr(0, lDot + 1) + "OTU.txt";
}

std::vector<std::string> FilesInFolder(const std::string &sFolder, const std::string &sExtList) {
  std::vector<std::string> exts;
  std::string cur;
  for (char c : sExtList + ",") {
    if (c == ',') {
      cur = Trim(cur);
      if (!cur.empty() && cur[0] == '.')
        cur.erase(0, 1);
      std::transform(cur.begin(), cur.end(), cur.begin(), [](unsigned char ch) { return std::tolower(ch); });
      if (!cur.empty())
        exts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  const bool bAll = exts.empty() || std::find(exts.begin(), exts.end(), "*") != exts.end();
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto &e : fs::directory_iterator(sFolder, ec)) {
    std::error_code ec2;
    if (!e.is_regular_file(ec2))
      continue;
    const std::string sName = e.path().filename().string();
    if (sName.empty() || sName[0] == '.')
      continue;
    std::string sExt = e.path().extension().string();
    if (!sExt.empty())
      sExt.erase(0, 1);
    std::transform(sExt.begin(), sExt.end(), sExt.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (bAll || std::find(exts.begin(), exts.end(), sExt) != exts.end())
      out.push_back(e.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace TextUtil
