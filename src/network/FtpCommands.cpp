#include "network/FtpCommands.h"

#include "formats/OpenSeq.h"
#include "formats/SeqUtilDepend.h"
#include "formats/TraceFiles.h"
#include "formats/WriteSeq.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "genbank/GBRead.h"
#include "network/NetRead.h"
#include "platform/Ui.h"
#include "seqdata/BufferSnapshot.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/WinAPI.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace FtpCommands {

namespace {

constexpr std::int64_t kFormatCheckLen = 200000;

std::string StripExt(const std::string &sName) {
  const auto dot = sName.rfind('.');
  return dot == std::string::npos ? sName : sName.substr(0, dot);
}

void Remove(const std::string &p) {
  std::error_code ec;
  std::filesystem::remove(p, ec);
}

} // namespace

TypeList InputTypes() {
  TypeList t;
  const cSeqFmt &f = mMain::objSeqFmt();
  for (std::int16_t i = 0; i < f.NumInSeqFmt(); ++i) {
    t.sFmt.push_back(f.InSeqFmt(i));
    t.sExt.push_back(f.InFileExt(i));
    t.sExtKey.push_back(Ftp::ExtKey(t.sExt.back()));
  }
  return t;
}

TypeList OutputTypes() {
  TypeList t;
  const cSeqFmt &f = mMain::objSeqFmt();
  for (std::int16_t i = 0; i < f.NumOutSeqFmt(); ++i) {
    t.sFmt.push_back(f.OutSeqFmt(i));
    t.sExt.push_back(f.OutFileExt(i));
    t.sExtKey.push_back(Ftp::ExtKey(t.sExt.back()));
  }
  return t;
}

bool FileOpenUNIX(const Hooks &hooks) {
  ShellPort &shell = Shell::Current();
  if (!NetRead::StartWithNetwork(hooks.networkPresent)) return false;
  // An open that ends without new sequences leaves the panel's report.
  const std::string sShownBefore = shell.DisplayText();
  // Remembered; the buffer is changed only once a file has been fetched.
  const bool bAdd = NetRead::AskAdd();
  const Fetched got = hooks.openWindow ? hooks.openWindow(InputTypes()) : Fetched{};
  if (got.sLocalFile.empty()) {
    if (!got.bTold) Ui::MsgBox("Operation cancelled.", Ui::vbInformation, "");
    return false;
  }
  std::int16_t code = got.iFmt;
  {
    std::error_code ec;
    const auto len = static_cast<std::int64_t>(std::filesystem::file_size(got.sLocalFile, ec));
    // A trace file is only looked at here: the trace reader says what is
    // wrong with one it can't read.
    const std::string sHead = len > kFormatCheckLen || code == SeqFmt::inTrace
                                  ? FileUtil::ReadFilePart(got.sLocalFile, 1, kFormatCheckLen)
                                  : FileUtil::GetFileText(got.sLocalFile);
    // Content plainly of another format than the type chosen ("Trace
    // files" included) is refused as File | Open refuses it, before the
    // buffer is touched.
    if (const std::string sRefusal = OpenSeq::OtherFormatRefusal(sHead, code, got.sSource); !sRefusal.empty()) {
      Ui::MsgBox(sRefusal, Ui::vbInformation, "");
      return false;
    }
    if (code != SeqFmt::inTrace) mMain::objSeqFmt().ValidateSeqFmtStr(sHead, code);
  }

  const BufferSnapshot before = BufferSnapshot::Take();
  NetRead::MakeRoom(bAdd);

  if (code == SeqFmt::inGenBank) {
    bool bRead = false;
    try {
      bRead = mGB::ReadGenBankFile(got.sLocalFile, bAdd);
    } catch (...) {
      // A cancelled or failed reading leaves the buffer as it was.
      before.RestoreKeepingDisplay(sShownBefore);
      throw;
    }
    if (bRead && tSeq.lNumSeq > 0) {
      // The reader named the local copy; the user knows the server's file.
      mORVAK::sCurFile = got.sRemoteName;
      shell.SetStatusPanel(1, got.sSource);
      return true;
    }
    Ui::MsgBox("Failed to read the sequences from " + got.sSource, Ui::vbInformation, "");
    before.RestoreKeepingDisplay(sShownBefore);
    return false;
  }
  PostRead::Flags f;
  f.bAdd = bAdd;
  // The local copy is a temporary file: the status bar names the server's
  // file, and the recent list, which can only open local files, gets nothing.
  f.bClearSaved = f.bDisplay = f.bStatus = true;
  std::int16_t iRecentFmt = code;
  if (code == SeqFmt::inTrace) {
    std::string summary, seq, name, why;
    std::int32_t len = 0;
    if (!TraceLib::ReadOneTraceFile(got.sLocalFile, summary, seq, name, len, why)) {
      // A damaged file is the file's fault: a plain message naming the
      // server's file and the reason, as File | Open gives it.
      Ui::MsgBox(TraceLib::ReadFailedMessage(got.sSource, why), Ui::vbInformation, "");
      before.RestoreKeepingDisplay(sShownBefore);
      return false;
    }
    tSeq.sSeq = {seq};
    tSeq.sSeqName = {StripExt(got.sRemoteName)};
    tSeq.lSeqLen = len;
    tSeq.lNumSeq = 1;
    // No type question for a trace: its bases are nucleotides.
    tSeq.sSeqType = "NonProtein";
    tSeq.bIsDNA = true;
    tSeq.bAligned = false;
    f.bIdentical = true;
    iRecentFmt = 0;
  } else {
    if (!SeqUtilDepend::ReadSeqFile(got.sLocalFile, code, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen,
                                    shell.ProgressBar()) ||
        tSeq.lNumSeq == 0) {
      // Why, as File | Open says it (a file of no known format ...), for
      // the server's file the user knows.
      Ui::MsgBox(OpenSeq::ReadFailedText(got.sSource) + "\r\n\r\n" + OpenSeq::ReadFailureReason(got.sLocalFile, code),
                 Ui::vbInformation, "");
      before.RestoreKeepingDisplay(sShownBefore);
      return false;
    }
    f.bIdentical = f.bDupNames = tSeq.lNumSeq < PostRead::kMaxSeqForDupCheck;
    f.bDots = f.bAskType = true;
    f.letters = OpenSeq::LettersOf(code);
  }
  if (!PostRead::PostProcessSeq(tSeq, f, iRecentFmt, got.sSource, code == SeqFmt::inTrace ? "" : tSeq.sSeqType)) {
    Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation, "");
    before.RestoreKeepingDisplay(sShownBefore);
    return false;
  }
  mORVAK::sCurFile = got.sRemoteName;
  return true;
}

void FileSaveUNIX(const Hooks &hooks) {
  const bool bNet = hooks.networkPresent ? hooks.networkPresent() : WinAPI::IsNetworkPresent();
  if (!bNet) {
    Ui::MsgBox("Your computer is not networked.", Ui::vbInformation, "");
    return;
  }
  if (hooks.saveWindow) hooks.saveWindow(OutputTypes());
  Shell::Current().SetStatusPanel(1, mORVAK::sCurFile);
}

std::string NeedsAlignment(std::int16_t iCode) {
  const char *name = nullptr;
  switch (iCode) {
  case 1: name = "MEGA"; break;
  case 2: name = "PHYLIP"; break;
  case 3: name = "PAUP"; break;
  case 5: name = "PAML"; break;
  case 6: name = "GCG multi-sequence"; break;
  default: return "";
  }
  return std::string(name) + " format requires aligned sequences, but your sequences are not aligned. Operation aborted.";
}

bool UploadBuffer(Ftp::Session &s, std::int16_t iCode, const std::string &sName, std::string &sSent,
                  const StepRunner &runSend) {
  if (!tSeq.bAligned) {
    const std::string msg = NeedsAlignment(iCode);
    if (!msg.empty()) {
      Ui::MsgBox(msg, Ui::vbInformation, "");
      return false;
    }
  }
  // Data the format cannot hold are refused as a save to the local disk
  // refuses them, before anything is written or sent.
  if (const std::string why = SeqUtilDepend::FormatRefusal(iCode, tSeq.sSeq, tSeq.lNumSeq); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation, "");
    return false;
  }
  std::string sFolder, sPrefix = "orvakftp";
  const std::string sLocal = WinAPI::MakeTempFileName(sFolder, sPrefix);
  // Only what this save writes is sent: the temporary file starts empty.
  Remove(sLocal);
  bool bIsDNA = tSeq.bIsDNA;
  std::string sType = tSeq.sSeqType;
  // Files carry the letters the data were read with, as a save to the
  // local disk writes them; the buffer keeps its U.
  const std::vector<std::string> seqs = ReadSeq::FileLetters(tSeq);
  SeqUtilDepend::SaveSeqFile(sLocal, iCode, seqs, tSeq.sSeqName, tSeq.lNumSeq, bIsDNA, sType, nullptr,
                             tSeq.lSeqLen);
  if (!FileUtil::FileExists(sLocal)) {
    Ui::MsgBox("File operation failed.", Ui::vbInformation, "");
    return false;
  }
  std::string text = FileUtil::GetFileText(sLocal);
  std::string lf;
  lf.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
  { std::ofstream(sLocal, std::ios::binary | std::ios::trunc) << lf; }
  const auto send = [&] { return s.Put(sLocal, sName); };
  const Net::Reply r = runSend ? runSend(send) : send();
  Remove(sLocal);
  if (r.outcome == Net::Outcome::Cancelled) return false;
  if (!r.ok()) {
    Ui::MsgBox(Ftp::Failure(s.Server(), r), Ui::vbOKOnly, "");
    return false;
  }
  Ui::MsgBox("File has been saved to " + s.RemoteDir() + sName + " on " + s.Server(), Ui::vbInformation, "");
  sSent = lf;
  return true;
}

} // namespace FtpCommands
