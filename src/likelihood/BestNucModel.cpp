#include "likelihood/BestNucModel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <cctype>
#include <cmath>
#include <map>

#include "likelihood/ModelTreeText.h"
#include "numeric/StatDistr.h"
#include "platform/TempDir.h"
#include "platform/Progress.h"
#include "platform/TaskPool.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace BestNucModel {

namespace {

const char *const kCrLf = "\r\n";

PamlRun::Result RunBaseml(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
                          const std::string &sTree, const PamlRun::Baseml::Control &ctl, const RunOptions &opt,
                          const std::vector<std::string> &required,
                          const std::atomic<bool> &cancel) {
  PamlRun::Request req;
  req.cancelRequested = [&cancel] { return cancel.load(); };
  req.sProgram = "baseml";
  req.sControlName = "baseml.ctl";
  req.sControlText = PamlRun::Baseml::ControlText(ctl);
  req.inputs = {{ctl.seqfile, PamlRun::Baseml::SequentialText(sSeq, sCodedName)},
                {ctl.treefile, PamlRun::Baseml::TreeFileText(static_cast<int>(sSeq.size()), {sTree})}};
  req.required = required;
  req.runner = opt.runner;
  return PamlRun::Run(req);
}

} // namespace

ModelFit ReadModelOutput(int iModel, const std::string &sOut, std::vector<std::string> *psBaseFreq) {
  PamlRun::Baseml::OutputReader r(sOut);
  ModelFit fit;
  fit.dLnL = r.NextLnL().dLnL;
  switch (iModel) {
  case 0: { // GTR: five rates, then the base frequencies
    auto v = r.NextRateParameters();
    if (v.size() < 5) throw OrvakError(1, "BestNucModel", "The baseml output of GTR has fewer than five rates.");
    fit.sRates.assign(v.begin(), v.begin() + 5);
    auto f = r.NextBaseFrequencies();
    if (psBaseFreq) psBaseFreq->assign(f.begin(), f.begin() + 4);
    break;
  }
  case 1: { // TN93: two kappas
    auto v = r.NextKappaParameters();
    if (v.size() < 2) throw OrvakError(1, "BestNucModel", "The baseml output of TN93 has fewer than two kappas.");
    fit.sRates.assign(v.begin(), v.begin() + 2);
    break;
  }
  case 2:
  case 3:
  case 5: // HKY85, F84, K80: one kappa
    fit.sRates = {r.NextKappaParameters().front()};
    break;
  default: // F81, JC69: no rate parameter
    break;
  }
  return fit;
}

Fits FitModels(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
               const std::string &sTree, const RunOptions &opt) {
  Fits fits;
  std::array<std::string, kNumModel> sError;
  std::array<std::string, kNumModel> sOutput;
  (void)TempDir::Root(); // made once, before the runs start side by side
  // The fits run side by side on a thread of their own while the calling
  // thread shows each fit as it ends and passes on Cancel, which stops the
  // baseml runs still going.
  std::atomic<bool> cancel{false};
  std::mutex mx;
  std::condition_variable cv;
  int nDone = 0;
  bool bFinished = false;
  std::exception_ptr err;
  std::thread driver([&] {
    try {
      TaskPool::ParallelFor(kNumModel, [&](int64_t m) {
        if (cancel.load()) return;
        PamlRun::Baseml::Control ctl;
        ctl.model = kBasemlModel[m];
        ctl.kappa = opt.dKappa;
        ctl.fix_alpha = 1;
        ctl.alpha = opt.dAlpha;
        ctl.fix_blength = opt.bKeepBranchLengths ? 2 : 0;
        const auto res = RunBaseml(sSeq, sCodedName, sTree, ctl, opt, {ctl.outfile}, cancel);
        // A run stopped by Cancel is not counted as finished.
        if (cancel.load()) return;
        if (!res.bOk) sError[m] = res.sError;
        else sOutput[m] = res.File(ctl.outfile);
        std::lock_guard<std::mutex> lk(mx);
        ++nDone;
        cv.notify_all();
      });
    } catch (...) {
      err = std::current_exception();
      cancel.store(true);
    }
    std::lock_guard<std::mutex> lk(mx);
    bFinished = true;
    cv.notify_all();
  });
  Progress *const pb = opt.progress;
  if (pb) pb->SetRange(0, kNumModel);
  int nShown = 0;
  bool bUserCancel = false;
  for (;;) {
    std::unique_lock<std::mutex> lk(mx);
    // Cancel is asked for at least every 50 ms, and the bar moves with
    // every fit that ends.
    cv.wait_for(lk, std::chrono::milliseconds(50), [&] { return bFinished || nDone != nShown; });
    const int n = nDone;
    const bool bEnd = bFinished;
    lk.unlock();
    if (pb) {
      if (n != nShown) pb->SetValue(nShown = n);
      if (!cancel.load() && pb->Cancelled()) {
        bUserCancel = true;
        cancel.store(true);
      }
    }
    if (bEnd) break;
  }
  driver.join();
  if (pb) pb->SetValue(0);
  if (bUserCancel) ErrHandler::Raise(ErrHandler::errCancel, "BestNucModel", "Cancelled by the user.");
  if (err) std::rethrow_exception(err);
  for (int m = 0; m < kNumModel; ++m) {
    if (!sError[m].empty())
      throw OrvakError(1, "BestNucModel", std::string("The fit of ") + kModelName[m] + " failed: " + sError[m]);
    try {
      fits.model[m] = ReadModelOutput(m, sOutput[m], m == 0 ? &fits.sBaseFreq : nullptr);
    } catch (const OrvakError &e) {
      throw OrvakError(1, "BestNucModel", std::string("The fit of ") + kModelName[m] + ": " + e.what());
    }
  }
  return fits;
}

double AIC(double dLnL, int k) { return 2.0 * (k - dLnL); }
double AICc(double dLnL, int k, int32_t n) {
  return AIC(dLnL, k) + 2.0 * k * (k + 1) / static_cast<double>(n - k - 1);
}
double BIC(double dLnL, int k, int32_t n) { return -2.0 * dLnL + k * std::log(static_cast<double>(n)); }

std::array<bool, kNumModel> ConvergenceFlags(const Fits &f) {
  auto L = [&](int i) { return f.model[i].dLnL; };
  enum { GTR, TN93, HKY85, F84, F81, K80, JC69 };
  std::array<bool, kNumModel> b{};
  b[GTR] = L(TN93) > L(GTR);
  b[TN93] = L(F84) > L(TN93) || L(HKY85) > L(TN93);
  b[HKY85] = L(K80) > L(HKY85) || L(F81) > L(HKY85);
  b[F84] = L(K80) > L(F84) || L(F81) > L(F84);
  b[F81] = L(JC69) > L(F81);
  b[K80] = L(JC69) > L(K80);
  b[JC69] = false;
  return b;
}

const std::vector<LrtPair> &LrtPairs() {
  enum { GTR, TN93, HKY85, F84, F81, K80, JC69 };
  static const std::vector<LrtPair> pairs = {
      {GTR, JC69, 8},  {TN93, JC69, 5}, {HKY85, JC69, 4}, {F84, JC69, 4},  {F81, JC69, 3}, {K80, JC69, 1},
      {GTR, F81, 5},   {TN93, F81, 2},  {HKY85, F81, 1},  {F84, F81, 1},   {GTR, K80, 7},  {TN93, K80, 4},
      {HKY85, K80, 3}, {F84, K80, 3},   {GTR, HKY85, 4},  {TN93, HKY85, 1}, {GTR, F84, 4},  {TN93, F84, 1},
      {GTR, TN93, 3}};
  return pairs;
}

std::string BuildReport(const Fits &f, int32_t lSeqLen, const std::string &sTreeNamed, double dAlpha,
                        bool bRootRemoved, bool bKeptLengths, const std::string &sLengthNote) {
  using StrUtil::FormatDecimals;
  using StrUtil::FormatNumWidth;
  using StrUtil::PadStr;
  const auto flag = ConvergenceFlags(f);
  std::string s;
  s.reserve(4096);
  s += "Finding the best nucleotide substitution model:";
  s += kCrLf;
  s += kCrLf;
  s += "The tree topology used is unrooted (To view a tree graphically, copy the tree and click "
       "'Phylogenetics|Paste tree into tree display panel'):";
  s += kCrLf;
  s += sTreeNamed + kCrLf;
  if (bRootRemoved)
    s += std::string("The tree given was rooted; its root was removed for the fits (the two branches at the root "
                     "joined into one).") +
         kCrLf;
  if (bKeptLengths) {
    s += std::string("The branch lengths of the tree were kept in every fit.") + kCrLf;
    if (!sLengthNote.empty()) s += StrUtil::WrapText(sLengthNote, 80) + kCrLf;
  }
  s += kCrLf;
  if (dAlpha < 1e-13) s += "One substitution rate for all sites.";
  else
    s += "Gamma distribution for variable rates among sites, with the same estimated alpha = " +
         FormatDecimals(dAlpha, 3) + " for all tested models.";
  s += kCrLf;
  if (flag[5])
    s += std::string("!!!!Warning: Failed to reach convergence. The sequences may be too diverged (i.e., having "
                     "experienced too much substitution saturation). Results from model testing are unreliable.") +
         kCrLf;
  s += kCrLf;
  s += std::string(122, '=') + kCrLf;
  s += "Model   NumParam           lnL           AIC          AICc           BIC"
       "        r1        r2        r3        r4        r5";
  s += kCrLf;
  s += std::string(122, '-') + kCrLf;
  for (int m = 0; m < kNumModel; ++m) {
    const int k = kNumParam[m];
    const double lnL = f.model[m].dLnL;
    s += PadStr(kModelName[m], 8, true);
    s += FormatNumWidth(k, 8, 0);
    s += FormatNumWidth(lnL, 14, 4);
    s += FormatNumWidth(AIC(lnL, k), 14, 4);
    if (lSeqLen - k - 1 == 0) s += PadStr("-", 14, false); // no correction defined for n = k + 1
    else s += FormatNumWidth(AICc(lnL, k, lSeqLen), 14, 4);
    s += FormatNumWidth(BIC(lnL, k, lSeqLen), 14, 4);
    for (const auto &r : f.model[m].sRates) s += PadStr(r, 10, false);
    if (flag[m]) s += " (Failed to converge)";
    s += kCrLf;
  }
  s += std::string(122, '=') + kCrLf;
  s += kCrLf;
  s += "Nucleotide frequencies";
  s += kCrLf;
  const char *const kBase[4] = {"T ", "C ", "A ", "G "};
  for (int i = 0; i < 4; ++i)
    s += kBase[i] + (i < static_cast<int>(f.sBaseFreq.size()) ? f.sBaseFreq[i] : std::string()) + kCrLf;
  s += kCrLf;
  s += std::string(64, '=') + kCrLf;
  s += "Comparison     lnL_General lnL_Special          X2    DF       p";
  s += kCrLf;
  s += std::string(64, '-') + kCrLf;
  for (const auto &p : LrtPairs()) {
    const double g = f.model[p.iGeneral].dLnL, sp = f.model[p.iSpecial].dLnL;
    const double x2 = 2.0 * (g - sp);
    if (!(x2 > 0)) continue;
    const double prob = 1.0 - StatDistr::ChiSqd(p.iDF, x2);
    s += PadStr(std::string(kModelName[p.iGeneral]) + ".." + kModelName[p.iSpecial], 14, true);
    s += FormatNumWidth(g, 12, 4);
    s += FormatNumWidth(sp, 12, 4);
    s += FormatNumWidth(x2, 12, 4);
    s += FormatNumWidth(p.iDF, 6, 0);
    s += "  " + FormatDecimals(prob, 4);
    s += kCrLf;
  }
  s += std::string(64, '=') + kCrLf;
  // What the numbers rest on, so that they are not set beside those of a
  // program that keeps the gapped sites or counts the branch lengths.
  s += kCrLf;
  s += StrUtil::WrapText("Sites: the fits used the " + std::to_string(lSeqLen) +
                             " sites at which every sequence has A, C, G or T (U). Every site with a gap, an N or "
                             "another ambiguous base in any sequence was left out, so the log-likelihoods are not "
                             "comparable with those of programs that keep such sites (PhyML, DNAML).",
                         80) +
       kCrLf;
  s += StrUtil::WrapText("Parameters: NumParam counts the parameters of the substitution model only; the branch "
                         "lengths of the tree (2n - 3 for n sequences), which every model estimates alike, are not "
                         "counted in NumParam, AIC, AICc or BIC.",
                         80) +
       kCrLf;
  return s;
}

bool TestNucModels(const std::vector<std::string> &sSeq, const std::vector<std::string> &sCodedName,
                   const std::vector<std::string> &sSeqName, int32_t lNumSeq, int32_t lSeqLen, double dKappa,
                   double dAlpha, std::string &sNHTree, std::string &sOut, std::string &sErr,
                   bool bKeepBranchLengths, const RunOptions *pOpt) {
  sErr.clear();
  if (lSeqLen <= 0) {
    sErr = "No site is left at which every sequence has A, C, G or T; there is nothing to fit.";
    return false;
  }
  const std::vector<std::string> coded(sCodedName.begin(), sCodedName.begin() + lNumSeq);
  const std::vector<std::string> seqs(sSeq.begin(), sSeq.begin() + lNumSeq);
  // The fits need every sequence once in the tree; anything else would
  // make baseml stop or fit another tree than the one reported.
  const std::string sTips = ModelTreeText::CheckTips(sNHTree, coded, "The tree");
  std::map<std::string, std::string> toReal;
  for (int32_t i = 0; i < lNumSeq; ++i) toReal[coded[i]] = sSeqName[i];
  if (!sTips.empty()) {
    sErr = sTips;
    // The message names placeholders; put the sequence names in, word by
    // word in one pass (a name that looks like a placeholder stays).
    std::string sOut;
    for (size_t p = 0; p < sErr.size();) {
      size_t e = p;
      while (e < sErr.size() && (std::isalnum(static_cast<unsigned char>(sErr[e])) || sErr[e] == '_'))
        ++e;
      if (e == p) {
        sOut += sErr[p++];
        continue;
      }
      const auto it = toReal.find(sErr.substr(p, e - p));
      sOut += it != toReal.end() ? it->second : sErr.substr(p, e - p);
      p = e;
    }
    sErr = sOut;
    return false;
  }
  if (bKeepBranchLengths && !ModelTreeText::AllBranchLengths(sNHTree)) {
    sErr = "Some branches of the tree have no length. Check \"Re-evaluate branch length\" or use a tree with "
           "a length on every branch.";
    return false;
  }
  const bool bRooted = ModelTreeText::IsRooted(sNHTree);
  std::string sFitTree = ModelTreeText::Unroot(sNHTree);
  // baseml keeps a negative length as it stands and computes with a
  // negative time: such a branch is fitted as 0 and named in the report.
  std::string sLengthNote;
  if (bKeepBranchLengths) {
    std::vector<ModelTreeText::NegativeBranch> neg;
    sFitTree = ModelTreeText::ZeroNegativeLengths(sFitTree, neg);
    sLengthNote = ModelTreeText::NegativeLengthNote(neg, "the tree", toReal);
  }
  RunOptions opt = pOpt ? *pOpt : RunOptions{};
  opt.dKappa = dKappa;
  opt.dAlpha = dAlpha;
  opt.bKeepBranchLengths = bKeepBranchLengths;
  Fits fits;
  try {
    fits = FitModels(seqs, coded, sFitTree, opt);
  } catch (const OrvakError &e) {
    if (e.Number == ErrHandler::errCancel) throw;
    sErr = e.what();
    return false;
  }
  sNHTree = ModelTreeText::RenameTips(sFitTree, toReal);
  sOut = BuildReport(fits, lSeqLen, sNHTree, dAlpha, bRooted, bKeepBranchLengths, sLengthNote);
  return true;
}

} // namespace BestNucModel
