// The general reader and writer: dispatch by format code.
#include "formats/SeqUtilDepend.h"

#include "formats/ReadSeq.h"
#include "formats/WriteSeq.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <filesystem>

namespace SeqUtilDepend {

namespace {

std::string TrimBlanks(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

void ShowUnknownSeqFormat() { Ui::MsgBox("Error!!!\r\nUnknown sequence format.", Ui::vbInformation); }

// Formats whose reader belongs to a later version of the program.
bool ReaderMissing(std::int16_t code) {
  switch (code) {
  case SeqFmt::inEMBL:
  case SeqFmt::inClustal:
  case SeqFmt::inMEGA:
  case SeqFmt::inPHYLIP:
  case SeqFmt::inNEXUS:
  case SeqFmt::inPAML:
  case SeqFmt::inIG:
  case SeqFmt::inRST:
  case SeqFmt::inGCG:
  case SeqFmt::inMSF:
  case SeqFmt::inStrider:
  case SeqFmt::inFitch:
  case SeqFmt::inPIR:
  case SeqFmt::inNBRF:
  case SeqFmt::inRRNA:
    return true;
  default:
    return false;
  }
}

} // namespace

bool ReadSeqFile(const std::string &sPath, std::int16_t iInSeqFmt, std::vector<std::string> &sSeq,
                 std::vector<std::string> &sSeqName, std::int32_t &lNumSeq, std::int32_t &lSeqLen,
                 Progress &progress) {
  // The reader fills arrays of its own; the caller's are replaced only when
  // the read succeeds.
  std::vector<std::string> seqs, names;
  std::int32_t n = 0, len = 0;

  if (iInSeqFmt == SeqFmt::inFASTA) {
    std::error_code ec;
    const auto fileLen = std::filesystem::file_size(sPath, ec);
    if (ec) ErrHandler::Raise(ErrHandler::errFileNotFound, "ReadSeqFile", "File not found: " + sPath);
    if (static_cast<std::int64_t>(fileLen) < ReadSeq::kFASTAChunkLen) {
      std::string sText = FileUtil::GetFileText(sPath);
      if (sText.empty()) return false;
      ReadSeq::ReadFASTAStr(sText, seqs, names, n, len, true, false);
    } else {
      ReadSeq::ReadFASTAFileChunked(sPath, seqs, names, n, len, progress);
    }
  } else {
    std::string sText = FileUtil::GetFileText(sPath);
    if (sText.empty()) return false;
    if (iInSeqFmt == SeqFmt::inZuker || iInSeqFmt == SeqFmt::inOlsen || iInSeqFmt == SeqFmt::inUnknown) {
      ReadSeq::RefuseSeqFormat(sPath, seqs, names, n, len);
      return false;
    }
    if (ReaderMissing(iInSeqFmt)) {
      Ui::MsgBox("Reading " + mMain::objSeqFmt().InSeqFmt(iInSeqFmt) + " files is not available in this version.",
                 Ui::vbInformation);
      return false;
    }
    ShowUnknownSeqFormat();
    return false;
  }

  if (n < 1 || seqs.empty() || seqs[0].empty()) return false;
  if (iInSeqFmt != SeqFmt::inFASTA)
    for (std::int32_t i = 0; i < n; ++i) names[i] = TrimBlanks(names[i]);
  sSeq = std::move(seqs);
  sSeqName = std::move(names);
  lNumSeq = n;
  lSeqLen = len;
  return true;
}

bool SaveSeqFile(const std::string &sPath, std::int16_t iOutSeqFmt, const std::vector<std::string> &sSeq,
                 const std::vector<std::string> &sSeqName, std::int32_t lNumSeq, bool &bIsDNA,
                 std::string &sSeqType, Progress *progress, std::int32_t lSeqLen) {
  bool bWritten = false;
  std::string sTarget = sPath;
  ErrHandler::Trap trap;
  switch (iOutSeqFmt) {
  case SeqFmt::outFASTA:
    trap.Step([&] {
      ReadSeq::WriteFASTA(sPath, sSeq, sSeqName, lNumSeq);
      bWritten = true;
    });
    break;
  case SeqFmt::outMEGA:
    trap.Step([&] {
      ReadSeq::WriteMEGA(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, false);
      bWritten = true;
    });
    break;
  case SeqFmt::outPHYLIP: {
    std::int16_t iWidth = 10;
    trap.Run({
        [&] {
          if (lNumSeq < 1) return;
          const std::int32_t lMax = StrUtil::MaxStrLen(sSeqName, lNumSeq);
          if (lMax <= 10) return;
          const int ans = Ui::MsgBox("Do you want to limit file name to 10 characters long?",
                                     Ui::vbYesNo + Ui::vbInformation);
          if (ans == Ui::vbNo) iWidth = static_cast<std::int16_t>(std::min<std::int32_t>(lMax, 32767));
        },
        [&] {
          ReadSeq::WritePHYLIP(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, iWidth, false);
          bWritten = true;
        },
    });
    break;
  }
  case SeqFmt::outPAML:
    trap.Step([&] {
      ReadSeq::WritePAML(sTarget, sSeq, sSeqName, lNumSeq, lSeqLen, false);
      bWritten = true;
    });
    break;
  case SeqFmt::outNeXML:
    Ui::MsgBox("neXML not supported in this version. Please see the program's web site at " + mMain::sDownloadPage,
               Ui::vbOKOnly);
    break;
  case SeqFmt::outNEXUS:
  case SeqFmt::outMSF:
  case SeqFmt::outEMBL:
    Ui::MsgBox("Writing " + mMain::objSeqFmt().OutSeqFmt(iOutSeqFmt) + " files is not available in this version.",
               Ui::vbInformation);
    break;
  default:
    Ui::MsgBox("Unknown format.", Ui::vbOKOnly);
    break;
  }
  return bWritten;
}

} // namespace SeqUtilDepend
