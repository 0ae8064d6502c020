#include "network/GenBankDbRead.h"

#include "formats/ReadSeq.h"
#include "genbank/GBRead.h"
#include "network/Entrez.h"
#include "network/NetRead.h"
#include "platform/Ui.h"
#include "seqdata/BufferSnapshot.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "util/FileUtil.h"
#include "util/WinAPI.h"
#include "util/mORVAK.h"

#include <filesystem>
#include <fstream>

namespace GenBankDbRead {

namespace {

const char *const kCRLF = "\r\n";

void RemoveFile(const std::string &sPath) {
  std::error_code ec;
  std::filesystem::remove(sPath, ec);
}

// The save dialog, asked once more after a No to the discard question.
std::string AskSavePath(bool bFasta) {
  const std::string sTitle = bFasta ? "Save FASTA file" : "Save GenBank file";
  const std::string sExt = bFasta ? "FAS,FASTA,ffn,fft,fsa,faa" : "GB";
  const std::string sDir = mORVAK::objIni().GetDefaultSaveDir();
  std::string sPath = FileUtil::GetFileNameDlg(sTitle, sExt, 2, sDir, "");
  if (!sPath.empty()) return sPath;
  if (Ui::MsgBox("Are you sure that you want to discard the retrieved sequences?", Ui::vbYesNo, "") == Ui::vbYes)
    return "";
  return FileUtil::GetFileNameDlg(sTitle, sExt, 2, sDir, "");
}

// sRefusal: the FASTA reading's own message (File | Open's words), when it
// refused the text.
void FailedRead(const std::string &sPath, const BufferSnapshot &before, const std::string &sShownBefore,
                const std::string &sRefusal = "") {
  Ui::MsgBox(sRefusal.empty() ? ReadSeq::kReadFailed + sPath : sRefusal, Ui::vbInformation, "");
  before.RestoreKeepingDisplay(sShownBefore);
}

} // namespace

std::string SaveRetrieved(const std::string &sFrom, const std::string &sTo) {
  try {
    std::ifstream in(sFrom, std::ios::binary);
    if (!in) return "the retrieved text can't be read";
    // Through the atomic writer: the text goes to a new file beside the
    // target and takes its name only once it is all on the disk, so a full
    // disk or a failed write leaves the user's file whole; a replaced file
    // keeps its permissions.
    FileUtil::SaveStream out(sTo);
    std::string buf(1 << 20, '\0');
    char last = '\n';
    while (in) {
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      const auto n = static_cast<std::size_t>(in.gcount());
      if (n == 0) break;
      out.Write(std::string_view(buf.data(), n));
      last = buf[n - 1];
    }
    if (in.bad()) return "the retrieved text can't be read";
    if (last != '\n') out.Write("\n");
    out.Commit();
  } catch (const OrvakError &e) {
    return e.Description;
  }
  return "";
}

std::string LargeFileQuestion(const std::string &sPath, std::int64_t lBytes) {
  return std::string("You are handling a large file (") + sPath + " = " + std::to_string(lBytes / 1024) +
         " KB). In order to use as much memory" + " as possible to speed up the processing of the file, you are" +
         " strongly advised to quit all programs." + kCRLF + kCRLF +
         "If you have run ORVAK for some time, you should also quit" + " " +
         "ORVAK and re-open it afresh so that everything in the memory cache is flushed off." + kCRLF + kCRLF +
         "Just in case you do not know, you can click" + kCRLF + kCRLF +
         "   Tools|Database utilities|Split large GB/FASTA file" + kCRLF + kCRLF +
         "to split the file into smaller pieces for easier" + " " + "handling by ORVAK. Continue to read the file?";
}

bool FileGBCommand(const Hooks &hooks) {
  ShellPort &shell = Shell::Current();
  if (!NetRead::StartWithNetwork(hooks.networkPresent)) return false;
  // A retrieval that ends without new sequences leaves the panel's report.
  const std::string sShownBefore = shell.DisplayText();
  // The answer is remembered; the buffer itself is changed only when new
  // sequences are ready to be read.
  const bool bAdd = NetRead::AskAdd();

  Entrez::Handoff &ho = Entrez::Current();
  ho = Entrez::Handoff{};
  std::string sFolder, sPrefix = "entrez";
  const std::string sTemp = WinAPI::MakeTempFileName(sFolder, sPrefix);
  if (hooks.showDialog) hooks.showDialog(sTemp);
  if (!ho.bReady) {
    RemoveFile(sTemp);
    // A failed or empty retrieval has said why; only a dialog the user left
    // is a cancel.
    if (!ho.bToldWhy) Ui::MsgBox("Operation cancelled.", Ui::vbInformation, "");
    ho = Entrez::Handoff{};
    return false;
  }
  const bool bFasta = ho.bFasta;
  const std::string sFetched = ho.sFile;
  ho = Entrez::Handoff{};

  const BufferSnapshot before = BufferSnapshot::Take();
  // The retrieved text is kept until it is safely in the user's file: a
  // save that fails says why and asks for a file again.
  std::string sPath;
  for (;;) {
    sPath = AskSavePath(bFasta);
    if (sPath.empty()) {
      RemoveFile(sFetched);
      Ui::MsgBox("File operation cancelled, and retrieved sequences discarded.", Ui::vbInformation, "");
        return false;
    }
    const std::string sWhy = SaveRetrieved(sFetched, sPath);
    if (sWhy.empty()) break;
    Ui::MsgBox("The retrieved sequences could not be saved to " + sPath + " (" + sWhy +
                   "). Nothing on the disk was changed and the sequences are kept: please choose another file.",
               Ui::vbExclamation, "");
  }
  RemoveFile(sFetched);
  mORVAK::sCurFile = sPath;

  std::error_code ec;
  const auto lBytes = static_cast<std::int64_t>(std::filesystem::file_size(sPath, ec));
  const std::int64_t lFree = hooks.freeMemory ? hooks.freeMemory() : WinAPI::GetFreeMemEX();
  if (lFree > 0 && lBytes > lFree / 5 &&
      Ui::MsgBox(LargeFileQuestion(sPath, lBytes), Ui::vbYesNo, "Continue?") == Ui::vbNo) {
    return false;
  }

  NetRead::MakeRoom(bAdd);

  if (!bFasta) {
    bool bRead = false;
    try {
      bRead = mGB::ReadGenBankFile(sPath, bAdd);
    } catch (...) {
      // A cancelled or failed reading leaves the buffer as it was.
      before.RestoreKeepingDisplay(sShownBefore);
      throw;
    }
    if (bRead && tSeq.lNumSeq > 0) return true;
    FailedRead(sPath, before, sShownBefore);
    return false;
  }
  // Read as File | Open reads a FASTA file: a damaged text is refused with
  // its reason, a byte-order mark passed over.
  if (const std::string why =
          ReadSeq::ReadFASTAFile(sPath, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen);
      !why.empty() || tSeq.lNumSeq == 0) {
    FailedRead(sPath, before, sShownBefore, why);
    return false;
  }
  const bool bSmall = tSeq.lNumSeq < PostRead::kMaxSeqForDupCheck;
  if (!PostRead::PostProcessSeq(tSeq, bAdd, bSmall, bSmall, true, true, true, true, true, true, 0, sPath,
                                tSeq.sSeqType)) {
    Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation, "");
    before.RestoreKeepingDisplay(sShownBefore);
    return false;
  }
  return true;
}

} // namespace GenBankDbRead
