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

// Moves the retrieved text to the user's file and ends it with a line break.
bool KeepAs(const std::string &sFrom, const std::string &sTo) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::rename(sFrom, sTo, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(sFrom, sTo, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    RemoveFile(sFrom);
  }
  std::ifstream in(sTo, std::ios::binary | std::ios::ate);
  const auto size = static_cast<std::int64_t>(in.tellg());
  char last = '\n';
  if (size > 0) {
    in.seekg(size - 1);
    in.get(last);
  }
  in.close();
  if (last != '\n') {
    std::ofstream out(sTo, std::ios::binary | std::ios::app);
    out << kCRLF;
    return static_cast<bool>(out);
  }
  return true;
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

void FailedRead(const std::string &sPath, const BufferSnapshot &before) {
  Ui::MsgBox("Failed to read the sequences. Please check file: " + sPath, Ui::vbInformation, "");
  before.RestoreAndShow();
}

} // namespace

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
    Ui::MsgBox("Operation cancelled.", Ui::vbInformation, "");
    return false;
  }
  const bool bFasta = ho.bFasta;
  const std::string sFetched = ho.sFile;
  ho = Entrez::Handoff{};

  const BufferSnapshot before = BufferSnapshot::Take();
  const std::string sPath = AskSavePath(bFasta);
  if (sPath.empty()) {
    RemoveFile(sFetched);
    Ui::MsgBox("File operation cancelled, and retrieved sequences discarded.", Ui::vbInformation, "");
    return false;
  }
  if (!KeepAs(sFetched, sPath)) {
    RemoveFile(sFetched);
    Ui::MsgBox("Can't write " + sPath + ".", Ui::vbInformation, "");
    return false;
  }
  mORVAK::sCurFile = sPath;

  std::error_code ec;
  const auto lBytes = static_cast<std::int64_t>(std::filesystem::file_size(sPath, ec));
  const std::int64_t lFree = hooks.freeMemory ? hooks.freeMemory() : WinAPI::GetFreeMemEX();
  if (lFree > 0 && lBytes > lFree / 5 &&
      Ui::MsgBox(LargeFileQuestion(sPath, lBytes), Ui::vbYesNo, "Continue?") == Ui::vbNo)
    return false;

  shell.SetDisplayText(std::string("Reading files. Please wait ......") + kCRLF + kCRLF);
  NetRead::MakeRoom(bAdd);

  if (!bFasta) {
    if (mGB::ReadGenBankFile(sPath, bAdd) && tSeq.lNumSeq > 0) return true;
    FailedRead(sPath, before);
    return false;
  }
  std::string sText = FileUtil::GetFileText(sPath);
  ReadSeq::ReadFASTAStr(sText, tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq, tSeq.lSeqLen, true, false);
  if (tSeq.lNumSeq == 0) {
    FailedRead(sPath, before);
    return false;
  }
  const bool bSmall = tSeq.lNumSeq < PostRead::kMaxSeqForDupCheck;
  if (!PostRead::PostProcessSeq(tSeq, bAdd, bSmall, bSmall, true, true, true, true, true, true, 0, sPath,
                                tSeq.sSeqType)) {
    Ui::MsgBox("Failed to postprocess the sequences.", Ui::vbInformation, "");
    before.RestoreAndShow();
    return false;
  }
  return true;
}

} // namespace GenBankDbRead
