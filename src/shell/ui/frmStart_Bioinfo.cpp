// Handlers of the Bioinfo menu: the weight-matrix, motif PCA/CA, hidden
// Markov model, perceptron and Gibbs sampler commands of src/motifs, each handed its
// window.
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "motifs/GibbsCommand.h"
#include "motifs/MotifCommands.h"
#include "motifs/ui/frmGibbsSampler.h"
#include "motifs/ui/frmHMM.h"
#include "motifs/ui/frmPerceptron.h"
#include "motifs/ui/frmPWM.h"
#include "motifs/ui/frmTrainHMM.h"
#include "seqdata/SeqData.h"

using namespace frmStartCommon;

void frmStart::ConnectBioinfoHandlers() {
  On("AnaPWMORVAK", [this] { RunCommand([this] { MotifCommands::AnaPWMORVAK(tSeq, *this, frmPWM::DoPWM); }); });
  On("AnaPWMTable", [this] { RunCommand([this] { MotifCommands::AnaPWMTable(*this, frmPWM::DoPWM_Table); }); });
  On("AnaPWM2", [this] { RunCommand([this] { MotifCommands::AnaPWM2(tSeq, *this); }); });
  On("BioinfoMotifPCA", [this] { RunCommand([this] { MotifCommands::MotifPCA(tSeq, *this); }); });
  On("BioinfoMotifMCA", [this] { RunCommand([this] { MotifCommands::MotifMCA(tSeq, *this); }); });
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
