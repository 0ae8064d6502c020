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
#include "platform/Ui.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/ui/frmDistOpt.h"
#include "likelihood/ui/frmDNAMLOpt.h"
#include "likelihood/ui/frmExternal.h"
#include "likelihood/ui/frmMLBestModel.h"

#include <QApplication>
#include "platform/qt/CommandProgress.h"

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
    // Esc rejects the window (hiding it without a close event): a stop too.
    QObject::connect(&dlg_, &QDialog::rejected, [this] { bEsc_ = true; });
  }
  void SetMin(std::int64_t v) override { dlg_.setMinimum(static_cast<int>(v)); }
  void SetMax(std::int64_t v) override { dlg_.setMaximum(static_cast<int>(v)); }
  // Back to the start after a run hides the window for good: a plain
  // setValue(minimum) would arm its timer and show it after the run.
  void SetValue(std::int64_t v) override {
    if (v > dlg_.minimum()) {
      bMoved_ = true;
    } else if (bMoved_) {
      bMoved_ = false;
      dlg_.reset();
      return;
    }
    dlg_.setValue(static_cast<int>(v));
    QApplication::processEvents();
  }
  // A Cancel in the main window's progress window ends the run as well.
  // (This window shows only while a job runs, so it does not hide the
  // main window's one, which the reading of the sets before reports to.)
  bool Cancelled() override {
    QApplication::processEvents();
    return dlg_.wasCanceled() || bEsc_ || CommandProgress::CommandCancelled();
  }

private:
  QProgressDialog dlg_;
  bool bMoved_ = false;
  bool bEsc_ = false;
};

bool AskJob(bool bAligned, std::int32_t Nuc0AA1Cod2, std::int32_t NumSet, MultJobs::JobOptions &opt) {
  return frmMultFileTask::MultDoWhat(bAligned, Nuc0AA1Cod2, NumSet, opt);
}

bool GetEvalParam(std::int32_t Nuc0AA1Cod2, PairwiseAlnParam::AlnParam &p) {
  return frmPairwiseAlnParam::GetEvalAlnParam(Nuc0AA1Cod2, p.GapOpen, p.GapExtend, p.sCode, p.CodeLen, p.SubMat,
                                              p.sScoreMatName, p.bHiDiverge, p.bUnknownAsGap);
}

const std::string CRLF = "\r\n";

// The distance dialog gave no trees: after Cancel (or Escape) nothing is
// said; after a failure its reason, in words.
bool DistTreesNotMade(std::int16_t status, std::string &sErr) {
  if (status == DistTree::kCancelled) sErr.clear();
  else if (sErr.empty()) sErr = "No distance tree was built.";
  return false;
}

// Distance trees of aligned sets through the distance dialog once its run
// over several data sets is there; until then the quick trees (FastME on
// composite distances) of each set, in parallel.
bool DistTreesAligned(SeqMultData &tMult, const MultJobs::JobOptions &opt, std::string &sOut, std::string &sErr,
                      Progress &progress, const std::vector<std::string> *files) {
  if (!DistTree::RunAvailable(DistTree::RunKind::MultSetTrees))
    return MultJobs::RunSetJob(MultJobs::kQuickTreeJobName, tMult, opt, &MultJobs::QuickTreeJob, sOut, sErr,
                               progress, files);
  std::int16_t kind = static_cast<std::int16_t>(tMult.Nuc0AA1Cod2);
  if (kind == 2 &&
      Ui::MsgBox("The sequences in ORVAK are codon sequences. Do you wish to treat them as nucleotide sequences "
                 "(with nucleotide-based substitution models which tend to produce better trees than with "
                 "codon-based models) or codon sequences (with distances based on synonymous/nonsynonymous "
                 "substitutions)?" +
                     CRLF + CRLF + "No for nucleotide-based distances" + CRLF + "Yes for codon-based distances",
                 Ui::vbYesNo | Ui::vbQuestion, "Warning") == Ui::vbNo)
    kind = 0;
  std::int16_t status = 0;
  std::string sTrees;
  if (!frmDistOpt::RunDistAlignMult(kind, status, opt.bTreeOnly, sOut, sErr, sTrees, files))
    return DistTreesNotMade(status, sErr);
  if (opt.bTreeOnly) {
    // The trees, one a line; a set without a tree (its empty line) has
    // been named in a message.
    sOut.clear();
    std::size_t at = 0;
    while (at < sTrees.size()) {
      std::size_t end = sTrees.find('\n', at);
      if (end == std::string::npos) end = sTrees.size();
      std::string line = sTrees.substr(at, end - at);
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (!line.empty()) sOut += line + CRLF;
      at = end + 1;
    }
  }
  return true;
}

// Distance trees of unaligned sets: pairwise alignments under the scoring
// the user chooses, then the distance dialog.
bool DistTreesUnaligned(SeqMultData &tMult, const MultJobs::JobOptions &, std::string &sOut, std::string &sErr,
                        Progress &, const std::vector<std::string> *) {
  if (!DistTree::RunAvailable(DistTree::RunKind::MultSetTrees) || !DistTree::UnalignedDistanceAvailable()) {
    Ui::MsgBox("\"Distance-based phylogenetics\" over multiple sets of unaligned sequences is not available in "
               "this version.",
               Ui::vbInformation);
    return false;
  }
  std::int32_t GapOpen = 0, GapExtend = 0, CodeLen = 0;
  std::string sCode, sMatName;
  SubMatrix SubMat;
  bool bHiDiverge = false;
  // The scoring dialog closed without OK: nothing to say.
  if (!frmPairwiseAlnParam::GetAlnParam(tMult.Nuc0AA1Cod2, GapOpen, GapExtend, sCode, CodeLen, SubMat, sMatName,
                                        bHiDiverge))
    return false;
  DistTree::ScoreMatrix sm;
  sm.n = SubMat.n;
  sm.v = SubMat.v;
  std::int16_t status = 0;
  std::string sTrees;
  if (!frmDistOpt::RunDistUnalignMult(static_cast<std::int16_t>(tMult.Nuc0AA1Cod2), GapOpen, GapExtend, sCode,
                                      CodeLen, sm, status, bHiDiverge ? 0.01 : 0.00001, false, sOut, sErr, sTrees))
    return DistTreesNotMade(status, sErr);
  sOut = "[1] Scoring scheme: " + CRLF + "Gap open penalty      = " + std::to_string(GapOpen) + CRLF +
         "Gap extension penalty = " + std::to_string(GapExtend) + CRLF + "Match-mismatch matrix = " + sMatName +
         CRLF + CRLF + sOut;
  return true;
}

// A job whose dialog works on the loaded data sets and gives one report.
// The dialog tells its own errors and stays open after them, so a false is
// the user closing it: nothing more is said.
MultJobs::RecordJobFn DialogJob(bool (*run)(std::string &sOut)) {
  return [run](SeqMultData &, const MultJobs::JobOptions &, std::string &sOut, std::string &, Progress &,
               const std::vector<std::string> *) { return run(sOut); };
}

} // namespace

void frmStart::ConnectFileSetHandlers() {
  // Jobs over data sets that need this window's dialogs.
  MultJobs::SetMultRecordJob(MultJobs::kDistTrees, true, "Distance-based phylogenetics", &DistTreesAligned);
  MultJobs::SetMultRecordJob(MultJobs::kDistTrees, false, "Distance-based phylogenetics", &DistTreesUnaligned);
  MultJobs::SetMultRecordJob(MultJobs::kEvaluate, true, "Evaluate each alignment", MultJobs::EvaluateJob(&GetEvalParam));
  MultJobs::SetMultRecordJob(MultJobs::kRefine, true, "Refine each alignment", MultJobs::RefineJob());
  MultJobs::SetMultRecordJob(
      MultJobs::kLikelihood, true, "Maximum likelihood phylogenetics",
      DialogJob(&frmDNAMLOpt::DoDNAMLMult));
  MultJobs::SetMultRecordJob(MultJobs::kBestModel, true, "Find best-fit substitution model",
                             DialogJob(&frmMLBestModel::BestNucModelMult));
  MultJobs::SetMultRecordJob(MultJobs::kExternal, true, "Run external PAML|PHYLIP|PHYML",
                             DialogJob(&frmExternal::RunExternal));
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
