#include "likelihood/DnamlRun.h"

#include "distance/NucFreq.h"
#include "likelihood/F84Likelihood.h"
#include "likelihood/RellTest.h"
#include "platform/Random.h"
#include "platform/TaskPool.h"
#include "treebuild/DistTreeQuick.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/MultSetCheck.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "treebuild/Resample.h"
#include "util/CancelProgress.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <cmath>
#include <optional>
#include <fmt/format.h>
#include <algorithm>

namespace DnamlRun {

namespace {

const char *kSource = "frmDNAMLOpt";
const std::string CRLF = "\r\n";

const char *kRefKH = "Kishino, H. and M. Hasegawa. 1989. Evaluation of the maximum likelihood estimate of the "
                     "evolutionary tree topologies from DNA sequence data, and the branching order in Hominoidea. "
                     "J. Mol. Evol. 29:170-179.";
const char *kRefSH = "Shimodaira, H. and M. Hasegawa. 1999. Multiple comparisons of log-likelihoods with "
                     "applications to phylogenetic inference. Mol. Biol. Evol. 16:1114-1116.";

std::vector<std::string> Coded(int32_t n) {
  std::vector<std::string> c(n);
  for (int32_t i = 0; i < n; ++i)
    c[i] = kOTUPrefix + std::to_string(i);
  return c;
}

std::string Wrap(const std::string &s) { return StrUtil::WrapText(s, 80); }

std::string Decode(std::string sTrees, const std::vector<std::string> &sName, int32_t lMaxRepl) {
  std::vector<std::string> names(sName);
  Phylogeny::DecodeOTUNames(static_cast<int32_t>(names.size()), sTrees, names, true, lMaxRepl, kOTUPrefix);
  return sTrees;
}

// ---- Caption pieces ----

std::string OnOff(bool b) { return b ? "on" : "off"; }
std::string QA(const DnamlRun::DnamlJob &j) {
  return " with the 'Quick add' option " + OnOff(j.o.bQuickAdd) +
         ", and the number of branches allowed to cross during tree searching";
}
std::string QB(const DnamlRun::DnamlJob &j) {
  return " with the 'Quick add' option " + OnOff(j.o.bQuickAdd) +
         ", the number of branches allowed to cross during tree searching";
}
std::string X(const DnamlRun::DnamlJob &j, bool bComma) {
  const std::string end = bComma ? "," : ".";
  if (j.o.bGlobal)
    return " set to " + std::to_string(j.o.lCrossGlobal) + " for global optimization and " +
           std::to_string(j.o.lCrossLocal) + " for local optimization" + end;
  return " set to " + std::to_string(j.o.lCrossLocal) + " for local optimization" + end;
}
std::string Keep(const DnamlRun::DnamlJob &j) {
  return " and with " + std::to_string(j.o.lNumTreeKeep) + " best trees kept.";
}
std::string JR(const DnamlRun::DnamlJob &j) {
  return j.o.bJumble ? " The input order is randomized for phylogenetic reconstruction of each resample." : "";
}
std::string JA(const DnamlRun::DnamlJob &j) {
  return j.o.bJumble ? " The input order is randomized when adding OTUs to the tree." : "";
}
std::string R(const DnamlRun::DnamlJob &j) {
  if (j.o.bEstimateTTR)
    return " The estimated transition/transversion is " + StrUtil::FormatDecimals(j.o.dTTR, 6);
  return " The user-specified transition/transversion is " + j.o.sUserTTR;
}
std::string O(const DnamlRun::DnamlJob &j, const std::string &sep) {
  const std::string nm = j.o.lOutgroup >= 0 && j.o.lOutgroup < static_cast<int32_t>(j.sName.size())
                             ? j.sName[j.o.lOutgroup]
                             : std::string();
  return sep + nm + " is chosen as the outgroup to root the tree.";
}
std::string G(const DnamlRun::DnamlJob &j) { return " Generated with ORVAK " + j.sVersion; }

std::string References() { return std::string(kRefKH) + CRLF + CRLF + kRefSH; }

// The ratio step of the single-set jobs.
void RatioStep(DnamlJob &job, Progress *progress) {
  if (!job.o.bEstimateTTR)
    return;
  std::string sTree;
  const int32_t n = static_cast<int32_t>(job.sSeq.size());
  const int32_t L = n ? static_cast<int32_t>(job.sSeq[0].size()) : 0;
  if (EstimateTTR(job.o.dTTR, job.sSeq, n, L, false, progress, 100, 1e-6, sTree) == 0)
    job.o.dTTR = 2;
}

std::string RellReport(const DnamlEngine::Output &out, int32_t lNumTree, int32_t L) {
  try {
    return RellTest::ReportText(RellTest::Compute(10000, out.dPatLnL, out.lPatCount, out.lNumPattern, L, lNumTree,
                                                  Random::Generator()));
  } catch (const OrvakError &e) {
    return e.Description; // what the test cannot use, in words
  }
}

std::string FirstTrees(const std::string &sTrees, int32_t K) {
  size_t pos = 0;
  for (int32_t k = 0; k < K; ++k) {
    const size_t e = sTrees.find(';', pos);
    if (e == std::string::npos)
      return sTrees;
    pos = e + 1;
  }
  return sTrees.substr(0, pos);
}

// Consensus of the trees (placeholder names), rooted on the outgroup, as
// support annotations with the display names.
std::string ConsensusOf(const std::string &sTrees, int32_t lNumTree, int32_t lOutgroup,
                        const std::vector<std::string> &sName) {
  if (!DistTree::ConsensusAvailable())
    ErrHandler::Raise(ErrHandler::errOwnCheck, kSource, "No consensus-tree program is available.");
  const int32_t n = static_cast<int32_t>(sName.size());
  std::string c = DistTree::Consensus(sTrees, lNumTree, lOutgroup, Coded(n), n);
  Phylogeny::ConvertLenToSupport(c);
  return Decode(c, sName, 1);
}

} // namespace

// ---- Tables ---------------------------------------------------------------------

std::string GetSitePatternLnLText(const std::vector<double> &dPatLnL, const std::vector<int32_t> &lCount,
                                  int32_t lNumPattern) {
  const std::string rule(42, '=');
  std::string s = CRLF + CRLF + "Likelihood at each site pattern" + CRLF + rule + CRLF +
                  "Site pattern   Number  log-likelihood" + CRLF;
  double sum = 0;
  for (int32_t p = 0; p < lNumPattern; ++p) {
    s += StrUtil::FormatNumWidth(p + 1, 11, 0) + StrUtil::FormatNumWidth(lCount.at(p), 9, 0) +
         StrUtil::FormatNumWidth(dPatLnL.at(p), 16, 5) + CRLF;
    sum += lCount[p] * dPatLnL[p];
  }
  // The total named as what it is, the sum of count x log-likelihood, and
  // in full: at least 9 columns, never cut to them (a cut -5243.3540 read
  // -5243.354, a cut -12345.6789 -12345.67).
  std::string sTotal = StrUtil::FormatDecimals(sum, 4);
  if (sTotal.size() < 9) sTotal.insert(0, 9 - sTotal.size(), ' ');
  s += rule + CRLF + "Total log-likelihood for the tree: " + sTotal + CRLF;
  return s;
}

std::string GetTreeTable(const std::string &sTrees, const std::vector<double> &dLnL) {
  int32_t T = 0;
  std::vector<double> len;
  Phylogeny::GetNHTreeLens(sTrees, T, len);
  std::string s = "Tree              lnL  TreeLen" + CRLF;
  for (int32_t i = 0; i < T && i < static_cast<int32_t>(dLnL.size()); ++i)
    s += StrUtil::PadStr(std::to_string(i + 1), 6, true) + StrUtil::FormatNumWidth(dLnL[i], 15, 5) +
         StrUtil::FormatNumWidth(len[i], 9, 5) + CRLF;
  return s;
}

std::string GetTreeTableMult(const std::string &sTrees, const std::vector<int32_t> &lSeqLen,
                             const std::vector<double> &dTTR, const std::vector<double> &dLnL,
                             const std::vector<int32_t> *pSetNo) {
  int32_t T = 0;
  std::vector<double> len;
  Phylogeny::GetNHTreeLens(sTrees, T, len);
  std::string s = "Tree   SeqLen   F84TTR            lnL  TreeLen" + CRLF;
  const int32_t rows = std::min<int32_t>(
      {T, static_cast<int32_t>(lSeqLen.size()), static_cast<int32_t>(dTTR.size()), static_cast<int32_t>(dLnL.size())});
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t no = pSetNo && i < static_cast<int32_t>(pSetNo->size()) ? (*pSetNo)[i] : i + 1;
    s += StrUtil::PadStr(std::to_string(no), 6, true) + StrUtil::FormatNumWidth(lSeqLen[i], 7, 0) +
         StrUtil::FormatNumWidth(dTTR[i], 9, 5) + StrUtil::FormatNumWidth(dLnL[i], 15, 5) +
         StrUtil::FormatNumWidth(len[i], 9, 5) + CRLF;
  }
  return s;
}

// ---- Ratio ---------------------------------------------------------------------------

std::array<double, 4> PooledBaseFreq(const std::vector<std::string> &sSeq, int32_t n, int32_t L) {
  std::array<double, 4> f{};
  NucFreq::GetPooledNucFreq(sSeq, n, L, f, false, true);
  return f;
}

double EstimateTTR(double &dTTR, const std::vector<std::string> &sSeq, int32_t n, int32_t L, bool bFixedBracket,
                   Progress *progress, int32_t maxIter, double dTol, std::string &sTree) {
  const auto names = Coded(n);
  std::vector<std::string> seqs(sSeq.begin(), sSeq.begin() + std::min<size_t>(n, sSeq.size()));
  for (auto &s : seqs) {
    s.resize(L, '-');
    for (char &c : s)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // The quick tree and the ratio's search show their progress but do not
  // ask for Cancel: the wrapper stops them at the next value shown.
  std::optional<CancelOnValue> stop;
  if (progress) progress = &stop.emplace(*progress);
  double a = 0.5, x = 2, b = 20;
  if (!bFixedBracket) {
    int16_t done = 0;
    std::string sErr;
    double e = 0;
    sTree.clear();
    bool ok = false;
    try {
      ok = DistTree::GetQuickTree(true, done, seqs, names, n, L, sErr, sTree, progress, e);
    } catch (const OrvakError &err) {
      if (err.Number == ErrHandler::errCancel)
        throw;
      ok = false;
    }
    if (!ok || sTree.find(';') == std::string::npos || !std::isfinite(e) || !(e > 0)) {
      dTTR = 2;
      return 0;
    }
    if (e > 20) {
      dTTR = 20;
      return 0;
    }
    x = e;
    a = e / 3;
    b = std::min(4 * e, 20.0);
  }
  const F84Lik::SitePatterns pat = F84Lik::CompressPatterns(seqs);
  F84Lik::Model m;
  m.freq = F84Lik::EmpiricalFreqs(pat);
  for (double &f : m.freq)
    f = std::max(f, 1e-6);
  F84Lik::Tree t = F84Lik::ParseNewick(sTree.substr(0, sTree.find(';') + 1), names);
  // A ratio too small for the frequencies has no likelihood: keep the
  // bracket above that bound.
  const double piR = m.freq[0] + m.freq[2], piY = m.freq[1] + m.freq[3];
  const double lo = (m.freq[0] * m.freq[2] + m.freq[1] * m.freq[3]) / (piR * piY) * 1.0001 + 1e-6;
  a = std::max(a, lo);
  if (x <= a)
    x = std::min(b, a * 1.5 + 0.01);
  double lnL = 0;
  dTTR = F84Lik::OptimiseTTR(t, m, pat, a, x, b, maxIter, dTol, true, lnL, progress);
  return -lnL;
}

// ---- User-tree files ---------------------------------------------------------------

std::string UserTreeNotice() {
  return "If the file is not generated by ORVAK, then you should check to make sure the file contains only valid "
         "trees in the PHYLIP format and sequence names in the trees match those in the buffer. Each tree should "
         "end with a semicolon." +
         CRLF + CRLF +
         "All nodes should be bifurcating, although the root node can be either bifurcating or trifurcating." +
         CRLF + CRLF +
         "If you are not sure, quit this dialog box and view the trees in the tree file by clicking "
         "'Phylogenetics|View tree files (in NH format)'.";
}

UserTreeFile ReadUserTrees(const std::string &sPath, const std::string &sFileTextIn,
                           const std::vector<std::string> &sName, int32_t n, bool bMult, int32_t lNumSet) {
  UserTreeFile r;
  // The whole file first: a comment that never closes (a tree standing
  // after its "[" is inside it), a "]" that closes none and a tree nested
  // too deeply are told with their place; a NEXUS file gives its trees
  // with their names translated.
  std::string sFileText;
  if (std::string why; !NHTreeRead::CheckTreesBranchLengths(sFileTextIn, why) ||
                       !NarySupport::NewickText(sFileTextIn, sFileText, why)) {
    r.sMessage = "The file " + sPath + " does not contain a valid tree: " + why;
    r.sTitle = "Warning";
    return r;
  }
  // Quoted names ('Homo sapiens', 'chrM:1-16569') may hold any of the
  // characters sought here: they are sought outside such names.
  const std::string mask = NewickLabel::Mask(sFileText);
  const size_t open = mask.find('('), semi = mask.rfind(';');
  if (open == std::string::npos || semi == std::string::npos || semi < open) {
    r.sMessage = "The file " + sPath + " does not contain a valid tree. Please try another file.";
    r.sTitle = "Warning";
    return r;
  }
  std::string t = sFileText.substr(open, semi + 1 - open);
  // A typo in a length ("D:x") is told with its tip, its tree of the file
  // and its place in that tree as the file writes it, before the names are
  // coded.
  if (std::string why; !NHTreeRead::CheckTreesBranchLengths(t, why)) {
    r.sMessage = "The file " + sPath + " does not contain a valid tree: " + why;
    r.sTitle = "Warning";
    return r;
  }
  if (const size_t b = mask.find('[', open); b != std::string::npos && b < semi) {
    if (mask.find(']', b) > semi) {
      r.sMessage = "The file " + sPath + " holds a comment \"[\" without its closing \"]\".";
      r.sTitle = "Warning";
      return r;
    }
    t = NHTreeRead::RemoveTreeComments(t, b - open + 1);
  }
  std::string clean = NewickLabel::RemoveBlanks(t);
  Phylogeny::CodeOTUNames(clean, sName, n, true, kOTUPrefix);
  const auto coded = Coded(n);
  std::vector<std::string> trees;
  size_t start = 0;
  for (size_t i = 0; i < clean.size(); ++i)
    if (clean[i] == ';') {
      trees.push_back(clean.substr(start, i + 1 - start));
      start = i + 1;
    }
  // Every tree must name each sequence once: a tree that does not would
  // give a likelihood of other data, or none.
  for (size_t k = 0; k < trees.size(); ++k) {
    try {
      F84Lik::ParseNewick(trees[k], coded);
    } catch (const OrvakError &e) {
      std::string why = e.Description;
      std::vector<std::string> nm(sName);
      Phylogeny::DecodeOTUNames(n, why, nm, true, -1, kOTUPrefix, false);
      int32_t tips = 0;
      for (char c : trees[k])
        tips += c == ',';
      if (tips + 1 != n)
        r.sMessage = (trees.size() > 1 ? "Tree " + std::to_string(k + 1) + ": " : std::string()) +
                     "Input tree has " + std::to_string(tips + 1) + " OTUs, but there are " + std::to_string(n) +
                     " sequences. The two numbers do not match.";
      else
        r.sMessage = "Tree " + std::to_string(k + 1) + " of the file " + sPath + " does not fit the sequences: " + why;
      return r;
    }
  }
  int32_t T = static_cast<int32_t>(trees.size());
  if (bMult && T > 1) {
    r.sNotice = "The tree file " + sPath + " contains " + std::to_string(T) +
                " trees. Only the first tree will be evaluated against the " + std::to_string(lNumSet) +
                " sets of sequence data.";
    T = 1;
  }
  trees.resize(T);
  for (const auto &tr : trees)
    r.sTreeText += tr + CRLF;
  r.sTreeArr = trees;
  r.lNumUserTree = T;
  r.bHasLengths = r.sTreeText.find(':') != std::string::npos;
  r.bOK = true;
  return r;
}

// ---- Jobs ------------------------------------------------------------------------------

OneSetResult RunOneSet(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                       const DnamlEngine::DnamlOptions &o, const DnamlEngine::RunSettings &rs, Progress *progress) {
  OneSetResult r;
  DnamlEngine::DnamlOptions so = o;
  const int32_t n = static_cast<int32_t>(sSeq.size());
  const int32_t L = n ? static_cast<int32_t>(sSeq[0].size()) : 0;
  if (so.bEstimateTTR) {
    so.dTTR = 2;
    std::string sTree;
    if (EstimateTTR(so.dTTR, sSeq, n, L, false, progress, 100, 1e-6, sTree) == 0)
      so.dTTR = 2;
  }
  so.lNumTreeKeep = 1;
  so.bUserTree = n == 3;
  so.bRestart = false;
  so.bGlobal = false;
  const DnamlEngine::Output out =
      DnamlEngine::Run(so, sSeq, Coded(n), false, n == 3 ? "(xzxz0,xzxz1,xzxz2);" : "", rs);
  r.sTree = Decode(FirstTrees(out.sTrees, 1), sName, 1);
  r.dLnL = out.dLnL.at(0);
  r.dTTR = DnamlEngine::RatioValue(so);
  return r;
}

void RunDNAMLResample(const DnamlJob &job, std::string &sConsensus, std::string &sTreesOut, Progress *progress) {
  const int32_t n = static_cast<int32_t>(job.sSeq.size());
  const int32_t L = n ? static_cast<int32_t>(job.sSeq[0].size()) : 0;
  const int32_t N = job.lNumResample;
  const auto coded = Coded(n);
  DnamlEngine::DnamlOptions so = job.o;
  so.lNumTreeKeep = 1;
  so.bGlobal = false;
  so.bUserTree = false;
  so.bRestart = false;
  // Every replicate gets its own generator, seeded from the one stream in
  // replicate order, so the trees do not depend on the number of threads.
  std::vector<std::uint64_t> seeds(N);
  for (auto &s : seeds)
    s = Random::Generator()();
  std::vector<std::string> trees(N);
  if (progress)
    progress->SetRange(0, N);
  DnamlEngine::RunSettings rset = job.rs;
  rset.progress = nullptr; // not touched from the pool's threads
  // Replicates run in batches on the task pool; the progress bar and the
  // cancel check are served between batches, on the calling thread.
  auto one = [&](int64_t i) {
    std::mt19937_64 rng(seeds[i]);
    std::vector<std::string> rs;
    int32_t len = L;
    if (job.bBootstrap)
      Resample::BootstrapSites(job.sSeq, n, L, rs, false, &rng);
    else
      Resample::JackknifeSites(job.sSeq, n, len, rs, false, &rng);
    for (auto &s : rs)
      s.resize(len);
    bool bSame = false;
    for (int32_t a = 0; a < n && !bSame; ++a)
      for (int32_t b = a + 1; b < n && !bSame; ++b)
        bSame = rs[a] == rs[b];
    std::string t;
    if (bSame) {
      // Identical sequences: a quick distance tree stands for this sample.
      int16_t d = 0;
      std::string sErr;
      double e = 0;
      if (!DistTree::GetQuickTree(true, d, rs, coded, n, len, sErr, t, nullptr, e))
        ErrHandler::Raise(ErrHandler::errOwnCheck, kSource, "Resample " + std::to_string(i + 1) + ": " + sErr);
      t = t.substr(0, t.find(';') + 1);
    } else {
      DnamlEngine::DnamlOptions ro = so;
      if (n == 3)
        ro.bUserTree = true;
      const auto out = DnamlEngine::Run(ro, rs, coded, false, n == 3 ? "(xzxz0,xzxz1,xzxz2);" : "", rset);
      t = FirstTrees(out.sTrees, 1);
    }
    trees[i] = t + CRLF;
  };
  const int32_t batch = std::max<int32_t>(1, TaskPool::NumThreads());
  for (int32_t start = 0; start < N; start += batch) {
    if (progress && progress->Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, kSource, "The resampling was cancelled.");
    const int32_t m = std::min(batch, N - start);
    TaskPool::ParallelFor(m, [&](int64_t k) { one(start + k); });
    if (progress)
      progress->SetValue(start + m);
  }
  if (progress)
    progress->SetValue(0);
  std::string all;
  for (const auto &t : trees)
    all += t;
  sConsensus = ConsensusOf(all, N, job.o.lOutgroup, job.sName);
  sTreesOut = Decode(all, job.sName, -1);
}

namespace {

// Why data set s of the job gives no tree before any search: a set of gaps
// or of letters that are no bases ("" when it can be searched).
std::string SetWhy(const DnamlJob &job, int32_t s, int32_t n) {
  static const std::vector<std::string> kNone;
  const auto k = static_cast<size_t>(s);
  return MultSetCheck::SetProblem(k < job.vSeqSet.size() ? job.vSeqSet[k] : kNone, n,
                                  k < job.lSeqLen.size() ? job.lSeqLen[k] : 0, MultSetCheck::kNuc);
}

std::string NoTreeLine(int32_t s, const std::string &sWhy) {
  return "Data set " + std::to_string(s + 1) + " gave no tree: " + sWhy + CRLF;
}

// The lines of the sets left out, under a count of them.
std::string LeftOutBlock(int32_t nLeft, int32_t S, const std::string &sLines) {
  if (nLeft == 0)
    return {};
  return CRLF + CRLF + std::to_string(nLeft) + " of " + std::to_string(S) + " data sets gave no tree and are left out:" +
         CRLF + sLines;
}

} // namespace

bool RunDNAMLMult(const DnamlJob &job, std::string &sConsensus, std::string &sTrees, std::string &sTable,
                  Progress *progress, Progress *progress2, std::string *psLeftOut) {
  const int32_t S = static_cast<int32_t>(job.vSeqSet.size());
  std::vector<double> ttr, lnl;
  std::vector<int32_t> lens, setNo;
  std::string raw, sLeft;
  const int32_t n = static_cast<int32_t>(job.sName.size());
  if (progress)
    progress->SetRange(0, S);
  for (int32_t s = 0; s < S; ++s) {
    std::string sWhy = SetWhy(job, s, n);
    if (sWhy.empty()) {
      try {
        DnamlEngine::DnamlOptions so = job.o;
        so.bGlobal = false;
        const OneSetResult one = RunOneSet(job.vSeqSet[s], Coded(n), so, job.rs, progress2);
        raw += one.sTree + CRLF;
        ttr.push_back(one.dTTR);
        lnl.push_back(one.dLnL);
        lens.push_back(job.lSeqLen.at(s));
        setNo.push_back(s + 1);
      } catch (const OrvakError &e) {
        // One set that fails is named with its reason; Cancel stops all.
        if (e.Number == ErrHandler::errCancel)
          throw;
        sWhy = e.Description;
      }
    }
    if (!sWhy.empty())
      sLeft += NoTreeLine(s, sWhy);
    if (progress)
      progress->SetValue(s);
  }
  if (progress)
    progress->SetValue(0);
  if (psLeftOut)
    *psLeftOut = sLeft;
  const int32_t nTree = static_cast<int32_t>(setNo.size());
  if (nTree == 0)
    return false;
  sConsensus = ConsensusOf(raw, nTree, job.o.lOutgroup, job.sName);
  sTrees = Decode(raw, job.sName, -1);
  sTable = GetTreeTableMult(sTrees, lens, ttr, lnl, &setNo) + LeftOutBlock(S - nTree, S, sLeft);
  return true;
}

JobResult RunJob(DnamlJob &job, Progress *progress, Progress *progress2) {
  JobResult res;
  const std::string F84 = "F84";
  const int32_t n = static_cast<int32_t>(job.sName.size());
  if (job.bResample) {
    const int32_t N = job.lNumResample;
    if (N < 2)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource,
                        "You have chosen bootstrapping. The number of resamples should be at least 2.");
    RatioStep(job, progress);
    std::string cons, trees;
    RunDNAMLResample(job, cons, trees, progress);
    const int32_t L = static_cast<int32_t>(job.sSeq.at(0).size());
    const std::string Rp = R(job) + (job.o.bEstimateTTR ? ", and is applied to all resampled data sets." : "");
    const std::string C1 = "Caption for your manuscript: Consensus tree from " + std::to_string(n) +
                           " aligned sequences of " + std::to_string(L) +
                           " sites, based on a maximum likelihood method and the " + F84 + " model, and " +
                           std::to_string(N) + (job.bBootstrap ? " bootstrap " : " jackknife ") +
                           "samples. Generated with ORVAK " + job.sVersion + QA(job) + X(job, false) + JR(job) + Rp +
                           O(job, job.o.bEstimateTTR ? " " : ". "); // Rp then ends with its own period
    // The report's consensus as the distance bootstrap writes it (supports
    // as node labels, no branch lengths); the tree window takes the form
    // with bracketed supports.
    res.sReport =
        Wrap(C1) + CRLF + CRLF + "Consensus tree:" + CRLF + Phylogeny::SupportsAsNodeLabels(cons) + CRLF + CRLF;
    if (job.bOutTrees)
      res.sReport += "Trees from resampled data sets:" + CRLF + trees;
    res.sPlotTree = cons;
    res.iPlotType = 2;
    res.dTTR = DnamlEngine::RatioValue(job.o);
    return res;
  }
  if (job.bMult) {
    const int32_t S = static_cast<int32_t>(job.vSeqSet.size());
    if (job.iRunMode == 0) {
      std::string cons, trees, table;
      job.o.lNumTreeKeep = 1;
      std::string sLeft;
      if (!RunDNAMLMult(job, cons, trees, table, progress, progress2, &sLeft)) {
        res.sNoResult = (S == 1 ? std::string() : "No data set gave a tree." + CRLF) + sLeft;
        return res;
      }
      const std::string C3 = "Caption for your manuscript: Phylogenetic analysis of " + std::to_string(S) +
                             " sets of aligned sequences from input file " + job.sMultFile +
                             ", based on a maximum likelihood method, with the " + F84 + " model." + G(job) +
                             QB(job) + X(job, true) + Keep(job) + JA(job) + O(job, " ");
      res.sReport = Wrap(C3) + CRLF + CRLF + CRLF + CRLF + CRLF + "Consensus tree: " + CRLF +
                    Phylogeny::SupportsAsNodeLabels(cons) + CRLF + CRLF + "Raw trees:" + CRLF + trees + CRLF + CRLF +
                    table;
      res.sPlotTree = cons;
      res.iPlotType = 2;
      return res;
    }
    // One user tree on every data set; a set that cannot be evaluated is
    // named with its reason.
    std::vector<double> ttr, lnl;
    std::vector<int32_t> lens, setNo;
    std::string collected, sLeft;
    if (progress)
      progress->SetRange(0, S);
    const auto coded = Coded(n);
    for (int32_t s = 0; s < S; ++s) {
      std::string sWhy = SetWhy(job, s, n);
      if (sWhy.empty()) {
        try {
          DnamlEngine::DnamlOptions so = job.o;
          so.bUserTree = true;
          so.lNumTreeKeep = 1;
          if (so.bEstimateTTR) {
            std::string sTree = job.sTreeArr.at(0);
            const int32_t L = job.lSeqLen.at(s);
            if (EstimateTTR(so.dTTR, job.vSeqSet[s], n, L, true, progress2, 100, 1e-6, sTree) == 0)
              so.dTTR = 2;
          }
          const auto out = DnamlEngine::Run(so, job.vSeqSet[s], coded, false, job.sTreeArr.at(0), job.rs);
          ttr.push_back(DnamlEngine::RatioValue(so));
          lnl.push_back(out.dLnL.at(0));
          lens.push_back(job.lSeqLen.at(s));
          setNo.push_back(s + 1);
          collected += FirstTrees(out.sTrees, 1);
          job.o.dTTR = so.dTTR;
        } catch (const OrvakError &e) {
          if (e.Number == ErrHandler::errCancel)
            throw;
          sWhy = e.Description;
        }
      }
      if (!sWhy.empty())
        sLeft += "Data set " + std::to_string(s + 1) + " was not evaluated: " + sWhy + CRLF;
      if (progress)
        progress->SetValue(s);
    }
    if (progress)
      progress->SetValue(0);
    const int32_t nDone = static_cast<int32_t>(setNo.size());
    if (nDone == 0) {
      res.sNoResult = (S == 1 ? std::string() : "No data set could evaluate the tree." + CRLF) + sLeft;
      return res;
    }
    collected = Decode(collected, job.sName, -1);
    const std::string C6 = "Results of evaluating a user tree by each of the " + std::to_string(S) +
                           " sets of data, each with " + std::to_string(n) +
                           " sequences, based on a maximum likelihood method, with the " + F84 + " model." +
                           (job.o.bUseBranchLen ? " The branch lengths are fixed as in the input tree." : "") +
                           R(job) + ". Generated with ORVAK (Vek 2013).";
    res.sReport = Wrap(C6) + CRLF + CRLF + collected + CRLF + CRLF + CRLF +
                  GetTreeTableMult(collected, lens, ttr, lnl, &setNo);
    if (nDone < S)
      res.sReport += CRLF + CRLF + std::to_string(S - nDone) + " of " + std::to_string(S) +
                     " data sets were not evaluated:" + CRLF + sLeft;
    return res;
  }

  const int32_t L = static_cast<int32_t>(job.sSeq.at(0).size());
  const auto coded = Coded(n);
  if (job.iRunMode == 1) {
    const int32_t T = job.lNumUserTree;
    RatioStep(job, progress);
    DnamlEngine::DnamlOptions so = job.o;
    so.bUserTree = true;
    const auto out = DnamlEngine::Run(so, job.sSeq, coded, true, job.sTreeText, job.rs);
    const std::string trees = Decode(out.sTrees, job.sName, T);
    std::string body, refs;
    if (T == 1) {
      body = trees + CRLF + GetSitePatternLnLText(out.dPatLnL, out.lPatCount, out.lNumPattern);
      res.sPlotTree = trees;
      res.iPlotType = 0;
    } else {
      refs = References();
      body = trees + RellReport(out, T, L) + CRLF +
             Wrap("Please note: the trees in the table above have been ranked by their log-likelihood values. The "
                  "original tree input order and their log-likelihood values are:") +
             CRLF;
      for (int32_t i = 1; i <= T; ++i)
        body += StrUtil::PadStr("Tree" + std::to_string(i), 8, true) +
                StrUtil::FormatNumWidth(out.dLnL.at(T + i - 1), 16, 4) + CRLF;
    }
    const std::string C5 = "Caption for your manuscript: " +
                           (T == 1 ? " Evaluated tree from " + std::to_string(n)
                                   : "Evaluation of " + std::to_string(T) + " trees from " + std::to_string(n)) +
                           " aligned sequences of " + std::to_string(L) +
                           " sites, based on a maximum likelihood method, with the " + F84 + " model." +
                           (job.o.bUseBranchLen ? " The branch lengths are fixed as in the input tree." : "") +
                           R(job) + ". Generated with ORVAK (Vek 2013).";
    res.sReport = Wrap(C5) + CRLF + CRLF + body + CRLF + refs + CRLF + CRLF + GetTreeTable(trees, out.dLnL);
    res.dTTR = DnamlEngine::RatioValue(job.o);
    return res;
  }

  // Search (mode 0) or restart (mode 2).
  RatioStep(job, progress);
  DnamlEngine::DnamlOptions so = job.o;
  std::string sTreeText;
  if (job.iRunMode == 2) {
    so.bRestart = true;
    so.bUserTree = false;
    sTreeText = job.sTreeText;
  } else if (n == 3) {
    so.lNumTreeKeep = 1;
    job.o.lNumTreeKeep = 1;
    so.bUserTree = true;
    sTreeText = "(xzxz0,xzxz1,xzxz2);";
  } else
    so.bUserTree = false;
  const auto out = DnamlEngine::Run(so, job.sSeq, coded, true, sTreeText, job.rs);
  const int32_t K = so.bUserTree ? 1 : static_cast<int32_t>(out.dLnL.size());
  const std::string trees = Decode(out.sTrees, job.sName, K);
  std::string sAlike;
  if (!out.sCollapsed.empty()) {
    sAlike = out.sCollapsed;
    std::vector<std::string> names(job.sName);
    Phylogeny::DecodeOTUNames(n, sAlike, names, true, -1, kOTUPrefix, false);
    sAlike = Wrap("Sequences identical wherever both have bases were searched as one and put back beside it with "
                  "a branch of length 0: " +
                  sAlike + ".") +
             CRLF + CRLF;
  }
  std::string tail, refs;
  if (K > 1) {
    tail = RellReport(out, K, L);
    refs = References();
  } else {
    tail = GetSitePatternLnLText(out.dPatLnL, out.lPatCount, out.lNumPattern);
    res.sPlotTree = trees;
    res.iPlotType = 0;
  }
  const std::string head = "Caption for your manuscript: Phylogenetic tree from " + std::to_string(n) +
                           " aligned sequences of " + std::to_string(L) +
                           " sites, based on a maximum likelihood method, with the " + F84 + " model.";
  if (job.iRunMode == 2) {
    // Punctuated as the other captions: a blank before the version, the
    // trees kept in the same sentence, a period after the ratio.
    // A restart has no resamples: its randomized input order is the order
    // of adding OTUs, as in the search.
    const std::string C4 = head + G(job) + QA(job) + X(job, true) + Keep(job) + JA(job) + R(job) + O(job, ". ");
    const std::string body = "Restart mode with the following initial tree:" + CRLF + job.sInitTree + CRLF + CRLF +
                             "Maximum likelihood tree:" + CRLF + trees + tail;
    res.sReport = Wrap(C4) + CRLF + CRLF + body + CRLF + refs + CRLF;
  } else {
    const std::string C2 = head + G(job) + QB(job) + X(job, true) + Keep(job) + JA(job) + R(job) + O(job, ". ");
    res.sReport = Wrap(C2) + CRLF + CRLF + sAlike + trees + tail + CRLF + refs + CRLF + CRLF +
                  GetTreeTable(trees, out.dLnL);
  }
  res.dTTR = DnamlEngine::RatioValue(job.o);
  return res;
}

ConsensusResult ResampledConsensus(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                                   const DnamlEngine::DnamlOptions &o, bool bBootstrap, int32_t lNumResample,
                                   Progress *progress, const DnamlEngine::RunSettings &rs) {
  ConsensusResult r;
  try {
    if (lNumResample < 2)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource, "At least two resamples are needed.");
    DnamlJob job;
    job.o = o;
    job.sSeq = sSeq;
    job.sName = sName;
    job.bBootstrap = bBootstrap;
    job.lNumResample = lNumResample;
    job.rs = rs;
    RunDNAMLResample(job, r.sConsensus, r.sTrees, progress);
    r.bOK = true;
  } catch (const OrvakError &e) {
    // A cancel is no failure to report: the caller hears it as such.
    if (e.Number == ErrHandler::errCancel)
      throw;
    r.sError = e.Description;
  }
  return r;
}

} // namespace DnamlRun
