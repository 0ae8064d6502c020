// Handlers of the Bioinfo menu: the weight-matrix, motif PCA/CA, hidden
// Markov model, perceptron and Gibbs sampler commands of src/motifs, each handed its
// window.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "alignment/ui/AlignProgress.h"
#include "motifs/GibbsCommand.h"
#include "motifs/MotifCommands.h"
#include "motifs/ui/frmGibbsSampler.h"
#include "motifs/ui/frmHMM.h"
#include "motifs/ui/frmPerceptron.h"
#include "motifs/ui/frmPWM.h"
#include "motifs/ui/frmTrainHMM.h"
#include "seqdata/SeqData.h"

#include <QProgressDialog>

using namespace frmStartCommon;

void frmStart::ConnectBioinfoHandlers() {
  On("AnaPWMORVAK", [this] { RunCommand([this] { MotifCommands::AnaPWMORVAK(tSeq, *this, frmPWM::DoPWM); }); });
  On("AnaPWMTable", [this] { RunCommand([this] { MotifCommands::AnaPWMTable(*this, frmPWM::DoPWM_Table); }); });
  On("AnaPWM2", [this] { RunCommand([this] { MotifCommands::AnaPWM2(tSeq, *this); }); });
  // The long steps show a small window with Cancel beside the main bar; it
  // goes before the graphs are drawn. It shows as the work starts (not
  // after a first estimate of the time), so that a large table is seen to
  // be worked on from its first step.
  auto steps = [this](const char *sCaption, const char *sTitle) {
    return [this, sCaption, sTitle]() -> std::unique_ptr<Progress> {
      auto p = std::make_unique<AlignProgress>(sCaption, &ProgressBar(), sTitle);
      p->SetRange(0, 1000);
      if (QProgressDialog *d = p->Window())
        d->setMinimumDuration(0);
      return p;
    };
  };
  On("BioinfoMotifPCA", [this, steps] {
    RunCommand([this, steps] {
      MotifCommands::MotifPCA(
          tSeq, *this, steps("Computing the principal components of the motif sites ......", "Motif PCA"));
    });
  });
  On("BioinfoMotifMCA", [this, steps] {
    RunCommand([this, steps] {
      MotifCommands::MotifMCA(
          tSeq, *this, steps("Computing the correspondence analysis of the motif sites ......", "Motif MCA"));
    });
  });
  On("BioinfoHMMTrain", [this] { RunCommand([this] { MotifCommands::BioinfoHMMTrain(*this, frmTrainHMM::Train); }); });
  On("BioinfoHMMApply", [this] { RunCommand([this] { MotifCommands::BioinfoHMMApply(*this, frmHMM::RunHMM); }); });
  On("BioinfoPerceptron", [this] {
    RunCommand([this] {
      std::string s;
      if (frmPerceptron::Show(s)) SetDisplayText(s);
    });
  });
  On("BioinfoGibbs",
     [this] { RunCommand([this] { GibbsCommand::BioinfoGibbs(tSeq, *this, frmGibbsSampler::GetGibbsParam); }); });
}
