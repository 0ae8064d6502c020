#include "shell/OptionsData.h"

#include "formats/cSeqFmt.h"
#include "platform/Ui.h"
#include "shell/TextNumber.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/NumberField.h"
#include "util/clsIni.h"

namespace OptionsData {

namespace {

constexpr const char *kSource = "frmOption";

std::string FolderOr(const std::string &sFolder, const std::string &sFallback) {
  return FileUtil::IsDirectory(sFolder) ? sFolder : sFallback;
}

int StoredPosition(std::uint8_t code, int iCount) { return code < iCount ? code : -1; }

std::uint8_t Position(int i) {
  // No entry selected gives no format code.
  return TextNumber::ToByte(i, kSource);
}

} // namespace

std::string FormatEntry(const std::string &sName, const std::string &sExt) { return sName + "|" + sExt; }

std::string ManySequencesQuestion(std::int32_t n) {
  return "Do you really need to inspect so many sequences? Usually you only need to view a small number of "
         "sequences to confirm that you have read in the right file correctly. Format " +
         std::to_string(n) + " sequences in the display panel could take a long time. Do you really want to proceed?";
}

std::string LongSequencesQuestion() {
  return "Usually you only need to view the 5' end of the sequences to confirm that you have read in the right "
         "file correctly. Format long sequences in the display panel could take a long time. Do you really want "
         "to proceed?";
}

OptionsForm Load(const clsIni &ini, const cSeqFmt &fmt, const std::string &sProgramFolder) {
  OptionsForm f;
  ErrHandler::Trap trap;
  trap.Run({
      [&] { f.txtMaxNumRecent = std::to_string(ini.GetMaxNumRecent()); },
      [&] { f.txtMaxNumSeqToDisplay = std::to_string(ini.GetMaxNumSeqToDisplay()); },
      [&] { f.txtMaxSeqLenToDisplay = std::to_string(ini.GetMaxSeqLenToDisplay()); },
      [&] { f.txtDefaultSaveDir = FolderOr(ini.GetDefaultSaveDir(), sProgramFolder); },
      [&] { f.txtDefaultOpenDir = FolderOr(ini.GetDefaultOpenDir(), sProgramFolder); },
      [&] {
        f.cboInSeq.clear();
        for (int i = 0; i < fmt.NumInSeqFmt(); ++i)
          f.cboInSeq.push_back(FormatEntry(fmt.InSeqFmt(i), fmt.InFileExt(i)));
        f.iInSeq = StoredPosition(ini.GetDefaultInSeqFmt(), static_cast<int>(f.cboInSeq.size()));
      },
      [&] {
        f.cboOutSeq.clear();
        for (int i = 0; i < fmt.NumOutSeqFmt(); ++i)
          f.cboOutSeq.push_back(FormatEntry(fmt.OutSeqFmt(i), fmt.OutFileExt(i)));
        f.iOutSeq = StoredPosition(ini.GetDefaultOutSeqFmt(), static_cast<int>(f.cboOutSeq.size()));
      },
  });
  return f;
}

std::string Browse(const std::string &sBoxText, const std::string &sStoredDefault) {
  std::string sResult = sBoxText;
  ErrHandler::Trap trap;
  trap.Step([&] {
    const std::string sStart = FileUtil::IsDirectory(sBoxText) ? sBoxText : sStoredDefault;
    const std::string sChosen = Ui::BrowseForFolder(kBrowseTitle, sStart);
    if (!sChosen.empty())
      sResult = sChosen;
  });
  return sResult;
}

DoneResult Done(const OptionsForm &form, clsIni &ini) {
  DoneResult res;
  std::int32_t nRecent = 0, nSeq = 0, nLen = 0;
  // Each box is read as typed: a whole number in the range its setting
  // holds, or a refusal in words that names the range; the dialog stays
  // open on that box and nothing is stored.
  auto read = [&](const std::string &sText, const char *sWhat, std::int32_t lMax, std::int32_t &lValue, Field fld) {
    const std::string sWhy = NumberField::ReadWhole(sText, sWhat, 1, lMax, lValue);
    if (sWhy.empty()) return true;
    Ui::MsgBox(sWhy, Ui::vbExclamation, "ORVAK");
    res.focus = fld;
    return false;
  };
  if (!read(form.txtMaxNumRecent, kWhatRecent, kMaxRecent, nRecent, Field::MaxNumRecent)) return res;
  if (!read(form.txtMaxNumSeqToDisplay, kWhatNumSeq, kMaxDisplay, nSeq, Field::MaxNumSeqToDisplay)) return res;
  if (nSeq > 1000 && Ui::MsgBox(ManySequencesQuestion(nSeq), Ui::vbYesNo) == Ui::vbNo) {
    res.focus = Field::MaxNumSeqToDisplay;
    return res;
  }
  if (!read(form.txtMaxSeqLenToDisplay, kWhatSeqLen, kMaxDisplay, nLen, Field::MaxSeqLenToDisplay)) return res;
  if (nLen > 3000 && Ui::MsgBox(LongSequencesQuestion(), Ui::vbYesNo) == Ui::vbNo) {
    res.focus = Field::MaxSeqLenToDisplay;
    return res;
  }

  ErrHandler::Trap trap;
  const bool bOk = trap.Run({
      // A format list with no entry selected (a stored code past the list's
      // end) keeps the stored code.
      [&] {
        if (form.iInSeq >= 0) ini.SetDefaultInSeqFmt(Position(form.iInSeq));
      },
      [&] {
        if (form.iOutSeq >= 0) ini.SetDefaultOutSeqFmt(Position(form.iOutSeq));
      },
      [&] { ini.SetMaxNumRecent(static_cast<std::uint8_t>(nRecent)); },
      [&] { ini.SetMaxNumSeqToDisplay(nSeq); },
      [&] { ini.SetMaxSeqLenToDisplay(nLen); },
      [&] { ini.SetDefaultOpenDir(form.txtDefaultOpenDir); },
      [&] { ini.SetDefaultSaveDir(form.txtDefaultSaveDir); },
      [&] { ini.WriteIni(); },
  });
  res.bClose = bOk;
  return res;
}

} // namespace OptionsData
