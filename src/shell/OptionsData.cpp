#include "shell/OptionsData.h"

#include "formats/cSeqFmt.h"
#include "platform/Ui.h"
#include "shell/TextNumber.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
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
  // A conversion that fails and is ignored leaves its number at 0, which
  // the check after it then refuses.
  std::int32_t nRecent = 0, nSeq = 0, nLen = 0;
  bool bStop = false;
  auto refuse = [&](Field fld) {
    res.focus = fld;
    bStop = true;
  };
  ErrHandler::Trap trap;
  auto step = [&](const std::function<void()> &fn) { return !bStop && trap.Step(fn) && !bStop; };

  if (!step([&] { nRecent = TextNumber::ToWhole32(form.txtMaxNumRecent, kSource); }))
    return res;
  if (!step([&] {
        if (nRecent <= 0) {
          Ui::MsgBox(kMsgRecent, Ui::vbInformation);
          refuse(Field::MaxNumRecent);
        }
      }))
    return res;
  if (!step([&] { nSeq = TextNumber::ToWhole32(form.txtMaxNumSeqToDisplay, kSource); }))
    return res;
  if (!step([&] {
        if (nSeq <= 0) {
          Ui::MsgBox(kMsgNumSeq, Ui::vbInformation);
          refuse(Field::MaxNumSeqToDisplay);
        } else if (nSeq > 1000 && Ui::MsgBox(ManySequencesQuestion(nSeq), Ui::vbYesNo) == Ui::vbNo) {
          refuse(Field::MaxNumSeqToDisplay);
        }
      }))
    return res;
  if (!step([&] { nLen = TextNumber::ToWhole32(form.txtMaxSeqLenToDisplay, kSource); }))
    return res;
  if (!step([&] {
        if (nLen <= 0) {
          Ui::MsgBox(kMsgSeqLen, Ui::vbInformation);
          refuse(Field::MaxSeqLenToDisplay);
        } else if (nLen > 3000 && Ui::MsgBox(LongSequencesQuestion(), Ui::vbYesNo) == Ui::vbNo) {
          refuse(Field::MaxSeqLenToDisplay);
        }
      }))
    return res;

  const bool bOk = trap.Run({
      [&] { ini.SetDefaultInSeqFmt(Position(form.iInSeq)); },
      [&] { ini.SetDefaultOutSeqFmt(Position(form.iOutSeq)); },
      [&] { ini.SetMaxNumRecent(TextNumber::ToByte(nRecent, kSource)); },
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
