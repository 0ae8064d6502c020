// Handlers of the Structure menu, and the secondary-structure kind of
// File | Open other molecular data file.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/ReadSeq.h"
#include "platform/Ui.h"
#include "formats/OpenOther.h"
#include "shell/OpenOtherData.h"
#include "seqdata/SeqData.h"
#include "structure/SecStructPairs.h"
#include "structure/StructCommands.h"
#include "structure/ui/RNAPlot.h"
#include "structure/ui/frmRNAMFE.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

using namespace frmStartCommon;

void frmStart::ScoreSecStructPairs(const std::function<void(const std::string &sPath)> &giveUp) {
  const std::string sPath =
      FileUtil::GetFileNameDlg("Open SS file", "fas,fasta", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
  if (sPath.empty())
    return; // Cancel: the display keeps its report
  std::vector<std::string> sSeq, sName;
  std::int32_t n = 0, L = 0;
  // Read as File | Open reads FASTA: a damaged file is refused in its words.
  // The strings are structure states, kept as written (T stays T, u stays
  // u): a refused letter is named as the file has it.
  ReadSeq::FASTAOptions opt;
  opt.bKeepCase = true;
  if (const std::string why = ReadSeq::ReadFASTAFile(sPath, sSeq, sName, n, L, opt); !why.empty()) {
    Ui::MsgBox(why, Ui::vbInformation, "Secondary structure");
    return;
  }
  std::string sReport, sError;
  // Data that give no model are explained, and the panel keeps its text.
  if (!SecStructPairs::Score(sName, sSeq, sReport, sError)) {
    Ui::MsgBox(sPath + ": " + sError, Ui::vbInformation, "Secondary structure");
    return;
  }
  if (giveUp) giveUp(sPath);
  SetDisplayText(sReport);
}

void frmStart::ConnectStructHandlers() {
  OpenOtherData::Installed().scoreSecStructPairs = [this](const OpenOther::GiveUpFn &giveUp) {
    ScoreSecStructPairs(giveUp);
  };
  On("AnaRNAMFE", [] { RunCommand([] { StructCommands::AnaRNAMFE(tSeq, frmRNAMFE::GetMFEParam); }); });
  On("AnaRNAMFEStruct", [] { RunCommand([] { StructCommands::AnaRNAMFEStruct(); }); });
  On("AnaTm", [] { RunCommand([] { StructCommands::AnaTm(tSeq); }); });
  On("AnaGibbsFE", [] { RunCommand([] { StructCommands::AnaGibbsFE(tSeq); }); });
  On("StructElementFreq", [] { RunCommand([] { StructCommands::StructElementFreq(); }); });
  On("StructRNAParams", [] { RunCommand([] { StructCommands::RNAEnergyParams(); }); });
  On("AnaAnticodontRNA", [] { RunCommand([] { StructCommands::AnaAnticodontRNA(tSeq); }); });
  On("GraphPlotRNA", [] { Guard([] { RNAPlot::PlotRNA(tSeq.sSeq, tSeq.sSeqName, tSeq.lNumSeq); }); });
}
