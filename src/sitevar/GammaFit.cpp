// Gamma shape from substitution counts on a tree.
#include "sitevar/GammaFit.h"

#include "distance/mMLComposite.h"
#include "likelihood/ModelTreeText.h"
#include "numeric/StatDistr_Fits.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "sitevar/mGamma.h"
#include "treebuild/MyNJ.h"
#include "treebuild/Resample.h"
#include "trees/Topology.h"
#include "util/ErrHandler.h"
#include "util/KeSortRank.h"
#include "util/StrUtil.h"

#include <map>

namespace GammaFit {

namespace {

const std::string CRLF = "\r\n";

std::string Head(const std::string &sCurFile, double dRatio, const std::string &sTree, std::int32_t nb,
                 const Options &opt) {
  std::string s = "Estimating the alpha parameter for the gamma distribution, based on file:" + sCurFile + CRLF + CRLF;
  s += "Frequency distribution of sites with estimated number of substitutions (k)." + CRLF;
  s += "Simultaneous estimation with F84 model, with estimated transition/transversion ratio of " +
       StrUtil::FormatDecimals(dRatio, 5) + "." + CRLF;
  s += "The tree used for estimation is: " + sTree + CRLF;
  if (opt.bResample)
    s += std::string("(Branch lengths were re-evaluated for each ") +
         (opt.bBootstrap ? "bootstrapped sample)" : "jackknifed sample)") + CRLF;
  const std::string sn = std::to_string(nb);
  s += "There are " + sn + " branches, i.e., " + sn +
       " pairwise comparisons between two nodes on each side of a branch." + CRLF;
  return s;
}

// Transitions and transversions per site of one reconstruction; the rst
// must list every one of the L sites.
bool SiteCounts(const std::vector<std::string> &seq, const std::vector<std::string> &coded, const std::string &sTree,
                double dKappa, bool bFixBL, const mMLComposite::RunnerFn &runner, std::vector<std::int32_t> &Ns,
                std::vector<std::int32_t> &Nv, std::string &sErr) {
  std::string sRst;
  if (!mMLComposite::ReconstructF84(seq, coded, sTree, dKappa, bFixBL, sRst, sErr, runner)) return false;
  if (!mMLComposite::ReadRstSiteChanges(sRst, Ns, Nv, sErr)) return false;
  if (Ns.size() != seq[0].size()) {
    sErr = "baseml's reconstruction lists " + std::to_string(Ns.size()) + " sites, not the " +
           std::to_string(seq[0].size()) + " of the alignment.";
    return false;
  }
  return true;
}

} // namespace

bool PatternReport(const std::vector<std::int32_t> &Ns, const std::vector<std::int32_t> &Nv, std::int32_t nb,
                   const double pi[4], std::string &sTable, double &dTTR, Result &res, std::string &sErr) {
  mGamma::PatternTable t;
  if (!mGamma::EstimateSubstPerSite(Ns, Nv, nb, pi[0], pi[2], pi[1], pi[3], 100, 100, t, sErr)) return false;
  const auto nPat = static_cast<std::int32_t>(t.N.size());
  KeSortRank::QSortAscWith3(t.k, t.N, t.Ns, t.Nv, 0, nPat - 1);
  for (double &k : t.k) k *= nb;
  dTTR = t.dTTR;
  const std::string sn = std::to_string(nb), sR = StrUtil::FormatDecimals(t.dTTR, 5);
  sTable = "SP - Site pattern." + CRLF + "Ns - number of transitions from " + sn + " pairwise comparisons." + CRLF +
           "Nv - number of transversions from " + sn + " pairwise comparisons." + CRLF +
           "N - number of sites with the same Ns and Nv." + CRLF +
           "k - estimated number of substitutions, given Ns and Nv from " + sn +
           " pairwise comparisons and the transition/transversion ratio of " + sR + "." + CRLF;
  sTable += std::string(48, '=') + CRLF + "SP        Ns      Nv         N             k" + CRLF;
  for (std::int32_t p = 0; p < nPat; ++p)
    sTable += StrUtil::PadStr(std::to_string(p + 1), 4, true) + StrUtil::FormatNumWidth(t.Ns[p], 8, 0) +
              StrUtil::FormatNumWidth(t.Nv[p], 8, 0) + StrUtil::FormatNumWidth(t.N[p], 10, 0) +
              StrUtil::FormatNumWidth(t.k[p], 14, 5) + CRLF;
  res.dAlpha = StatDistr::EstNegBinKWeighted(t.k, nPat, t.N, static_cast<std::int32_t>(Ns.size()));
  sTable += std::string(48, '=') + CRLF + "The estimated alpha = " + StrUtil::FormatNumWidth(res.dAlpha, 9, 5) + CRLF;
  res.k = t.k;
  res.N = t.N;
  if (!t.bConverged)
    sTable += "(The joint fit of the site times and the transition parameter did not converge; the numbers above "
              "are the best it reached.)" + CRLF;
  return true;
}

bool ComputeAlpha(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
                  std::int32_t lSeqLen, const std::string &sCurFile, const Options &opt, std::mt19937_64 &rng,
                  Result &res, std::string &sErr, Progress *pb, const mMLComposite::RunnerFn &runner) {
  res = Result{};
  sErr.clear();
  const std::int32_t n = lNumSeq;
  if (n < 3 || static_cast<std::int32_t>(sSeq.size()) < n || static_cast<std::int32_t>(sName.size()) < n) {
    sErr = kMsgTooFew;
    return false;
  }
  const std::vector<std::string> seq = mMLComposite::BaseColumns(sSeq, n, lSeqLen);
  const auto L = static_cast<std::int32_t>(seq[0].size());
  if (L < 2) {
    sErr = "Fewer than two sites are left in which every sequence has A, C, G or T.";
    return false;
  }
  double pi[4] = {0, 0, 0, 0}; // A C G U
  for (const std::string &s : seq)
    for (char c : s) ++pi[c == 'A' ? 0 : c == 'C' ? 1 : c == 'G' ? 2 : 3];
  for (double &p : pi) p /= static_cast<double>(n) * L;

  std::vector<double> dist, param;
  std::string sNote;
  std::int32_t lNoOverlap = 0;
  if (!mMLComposite::GetMLCompositeDist(seq, n, L, 0, dist, true, sNote, pb, 100, 100, &param, lNoOverlap, true) ||
      param.empty()) {
    sErr = "The transition/transversion ratio that the fit of alpha starts from could not be estimated" +
           (sNote.empty() ? std::string(".") : ": " + sNote);
    return false;
  }
  const double TTR = param[0];
  std::vector<std::string> coded(static_cast<std::size_t>(n));
  std::map<std::string, std::string> toReal;
  for (std::int32_t i = 0; i < n; ++i) {
    coded[i] = "S" + std::to_string(i + 1);
    toReal[coded[i]] = sName[i];
  }
  std::string sTree;
  double dLen = 0;
  MyNJ::MakeNJTree(dist, n, coded, 0, false, sTree, dLen);
  const std::string sShownTree = ModelTreeText::RenameTips(sTree, toReal);
  const std::int32_t nb = Topology::GetNumBranch(n, false);

  if (!opt.bResample) {
    std::vector<std::int32_t> Ns, Nv;
    if (!SiteCounts(seq, coded, sTree, TTR, true, runner, Ns, Nv, sErr)) return false;
    std::string sTable;
    double R = 0;
    if (!PatternReport(Ns, Nv, nb, pi, sTable, R, res, sErr)) return false;
    res.sOut = Head(sCurFile, R, sShownTree, nb, opt) + sTable;
    return true;
  }

  std::string sLines;
  if (pb) pb->SetRange(0, opt.lNumSet);
  std::vector<std::string> one;
  for (std::int32_t i = 0; i < opt.lNumSet; ++i) {
    // A cancelled run ends here, before anything of it is shown.
    if (pb && pb->Cancelled()) ErrHandler::Raise(ErrHandler::errCancel, "ComputeAlpha", "Cancelled by the user.");
    std::int32_t len = L;
    if (opt.bBootstrap)
      Resample::BootstrapSites(seq, n, L, one, false, &rng);
    else
      Resample::JackknifeSites(seq, n, len, one, false, &rng);
    std::vector<std::int32_t> Ns, Nv;
    std::string sWhy, sTable;
    double R = 0;
    Result r1;
    if (SiteCounts(one, coded, sTree, TTR, false, runner, Ns, Nv, sWhy) &&
        PatternReport(Ns, Nv, nb, pi, sTable, R, r1, sWhy)) {
      sLines += StrUtil::FormatNumWidth(i + 1, 6, 0) + StrUtil::FormatNumWidth(r1.dAlpha, 10, 5) + CRLF;
      ++res.lNumSetDone;
    }
    if (pb) pb->SetValue(i);
  }
  if (pb) pb->SetValue(0);
  if (res.lNumSetDone == 0) {
    sErr = "baseml's reconstruction failed on every resampled data set, so no alpha was estimated.";
    return false;
  }
  res.sOut = Head(sCurFile, TTR, sShownTree, nb, opt) + std::string(17, '=') + CRLF + "Sample     Alpha" + CRLF +
             sLines + std::string(15, '=') + CRLF;
  return true;
}

void AnaAlphaCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                     const GetOptionsFn &getOptions, const mMLComposite::RunnerFn &runner) {
  if (!seq.bAligned) {
    Ui::MsgBox("Sequences are not aligned. Please align sequences first.", Ui::vbInformation);
    return;
  }
  if (seq.sSeqType == "AA") {
    Ui::MsgBox("Only nucleotide sequences are accepted for estimating alpha. Amino acid sequences will be included "
               "soon. Please be patient.",
               Ui::vbInformation);
    return;
  }
  if (seq.lNumSeq < 3) {
    Ui::MsgBox(kMsgTooFew, Ui::vbInformation);
    return;
  }
  Options opt;
  if (!getOptions(opt))
    return; // closed without a run: the display panel keeps its report
  std::mt19937_64 rng(Random::Generator()());
  Result res;
  std::string sErr;
  if (!ComputeAlpha(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, sCurFile, opt, rng, res, sErr,
                    &shell.ProgressBar(), runner)) {
    Ui::MsgBox(sErr, Ui::vbInformation);
    return;
  }
  shell.SetDisplayText(res.sOut);
  // The ticked "Graphic output" box has already said yes.
  if (!opt.bResample && opt.bGraph)
    GraphPort::Graph2To3(res.k, std::vector<double>(res.N.begin(), res.N.end()), static_cast<std::int32_t>(res.k.size()),
                         "k", "Frequency", 3, false, false, {});
}

} // namespace GammaFit
