#include "clock/ClockLRT.h"

#include "clock/ClockCommon.h"
#include "likelihood/PamlRun.h"
#include "numeric/StatDistr.h"
#include "trees/FigureText.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>

namespace ClockLRT {

using ClockCommon::kCrLf;

std::vector<std::string> ModelList() { return {"JC69", "K80", "F81", "F84", "HKY85", "T92", "TN93", "GTR"}; }

void KeepUnambiguousColumns(std::vector<std::string> &sSeq, std::int32_t &lSeqLen) {
  auto ok = [](char c) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u == 'A' || u == 'C' || u == 'G' || u == 'T' || u == 'U';
  };
  std::vector<std::string> out(sSeq.size());
  for (std::int32_t s = 0; s < lSeqLen; ++s) {
    bool keep = true;
    for (const std::string &q : sSeq)
      if (static_cast<std::size_t>(s) >= q.size() || !ok(q[static_cast<std::size_t>(s)])) {
        keep = false;
        break;
      }
    if (keep)
      for (std::size_t i = 0; i < sSeq.size(); ++i)
        out[i] += sSeq[i][static_cast<std::size_t>(s)];
  }
  sSeq = std::move(out);
  lSeqLen = sSeq.empty() ? 0 : static_cast<std::int32_t>(sSeq[0].size());
}

double InitialKappa(std::int32_t iModel, double dRatio) { return iModel == 3 ? dRatio : 2 * dRatio + 1; }

std::string ControlText(const Request &r, int iClock) {
  PamlRun::Baseml::Control c;
  c.seqfile = "xzSeq";
  c.treefile = "xzTree";
  c.outfile = "xzOut";
  c.noisy = 0;
  c.verbose = 0;
  c.runmode = 0;
  c.model = r.iModel;
  c.Mgene = 0;
  c.clock = iClock;
  c.fix_kappa = 0;
  c.kappa = InitialKappa(r.iModel, r.dRatio);
  c.fix_alpha = r.iFixAlpha;
  c.alpha = r.dAlpha;
  c.Malpha = 0;
  c.ncatG = 5;
  c.nparK = 0;
  c.nhomo = 0;
  c.getSE = 0;
  c.RateAncestor = 0;
  c.cleandata = 1;
  c.fix_blength = 0;
  c.method = 1;
  c.Small_Diff = 7e-7;
  return PamlRun::Baseml::ControlText(c);
}

namespace {

std::string L30(const std::string &s) { return StrUtil::PadStr(s, 30, true); }

double RunOne(const Request &r, int iClock, const std::string &sTree, const std::vector<std::string> &code) {
  PamlRun::Request q;
  q.sProgram = "baseml";
  q.sControlName = "xzCtrl";
  q.sControlText = ControlText(r, iClock);
  q.inputs = {{"xzSeq", PamlRun::Baseml::SequentialText(r.sSeq, code)},
              {"xzTree", PamlRun::Baseml::TreeFileText(static_cast<int>(r.sSeq.size()), {sTree})}};
  q.required = {"xzOut"};
  q.runner = r.runner;
  if (r.progress) q.cancelRequested = [p = r.progress] { return p->Cancelled(); };
  const PamlRun::Result res = PamlRun::Run(q);
  if (r.progress && r.progress->Cancelled())
    ErrHandler::Raise(ErrHandler::errCancel, "DoClockLRT", "Cancelled by the user.");
  if (!res.bOk)
    ErrHandler::Raise(ErrHandler::errOwnCheck, "DoClockLRT", "baseml: " + res.sError);
  PamlRun::Baseml::OutputReader rd(res.File("xzOut"));
  return rd.NextLnL().dLnL;
}

} // namespace

std::string Report(const Request &r, const std::string &sTreePairDecoded, double lnL0, double lnL1) {
  const std::int32_t n = static_cast<std::int32_t>(r.sSeq.size());
  const double LR = 2 * (lnL0 - lnL1);
  const std::int32_t DF = n - 2;
  bool bFail = false;
  double Prob = 1;
  if (LR > 0)
    Prob = StatDistr::ChiSqUpper(DF, LR); // its digits also far in the tail
  else
    bFail = true;
  const std::string eq(50, '=');
  std::string s = "Testing the null hypothesis that different lineages evolve at the same rate." + std::string(kCrLf) +
                  kCrLf;
  s += "The two topologies (unrooted and rooted, respectively) used for the test (To view a tree graphically, copy "
       "the tree and click 'Phylogenetics|Paste tree into tree display panel'):" +
       std::string(kCrLf);
  s += sTreePairDecoded + kCrLf + kCrLf;
  s += "Relevant statistics:" + std::string(kCrLf) + eq + kCrLf;
  s += L30("Substitution model:") + StrUtil::PadStr(r.sModel, 13, false) + kCrLf;
  if (r.dAlpha > 0)
    s += L30("Alpha:") + FigureText::Column(r.dAlpha, 13, 4, 3) + kCrLf;
  s += L30("lnL_no_clock:") + FigureText::Column(lnL0, 13, 4, 1) +
       (bFail ? " (Failed to converge. You should run it again)" : "") + kCrLf;
  s += L30("lnL_clock:") + FigureText::Column(lnL1, 13, 4, 1) + kCrLf;
  s += L30("Likelihood_ratio_chisquare:") + FigureText::Column(LR, 13, 4, 1) + kCrLf;
  s += L30("DF:") + StrUtil::FormatNumWidth(DF, 8, 0) + kCrLf;
  s += L30("Prob.:") + FigureText::Column(Prob, 13, 4, 2) + kCrLf;
  s += eq + kCrLf;
  // Prob. is the upper tail of the chi-square distribution: how often a
  // ratio this large comes about when the null hypothesis holds, not the
  // chance that rejecting it is a mistake.
  s += "Note: Prob. above is the probability of a likelihood" + std::string(kCrLf) +
       "ratio chi-square at least as large as the one above" + kCrLf +
       "if the null hypothesis is true, i.e., if there is no" + kCrLf +
       "difference in evolutionary rate among different" + kCrLf +
       "lineages (upper tail of the chi-square distribution" + kCrLf +
       "with DF degrees of freedom). A small Prob. (e.g.," + kCrLf +
       "below 0.05) rejects the null hypothesis." + kCrLf + kCrLf;
  s += "Note that the null hypothesis here is not that of constant evolutionary rate," + std::string(kCrLf) +
       "but is instead that of all extant OTUs are equidistance from the root. Thus," + kCrLf +
       "if all lineages increase or decrease their evolutionary rate synchronously (which" + kCrLf +
       "violates the clock hypothesis), this test will not reject the clock hypothesis." + kCrLf +
       "However, one may argue that it must be extremely rare for different lineages to" + kCrLf +
       "increase or decrease their evolutionary rates synchronously. So the test is still" + kCrLf +
       "a relevant test of the clock hypothesis." + kCrLf + kCrLf;
  if (bFail)
    s += "!!!!!Fail to converge with the no-clock tree." + std::string(kCrLf);
  return s;
}

std::string NothingToTest(const std::vector<std::string> &sSeq) {
  if (sSeq.empty() || sSeq[0].empty())
    return "No alignment column has A, C, G or T in every sequence; there is nothing to test.";
  // Sequences without a difference fit both trees alike with branches of
  // length 0: the ratio would be the optimiser's noise.
  if (std::all_of(sSeq.begin(), sSeq.end(), [&](const std::string &q) { return q == sSeq[0]; }))
    return "The sequences are identical at every site used (the columns with A, C, G or T in every sequence): "
           "with no differences there is nothing to test.";
  return "";
}

bool DoClockLRT(const Request &r, std::string &sReport, std::string &sErr) {
  const std::int32_t n = static_cast<std::int32_t>(r.sSeq.size());
  if (n < 3) {
    sErr = "The likelihood-ratio test of the clock needs at least three sequences: with two, the trees with and "
           "without the clock have the same number of parameters (0 degrees of freedom).";
    return false;
  }
  if (sErr = NothingToTest(r.sSeq); !sErr.empty())
    return false;
  std::string sUnrooted, sRooted;
  if (!ClockCommon::SplitTreePair(r.sTreePair, sUnrooted, sRooted)) {
    sErr = "The tree pair (unrooted and rooted tree) is missing.";
    return false;
  }
  // A group of one member is its member (baseml reads no such group); the
  // rooted tree needs two groups at its root.
  sUnrooted = ClockCommon::WithoutSingleChildren(sUnrooted);
  sRooted = ClockCommon::WithoutSingleChildren(sRooted);
  const std::string sWhat = "likelihood-ratio test of the clock";
  if (sErr = ClockCommon::TopologyProblem(sRooted, n, r.sName, ClockCommon::Shape::kRooted, sWhat); !sErr.empty())
    return false;
  if (sErr = ClockCommon::TopologyProblem(sUnrooted, n, r.sName, ClockCommon::Shape::kAny, sWhat); !sErr.empty())
    return false;
  std::vector<std::string> code;
  for (std::int32_t i = 0; i < n; ++i)
    code.push_back(ClockCommon::sOTUPrefix + std::to_string(i));
  try {
    if (r.progress) r.progress->SetRange(0, 4);
    const double lnL0 = RunOne(r, 0, sUnrooted, code);
    if (r.progress) r.progress->SetValue(2);
    const double lnL1 = RunOne(r, 1, sRooted, code);
    if (r.progress) r.progress->SetValue(4);
    std::string pair = sUnrooted + kCrLf + sRooted;
    std::vector<std::string> names = r.sName;
    for (std::string &nm : names)
      for (char &ch : nm)
        if (ch == ' ')
          ch = '_';
    ClockCommon::DecodeNames(pair, names);
    sReport = Report(r, pair, lnL0, lnL1);
  } catch (const OrvakError &e) {
    if (e.Number == ErrHandler::errCancel) throw;
    sErr = e.Description;
    return false;
  }
  return true;
}

} // namespace ClockLRT
