// Handlers of the Tools menu. The calculator and the statistics window are
// modeless windows of their own; the statistics window borrows the display
// panel and the find flows of the main window.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/mMain.h"
#include "shell/AboutInfo.h"
#include "shell/TableCopy.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/ui/ShellOpenUi.h"
#include "shell/ui/frmAlignArray.h"
#include "shell/ui/frmOptions.h"
#include "shell/ui/frmTextUtil.h"
#include "shell/SimpTool.h"
#include "stats/ui/Calculator.h"
#include "stats/ui/frmStats.h"
#include "util/WinAPI.h"

using namespace frmStartCommon;

void frmStart::ConnectToolHandlers() {
  On("InetHome", [this] { InetHome_Click(); });
  On("ToolAlignCol", [this] {
    RunCommand([this] {
      std::string sOut;
      const auto ask = [](TableCopy::AlignArrayParam &p) { return frmAlignArray::GetParam(p); };
      if (TableCopy::ToolAlignCol(panel_->PlainText(), ask, sOut))
        SetDisplayText(sOut, 10.0);
    });
  });
  On("ToolFileUtil", [this] {
    Guard([this] {
      frmTextUtil w(this);
      w.exec();
    });
  });
  On("ToolOption", [this] { Guard([this] { frmOption::ShowOptions(this); }); });
  On("Calc", [this] { Guard([this] { Calculator::ShowCalculator(this); }); });
  frmStats::TextTools tools;
  tools.MakeDisplay = [](QWidget *parent) -> QTextEdit * { return new DisplayPanel(parent); };
  auto onPanel = [](void (*flow)(TextBoxPort &)) {
    return [flow](QTextEdit &e) {
      if (auto *panel = dynamic_cast<DisplayPanel *>(&e))
        flow(*panel);
    };
  };
  tools.Find = onPanel(SimpTool::MenuFind);
  tools.FindNext = onPanel(SimpTool::MenuFindNext);
  tools.FindAll = onPanel(SimpTool::MenuFindAll);
  frmStats::SetTextTools(std::move(tools));
  On("ToolStats", [this] { Guard([this] { frmStats::ShowStats(this); }); });
}

// Without a network the user is asked first; No opens nothing.
void frmStart::InetHome_Click() {
  Guard([] {
    AboutInfo::LogoClick(WinAPI::IsNetworkPresent(), [] { ShellOpenUi::OpenSafely(mMain::sDownloadPage); });
  });
}
