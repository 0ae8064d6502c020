// Gamma shape from a baseml ancestral reconstruction.
#include "likelihood/GammaShape.h"

#include "distance/mGenDist.h"
#include "distance/mMLComposite.h"
#include "likelihood/ModelTreeText.h"
#include "likelihood/PamlRun.h"
#include "numeric/StatDistr_Fits.h"
#include "platform/Progress.h"
#include "treebuild/MyNJ.h"
#include "trees/Topology.h"
#include "util/ErrHandler.h"

#include <cmath>
#include <map>
#include <sstream>

namespace mMLComposite {

namespace {

constexpr const char *kCountsMarker = "Counts of changes at sites";

bool IsTransition(const std::string &s) { return s == "AG" || s == "GA" || s == "CT" || s == "TC"; }

// The leading number of a field such as "(2)" or "2"; 0 when it has none.
double LeadingNumber(const std::string &s) {
  std::string t;
  for (char ch : s)
    if (ch != '(' && ch != ')')
      t += ch;
  size_t i = 0;
  while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.'))
    ++i;
  const auto v = PamlRun::Baseml::ToNumber(std::string_view(t).substr(0, i));
  return v ? *v : 0.0;
}

// One baseml reconstruction on a tree with the coded names; the rst text.
bool RunReconstruction(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
                       const std::string &sTree, double dKappa, const RunnerFn &runner, std::string &sRst,
                       std::string &sErr, bool bFixBranchLengths = true) {
  PamlRun::Baseml::Control c;
  c.seqfile = "seq.txt";
  c.treefile = "tree.txt";
  c.outfile = "out.txt";
  c.noisy = 0;
  c.verbose = 0;
  c.runmode = 0;
  c.model = 3; // F84
  c.Mgene = 1;
  c.clock = 0;
  c.fix_kappa = 0;
  c.kappa = dKappa > 0 && std::isfinite(dKappa) ? dKappa : 2.0;
  c.fix_alpha = 1;
  c.alpha = 0;
  c.Malpha = 0;
  c.ncatG = 1;
  c.nparK = 0;
  c.nhomo = 0;
  c.getSE = 0;
  c.RateAncestor = 1;
  c.cleandata = 1;
  c.fix_blength = bFixBranchLengths ? 1 : 0;
  c.method = 1;
  PamlRun::Request req;
  req.sProgram = "baseml";
  req.sControlName = "baseml.ctl";
  req.sControlText = PamlRun::Baseml::ControlText(c);
  req.inputs = {{c.seqfile, PamlRun::Baseml::SequentialText(sSeq, sCodedName)},
                {c.treefile, PamlRun::Baseml::TreeFileText(static_cast<int>(sSeq.size()), {sTree})}};
  req.required = {c.outfile, "rst"};
  req.runner = runner;
  const PamlRun::Result res = PamlRun::Run(req);
  if (!res.bOk) {
    sErr = "The ancestral reconstruction by baseml failed: " + res.sError;
    return false;
  }
  sRst = res.File("rst");
  return true;
}

bool FromTree(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
              const std::string &sTree, double dKappa, const RunnerFn &runner, double &dAlpha, std::string &sErr) {
  std::string sRst;
  if (!RunReconstruction(sSeq, sCodedName, ModelTreeText::Unroot(sTree), dKappa, runner, sRst, sErr))
    return false;
  std::vector<int32_t> Ts, Tv;
  if (!ReadRstSiteChanges(sRst, Ts, Tv, sErr))
    return false;
  const int32_t B = Topology::GetNumBranch(static_cast<int32_t>(sSeq.size()), false);
  return AlphaFromSiteChanges(Ts, Tv, B, dAlpha, sErr);
}

} // namespace

bool ReadRstSiteChanges(const std::string &sRst, std::vector<int32_t> &Ts, std::vector<int32_t> &Tv,
                        std::string &sErr) {
  Ts.clear();
  Tv.clear();
  const size_t p = sRst.find(kCountsMarker);
  if (p == std::string::npos) {
    sErr = "The baseml reconstruction holds no counts of changes at sites.";
    return false;
  }
  std::istringstream in(sRst.substr(p + std::string(kCountsMarker).size()));
  std::string line;
  std::getline(in, line); // the rest of the marker's line
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::vector<std::string> f;
    for (std::string tok; ls >> tok;)
      f.push_back(tok);
    if (f.empty()) {
      if (Ts.empty())
        continue; // blank lines before the first site
      break;      // the block ends at its first blank line
    }
    const auto site = PamlRun::Baseml::ToNumber(f[0]);
    if (!site || *site != static_cast<double>(Ts.size() + 1)) {
      if (Ts.empty()) {
        sErr = "The baseml reconstruction lists no site under \"" + std::string(kCountsMarker) + "\".";
        return false;
      }
      break; // past the block
    }
    int32_t ts = 0, tv = 0;
    if (f.size() >= 2 && LeadingNumber(f.back()) > 0)
      for (size_t k = 1; k + 1 < f.size(); ++k)
        ++(IsTransition(f[k]) ? ts : tv);
    Ts.push_back(ts);
    Tv.push_back(tv);
  }
  if (Ts.empty()) {
    sErr = "The baseml reconstruction lists no site under \"" + std::string(kCountsMarker) + "\".";
    return false;
  }
  return true;
}

bool AlphaFromSiteChanges(const std::vector<int32_t> &Ts, const std::vector<int32_t> &Tv, int32_t lNumBranch,
                          double &dAlpha, std::string &sErr) {
  const auto L = static_cast<int32_t>(Ts.size());
  if (L < 2 || Tv.size() != Ts.size() || lNumBranch < 1) {
    sErr = "Too few sites to estimate the gamma shape.";
    return false;
  }
  std::vector<double> r(static_cast<size_t>(L));
  const double B = lNumBranch;
  for (int32_t i = 0; i < L; ++i)
    r[i] = B * mGenDist::CalcK80Dist(Ts[i] / B, Tv[i] / B, lNumBranch);
  bool bVaries = false;
  for (int32_t i = 1; i < L && !bVaries; ++i)
    bVaries = r[i] != r[0];
  if (!bVaries) {
    sErr = "Every site shows the same number of reconstructed changes, so the rates do not vary among sites and "
           "the gamma shape cannot be estimated.";
    return false;
  }
  const double k = StatDistr::EstNegBinK(r, L);
  if (!std::isfinite(k) || k <= 0) {
    sErr = "The gamma shape could not be fitted to the rates of the sites.";
    return false;
  }
  dAlpha = k;
  return true;
}

bool EstimateGammaAlpha(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                        int32_t lNumSeq, int32_t lSeqLen, double &dTTR, bool bHaveTree, std::string &sNHTree,
                        bool bHaveDist, std::vector<double> &dDistMat, double &dAlpha, Progress *ProgressBar1,
                        std::string &sErr, const RunnerFn &runner) {
  sErr.clear();
  const int32_t n = lNumSeq;
  if (n < 3 || lSeqLen < 2 || static_cast<int32_t>(sSeq.size()) < n || static_cast<int32_t>(sSeqName.size()) < n) {
    sErr = "The gamma shape needs at least three aligned sequences.";
    return false;
  }
  std::vector<std::string> seq(sSeq.begin(), sSeq.begin() + n), coded(static_cast<size_t>(n));
  std::map<std::string, std::string> toCoded, toReal;
  for (int32_t i = 0; i < n; ++i) {
    seq[i].resize(static_cast<size_t>(lSeqLen), '-');
    coded[i] = "S" + std::to_string(i + 1);
    toCoded[sSeqName[i]] = coded[i];
    toCoded[ModelTreeText::SafeTipName(sSeqName[i])] = coded[i];
    toReal[coded[i]] = sSeqName[i];
  }
  std::string sTree;
  if (bHaveTree) {
    sTree = ModelTreeText::RenameTips(sNHTree, toCoded);
    const std::string sWhy = ModelTreeText::CheckTips(sTree, coded, "The tree");
    if (!sWhy.empty()) {
      sErr = sWhy;
      return false;
    }
  } else {
    const auto g = static_cast<size_t>(n) * (n - 1) / 2;
    if (!bHaveDist || dDistMat.size() < g) {
      std::vector<double> param, dist;
      std::string sOut;
      int32_t lNoOverlap = 0;
      if (!mMLComposite::GetMLCompositeDist(seq, n, lSeqLen, 0, dist, true, sOut, ProgressBar1, 100, 100, &param,
                                            lNoOverlap, true)) {
        sErr = sOut.empty() ? "The composite likelihood distances could not be computed." : sOut;
        return false;
      }
      if (!param.empty())
        dTTR = param[0];
      dDistMat = dist;
    }
    double dLen = 0;
    MyNJ::MakeNJTree(std::vector<double>(dDistMat.begin(), dDistMat.begin() + static_cast<std::ptrdiff_t>(g)), n,
                     coded, 0, false, sTree, dLen);
    sNHTree = ModelTreeText::RenameTips(sTree, toReal);
  }
  double a = 0;
  if (!FromTree(seq, coded, sTree, dTTR, runner, a, sErr))
    return false;
  dAlpha = a;
  return true;
}

// The columns in which every sequence has a base, T read as U.
std::vector<std::string> BaseColumns(const std::vector<std::string> &sSeq, int32_t n, int32_t lSeqLen) {
  std::vector<std::string> seq(static_cast<size_t>(n));
  for (int32_t j = 0; j < lSeqLen; ++j) {
    bool bAll = true;
    for (int32_t i = 0; i < n && bAll; ++i) {
      const char c = j < static_cast<int32_t>(sSeq[i].size()) ? sSeq[i][j] : '-';
      bAll = c == 'A' || c == 'C' || c == 'G' || c == 'U' || c == 'T';
    }
    if (bAll)
      for (int32_t i = 0; i < n; ++i) seq[i] += sSeq[i][j] == 'T' ? 'U' : sSeq[i][j];
  }
  return seq;
}

bool ReconstructF84(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
                    const std::string &sTree, double dKappa, bool bFixBranchLengths, std::string &sRst,
                    std::string &sErr, const RunnerFn &runner) {
  return RunReconstruction(sSeq, sCodedName, ModelTreeText::Unroot(sTree), dKappa, runner, sRst, sErr,
                           bFixBranchLengths);
}

namespace {

bool CheckReconInput(const std::vector<std::string> &sSeq, int32_t n, int32_t lSeqLen, std::vector<std::string> &seq,
                     std::string &sErr) {
  sErr.clear();
  if (n < 3 || lSeqLen < 1 || static_cast<int32_t>(sSeq.size()) < n) {
    sErr = "The reconstruction needs at least three aligned sequences.";
    return false;
  }
  seq = BaseColumns(sSeq, n, lSeqLen);
  if (seq[0].empty()) {
    sErr = "No site is left in which every sequence has A, C, G or T.";
    return false;
  }
  return true;
}

// The composite F84 distances and their transition/transversion ratio
// (2 when they cannot be had).
bool CompositeF84(const std::vector<std::string> &seq, std::vector<double> &dist, double &dKappa) {
  std::vector<double> param;
  std::string sOut;
  int32_t lNoOverlap = 0;
  const int32_t n = static_cast<int32_t>(seq.size()), L = static_cast<int32_t>(seq[0].size());
  const bool ok =
      mMLComposite::GetMLCompositeDist(seq, n, L, 0, dist, true, sOut, nullptr, 100, 100, &param, lNoOverlap, true);
  dKappa = ok && !param.empty() && param[0] > 0 ? param[0] : 2.0;
  return ok;
}

} // namespace

bool ReconstructAncestorsF84(const std::vector<std::string> &sSeq, int32_t lNumSeq, int32_t lSeqLen,
                             std::string &sRst, std::string &sErr, const RunnerFn &runner) {
  std::vector<std::string> seq;
  if (!CheckReconInput(sSeq, lNumSeq, lSeqLen, seq, sErr)) return false;
  std::vector<std::string> coded(static_cast<size_t>(lNumSeq));
  for (int32_t i = 0; i < lNumSeq; ++i) coded[i] = "S" + std::to_string(i + 1);
  std::vector<double> dist;
  double dKappa = 2.0;
  if (!CompositeF84(seq, dist, dKappa)) {
    sErr = "Tree building failed.";
    return false;
  }
  std::string sTree;
  double dLen = 0;
  MyNJ::MakeNJTree(dist, lNumSeq, coded, 0, false, sTree, dLen);
  return RunReconstruction(seq, coded, ModelTreeText::Unroot(sTree), dKappa, runner, sRst, sErr);
}

bool ReconstructAncestorsOnTree(const std::vector<std::string> &sSeq, const std::vector<std::string> &sSeqName,
                                int32_t lNumSeq, int32_t lSeqLen, const std::string &sNHTree, std::string &sRst,
                                int32_t &lNumSite, std::string &sErr, const RunnerFn &runner) {
  std::vector<std::string> seq;
  if (!CheckReconInput(sSeq, lNumSeq, lSeqLen, seq, sErr)) return false;
  if (static_cast<int32_t>(sSeqName.size()) < lNumSeq) {
    sErr = "Every sequence needs a name.";
    return false;
  }
  std::vector<std::string> coded(static_cast<size_t>(lNumSeq));
  std::map<std::string, std::string> toCoded;
  for (int32_t i = 0; i < lNumSeq; ++i) {
    coded[i] = "S" + std::to_string(i + 1);
    toCoded[sSeqName[i]] = coded[i];
    toCoded[ModelTreeText::SafeTipName(sSeqName[i])] = coded[i];
  }
  const std::string sTree = ModelTreeText::RenameTips(sNHTree, toCoded);
  const std::string sWhy = ModelTreeText::CheckTips(sTree, coded, "The tree");
  if (!sWhy.empty()) {
    sErr = sWhy;
    return false;
  }
  std::vector<double> dist;
  double dKappa = 2.0;
  CompositeF84(seq, dist, dKappa); // kappa 2 when the distances fail
  lNumSite = static_cast<int32_t>(seq[0].size());
  return RunReconstruction(seq, coded, ModelTreeText::Unroot(sTree), dKappa, runner, sRst, sErr);
}

std::string AlphaNotEstimated(const std::string &sWhy) {
  return "The shape parameter alpha of the gamma distribution could not be estimated, so the rates cannot vary "
         "over sites in this run." +
         (sWhy.empty() ? std::string() : "\r\n\r\n" + sWhy);
}

RunnerFn CancellableRunner(Progress *progress) {
  return [progress](const ProcessRunner::Request &q) {
    ProcessRunner::Request r = q;
    if (progress) r.cancelRequested = [progress] { return progress->Cancelled(); };
    return ProcessRunner::Run(r);
  };
}

double EstimateGammaAlphaOnTree(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
                                const std::string &sTree, double dKappa, const RunnerFn &runner) {
  double a = 0;
  std::string sErr;
  if (!FromTree(sSeq, sCodedName, sTree, dKappa, runner, a, sErr))
    throw OrvakError(1, "mMLComposite.EstimateGammaAlpha", sErr);
  return a;
}

} // namespace mMLComposite
