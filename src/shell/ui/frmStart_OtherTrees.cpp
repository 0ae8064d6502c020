// Handlers of Phylogenetics | Distance Methods for trees from other data
// than aligned sites: palindromes, proteome composition vectors, facial
// landmarks and RNA secondary structures.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "clock/ClockCommon.h"
#include "clock/ui/frmClockLS.h"
#include "clock/ui/frmDatingLS.h"
#include "clock/ui/frmTipDatingLS.h"
#include "othertrees/FaceTool.h"
#include "othertrees/OtherTreeCommands.h"
#include "othertrees/PalinTree.h"
#include "othertrees/ui/frmFaceTool.h"
#include "othertrees/ui/frmPalinOpt.h"
#include "shell/OpenOtherData.h"
#include "treebuild/ui/frmDistOpt.h"
#include "util/CancelProgress.h"

using namespace frmStartCommon;

namespace {

// The distance-tree window on matrices of the given origin, which the tree
// caption names.
OtherTrees::RunDistMatFn RunDistMatWindow(const std::string &sSource) {
  return [sSource](const std::vector<std::string> &names, std::int32_t n,
                   const std::vector<std::vector<double>> &mats, std::int16_t &status, std::string &sOut,
                   std::string &sErr) {
    std::string sTree;
    return frmDistOpt::RunDistMatFrom(sSource, names, n, mats, status, false, sOut, sErr, sTree);
  };
}

} // namespace

void frmStart::ConnectOtherTreeHandlers() {
  OtherTrees::InstallStructureDistances();
  On("PhyDistPalin", [this] {
    RunCommand([this] {
      PalinTree::Consumers c;
      c.getParam = &frmPalinOpt::GetParam;
      c.askPurpose = [] { return OpenOtherData::AskPurpose("the palindrome distances"); };
      c.runDistMat = RunDistMatWindow("palindrome-sharing distances between the sequences");
      c.clockTest = [](const std::vector<std::string> &names, std::int32_t n,
                       const std::vector<std::vector<double>> &mats, std::int16_t &status, std::string &sOut,
                       std::string &sErr) {
        return frmClockLS::ClockTestLS(ClockCommon::kMat, status, names, n, sOut, sErr, &mats, nullptr, 0);
      };
      c.dating = [](const std::vector<std::string> &names, std::int32_t n,
                    const std::vector<std::vector<double>> &mats, std::int16_t &status, std::string &sOut,
                    std::string &sErr) {
        return frmDatingLS::RunDatingLS(ClockCommon::kMat, status, names, n, sOut, sErr, &mats, nullptr, 0);
      };
      c.tipDating = [](const std::vector<std::string> &names, std::int32_t n, const std::vector<double> &dates,
                       const std::vector<std::vector<double>> &mats, std::int16_t &status, std::string &sOut,
                       std::string &sErr) {
        return frmTipDatingLS::RunTipDatingLS(ClockCommon::kMat, status, names, n, dates, sOut, sErr, &mats,
                                              nullptr, 0);
      };
      // Cancel while the palindromes are counted ends the command before
      // any distance goes on to a tree or a table.
      CancelOnValue cancel(ProgressBar());
      PalinTree::PhyDistPalinCommand(c, &cancel);
    });
  });
  On("PhylCVTree", [this] { RunCommand([this] { OtherTrees::PhylCVTreeCommand(
        RunDistMatWindow("composition-vector distances between whole proteomes"), &ProgressBar()); }); });
  On("PhyPheneticsRNA", [] {
    RunCommand([] {
      OtherTrees::PhyPheneticsRNACommand([](const std::vector<std::string> &seqs,
                                            const std::vector<std::string> &names, std::int32_t n,
                                            std::int16_t &status, std::string &sOut, std::string &sErr) {
        std::string sTree;
        return frmDistOpt::RunDistStructure(seqs, names, n, status, false, sOut, sErr, sTree);
      });
    });
  });
  On("PhyDistFace", [this] {
    RunCommand([this] {
      FaceTool::FaceOptions o;
      if (!frmFaceTool::GetFaceToolParam(o.bOutMatrix, o.bOutTree, o.bIs2D, o.bHasRowID, o.bHasColID,
                                         o.bCommaDelimited))
        return;
      std::vector<std::string> files;
      if (!OtherTrees::ChooseFiles("txt,dat", files))
        return;
      std::string sReport;
      // Nothing to show (no matrices asked for and the tree cancelled): the
      // display panel keeps its report.
      if (FaceTool::FaceConfigReport(
              files, o, RunDistMatWindow("Procrustes distances between landmark configurations"), sReport) && !sReport.empty())
        SetDisplayText(sReport);
    });
  });
}
