// Handlers of the least-squares and minimum-evolution tree commands:
// Phylogenetics | Distance Methods | Distance matrix (PHYLIP format) reads
// one or several distance matrices and hands them to the distance-tree
// window, which builds a tree (one matrix), evaluates user trees (one
// matrix and several trees in the window's user-tree file) or the
// consensus of the matrices' trees (several matrices).
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "platform/Ui.h"
#include "trees/DistTree_MatrixRuns.h"
#include "trees/ui/frmDistOpt.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

#include <QAction>
#include <QMenu>

using namespace frmStartCommon;

namespace {

// The distance-tree run on the matrices of a file; false with the reason
// shown when the file holds none.
void RunMatrixFile(const std::string &sFile, frmStart &form) {
  const std::vector<std::uint8_t> bytes = FileUtil::ReadFileBytes(sFile);
  const std::string sText(bytes.begin(), bytes.end());
  std::vector<std::vector<double>> mats;
  std::vector<std::string> names;
  std::string sErr;
  if (!DistTree::ReadMatrixText(sText, mats, names, sErr)) {
    Ui::MsgBox("Cannot read a distance matrix from " + sFile + ":\r\n" + sErr, Ui::vbOKOnly + Ui::vbExclamation);
    return;
  }
  std::int16_t iStatus = DistTree::kCancelled;
  std::string sOut, sError, sTree;
  frmDistOpt::RunDistMat(names, static_cast<std::int32_t>(names.size()), mats, iStatus, false, sOut, sError, sTree);
  if (iStatus == DistTree::kDone) {
    form.SetDisplayText(sOut);
  } else if (iStatus == DistTree::kError) {
    if (!sOut.empty())
      form.SetDisplayText(sOut);
    Ui::MsgBox(sError.empty() ? std::string("The distance-tree run failed.") : sError,
               Ui::vbOKOnly + Ui::vbExclamation);
  }
}

} // namespace

void frmStart::ConnectLSTreeHandlers() {
  // The item joins the Distance Methods submenu after "Sequences aligned".
  QAction *sub = MenuItem("PhylDist");
  if (sub && sub->menu() && !MenuItem("PhylDistMatrix")) {
    auto *act = new QAction(QStringLiteral("Distance matrix (PHYLIP format)"), this);
    act->setObjectName(QStringLiteral("PhylDistMatrix"));
    QAction *before = MenuItem("PhyPairwise");
    if (before && sub->menu()->actions().contains(before))
      sub->menu()->insertAction(before, act);
    else
      sub->menu()->addAction(act);
    menus_["PhylDistMatrix"] = act;
  }
  On("PhylDistMatrix", [this] {
    RunCommand([this] {
      const std::string sFile =
          FileUtil::GetFileNameDlg("Distance matrix file", "dis,dist,txt", 1, mORVAK::objIni().GetDefaultOpenDir(), "");
      if (!sFile.empty())
        RunMatrixFile(sFile, *this);
    });
  });
}
