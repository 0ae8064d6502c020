#include "formats/SaveSeq.h"

#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "formats/cSeqFmt.h"
#include "formats/mMain.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <filesystem>

namespace SaveSeq {

namespace {

constexpr std::int64_t kOneMB = 1'048'576;

PhyltestProvider &Provider() {
  static PhyltestProvider fn;
  return fn;
}

// The number an answer begins with (blanks skipped), as the classic Val
// reads it; 0 when there is none.
double AnswerNumber(const std::string &s) {
  std::size_t i = s.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  double v = 0, sign = 1;
  if (s[i] == '-' || s[i] == '+') sign = s[i++] == '-' ? -1 : 1;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    double scale = 0.1;
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10) v += (s[i] - '0') * scale;
  }
  return sign * v;
}

// The words for a saved file that can no longer be read to be shown: it
// was written, so this is no error, only why the panel stays as it was.
void SavedFileNotShown(const std::string &sPath, const std::string &sWhy) {
  Ui::MsgBox("The file " + sPath + " was saved, but it can no longer be read to be shown (" + sWhy +
                 "). The display panel is left as it was.",
             Ui::vbInformation);
}

std::string WhyUnreadable(const std::string &sPath, const std::string &sReason) {
  std::error_code ec;
  if (!std::filesystem::exists(sPath, ec)) return "it has been moved or deleted since";
  return sReason.empty() ? "it cannot be opened" : sReason;
}

} // namespace

void ShowSavedFile(const std::string &sPath, std::int64_t lShowWholeMax) {
  // The file may have gone (moved, deleted, its folder unmounted) while
  // the "saved" message was open.
  std::error_code ec;
  const std::uintmax_t uLen = std::filesystem::file_size(sPath, ec);
  if (ec) {
    SavedFileNotShown(sPath, WhyUnreadable(sPath, ec.message()));
    return;
  }
  const auto lLen = static_cast<std::int64_t>(uLen);
  int iChoice = 1;
  if (lLen > lShowWholeMax) {
    const std::string sPrompt = "The saved file is " +
                                StrUtil::FormatDecimals(static_cast<double>(lLen) / kOneMB, 2) +
                                " MB. You may choose 1, 2, or 3 to:\r\n1. View the whole file\r\n"
                                "2. View the first MB\r\n3. Bypass file-viewing";
    const std::optional<std::string> ans = Ui::InputBox(sPrompt, "Choose option", "3");
    const double dChoice = ans ? AnswerNumber(*ans) : 0;
    if (dChoice != 1 && dChoice != 2) return;
    iChoice = static_cast<int>(dChoice);
  }
  std::optional<OrvakError> err;
  const std::string sText =
      iChoice == 1 ? FileUtil::GetFileText(sPath, &err) : FileUtil::ReadFilePart(sPath, 1, kOneMB, &err);
  if (err) {
    SavedFileNotShown(sPath, WhyUnreadable(sPath, err->Description));
    return;
  }
  Shell::Current().SetDisplayText(sText);
}

namespace {
} // namespace

void SetPhyltestProvider(PhyltestProvider fn) { Provider() = std::move(fn); }
const PhyltestProvider &GetPhyltestProvider() { return Provider(); }

std::string AlignedOnlyMessage(std::int16_t code) {
  const char *sName = nullptr;
  switch (code) {
  case SeqFmt::outMEGA: sName = "MEGA"; break;
  case SeqFmt::outPAML: sName = "PAML"; break;
  case SeqFmt::outMSF: sName = "GCG multi-sequence"; break;
  case SeqFmt::outPHYLIP: sName = "PHYLIP"; break;
  case SeqFmt::outNEXUS: sName = "PAUP"; break;
  default: return {};
  }
  return std::string(sName) + " format requires aligned sequences, but your sequences are not aligned. "
                              "Operation aborted.";
}

ConvertResult FileConvert(const SeqData &buf, const ConvertOptions &opt) {
  ConvertResult r;
  cSeqFmt &fmt = mMain::objSeqFmt();
  clsIni &ini = mORVAK::objIni();

  Ui::FileDialogRequest req;
  req.bOpen = false;
  req.sTitle = "Save file";
  req.sFilter = fmt.OutFileFilter();
  req.iFilterIndex = ini.GetDefaultOutSeqFmt() + 1;
  req.sInitDir = ini.GetDefaultSaveDir();
  req.sFileName = FileUtil::StripFileExt(mORVAK::sCurFile, false);
  const Ui::FileDialogResult res = Ui::FileDialog(req);
  if (res.bCancelled || res.sFileName.empty()) return r;
  // A name typed without an extension gets the chosen format's.
  r.sPath = FileUtil::AddDefaultExtension(res.sFileName, req.sFilter, res.iFilterIndex);
  r.iOutFmt = static_cast<std::int16_t>(res.iFilterIndex - 1);

  if (!buf.bAligned) {
    const std::string sMsg = AlignedOnlyMessage(r.iOutFmt);
    if (!sMsg.empty()) {
      Ui::MsgBox(sMsg, Ui::vbInformation);
      r.status = ConvertStatus::Refused;
      return r;
    }
  }

  r.status = ConvertStatus::NotWritten;
  SeqData copy;
  bool bWritten = false;
  std::string sNameNote; // names the format could not keep as they are
  ErrHandler::Trap trap;
  const bool bDone = trap.Run({
      [&] {
        // The files carry the letters the data were read with; the buffer
        // keeps its U.
        copy = buf;
        copy.sSeq = ReadSeq::FileLetters(buf);
      },
      [&] {
        if (r.iOutFmt == SeqFmt::outPHYLTEST) {
          const PhyltestProvider &getText = opt.getPhyltestText ? opt.getPhyltestText : Provider();
          if (!getText) {
            Ui::MsgBox("Writing " + fmt.OutSeqFmt(SeqFmt::outPHYLTEST) + " files is not available in this version.",
                       Ui::vbInformation);
            return;
          }
          // PHYLTEST files are MEGA files: a name ends at its first blank.
          SeqData named = copy;
          const SeqUtilDepend::FileNames names =
              SeqUtilDepend::NamesForFormat(SeqFmt::outPHYLTEST, copy.sSeqName, copy.lNumSeq);
          named.sSeqName = names.sName;
          const std::optional<std::string> sText = getText(named);
          if (!sText) return;
          bWritten = ErrHandler::SaveStep(r.sPath,
                                          [&] { FileUtil::WriteTextFile(r.sPath, StrUtil::UnifyToLF(*sText)); });
          if (bWritten) sNameNote = names.sNote;
          return;
        }
        bWritten = SeqUtilDepend::SaveSeqFile(r.sPath, r.iOutFmt, copy.sSeq, copy.sSeqName, copy.lNumSeq,
                                              copy.bIsDNA, copy.sSeqType, &Shell::Current().ProgressBar(),
                                              copy.lSeqLen, &sNameNote);
      },
  });
  // A refused or failed write must not be announced as saved, even when
  // an older file of that name is there.
  if (!bDone || !bWritten || !std::filesystem::is_regular_file(r.sPath)) return r;

  r.status = ConvertStatus::Saved;
  Ui::MsgBox("Converted sequences saved in file: " + r.sPath + (sNameNote.empty() ? "" : "\r\n\r\n" + sNameNote),
             Ui::vbInformation);
  ShowSavedFile(r.sPath, opt.lShowWholeMax);
  return r;
}

} // namespace SaveSeq
