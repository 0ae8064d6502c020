// Trace files into the sequence buffer: one file of any trace format
// through the outside trace reader, or a set of ABI files through the
// system's own ABI reader.
#include "formats/TraceFiles.h"

#include "formats/OpenSeq.h"
#include "formats/ReadABI.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "outside/TraceLib.h"
#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <filesystem>
#include <optional>

namespace TraceLib {

namespace {
std::string TrimTrailing(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' || s.back() == '\t' || s.back() == '\0'))
    s.pop_back();
  return s;
}

// A reason of the trace reader as a sentence: capital first letter, full
// stop.
std::string Sentence(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  if (!s.empty() && s.back() != '.') s += '.';
  return s;
}

// The sequence format the start of the file shows, with the file type to
// choose; "" when it shows none.
std::string OtherFormatOf(const std::string &path) {
  std::optional<OrvakError> err;
  const std::string sHead = FileUtil::ReadFilePart(path, 1, 200000, &err);
  if (err) return {};
  std::int16_t guess = SeqFmt::inUnknown;
  mMain::objSeqFmt().GetFileTypeStr(sHead, guess);
  return mMain::objSeqFmt().OtherFormatText(guess);
}
} // namespace

bool ReadOneTraceFile(const std::string &path, std::string &summary, std::string &sequence, std::string &name,
                      int32_t &length, std::string &sWhy) {
  TraceData rec;
  std::string sABIWhy, bases;
  clsABI abi;
  if (abi.ReadABISeq(path, bases, sABIWhy)) {
    // ABI files are read by our own checked reader, on this road as when
    // one is opened as one of a set of ABI files: one answer for both.
    rec.iFormat = kFmtABI;
    rec.sDescription = "ABI trace file";
  } else if (sABIWhy.rfind(clsABI::kDamagedABI, 0) == 0) {
    // Signed as an ABI file but damaged: the ABI reader knows best why.
    sWhy = sABIWhy;
    return false;
  } else if (std::string sReason; ReadAnyFormat(rec, path, 0, sReason) != 0) {
    // A file of a sequence format (a GenBank file) is named with the file
    // type that reads it, as the other file types name it; otherwise the
    // reader's reason, so that the user learns what is wrong with the file
    // (damaged packing, a header that claims too much ...).
    std::string sOther;
    if (sReason == kNoTraceFormat) sOther = OtherFormatOf(path);
    sWhy = !sOther.empty() ? sOther
                           : Sentence(sReason.empty() ? "the file is not a readable trace file (damaged or truncated)"
                                                      : sReason);
    return false;
  } else {
    bases = rec.sBases;
    // The trace library writes an uncalled base as '-', which in a
    // sequence would be a gap.
    for (char &c : bases)
      if (c == '-') c = 'N';
  }
  if (bases.empty()) {
    sWhy = "The trace file holds no called bases.";
    return false;
  }
  for (char &c : bases)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const std::string D(48, '-');
  const std::string CRLF = "\r\n";
  summary = path + CRLF + D + CRLF + TrimTrailing(rec.sDescription) + CRLF + "Format: " +
            std::to_string(rec.iFormat) + CRLF + D + CRLF + TrimTrailing(rec.sComment) + CRLF + D + CRLF;
  length = static_cast<int32_t>(bases.size());
  sequence = std::move(bases);
  name = FileUtil::StripFileExt(path, false);
  return true;
}

std::string ReadFailedMessage(const std::string &sFile, const std::string &sWhy) {
  return OpenSeq::ReadFailedText(sFile) + "\r\n\r\n" + sWhy;
}

} // namespace TraceLib

namespace TraceFiles {


void OpenABIFiles() {
  const BufferSnapshot snap = BufferSnapshot::Take();
  const std::string sShownBefore = Shell::Current().DisplayText();
  ErrHandler::Trap trap;
  bool bPushed = false, bChosen = false, bEnd = false, bRegistered = false, bCancelled = false;
  std::vector<std::string> sNames;
  std::string sFolder;

  auto Steps = [&]() -> bool {
    if (!trap.Step([&] {
          if (tSeq.lNumSeq <= 0) return;
          if (Ui::MsgBox("Replace sequences in the buffer? Clicking the No button will result in the new "
                         "sequences being added to the set of existing sequences.",
                         Ui::vbYesNo, "Warning") == Ui::vbNo) {
            SeqUtilDepend::PushSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
            bPushed = true;
          } else {
            SeqUtilDepend::ClearSeqBuffer(tSeq, tSeqSaved1, tSeqSaved2, tSeqSaved3);
          }
        }))
      return false;
    if (!trap.Step([&] {
          bChosen = FileUtil::GetFileNamesDlg("Open ABI files", "ABI", mORVAK::objIni().GetDefaultOpenDir(), sNames,
                                              sFolder);
        }))
      return false;
    if (!bChosen || sNames.empty()) return true;
    if (!trap.Step([&] {
          if (!sFolder.empty()) std::filesystem::current_path(sFolder);
        }))
      return false;
    if (!trap.Step([&] {
          std::vector<std::string> seqs, names;
          std::int32_t lCount = 0, lLen = 0;
          ABI::ReadABIFiles(sNames, seqs, names, lCount, lLen);
          if (lCount == 0) {
            // Every file failed and was reported: keep the buffer as it was.
            bEnd = true;
            return;
          }
          tSeq.sSeq = std::move(seqs);
          tSeq.sSeqName = std::move(names);
          tSeq.lNumSeq = lCount;
          tSeq.lSeqLen = lLen;
        }))
      return false;
    if (bEnd) return true;
    if (!trap.Step([&] { mORVAK::sCurFile = sNames.size() == 1 ? sNames[0] : std::string("MultiFiles"); }))
      return false;
    return trap.Step([&] {
      PostRead::Flags f;
      f.bAdd = bPushed;
      f.bIdentical = f.bDupNames = tSeq.lNumSeq < PostRead::kMaxSeqForDupCheck;
      f.bDots = f.bAskType = f.bClearSaved = f.bRecent = f.bStatus = f.bCancelEnds = true;
      f.bDisplay = false;
      const PostRead::Outcome got = PostRead::Register(tSeq, f, 0, mORVAK::sCurFile, "");
      bRegistered = got == PostRead::Outcome::kDone;
      bCancelled = got == PostRead::Outcome::kCancelled;
      if (got == PostRead::Outcome::kFailed) Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation);
    });
  };

  const bool bCompleted = Steps();
  if (bRegistered) return;
  // A closed type dialog undoes the reading without a word, the display
  // panel as it was.
  if (bCancelled) {
    snap.RestoreKeepingDisplay(sShownBefore);
    return;
  }
  // No file chosen: the answer to the replace question is void, and the
  // buffer and its saved copies are as they were (nothing was shown yet).
  if (bCompleted && (!bChosen || sNames.empty())) {
    snap.Restore();
    return;
  }
  // Nothing read, registration failed, or the user aborted: nothing the
  // user had loaded is lost.
  snap.RestoreAndShow();
  if (!bCompleted && tSeq.lSeqLen == 0)
    Ui::MsgBox("The FileOpen operation has failed. There is no sequence\r\nin the buffer.", Ui::vbInformation);
}

} // namespace TraceFiles
