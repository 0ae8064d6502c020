// The open roads of the main window. Before anything touches the buffer a
// snapshot of it is taken (buffer, saved copies, pair labels, genetic code,
// current file); every way of failing after that puts the snapshot back and
// shows the buffer again, so a bad file never costs loaded data.
#include "formats/OpenSeq.h"

#include "seqdata/BufferSnapshot.h"

#include "formats/ReadSeq.h"
#include "formats/ReadText.h"
#include "formats/ReadUniGene.h"
#include "formats/TraceFiles.h"
#include "formats/SeqUtilDepend.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "util/NumberField.h"
#include "outside/TraceLib.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/WinAPI.h"
#include "util/mORVAK.h"

#include <cctype>
#include <filesystem>
#include <optional>

namespace OpenSeq {

namespace {

constexpr std::int64_t kFormatCheckLen = 200000;

using Snapshot = BufferSnapshot;


std::int64_t FileLength(const std::string &sPath) {
  std::error_code ec;
  const auto len = std::filesystem::file_size(sPath, ec);
  return ec ? -1 : static_cast<std::int64_t>(len);
}

std::string LargeFileText(const std::string &sPath, std::int64_t lLen) {
  return "You are handling a large file (" + sPath + " = " + std::to_string(lLen / 1024) +
         " KB). In order to use as much memory as possible to speed up the processing of the file, you are "
         "strongly advised to quit all programs.\r\n\r\nIf you have run ORVAK for some time, you should also "
         "quit ORVAK and re-open it afresh.\r\n\r\nJust in case you do not know, you can click\r\n\r\n"
         "   Tools|Database utilities|Split a large file\r\n\r\nto split the file into smaller pieces for "
         "easier handling by ORVAK. Continue to read the file (you may run out of memory)?";
}

GenBankReaderFn &GenBankReader() {
  static GenBankReaderFn fn;
  return fn;
}

// Formats that this program knows but whose reader is not installed; they
// are read outside the general reader.
bool IsReaderOfLaterVersion(std::int16_t code) { return code == SeqFmt::inGenBank && !GenBankReader(); }

void TellNotAvailable(std::int16_t code) {
  Ui::MsgBox("Reading " + mMain::objSeqFmt().InSeqFmt(code) + " files is not available in this version.",
             Ui::vbInformation);
}

void TellNeXML() {
  Ui::MsgBox("neXML not supported in this version, please see the program's web site at " + mMain::sDownloadPage,
             Ui::vbInformation);
}

// Reads into the buffer with the reader contract's empty count on entry.
// Cancel in the progress window of a long read (a big FASTA file, counted
// in chunks) ends it at the next chunk; the open then puts the old buffer
// back.
bool ReadIntoBuffer(const std::string &sPath, std::int16_t code) {
  tSeq.lNumSeq = 0;
  tSeq.lSeqLen = 0;
  CancelOnValue progress(Shell::Current().ProgressBar());
  return SeqUtilDepend::ReadSeqFile(sPath, code, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, progress);
}

// UniGene: one region of every mRNA, the region asked for.
bool ReadUniGeneIntoBuffer(const std::string &sPath) {
  const auto ans = Ui::InputBox("UniGene files contain mainly reconstructed processed mRNAs including coding "
                                "sequences (CDSs), 5'UTRs and 3'UTRs. You may enter 1 to extract CDS, 2 to "
                                "extract 5'UTR and 3 for 3'UTR",
                                "Input", "1");
  if (!ans) return false;
  // The answer names a region exactly: "1.6" is no 2 (the 5'UTRs), "abc" no
  // region at all; a refusal says so and the buffer stays.
  std::int32_t iRegion = 0;
  if (const std::string sWhy = NumberField::ReadWhole(*ans, "The region (1 CDS, 2 5'UTR, 3 3'UTR)", 1, 3, iRegion);
      !sWhy.empty()) {
    Ui::MsgBox(sWhy, Ui::vbInformation);
    return false;
  }
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadUniGeneRegion(sPath, iRegion, seqs, names, n, len, Shell::Current().ProgressBar());
  if (n < 1) {
    Ui::MsgBox("No sequence extracted. Please check file: " + sPath, Ui::vbInformation);
    return false;
  }
  tSeq.sSeq = std::move(seqs);
  tSeq.sSeqName = std::move(names);
  tSeq.lNumSeq = n;
  tSeq.lSeqLen = len;
  return true;
}

// One sequencer trace file through the outside trace reader. A file it
// refuses is a failed read like any other, its reason told by
// ReadFailureReason.
bool ReadTraceIntoBuffer(const std::string &sPath) {
  std::string summary, seq, name, why;
  std::int32_t len = 0;
  if (!TraceLib::ReadOneTraceFile(sPath, summary, seq, name, len, why)) return false;
  tSeq.sSeq = {seq};
  tSeq.sSeqName = {name};
  tSeq.lNumSeq = 1;
  tSeq.lSeqLen = static_cast<std::int32_t>(seq.size());
  return true;
}

// A sequencer trace file by its extension (the format table's patterns).
bool HasTraceExtension(const std::string &sPath) {
  const std::string name = std::filesystem::path(sPath).filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = "*" + name.substr(dot) + ";";
  std::string pats = mMain::objSeqFmt().InFileExt(SeqFmt::inTrace) + ";";
  for (std::string *t : {&ext, &pats})
    for (char &c : *t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return pats.find(ext) != std::string::npos;
}

// Why a file of binary data is no sequence text. A packed file (not a
// packed trace, which the trace reader unpacks) is told by its packer.
std::string NotTextReason(const std::string &sHead) {
  const std::string sPacker = TraceLib::PackerName(sHead);
  if (sPacker.empty()) return kNotText;
  return "The file is packed with " + sPacker + " (it holds binary data): unpack it first.";
}

// A file that is not text is refused before any question is asked. A
// sequencer trace, known by its signature, is no such file: bTrace says so.
bool RefuseBinary(const std::string &sPath, bool &bTrace) {
  std::optional<OrvakError> err;
  const std::string sHead = FileUtil::ReadFilePart(sPath, 1, kFormatCheckLen, &err);
  if (err) return false;
  std::int16_t guess = SeqFmt::inUnknown;
  mMain::objSeqFmt().GetFileTypeStr(sHead, guess);
  bTrace = guess == SeqFmt::inTrace;
  if (bTrace || !FileUtil::LooksBinary(sHead)) return false;
  // A FASTA text damaged by a NUL byte is told where the byte stands.
  const std::string sNul = guess == SeqFmt::inFASTA ? ReadSeq::FASTANulByteReason(sHead) : std::string();
  std::string sMsg = ReadFailedText(sPath) + "\r\n\r\n" + (sNul.empty() ? NotTextReason(sHead) : sNul);
  if (HasTraceExtension(sPath)) sMsg += " Sequencer trace files are opened with the file type \"Trace files\".";
  Ui::MsgBox(sMsg, Ui::vbExclamation);
  return true;
}

// A file whose content is plainly of another format than the one chosen,
// which the chosen reader can't take (a GenBank file opened as FASTA), is
// refused with the format it is in and the file type to choose, before the
// questions about memory, buffer and sequence type.
bool RefuseOtherFormat(const std::string &sPath, std::int16_t code) {
  if (code == SeqFmt::inUnknown) return false;
  std::optional<OrvakError> err;
  const std::string sHead = FileUtil::ReadFilePart(sPath, 1, kFormatCheckLen, &err);
  if (err) return false;
  const std::string sMsg = OtherFormatRefusal(sHead, code, sPath);
  if (sMsg.empty()) return false;
  Ui::MsgBox(sMsg, Ui::vbInformation);
  return true;
}

} // namespace

void InstallGenBankReader(GenBankReaderFn fn) { GenBankReader() = std::move(fn); }

std::string ReadFailedText(const std::string &sPath) { return ReadSeq::kReadFailed + sPath; }

std::string OtherFormatRefusal(const std::string &sHead, std::int16_t code, const std::string &sPath) {
  std::int16_t guess = SeqFmt::inUnknown;
  if (!mMain::objSeqFmt().IsPlainlyOtherFormat(sHead, code, guess)) return {};
  return ReadFailedText(sPath) + "\r\n\r\n" + mMain::objSeqFmt().OtherFormatText(guess);
}

std::string ReadFailedMessage(const std::string &sPath, std::int16_t code) {
  return ReadFailedText(sPath) + "\r\n\r\n" + ReadFailureReason(sPath, code);
}

std::string ReadFailureReason(const std::string &sPath, std::int16_t code) {
  std::error_code ec;
  if (!std::filesystem::exists(sPath, ec)) return "The file does not exist.";
  if (std::filesystem::is_directory(sPath, ec)) return "It is a folder, not a file.";
  const std::int64_t lLen = FileLength(sPath);
  if (lLen == 0) return "The file is empty.";
  std::optional<OrvakError> err;
  const std::string sHead = FileUtil::ReadFilePart(sPath, 1, kFormatCheckLen, &err);
  if (err) return "The file cannot be read: " + err->Description;
  if (code == SeqFmt::inTrace) {
    // The trace reader says why, as on the other roads that read a trace.
    std::string summary, seq, name, why;
    std::int32_t len = 0;
    if (!TraceLib::ReadOneTraceFile(sPath, summary, seq, name, len, why)) return why;
    return "No sequence could be read from the trace file (it may be damaged).";
  }
  const std::string &why = SeqUtilDepend::LastReadFailure();
  // The FASTA reader's own refusal (a NUL byte, with its line) says more
  // than that the file is not all text.
  if (code == SeqFmt::inFASTA && !why.empty()) return why;
  if (FileUtil::LooksBinary(sHead)) return NotTextReason(sHead);
  if (code == SeqFmt::inUnknown) return ReadSeq::kFitsNoFormat;
  // A file of another format read with the type chosen: say which type
  // reads it. A GenBank file is told so before the reader's own reason.
  std::int16_t guess = SeqFmt::inUnknown;
  mMain::objSeqFmt().GetFileTypeStr(sHead, guess);
  const std::string sOther = guess == code ? std::string() : mMain::objSeqFmt().OtherFormatText(guess);
  if (guess == SeqFmt::inGenBank && !sOther.empty()) return sOther;
  if (!why.empty()) return why;
  if (code == SeqFmt::inFASTA && (sHead.rfind('>', 0) == 0 || sHead.find("\n>") != std::string::npos ||
                                  sHead.find("\r>") != std::string::npos))
    return "The file holds record headers (lines beginning with \">\") but no sequence after the first one.";
  if (!sOther.empty()) return sOther;
  return "No sequence was found in the file.";
}

PostRead::Flags ReadFlags(bool bPushed, std::int32_t lNumNew, std::int16_t code) {
  PostRead::Flags f;
  f.bAdd = bPushed;
  f.bIdentical = f.bDupNames = lNumNew < PostRead::kMaxSeqForDupCheck;
  f.bDots = f.bAskType = f.bClearSaved = f.bRecent = f.bDisplay = f.bStatus = true;
  f.letters = LettersOf(code);
  f.bCancelEnds = true;
  return f;
}

PostRead::Letters LettersOf(std::int16_t code) {
  switch (code) {
  case SeqFmt::inRST:
  case SeqFmt::inUniGene:
  case SeqFmt::inTrace:
  case SeqFmt::inGenBank: return PostRead::Letters::kWithT;
  default: return PostRead::Letters::kAsRead;
  }
}

PostRead::Flags TraceFlags(bool bPushed) {
  PostRead::Flags f;
  f.bAdd = bPushed;
  f.bAskType = f.bClearSaved = f.bRecent = f.bDisplay = f.bStatus = true;
  f.bCancelEnds = true;
  return f;
}

void TellFileGone(const std::string &sPath) {
  Ui::MsgBox("The file " + sPath + " is no longer there: it was deleted or moved after it was chosen. Nothing "
             "was read, and the sequences in the buffer are as they were.",
             Ui::vbOKOnly + Ui::vbExclamation, "File not found");
}

bool ReadUnlessGone(const std::string &sPath, const std::function<void()> &fn) {
  if (FileLength(sPath) < 0) return false;
  try {
    fn();
  } catch (const OrvakError &e) {
    if (e.Number != ErrHandler::errFileNotFound || FileLength(sPath) >= 0) throw;
    return false;
  }
  return true;
}

bool FileOpen() {
  ShellPort &shell = Shell::Current();
  // Preparation: a step that fails is skipped.
  auto Quietly = [](auto fn) {
    try {
      fn();
    } catch (...) {
    }
  };
  Ui::FileDialogResult choice;
  Quietly([&] {
    Ui::FileDialogRequest req;
    req.bOpen = true;
    req.sTitle = "Open";
    req.sFilter = mMain::objSeqFmt().InFileFilter();
    req.iFilterIndex = mORVAK::objIni().GetDefaultInSeqFmt() + 1;
    req.sInitDir = mORVAK::objIni().GetDefaultOpenDir();
    choice = Ui::FileDialog(req);
  });
  // Cancel leaves the display panel as it was.
  if (choice.bCancelled || choice.sFileName.empty()) return false;
  // The panel keeps its report through the questions and the reading: only
  // the new buffer, once registered, replaces it.
  std::string sShownBefore;
  Quietly([&] { sShownBefore = shell.DisplayText(); });

  const std::string sPath = choice.sFileName;
  // A binary file (a picture, an archive) is no sequence text: it is
  // refused before the questions about memory, format, buffer and type.
  // Trace files are binary by nature and go their own way, whichever file
  // type was chosen.
  bool bBinary = false, bTrace = choice.iFilterIndex - 1 == SeqFmt::inTrace;
  if (!bTrace) Quietly([&] { bBinary = RefuseBinary(sPath, bTrace); });
  // Content plainly of another format than the type chosen (a GenBank
  // file with the default type Pearson/FASTA, or with "Trace files") is
  // refused just as early; a trace known by its signature never is.
  if (!bBinary) {
    std::int16_t chosen = static_cast<std::int16_t>(choice.iFilterIndex - 1);
    if (chosen < 0 || chosen >= mMain::objSeqFmt().NumInSeqFmt()) chosen = SeqFmt::inUnknown;
    Quietly([&] { bBinary = RefuseOtherFormat(sPath, chosen); });
  }
  if (bBinary) {
    // A panel without a report shows the buffer, as after any failed open.
    if (shell.DisplayText().empty()) SeqUtil::DisplaySeqData(shell, tSeq);
    return false;
  }
  const std::string sFileBefore = mORVAK::sCurFile;
  mORVAK::sCurFile = sPath;

  bool bGoOn = true;
  Quietly([&] {
    const std::int64_t lFree = WinAPI::GetFreeMemEX();
    const std::int64_t lLen = FileLength(sPath);
    if (lFree > 0 && lLen > lFree / 3 &&
        Ui::MsgBox(LargeFileText(sPath, lLen), Ui::vbYesNo + Ui::vbExclamation, "Continue?") == Ui::vbNo)
      bGoOn = false;
  });
  if (!bGoOn) {
    mORVAK::sCurFile = sFileBefore;
    return false;
  }

  // From here every error goes to the error dialog (Abort, Retry, Ignore).
  ErrHandler::Trap trap;
  bool bEnd = false;          // the road ended without loading (message shown)
  bool bTaken = false;        // the snapshot holds the buffer as it was
  bool bPushed = false;       // the buffer went to saved copy 1: the new data join it
  bool bRead = false, bRegistered = false;
  std::int64_t lLen = 0;
  // A filter index outside the table (a dialog that could not tell) counts
  // as "Unknown": the content decides.
  std::int16_t code = static_cast<std::int16_t>(choice.iFilterIndex - 1);
  if (code < 0 || code >= mMain::objSeqFmt().NumInSeqFmt()) code = SeqFmt::inUnknown;
  if (bTrace) code = SeqFmt::inTrace;
  Snapshot snap;

  // A file deleted or moved once chosen (a recent file, gone while a
  // question was open) ends the road with a plain message, not the error
  // dialog: nothing was read, so nothing is changed.
  bool bGone = false;
  auto Reading = [&](const std::function<void()> &fn) {
    return [&, fn] {
      if (!ReadUnlessGone(sPath, fn)) bGone = true;
    };
  };
  auto Gone = [&] {
    TellFileGone(sPath);
    bEnd = true;
    return true;
  };

  auto Steps = [&]() -> bool {
    if (!trap.Step([&] {
          lLen = FileLength(sPath);
          if (lLen < 0) {
            bGone = true;
            return;
          }
          if (lLen == 0) {
            Ui::MsgBox("The file named " + sPath + " is empty! Please try another file.", Ui::vbOKOnly + Ui::vbExclamation,
                       "Warning!");
            bEnd = true;
          }
        }))
      return false;
    if (bGone) return Gone();
    if (bEnd) return true;
    if (!trap.Step([&] {
          if (!bTaken) {
            snap = Snapshot::Take(sFileBefore);
            bTaken = true;
          }
          if (tSeq.lNumSeq > 0) {
            if (Ui::MsgBox("Replace sequences in the buffer? Clicking the No button will result in the new "
                           "sequences being added to the set of existing sequences.",
                           Ui::vbYesNo + Ui::vbQuestion, "Warning") == Ui::vbNo) {
              SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
              bPushed = true;
            } else {
              SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
            }
          }
          tSeq.lNumSeq = 0;
          tSeq.lSeqLen = 0;
        }))
      return false;
    if (!trap.Step(Reading([&] {
          if (code == SeqFmt::inTrace) return;
          const std::string sText =
              lLen > kFormatCheckLen ? FileUtil::ReadFilePart(sPath, 1, kFormatCheckLen) : FileUtil::GetFileText(sPath);
          mMain::objSeqFmt().ValidateSeqFmtStr(sText, code);
        })))
      return false;
    if (bGone) return Gone();
    if (code == SeqFmt::inNeXML) {
      TellNeXML();
      bEnd = true;
      return true;
    }
    if (IsReaderOfLaterVersion(code)) {
      TellNotAvailable(code);
      bEnd = true;
      return true;
    }
    if (code == SeqFmt::inGenBank) {
      // The GenBank road asks, extracts and registers on its own; a
      // cancelled or empty extraction puts the old buffer back.
      if (!trap.Step(Reading([&] { bRegistered = GenBankReader()(sPath, bPushed); }))) return false;
      if (bGone) return Gone();
      bEnd = !bRegistered;
      return true;
    }
    if (code == SeqFmt::inUniGene) {
      if (!trap.Step(Reading([&] { bRead = ReadUniGeneIntoBuffer(sPath); }))) return false;
      if (bGone) return Gone();
      if (!bRead) {
        bEnd = true; // the reading has said why
        return true;
      }
    } else if (code == SeqFmt::inTrace) {
      if (!trap.Step(Reading([&] { bRead = ReadTraceIntoBuffer(sPath); }))) return false;
    } else {
      if (!trap.Step(Reading([&] { bRead = ReadIntoBuffer(sPath, code); }))) return false;
    }
    if (bGone) return Gone();
    if (!bRead) return true;
    return trap.Step([&] {
      const PostRead::Flags f = code == SeqFmt::inTrace ? TraceFlags(bPushed) : ReadFlags(bPushed, tSeq.lNumSeq, code);
      const PostRead::Outcome got = PostRead::Register(tSeq, f, code, sPath, tSeq.sSeqType);
      bRegistered = got == PostRead::Outcome::kDone;
      // A closed type dialog undoes the open without a word.
      bEnd = got == PostRead::Outcome::kCancelled;
    });
  };

  const bool bCompleted = Steps();
  if (bRegistered) {
    // The sets of a multi-set file go once the new data are in; a failed
    // or cancelled open leaves them with the buffer they belong to.
    Quietly([] {
      if (tSeqMult.lNumSeq > 0) ReadSeq::ClearMultSet(tSeqMult);
    });
    return true;
  }
  if (bCompleted && !bEnd)
    Ui::MsgBox(bRead ? kPostProcessFailed : ReadFailedMessage(sPath, code), Ui::vbInformation);
  if (bTaken) {
    snap.RestoreKeepingDisplay(sShownBefore);
  } else {
    mORVAK::sCurFile = sFileBefore;
    if (shell.DisplayText().empty()) SeqUtil::DisplaySeqData(shell, tSeq);
  }
  // Abort in the error dialog with nothing in the buffer: said in a panel
  // that holds no report.
  if (!bCompleted && (tSeq.lNumSeq == 0 || tSeq.sSeqName.empty() || tSeq.sSeqName[0].empty()) &&
      (sShownBefore.empty() || shell.DisplayText() != sShownBefore))
    shell.SetDisplayText("The FileOpen operation has failed. There is no sequence\r\nin the buffer.");
  return false;
}

bool ReadSeqFromPath(const std::string &sPath) {
  std::int16_t code = SeqFmt::inUnknown;
  {
    // The guess looks at the start of the text only: the first block is
    // read, never the whole file.
    const std::string sHead = FileUtil::ReadFilePart(sPath, 1, kFormatCheckLen);
    cSeqFmt fmt;
    fmt.GetFileTypeStr(sHead, code);
  }
  if (code == SeqFmt::inUnknown) {
    Ui::MsgBox(ReadFailedMessage(sPath, code), Ui::vbInformation);
    return false;
  }
  if (code == SeqFmt::inNeXML) {
    TellNeXML();
    return false;
  }
  if (IsReaderOfLaterVersion(code)) {
    TellNotAvailable(code);
    return false;
  }

  const Snapshot snap = Snapshot::Take(mORVAK::sCurFile);
  // A file that does not load leaves the panel's report (or the welcome
  // text) where it was.
  const std::string sShownBefore = Shell::Current().DisplayText();
  bool bLoaded = false;
  try {
    // The registration names this file in its notes.
    mORVAK::sCurFile = sPath;
    bool bRead = false;
    if (code == SeqFmt::inGenBank) {
      tSeq.lNumSeq = 0;
      bLoaded = GenBankReader()(sPath, false);
      if (!bLoaded) snap.RestoreKeepingDisplay(sShownBefore);
      return bLoaded;
    }
    if (code == SeqFmt::inUniGene) {
      tSeq.lNumSeq = 0;
      bRead = ReadUniGeneIntoBuffer(sPath);
    } else {
      // A sequencer trace (known by its signature) goes through the trace
      // reader, as from File | Open with the file type "Trace files".
      bRead = code == SeqFmt::inTrace ? ReadTraceIntoBuffer(sPath) : ReadIntoBuffer(sPath, code);
      if (!bRead) Ui::MsgBox(ReadFailedMessage(sPath, code), Ui::vbInformation);
    }
    const PostRead::Flags f = code == SeqFmt::inTrace ? TraceFlags(false) : ReadFlags(false, tSeq.lNumSeq, code);
    const PostRead::Outcome got = bRead ? PostRead::Register(tSeq, f, code, sPath, tSeq.sSeqType)
                                        : PostRead::Outcome::kFailed;
    if (got == PostRead::Outcome::kDone) bLoaded = true;
    else if (bRead && got == PostRead::Outcome::kFailed) Ui::MsgBox(kPostProcessFailed, Ui::vbInformation);
  } catch (...) {
    snap.Restore();
    throw;
  }
  if (!bLoaded) snap.RestoreKeepingDisplay(sShownBefore);
  return bLoaded;
}

} // namespace OpenSeq
