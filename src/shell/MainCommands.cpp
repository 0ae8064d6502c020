#include "shell/MainCommands.h"

#include "formats/cSeqFmt.h"
#include "genbank/GBRead.h"
#include "formats/OpenSeq.h"
#include "formats/ReadSeq.h"
#include "formats/SeqUtilDepend.h"
#include "formats/TraceFiles.h"
#include "formats/mMain.h"
#include "platform/Ui.h"
#include "seqdata/BufferSnapshot.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/WinAPI.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace MainCommands {

void RestoreSequences() {
  ShellPort &shell = Shell::Current();
  if (iNumSaved > 0) SeqUtilDepend::PopSeqBuffer();
  // The copy may be of another type (the codons before a codon-position
  // command): the menus follow it, and a deeper copy can still be restored.
  PostRead::ShowMenusOfData(tSeq);
  SeqUtil::DisplaySeqData(shell, tSeq);
  SeqUtil::ShowLengthAndCount(shell, tSeq);
}

namespace {

// Input-format code of NeXML, which this version does not read.
constexpr std::uint8_t kFmtNeXML = 8;

void ShowBuffer() { SeqUtil::DisplaySeqData(Shell::Current(), tSeq); }

// The buffer emptied in place (names and sequences too), so that its
// arrays always hold exactly lNumSeq elements.
void EmptyBuffer() {
  tSeq.sSeq.clear();
  tSeq.sSeqName.clear();
  tSeq.lNumSeq = 0;
  tSeq.lSeqLen = 0;
}

} // namespace

// Steps of the recent-file command:
//  1. the entry's path becomes the current file; a missing file is
//     reported and the command ends (the current file goes back);
//  2. NeXML entries are refused before the buffer or the panel is touched;
//  3. the buffer as it is (with its saved copies) is kept aside; with
//     sequences in the buffer: "Replace File in the buffer?"; No keeps the
//     buffer as a saved copy that the new sequences will join;
//  4. the entry's sequence type goes into the buffer, which is emptied, and
//     the file is read with the entry's format code (a trace file by the
//     trace reader; the general reader says so when this version has no
//     reader for it);
//  5. a failed read: message; otherwise the registration runs without the
//     type question and the buffer is shown within the display limits;
//  6. the type caption of "Change Seq. Type" is refreshed and a multi-set
//     record holding data is emptied.
// Whatever the answer to the question, a file that cannot be read or
// registered (or an Abort in the error dialog) gives back the buffer, its
// saved copies, the multi-set record and the current file as they were,
// and the display panel keeps the report it showed: only the new buffer,
// once registered, replaces it. Errors go to the error dialog; Abort with
// an empty buffer says so in a panel that holds no report.
void OpenRecentFile(int iIndex) {
  ShellPort &shell = Shell::Current();
  clsIni &ini = mORVAK::objIni();
  const std::string sPrevFile = mORVAK::sCurFile;
  std::string sPath, sType;
  std::uint8_t iFmt = 0;
  bool bKept = false, bEnd = false, bRegistered = false;
  std::optional<BufferSnapshot> snap;
  const std::string sShownBefore = shell.DisplayText();

  // Step 4: the entry's type into the emptied buffer, the file read and
  // registered.
  auto ReadEntry = [&] {
    // The kept copy carries its own type; the entry's type is the new
    // data's.
    tSeq.sSeqType = sType;
    EmptyBuffer();
    if (iFmt == SeqFmt::inGenBank) {
      // The GenBank reader asks what to extract and registers it.
      bRegistered = mGB::ReadGenBankFile(sPath, bKept) && tSeq.lNumSeq > 0;
      bEnd = !bRegistered;
      return;
    }
    if (iFmt == SeqFmt::inTrace) {
      // A sequencer trace goes through the trace reader, as from File |
      // Open; a file it refuses is told with the reason, in the same
      // words.
      std::string summary, seq, name, why;
      std::int32_t len = 0;
      if (!TraceLib::ReadOneTraceFile(sPath, summary, seq, name, len, why)) {
        Ui::MsgBox(TraceLib::ReadFailedMessage(sPath, why), Ui::vbInformation);
        bEnd = true;
        return;
      }
      tSeq.sSeq = {std::move(seq)};
      tSeq.sSeqName = {std::move(name)};
      tSeq.lNumSeq = 1;
      tSeq.lSeqLen = len;
      PostRead::Flags f = OpenSeq::TraceFlags(bKept);
      f.bAskType = false; // the entry's type stands
      bRegistered = PostRead::PostProcessSeq(tSeq, f, iFmt, sPath, tSeq.sSeqType);
      if (!bRegistered) {
        Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
        bEnd = true;
      }
      return;
    }
    bool bRead = SeqUtilDepend::ReadSeqFile(sPath, iFmt, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen,
                                            shell.ProgressBar());
    if (!bRead) {
      Ui::MsgBox(OpenSeq::ReadFailedMessage(sPath, iFmt), Ui::vbInformation);
      bEnd = true;
      return;
    }
    const bool bSmall = tSeq.lNumSeq < PostRead::kMaxSeqForDupCheck;
    PostRead::Flags f;
    f.bAdd = bKept;
    f.bIdentical = bSmall;
    f.bDupNames = bSmall;
    f.bDots = true;
    f.bAskType = false;
    f.bClearSaved = true;
    f.bRecent = true;
    f.bDisplay = false;
    f.bStatus = true;
    f.letters = OpenSeq::LettersOf(iFmt);
    bRegistered = PostRead::PostProcessSeq(tSeq, f, iFmt, sPath, tSeq.sSeqType);
    if (!bRegistered) {
      Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
      bEnd = true;
      return;
    }
    ShowBuffer();
  };

  ErrHandler::Trap trap;
  const bool bCompleted = trap.Run({
      [&] {
        sPath = ini.GetRecentFilePath(static_cast<std::uint8_t>(iIndex));
        ini.GetRecentFileFmt(static_cast<std::uint8_t>(iIndex), iFmt);
        sType = ini.GetRecentFileSeqType(static_cast<std::uint8_t>(iIndex));
        mORVAK::sCurFile = sPath;
        if (!FileUtil::FileExists(sPath)) {
          Ui::MsgBox("Cannot find the file " + sPath + ". You might have moved it elsewhere.",
                     Ui::vbOKOnly + Ui::vbExclamation);
          mORVAK::sCurFile = sPrevFile;
          bEnd = true;
        }
      },
      [&] {
        if (bEnd) return;
        if (iFmt == kFmtNeXML) {
          Ui::MsgBox("neXML not supported in this version, please see the program's web site at " +
                         mMain::sDownloadPage,
                     Ui::vbInformation);
          mORVAK::sCurFile = sPrevFile;
          bEnd = true;
        }
      },
      [&] {
        if (bEnd) return;
        if (!snap) snap = BufferSnapshot::Take(sPrevFile);
        if (tSeq.lNumSeq <= 0) return;
        if (Ui::MsgBox("Replace File in the buffer?", Ui::vbYesNo + Ui::vbQuestion, "File-reading Dialog") == Ui::vbNo) {
          SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
          bKept = true;
        }
      },
      [&] {
        if (bEnd) return;
        // A file deleted or moved while the question was open: nothing is
        // read, and the buffer comes back as it was.
        if (!OpenSeq::ReadUnlessGone(sPath, ReadEntry)) {
          OpenSeq::TellFileGone(sPath);
          bEnd = true;
        }
      },
      [&] {
        if (bRegistered) PostRead::RefreshTypeCaption(tSeq.sSeqType);
      },
      [&] {
        // The sets of a multi-set file go with the buffer they belonged to.
        if (bRegistered && tSeqMult.lNumSeq > 0) ReadSeq::ClearMultSet(tSeqMult);
      },
  });
  // Nothing of the file made it into the buffer: what the user had comes
  // back, saved copies and all, and the panel keeps its report.
  if (snap && !bRegistered) snap->RestoreKeepingDisplay(sShownBefore);
  if (!bCompleted && (tSeq.sSeqName.empty() || tSeq.sSeqName[0].empty()) &&
      (sShownBefore.empty() || shell.DisplayText() != sShownBefore))
    shell.SetDisplayText("The FileOpen operation has failed. There is no sequence\r\nin the buffer.", 10.0);
}

int DeleteOwnTempFiles(const std::string &sFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (sFolder.empty() || !fs::is_directory(sFolder, ec)) return 0;
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(sFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::string low = name;
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
    if (low.size() >= 7 && low.compare(0, 3, "vek") == 0 && low.compare(low.size() - 4, 4, ".tmp") == 0 &&
        it->is_regular_file(ec))
      doomed.push_back(it->path());
  }
  int n = 0;
  for (const auto &p : doomed)
    if (fs::remove(p, ec)) ++n;
  return n;
}

void ExitCleanUp() { DeleteOwnTempFiles(WinAPI::GetTempFolder()); }

bool LoadTextFile() {
  ShellPort &shell = Shell::Current();
  if (!shell.DisplayText().empty() &&
      Ui::MsgBox("Text in the current display will be replaced. Proceed?", Ui::vbYesNo + Ui::vbQuestion) == Ui::vbNo)
    return false;
  const std::string sPath =
      FileUtil::GetFileNameDlg("Load text file into display", "*", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return false;
  std::optional<OrvakError> err;
  const std::string sText = FileUtil::GetFileText(sPath, &err);
  if (err)
    ErrHandler::Raise(err->Number, "FileLoadTextFile", sPath + " cannot be read.");
  std::string sTail = sPath.size() >= 3 ? sPath.substr(sPath.size() - 3) : sPath;
  std::transform(sTail.begin(), sTail.end(), sTail.begin(), [](unsigned char c) { return std::toupper(c); });
  if (sTail == "RTF")
    shell.SetDisplayRtf(sText);
  else
    shell.SetDisplayText(sText, 10.0);
  // Panel 1 keeps naming the data file in the buffer: a text shown in the
  // panel is no data file.
  return true;
}

} // namespace MainCommands
