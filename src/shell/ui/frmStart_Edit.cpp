// Handlers of the Edit menu.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "shell/SimpTool.h"
#include "shell/ui/DisplayPanel.h"

using namespace frmStartCommon;

void frmStart::ConnectEditHandlers() {
  On("EditFind", [this] { EditFind_Click(); });
  On("EditFindWild", [this] { EditFindWild_Click(); });
  On("EditFindNext", [this] { EditFindNext_Click(); });
  On("EditFindAll", [this] { EditFindAll_Click(); });
}

void frmStart::EditFind_Click() {
  Guard([this] { SimpTool::MenuFind(*panel_); });
}

void frmStart::EditFindWild_Click() {
  Guard([this] { SimpTool::MenuWildcardFind(*panel_); });
}

void frmStart::EditFindNext_Click() {
  Guard([this] { SimpTool::MenuFindNext(*panel_); });
}

void frmStart::EditFindAll_Click() {
  Guard([this] { SimpTool::MenuFindAll(*panel_); });
}
