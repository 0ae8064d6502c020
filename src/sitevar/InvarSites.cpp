#include "sitevar/InvarSites.h"

#include "distance/mGenDist.h"
#include "likelihood/GammaShape.h"
#include "numeric/StatDistr_Fits.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "sitevar/DiscreteDistr.h"
#include "trees/Topology.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <cmath>

namespace InvarSites {

namespace {

const std::string CRLF = "\r\n";

bool Estimate(const std::vector<std::int32_t> &perSite, double Precision, double &Pinv, std::int16_t model,
              std::string &sOut) {
  std::int32_t m = 1;
  for (std::int32_t v : perSite) m = std::max(m, v + 1);
  std::vector<double> f(static_cast<std::size_t>(m), 0.0);
  for (std::int32_t v : perSite) f[static_cast<std::size_t>(std::max(v, 0))] += 1;
  return StatDistr::EstPinv(f, m, Pinv, Precision, model, sOut);
}

} // namespace

bool GetPinv(const std::vector<std::string> &sSeqArray, std::int32_t lNumSeq, std::int32_t lSeqLen,
             const std::vector<std::string> &sPairs, double Precision, double &Pinv,
             std::int16_t Poisson0NegBin1ORVAKDecide2, std::string &sOut) {
  std::vector<std::int32_t> diffs;
  for (const std::string &p : sPairs) {
    std::int32_t i = 0, j = 0;
    if (!DiscreteDistr::BranchEnds(p, lNumSeq, i, j))
      ErrHandler::Raise(ErrHandler::errSubscript, "GetPinv", "The branch \"" + p + "\" names no sequence pair.");
    const std::string &a = sSeqArray[static_cast<std::size_t>(i)], &b = sSeqArray[static_cast<std::size_t>(j)];
    if (static_cast<std::int32_t>(std::min(a.size(), b.size())) < lSeqLen)
      ErrHandler::Raise(ErrHandler::errSubscript, "GetPinv", "The sequences are not aligned.");
    DiscreteDistr::GetNucSiteDiff(a, b, lSeqLen, diffs);
  }
  std::vector<std::int32_t> perSite(static_cast<std::size_t>(lSeqLen), 0);
  for (std::int32_t s : diffs) ++perSite[static_cast<std::size_t>(s)];
  return Estimate(perSite, Precision, Pinv, Poisson0NegBin1ORVAKDecide2, sOut);
}

bool GetPinv2(double Precision, double &Pinv, std::int16_t Poisson0NegBin1ORVAKDecide2,
              const std::vector<std::int32_t> &SiteDiff, std::int32_t NumSiteDiff, std::string &OutStr) {
  const std::vector<std::int32_t> v(SiteDiff.begin(), SiteDiff.begin() + NumSiteDiff);
  return Estimate(v, Precision, Pinv, Poisson0NegBin1ORVAKDecide2, OutStr);
}

std::vector<std::int32_t> SiteDiffFromChanges(const std::vector<std::int32_t> &Ts, const std::vector<std::int32_t> &Tv,
                                              std::int32_t nb) {
  std::vector<std::int32_t> out(Ts.size(), 0);
  for (std::size_t i = 0; i < Ts.size(); ++i) {
    const double P = static_cast<double>(Ts[i]) / nb, Q = static_cast<double>(i < Tv.size() ? Tv[i] : 0) / nb;
    const double d = P == 0 && Q == 0 ? 0.0 : mGenDist::CalcK80Dist(P, Q, 0);
    out[i] = static_cast<std::int32_t>(std::nearbyint(nb * d + 0.01));
  }
  return out;
}

void AnaInvariantCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                         const GetInvarParamFn &getParam, const ReconstructOnTreeFn &reconstruct) {
  if (!seq.bAligned) {
    Ui::MsgBox(kMsgNotAligned, Ui::vbInformation);
    return;
  }
  if (seq.sSeqType == "AA") {
    Ui::MsgBox("This function works only for nucleotide sequences at present, but I will extend the function for AA when I have time.", Ui::vbInformation);
    return;
  }
  const bool bHasAncestors = DiscreteDistr::IsReconstructionFile(sCurFile);
  if (!bHasAncestors && seq.lNumSeq < 3) {
    Ui::MsgBox(kMsgTooFew, Ui::vbInformation);
    return;
  }
  Param p;
  double Pinv = 0;
  std::string sOut;
  if (bHasAncestors) {
    if (!getParam(true, p)) return;
    const std::vector<std::string> pairs(sSeqPair.begin(),
                                         sSeqPair.begin() + std::min<std::size_t>(sSeqPair.size(), lNumSeqPair));
    if (!GetPinv(seq.sSeq, seq.lNumSeq, seq.lSeqLen, pairs, 0.00001, Pinv, p.DistrType, sOut)) {
      Ui::MsgBox("Operation failed.");
      return;
    }
    shell.SetDisplayText(sOut);
    return;
  }
  // The dialog closed without Go! runs nothing and keeps the report.
  if (!getParam(false, p)) return;
  std::string sReport = CRLF + "Estimation based on tree:" + CRLF + p.sTree + CRLF + CRLF;
  std::string sRst, sErr;
  std::int32_t lNumSite = 0;
  const bool ok =
      reconstruct ? reconstruct(seq, p.sTree, sRst, lNumSite, sErr)
                  : mMLComposite::ReconstructAncestorsOnTree(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen,
                                                             p.sTree, sRst, lNumSite, sErr);
  std::vector<std::int32_t> Ts, Tv;
  if (!ok || !mMLComposite::ReadRstSiteChanges(sRst, Ts, Tv, sErr)) {
    Ui::MsgBox(sErr.empty() ? "The reconstruction of ancestral sequences failed." : sErr, Ui::vbInformation);
    return;
  }
  Ts.resize(static_cast<std::size_t>(std::max<std::int32_t>(lNumSite, static_cast<std::int32_t>(Ts.size()))), 0);
  Tv.resize(Ts.size(), 0);
  const std::int32_t nb = Topology::GetNumBranch(seq.lNumSeq, false);
  const std::vector<std::int32_t> siteDiff = SiteDiffFromChanges(Ts, Tv, nb);
  if (GetPinv2(0.00001, Pinv, p.DistrType, siteDiff, static_cast<std::int32_t>(siteDiff.size()), sOut))
    sReport += sOut + CRLF;
  else
    Ui::MsgBox("Operation failed.");
  shell.SetDisplayText(sReport);
}

} // namespace InvarSites
