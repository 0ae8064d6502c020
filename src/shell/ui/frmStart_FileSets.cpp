// File menu commands for multiple data sets and batch processing.
//
// The batch conversion is reached through Tools | File/text utilities
// (operation 6, frmTextUtil), which opens frmBatchConvSeqFmt itself. The
// multi-set items read the sets, let the user pick a job in
// frmMultFileTask and run it over every set (MultSetCommands, MultJobs);
// the run shows a progress window with Cancel.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "platform/Progress.h"
#include "shell/MultSetCommands.h"
#include "shell/ui/frmMultFileTask.h"
#include "alignment/ui/frmPairwiseAlnParam.h"

#include <QApplication>
#include <QProgressDialog>

using namespace frmStartCommon;

namespace {

// The run of a job over the data sets: a progress window that appears when
// the run takes more than a moment, with a Cancel button. The sets already
// started finish; the others are not run and are reported as such.
class JobProgress : public Progress {
public:
  explicit JobProgress(QWidget *parent) : dlg_("Running the job over all data sets...", "Cancel", 0, 1, parent) {
    dlg_.setWindowTitle("Analyzing multiple sets of sequences");
    dlg_.setWindowModality(Qt::WindowModal);
    dlg_.setMinimumDuration(500);
    // Hidden until a run starts; it closes itself when the last set is done.
    dlg_.reset();
  }
  void SetMin(std::int64_t v) override { dlg_.setMinimum(static_cast<int>(v)); }
  void SetMax(std::int64_t v) override { dlg_.setMaximum(static_cast<int>(v)); }
  void SetValue(std::int64_t v) override {
    dlg_.setValue(static_cast<int>(v));
    QApplication::processEvents();
  }
  bool Cancelled() override {
    QApplication::processEvents();
    return dlg_.wasCanceled();
  }

private:
  QProgressDialog dlg_;
};

bool AskJob(bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet, MultJobs::JobOptions &opt) {
  return frmMultFileTask::MultDoWhat(bAligned, Nuc0AA1Cod2, NumSet, opt);
}

bool GetEvalParam(std::int32_t Nuc0AA1Cod2, PairwiseAlnParam::AlnParam &p) {
  return frmPairwiseAlnParam::GetEvalAlnParam(Nuc0AA1Cod2, p.GapOpen, p.GapExtend, p.sCode, p.CodeLen, p.SubMat,
                                              p.sScoreMatName, p.bHiDiverge, p.bUnknownAsGap);
}

} // namespace

void frmStart::ConnectFileSetHandlers() {
  // Jobs over data sets that need this window's dialogs.
  MultJobs::SetMultRecordJob(MultJobs::kEvaluate, true, "Evaluate each alignment", MultJobs::EvaluateJob(&GetEvalParam));
  MultJobs::SetMultRecordJob(MultJobs::kRefine, true, "Refine each alignment", MultJobs::RefineJob());
  On("FileOpenMultSet", [this] {
    RunCommand([this] {
      JobProgress progress(this);
      MultSetCommands::FileOpenMultSet(&AskJob, &progress);
    });
  });
  On("FileOpenBatch", [this] {
    RunCommand([this] {
      JobProgress progress(this);
      MultSetCommands::FileOpenBatch(&AskJob, &progress);
    });
  });
  On("FileReadMultSetBin", [this] {
    RunCommand([this] {
      JobProgress progress(this);
      MultSetCommands::FileReadMultSetBin(&AskJob, &progress);
    });
  });
  On("FileSaveMultSetBin", [] { RunCommand([] { MultSetCommands::FileSaveMultSetBin(); }); });
}
