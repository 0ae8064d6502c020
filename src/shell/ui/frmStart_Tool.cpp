// Handlers of the Tools menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "formats/mMain.h"
#include "shell/TableCopy.h"
#include "shell/ui/DisplayPanel.h"
#include "shell/ui/ShellOpenUi.h"
#include "shell/ui/frmAlignArray.h"
#include "shell/ui/frmOptions.h"
#include "shell/ui/frmTextUtil.h"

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
}

void frmStart::InetHome_Click() { ShellOpenUi::OpenSafely(mMain::sDownloadPage); }
