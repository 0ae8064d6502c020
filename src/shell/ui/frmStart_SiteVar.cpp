// Saturation and phylogenetic signal: the saturation test (also as a job
// over the data sets of a multi-set file), the extended quartet test, the
// graph of site variability, the distributions of substitutions over
// sites, the gamma fit to substitution counts, the proportion of
// invariant sites, the phylogenetic information, the recombination scans and
// the transition/transversion saturation plot.
#include "shell/ui/frmStart_SiteVar.h"

#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "seqdata/SeqData.h"
#include "shell/MultJobs.h"
#include "util/mORVAK.h"
#include "sitevar/DiscreteDistr.h"
#include "sitevar/GammaFit.h"
#include "sitevar/InvarSites.h"
#include "sitevar/PhyloInfo.h"
#include "sitevar/SSPlot.h"
#include "sitevar/SiteVar.h"
#include "sitevar/SubSaturRun.h"
#include "sitevar/ViralRecomb.h"
#include "sitevar/mSteel93Test.h"
#include "sitevar/ui/frmDistr.h"
#include "sitevar/ui/frmGamma.h"
#include "sitevar/ui/frmInvar.h"
#include "sitevar/ui/frmPhyloInfo.h"
#include "sitevar/ui/frmSSPlot.h"
#include "sitevar/ui/frmSteel.h"
#include "sitevar/ui/frmSubSatur.h"
#include "sitevar/ui/frmVarSubSite.h"
#include "sitevar/ui/frmViralRecomb.h"

using namespace frmStartCommon;

namespace {

bool SaturationOverSets(SeqMultData &tMult, const MultJobs::JobOptions &, std::string &sOut, std::string &sErr,
                        Progress &, const std::vector<std::string> *) {
  if (const std::string sTooFew = SubSaturRun::TooFewSequences(tMult.lNumSeq); !sTooFew.empty()) {
    sErr = sTooFew;
    return false;
  }
  bool bHasGap = false;
  if (!tMult.vSeqSet.empty())
    for (const auto &s : tMult.vSeqSet.front()) bHasGap = bHasGap || s.find('-') != std::string::npos;
  // Closed without a run (the dialog tells its own errors): nothing to say.
  return frmSubSatur::DoSubSaturMult(bHasGap, tMult.Nuc0AA1Cod2 == 1, sOut);
}

} // namespace

void ConnectSiteVarHandlers(frmStart &w) {
  frmStart *self = &w;
  w.On("AnaSubSatVek", [self] {
    RunCommand([self] { SubSaturRun::AnaSubSatVekCommand(tSeq, *self, &frmSubSatur::DoSubSatur); });
  });
  w.On("AnaSubSatSteel", [self] {
    RunCommand([self] { mSteel93Test::AnaSubSatSteelCommand(tSeq, *self, &frmSteel::GetSteelParam); });
  });
  w.On("GraphSiteVar", [self] {
    RunCommand([self] { SiteVar::GraphSiteVarCommand(tSeq, self->ProgressBar(), &frmVarSubSite::GetSiteVarParam); });
  });
  w.On("AnaTestDistr", [self] {
    RunCommand([self] {
      DiscreteDistr::AnaTestDistrCommand(tSeq, *self, mORVAK::sCurFile, {}, &frmDistr::GetOptions);
    });
  });
  w.On("AnaInvariant", [self] {
    RunCommand([self] {
      InvarSites::AnaInvariantCommand(tSeq, *self, mORVAK::sCurFile, &frmInvar::GetInvarParam, {});
    });
  });
  w.On("AnaAlpha", [self] {
    RunCommand([self] { GammaFit::AnaAlphaCommand(tSeq, *self, mORVAK::sCurFile, &frmGamma::GetOptions); });
  });
  w.On("AnaPhyloInfo", [self] {
    RunCommand([self] { PhyloInfo::PhyloInfoCommand(tSeq, *self, &frmPhyloInfo::GetOptions); });
  });
  w.On("PhylRecomb", [self] {
    RunCommand([self] { ViralRecomb::PhylRecombCommand(tSeq, *self, &frmViralRecomb::DoViralRecomb); });
  });
  w.On("GraphSaturation", [self] {
    RunCommand([self] {
      mSSPlot::GraphSaturationCommand(tSeq, *self, mORVAK::sCurFile, &frmSSPlot::SSPlotParam);
    });
  });
  MultJobs::SetMultRecordJob(MultJobs::kSaturation, true, "Substitution saturation test", &SaturationOverSets);
}
